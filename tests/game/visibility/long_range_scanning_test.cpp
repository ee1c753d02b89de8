// Long range scanning: the reach of range and whole-system scanners, the
// vehicles in view, jammers, and the designs a report teaches.

#include "game/rules/rules.h"

#include "../commands/handlers/vehicle_command_fixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace vastrel::game::actiontest {
namespace {

// Empire 0 does the scanning in these tests and the targets mostly belong to empire 1. The design
// members are filled by initialisers that run after the VehicleCommandFixture base is built, so
// the state they add designs to already exists.
class LongRangeScanningTest : public ::testing::Test, protected VehicleCommandFixture {
protected:
    std::int32_t scout = design(kShipHull, {kScanner});  // range 2
    std::int32_t foreignShip = design(kShipHull, {kArmor}, 1);
    std::int32_t jammedShip = design(kShipHull, {kJammer}, 1);

    // TheSameReportTeachesOncePerTurn reads this 7 back as the turn on which a design was seen.
    LongRangeScanningTest() { state.turn = 7; }

    // A foreign vehicle empire 0 sees now.
    VehicleId seenForeign(std::int32_t designIndex, Location where) {
        VehicleId const id = vehicle(designIndex, where, 1);
        // Being in the state is not enough to be scanned: a foreign vehicle whose id is not in
        // this list is never reached, however near it is.
        empire(0).knowledge.seen_vehicles.push_back(id.value);
        return id;
    }

    VehicleId unitGroup(Location where, UnitStacks stacks) {
        // The first stack gives the vehicle its own design, so stacks must not be empty, and
        // front() has to be read before the list is moved away.
        VehicleId const id = seenForeign(stacks.front().design, where);
        get(id).stacks = std::move(stacks);
        return id;
    }

