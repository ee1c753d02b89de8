/*
 * Checks what designs, single vehicles and whole empires pay in upkeep. The percent starts from a
 * setting and is lowered or raised by the race and its culture; it is taken of the design's cost,
 * then hull, component and system reductions apply, and a vehicle group pays per ship. The fixture
 * tests pin down these steps with small numbers. The last test compares the empire's total with a
 * plain sum over its vehicles in generated states, because the total is reached by a faster path
 * that must agree with the simple one.
 */
#include "../support/sample_states.h"
#include "economy_fixture.h"

#include "game/numbers/saturating.h"
#include "game/queries/system_vehicles.h"

#include <limits>

namespace vastrel::game {
namespace {

class Maintenance : public testing::EconomyFixture {
protected:
    // Aptitude is measured against 100: each point above it takes one point off the maintenance
    // percent, and each point below adds one.
    void setMaintenanceAptitude(std::int32_t value) {
        race(kUs).characteristics[static_cast<std::size_t>(Characteristic::MaintenanceAptitude)] = value;
    }

    // Upkeep depends on the design's owner, so the owner is set here to kUs. The returned id is
    // the design's index in state.designs.
    std::int32_t ownDesign(std::int32_t hull, std::vector<DesignEntry> entries = {}) {
        std::int32_t const id = design(hull, std::move(entries));
        state.designs.edit()[static_cast<std::size_t>(id)].owner = kUs;
        return id;
    }

