// The replay player's modes and days: starting and stopping, applying a day
// of the log, and the frame's timing of the day's visible moves.

#include "client/classic/movement/replay_player.h"

#include "game/movement/movement_queries.h"

#include <algorithm>
#include <cstdlib>
#include <unordered_map>
#include <utility>

namespace vastrel::client::classic {
namespace {

constexpr double kTurnStepSeconds = 0.01;
constexpr double kMoveStepSeconds = 0.001;
constexpr std::int32_t kTurnStepsPerFacing = 9;  // steps of 5 degrees
constexpr double kDegreesPerFacing = 45;

// The turn from one facing to another in facings, -3 to 4: a half turn goes
// clockwise.
std::int32_t facingTurn(std::int32_t from, std::int32_t to) noexcept {
    // Adding 3 before the remainder and taking it off after puts the result in -3 to 4. From 7 to
    // 1 gives -3, then 5, then 2 facings clockwise. The remainder keeps the sign of a negative
    // sum, hence the 8 added back.
    std::int32_t const turn = (to - from + 3) % 8;
    return (turn < 0 ? turn + 8 : turn) - 3;
}

// The pixels of the glide, at least one.
std::int32_t glideSteps(float cellSize, std::int32_t sectors) noexcept {
    double const pixels = static_cast<double>(cellSize) * sectors;
    // Rounds to the nearest pixel. The floor of one keeps a move's time above zero even with a
    // tiny cell size.
    return std::max(1, static_cast<std::int32_t>(pixels + 0.5));
}

}  // namespace

// Both timeMoves() and findMove() take their step times from here, so the steps counted while
// drawing fit the end times. Speed 2 halves the step to 0.005 seconds.
double turnStepSeconds(double speed) noexcept { return speed > 0 ? kTurnStepSeconds / speed : kTurnStepSeconds; }

double moveStepSeconds(double speed) noexcept { return speed > 0 ? kMoveStepSeconds / speed : kMoveStepSeconds; }

void ReplayPlayer::setLog(SharedMovementLog log) {
    // Stopping leaves the replayed positions, facings and owners of the earlier log in place until
    // restart() reads the new one.
    stop();
    log_ = std::move(log);
}

void ReplayPlayer::stop() {
    mode_ = ReplayMode::Idle;
    moves_.clear();
    timed_ = false;
    shown_.clear();
    ships_.clear();
    pendingSteps_ = 0;
}

// Leaves the mode, the ship list and the ship index alone, so update() can call it between two
// followed ships. Steps still waiting are dropped.
void ReplayPlayer::restart() {
    day_ = 0;
    positions_.clear();
    colonyOwners_.clear();
    facings_.clear();
    if (log_) {
        positions_ = log_->startPositions;
        colonyOwners_ = log_->startOwners;
        // The mask keeps a facing in 0 to 7, so 8 becomes 0.
        for (auto const& [id, vehicle] : log_->vehicles) facings_.emplace(id, vehicle.facing & 7);
    }
    moves_.clear();
    timed_ = false;
    pendingSteps_ = 0;
    refreshShown();
}

void ReplayPlayer::refreshShown() {
    shown_.clear();
    if (!log_) return;
    for (auto const& [id, location] : positions_) {
        auto const vehicle = log_->vehicles.find(id);
        if (vehicle == log_->vehicles.end()) continue;
        game::Vehicle& copy = shown_.emplace_back(vehicle->second);
        // Only the location is replaced. The copy keeps the facing of the log, and the replayed
        // one comes from facingOf().
        copy.location = location;
    }
}

void ReplayPlayer::play() {
    if (!log_) return;
    restart();
    mode_ = ReplayMode::Play;
}

void ReplayPlayer::playShips(std::vector<game::VehicleId> ids) {
    if (!log_ || ids.empty()) return;
    ships_ = std::move(ids);
    shipIndex_ = 0;
    restart();
    mode_ = ReplayMode::Ships;
}

void ReplayPlayer::step() {
    if (!log_) return;
    // Between two days of Play or Ships no move is under way, so a step then passes this test and
    // starts Step mode from the beginning.
    if (mode_ != ReplayMode::Idle && !moves_.empty()) return;
    if (mode_ == ReplayMode::Step) {
        // Only counted here; update() uses up one for each day it applies.
        ++pendingSteps_;
        return;
    }
    restart();
    mode_ = ReplayMode::Step;
}

void ReplayPlayer::rewind() {
    if (!log_) return;
    restart();
    mode_ = ReplayMode::Step;
}

std::optional<game::VehicleId> ReplayPlayer::currentShip() const {
    // The mode is tested because stop() empties the list but leaves the index.
    if (mode_ != ReplayMode::Ships || shipIndex_ >= ships_.size()) return std::nullopt;
    return ships_[shipIndex_];
}

void ReplayPlayer::advanceDay(ReplayOptions const& options) {
    // A day the log has no entry for still counts, so a log shorter than kLoggedDays reaches the
    // end that update() waits for.
    if (!log_ || day_ < 0 || static_cast<std::size_t>(day_) >= log_->days.size()) {
        ++day_;
        return;
    }
    MovementDay const& day = log_->days[static_cast<std::size_t>(day_)];
    ++day_;
    for (LoggedMove const& move : day.moves) {
        // Read before the new facing is stored, since the turn is measured from it. A second move
        // of the same vehicle that day starts from the facing the first one left.
        std::int32_t const old = facingOf(move.vehicle);
        bool const turned = options.isTurned && options.isTurned(move.vehicle);
        // A move to another system changes the position at once and is not animated.
        bool const inSystem = move.from.system == move.to.system && move.from.sector != move.to.sector;
        if (inSystem && turned) {
            facings_[move.vehicle] = game::movement::headingBetween(move.from.sector, move.to.sector);
        }
        positions_[move.vehicle] = move.to;
        bool const visible = inSystem && options.animate && move.from.system == options.shownSystem &&
                             (!options.isReplayed || options.isReplayed(move.vehicle));
        if (!visible) continue;
        ReplayMove& animated = moves_.emplace_back();
        animated.vehicle = move.vehicle;
        animated.from = move.from;
        animated.to = move.to;
        animated.startFacing = turned ? old : 0;
        animated.startHeading = kDegreesPerFacing * animated.startFacing;
        // With facing 7 before and 1 after, the turn is 2: the heading runs from 315 to 405
        // degrees in 18 steps. The end is not wrapped at 360, which keeps the direction of the
        // turn.
        std::int32_t const turn = turned ? facingTurn(old, facingOf(move.vehicle)) : 0;
        animated.endHeading = animated.startHeading + kDegreesPerFacing * turn;
        animated.turnSteps = kTurnStepsPerFacing * std::abs(turn);
        animated.moveSteps = glideSteps(options.cellSize, sectorDistance(move.from.sector, move.to.sector));
    }
    // The order matters: a vehicle that both arrives and departs on one day ends up gone, and a
    // colony both changed and lost ends up without an owner.
    for (LoggedArrival const& arrival : day.arrivals) positions_[arrival.vehicle] = arrival.location;
    for (game::VehicleId const id : day.departures) positions_.erase(id);
    for (OwnerChange const& change : day.ownerChanges) colonyOwners_[change.object] = change.owner;
    for (game::ObjectId const object : day.lostColonies) colonyOwners_.erase(object);
    // The next update() sets the times, so the moves start at that frame's time. Until then
    // findMove() reports no progress and ships stand at their start.
    timed_ = false;
    // Speed and order are fixed for the whole day, so changing the options midway cannot pull the
    // drawn steps away from the end times.
    speed_ = options.speed;
    allAtOnce_ = options.allAtOnce;
    refreshShown();
}

void ReplayPlayer::timeMoves() {
    timed_ = true;
    movesEnd_ = now_;
    double const turnStep = turnStepSeconds(speed_);
    double const moveStep = moveStepSeconds(speed_);
    // All at once, each vehicle's moves follow each other; else every move
    // waits for the one before it.
    std::unordered_map<game::VehicleId, double> vehicleFree;
    double t = now_;
    for (ReplayMove& move : moves_) {
        if (allAtOnce_) {
            auto const free = vehicleFree.find(move.vehicle);
            move.start = free != vehicleFree.end() ? free->second : now_;
        } else {
            move.start = t;
        }
        // At speed 1, 18 turning steps and 50 pixels take 0.18 + 0.05 = 0.23 seconds.
        move.end = move.start + move.turnSteps * turnStep + move.moveSteps * moveStep;
        t = move.end;
        vehicleFree[move.vehicle] = move.end;
        movesEnd_ = std::max(movesEnd_, move.end);
    }
}

void ReplayPlayer::update(ReplayOptions const& options) {
    if (mode_ == ReplayMode::Idle) return;
    now_ = options.now;
    if (!moves_.empty()) {
        if (!timed_) timeMoves();
        // Holds the day until its latest move has ended. The same call then goes on to the next
        // day, at most one per call however late the frame is.
        if (now_ < movesEnd_) return;
        moves_.clear();
        timed_ = false;
    }
    switch (mode_) {
    case ReplayMode::Step:
        if (pendingSteps_ > 0) {
            --pendingSteps_;
            if (day_ < kLoggedDays) {
                advanceDay(options);
            } else {
                // A step asked for after the last day ends the replay.
                stop();
            }
        }
        break;
    case ReplayMode::Play:
    case ReplayMode::Ships:
        if (day_ < kLoggedDays) {
            advanceDay(options);
        } else if (mode_ == ReplayMode::Ships && shipIndex_ + 1 < ships_.size()) {
            // The whole turn is replayed for the next ship. This call shows the start positions
            // and the next one applies the first day.
            ++shipIndex_;
            restart();
        } else {
            stop();
        }
        break;
    case ReplayMode::Idle:
        break;
    }
}

}  // namespace vastrel::client::classic
