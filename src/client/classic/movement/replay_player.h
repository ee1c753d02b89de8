#pragma once
// Plays a movement log back on the starmap: the replayed positions, facings
// and colony owners, one day at a time in one of three modes, with the day's
// visible moves timed on the UI time handed in (nothing here reads a clock),
// and the answers to where the starmap draws each ship.

#include "client/classic/movement/movement_log.h"

#include "game/model/ids.h"
#include "game/model/location.h"
#include "game/model/vehicle.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace vastrel::client::classic {

enum class ReplayMode : std::int32_t { Idle = 0, Step = 1, Play = 2, Ships = 3 };

// One move of the current day being animated: first the turn toward the
// new heading (in steps of 45 degrees, each a tenth of a step's time), then
// the glide, a step per pixel of the way.
struct ReplayMove {
    game::VehicleId vehicle;
    game::Location from;
    game::Location to;
    double startHeading = 0;  // degrees
    double endHeading = 0;
    std::int32_t startFacing = 0;  // 0 to 7
    std::int32_t turnSteps = 0;
    std::int32_t moveSteps = 0;
    double start = 0;  // seconds of UI time, once timed
    double end = 0;

    friend bool operator==(ReplayMove const&, ReplayMove const&) = default;
};

// What the main window hands the player each frame.
struct ReplayOptions {
    double now = 0;  // UI time, seconds
    game::SystemId shownSystem;
    bool animate = true;
    float cellSize = 50;  // a sector's side on the map, classic pixels
    double speed = 1;     // a factor; 0 or less counts as 1
    bool allAtOnce = false;
    // Either test may be empty: then every vehicle is replayed, and none is
    // drawn turned to its heading.
    std::function<bool(game::VehicleId)> isReplayed;
    std::function<bool(game::VehicleId)> isTurned;
};

// A vehicle's current move and how many of its steps have been played.
struct MoveProgress {
    ReplayMove move;
    std::int32_t progress = 0;

    friend bool operator==(MoveProgress const&, MoveProgress const&) = default;
};

// A gliding vehicle: a point in sector units (a sector's centre is its
// coordinates plus one half) and its heading in degrees.
struct GlidingShip {
    double x = 0;
    double y = 0;
    double heading = 0;

    friend bool operator==(GlidingShip const&, GlidingShip const&) = default;
};

// A vehicle that waits to move or is still turning: drawn standing there.
struct StandingShip {
    game::Location location;
    std::int32_t facing = 0;

    friend bool operator==(StandingShip const&, StandingShip const&) = default;
};

class ReplayPlayer {
public:
    // Stops, then holds the new log (none lets go of the old one).
    void setLog(SharedMovementLog log);
    // Idle at once; the log and the replayed day stay.
    void stop();
    // Back to the start of the turn: day 0, the log's start positions,
    // owners and facings.
    void restart();
    // The log's vehicles placed at their replayed positions; those the log
    // has no copy of are never shown.
    void refreshShown();
    // The four movement-log orders; each does nothing without a log.
    void play();
    void playShips(std::vector<game::VehicleId> ids);
    // The first shows the start positions, each further one plays a day;
    // ignored while a day's moves are being animated.
    void step();
    void rewind();
    // Ships mode's followed ship.
    [[nodiscard]] std::optional<game::VehicleId> currentShip() const;

    // Per frame: times and plays out the day's moves, then goes on as the
    // mode says (replay_player.cpp).
    void update(ReplayOptions const& options);
    // Applies the next day of the log.
    void advanceDay(ReplayOptions const& options);

    // --- The starmap's questions (replay_player_queries.cpp). ---
    [[nodiscard]] std::int32_t facingOf(game::VehicleId vehicle) const;
    [[nodiscard]] std::optional<game::EmpireId> colonyOwner(game::ObjectId object) const;
    [[nodiscard]] std::optional<MoveProgress> findMove(game::VehicleId vehicle) const;
    [[nodiscard]] std::optional<GlidingShip> movingPosition(game::VehicleId vehicle) const;
    [[nodiscard]] std::optional<StandingShip> standingFacing(game::VehicleId vehicle) const;

    // --- As it stands. ---
    [[nodiscard]] SharedMovementLog const& log() const noexcept { return log_; }
    [[nodiscard]] ReplayMode mode() const noexcept { return mode_; }
    // A movement replay is shown.
    [[nodiscard]] bool isActive() const noexcept { return mode_ != ReplayMode::Idle; }
    [[nodiscard]] std::int32_t day() const noexcept { return day_; }
    [[nodiscard]] std::vector<game::VehicleId> const& ships() const noexcept { return ships_; }
    [[nodiscard]] std::uint64_t shipIndex() const noexcept { return shipIndex_; }
    [[nodiscard]] PositionMap const& positions() const noexcept { return positions_; }
    [[nodiscard]] std::map<game::VehicleId, std::int32_t> const& facings() const noexcept { return facings_; }
    [[nodiscard]] ColonyOwnerMap const& colonyOwners() const noexcept { return colonyOwners_; }
    [[nodiscard]] std::vector<ReplayMove> const& moves() const noexcept { return moves_; }
    [[nodiscard]] double now() const noexcept { return now_; }
    [[nodiscard]] double movesEnd() const noexcept { return movesEnd_; }
    [[nodiscard]] bool timed() const noexcept { return timed_; }
    [[nodiscard]] std::int32_t pendingSteps() const noexcept { return pendingSteps_; }
    [[nodiscard]] std::vector<game::Vehicle> const& shown() const noexcept { return shown_; }

private:
    void timeMoves();

    SharedMovementLog log_;
    ReplayMode mode_ = ReplayMode::Idle;
    std::int32_t day_ = 0;  // days applied
    std::vector<game::VehicleId> ships_;
    std::uint64_t shipIndex_ = 0;
    PositionMap positions_;
    std::map<game::VehicleId, std::int32_t> facings_;
    ColonyOwnerMap colonyOwners_;
    std::vector<ReplayMove> moves_;
    double now_ = 0;
    double movesEnd_ = 0;
    double speed_ = 1;
    bool allAtOnce_ = false;
    bool timed_ = false;
    std::int32_t pendingSteps_ = 0;
    std::vector<game::Vehicle> shown_;
};

// Seconds per step of turning and of gliding at the given speed factor.
[[nodiscard]] double turnStepSeconds(double speed) noexcept;
[[nodiscard]] double moveStepSeconds(double speed) noexcept;

}  // namespace vastrel::client::classic