    bool reaches(VehicleId target) { return r().scannerReaches(state, EmpireId{0}, get(target)); }
    // Unlike reaches(), this changes the state when it succeeds, so calling it twice can give two
    // answers.
    bool learn(VehicleId target) { return r().learnDesignsFromReport(state, EmpireId{0}, target); }
    std::vector<std::int32_t> seenDesigns() const { return state.empires[0].knowledge.seenDesigns(); }
};

TEST_F(LongRangeScanningTest, ARangeTwoScannerReachesTwoSectorsAwayButNotThree) {
    vehicle(scout, sector(3, 3));
    struct Case {
        Location target;
        bool reached;
    };
    // Distance is the larger of the two axis differences, not their sum: from (3,3), (5,5) is 2
    // away and reached, while (6,3) is 3 away and not. The last case has the scanner's own
    // coordinates but lies in system 1, which range never crosses.
    for (Case const& c : {Case{sector(3, 3), true}, Case{sector(5, 5), true}, Case{sector(5, 3), true},
                          Case{sector(1, 2), true}, Case{sector(6, 3), false}, Case{sector(6, 6), false},
                          Case{sector(3, 0), false}, Case{sector(3, 3, 1), false}}) {
        // The second system is added only when a case needs it and the galaxy has fewer than two.
        if (c.target.system.value == 1 && state.galaxy.systems.size() < 2) {
            System other;
            other.id = SystemId{1};
            state.galaxy.systems.edit().push_back(other);
        }
        VehicleId const target = seenForeign(foreignShip, c.target);
        EXPECT_EQ(reaches(target), c.reached) << int{c.target.sector.x} << "," << int{c.target.sector.y};
        EXPECT_EQ(r().canScanVehicle(state, EmpireId{0}, get(target)), c.reached);
    }
}

TEST_F(LongRangeScanningTest, ARangeOfZeroReachesNothingNotEvenItsOwnSector) {
    colony({});
    state.galaxy.objects.edit()[static_cast<std::size_t>(planet.value)].abilities = {ability("Long Range Scanner", "0")};
    // The target is at distance 0, which a bare "distance <= range" test would accept. Range 0
    // must therefore count as having no scanner.
    EXPECT_FALSE(reaches(seenForeign(foreignShip, kPlanetSector)));
    state.galaxy.objects.edit()[static_cast<std::size_t>(planet.value)].abilities = {ability("Long Range Scanner", "1")};
    EXPECT_TRUE(reaches(seenForeign(foreignShip, sector(4, 2))));
}

TEST_F(LongRangeScanningTest, TheSystemScannerReachesShipsAndBasesButNoUnitGroups) {
    vehicle(design(kShipHull, {kSystemScanner}), sector(0, 0));
    EXPECT_TRUE(reaches(seenForeign(foreignShip, sector(12, 12))));
    EXPECT_TRUE(reaches(seenForeign(design(kBaseHull, {kArmor}, 1), sector(12, 0))));
    std::int32_t const fighter = design(kFighterHull, {kGun}, 1);
    // The group is 12 sectors from the system scanner and out of reach. The scout added at (11,11)
    // is 1 sector away, within its range of 2, and so reaches it.
    VehicleId const far = unitGroup(sector(12, 12), {UnitStack{fighter, 2}});
    EXPECT_FALSE(reaches(far));
    // Units are reached by range alone.
    vehicle(scout, sector(11, 11));
    EXPECT_TRUE(reaches(far));
}

TEST_F(LongRangeScanningTest, TargetsOutOfViewOrOwnAreNeverReached) {
    vehicle(scout, sector(3, 3));
    // Added with vehicle() instead of seenForeign(), so it stands one sector from the scout
    // without being in view.
    VehicleId const unseen = vehicle(foreignShip, sector(3, 4), 1);
    EXPECT_FALSE(reaches(unseen));
    EXPECT_FALSE(learn(unseen));
    VehicleId const own = vehicle(scout, sector(3, 4));
    EXPECT_FALSE(reaches(own));
    EXPECT_FALSE(learn(own));
    EXPECT_TRUE(seenDesigns().empty());
}

TEST_F(LongRangeScanningTest, AJammerStopsTheScanAndSaysSoOnlyWithinReach) {
    vehicle(scout, sector(3, 3));
    VehicleId const near = seenForeign(jammedShip, sector(4, 4));
    // Six sectors away, beyond the scout's 2. The jammer is the same as on the near ship, but
    // nothing is reported as jammed because the scan would not have arrived anyway.
    VehicleId const far = seenForeign(jammedShip, sector(9, 9));
    VehicleId const plain = seenForeign(foreignShip, sector(4, 4));
    EXPECT_TRUE(r().hasScannerJammer(state, get(near)));
    EXPECT_FALSE(r().canScanVehicle(state, EmpireId{0}, get(near)));
    EXPECT_TRUE(r().scanJammed(state, EmpireId{0}, get(near)));
    EXPECT_FALSE(r().scanJammed(state, EmpireId{0}, get(far)));
    EXPECT_FALSE(r().scanJammed(state, EmpireId{0}, get(plain)));
    EXPECT_FALSE(learn(near));
    EXPECT_TRUE(seenDesigns().empty());
}

TEST_F(LongRangeScanningTest, TheSameReportTeachesOncePerTurn) {
    vehicle(scout, sector(3, 3));
    VehicleId const target = seenForeign(foreignShip, sector(4, 4));
    EXPECT_TRUE(learn(target));
    // The design already carries turn 7, so a second report in that turn changes nothing. In turn
    // 8 the stamp is out of date, and the same report counts again and moves it to 8.
    EXPECT_FALSE(learn(target));
    EXPECT_EQ(empire(0).knowledge.designSeenTurn(foreignShip), 7);
    state.turn = 8;
    EXPECT_TRUE(learn(target));
    EXPECT_EQ(empire(0).knowledge.designSeenTurn(foreignShip), 8);
}

TEST_F(LongRangeScanningTest, OnlyHumanEmpiresLearnFromReports) {
    vehicle(scout, sector(3, 3));
    VehicleId const target = seenForeign(foreignShip, sector(4, 4));
    // The scout and target are placed as in the once-per-turn test, where learning succeeds, so
    // only the empire's kind can cause the refusal.
    empire(0).kind = kEmpireComputer;
    EXPECT_FALSE(learn(target));
    EXPECT_TRUE(seenDesigns().empty());
}

TEST_F(LongRangeScanningTest, UnitGroupsTeachNothingInSimultaneousGames) {
    vehicle(scout, sector(3, 3));
    std::int32_t const fighter = design(kFighterHull, {kGun}, 1);
    std::int32_t const other = design(kFighterHull, {kPebble}, 1);
    std::int32_t const captured = design(kFighterHull, {kPebble}, 0);
    VehicleId const group =
        unitGroup(sector(3, 4), {UnitStack{other, 1}, UnitStack{fighter, 2}, UnitStack{other, 1},
                                 UnitStack{captured, 1}, UnitStack{999, 1}});
    VehicleId const ship = seenForeign(foreignShip, sector(4, 4));
    // The result follows the order in which the designs were created, not the order of the stacks.
    // The two stacks of one design give a single entry, and index 999, which names no design, is
    // dropped.
    EXPECT_EQ(r().reportDesigns(state, get(group)), (std::vector<std::int32_t>{fighter, other, captured}));

    state.options.simultaneous = true;
    EXPECT_FALSE(learn(group));
    EXPECT_TRUE(learn(ship));
    EXPECT_EQ(seenDesigns(), std::vector<std::int32_t>{foreignShip});

    state.options.simultaneous = false;
    EXPECT_TRUE(learn(group));
    // The captured design is in the report but belongs to empire 0, so it is not learned. The
    // ship's design stays first from the earlier report.
    EXPECT_EQ(seenDesigns(), (std::vector<std::int32_t>{foreignShip, fighter, other}));
}

}  // namespace
}  // namespace vastrel::game::actiontest
