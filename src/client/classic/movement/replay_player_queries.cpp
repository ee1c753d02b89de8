// Where the starmap draws a replayed ship: gliding between two sector
// centres, standing where its move starts while it waits or turns, or, with
// no move under way, at its replayed position with its replayed facing.

#include "client/classic/movement/replay_player.h"

#include <algorithm>
#include <cmath>

namespace vastrel::client::classic {
namespace {

// A hair over the elapsed time, so that a time landing exactly on a step's
// boundary counts that step as begun.
constexpr double kStepEpsilon = 1e-9;

// The steps of the move played `elapsed` seconds after its start: turning
// steps first, then gliding steps, the one under way counted.
std::int32_t stepsPlayed(ReplayMove const& move, double elapsed, double turnStep, double moveStep) {
    std::int32_t const turning = std::max(move.turnSteps, 0);
    std::int32_t const gliding = std::max(move.moveSteps, 0);
    if (turning + gliding == 0) return 0;
    double const turnTime = turnStep * turning;
    if (elapsed < turnTime) {
        return std::min(static_cast<std::int32_t>(std::floor(elapsed / turnStep)) + 1, turning);
    }
    if (gliding == 0) return turning;
    double const glided = std::floor((elapsed - turnTime) / moveStep) + 1;
    return turning + static_cast<std::int32_t>(std::min(glided, static_cast<double>(gliding)));
}

}  // namespace

std::int32_t ReplayPlayer::facingOf(game::VehicleId vehicle) const {
    auto const facing = facings_.find(vehicle);
    return facing != facings_.end() ? facing->second : 0;
}

std::optional<game::EmpireId> ReplayPlayer::colonyOwner(game::ObjectId object) const {
    auto const owner = colonyOwners_.find(object);
    if (owner == colonyOwners_.end()) return std::nullopt;
    return owner->second;
}

std::optional<MoveProgress> ReplayPlayer::findMove(game::VehicleId vehicle) const {
    for (ReplayMove const& move : moves_) {
        if (move.vehicle != vehicle) continue;
        if (!timed_) return MoveProgress{move, 0};
        // Moves already played are passed over.
        if (move.end <= now_) continue;
        if (now_ < move.start) return MoveProgress{move, 0};
        double const elapsed = std::max(now_ - move.start, 0.0) + kStepEpsilon;
        return MoveProgress{move, stepsPlayed(move, elapsed, turnStepSeconds(speed_), moveStepSeconds(speed_))};
    }
    return std::nullopt;
}

std::optional<GlidingShip> ReplayPlayer::movingPosition(game::VehicleId vehicle) const {
    std::optional<MoveProgress> const current = findMove(vehicle);
    if (!current || current->progress <= current->move.turnSteps) return std::nullopt;
    ReplayMove const& move = current->move;
    double const share =
        move.moveSteps > 0
            ? std::clamp(static_cast<double>(current->progress - move.turnSteps) / move.moveSteps, 0.0, 1.0)
            : 1.0;
    double const fromX = move.from.sector.x + 0.5;
    double const fromY = move.from.sector.y + 0.5;
    double const toX = move.to.sector.x + 0.5;
    double const toY = move.to.sector.y + 0.5;
    return GlidingShip{fromX + (toX - fromX) * share, fromY + (toY - fromY) * share, move.endHeading};
}

std::optional<StandingShip> ReplayPlayer::standingFacing(game::VehicleId vehicle) const {
    std::optional<MoveProgress> const current = findMove(vehicle);
    if (!current || current->move.turnSteps < current->progress) return std::nullopt;
    return StandingShip{current->move.from, current->move.startFacing};
}

}  // namespace vastrel::client::classic
