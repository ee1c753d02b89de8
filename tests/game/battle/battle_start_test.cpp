// The battle start: fought at once, by a player's answer, or stopped by a
// battle question; the minefields before it, the rules hooks around it, the
// orders an answer may give, replays from the question's state, and a
// battle that movement meets.

#include "results_fixture.h"

#include "game/battle/battle_start.h"
#include "game/combat/battle_check.h"

#include "../movement/movement_fixture.h"

#include <optional>

namespace vastrel::game::battletest {
namespace {

using combat::Battle;
using combat::BattleCheck;

// Both stationed and fight use this sector, which is what brings the vehicles of a test into the
// same battle.
inline Location const kHere{SystemId{0}, Sector{3, 4}};

// Remembers what the battle start handed over, then fights as the defaults do.
class FightingRecorder : public combat::BattleFighting {
public:
    std::optional<std::vector<EmpireId>> controlled;
    std::optional<std::vector<TacticalOrder>> orders;
    bool direct = false;
    std::uint8_t scriptsMayControl = 0;

    void fightToEnd(Battle& battle) override {
        // Orders are present once playToEnd has been entered, so a call that comes from inside it
        // does not count as direct. Nothing clears them again, so the recorder suits one answered
        // battle followed by a look at its fields.
        direct = !orders.has_value();
        combat::BattleFighting::fightToEnd(battle);
    }
    void playToEnd(Battle& battle, std::span<TacticalOrder const> given) override {
        controlled = battle.controlled;
        // Copied before the fight starts, because the span belongs to the caller and the orders
        // must be set before any nested fightToEnd.
        orders = std::vector<TacticalOrder>(given.begin(), given.end());
        scriptsMayControl = battle.scriptsMayControl;
        combat::BattleFighting::playToEnd(battle, given);
    }
};

// Each test stations vehicles, may fill the answers, and calls fight, which returns the question
// raised or nothing. All empires start as computers, so a test names its humans with human.
struct StartTest : ResultsTest {
    std::vector<BattleAnswer> answers;
    TurnContext::Battles used;
    FightingRecorder fighting;
    // Comes after the recorder in the class, so the installation ends before the recorder is
    // destroyed.
    combat::ScopedBattleFighting installed{fighting};

    StartTest() {
        for (Empire& empire : state.empires) empire.kind = kEmpireComputer;
        // Points at the vector itself, so a test can assign new answers later without connecting
        // them again. The next field is not reset by that, and a test that starts over sets it to
        // 0.
        used.answers = &answers;
    }

    void human(EmpireId empire) { state.empires[static_cast<std::size_t>(empire.value)].kind = kEmpireHuman; }

    VehicleId stationed(EmpireId owner, std::int32_t hullIndex = kShip, std::vector<std::int32_t> parts = {kPlate, kAimedGun},
                        std::int32_t count = 1) {
        Vehicle made;
        made.owner = owner;
        made.name = "Vehicle";
        made.supply = 500;
        made.count = count;
        made.location = kHere;
        // Each call adds a design of its own, even for equal parts, and the design belongs to the
        // vehicle's owner.
        made.design = addDesign(hullIndex, std::move(parts), owner);
        return state.addVehicle(std::move(made)).id;
    }
    VehicleId mines(EmpireId owner, std::int32_t count) { return stationed(owner, kMine, {kBlast}, count); }

    // Replaces any earlier turn context. With false, its battles pointer is left unset, so the
    // battle start has neither answers to read nor a place to count them.
    TurnContext& context(bool withAnswers = true) {
        turn.emplace(rules, state);
        if (withAnswers) turn->battles = &used;
        return *turn;
    }