    Location home{kHome, Sector{3, 3}};
};

TEST_F(Maintenance, PercentStartsAt25AndNeverFallsBelow5) {
    struct Case {
        std::int32_t aptitude;
        std::int32_t cultureMaintenance;
        std::string start;  // the setting; empty for its default
        std::int64_t percent;
    };
    for (Case const& c : {
             // The percent is 25 - (aptitude - 100) - culture. Aptitude 119 gives 6, while 130
             // would give -5 and is held at 5. Aptitude 90 goes the other way, to 35.
             Case{100, 0, "", 25},
             Case{130, 0, "", 5},
             Case{119, 0, "", 6},
             Case{200, 0, "", 5},
             Case{90, 0, "", 35},
             Case{100, 10, "", 15},
             Case{100, 0, "40", 40},
         }) {
        useRules([&](ruleset::Ruleset& ruleset) {
            if (!c.start.empty()) ruleset.settings.set("Empire Starting Percent Maint Cost", c.start);
            // Culture 1 is the one the race is given below, so the list must hold at least two
            // entries.
            ruleset.cultures.resize(2);
            ruleset.cultures[1].maintenance = c.cultureMaintenance;
        });
        setMaintenanceAptitude(c.aptitude);
        race(kUs).culture = 1;
        EXPECT_EQ(rules->maintenancePercent(state.empires[0]), c.percent) << c.aptitude << " " << c.start;
    }
}

TEST_F(Maintenance, DesignCostIsTheHullAndEachMountedComponent) {
    useRules([](ruleset::Ruleset& ruleset) {
        ruleset.components[kPlating].costMinerals = 30;
        ruleset.components[kPlating].costOrganics = 7;
    });
    Design made;
    made.hull = kFreighterHull;
    // The hull costs 1000 minerals and 500 radioactives, and two platings add 60 minerals and 14
    // organics. Component 999 does not exist and is passed over without spoiling the rest.
    made.entries = {DesignEntry{kPlating, -1}, DesignEntry{kPlating, -1}, DesignEntry{999, -1}};
    EXPECT_EQ(rules->designCost(made), (Resources{1060, 14, 500}));
    // Without a known hull the design costs nothing at all, even though its platings have a price.
    made.hull = 999;
    EXPECT_EQ(rules->designCost(made), Resources{});
}

TEST_F(Maintenance, AShipPaysAQuarterOfItsCostAndItsHullMayHalveThat) {
    // The halving truncates: 125 of 250 is exact, 62 of 125 is not.
    struct Case {
        std::int32_t hull;
        Resources paid;
    };
    // A quarter of 1000 and 500 is 250 and 125. The lean hull halves that, and 62.5 becomes 62.
    // The barge hull pays the full quarter.
    for (Case const& c : {Case{kFreighterHull, Resources{250, 0, 125}}, Case{kLeanHull, Resources{125, 0, 62}},
                          Case{kBargeHull, Resources{250, 0, 125}}}) {
        std::int32_t const id = ownDesign(c.hull);
        // With nothing in the system to reduce upkeep, the design's figure and that of a single
        // ship built from it must agree.
        EXPECT_EQ(rules->designMaintenance(state, state.designs[static_cast<std::size_t>(id)]), c.paid) << c.hull;
        Vehicle const& ship = vehicle(kUs, id, home);
        EXPECT_EQ(rules->vehicleMaintenance(state, ship), c.paid) << c.hull;
    }
}

TEST_F(Maintenance, UnitsMothballedAndDestroyedVehiclesPayNothingAGroupPaysPerShip) {
    // The fighter hull is given a price so that its zero upkeep below comes from being a unit, not
    // from being free.
    useRules([](ruleset::Ruleset& ruleset) { ruleset.vehicleSizes[kFighterHull].costMinerals = 1000; });
    std::int32_t const freighter = ownDesign(kFreighterHull);
    std::int32_t const fighter = ownDesign(kFighterHull, {DesignEntry{kPlating, -1}});

    Vehicle& group = vehicle(kUs, freighter, home);
    group.count = 3;
    EXPECT_EQ(rules->vehicleMaintenance(state, group), (Resources{750, 0, 375}));
    group.status = kVehicleMothballed;
    EXPECT_EQ(rules->vehicleMaintenance(state, group), Resources{});
    // Back to normal status, so that the next zero can come only from the empty group.
    group.status = kVehicleNormal;
    group.count = 0;
    EXPECT_EQ(rules->vehicleMaintenance(state, group), Resources{});

    Vehicle& units = vehicle(kUs, fighter, home);
    units.count = 10;
    EXPECT_EQ(rules->vehicleMaintenance(state, units), Resources{});
    // The design's own figure is zero as well, without any vehicle being involved.
    EXPECT_EQ(rules->designMaintenance(state, state.designs[static_cast<std::size_t>(fighter)]), Resources{});
}

TEST_F(Maintenance, AReductionInTheSystemComesFromFacilitiesOrVehiclesThere) {
    std::int32_t const freighter = ownDesign(kFreighterHull);
    Vehicle const& ship = vehicle(kUs, freighter, home);
    ObjectId const dockyard = planet(kHome, Sector{8, 8});
    // The dock stands in another sector of the ship's system, and its reduction still reaches the
    // ship: a fifth comes off, 250 to 200 and 125 to 100.
    colony(dockyard, kUs, {kRepairDock});
    EXPECT_EQ(rules->vehicleMaintenance(state, ship), (Resources{200, 0, 100}));
    // The design window's figure ignores where the ships are.
    EXPECT_EQ(rules->designMaintenance(state, state.designs[static_cast<std::size_t>(freighter)]),
              (Resources{250, 0, 125}));

    // Colonies are indexed by their planet's id. Removing this one takes the dock away, and the
    // full price returns at once.
    state.colonies[static_cast<std::size_t>(dockyard.value)].reset();
    EXPECT_EQ(rules->vehicleMaintenance(state, ship), (Resources{250, 0, 125}));
    Vehicle& tender = vehicle(kUs, ownDesign(kShipHull, {DesignEntry{kDockPod, -1}}), Location{kHome, Sector{1, 1}});
    // Vehicle 0 is the freighter from above, read again from the list now that the tender has been
    // added.
    EXPECT_EQ(rules->vehicleMaintenance(state, state.vehicles[0]), (Resources{200, 0, 100}));
    // Through an index of the system's vehicles, the same.
    SystemVehicles const together(state);
    EXPECT_EQ(rules->vehicleMaintenance(state, state.vehicles[0], &together), (Resources{200, 0, 100}));
    // The index called together was built before this move, so the check through an index needs a
    // new one.
    tender.location.system = kAway;
    EXPECT_EQ(rules->vehicleMaintenance(state, state.vehicles[0]), (Resources{250, 0, 125}));
    SystemVehicles const apart(state);
    EXPECT_EQ(rules->vehicleMaintenance(state, state.vehicles[0], &apart), (Resources{250, 0, 125}));

    // The empire's total takes each system's own reduction; the tender
    // (a hull without cost) pays nothing itself.
    vehicle(kUs, freighter, Location{kAway, Sector{2, 2}});
    // The tender is now in the away system, so the freighter there pays 200 and the one at home
    // pays the full 250.
    EXPECT_EQ(rules->empireMaintenance(state, kUs), (Resources{250 + 200, 0, 125 + 100}));
    // A design's cost per unit follows each system's reduction, back and forth.
    vehicle(kUs, freighter, Location{kHome, Sector{4, 4}});
    // In list order the same design is priced at home, away and at home again. A cost kept from
    // the away system must not be used for the last ship.
    EXPECT_EQ(rules->empireMaintenance(state, kUs), (Resources{250 + 200 + 250, 0, 125 + 100 + 125}));
}

// With no facility, hull or component in the rules that reduces upkeep in
// its system, none reduces it; a component's own modifier still counts, on
// every vehicle of the design, in the galaxy or outside it.
TEST_F(Maintenance, WithNothingThatReducesUpkeepAComponentsModifierStillCounts) {
    useRules([](ruleset::Ruleset& ruleset) {
        // The dock and the pod keep their places in the rules but lose their abilities, so the
        // colony and the tender below must have no effect.
        ruleset.facilities[kRepairDock].abilities.clear();
        ruleset.components[kDockPod].abilities.clear();
        ruleset.components[kPlating].abilities = {testing::ability("Modified Maintenance Cost", "-50")};
    });
    // A quarter of the plated freighter's cost, then half of that.
    std::int32_t const plated = ownDesign(kFreighterHull, {DesignEntry{kPlating, -1}});
    colony(planet(kHome, Sector{8, 8}), kUs, {kRepairDock});
    vehicle(kUs, ownDesign(kShipHull, {DesignEntry{kDockPod, -1}}), Location{kHome, Sector{1, 1}});
    // 250 and 125 are halved to 125 and 62, the odd half being cut off.
    EXPECT_EQ(rules->vehicleMaintenance(state, vehicle(kUs, plated, home)), (Resources{125, 0, 62}));
    // System 900 is not in the galaxy. The vehicle still belongs to the empire and still pays.
    vehicle(kUs, plated, Location{SystemId{900}, Sector{1, 1}});
    // Truncation comes before the sum: two ships pay 62 + 62 = 124 radioactives, not half of 250,
    // which would be 125.
    EXPECT_EQ(rules->empireMaintenance(state, kUs), (Resources{2 * 125, 0, 2 * 62}));
    SystemVehicles const index(state, SystemVehicles::PlacesOnly{});
    // An index that was built with PlacesOnly must lead to the same total as no index.
    EXPECT_EQ(rules->empireMaintenance(state, kUs, &index), (Resources{2 * 125, 0, 2 * 62}));
}

TEST_F(Maintenance, OwnersAndHullsThatDoNotExistCostNothing) {
    std::int32_t const freighter = design(kFreighterHull);
    Design& record = state.designs.edit()[static_cast<std::size_t>(freighter)];
    // No empire has this id, so there is no race or culture to take a percent from.
    record.owner = EmpireId{7};
    EXPECT_EQ(rules->designMaintenance(state, record), Resources{});
    record.owner = kUs;
    record.hull = 999;
    EXPECT_EQ(rules->designMaintenance(state, record), Resources{});

    Vehicle& stray = vehicle(EmpireId::none(), ownDesign(kFreighterHull), home);
    EXPECT_EQ(rules->vehicleMaintenance(state, stray), Resources{});
    // With a real owner again, the zero that follows is due to the unknown design alone.
    stray.owner = kUs;
    stray.design = 999;  // no cost to pay a share of
    EXPECT_EQ(rules->vehicleMaintenance(state, stray), Resources{});
}

TEST_F(Maintenance, HugeCostsAndCountsSaturateInsteadOfWrapping) {
    std::int32_t const freighter = ownDesign(kFreighterHull);
    Vehicle& fleet = vehicle(kUs, freighter, home);
    fleet.count = std::numeric_limits<std::int32_t>::max();
    // The cost is passed in directly, so it can be far beyond what a design would have. A quarter
    // of 2^60 times 2^31 - 1 ships passes the 64-bit maximum and stops there, a negative cost ends
    // at 0, and 4 gives 1 per ship.
    Resources const huge{std::int64_t{1} << 60, -(std::int64_t{1} << 60), 4};
    Resources const paid = rules->vehicleMaintenanceAt(state, fleet, 25, huge);
    EXPECT_EQ(paid.minerals, std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(paid.organics, 0);
    EXPECT_EQ(paid.radioactives, std::int64_t{1} * std::numeric_limits<std::int32_t>::max());
}

TEST_F(Maintenance, TheEmpirePaysForEachOfItsVehiclesAtItsOwnPercent) {
    setMaintenanceAptitude(110);  // 15 percent
    std::int32_t const freighter = ownDesign(kFreighterHull);
    std::int32_t const lean = ownDesign(kLeanHull);
    vehicle(kUs, freighter, home);
    vehicle(kUs, lean, home);
    // One entry that stands for two ships, so the total has three freighters and the lean ship.
    vehicle(kUs, freighter, home).count = 2;
    // Built from a design that kUs owns. It must be left out of our total and be charged at the
    // enemy's 25 percent, not our 15.
    vehicle(kEnemy, freighter, home);
    vehicle(kUs, freighter, home).status = kVehicleMothballed;
    // Per freighter 150 and 75; the lean one 75 and 37.
    EXPECT_EQ(rules->empireMaintenance(state, kUs), (Resources{3 * 150 + 75, 0, 3 * 75 + 37}));
    // The enemy's freighter pays at the enemy's percent, whoever designed it.
    EXPECT_EQ(rules->empireMaintenance(state, kEnemy), (Resources{250, 0, 125}));
    EXPECT_EQ(rules->empireMaintenance(state, kNeighbour), Resources{});
}

// The empire's total keeps each design's cost per unit and each system's
// reduction; it is still each vehicle's own upkeep summed in list order,
// with a vehicle outside the galaxy and one of an unknown design among them.
// (The sample data reduces no upkeep: the fixture's test above has that.)
TEST(MaintenanceOverSamples, TheEmpireTotalIsTheSumOfItsVehicles) {
    Rules const& rules = *testing::sampleStateRules();
    // Counts the vehicles with a real cost. Without it the comparison could pass on states where
    // nobody pays anything.
    std::size_t paying = 0;
    for (std::uint64_t const seed : {2u, 13u, 31u}) {
        SCOPED_TRACE(seed);
        testing::SampleSizes sizes;
        sizes.systems = 8;
        sizes.vehicles = 400;
        GameState state = testing::SampleStateBuilder(seed).build(rules, sizes);
        // Two awkward vehicles are planted near the front of the list: one outside the galaxy,
        // which can still pay, and one whose design does not exist, which pays nothing.
        state.vehicles[1].location.system = SystemId{900};
        state.vehicles[2].design = 100000;
        for (Empire const& empire : state.empires) {
            Resources sum;
            for (Vehicle const& vehicle : state.vehicles) {
                if (vehicle.owner != empire.id) continue;
                Resources const each = rules.vehicleMaintenance(state, vehicle);
                // The expected total is added with the saturating sum, one vehicle at a time and
                // without an index, to be the plain reference for empireMaintenance.
                sum = saturatingAdd(sum, each);
                paying += each != Resources{} ? 1 : 0;
            }
            EXPECT_EQ(rules.empireMaintenance(state, empire.id), sum) << empire.name;
        }
    }
    EXPECT_GT(paying, 100u);
}

}  // namespace
}  // namespace vastrel::game
