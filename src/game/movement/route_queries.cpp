/*
 * Works out how fast a fleet moves and how many turns a vehicle needs to reach a place. The turn
 * count divides the length planRoute finds by the moves the speed allows per turn, then adds any
 * turns spent immobile. A vehicle in a fleet is timed as the whole fleet, by its slowest member
 * and its longest wait.
 */
#include "game/movement/route_queries.h"

#include "game/movement/move_days.h"
#include "game/movement/movement_queries.h"
#include "game/movement/route_planning.h"
#include "game/rules/rules.h"

#include <algorithm>
#include <array>

namespace vastrel::game {

namespace {

// Turns the vehicle must still wait before it may move; 0 when it may.
std::int64_t waitOf(GameState const& state, Vehicle const& vehicle) {
    // Immobile until turn 12 gives 2 on turn 10; a turn already past gives 0, not a negative wait.
    return std::max<std::int64_t>(static_cast<std::int64_t>(vehicle.immobile_until) - state.turn, 0);
}

}  // namespace

std::int32_t Rules::fleetSpeedNow(GameState const& state, Fleet const& fleet) const {
    std::optional<std::int32_t> slowest;
    for (VehicleId const id : state.fleetMembers(fleet)) {
        Vehicle const* const member = state.findVehicle(id);
        if (member == nullptr) continue;
        std::int32_t const speed = movement::currentSpeed(*this, state, *member);
        slowest = slowest ? std::min(*slowest, speed) : speed;
    }
    // No member found, or a slowest speed below zero, also gives 0.
    return slowest && *slowest > 0 ? *slowest : 0;
}

std::int64_t Rules::turnsToReach(GameState const& state, Vehicle const& vehicle, Location const& target) const {
    return turnsToReach(state, vehicle, target, nullptr);
}

std::int64_t Rules::turnsToReach(GameState const& state, Vehicle const& vehicle, Location const& target,
                                 movement::RoutePlanCache* plans) const {
    // Tested before speed and wait, so a vehicle already there gets 0 even when it cannot move.
    if (vehicle.location == target) return 0;
    std::int32_t speed = vehicleSpeed(state, vehicle);
    std::int64_t wait = waitOf(state, vehicle);
    if (Fleet const* const own = vehicle.fleet.isSome() ? state.fleet(vehicle.fleet) : nullptr) {
        std::optional<std::int32_t> slowest;
        for (VehicleId const id : state.fleetMembers(*own)) {
            Vehicle const* const member = state.findVehicle(id);
            if (member == nullptr) continue;
            std::int32_t const memberSpeed = vehicleSpeed(state, *member);
            slowest = slowest ? std::min(*slowest, memberSpeed) : memberSpeed;
            wait = std::max(wait, waitOf(state, *member));
        }
        speed = slowest.value_or(0);
    }
    std::int64_t const moves = movement::movesPerTurn(state, speed);
    // -1 means out of reach; leaving here also keeps zero out of the division below.
    if (moves <= 0) return -1;
    std::uint16_t flags = vehicleType(state, vehicle) == VehicleType::Fighter ? 0 : movement::kRouteWarpPoints;
    // Asked of the fleet's representative, so members found in one fleet plan with the same
    // sweeper flag.
    if (state.isMineSweeper(state.fleetRepresentative(vehicle))) flags |= movement::kRouteMineSweeper;
    std::array<Location, 1> const goal{target};
    // The cached call receives neither state nor owner, so the caller's cache must match both.
    auto const route = plans != nullptr ? movement::planRoute(*plans, vehicle.location, goal, flags)
                                        : movement::planRoute(state, vehicle.owner, vehicle.location, goal, flags);
    if (!route) return -1;
    // Rounds up, as a part-used turn counts whole: wait 2, length 7 and 3 moves give 2 + 9 / 3 =
    // 5.
    return wait + (route->length + moves - 1) / moves;
}

}  // namespace vastrel::game

namespace vastrel::game::movement {

// Plans afresh on each call, without a cache.
std::optional<Route> routeBetween(GameState const& state, EmpireId empire, Location from, Location to) {
    std::array<Location, 1> const goal{to};
    return planRoute(state, empire, from, goal, kRouteWarpPoints);
}

}  // namespace vastrel::game::movement
