/*
 * Decides what one sector shows from the objects and vehicles the caller passes in. sectorMarks
 * first picks the object to picture and counts vehicles per owner; those counts then choose
 * between flags and the picture of a single stack, whose lead vehicle leadOf picks. Vehicles
 * without an owner are passed over throughout.
 */
#include "client/classic/reports/sector_marks.h"

#include "client/classic/reports/sector_objects.h"
#include "game/queries/vehicle_queries.h"
#include "game/rules/rules.h"

#include <algorithm>

namespace vastrel::client::classic {
namespace {

// A design the state lacks weighs 0, so such a vehicle leads only if nothing of its kind is
// heavier.
std::int32_t hullTonnage(game::Rules const& rules, game::GameState const& state, game::Vehicle const& vehicle) {
    if (vehicle.design < 0 || static_cast<std::size_t>(vehicle.design) >= state.designs.size()) return 0;
    return rules.hullSize(state.designs[static_cast<std::size_t>(vehicle.design)]);
}

// The vehicle whose picture stands for the stack: ships and bases before
// units, then the larger hull; the first met on a tie.
game::Vehicle const* leadOf(game::Rules const& rules, game::GameState const& state,
                            std::span<game::Vehicle const* const> vehicles) {
    game::Vehicle const* lead = nullptr;
    bool leadIsUnit = false;
    std::int32_t leadTonnage = 0;
    for (game::Vehicle const* const vehicle : vehicles) {
        if (vehicle->owner.isNone()) continue;
        bool const unit = game::isUnit(rules.vehicleType(state, *vehicle));
        std::int32_t const tonnage = hullTonnage(rules, state, *vehicle);
        // Kind outweighs size: a small ship replaces a large unit, and tonnage counts only between
        // two of a kind. The strict comparison keeps the first on a tie.
        bool const better = lead == nullptr || (leadIsUnit && !unit) || (leadIsUnit == unit && tonnage > leadTonnage);
        if (better) {
            lead = vehicle;
            leadIsUnit = unit;
            leadTonnage = tonnage;
        }
    }
    return lead;
}

}  // namespace

// Three owners in a 24-pixel cell need 30, so each gets 24 / 3 = 8; in a 32-pixel cell they keep
// 10.
std::int32_t flagWidth(std::int32_t owners, std::int32_t cellSize) noexcept {
    if (owners >= 1 && cellSize < kOwnerFlagWidth * owners) return cellSize / owners;
    return kOwnerFlagWidth;
}

SectorMarks sectorMarks(game::Rules const& rules, game::GameState const& state, game::EmpireId viewer,
                        std::span<game::ObjectId const> objects, std::span<game::Vehicle const* const> vehicles,
                        std::int32_t cellSize) {
    SectorMarks marks;
    std::int32_t shownRank = 0;
    for (game::ObjectId const id : objects) {
        game::Object const* const object = state.findObject(id);
        std::int32_t const rank = object != nullptr ? planetSizeRank(rules, *object) : 0;
        // The first object is taken whatever its rank, so a sector with objects always has one to
        // show; later ones must rank strictly higher.
        if (!marks.planet || rank > shownRank) {
            marks.planet = id;
            shownRank = rank;
        }
    }
    marks.objects = static_cast<std::uint32_t>(objects.size());

    for (game::Vehicle const* const vehicle : vehicles) {
        if (vehicle->owner.isNone()) continue;
        auto const entry = std::find_if(marks.owners.begin(), marks.owners.end(),
                                        [&](auto const& owner) { return owner.first == vehicle->owner; });
        if (entry != marks.owners.end()) {
            ++entry->second;
        } else {
            marks.owners.emplace_back(vehicle->owner, 1);
        }
    }
    std::sort(marks.owners.begin(), marks.owners.end(),
              [](auto const& a, auto const& b) { return a.first < b.first; });
    if (marks.owners.empty()) return marks;

    // A lone owner's vehicles get a flag too when an object is there, since the object's picture
    // takes the place.
    if (marks.owners.size() > 1 || !objects.empty()) {
        marks.flags = true;
        marks.flagWidth = flagWidth(static_cast<std::int32_t>(marks.owners.size()), cellSize);
        return marks;
    }

    // Never null here: owners is not empty, so at least one vehicle has an owner, and leadOf skips
    // only those without.
    game::Vehicle const* const lead = leadOf(rules, state, vehicles);
    bool const unit = game::isUnit(rules.vehicleType(state, *lead));
    marks.leadVehicle = lead->id;
    marks.fleetMark = lead->owner == viewer && !unit && lead->fleet.isSome();
    marks.cloaked = lead->status == game::kVehicleCloaked;
    std::uint32_t const owned = marks.owners.front().second;
    // Several vehicles show how many they are, even if they are unit groups. A single group shows
    // its own size, at least 1, and a single ship or base leaves the count unset.
    if (owned >= 2) {
        marks.count = static_cast<std::int32_t>(owned);
    } else if (unit) {
        marks.count = lead->count >= 2 ? lead->count : 1;
        marks.unitGroup = true;
    }
    return marks;
}

}  // namespace vastrel::client::classic
