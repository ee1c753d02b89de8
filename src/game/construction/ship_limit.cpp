// The limit on ships and bases, answered by the ones last found to reach it
// while they still do.

#include "game/construction/ship_limit.h"

#include "game/rules/detail/vehicle_records.h"
#include "game/rules/rules.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vastrel::game::construction {
namespace {

// One of hasShipsAndBases's: owned by the empire (whatever its count) and a
// ship or base by its design's hull.
bool counts(Rules const& rules, GameState const& state, Vehicle const& vehicle, EmpireId empire) noexcept {
    if (vehicle.owner != empire) return false;
    std::optional<VehicleType> const type = detail::typeOfVehicle(rules, state, vehicle);
    return type == VehicleType::Ship || type == VehicleType::Base;
}

// Places in the vehicle list of as many counted vehicles as the limit, for
// one empire: each place is another vehicle, so while each of them is
// counted there are at least that many, in whatever state and wherever the
// others are.
struct Witness {
    EmpireId empire = EmpireId::none();
    std::vector<std::uint32_t> places;

    [[nodiscard]] bool holds(Rules const& rules, GameState const& state, EmpireId asked, std::int32_t limit) const {
        if (asked != empire || places.size() != static_cast<std::size_t>(limit)) return false;
        for (std::uint32_t const place : places)
            if (place >= state.vehicles.size() || !counts(rules, state, state.vehicles[place], asked)) return false;
        return true;
    }
};

}  // namespace

bool atShipLimit(Rules const& rules, GameState const& state, EmpireId empire) {
    std::int32_t const limit = state.options.max_ships_per_player;
    // No ship is needed to reach a limit of 0 or less.
    if (limit <= 0) return true;
    thread_local Witness kept;
    if (kept.holds(rules, state, empire, limit)) return true;
    kept.empire = empire;
    kept.places.clear();
    std::vector<Vehicle> const& vehicles = state.vehicles;
    for (std::size_t at = 0; at < vehicles.size(); ++at) {
        if (!counts(rules, state, vehicles[at], empire)) continue;
        kept.places.push_back(static_cast<std::uint32_t>(at));
        if (kept.places.size() == static_cast<std::size_t>(limit)) return true;
    }
    return false;
}

}  // namespace vastrel::game::construction
