/*
 * Turns vehicles into rows of plain values and sorts those rows by numbered columns. makeShipRow
 * derives the values, compareShipRows orders two rows by one column, and sortShipRows chains up to
 * five columns and returns indices, leaving the rows in place. VehicleMaintenances works out the
 * upkeep of many vehicles of one empire with shared lookups; its results fit the makeShipRow
 * overload that takes the maintenance ready-made.
 */
#include "client/classic/windows/parts/ship_rows.h"

#include "client/classic/reports/report_panels.h"
#include "client/classic/windows/parts/design_lookup.h"
#include "client/classic/windows/parts/name_order.h"
#include "game/numbers/saturating.h"
#include "game/model/empire.h"
#include "game/queries/system_vehicles.h"
#include "game/queries/vehicle_queries.h"
#include "game/rules/rules.h"

#include <algorithm>
#include <numeric>

namespace vastrel::client::classic {
namespace {

// The numbers are the columns of compareShipRows. The tabs share out 2 to 16; columns 0 and 1,
// size and name, belong to no tab.
constexpr int kGeneral[] = {2, 3, 4, 5, 6};
constexpr int kOrders[] = {7, 8};
constexpr int kCargo[] = {9, 10, 11};
constexpr int kFleet[] = {12, 13};
constexpr int kMaintenance[] = {14, 15, 16};

template <typename T>
int ascending(T const& a, T const& b) noexcept {
    return a < b ? -1 : (b < a ? 1 : 0);
}

// Swapping the arguments reverses the order and keeps equal values at 0: descending(3, 5) is
// ascending(5, 3), which is 1, so the row with 5 comes first.
template <typename T>
int descending(T const& a, T const& b) noexcept {
    return ascending(b, a);
}

}  // namespace

// The spans view constants of this namespace, so they stay valid for the whole run. An unknown tab
// gets an empty span.
std::span<int const> shipTabColumns(int tab) noexcept {
    switch (tab) {
    case 0: return kGeneral;
    case 1: return kOrders;
    case 2: return kCargo;
    case 3: return kFleet;
    case 4: return kMaintenance;
    default: return {};
    }
}

ShipRow makeShipRow(game::Rules const& rules, game::GameState const& state, game::Vehicle const& vehicle) {
    return makeShipRow(rules, state, vehicle, vehicleMaintenance(rules, state, vehicle));
}

ShipRow makeShipRow(game::Rules const& rules, game::GameState const& state, game::Vehicle const& vehicle,
                    game::Resources const& maintenance) {
    ShipRow row;
    row.name = vehicle.name;
    game::Design const* const design = designAt(state, vehicle.design);
    if (design != nullptr) {
        if (isUnitVehicle(rules, state, vehicle)) {
            // Groups sort by their count from 101 up: one unit gives 101, five give 105. The sum
            // is made in 64 bits and then clamped, so a huge count can't overflow.
            row.sizeKey = vehicle.count < 2 ? 101 : game::clampTo32(std::int64_t{vehicle.count} + 100);
        } else {
            row.sizeKey = design->hull;
        }
        row.designType = design->design_type;
        row.className = design->name;
    }
    row.movement = vehicle.movement;
    row.damaged = damagedComponents(rules, state, vehicle).destroyed;
    // Unlimited supply is entered as 60000, so column 6, which ascends, puts such a ship after
    // those with less.
    row.supply = rules.unlimitedSupply(state, vehicle) ? 60000 : vehicle.supply;
    row.cargoUsed = rules.cargoUsed(state, vehicle.cargo);
    row.cargoCapacity = rules.cargoCapacity(state, vehicle);
    // Experience is held in tenths: 12 points and 3 tenths give 123. Widening comes first, so that
    // the multiplication can't overflow 32 bits.
    row.experience = std::int64_t{vehicle.experience} * 10 + vehicle.experience_tenths;
    // The id is moved up by one to keep 0 for "no fleet", which is also the answer for a fleet the
    // state doesn't know. Column 13 descends, so ships without a fleet come last.
    row.fleet = vehicle.fleet.isSome() && state.fleet(vehicle.fleet) != nullptr
                    ? game::clampTo32(std::int64_t{vehicle.fleet.value} + 1)
                    : 0;
    row.maintenance = maintenance;
    return row;
}

// A negative result puts `a` first, and 0 leaves the decision to the next key. The direction is
// fixed per column, and an unknown column decides nothing.
int compareShipRows(ShipRow const& a, ShipRow const& b, int column) noexcept {
    switch (column) {
    case 0:
    case 2: return ascending(a.sizeKey, b.sizeKey);
    case 1: return compareNames(a.name, b.name);
    case 3: return compareBytes(a.designType, b.designType);
    case 4: return descending(a.movement, b.movement);
    case 5: return descending(a.damaged, b.damaged);
    case 6: return ascending(a.supply, b.supply);
    case 7: return compareBytes(a.className, b.className);
    case 8: return compareBytes(a.orders, b.orders);
    case 9: return descending(a.cargoUsed, b.cargoUsed);
    case 10: return descending(a.cargoCapacity, b.cargoCapacity);
    case 11: return compareBytes(a.cargoList, b.cargoList);
    case 12: return ascending(a.experience, b.experience);
    case 13: return descending(a.fleet, b.fleet);
    case 14: return descending(a.maintenance.minerals, b.maintenance.minerals);
    case 15: return descending(a.maintenance.organics, b.maintenance.organics);
    case 16: return descending(a.maintenance.radioactives, b.maintenance.radioactives);
    default: return 0;
    }
}

std::vector<std::size_t> sortShipRows(std::span<ShipRow const> rows, std::array<std::uint8_t, 5> const& keys) {
    std::vector<int> columns;
    for (std::uint8_t const key : keys) {
        // A key is a column number plus one, and 0 is an unused place: {3, 0, 2, 0, 0} sorts by
        // column 2, then by column 1.
        if (key != 0 && key - 1 < kShipColumnCount) columns.push_back(key - 1);
    }
    // Sorting by name is the fallback only when all keys are 0. If the keys set are all out of
    // range, `columns` stays empty and the rows keep their order.
    if (std::none_of(keys.begin(), keys.end(), [](std::uint8_t key) { return key != 0; })) columns.push_back(1);
    std::vector<std::size_t> order(rows.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // The sort is stable, so rows equal in every chosen column keep the order they came in.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        for (int const column : columns) {
            int const decided = compareShipRows(rows[a], rows[b], column);
            if (decided != 0) return decided < 0;
        }
        return false;
    });
    return order;
}

