/*
 * Orders the rows of sector and fleet lists by giving each row a ListOrderKey and sorting on it.
 * sectorEntries makes one row per object, then adds the vehicles, folding those in one of the
 * viewer's fleets into a single row; fleetMembersInOrder gives every member its own row. Both end
 * in sortRows, so the two kinds of list can't drift apart in order. The keys are dropped after the
 * sort and only ids are returned.
 */
#include "client/classic/reports/sector_list.h"

#include "game/queries/vehicle_queries.h"
#include "game/rules/rules.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <utility>

namespace vastrel::client::classic {
namespace {

// std::toupper is undefined for negative values other than EOF, and a plain char may be negative,
// hence the cast to unsigned char first.
std::string upperCase(std::string_view name) {
    std::string upper(name);
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper;
}

// Widened to 64 bits before the 1 is added, so that even the highest 32-bit id can't wrap round to
// the 0 kept for no owner. Empire 0 becomes 1.
std::uint64_t ownerKey(game::EmpireId owner) noexcept {
    return owner.isNone() ? 0 : static_cast<std::uint64_t>(static_cast<std::uint32_t>(owner.value)) + 1;
}

// Pairs a row with its key so that the upper-case name is made once, not at every comparison of
// the sort.
struct KeyedRow {
    ListOrderKey key;
    SectorEntry entry;
};

void sortRows(std::vector<KeyedRow>& rows) {
    std::stable_sort(rows.begin(), rows.end(),
                     [](KeyedRow const& a, KeyedRow const& b) { return listsBefore(a.key, b.key); });
}

}  // namespace

// The first field that differs decides. For the flags, the side that returns its own value comes
// first when set; isUnit is negated because units go last.
bool listsBefore(ListOrderKey const& a, ListOrderKey const& b) noexcept {
    if (a.isObject != b.isObject) return a.isObject;
    if (a.inFleet != b.inFleet) return a.inFleet;
    if (a.fleet != b.fleet) return a.fleet > b.fleet;
    if (a.owner != b.owner) return a.owner < b.owner;
    if (a.isUnit != b.isUnit) return !a.isUnit;
    if (a.hull != b.hull) return a.hull < b.hull;
    // std::string compares bytes as unsigned, a prefix first.
    return a.name < b.name;
}

ListOrderKey vehicleOrderKey(game::Rules const& rules, game::GameState const& state, game::Vehicle const& vehicle,
                             std::string_view name) {
    ListOrderKey key;
    key.inFleet = vehicle.fleet.isSome();
    key.fleet = key.inFleet ? static_cast<std::uint32_t>(vehicle.fleet.value) : 0;
    key.owner = ownerKey(vehicle.owner);
    key.isUnit = game::isUnit(rules.vehicleType(state, vehicle));
    if (vehicle.design >= 0 && static_cast<std::size_t>(vehicle.design) < state.designs.size()) {
        key.hull = static_cast<std::uint32_t>(state.designs[static_cast<std::size_t>(vehicle.design)].hull);
    }
    key.name = upperCase(name);
    return key;
}

std::vector<SectorEntry> sectorEntries(game::Rules const& rules, game::GameState const& state, game::EmpireId viewer,
                                       std::span<game::ObjectId const> objects,
                                       std::span<game::Vehicle const* const> vehicles) {
    std::vector<KeyedRow> rows;
    rows.reserve(objects.size() + vehicles.size());
    for (game::ObjectId const id : objects) {
        KeyedRow row;
        row.key.isObject = true;
        // An object the state lacks still gets its row, under an empty name.
        if (game::Object const* const object = state.findObject(id)) row.key.name = upperCase(object->name);
        if (game::Colony const* const colony = rules.knownColony(state, viewer, id)) {
            row.key.owner = ownerKey(colony->owner);
        }
        row.entry.object = id;
        rows.push_back(std::move(row));
    }

    // Where each of the viewer's fleets stands among the rows, and the slot
    // of its present lead.
    struct FleetRow {
        game::FleetId fleet;
        // An index into rows, good only until they are sorted.
        std::size_t row = 0;
        std::int32_t leadSlot = 0;
    };
    std::vector<FleetRow> fleetRows;
    for (game::Vehicle const* const vehicle : vehicles) {
        // A foreign vehicle in a fleet takes the single-row path, but its key still carries the
        // fleet, so it stands among the fleet rows.
        game::Fleet const* const fleet =
            vehicle->owner == viewer && vehicle->fleet.isSome() ? state.fleet(vehicle->fleet) : nullptr;
        if (fleet == nullptr) {
            rows.push_back({vehicleOrderKey(rules, state, *vehicle, vehicle->name), {{}, vehicle->id, {}}});
            continue;
        }
        auto const known = std::find_if(fleetRows.begin(), fleetRows.end(),
                                        [&](FleetRow const& row) { return row.fleet == fleet->id; });
        if (known == fleetRows.end()) {
            fleetRows.push_back({fleet->id, rows.size(), game::slotOf(*vehicle)});
            rows.push_back({vehicleOrderKey(rules, state, *vehicle, fleet->name), {{}, vehicle->id, fleet->id}});
        } else if (game::slotOf(*vehicle) < known->leadSlot) {
            // Only the row's vehicle changes; its key stays that of the first member met. Members
            // in slots 7, 3 and 5 lead with 7, then 3, and 5 changes nothing.
            known->leadSlot = game::slotOf(*vehicle);
            rows[known->row].entry.vehicle = vehicle->id;
        }
    }

    sortRows(rows);
    std::vector<SectorEntry> entries;
    entries.reserve(rows.size());
    for (KeyedRow const& row : rows) entries.push_back(row.entry);
    return entries;
}

// Members that share fleet and owner are told apart by the later fields: ships before units, then
// hull, then name.
std::vector<game::VehicleId> fleetMembersInOrder(game::Rules const& rules, game::GameState const& state,
                                                 game::Fleet const& fleet) {
    std::vector<KeyedRow> rows;
    for (game::VehicleId const id : state.fleetMembers(fleet)) {
        game::Vehicle const* const vehicle = state.findVehicle(id);
        if (vehicle == nullptr) continue;
        rows.push_back({vehicleOrderKey(rules, state, *vehicle, vehicle->name), {{}, id, {}}});
    }
    sortRows(rows);
    std::vector<game::VehicleId> members;
    members.reserve(rows.size());
    for (KeyedRow const& row : rows) members.push_back(row.entry.vehicle);
    return members;
}

}  // namespace vastrel::client::classic
