#pragma once
// The rows of a sector's list (its objects, the viewer's fleets as one row
// each, every other vehicle by itself) and the one order in which sector
// lists and fleet member lists stand.

#include "game/model/fleet.h"
#include "game/model/game_state.h"
#include "game/model/ids.h"
#include "game/model/vehicle.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::game {
class Rules;
}

namespace vastrel::client::classic {

// An object row holds the object alone, a vehicle row the vehicle alone, a
// fleet row the fleet and its lead member.
struct SectorEntry {
    game::ObjectId object;
    game::VehicleId vehicle;
    game::FleetId fleet;

    friend bool operator==(SectorEntry const&, SectorEntry const&) = default;
};

// Compared field by field (listsBefore): objects first, then rows in a
// fleet, the higher fleet first, the lower owner, ships and bases before
// units, the lower hull, then the name in upper case byte by byte.
struct ListOrderKey {
    bool isObject = false;
    bool inFleet = false;
    std::uint32_t fleet = 0;  // 0 in none
    std::uint64_t owner = 0;  // the owner's id + 1; 0 for none
    bool isUnit = false;
    std::uint32_t hull = 0;  // the design's hull; 0 for a design the state lacks
    std::string name;        // upper case: ASCII letters only change

    friend bool operator==(ListOrderKey const&, ListOrderKey const&) = default;
};

// The strict order of the lists; stable sorts keep equal rows as given.
[[nodiscard]] bool listsBefore(ListOrderKey const& a, ListOrderKey const& b) noexcept;

// The vehicle's key under the given name (a fleet row's is its fleet's).
[[nodiscard]] ListOrderKey vehicleOrderKey(game::Rules const& rules, game::GameState const& state,
                                           game::Vehicle const& vehicle, std::string_view name);

// `objects` and `vehicles` as for sectorMarks. Each of the viewer's fleets
// there is one row led by its listed member of the lowest slot; another
// empire's vehicles are never merged. A colony's owner counts in the order
// only when the viewer knows it (Rules::knownColony).
[[nodiscard]] std::vector<SectorEntry> sectorEntries(game::Rules const& rules, game::GameState const& state,
                                                     game::EmpireId viewer, std::span<game::ObjectId const> objects,
                                                     std::span<game::Vehicle const* const> vehicles);

// The fleet's present members (GameState::fleetMembers) in list order.
[[nodiscard]] std::vector<game::VehicleId> fleetMembersInOrder(game::Rules const& rules,
                                                               game::GameState const& state,
                                                               game::Fleet const& fleet);

}  // namespace vastrel::client::classic
