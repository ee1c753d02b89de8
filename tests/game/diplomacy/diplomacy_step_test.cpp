/*
 * Runs the end-of-turn diplomacy step for one empire at a time and compares relations, knowledge
 * and logs before and after. The tests set up both sides of a treaty, call the step for one side,
 * and look at both, because much of what matters is which side changes. Treaty repair touches the
 * pair, while trade counters and shared knowledge change for the empire whose step runs. State
 * carries over between calls within a test, so later expectations build on earlier steps.
 */
#include "diplomacy_fixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace vastrel::game {
namespace {

class DiplomacyStep : public testing::DiplomacyFixture {
protected:
    // Writes the same treaty on both sides, since a mismatch would make the step reset the pair.
    // The dominant flags are always opposite: with aDominant left false, b gets the flag even
    // under a treaty between equals.
    void treaty(EmpireId a, EmpireId b, Treaty value, bool aDominant = false) {
        setTreaty(a, b, value);
        setTreaty(b, a, value);
        relation(a, b).dominant = aDominant ? 1 : 0;
        relation(b, a).dominant = aDominant ? 0 : 1;
    }
};

TEST_F(DiplomacyStep, TreatiesTheTwoSidesDisagreeOnFallBackToNone) {
    setTreaty(kKell, kVoss, Treaty::Partnership);
    setTreaty(kVoss, kKell, Treaty::Subjugation);
    relation(kVoss, kKell).dominant = 1;
    relation(kKell, kVoss).trade_turns = 30;
    relation(kVoss, kKell).trade_turns = 30;
    // A marker value: the repair must leave treaty_turn at 7 and not stamp the current turn, 20.
    relation(kKell, kVoss).treaty_turn = 7;
    // Either side's step repairs the pair.
    for (EmpireId const whose : {kKell, kVoss}) {
        context->diplomacyEndOfTurn(whose);
        for (auto const& [from, to] : {std::pair{kKell, kVoss}, std::pair{kVoss, kKell}}) {
            EXPECT_EQ(relation(from, to).treaty, static_cast<std::uint8_t>(Treaty::None));
            EXPECT_EQ(relation(from, to).dominant, 0);
        }
        EXPECT_EQ(relation(kKell, kVoss).treaty_turn, 7);
    }
    // Reset to 0, then Voss's and Kell's own steps each raised their side once.
    EXPECT_EQ(relation(kKell, kVoss).trade_turns, 1);
    EXPECT_EQ(relation(kVoss, kKell).trade_turns, 1);
    // The repair is silent, with neither a log entry nor a history entry for Kell.
    EXPECT_TRUE(log(kKell).empty());
    EXPECT_TRUE(empire(kKell).history.empty());
}

TEST_F(DiplomacyStep, AMasterLearnsOnlyTheDesignsItsSubjectCanBuild) {
    treaty(kKell, kVoss, Treaty::Subjugation, true);
    std::int32_t const plain = ownDesign(kVoss, {}, 4);
    // The Lance needs Physics 3 and Voss starts at 0, so this design exists but its owner cannot
    // build it yet.
    std::int32_t const armed = ownDesign(kVoss, {DesignEntry{kLance, -1}}, 6);
    context->diplomacyEndOfTurn(kKell);
    EXPECT_EQ(empire(kKell).knowledge.designSeenTurn(plain), 4);
    EXPECT_FALSE(empire(kKell).knowledge.hasSeenDesign(armed));

    setLevel(kVoss, kPhysics, 3);
    context->diplomacyEndOfTurn(kKell);
    // The turn noted is the one the design was made on, 6, not the current turn 20.
    EXPECT_EQ(empire(kKell).knowledge.designSeenTurn(armed), 6);
    // The subject learns nothing of its master, and a Protectorate gives nothing.
    std::int32_t const masters = ownDesign(kKell);
    context->diplomacyEndOfTurn(kVoss);
    EXPECT_FALSE(empire(kVoss).knowledge.hasSeenDesign(masters));
    treaty(kKell, kTarn, Treaty::Protectorate, true);
    std::int32_t const protectorates = ownDesign(kTarn);
    context->diplomacyEndOfTurn(kKell);
    EXPECT_FALSE(empire(kKell).knowledge.hasSeenDesign(protectorates));
}

TEST_F(DiplomacyStep, PartnersShareChartsSeenObjectsAndDesigns) {
    treaty(kKell, kVoss, Treaty::Partnership);
    empire(kVoss).knowledge.systems_explored = {0, 1};
    empire(kVoss).knowledge.objects_known = {0, 0, 1};
    std::int32_t const tarnDesign = ownDesign(kTarn);
    std::int32_t const kellDesign = ownDesign(kKell);
    // Turn 9 differs from both the design's creation turn 3 and the current turn 20, so the later
    // check shows that Kell takes over the turn its partner noted.
    empire(kVoss).knowledge.markDesignSeen(tarnDesign, 9);
    empire(kVoss).knowledge.markDesignSeen(kellDesign, 9);
    context->diplomacyEndOfTurn(kKell);

    EXPECT_EQ(empire(kKell).knowledge.systems_explored, (std::vector<std::uint8_t>{0, 1}));
    EXPECT_EQ(empire(kKell).knowledge.objects_known, (std::vector<std::uint8_t>{0, 0, 1}));
    EXPECT_EQ(empire(kKell).knowledge.designSeenTurn(tarnDesign), 9);
    // Voss has seen this design, but it is Kell's own, so it does not come back to Kell as a seen
    // one.
    EXPECT_FALSE(empire(kKell).knowledge.hasSeenDesign(kellDesign));
    ASSERT_EQ(log(kKell).size(), 1u);
    EXPECT_EQ(log(kKell)[0].title, "New System Maps Available");
    EXPECT_EQ(log(kKell)[0].text, "The Voss Union has shared its star charts with us.");
    EXPECT_EQ(log(kKell)[0].subject, "GiftReceived");
    // One way per call: the partner learns nothing in our step.
    EXPECT_TRUE(empire(kVoss).knowledge.seen_designs.size() == 2u);
}

TEST_F(DiplomacyStep, APartnerWithNothingNewPostsNoMapsButStillSharesSeenFlagsAndDesigns) {
    treaty(kKell, kVoss, Treaty::Partnership);
    empire(kKell).knowledge.systems_explored = {1, 1};
    // Shorter than Kell's list and with nothing Kell lacks, so no map message is due; the other
    // two kinds of knowledge must still pass.
    empire(kVoss).knowledge.systems_explored = {1};
    empire(kVoss).knowledge.objects_known = {1};
    std::int32_t const tarnDesign = ownDesign(kTarn);
    empire(kVoss).knowledge.markDesignSeen(tarnDesign, 11);
    context->diplomacyEndOfTurn(kKell);
    EXPECT_TRUE(log(kKell).empty());
    EXPECT_EQ(empire(kKell).knowledge.objects_known, std::vector<std::uint8_t>{1});
    EXPECT_EQ(empire(kKell).knowledge.designSeenTurn(tarnDesign), 11);
}

TEST_F(DiplomacyStep, TradeCountersRiseTowardEveryLivingEmpireWhateverTheTreaty) {
    treaty(kKell, kVoss, Treaty::War);
    relation(kKell, kVoss).trade_turns = 4;
    // A dead empire is skipped, so the counter toward Tarn stays at 0 while the one toward Voss
    // goes from 4 to 5, even at war.
    empire(kTarn).alive = 0;
    context->diplomacyEndOfTurn(kKell);
    EXPECT_EQ(relation(kKell, kVoss).trade_turns, 5);
    EXPECT_EQ(relation(kKell, kTarn).trade_turns, 0);
    EXPECT_EQ(relation(kVoss, kKell).trade_turns, 0);
}

TEST_F(DiplomacyStep, ADeadOrUnknownEmpireChangesNothing) {
    // Set on one side only, which a living Kell's step would reset to None. The treaty surviving
    // therefore shows that the step stopped before the repair.
    setTreaty(kKell, kVoss, Treaty::Partnership);
    empire(kKell).alive = 0;
    context->diplomacyEndOfTurn(kKell);
    context->diplomacyEndOfTurn(EmpireId{7});
    context->diplomacyEndOfTurn(EmpireId::none());
    EXPECT_EQ(relation(kKell, kVoss).treaty, static_cast<std::uint8_t>(Treaty::Partnership));
    EXPECT_EQ(relation(kKell, kVoss).trade_turns, 0);
}

}  // namespace
}  // namespace vastrel::game
