#pragma once
// The vehicles of each star system, by their places in the state's vehicle
// list. Questions asked of many systems in one pass (blockades, the best
// ability an empire has in a system) then walk only the vehicles there
// instead of every vehicle in the game. The index describes the vehicle
// list as it was when it was made: make it again after vehicles are added,
// removed or moved.

#include "game/model/game_state.h"
#include "game/model/ids.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace vastrel::game {

// The few fields of a vehicle that passes over many systems sort by.
struct VehicleGlance {
    VehicleId id;
    EmpireId owner;
    std::int32_t design = -1;
    std::int32_t count = 0;
    Sector sector;
    std::uint8_t status = 0;
};

class SystemVehicles {
public:
    explicit SystemVehicles(GameState const& state);
    // Without the glances, for passes that read the records of the vehicles
    // they find: making it reads only where each vehicle is.
    struct PlacesOnly {};
    SystemVehicles(GameState const& state, PlacesOnly);

    // Made for this state, and the system is one of its galaxy's: only
    // then does positionsIn list every vehicle there.
    [[nodiscard]] bool covers(GameState const& state, SystemId system) const noexcept;
    // Places in the vehicle list, ascending (so in id order); empty for a
    // system outside the galaxy.
    [[nodiscard]] std::span<std::uint32_t const> positionsIn(SystemId system) const noexcept;
    // What each of those vehicles was when the index was made, in the same
    // order: a pass over many systems that asks only this reads no vehicle
    // record. Empty for an index made with PlacesOnly.
    [[nodiscard]] std::span<VehicleGlance const> glancesIn(SystemId system) const noexcept;

private:
    SystemVehicles(GameState const& state, bool glances);

    GameState const* state_;
    std::size_t vehicleCount_;
    std::vector<std::uint32_t> starts_;  // per system, into positions_; one more at the end
    std::vector<std::uint32_t> positions_;
    std::vector<VehicleGlance> glances_;  // beside positions_
};

// Calls `visit` with each vehicle of the state located in `system`, in id
// order, until it answers true, and answers whether one did. Walks only the
// system's vehicles when `index` covers the system, every vehicle otherwise
// (no index, one made for another state, or a system outside the galaxy),
// with the same answer either way.
template <typename Visit>
bool anyVehicleIn(GameState const& state, SystemVehicles const* index, SystemId system, Visit&& visit) {
    if (index != nullptr && index->covers(state, system)) {
        for (std::uint32_t const position : index->positionsIn(system))
            if (visit(state.vehicles[position])) return true;
        return false;
    }
    for (Vehicle const& vehicle : state.vehicles)
        if (vehicle.location.system == system && visit(vehicle)) return true;
    return false;
}

}  // namespace vastrel::game
