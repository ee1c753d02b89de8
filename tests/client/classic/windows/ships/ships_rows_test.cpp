// The Ships window's rows over a small game of the sample data set: the
// cells of each tab for ships, unit groups and fleets, the order of the
// sort keys following the displayed texts, fleet rows after the vehicles,
// the Show toggles, vehicles whose design or hull is unknown, and the
// totals that count what the toggles hide.
#include "client/classic/reports/report_panels.h"
#include "client/classic/windows/parts/ship_rows.h"
#include "client/classic/windows/ships/ships_window_game.h"

#include "game/combat/experience_labels.h"
#include "game/model/cargo.h"
#include "game/numbers/saturating.h"
#include "game/rules/rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace vastrel::client::classic {
namespace {

// Tests add designs, vehicles and fleets to the sample game, change their fields directly and then
// build the rows of a tab anew with rowsOf, whose optional arguments are the Show toggles and the
// sort keys. A row stands for a vehicle or a fleet and holds -1 in the other id; rowOf finds it by
// id and the cells are compared by position. The sample game has ships of its own, so tests look
// up or filter for the vehicles they made instead of counting all rows. Expected numbers mostly
// come from the same rules calls, so they follow the data set.
constexpr int kGeneral = 0;
constexpr int kOrders = 1;
constexpr int kCargo = 2;
constexpr int kFleet = 3;
constexpr int kMaintenance = 4;

// Sort keys are column + 1.
constexpr std::uint8_t kBySize = 3;
// Key 4 is column 3, which is cell 1 of the General tab, and key 7 is column 6, its cell 4. The
// columns before the cells account for the shift: a General cell's key is its position plus 3.
constexpr std::uint8_t kByType = 4;
constexpr std::uint8_t kBySupplies = 7;

// Adds helpers that reduce rows to an order of ids or to one cell, so that a test can state its
// expectation in a line.
class ShipsRows : public shipstest::ShipsWindowGame {
protected:
    // The listed vehicles among `ids`, in the rows' order.
    static std::vector<std::int32_t> orderOf(std::vector<ShipsTableRow> const& rows,
                                             std::initializer_list<game::VehicleId> ids) {
        // The outer loop goes over the rows, so the result has their order, whatever order ids
        // were passed in. Fleet rows hold -1 as the vehicle and match nothing, and an unlisted
        // vehicle makes the result shorter.
        std::vector<std::int32_t> order;
        for (ShipsTableRow const& row : rows) {
            for (game::VehicleId const id : ids)
                if (row.vehicle == id.value) order.push_back(id.value);
        }
        return order;
    }
    // The expected side of a comparison with orderOf: here the order of the arguments is kept.
    static std::vector<std::int32_t> values(std::initializer_list<game::VehicleId> ids) {
        std::vector<std::int32_t> out;
        for (game::VehicleId const id : ids) out.push_back(id.value);
        return out;
    }
    // The text of a cell of the vehicle's row on the tab.
    std::string cellText(game::VehicleId id, int tab, std::size_t cell) {
        // Builds the rows on each call, so changes made to the state since the last one are seen.
        // The vector must be a named local, because rowOf returns a pointer into it.
        std::vector<ShipsTableRow> const rows = rowsOf(tab);
        ShipsTableRow const* const row = rowOf(rows, id);
        // EXPECT is used because the ASSERT macros cannot return from a function with a value. The
        // early return below then keeps a missing row from being dereferenced.
        EXPECT_NE(row, nullptr);
        if (row == nullptr || cell >= row->cells.size()) return "(none)";
        return row->cells[cell].text;
    }
    // Works like cellText for cells that hold several lines. The fallback "(none)" differs from
    // the "None" that an empty hold shows, so the two cannot be confused.
    std::vector<std::string> cellLines(game::VehicleId id, int tab, std::size_t cell) {
        std::vector<ShipsTableRow> const rows = rowsOf(tab);
        ShipsTableRow const* const row = rowOf(rows, id);
        EXPECT_NE(row, nullptr);
        if (row == nullptr || cell >= row->cells.size()) return {"(none)"};
        return row->cells[cell].lines;
    }
};

// The count suffix starts at two: 12 gives "(x12)", while 1 and 0 give the bare name.
TEST_F(ShipsRows, NamesCountGroupsOfTwoOrMoreAndEveryTabHasItsCells) {
    std::int32_t const wasp = addDesign("Wasp", "Light Fighter", {"Dart Cannon"});
    game::VehicleId const twelve = build(wasp, 12, "Wasps");
    game::VehicleId const one = build(wasp, 1, "Lone Wasp");
    game::VehicleId const none = build(wasp, 0, "No Wasp");
    game::FleetId const fleet = addFleet("First Fleet", {build(addDesign("Gull", "Frigate", {"Ion Drive I"}))});

    std::vector<ShipsTableRow> const rows = rowsOf(kGeneral);
    EXPECT_EQ(rowOf(rows, twelve)->name, "Wasps (x12)");
    EXPECT_EQ(rowOf(rows, one)->name, "Lone Wasp");
    EXPECT_EQ(rowOf(rows, none)->name, "No Wasp");
    ASSERT_NE(rowOf(rows, fleet), nullptr);
    // A row carries one id, and -1 in the other tells a fleet row from a vehicle row.
    EXPECT_EQ(rowOf(rows, fleet)->vehicle, -1);
    EXPECT_EQ(rowOf(rows, twelve)->fleet, -1);
    EXPECT_EQ(rowOf(rows, twelve)->system, static_cast<std::uint32_t>(home().system.value));

    struct Case {
        int tab;
        std::size_t cells;
    };
    // The tabs 5 and -1 do not exist; they still list the rows, but without cells, so a bad tab
    // number does no indexing.
    for (Case const each : {Case{kGeneral, 5}, Case{kOrders, 2}, Case{kCargo, 3}, Case{kFleet, 2},
                            Case{kMaintenance, 3}, Case{5, 0}, Case{-1, 0}}) {
        SCOPED_TRACE(each.tab);
        std::vector<ShipsTableRow> const tabRows = rowsOf(each.tab);
        ASSERT_FALSE(tabRows.empty());
        for (ShipsTableRow const& row : tabRows) EXPECT_EQ(row.cells.size(), each.cells) << row.name;
    }
}

// Ship and group share the columns but fill them differently: a ship shows its type and damage, a
// group its designs with their counts and an empty damage cell.
TEST_F(ShipsRows, TheGeneralTabOfAShipAndOfAGroup) {
    game::VehicleId const ship = build(addDesign("Gull", "Frigate", {"Ion Drive I", "Supply Cask"}, "Escort"));
    vehicle(ship).movement = 2;
    vehicle(ship).supply = 40;
    game::VehicleId const group = build(addDesign("Wasp", "Light Fighter", {"Dart Cannon"}), 12);
    // Taken after both vehicles are built, so none is added while the reference is in use.
    game::Vehicle const& gull = vehicle(ship);
    DamagedComponents const damaged = damagedComponents(rules(), state(), gull);

    std::vector<ShipsTableRow> const rows = rowsOf(kGeneral);
    std::vector<ShipsTableCell> const& shipCells = rowOf(rows, ship)->cells;
    EXPECT_EQ(shipCells[0].text, "Frigate");
    EXPECT_EQ(shipCells[1].text, "Escort");
    // Movement and supplies read as what is left over the maximum, so a ship with 2 moves left
    // starts with "2/".
    EXPECT_EQ(shipCells[2].text, "2/" + std::to_string(rules().vehicleSpeed(state(), gull)));
    EXPECT_EQ(shipCells[3].text, std::to_string(damaged.destroyed) + "/" + std::to_string(damaged.entries));
    EXPECT_EQ(shipCells[4].text, "40/" + std::to_string(rules().supplyStorage(state(), gull)));
    std::vector<ShipsTableCell> const& groupCells = rowOf(rows, group)->cells;
    EXPECT_EQ(groupCells[0].text, "Light Fighter");
    EXPECT_EQ(groupCells[1].lines, (std::vector<std::string>{"Wasp - 12"}));
    EXPECT_EQ(groupCells[3].text, "") << "a unit group has no damage count";
}

// The type cell of a mixed group shows at most three designs but sorts by a text with the number
// of them all, so what is cut off still counts.
TEST_F(ShipsRows, AGroupOfSeveralDesignsShowsThreeLinesAndSortsByItsDesignCount) {
    // The designs' own type texts would leave the groups equal, in id order.
    std::int32_t const wasp = addDesign("Wasp", "Light Fighter", {"Dart Cannon"}, "Aaa");
    std::int32_t const hornet = addDesign("Hornet", "Light Fighter", {"Dart Cannon"}, "Aaa");
    std::int32_t const moth = addDesign("Moth", "Light Fighter", {"Dart Cannon"}, "Aaa");
    std::int32_t const gnat = addDesign("Gnat", "Light Fighter", {"Dart Cannon"}, "Aaa");
    game::VehicleId const four = build(wasp, 10, "Swarm");
    // The stacks replace the single design the group was built with, and their order decides which
    // lines are shown: the fourth one, Gnat, is left out of the cell.
    vehicle(four).stacks = {{wasp, 4}, {hornet, 3}, {moth, 2}, {gnat, 1}};
    game::VehicleId const three = build(wasp, 6, "Trio");
    vehicle(three).stacks = {{wasp, 3}, {hornet, 2}, {moth, 1}};
    game::VehicleId const ship = build(addDesign("Gull", "Frigate", {"Ion Drive I"}, "Escort"));

    EXPECT_EQ(cellLines(four, kGeneral, 1), (std::vector<std::string>{"Wasp - 4", "Hornet - 3", "Moth - 2"}));
    EXPECT_EQ(cellLines(three, kGeneral, 1), (std::vector<std::string>{"Wasp - 3", "Hornet - 2", "Moth - 1"}));
    // Digits sort before letters, so \"3 designs\" and \"4 designs\" come before \"Escort\". The
    // group of four was built first, so a tie left in id order would put it ahead and fail the
    // check.
    EXPECT_EQ(orderOf(rowsOf(kGeneral, kShowShips | kShowUnits, {kByType}), {four, three, ship}),
              values({three, four, ship}))
        << "\"3 designs\", \"4 designs\", \"Escort\"";
    // The Orders tab names the first two stacks and counts the rest: four designs less two named
    // leaves 2 more.
    EXPECT_EQ(cellText(four, kOrders, 0), "Wasp x4, Hornet x3 and 2 more designs");
    EXPECT_EQ(cellText(ship, kOrders, 0), "Gull");
}

// The type cell falls back to the hull's vehicle type when the design's own type text is empty;
// the size cell keeps the hull's name either way.
TEST_F(ShipsRows, AShipWithoutADesignTypeShowsItsHullsVehicleType) {
    game::VehicleId const base = build(addDesign("Bastion", "Outpost Base", {"Command Deck"}, ""));
    EXPECT_EQ(cellText(base, kGeneral, 1), "Base");
    EXPECT_EQ(cellText(base, kGeneral, 0), "Outpost Base");
}

// The cell shows a word, but sorting needs a number for it. The supplies of 100 and 70000 lie on
// either side of that number, so the reactor ship has to come out between them, neither first nor
// last.
TEST_F(ShipsRows, AQuantumReactorIsEndlessAndSortsAsSixtyThousand) {
    game::VehicleId const reactor = build(addDesign("Ember", "Frigate", {"Relic Reactor"}));
    std::int32_t const plain = addDesign("Gull", "Frigate", {"Supply Cask"});
    game::VehicleId const low = build(plain);
    vehicle(low).supply = 100;
    game::VehicleId const high = build(plain);
    vehicle(high).supply = 70000;

    EXPECT_EQ(cellText(reactor, kGeneral, 4), "Endless");
    // The ids are passed in a different order from the expected one; orderOf uses them only as a
    // filter.
    EXPECT_EQ(orderOf(rowsOf(kGeneral, kShowShips, {kBySupplies}), {high, reactor, low}), values({low, reactor, high}));
}

// An empty hold still has one line, so its cell is not blank.
TEST_F(ShipsRows, TheCargoListHasALinePerGroupAndStackAndNoneForAnEmptyHold) {
    std::int32_t const freighter = addDesign("Hauler", "Freighter", {"Cargo Hold"});
    std::int32_t const wasp = addDesign("Wasp", "Light Fighter", {"Dart Cannon"});
    game::VehicleId const empty = build(freighter);
    game::VehicleId const full = build(freighter);
    game::Cargo& cargo = vehicle(full).cargo;
    std::string const race = state().findEmpire(session->empire)->race.name;
    // One empire has three separate entries and they stay three lines, 5M, 3M and 1M, instead of
    // being added up to 9M. An entry of no empire has no race to name and reads \"Unknown\".
    cargo.population = {{session->empire, 5}, {game::EmpireId::none(), 2}, {session->empire, 3}, {session->empire, 1}};
    cargo.units = {{wasp, 6}};

    EXPECT_EQ(cellLines(empty, kCargo, 2), (std::vector<std::string>{"None"}));
    // Population comes first and the unit stacks after it. All five lines are listed, without the
    // limit of three that the type cell has.
    EXPECT_EQ(cellLines(full, kCargo, 2), (std::vector<std::string>{race + " 5M", "Unknown 2M", race + " 3M",
                                                                     race + " 1M", "6 x Wasp"}));
    game::Vehicle const& hauler = vehicle(full);
    EXPECT_EQ(cellText(full, kCargo, 0), std::to_string(rules().cargoUsed(state(), hauler.cargo)) + "kT");
    EXPECT_EQ(cellText(full, kCargo, 1), std::to_string(rules().cargoCapacity(state(), hauler)) + "kT");
}

// The second ship is in no fleet, so its Fleet cell shows \"None\" beside the other's fleet name.
TEST_F(ShipsRows, TheFleetAndMaintenanceTabs) {
    game::VehicleId const ship = build(addDesign("Gull", "Frigate", {"Ion Drive I"}));
    vehicle(ship).experience = 12;
    // Experience is stored as whole points and tenths, and the label is made from both.
    vehicle(ship).experience_tenths = 5;
    game::VehicleId const alone = build(addDesign("Tern", "Frigate", {"Ion Drive I"}));
    (void)addFleet("Home Guard", {ship});
    game::Resources const upkeep = rules().vehicleMaintenance(state(), vehicle(ship));

    EXPECT_EQ(cellText(ship, kFleet, 0), game::combat::experienceLabel(12, 5));
    EXPECT_EQ(cellText(ship, kFleet, 1), "Home Guard");
    EXPECT_EQ(cellText(alone, kFleet, 1), "None");
    EXPECT_EQ(cellText(ship, kMaintenance, 0), std::to_string(upkeep.minerals));
    EXPECT_EQ(cellText(ship, kMaintenance, 1), std::to_string(upkeep.organics));
    EXPECT_EQ(cellText(ship, kMaintenance, 2), std::to_string(upkeep.radioactives));
}

// Sort keys apply to the vehicles alone; fleets come after them in id order whatever the keys say.
TEST_F(ShipsRows, FleetRowsFollowTheVehiclesInIdOrderAndObeyShowFleets) {
    std::int32_t const gull = addDesign("Gull", "Frigate", {"Ion Drive I"});
    game::FleetId const first = addFleet("Zulu", {build(gull)});
    game::FleetId const second = addFleet("Alpha", {build(gull)});
    // Key 2 is the name column. Sorted by name, Alpha would precede Zulu, but Zulu was created
    // first and has to stay ahead.
    std::vector<ShipsTableRow> const rows = rowsOf(kGeneral, kShowShips | kShowUnits | kShowFleets, {2, 0, 0, 0, 0});
    // Needed before rows.size() - 2 is used as an index, since the unsigned subtraction would wrap
    // around with fewer rows.
    ASSERT_GE(rows.size(), 2U);
    EXPECT_EQ(rows[rows.size() - 2].fleet, first.value);
    EXPECT_EQ(rows.back().fleet, second.value);
    // Written as i + 2 < size so that nothing is subtracted from an unsigned size. The rows before
    // the last two must all be vehicles.
    for (std::size_t i = 0; i + 2 < rows.size(); ++i) EXPECT_GE(rows[i].vehicle, 0);

    std::vector<ShipsTableRow> const fleetsOnly = rowsOf(kGeneral, kShowFleets);
    ASSERT_EQ(fleetsOnly.size(), 2U);
    EXPECT_EQ(fleetsOnly[0].fleet, first.value);
    EXPECT_EQ(fleetsOnly[0].cells[0].text, "1");
    for (ShipsTableRow const& row : rowsOf(kGeneral, kShowShips | kShowUnits)) EXPECT_EQ(row.fleet, -1);
    game::VehicleId const wasps = build(addDesign("Wasp", "Light Fighter", {"Dart Cannon"}), 3);
    std::vector<ShipsTableRow> const unitsOnly = rowsOf(kGeneral, kShowUnits);
    // The new group is the single unit row, which also shows that the sample game brings no unit
    // groups of its own for this empire.
    ASSERT_EQ(unitsOnly.size(), 1U);
    EXPECT_EQ(unitsOnly[0].vehicle, wasps.value);
    EXPECT_TRUE(rowsOf(kGeneral, 0).empty());
}

// Member ids can outlive their vehicles, and a listed vehicle can be elsewhere. Both kinds are put
// into one fleet, whose row must still be built with zeros and empty texts.
TEST_F(ShipsRows, AFleetOfVanishedMembersShowsNothingLeft) {
    game::VehicleId const gone = build(addDesign("Gull", "Frigate", {"Ion Drive I"}));
    game::FleetId const fleet = addFleet("Ghosts", {gone});
    vehicle(gone).location = game::Location{};  // not at the fleet's place: no member
    game::Fleet& ghosts = *state().fleet(fleet);
    // An id that no vehicle has, used as a member and as the chosen leader, so both lookups come
    // back empty.
    ghosts.members.push_back(game::VehicleId{999999});
    ghosts.chosen_leader = game::VehicleId{999999};
    ghosts.formation = 9999;

    std::vector<ShipsTableRow> const general = rowsOf(kGeneral, kShowFleets);
    ASSERT_EQ(general.size(), 1U);
    std::vector<ShipsTableCell> const& cells = general[0].cells;
    // Two ids are listed but neither counts: one vehicle is at another place and the other does
    // not exist.
    EXPECT_EQ(cells[0].text, "0");
    EXPECT_EQ(cells[1].text, "") << "no such formation";
    EXPECT_EQ(cells[2].text, "0/0");
    EXPECT_EQ(cells[3].text, "");
    EXPECT_EQ(cells[4].text, "0/0");
    // The system comes from the leader, so without one the row holds the marker for an unknown
    // system.
    EXPECT_EQ(general[0].system, kUnknownSystem) << "its chosen leader is gone";

    // What a fleet costs is what its listed vehicles cost, present or not.
    game::Resources const upkeep = rules().vehicleMaintenance(state(), vehicle(gone));
    std::vector<ShipsTableRow> const maintenance = rowsOf(kMaintenance, kShowFleets);
    ASSERT_EQ(maintenance.size(), 1U);
    // Unlike the member count, the cost includes the vehicle that is elsewhere, as it is still in
    // the list.
    EXPECT_EQ(maintenance[0].cells[0].text, std::to_string(upkeep.minerals));
    // With just the nonexistent id left, there is no vehicle to charge for and the sums are 0.
    state().fleet(fleet)->members = {game::VehicleId{999999}};
    std::vector<ShipsTableRow> const nobody = rowsOf(kMaintenance, kShowFleets);
    ASSERT_EQ(nobody.size(), 1U);
    for (ShipsTableCell const& cell : nobody[0].cells) EXPECT_EQ(cell.text, "0");
}

// Fleet supplies have three cases here: a reactor ship with a base is endless, fighters alone give
// nothing, and fighters joining the first kind take the word away.
TEST_F(ShipsRows, FightersInAFleetAddNoSupplyAndStopItBeingEndless) {
    game::VehicleId const reactor = build(addDesign("Ember", "Frigate", {"Relic Reactor"}));
    game::VehicleId const base = build(addDesign("Bastion", "Outpost Base", {"Command Deck"}));
    game::VehicleId const fighters = build(addDesign("Wasp", "Light Fighter", {"Dart Cannon"}), 6);
    // The 30 makes the exclusion visible: were fighters counted, the mixed fleet's cell would not
    // start with 0.
    vehicle(fighters).supply = 30;
    game::FleetId const endless = addFleet("Endless", {reactor, base});
    game::FleetId const mixed = addFleet("Mixed", {fighters});
    state().fleet(mixed)->formation = 0;

    std::vector<ShipsTableRow> const rows = rowsOf(kGeneral, kShowFleets);
    // The base has no reactor itself, yet the fleet stays endless, so a base does not break it as
    // fighters do.
    EXPECT_EQ(rowOf(rows, endless)->cells[4].text, "Endless");
    EXPECT_EQ(rowOf(rows, endless)->cells[0].text, "2");
    EXPECT_EQ(rowOf(rows, mixed)->cells[4].text, "0/0");
    EXPECT_EQ(rowOf(rows, mixed)->cells[1].text, rules().formations.at(0).name);
    game::Vehicle const& wasps = vehicle(fighters);
    // The fleet has a single member, so its movement and speed must equal that vehicle's own.
    EXPECT_EQ(rowOf(rows, mixed)->cells[2].text, std::to_string(wasps.movement) + "/" +
                                                     std::to_string(rules().vehicleSpeed(state(), wasps)));

    // A fighter joining the endless fleet ends it.
    state().fleet(endless)->add(vehicle(fighters));
    // Takes the fighters out of their old fleet, so that they are listed in one fleet only.
    state().fleet(mixed)->members.clear();
    EXPECT_EQ(rowOf(rowsOf(kGeneral, kShowFleets), endless)->cells[4].text, "0/0");
}

// The chain from vehicle to design to hull is broken at either link in turn, and the rows must
// look alike in both cases.
TEST_F(ShipsRows, AVehicleWhoseDesignOrHullIsUnknownShowsQuestionMarksAndSortsFirst) {
    std::int32_t const gull = addDesign("Gull", "Frigate", {"Ion Drive I"}, "Escort");
    std::int32_t const broken = addDesign("Broken", "Frigate", {"Ion Drive I"}, "Escort");
    game::VehicleId const known = build(gull, 1, "Known");
    game::VehicleId const noHull = build(broken, 1, "No Hull");
    game::VehicleId const noDesign = build(gull, 1, "No Design");
    // Done after the vehicles are built: this one keeps a design whose hull index is past the
    // table, while the next has no design at all.
    design(broken).hull = 9999;
    vehicle(noDesign).design = 9999;

    for (game::VehicleId const id : {noHull, noDesign}) {
        SCOPED_TRACE(vehicle(id).name);
        EXPECT_EQ(cellText(id, kGeneral, 0), "?");
        EXPECT_EQ(cellText(id, kGeneral, 1), "?");
        EXPECT_EQ(cellText(id, kOrders, 0), "?");
        // A row must have a cell for each column even when its design cannot be found, or drawing
        // by column would run out of cells.
        for (int tab = kGeneral; tab <= kMaintenance; ++tab) EXPECT_EQ(rowOf(rowsOf(tab), id)->cells.size(),
                                                                       shipTabColumns(tab).size());
    }
    for (std::uint8_t const key : {kBySize, kByType, std::uint8_t{8}}) {
        SCOPED_TRACE(static_cast<int>(key));
        std::vector<std::int32_t> const order = orderOf(rowsOf(kGeneral, kShowShips, {key}), {known, noHull, noDesign});
        // Has to hold before back() is called, which is undefined on an empty vector.
        ASSERT_EQ(order.size(), 3U);
        EXPECT_EQ(order.back(), known.value) << "the unknown ones sort as empty texts";
    }
}

// The totals are worked out from the state and not from the listed rows, so hiding rows does not
// change them.
TEST_F(ShipsRows, TotalsCountEveryVehicleAndFleetWhateverTheToggles) {
    std::int32_t const wasp = addDesign("Wasp", "Light Fighter", {"Dart Cannon"});
    // A count taken first lets the test check differences and stay independent of what the sample
    // game already owns.
    ShipsTotals const before = shipsTotals(rules(), state(), session->empire);
    game::VehicleId const ship = build(addDesign("Gull", "Frigate", {"Ion Drive I"}));
    (void)build(wasp, 0);
    (void)build(wasp, 1);
    (void)build(wasp, 12);
    (void)addFleet("Guard", {ship});
    // Switches off all the Show toggles, which would leave the table empty.
    state().findEmpire(session->empire)->interface_settings.ships_shown = 0;

    ShipsTotals const after = shipsTotals(rules(), state(), session->empire);
    EXPECT_EQ(after.ships, before.ships + 1);
    // A group adds its unit count, but at least one: the groups of 0, 1 and 12 add 1 + 1 + 12 =
    // 14.
    EXPECT_EQ(after.units, before.units + 1 + 1 + 12);
    EXPECT_EQ(after.fleets, before.fleets + 1);
    game::Resources expected;
    // Adds up in the same saturating way over all the empire's vehicles, listed or not, so the
    // expectation caps as the totals would.
    for (game::Vehicle const& each : state().vehicles)
        if (each.owner == session->empire) expected = game::saturatingAdd(expected, rules().vehicleMaintenance(state(), each));
    EXPECT_EQ(after.maintenance, expected);
    // Several vehicles are at home, but the system must be in the list once, without duplicates.
    EXPECT_EQ(std::count(after.systems.begin(), after.systems.end(), home().system), 1);
}

}  // namespace
}  // namespace vastrel::client::classic
