// The Ships window's rows over a small game of the sample data set: what a
// row holds, its maintenance being the engine's, and the stable sort.

#include "client/classic/reports/report_panels.h"
#include "client/classic/windows/parts/ship_rows.h"
#include "client/classic/windows/ships_fixture.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vastrel::client::classic {
namespace {

// Compares the rows with the rules' own figures and pins down the sorting and the damage cells.
// The fixture supplies the rules, a game state and helpers that add designs and vehicles. A test
// first changes the state and then makes a row, because a row holds the figures of the moment it
// was made. Sorting and damage cells need no game, so their tests use values made by hand, and
// sortShipRows answers with positions in the given list, not with sorted rows.
class ShipRows : public shipstest::ShipsFixture {};

TEST_F(ShipRows, MaintenanceIsTheEnginesForAShipAMothballedShipAndAGroupOfSix) {
    // Both vehicles are built before any reference is taken, because adding a vehicle may move
    // those already stored and leave earlier references dangling.
    game::VehicleId const group = build(addDesign("Wasp", "Light Fighter", {"Dart Cannon"}), 6);
    game::VehicleId const big = build(addDesign("Bulwark", "Dreadnought", {"Command Deck", "Ceramite Plating II"}));
    game::Vehicle const& fighters = vehicle(group);
    game::Vehicle const& attack = vehicle(big);
    game::Vehicle& mothballed = ship(1);
    mothballed.status = game::kVehicleMothballed;

    struct Case {
        char const* name;
        game::Vehicle const* vehicle;
    };
    Case const cases[] = {{"an attack ship", &ship(0)},
                          {"a dreadnought", &attack},
                          {"a mothballed ship", &mothballed},
                          {"a group of 6", &fighters}};
    for (Case const& each : cases) {
        SCOPED_TRACE(each.name);
        ShipRow const row = makeShipRow(rules, state, *each.vehicle);
        // The engine's figure is the measure for two paths: the one stored in the row and the one
        // from the free function vehicleMaintenance.
        EXPECT_EQ(row.maintenance, rules.vehicleMaintenance(state, *each.vehicle));
        EXPECT_EQ(vehicleMaintenance(rules, state, *each.vehicle), rules.vehicleMaintenance(state, *each.vehicle));
    }
    // The comparisons above would also hold if every figure were zero, so one vehicle must cost
    // something. The mothballed ship is the case that must cost nothing.
    EXPECT_NE(makeShipRow(rules, state, attack).maintenance, game::Resources{});
    EXPECT_EQ(makeShipRow(rules, state, mothballed).maintenance, game::Resources{});
}

TEST_F(ShipRows, ARowHoldsTheVehiclesFigures) {
    game::VehicleId const group = build(addDesign("Wasp", "Light Fighter", {"Dart Cannon"}), 6);
    game::VehicleId const single = build(vehicle(group).design, 1);
    // A design of -1 stands for none. No design may be looked up with it, so the row gets size key
    // 0 and an empty class name.
    game::VehicleId const lost = build(-1);
    game::Vehicle& attack = ship(0);
    attack.experience = 12;
    attack.experience_tenths = 3;
    attack.movement = 4;
    game::Fleet made;
    made.owner = human;
    made.name = "Solo";
    // The vehicle has to join the fleet stored in the state, which addFleet returns. The local one
    // was just the pattern for it.
    game::Fleet& fleet = state.addFleet(made);
    fleet.add(attack);

    game::Design const& design = state.designs[static_cast<std::size_t>(attack.design)];
    ShipRow const row = makeShipRow(rules, state, attack);
    EXPECT_EQ(row.name, attack.name);
    EXPECT_EQ(row.sizeKey, design.hull);
    EXPECT_EQ(row.className, design.name);
    EXPECT_EQ(row.designType, design.design_type);
    EXPECT_EQ(row.movement, 4);
    EXPECT_EQ(row.damaged, 0);
    EXPECT_EQ(row.supply, attack.supply);
    EXPECT_EQ(row.cargoCapacity, rules.cargoCapacity(state, attack));
    // Whole points and tenths become one number that sorts as an integer: 12 x 10 + 3 = 123.
    EXPECT_EQ(row.experience, 123);
    // The fleet's id is raised by one, so a fleet with id 0 gives 1, and 0 is left to mean no
    // fleet.
    EXPECT_EQ(row.fleet, fleet.id.value + 1);
    EXPECT_TRUE(row.orders.empty());
    EXPECT_TRUE(row.cargoList.empty());

    // A unit group's key is 100 plus its count here, 106 for six and 101 for one of the same
    // design, while a ship's key is its design's hull.
    EXPECT_EQ(makeShipRow(rules, state, vehicle(group)).sizeKey, 106);
    EXPECT_EQ(makeShipRow(rules, state, vehicle(single)).sizeKey, 101);
    ShipRow const none = makeShipRow(rules, state, vehicle(lost));
    EXPECT_EQ(none.sizeKey, 0);
    EXPECT_TRUE(none.className.empty());
    EXPECT_EQ(none.fleet, 0);

    EXPECT_TRUE(isUnitVehicle(rules, state, vehicle(group)));
    EXPECT_FALSE(isUnitVehicle(rules, state, attack));
}

TEST_F(ShipRows, ManyVehiclesCostWhatEachCostsAlone) {
    // A component that lowers what the owner's vehicles cost in its system.
    std::shared_ptr<game::Rules const> const reducing = shipstest::changedSampleRules([](ruleset::Ruleset& set) {
        for (auto& component : set.components) {
            if (component.name == "Survey Array")
                component.abilities.push_back(game::Ability{"Reduced Maintenance Cost - System", "", "50", "0"});
        }
    });
    std::int32_t const cruiser = addDesign("Bulwark", "Cruiser", {"Command Deck", "Ceramite Plating II"});
    (void)build(addDesign("Surveyor", "Frigate", {"Command Deck", "Survey Array"}));
    // Two cruisers of one design, so that where they are is what sets them apart once the second
    // is moved.
    game::VehicleId const near = build(cruiser);
    game::VehicleId const far = build(cruiser);
    game::VehicleId const group = build(addDesign("Wasp", "Light Fighter", {"Dart Cannon"}), 6);
    // Moves the second cruiser out of the home system, where the reduction does not reach. If
    // several systems qualify, the last one in the list is kept.
    for (game::System const& system : state.galaxy.systems) {
        if (system.id != homePlace().system) vehicle(far).location.system = system.id;
    }
    // The figures below are gathered for the human empire, yet a vehicle of another owner must get
    // its right figure from them too.
    game::Vehicle& stranger = vehicle(build(cruiser));
    stranger.owner = computer;

    EXPECT_NE(reducing->vehicleMaintenance(state, vehicle(near)), rules.vehicleMaintenance(state, vehicle(near)))
        << "the reduction is felt at home";
    // Made after the last vehicle is built, moved and given away, so it sees the same state as the
    // engine's calls in the loop.
    VehicleMaintenances many(*reducing, state, human);
    for (game::Vehicle const& each : state.vehicles) {
        SCOPED_TRACE(each.name);
        EXPECT_EQ(many.of(each), reducing->vehicleMaintenance(state, each));
        // A row made with a maintenance figure passed in must equal the row that works the figure
        // out itself.
        EXPECT_EQ(makeShipRow(*reducing, state, each, many.of(each)), makeShipRow(*reducing, state, each));
    }
    EXPECT_EQ(many.of(vehicle(group)), game::Resources{});
}

TEST_F(ShipRows, TheDamagedCountIsTheReportPanelsOne) {
    game::Vehicle& attack = ship(0);
    // The next step writes to the first entry, so an empty list has to stop the test here.
    ASSERT_FALSE(attack.component_damage.empty());
    attack.component_damage[0] = 1'000'000;  // beyond any structure
    ShipRow const row = makeShipRow(rules, state, attack);
    EXPECT_EQ(row.damaged, 1);
    EXPECT_EQ(row.damaged, damagedComponents(rules, state, attack).destroyed);
}

TEST(DamageCells, ScaleBeyondFifteenAndClampTheCount) {
    struct Case {
        std::int32_t damaged;
        std::int32_t total;
        std::int32_t cells;
        std::int32_t filled;
    };
    // Thirty components share 15 cells, so 7 damaged fill 7 x 15 / 30 = 3.5, rounded down to 3. A
    // total of 4 has a cell for each. A count of 5 is held to 4 and one of -2 to 0, and a total of
    // 0 gives no cells instead of a division by zero.
    for (Case const each : {Case{7, 30, 15, 3}, Case{5, 4, 4, 4}, Case{-2, 4, 4, 0}, Case{1, 0, 0, 0}}) {
        SCOPED_TRACE(std::to_string(each.damaged) + " of " + std::to_string(each.total));
        DamageCells const cells = damageCells(each.damaged, each.total);
        EXPECT_EQ(cells.cells, each.cells);
        EXPECT_EQ(cells.red, each.filled);
    }
}

// Fields not set here keep their defaults, so such rows differ in name, damage and supply alone.
ShipRow rowOf(char const* name, std::int32_t damaged, std::int64_t supply) {
    ShipRow row;
    row.name = name;
    row.damaged = damaged;
    row.supply = supply;
    return row;
}

TEST(SortShipRows, KeysDecideInTurnAndEqualRowsKeepTheirOrder) {
    std::vector<ShipRow> const rows = {rowOf("beta", 1, 50), rowOf("Alpha", 0, 900), rowOf("beta", 3, 10),
                                       rowOf("alpha", 3, 900), rowOf("Alph", 0, 50)};
    struct Case {
        char const* name;
        // Column numbers, the first one deciding first, with 0 for no key.
        std::array<std::uint8_t, 5> keys;
        std::vector<std::size_t> order;
    };
    // By damage, rows 2 and 3 tie at 3 and rows 1 and 4 at 0, and each pair keeps its order.
    // "Alpha" thus stays before "Alph", so the name does not break ties once a key is given. With
    // supplies as the second key, row 4 with 50 passes row 1 with 900.
    Case const cases[] = {
        // No key: by name, letters folded, a start before the longer name.
        {"default", {0, 0, 0, 0, 0}, {4, 1, 3, 0, 2}},
        {"Dmg: most damaged first", {6, 0, 0, 0, 0}, {2, 3, 0, 1, 4}},
        {"Supplies: emptiest first", {7, 0, 0, 0, 0}, {2, 0, 4, 1, 3}},
        {"Dmg, then Supplies", {6, 7, 0, 0, 0}, {2, 3, 0, 4, 1}},
        {"a key past the columns is skipped", {40, 6, 0, 0, 0}, {2, 3, 0, 1, 4}},
    };
    for (Case const& each : cases) {
        SCOPED_TRACE(each.name);
        EXPECT_EQ(sortShipRows(rows, each.keys), each.order);
    }
    // An unknown column finds any two rows equal, which is why a sort key such as 40 leaves the
    // decision to the next key.
    EXPECT_EQ(compareShipRows(rows[0], rows[1], 99), 0);
    // Capitals read as small letters, so an underscore comes before them.
    EXPECT_EQ(compareShipRows(rowOf("_x", 0, 0), rowOf("Ax", 0, 0), 1), -1);
    EXPECT_EQ(compareShipRows(rowOf("_x", 0, 0), rowOf("Ax", 0, 0), 7), 0);  // both without a class
    // A tab number past the last tab gives an empty list of columns.
    EXPECT_EQ(shipTabColumns(5).size(), 0U);
    EXPECT_EQ(shipTabColumns(4).size(), 3U);
}

}  // namespace
}  // namespace vastrel::client::classic
