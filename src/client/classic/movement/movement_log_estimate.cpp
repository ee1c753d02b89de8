// A turn's movement guessed from two pictures of the galaxy, for games whose
// turn cannot be run again here: each vehicle walks straight from where it
// stood to where it stands, one sector at a time spread evenly over the
// turn's days; a vehicle that changed system jumps in the middle of the turn.

#include "client/classic/movement/movement_log.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

namespace vastrel::client::classic {
namespace {

// round(step · days / steps), halves away from zero, kept within the turn.
std::int32_t spreadDay(std::int32_t step, std::int32_t steps) noexcept {
    std::int32_t const day = (2 * step * kLoggedDays + steps) / (2 * steps);
    return std::clamp(day, std::int32_t{1}, kLoggedDays);
}

std::uint8_t stepToward(std::uint8_t from, std::uint8_t to) noexcept {
    if (from < to) return static_cast<std::uint8_t>(from + 1);
    if (from > to) return static_cast<std::uint8_t>(from - 1);
    return from;
}

void addWalk(MovementLog& log, game::VehicleId id, game::Location const& from, game::Location const& to) {
    if (from.system != to.system) {
        log.days[kEstimatedJumpDay - 1].moves.push_back(LoggedMove{id, from, to});
        return;
    }
    std::int32_t const steps = sectorDistance(from.sector, to.sector);
    game::Location at = from;
    for (std::int32_t j = 1; j <= steps; ++j) {
        game::Location next = at;
        next.sector = game::Sector{stepToward(at.sector.x, to.sector.x), stepToward(at.sector.y, to.sector.y)};
        log.days[static_cast<std::size_t>(spreadDay(j, steps) - 1)].moves.push_back(LoggedMove{id, at, next});
        at = next;
    }
}

}  // namespace

SharedMovementLog estimateMovementLog(PositionMap const& previousPositions, game::GameState const& state,
                                      std::set<game::VehicleId> const& seenVehicles, std::int32_t turn,
                                      std::map<game::VehicleId, std::int32_t> const& previousFacings) {
    MovementLog log;
    log.turn = turn;
    log.exact = false;
    log.days.resize(static_cast<std::size_t>(kLoggedDays));
    log.startOwners = colonyOwners(state.colonies);
    MovementDay& lastDay = log.days.back();

    std::unordered_map<game::VehicleId, game::Vehicle const*> present;
    present.reserve(state.vehicles.size());
    for (game::Vehicle const& vehicle : state.vehicles) present.emplace(vehicle.id, &vehicle);

    for (auto const& [id, before] : previousPositions) {
        auto const found = present.find(id);
        if (found == present.end()) continue;
        game::Vehicle const& vehicle = *found->second;
        game::Vehicle copy = vehicle;
        copy.location = before;
        if (auto const facing = previousFacings.find(id); facing != previousFacings.end()) {
            copy.facing = static_cast<std::uint8_t>(facing->second & 7);
        }
        log.vehicles.emplace(id, std::move(copy));
        log.startPositions.emplace(id, before);
        if (seenVehicles.contains(id) && vehicle.count > 0) {
            addWalk(log, id, before, vehicle.location);
        } else {
            lastDay.departures.push_back(id);
        }
    }
    for (game::Vehicle const& vehicle : state.vehicles) {
        if (vehicle.count <= 0 || !seenVehicles.contains(vehicle.id) || previousPositions.contains(vehicle.id)) {
            continue;
        }
        log.vehicles.emplace(vehicle.id, vehicle);
        lastDay.arrivals.push_back(LoggedArrival{vehicle.id, vehicle.location});
    }
    return std::make_shared<MovementLog const>(std::move(log));
}

}  // namespace vastrel::client::classic