game::Resources vehicleMaintenance(game::Rules const& rules, game::GameState const& state,
                                   game::Vehicle const& vehicle) {
    return rules.vehicleMaintenance(state, vehicle);
}

VehicleMaintenances::VehicleMaintenances(game::Rules const& rules, game::GameState const& state,
                                         game::EmpireId owner)
    : rules_(rules), state_(state), owner_(owner),
      places_(std::make_unique<game::SystemVehicles const>(state, game::SystemVehicles::PlacesOnly{})) {
    // For an owner the state doesn't know, percent_ stays empty, which sends every call of `of`
    // down the plain path.
    if (game::Empire const* const empire = state.findEmpire(owner)) percent_ = rules.maintenancePercent(*empire);
}

// Defined here because destroying places_ needs the complete SystemVehicles type.
VehicleMaintenances::~VehicleMaintenances() = default;

game::Resources VehicleMaintenances::of(game::Vehicle const& vehicle) {
    // percent_ belongs to owner_ alone, so another empire's vehicle gets the full calculation.
    if (!percent_ || vehicle.owner != owner_) return vehicleMaintenance(rules_, state_, vehicle);
    game::Design const* const design = designAt(state_, vehicle.design);
    game::Resources const cost = design != nullptr ? rules_.designCost(*design) : game::Resources{};
    return rules_.vehicleMaintenanceAt(state_, vehicle, *percent_, cost, places_.get(), reductions_);
}

// Both the size key of a row and the choice in defaultVehicle rest on this test.
bool isUnitVehicle(game::Rules const& rules, game::GameState const& state, game::Vehicle const& vehicle) noexcept {
    return game::isUnit(rules.vehicleType(state, vehicle));
}

}  // namespace vastrel::client::classic
