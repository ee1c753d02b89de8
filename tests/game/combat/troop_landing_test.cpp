// Landing troops on a hostile colony, whose troops hold it, and the militia.

#include "ground_fixture.h"

#include <limits>

namespace vastrel::game::combattest {
namespace {

struct TroopLanding : GroundTest {
    // A none id stands for the fixture's main planet, so a test names a planet only when it aims
    // elsewhere. The result is the number of troops landed, 0 for a refusal.
    std::int32_t land(VehicleId from, std::int32_t design, std::int32_t count, ObjectId at = ObjectId::none()) {
        return rules.landTroops(state, from, at.isNone() ? planet : at, design, count);
    }
};

// A fresh set-up for each case of a table.
struct Fresh : TroopLanding {
    // TestBody() is pure virtual in GoogleTest, so this empty body is what allows a Fresh to be
    // made as a local object. GoogleTest does not call SetUp() for it; whatever it holds comes
    // from construction.
    void TestBody() override {}
};

TEST_F(TroopLanding, RefusalsLandNothingAndChangeNothing) {
    struct Case {
        char const* what;
        void (*prepare)(Fresh&);
        std::int32_t design;  // -2: the trooper
        std::int32_t count;
        bool otherPlanet;
    };
    std::vector<Case> const cases = {
        {"own colony", [](Fresh& t) { t.colony().owner = EmpireId{0}; }, -2, 3, false},
        {"peace both ways",
         [](Fresh& t) {
             t.setTreaty(0, 1, Treaty::NonAggression);
             t.setTreaty(1, 0, Treaty::TradeAlliance);
         },
         -2, 3, false},
        {"no colony there", [](Fresh&) {}, -2, 3, true},
        {"not a troop design", [](Fresh&) {}, -3, 2, false},
        {"no design", [](Fresh&) {}, -1, 2, false},
        {"nothing asked", [](Fresh&) {}, -2, 0, false},
        {"another sector", [](Fresh& t) { t.vehicle(t.carrier).location.sector = Sector{0, 0}; }, -2, 3, false},
        {"another system", [](Fresh& t) { t.vehicle(t.carrier).location.system = SystemId{4}; }, -2, 3, false},
        {"not carried",
         [](Fresh& t) { t.vehicle(t.carrier).cargo.units = {UnitStack{t.porter, 1}}; },
         -2, 3, false},
        {"third empire's troops hold it",
         [](Fresh& t) {
             t.colony().invader = EmpireId{2};
             // The stack of 0 troopers holds nothing; the one porter behind it makes empire 2 the
             // holder and blocks the landing.
             t.colony().landed_troops = {UnitStack{t.trooper, 0}, UnitStack{t.porter, 1}};
         },
         -2, 3, false},
    };
    for (Case const& c : cases) {
        Fresh t;
        c.prepare(t);
        // Copied after the preparation, so the comparison covers just the refused landing,
        // including cargo, landed troops and militia.
        GameState const before = t.state;
        // The table is written before a fixture exists, so -2 and -3 become its trooper and
        // fighter here. A -1 goes through unchanged, as an id that names no design.
        std::int32_t const design = c.design == -2 ? t.trooper : c.design == -3 ? t.fighter : c.design;
        EXPECT_EQ(t.land(t.carrier, design, c.count, c.otherPlanet ? t.emptyPlanet : ObjectId::none()), 0) << c.what;
        EXPECT_TRUE(t.state == before) << c.what;
    }
    EXPECT_EQ(land(VehicleId{99}, trooper, 3), 0);
}

TEST_F(TroopLanding, HostileOneWayIsEnoughAndRaisesTheMilitia) {
    setTreaty(0, 1, Treaty::NonAggression);  // only the defender is hostile
    EXPECT_EQ(land(carrier, trooper, 4), 4);
    EXPECT_EQ(colony().landed_troops, (UnitStacks{{trooper, 4}}));
    EXPECT_EQ(colony().invader, EmpireId{0});
    EXPECT_EQ(colony().militia, 5);  // 105 people, 20 a defender
    EXPECT_EQ(vehicle(carrier).cargo.units,
              (UnitStacks{{fighter, 2}, {trooper, 2}, {porter, 1}}));
}

TEST_F(TroopLanding, ASecondLandingAddsUpAndKeepsTheMilitia) {
    ASSERT_EQ(land(carrier, trooper, 2), 2);
    // Lower than the 5 that a first landing raises, so a militia raised anew by the landings below
    // would show.
    colony().militia = 3;  // what an earlier fight left
    EXPECT_EQ(land(carrier, porter, 1), 1);
    EXPECT_EQ(land(carrier, trooper, 1), 1);
    EXPECT_EQ(colony().landed_troops, (UnitStacks{{trooper, 3}, {porter, 1}}));
    EXPECT_EQ(colony().militia, 3);
}

TEST_F(TroopLanding, AskingMoreThanCarriedLandsAllAndDropsTheStack) {
    EXPECT_EQ(land(carrier, trooper, 50), 6);
    // An emptied stack leaves the cargo; it does not stay behind with a count of 0.
    EXPECT_EQ(vehicle(carrier).cargo.units, (UnitStacks{{fighter, 2}, {porter, 1}}));
}

TEST_F(TroopLanding, TroopsOfAThirdEmpireBlockUntilGoneThenTheMilitiaIsRaisedAgain) {
    VehicleId const other = addCarrier(EmpireId{2}, {UnitStack{trooper, 3}});
    ASSERT_EQ(land(other, trooper, 3), 3);
    colony().militia = 1;
    EXPECT_EQ(land(carrier, trooper, 2), 0);
    EXPECT_EQ(landedTroopsHolder(rules, state, colony()), std::vector<EmpireId>{EmpireId{2}});
    // The stack stays in the list with a count of 0, so the holder has to be judged by the counts
    // and not by whether the list is empty.
    colony().landed_troops[0].count = 0;  // beaten
    EXPECT_TRUE(landedTroopsHolder(rules, state, colony()).empty());
    EXPECT_EQ(land(carrier, trooper, 2), 2);
    EXPECT_EQ(colony().invader, EmpireId{0});
    EXPECT_EQ(colony().militia, 5);
    EXPECT_EQ(colony().landed_troops, (UnitStacks{{trooper, 2}}));
}

TEST_F(TroopLanding, NoHolderWithoutALandingEmpire) {
    colony().landed_troops = {UnitStack{trooper, 4}};
    EXPECT_TRUE(landedTroopsHolder(rules, state, colony()).empty());
}

TEST(Militia, PopulationToDefenders) {
    combat::CombatSettings settings;
    EXPECT_EQ(settings.defendingUnits(0), 0);
    EXPECT_EQ(settings.defendingUnits(-40), 0);
    EXPECT_EQ(settings.defendingUnits(19), 0);
    EXPECT_EQ(settings.defendingUnits(20), 1);
    EXPECT_EQ(settings.defendingUnits(45), 2);
    // Negative groups are left out, not subtracted: 105 gives 5 defenders, while 105 - 70 = 35
    // would give 1.
    PopulationGroups groups = {{EmpireId{0}, 105}, {EmpireId{1}, 0}, {EmpireId{2}, -70}};
    EXPECT_EQ(combat::militiaFromPopulation(settings, groups), 5);
    EXPECT_EQ(combat::militiaFromPopulation(settings, {}), 0);
    settings.defendingUnitsPerPopulation = 1;
    EXPECT_EQ(settings.defendingUnits(std::int64_t{1} << 40), std::numeric_limits<std::int32_t>::max());
    // Together 4,000,000,000, which is past the signed 32-bit range. The sum needs a wider type,
    // and the result stops at the largest 32-bit value instead of wrapping.
    groups = {{EmpireId{0}, 2'000'000'000}, {EmpireId{1}, 2'000'000'000}};
    EXPECT_EQ(combat::militiaFromPopulation(settings, groups), std::numeric_limits<std::int32_t>::max());
}

}  // namespace
}  // namespace vastrel::game::combattest
