// The ground combat phase at the end of a colony owner's turn: friendly
// troops joining the garrison, hostile ones fighting it, the battle
// question of a human side, and the tidying of stale landings.

#include "ground_fixture.h"

#include "game/turn/battle.h"
#include "game/turn/turn_context.h"

#include <string>
#include <vector>

namespace vastrel::game::combattest {
namespace {

// Puts troops on the fixture's colony and runs the ground phase for one empire, then checks the
// garrison, the landing, the militia and the logs. land() sets up the invasion, runPhase() plays
// the phase in a new turn context and textsOf() collects what an empire was told. The phase goes
// by the colony's owner, so the tests run it for empire 1, or for empire 0 to see that nothing
// happens. Questions to human players are raised as exceptions, and only when a list of answers is
// passed in.
struct GroundPhase : GroundTest {
    // Combat To Hit Defense Plus 100: undefended militia never hit it; no weapon.
    std::int32_t warded = addDesign(kTroop, entries({kPlate, kWard}));
    std::int32_t hollow = addDesign(kTroop, {});  // no structure at all

    // The militia is not touched here, so a test that wants units left over from an earlier battle
    // sets the count itself.
    void land(EmpireId invader, UnitStacks troops) {
        colony().invader = invader;
        colony().landed_troops = std::move(troops);
    }
    // Without battles no question is raised, and the fight is carried through even between human
    // empires.
    void runPhase(EmpireId empire, TurnContext::Battles* battles = nullptr) {
        TurnContext context(rules, state);
        context.battles = battles;
        context.groundCombatPhase(empire);
    }
    std::vector<std::string> textsOf(std::int32_t empire) const {
        std::vector<std::string> texts;
        for (LogEntry const& entry : state.empires[static_cast<std::size_t>(empire)].turn_log) texts.push_back(entry.text);
        return texts;
    }
};

// The owner's own troops and those of a military ally are merged by design: 2 and 3 troopers
// become 5, the porter gets a new stack and the empty stack disappears. The militia count returns
// to -1, so a later battle counts the people anew.
TEST_F(GroundPhase, FriendlyTroopsJoinTheGarrison) {
    struct Case {
        std::string name;
        EmpireId invader;
        std::vector<std::string> toInvader;
    };
    std::vector<Case> const cases = {
        {"an ally's troops", EmpireId{0}, {"Our troops on Tarsis II now serve the Empire 1."}},
        {"our own troops", EmpireId{1}, {"The troops landed on Tarsis II joined our garrison."}},
    };
    for (Case const& c : cases) {
        // Both cases share one state, so the entries of the first must go before the second is
        // checked.
        for (Empire& empire : state.empires) empire.turn_log.clear();
        setTreaty(1, 0, Treaty::MilitaryAlliance);
        colony().cargo.units = {UnitStack{trooper, 2}};
        land(c.invader, {UnitStack{trooper, 3}, UnitStack{porter, 1}, UnitStack{porter, 0}});
        colony().militia = 4;
        runPhase(EmpireId{1});
        EXPECT_EQ(colony().cargo.units, (UnitStacks{{trooper, 5}, {porter, 1}})) << c.name;
        EXPECT_TRUE(colony().landed_troops.empty()) << c.name;
        EXPECT_TRUE(colony().invader.isNone()) << c.name;
        EXPECT_EQ(colony().militia, -1) << c.name;
        EXPECT_EQ(textsOf(c.invader.value), c.toInvader) << c.name;
        // In the second case invader and owner are the same empire, and this list of one entry
        // shows that it is not told twice.
        EXPECT_EQ(textsOf(1), std::vector<std::string>{"The troops landed on Tarsis II joined our garrison."})
            << c.name;
        EXPECT_EQ(state.empires[1].turn_log.back().title, "Ground combat on Tarsis II ended");
        EXPECT_EQ(state.empires[1].turn_log.back().subject, "planet:0");
    }
}

TEST_F(GroundPhase, AStaleLandingIsTidiedWithoutAWord) {
    land(EmpireId{0}, {UnitStack{trooper, 0}});
    colony().militia = 3;
    runPhase(EmpireId{1});
    EXPECT_TRUE(colony().landed_troops.empty());
    EXPECT_TRUE(colony().invader.isNone());
    EXPECT_EQ(colony().militia, -1);
    EXPECT_TRUE(state.empires[0].turn_log.empty());
    EXPECT_TRUE(state.empires[1].turn_log.empty());
    // Other empires' colonies are not this empire's business.
    land(EmpireId{0}, {UnitStack{trooper, 0}});
    // The colony belongs to empire 1, so the phase of empire 0 leaves even this empty landing in
    // place.
    runPhase(EmpireId{0});
    EXPECT_TRUE(colony().invader.isSome());
}

// The warded troops have no weapon and the militia's chance to hit them is 0, so nobody can win.
// The 5 militia left are stored in the colony instead of -1, which lets the next battle go on from
// them.
TEST_F(GroundPhase, AStalemateKeepsTheTroopsAndTheMilitiaLeft) {
    land(EmpireId{0}, {UnitStack{warded, 2}});
    GameState const before = state;
    runPhase(EmpireId{1});
    EXPECT_EQ(colony().landed_troops, (UnitStacks{{warded, 2}}));
    EXPECT_EQ(colony().invader, EmpireId{0});
    EXPECT_EQ(colony().militia, 5);  // 105 people, one defender per 20
    ASSERT_FALSE(state.empires[1].turn_log.empty());
    EXPECT_NE(state.empires[1].turn_log.back().text.find("It is still a stalemate."), std::string::npos);
    // One output of the game's generator seeded the phase's own.
    RandomState advanced = before.random_state;
    (void)advanced.next();
    EXPECT_EQ(state.random_state, advanced);
}

// With no answer waiting, the phase fights and then throws a question that carries the record of
// the battle and the state from before it. The caller goes back to the start, adds the answer and
// runs the phase again. The same random state gives the same fight, and this time the phase runs
// to its end.
TEST_F(GroundPhase, AHumanSideIsAskedAfterTheFightAndTheAnswerReplaysIt) {
    land(EmpireId{0}, {UnitStack{trooper, 6}});
    GameState const start = state;

    std::vector<BattleAnswer> answers;
    TurnContext::Battles battles;
    battles.answers = &answers;
    std::optional<BattleQuestion> asked;
    try {
        runPhase(EmpireId{1}, &battles);
    } catch (detail::BattleQuestionRaised const& raised) {
        asked = raised.question;
    }
    ASSERT_TRUE(asked.has_value());
    EXPECT_EQ(asked->kind, kBattleQuestionGround);
    EXPECT_EQ(asked->location, (Location{SystemId{0}, Sector{3, 4}}));
    // The owner of the colony comes first, then the invader.
    EXPECT_EQ(asked->sides, (std::vector<EmpireId>{EmpireId{1}, EmpireId{0}}));
    EXPECT_EQ(asked->humanSides, (std::vector<EmpireId>{EmpireId{1}, EmpireId{0}}));
    // The place in the answers where the reply to this question is expected.
    EXPECT_EQ(asked->answerIndex, 0U);
    ASSERT_NE(asked->stateBefore, nullptr);
    EXPECT_EQ(asked->stateBefore->findColony(planet)->landed_troops, start.findColony(planet)->landed_troops);
    ASSERT_TRUE(asked->groundCombat.has_value());
    EXPECT_EQ(asked->groundCombat->planet, planet.value);
    EXPECT_EQ(asked->groundCombat->population, 105);
    EXPECT_FALSE(asked->groundCombat->rounds.empty());

    // The turn runs again from the start with the answer: the same fight, then on.
    state = start;
    answers.push_back(BattleAnswer{});
    // The count of answers used has to go back with the state, so that the replay reads the list
    // from its start.
    battles.next = 0;
    runPhase(EmpireId{1}, &battles);
    EXPECT_EQ(battles.next, 1U);
    GameState const answered = state;

    // A computer defender against a computer invader is never asked.
    state = start;
    state.empires[0].kind = kEmpireComputer;
    state.empires[1].kind = kEmpireComputer;
    // An empty list would make a question throw, so getting past runPhase shows that none was
    // asked.
    std::vector<BattleAnswer> none;
    TurnContext::Battles unanswered;
    unanswered.answers = &none;
    runPhase(EmpireId{1}, &unanswered);
    // The kinds are part of the state and are put back, so that the comparison covers nothing but
    // what the phase did.
    state.empires[0].kind = kEmpireHuman;
    state.empires[1].kind = kEmpireHuman;
    EXPECT_TRUE(state == answered);
}

// Both sides are human and no answer is waiting, yet nothing is thrown and no answer is used.
TEST_F(GroundPhase, NoQuestionInASimultaneousGame) {
    state.options.simultaneous = true;
    land(EmpireId{0}, {UnitStack{trooper, 6}});
    std::vector<BattleAnswer> answers;
    TurnContext::Battles battles;
    battles.answers = &answers;
    EXPECT_NO_THROW(runPhase(EmpireId{1}, &battles));
    EXPECT_EQ(battles.next, 0U);
}

// Units with no structure stand on both sides, next to a trooper and the militia, so that a fight
// takes place with stacks of 0 hit points in it.
TEST_F(GroundPhase, TroopsWithoutHitPointsFightWithoutHarm) {
    land(EmpireId{0}, {UnitStack{hollow, 3}, UnitStack{trooper, 1}});
    colony().cargo.units = {UnitStack{hollow, 2}};
    EXPECT_NO_THROW(runPhase(EmpireId{1}));
}

// The whole state must match, random state included: the phase stops before it draws a seed.
TEST_F(GroundPhase, AFallenEmpiresColoniesAreLeftAlone) {
    state.empires[1].alive = 0;
    land(EmpireId{0}, {UnitStack{trooper, 6}});
    GameState const before = state;
    runPhase(EmpireId{1});
    EXPECT_TRUE(state == before);
}

// A decided battle clears the landing either way. After a defeat the owner keeps the planet; after
// a victory the owner changes and the landed troops become the garrison.
TEST_F(GroundPhase, AFailedInvasionEndsTheLandingAndAWonOneTakesThePlanet) {
    // Twenty armed defenders against one unarmed porter: the porter dies.
    colony().cargo.units = {UnitStack{trooper, 20}};
    land(EmpireId{0}, {UnitStack{porter, 1}});
    runPhase(EmpireId{1});
    EXPECT_TRUE(colony().landed_troops.empty());
    EXPECT_TRUE(colony().invader.isNone());
    EXPECT_EQ(colony().militia, -1);
    EXPECT_EQ(colony().owner, EmpireId{1});

    // No people and no garrison: the planet falls at once.
    colony().cargo.units.clear();
    colony().population.clear();
    land(EmpireId{0}, {UnitStack{trooper, 2}});
    runPhase(EmpireId{1});
    EXPECT_EQ(colony().owner, EmpireId{0});
    EXPECT_EQ(colony().cargo.units, (UnitStacks{{trooper, 2}}));
    EXPECT_TRUE(colony().landed_troops.empty());
}

}  // namespace
}  // namespace vastrel::game::combattest
