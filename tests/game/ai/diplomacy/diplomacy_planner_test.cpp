// The diplomacy planner's run and its initiatives: who is planned for, the
// draws made on the way, war, broken treaties, proposals and demands.

#include "../politics_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace vastrel::game::testing {
namespace {

// Two of these overflow a 32-bit sum but fit easily in 64 bits, which the threshold test relies
// on.
constexpr std::int32_t kInt32Max = std::numeric_limits<std::int32_t>::max();

class DiplomacyPlanning : public PoliticsFixture {
protected:
    // The first generator from seed 1 on whose draws satisfy the test.
    static Random seedWhere(std::function<bool(Random&)> const& wanted) {
        // The search has no upper bound, so a predicate that no stream can satisfy hangs the test
        // instead of failing it.
        for (std::uint64_t seed = 1;; ++seed) {
            Random candidate = Random::fromSeed(seed);
            // Only the copy is drawn from. The candidate comes back untouched, so the planner
            // replays exactly the draws the predicate accepted.
            Random probe = candidate;
            if (wanted(probe)) return candidate;
        }
    }
    // Uses up one draw from 0 to 99; with a limit of 50 it is true for 0 to 49.
    static bool firstBelow(Random& random, std::uint64_t limit) { return random.below(100) < limit; }

    // Clears the entries for all three empires, our own included, before setting the one wanted,
    // so that planning for anyone else adds no draws or messages.
    void onlyInContactWith(EmpireId other) {
        for (std::size_t i = 0; i < 3; ++i) relation(kUs, EmpireId{static_cast<std::int32_t>(i)}).contact = 0;
        relation(kUs, other).contact = 1;
    }