    // The question the battle start raised; none when it fought.
    std::optional<BattleQuestion> fight(std::optional<std::vector<VehicleId>> list = std::nullopt,
                                        BattleCheck check = {}) {
        // An existing context is kept, along with its hooks and its choice about answers. A test
        // that has changed the state and wants a new one resets turn first, and then gets a
        // context with answers.
        TurnContext& here = turn ? *turn : context();
        try {
            // No list and an empty list are different requests, so the optional is passed on as it
            // is and not flattened into an empty span.
            if (list) {
                here.fightBattle(kHere, std::span<VehicleId const>(*list), check);
            } else {
                here.fightBattle(kHere, std::nullopt, check);
            }
        } catch (detail::BattleQuestionRaised const& raised) {
            // The question arrives as an exception that leaves fightBattle midway, so the state
            // may then be partly advanced. Tests that go on from there restore a saved state.
            return raised.question;
        }
        return std::nullopt;
    }

    // An order given by the side: a ResolveCombat, which any phase of the
    // side accepts.
    static TacticalOrder orderFor(EmpireId empire) {
        TacticalOrder order;
        order.empire = empire;
        order.kind = TacticalOrder::ResolveCombat;
        return order;
    }
};

struct DirectCase {
    char const* name;
    bool simultaneous;
    bool humanElsewhere;
    // Compared with a next index of 0: no answers means they are used up, and one means an answer
    // is waiting.
    std::size_t answersGiven;
};

TEST_F(StartTest, BattlesWithoutALivingHumanAreFoughtAtOnce) {
    std::vector<DirectCase> const cases = {
        {"turn-based, answers used up", false, false, 0},
        {"turn-based, an answer left", false, false, 1},
        {"simultaneous, answers used up", true, false, 0},
        {"simultaneous, an answer left", true, true, 1},
        {"simultaneous, a human elsewhere", true, true, 0},
    };
    for (DirectCase const& each : cases) {
        SCOPED_TRACE(each.name);
        GameState fresh = state;
        fresh.options.simultaneous = each.simultaneous;
        // Green has no vehicle in the sector, so a living human who takes no part must not cause a
        // question.
        if (each.humanElsewhere) fresh.empires[static_cast<std::size_t>(kGreen.value)].kind = kEmpireHuman;
        // The prepared copy becomes the state and the untouched one waits in fresh until the swap
        // at the end of the pass. Vehicles and battle records of one case thus never reach the
        // next.
        std::swap(state, fresh);
        stationed(kRed);
        stationed(kBlue);
        answers.assign(each.answersGiven, BattleAnswer{});
        used.next = 0;
        turn.reset();
        EXPECT_FALSE(fight().has_value());
        EXPECT_EQ(state.battles.size(), 1u);
        EXPECT_EQ(used.next, 0u);  // no answer used
        EXPECT_TRUE(fighting.direct);
        std::swap(state, fresh);
    }
}

TEST_F(StartTest, WithoutAnswersEvenAHumansBattleIsFoughtAtOnce) {
    human(kRed);
    stationed(kRed);
    stationed(kBlue);
    // This context has no answers attached, which is what keeps Red's human side from raising a
    // question.
    context(false);
    EXPECT_FALSE(fight().has_value());
    EXPECT_EQ(state.battles.size(), 1u);
}

TEST_F(StartTest, SimultaneousBattleWithAHumanSideRaisesAStrategicQuestion) {
    state.options.simultaneous = true;
    human(kBlue);
    VehicleId const red = stationed(kRed);
    VehicleId const blue = stationed(kBlue);
    answers.assign(2, BattleAnswer{});
    // Two answers with the index at 2 means both are spent, so the third battle has to ask. The
    // question then carries answerIndex 2, the place where its answer belongs.
    used.next = 2;
    // Taken after the vehicles are placed. The question's stateBefore must equal it in full, so
    // nothing the battle start does before asking may show in it.
    GameState const before = state;
    BattleCheck check;
    check.moving = {red};
    std::optional<BattleQuestion> const question = fight(std::vector<VehicleId>{red, blue}, check);
    ASSERT_TRUE(question.has_value());
    EXPECT_EQ(question->kind, kBattleQuestionStrategic);
    EXPECT_EQ(question->location, kHere);
    EXPECT_EQ(question->vehicles, (std::vector<VehicleId>{red, blue}));
    EXPECT_EQ(question->check, std::vector<VehicleId>{red});
    EXPECT_EQ(question->humanSides, std::vector<EmpireId>{kBlue});
    EXPECT_EQ(question->sides, (std::vector<EmpireId>{kRed, kBlue}));
    EXPECT_EQ(question->answerIndex, 2u);
    ASSERT_NE(question->stateBefore, nullptr);
    EXPECT_TRUE(*question->stateBefore == before);
}

TEST_F(StartTest, TurnBasedQuestionIsTacticalUnlessTheGameForbidsIt) {
    // Vehicles of the first pass stay for the second, which does no harm, as both passes end in a
    // question and not in a fight.
    for (bool const forbidden : {false, true}) {
        state.options.no_tactical_combat = forbidden;
        human(kRed);
        stationed(kRed);
        stationed(kBlue);
        turn.reset();
        std::optional<BattleQuestion> const question = fight();
        ASSERT_TRUE(question.has_value());
        EXPECT_EQ(question->kind, forbidden ? kBattleQuestionStrategic : kBattleQuestionTactical);
        EXPECT_FALSE(question->vehicles.has_value());
    }
}

TEST_F(StartTest, AnswerCommandsOnlyItsHumanSidesAndTheirOrders) {
    human(kRed);
    EmpireId const red = kRed;
    EmpireId const blue = kBlue;
    stationed(kRed);
    stationed(kBlue);
    BattleAnswer answer;
    answer.tactical = {kBlue, kRed, kRed};  // Blue is a computer: never commanded
    // Of these four orders, Blue's and the one with a default empire id are dropped. Both of Red's
    // remain, since equal orders are not merged, whereas Red listed twice in tactical counts once.
    answer.orders = {orderFor(blue), orderFor(red), orderFor(EmpireId{}), orderFor(red)};
    answer.scriptsMayControl = true;
    answers = {answer};
    EXPECT_FALSE(fight().has_value());
    EXPECT_EQ(used.next, 1u);
    EXPECT_EQ(fighting.controlled, std::vector<EmpireId>{kRed});
    EXPECT_EQ(fighting.orders, (std::vector<TacticalOrder>{orderFor(red), orderFor(red)}));
    EXPECT_EQ(fighting.scriptsMayControl, 1);
    EXPECT_EQ(state.battles.size(), 1u);
}

TEST_F(StartTest, NoTacticalCombatIgnoresTheAnswersEmpires) {
    state.options.no_tactical_combat = true;
    human(kRed);
    stationed(kRed);
    stationed(kBlue);
    BattleAnswer answer;
    answer.tactical = {kRed};
    answer.orders = {orderFor(kRed)};
    answers = {answer};
    EXPECT_FALSE(fight().has_value());
    // The answer is used up even though its empires and orders are ignored, so the index still
    // moves on to the next battle's answer.
    EXPECT_EQ(used.next, 1u);
    // Compared with an empty list, not with an unset optional: the battle must still go through
    // playToEnd, with nobody in command.
    EXPECT_EQ(fighting.controlled, std::vector<EmpireId>{});
    EXPECT_EQ(fighting.orders, std::vector<TacticalOrder>{});
}

TEST_F(StartTest, AnsweredQuestionReplaysAsTheQuestionsStateDoes) {
    human(kRed);
    EmpireId const red = kRed;
    EmpireId const blue = kBlue;
    stationed(kRed);
    stationed(kBlue);
    // The first attempt works on the state in place, so each later run starts from this copy or
    // from the question's own.
    GameState const saved = state;
    std::optional<BattleQuestion> const question = fight();
    ASSERT_TRUE(question.has_value());

    BattleAnswer answer;
    answer.tactical = {kRed};
    answer.orders = {orderFor(red)};
    answers = {answer};

    // The turn run again from its own copy, with the answer.
    state = saved;
    // Rewinds the index so that the same answer is read again, and the reset makes fight build a
    // new context over the restored state.
    used.next = 0;
    turn.reset();
    EXPECT_FALSE(fight().has_value());
    GameState const rerun = state;

    // The battle fought straight from the question's state.
    state = *question->stateBefore;
    used.next = 0;
    turn.reset();
    EXPECT_FALSE(fight().has_value());
    ASSERT_EQ(state.battles.size(), 1u);
    // Holds the two ways of replaying to the same result in the whole state, random state
    // included.
    EXPECT_TRUE(state == rerun);

    // An order of another empire changes nothing.
    answers[0].orders.insert(answers[0].orders.begin(), orderFor(blue));
    // Third run, now with Blue's order in front of Red's. It must be filtered out before the
    // fight, leaving one order and the same final state.
    state = saved;
    used.next = 0;
    turn.reset();
    EXPECT_FALSE(fight().has_value());
    EXPECT_EQ(fighting.orders, std::vector<TacticalOrder>{orderFor(red)});
    EXPECT_TRUE(state == rerun);
}

TEST_F(StartTest, MinefieldsStrikeTheListedVehiclesOrAllOrNone) {
    struct Case {
        char const* name;
        std::optional<std::vector<VehicleId>> list;
        bool struck;
    };
    // The cases are built inside the loop because the list of the second one needs the id of the
    // ship made in that pass.
    for (int i = 0; i < 3; ++i) {
        GameState fresh = state;
        std::swap(state, fresh);
        VehicleId const red = stationed(kRed, kShip, {kPlate, kPlate, kPlate});
        VehicleId const field = mines(kBlue, 3);
        std::vector<Case> const cases = {
            {"no list", std::nullopt, true},
            {"the red ship", std::vector<VehicleId>{red}, true},
            {"an empty list", std::vector<VehicleId>{}, false},
        };
        Case const& each = cases[static_cast<std::size_t>(i)];
        SCOPED_TRACE(each.name);
        turn.reset();
        context(false);
        fight(each.list);
        // The field starts with 3 mines, and a count below 3 shows that some were spent. The empty
        // list must leave all 3, as it names no vehicle to strike.
        EXPECT_EQ(state.findVehicle(field)->count < 3, each.struck);
        std::swap(state, fresh);
    }
}

TEST_F(StartTest, BattleWithNothingToFightStillDrawsAndMines) {
    VehicleId const red = stationed(kRed, kShip, {kPlate, kPlate, kPlate});
    VehicleId const field = mines(kBlue, 3);
    RandomState expected = state.random_state;
    // Exactly one draw is expected from the state's random numbers even without a fight. Skipping
    // it or drawing twice would shift the numbers that follow.
    expected.next();
    HookRecorder hooks;
    context(false).rulesHooks = &hooks;
    EXPECT_FALSE(fight().has_value());
    EXPECT_TRUE(state.battles.empty());
    EXPECT_EQ(state.random_state, expected);
    EXPECT_LT(state.findVehicle(field)->count, 3);
    EXPECT_NE(state.findVehicle(red), nullptr);
    // The hook before the battle runs although no fight follows. The hook after it stays silent,
    // because there is no record for it to name.
    EXPECT_EQ(hooks.of(RulesHook::BeforeBattle).size(), 1u);
    EXPECT_TRUE(hooks.of(RulesHook::AfterBattle).empty());
}

TEST_F(StartTest, AfterBattleHookNamesTheNewRecord) {
    // Two blank records come first, so the new one has index 2. An index wrongly fixed at 0, or a
    // count of 3, would then show.
    state.battles.resize(2);
    stationed(kRed);
    stationed(kBlue);
    HookRecorder hooks;
    context(false).rulesHooks = &hooks;
    fight();
    std::vector<RulesHookArgs> const before = hooks.of(RulesHook::BeforeBattle);
    std::vector<RulesHookArgs> const after = hooks.of(RulesHook::AfterBattle);
    ASSERT_EQ(before.size(), 1u);
    EXPECT_EQ(before[0].location, kHere);
    EXPECT_FALSE(before[0].battle.has_value());
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after[0].battle, 2);
    EXPECT_EQ(after[0].location, kHere);
}

// Red's first piece destroys every piece of Blue, then the battle is over.
class OneSidedFighting : public combat::BattleFighting {
public:
    void fightToEnd(Battle& battle) override {
        std::int32_t const red = pieceOf(battle, kRed);
        for (std::size_t i = 0; i < battle.pieces.size(); ++i) {
            if (battle.pieces[i].owner == kBlue) battle.destroyPiece(static_cast<std::int32_t>(i), red);
        }
        // The usual fighting is not called here, so the phase has to be set by hand.
        battle.phase = combat::BattlePhase::Over;
    }

private:
    static std::int32_t pieceOf(Battle const& battle, EmpireId owner) {
        for (std::size_t i = 0; i < battle.pieces.size(); ++i) {
            if (battle.pieces[i].owner == owner) return static_cast<std::int32_t>(i);
        }
        return -1;
    }
};

TEST_F(StartTest, FoughtBattleIsSettledIntoTheState) {
    OneSidedFighting oneSided;
    // Takes over from the recorder that the fixture installed, until the end of this test.
    combat::ScopedBattleFighting scoped(oneSided);
    VehicleId const red = stationed(kRed);
    VehicleId const blue = stationed(kBlue);
    context(false);
    fight();
    ASSERT_EQ(state.battles.size(), 1u);
    BattleRecord const& record = state.battles[0];
    // The lines of the fight come before the outcomes.
    ASSERT_EQ(record.summary.size(), 4u);
    EXPECT_EQ(record.summary[1], "Turn 1: Vehicle (Empire 1) destroyed");
    EXPECT_EQ(record.summary[2], "Empire 0: victory");
    EXPECT_EQ(record.summary[3], "Empire 1: defeat");
    // The destroyed ship keeps its vehicle record with a count of 0, so the lookup still finds it.
    EXPECT_EQ(state.findVehicle(blue)->count, 0);
    EXPECT_EQ(state.findVehicle(red)->count, 1);
    // Whole points and tenths are joined into tenths, so a gain below one point counts too: 0
    // points and 4 tenths give 4.
    EXPECT_GT(state.findVehicle(red)->experience * 10 + state.findVehicle(red)->experience_tenths, 0);
    EXPECT_EQ(state.empires[1].turn_log.back().subject, "CombatLose");
    EXPECT_EQ(turn->battleLocations, std::vector<Location>{kHere});
}

TEST_F(StartTest, FightBattleAtFightsWithoutAList) {
    stationed(kRed);
    stationed(kBlue);
    context(false).fightBattleAt(kHere);
    EXPECT_EQ(state.battles.size(), 1u);
    EXPECT_EQ(state.battles[0].location, kHere);
}

}  // namespace
}  // namespace vastrel::game::battletest

namespace vastrel::game::movementtest {
namespace {

TEST_F(MovementFixture, ComputersMeetingInASimultaneousTurnFightWithoutAQuestion) {
    state.empires[0].kind = kEmpireComputer;
    // An empty list with index 0 counts as used up, so a battle with a human side would have
    // raised a question here.
    std::vector<BattleAnswer> const none;
    TurnContext::Battles answers{&none, 0};
    turn->battles = &answers;
    hooks = movement::defaultCombatHooks();
    VehicleId const mover = ship(3, 0, here(6, 6));
    ship(0, 1, here(7, 6));
    Order moveTo = order(0);
    // The goal lies beyond the other ship: going east from (6, 6) to (8, 6), the mover enters (7,
    // 6) first, and the battle must be recorded there.
    moveTo.location = here(8, 6);
    get(mover).orders = {moveTo};
    onOrder = stepEast;
    EXPECT_NO_THROW(runDays());
    ASSERT_FALSE(state.battles.empty());
    EXPECT_EQ(state.battles[0].location, here(7, 6));
    EXPECT_EQ(answers.next, 0u);
}

}  // namespace
}  // namespace vastrel::game::movementtest