    static std::vector<Message> sentTo(ai::AiContext const& c, EmpireId to) {
        std::vector<Message> found;
        for (Message const& message : sent(c)) {
            if (message.to_empire == to) found.push_back(message);
        }
        return found;
    }
};

// The generator is compared as well as the commands: an empire passed over must cost no draw, or
// the choices made for later empires would shift.
TEST_F(DiplomacyPlanning, WithoutContactNothingIsSentAndNothingDrawn) {
    for (Relation& toward : us().relations) toward.contact = 0;
    ai::AiContext c = context();
    Random const before = c.random;
    ai::planDiplomacy(c);
    EXPECT_TRUE(c.commands.empty());
    EXPECT_EQ(c.random, before);

    // Having no relation entries at all must end like having no contact. The comparison still uses
    // the first context's generator, so context() has to start from the same one each time.
    us().relations.clear();
    c = context();
    ai::planDiplomacy(c);
    EXPECT_TRUE(c.commands.empty());
    EXPECT_EQ(c.random, before);
}

// Contact is left as the fixture sets it, so the alive flag alone must keep both empires out of
// the plan.
TEST_F(DiplomacyPlanning, DeadEmpiresAreSkipped) {
    state.empires[1].alive = 0;
    state.empires[2].alive = 0;
    ai::AiContext c = context();
    Random const before = c.random;
    ai::planDiplomacy(c);
    EXPECT_TRUE(c.commands.empty());
    EXPECT_EQ(c.random, before);
}

TEST_F(DiplomacyPlanning, TeamsGoToWarOnEveryHumanAndAllyWithTheirOwn) {
    state.options.team_mode = true;
    state.empires[1].kind = kEmpireHuman;
    // Several streams are tried because in team mode neither the war nor the partnership may
    // depend on a draw.
    for (std::uint64_t seed = 1; seed <= 6; ++seed) {
        ai::AiContext c = context();
        c.random = Random::fromSeed(seed);
        ai::planDiplomacy(c);
        std::vector<Message> const toHuman = sentTo(c, kEnemy);
        ASSERT_EQ(toHuman.size(), 1U);
        EXPECT_EQ(toHuman[0].type, kMessageDeclareWar);
        EXPECT_EQ(toHuman[0].text, "Us is now at war with Rivals.");
        std::vector<Message> const toMate = sentTo(c, kNeighbour);
        ASSERT_EQ(toMate.size(), 1U);
        EXPECT_EQ(toMate[0].type, kMessageProposeTreaty);
        EXPECT_EQ(toMate[0].treaty, static_cast<std::uint8_t>(Treaty::Partnership));
    }
    // Partners already: nothing more to propose.
    setTreaty(kUs, kNeighbour, Treaty::Partnership);
    ai::AiContext c = context();
    ai::planDiplomacy(c);
    // Other messages to the partner remain allowed; only a further proposal fails the test.
    for (Message const& message : sentTo(c, kNeighbour)) EXPECT_NE(message.type, kMessageProposeTreaty);
}

TEST_F(DiplomacyPlanning, WithoutWordsForWarTheRaceGoesToWarUndeclared) {
    state.options.team_mode = true;
    state.empires[1].kind = kEmpireHuman;
    // Without a text there is no declaration to send, so the war has to arrive as a DecideWar
    // command instead.
    silence("Send Declare War");
    onlyInContactWith(kEnemy);
    ai::AiContext c = context();
    ai::planDiplomacy(c);
    EXPECT_TRUE(sent(c).empty());
    std::vector<cmd::DecideWar> const wars = submitted<cmd::DecideWar>(c);
    // The number of commands is left open: at least one is needed, and each must name the enemy.
    ASSERT_FALSE(wars.empty());
    for (cmd::DecideWar const& war : wars) EXPECT_EQ(war.target, kEnemy);
    // The decision also shows in the context's own state, where anger towards the target ends at
    // 100.
    EXPECT_EQ(c.state.empires[0].relations[1].anger, 100);
}

TEST_F(DiplomacyPlanning, TheMegaEvilEmpireHearsItsOwnDeclaration) {
    scores = {100, 1'000'000, 100};
    // 60 lies between 55 and 95, so war follows only if the 40 really is taken off the threshold.
    relation(kUs, kEnemy).anger = 60;  // above 95 - 40
    ai::AiContext c = context();
    // The war question takes a chance draw first; a value under 50 lets it go on to weigh the
    // anger.
    c.random = seedWhere([](Random& r) { return firstBelow(r, 50); });
    ai::DiplomacyPlanner planner(c);
    ASSERT_EQ(planner.megaEvilEmpire(), kEnemy);
    EXPECT_TRUE(planner.takeInitiative(kEnemy));
    std::vector<Message> const messages = sent(c);
    ASSERT_EQ(messages.size(), 1U);
    EXPECT_EQ(messages[0].type, kMessageDeclareWar);
    EXPECT_EQ(messages[0].text, "Rivals has grown too powerful. Us will oppose it.");
}

TEST_F(DiplomacyPlanning, WarThresholdsAreSummedIn64Bits) {
    relation(kUs, kEnemy).anger = 100;
    Random const willAsk = seedWhere([](Random& r) { return firstBelow(r, 50); });
    ai::AiContext c = context();
    c.random = willAsk;
    // This is the control: with the fixture's own thresholds the same anger and the same draws do
    // lead to war, so the refusals below come from the changed numbers.
    EXPECT_TRUE(ai::DiplomacyPlanner(c).shouldDeclareWar(kEnemy));

    // Two amounts of 2^31 - 1 wrap to -2 in 32 bits, which any anger meets.
    data.politics.declareWar.baseAngerLevel = kInt32Max;
    // Summed in 64 bits the threshold is 4,294,967,294, which anger 100 cannot reach, so the
    // answer must be no.
    data.politics.declareWar.weakerPlayerPercent = kInt32Max;
    data.politics.declareWar.weakerPlayerAmount = kInt32Max;
    c = context();
    // A new context brings its own generator. Without setting the chosen one again, the chance
    // draw might refuse first and the sum would go untested.
    c.random = willAsk;
    EXPECT_FALSE(ai::DiplomacyPlanner(c).shouldDeclareWar(kEnemy));

    // The same overflow check for the break question, which adds up its own base level and amount.
    relation(kUs, kNeighbour).anger = 100;
    data.politics.breakTreaty.baseAngerLevel = kInt32Max;
    data.politics.breakTreaty.strongerPlayerAmount = kInt32Max;
    data.politics.breakTreaty.strongerPlayerPercent = 0;
    c = context();
    c.random = willAsk;
    EXPECT_FALSE(ai::DiplomacyPlanner(c).shouldBreakTreaty(kNeighbour));
}

// A pending entry in war_list or break_list answers the question with yes before any chance is
// drawn, and each yes submits a command that takes the entry off the list.
TEST_F(DiplomacyPlanning, AnAllysRequestIsUsedUpWithoutADraw) {
    relation(kUs, kEnemy).war_list = 1;
    relation(kUs, kNeighbour).break_list = 1;
    ai::AiContext c = context();
    Random const before = c.random;
    ai::DiplomacyPlanner planner(c);
    EXPECT_TRUE(planner.shouldDeclareWar(kEnemy));
    EXPECT_TRUE(planner.shouldBreakTreaty(kNeighbour));
    EXPECT_EQ(c.random, before);
    std::vector<cmd::UseDemandEntry> const used = submitted<cmd::UseDemandEntry>(c);
    ASSERT_EQ(used.size(), 2U);
    // The commands stand in the order the questions were asked, and each names the list it draws
    // on as well as the empire.
    EXPECT_EQ(used[0], (cmd::UseDemandEntry{cmd::kDemandListWar, kEnemy}));
    EXPECT_EQ(used[1], (cmd::UseDemandEntry{cmd::kDemandListBreak, kNeighbour}));
    // The count in the context's state has already dropped from 1 to 0, so the same request cannot
    // justify a second decision in this run.
    EXPECT_EQ(c.state.empires[0].relations[1].war_list, 0);
}

TEST_F(DiplomacyPlanning, ABrokenTreatyIsAnnounced) {
    // The pending request settles the break, so no seed has to be searched for.
    relation(kUs, kNeighbour).break_list = 1;
    ai::AiContext c = context();
    ai::DiplomacyPlanner planner(c);
    EXPECT_TRUE(planner.takeInitiative(kNeighbour));
    std::vector<Message> const messages = sent(c);
    ASSERT_EQ(messages.size(), 1U);
    EXPECT_EQ(messages[0].type, kMessageBreakTreaty);
    // The message carries the treaty being ended, not the state that follows it, and the text is
    // filled from the same value.
    EXPECT_EQ(messages[0].treaty, static_cast<std::uint8_t>(Treaty::NonAggression));
    EXPECT_EQ(messages[0].text, "Us no longer honours its Non-Aggression with you.");
}

TEST_F(DiplomacyPlanning, TheToneFollowsTheRelativeScore) {
    // Set once for all cases: each context works on its own state, so a request used up in one
    // round is there again in the next.
    relation(kUs, kNeighbour).break_list = 1;
    struct Case {
        std::int64_t theirs;
        std::int32_t tone;
    };
    // Our score is 100, so these are percentages of it. Both limits are inclusive: 75 is still
    // demanding and 130 already pleading, while 76 and 129 mark the ends of the neutral range.
    Case const cases[] = {{75, ai::kDemandingTone}, {76, ai::kNeutralTone}, {129, ai::kNeutralTone},
                          {130, ai::kPleadingTone}};
    for (Case const& one : cases) {
        scores = {100, 100, one.theirs};
        ai::AiContext c = context();
        ai::DiplomacyPlanner(c).takeInitiative(kNeighbour);
        ASSERT_EQ(sent(c).size(), 1U);
        EXPECT_EQ(sent(c)[0].tone, one.tone) << one.theirs;
    }
}

TEST_F(DiplomacyPlanning, APeaceRequestMakesUsProposeOneStepUp) {
    setTreaties(kUs, kEnemy, Treaty::None);
    relation(kUs, kEnemy).peace_list = 2;
    relation(kUs, kEnemy).anger = 100;
    relation(kUs, kEnemy).turns_since_war = 0;
    data.politics.declareWar.baseAngerLevel = 200;  // no war, whatever is drawn
    state.empires[1].kind = kEmpireHuman;  // so only the request brings a proposal
    onlyInContactWith(kEnemy);
    ai::AiContext c = context();
    // Too angry for any level under the plain threshold of 50.
    EXPECT_FALSE(ai::DiplomacyPlanner(c).takeInitiative(kEnemy));
    // The request is used up even though nothing could be proposed, and only one of the two
    // pending entries goes per initiative.
    std::vector<cmd::UseDemandEntry> const used = submitted<cmd::UseDemandEntry>(c);
    ASSERT_EQ(used.size(), 1U);
    EXPECT_EQ(used[0], (cmd::UseDemandEntry{cmd::kDemandListPeace, kEnemy}));
    EXPECT_TRUE(sent(c).empty());

    // Calmer: the last entry that qualifies is the level just above ours.
    relation(kUs, kEnemy).anger = 15;
    struct Case {
        Treaty current;
        Treaty proposed;
    };
    // The second case starts from the middle of the treaty ladder, which shows that the proposal
    // depends on the current level and is not simply the lowest treaty.
    for (Case const one : {Case{Treaty::None, Treaty::NonAggression},
                           Case{Treaty::TradeAlliance, Treaty::TradeAndResearchAlliance}}) {
        setTreaty(kUs, kEnemy, one.current);
        c = context();
        EXPECT_TRUE(ai::DiplomacyPlanner(c).takeInitiative(kEnemy));
        ASSERT_EQ(sent(c).size(), 1U);
        EXPECT_EQ(sent(c)[0].type, kMessageProposeTreaty);
        EXPECT_EQ(sent(c)[0].treaty, static_cast<std::uint8_t>(one.proposed));
    }
}

TEST_F(DiplomacyPlanning, InASimultaneousGameARecentMessageHoldsBackOurInitiative) {
    state.options.simultaneous = true;
    setTreaties(kUs, kEnemy, Treaty::War);  // neither war nor a break to decide: no draws there
    onlyInContactWith(kEnemy);
    Message& recent = receive(kEnemy, kMessageGeneral);
    ai::AiContext c = context();
    // The first context serves only to read the plan turn, one after the state's turn. If the
    // state is at turn 10, planning is for 11, a message dated 10 holds us back and one dated 9
    // does not.
    std::int32_t const planTurn = static_cast<std::int32_t>(c.planTurn);
    ASSERT_EQ(planTurn, state.turn + 1);
    recent.dated = planTurn - 1;
    c = context();
    // One draw is expected even when we hold back: the opening chance is taken before the recent
    // message stops the initiative.
    Random expected = c.random;
    static_cast<void>(expected.below(100));
    ai::planDiplomacy(c);
    EXPECT_TRUE(c.commands.empty());
    EXPECT_EQ(c.random, expected);

    // Dated a turn earlier it is the message we answer; General Messages get
    // no answer, so the initiative follows and draws further.
    state.messages.back().dated = planTurn - 2;
    c = context();
    ai::planDiplomacy(c);
    // Inequality is enough here; it shows that more was drawn without fixing how much.
    EXPECT_NE(c.random, expected);
}

// Replays by hand the draws planDiplomacy should make and compares the generators afterwards.
// Adding, dropping or reordering a draw in the planner breaks this test, even if the messages stay
// the same.
TEST_F(DiplomacyPlanning, TheDrawsOfAScriptedRunAreExactlyThoseExpected) {
    // Empire 1: at war and attacked; empire 2: a friend that wants our
    // ships gone and is strong enough to be obeyed.
    setTreaties(kUs, kEnemy, Treaty::War);
    relation(kUs, kEnemy).first_memory_flag = 1;
    // This field is given a system id here, and the Stop Attacks demand checked below names that
    // same system.
    relation(kUs, kEnemy).remembered_turn = kAway.value;
    // The neighbour's 140 against our 100 makes it strong enough to be obeyed, while the enemy's
    // equal score gives the neutral tone.
    scores = {100, 100, 140};
    receive(kNeighbour, kMessageDemandRemoveShips).system = kHome.value;
    // Thirty streams are run so that the conditional draws below are met with different outcomes.
    for (std::uint64_t seed = 1; seed <= 30; ++seed) {
        ai::AiContext c = context();
        c.random = Random::fromSeed(seed);
        Random expected = c.random;
        // Empire 1: the first chance (nothing to decide at war), then the
        // proposal's chance and the demand's.
        expected.below(100);
        expected.below(100);
        // Values 0 to 24 lead to a demand, a chance of 25 in 100.
        bool const demands = expected.below(100) <= 24;
        // Empire 2: the first chance and, under 50, both treaty questions'
        // chances; then the carried-out half of the accepted demand.
        if (expected.below(100) <= 49) {
            expected.below(100);
            expected.below(100);
        }
        bool const carried = expected.below(100) <= 49;
        ai::planDiplomacy(c);
        EXPECT_EQ(c.random, expected) << seed;

        std::vector<Message> const toEnemy = sentTo(c, kEnemy);
        ASSERT_EQ(toEnemy.size(), demands ? 1U : 0U) << seed;
        if (demands) {
            EXPECT_EQ(toEnemy[0].type, kMessageDemandStopAttacks);
            EXPECT_EQ(toEnemy[0].system, kAway.value);
            EXPECT_EQ(toEnemy[0].tone, ai::kNeutralTone);
        }
        EXPECT_EQ(submitted<cmd::CarryOutDemand>(c).size(), carried ? 1U : 0U) << seed;
        ASSERT_EQ(submitted<cmd::AnswerMessage>(c).size(), 1U);
        // The demand is accepted whatever was drawn; the last draw decides only whether it is also
        // carried out.
        EXPECT_TRUE(submitted<cmd::AnswerMessage>(c)[0].accept);
    }
}

TEST_F(DiplomacyPlanning, ShipsSeenAtOurColoniesAreAskedToLeave) {
    ObjectId const ours = planet(kAway);
    colony(ours, kUs);
    VehicleId const intruder = vehicle(kEnemy, design(kShipHull), placeOf(ours)).id;
    // The ship has to be listed among the vehicles we have seen, by its raw id, besides standing
    // at our colony.
    us().knowledge.seen_vehicles = {intruder.value};
    // The war question's chance, the proposal's chance, then the demand
    // stage, Remove Ships, and the one-in-three draw taking the only shared
    // system.
    ai::AiContext c = context();
    // The predicate must consume draws in the planner's order, including those whose value does
    // not matter; leaving out one of the first two would test the wrong draws against 24 and 19.
    c.random = seedWhere([](Random& r) {
        r.below(100);
        r.below(100);
        return r.below(100) <= 24 && r.below(100) <= 19 && r.below(3) == 0;
    });
    // The result is false although a message goes out: sending a demand does not count as an
    // initiative taken, unlike a war, a broken treaty or a proposal.
    EXPECT_FALSE(ai::DiplomacyPlanner(c).takeInitiative(kEnemy));
    std::vector<Message> const messages = sent(c);
    ASSERT_EQ(messages.size(), 1U);
    EXPECT_EQ(messages[0].type, kMessageDemandRemoveShips);
    EXPECT_EQ(messages[0].system, kAway.value);
    EXPECT_EQ(messages[0].text, "Withdraw your ships from .");  // the system has no name
}

TEST_F(DiplomacyPlanning, AlliesAreAskedToJoinOurWars) {
    // The request needs all three sides: our ally, our war, and an ally that is not itself at war
    // with the third empire.
    setTreaties(kUs, kNeighbour, Treaty::MilitaryAlliance);
    setTreaties(kNeighbour, kEnemy, Treaty::TradeAlliance);
    setTreaties(kUs, kEnemy, Treaty::War);
    // Both treaty questions' and the proposal's chances, the demand stage,
    // the two system demands' chances (no colonies: nothing more drawn),
    // then the request about a third empire.
    ai::AiContext c = context();
    // Draws one to three may be anything, the fourth must be 24 or less, five and six are again
    // free, and the seventh must be 19 or less.
    c.random = seedWhere([](Random& r) {
        for (int i = 0; i < 3; ++i) r.below(100);
        if (r.below(100) > 24) return false;
        r.below(100);
        r.below(100);
        return r.below(100) <= 19;
    });
    EXPECT_FALSE(ai::DiplomacyPlanner(c).takeInitiative(kNeighbour));
    std::vector<Message> const messages = sent(c);
    ASSERT_EQ(messages.size(), 1U);
    EXPECT_EQ(messages[0].type, kMessageRequestDeclareWar);
    EXPECT_EQ(messages[0].third_empire, kEnemy);
    EXPECT_EQ(messages[0].text, "Join Us against Rivals.");
}

TEST_F(DiplomacyPlanning, BuiltinPoliticsAnswersInTheRacesWords) {
    // Replaces the fixture's recording seams for this test. The planner object is declared before
    // the scope that installs it, so it is destroyed after it.
    ai::PlannerSeams real;
    ai::ScopedPlannerSeams installed(real);
    receive(kNeighbour, kMessageProposeTreaty).treaty = static_cast<std::uint8_t>(Treaty::TradeAlliance);
    relation(kUs, kNeighbour).anger = 0;
    // Runs the whole entry point instead of the planner class, so the result is a plain list of
    // commands from which the answers are picked out.
    std::vector<cmd::Command> const commands = ai::builtinPolitics(*rules, state, kUs, ai::kAllAreas);
    std::vector<cmd::AnswerMessage> answers;
    for (cmd::Command const& command : commands) {
        if (auto const* answer = std::get_if<cmd::AnswerMessage>(&command)) answers.push_back(*answer);
    }
    ASSERT_EQ(answers.size(), 1U);
    EXPECT_TRUE(answers[0].accept);
    // The answer is marked as given by the minister, and its text comes from the race's own speech
    // with the treaty name filled in.
    EXPECT_TRUE(answers[0].minister);
    EXPECT_EQ(answers[0].text, "Us agrees to the Trade Alliance.");
}

}  // namespace
}  // namespace vastrel::game::testing
