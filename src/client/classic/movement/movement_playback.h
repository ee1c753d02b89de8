#pragma once
// The moves the engine reported while the player watched, played square by
// square on the system panel: a queue of steps and event markers started one
// group after another or all at once, each moving group turned to its new
// heading in 5-degree steps and slid a pixel at a time, explosions where
// vehicles were destroyed, and each moving vehicle's drawn place held until
// the game state agrees with it. Moves the engine did not report are found
// by comparing where the visible vehicles stand from one frame to the next.
// All times are seconds of the owner's clock, handed in; nothing here reads
// a clock.

#include "game/model/ids.h"
#include "game/model/location.h"
#include "game/turn/turn_records.h"

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace vastrel::client::classic {

inline constexpr double kRotationStepSeconds = 0.01;  // per 5 degrees, at speed 1
inline constexpr double kSlideStepSeconds = 0.001;    // per pixel, at speed 1
inline constexpr double kExplosionSeconds = 1.4;
inline constexpr double kExplosionSoundAt = 0.9;
inline constexpr double kExplosionFrameSeconds = 0.1;
inline constexpr std::uint32_t kExplosionFrames = 8;

// One element of the queue: a step, or an event marker the owner carries
// out when the moves before it have been shown.
struct PlaybackStep {
    std::vector<game::VehicleId> vehicles;
    game::VehicleId lead;
    game::Location from;
    game::Location to;
    std::int32_t facing = 0;  // 0 to 7 at the destination
    bool perSquare = false;   // found by comparison: the delay counts per square
    bool other = false;       // animated only when other moves are
    std::uint8_t tag = 0;     // 1: the session's call stopped at a battle question
    bool started = false;
    bool destroyed = false;
    bool secondRow = false;
    std::uint64_t eventNumber = 0;
    bool isEvent = false;
    double queued = -1;  // stamped by the next advance
};

// A vehicle as the owner sees it this frame.
struct PlaybackVehicle {
    game::VehicleId id;
    game::Location location;
    std::int32_t facing = 0;
    bool turns = false;  // drawn turned to its heading
    bool visible = false;
    bool own = false;
};

struct PlaybackOptions {
    game::SystemId shownSystem;
    bool animate = true;
    float sectorSize = 50;  // pixels per sector
    double delay = 0;       // seconds at the end of each move
    double speed = 1;       // 0 or less counts as 1
    bool animateOthers = true;
    bool turnBased = true;
};

struct MovingGroup {
    std::vector<game::VehicleId> vehicles;
    game::VehicleId lead;
    float fromX = 0, fromY = 0, toX = 0, toY = 0;  // sector units, centres at .5
    double startHeading = 0;
    double endHeading = 0;
    std::int32_t rotationSteps = 0;
    std::int32_t moveSteps = 0;
    double delay = 0;
    double start = 0;
    double speed = 1;
    std::int32_t progress = 0;

    struct Point {
        float x = 0;
        float y = 0;
        friend bool operator==(Point, Point) = default;
    };
    [[nodiscard]] Point position() const noexcept;
    [[nodiscard]] double heading() const noexcept { return endHeading; }
};

struct ExplosionFrame {
    game::Location location;
    bool secondRow = false;
    double start = 0;
    std::uint32_t frame = 0;
    bool valid = false;
};

struct MoveAnimation {
    PlaybackStep step;
    MovingGroup group;
    game::Location explosionAt;
    bool secondRow = false;
    double explosionStart = 0;
    bool isExplosion = false;
    bool boomDone = false;
    double end = 0;
};

// Where a vehicle stood at the end of the last advance.
struct PlaybackPlace {
    game::Location location;
    std::int32_t facing = 0;  // 0 when the vehicle is not drawn turned
};

// The owner's clock of the playback: the UI time it was updated with,
// summed, so that it never goes back and stands still while the owner is
// not updated.
struct PlaybackClock {
    double total = 0;
    double last = -1;  // negative before the first update

    // The total after the UI time `now`; a step back counts as none.
    double advance(double now) noexcept;
};

struct HeldPosition {
    game::Location location;
    std::int32_t facing = 0;
    bool seen = false;
    std::int32_t pending = 0;
    bool keep = false;
    bool tagged = false;
};

class MovementPlayback {
public:
    // `own`: the viewer's own move of its own turn; `tag` goes with each step.
    void enqueueSteps(std::span<game::MovementStep const> steps, bool own, std::uint8_t tag);
    void enqueueEvent(std::uint64_t number);
    void advance(double now, PlaybackOptions const& options, std::span<PlaybackVehicle const> vehicles,
                 bool allAtOnce);
    // The session runs no engine call: kept places give way to the state.
    void flushSettled();
    // Every running and queued move shown at once.
    void finishAll();

    [[nodiscard]] bool busy() const noexcept { return !animations_.empty() || !queue_.empty(); }
    [[nodiscard]] std::optional<game::Location> heldLocation(game::VehicleId id) const;
    [[nodiscard]] std::optional<std::int32_t> heldFacing(game::VehicleId id) const;
    [[nodiscard]] MovingGroup const* groupOf(game::VehicleId id) const;
    [[nodiscard]] std::span<MovingGroup const> groups() const noexcept { return groups_; }
    [[nodiscard]] std::span<ExplosionFrame const> explosions() const noexcept { return explosions_; }
    // Every vehicle visible at the end of the last advance, by id.
    [[nodiscard]] std::map<game::VehicleId, PlaybackPlace> const& lastVisible() const noexcept { return lastVisible_; }

    // Taken and emptied by the owner after each advance.
    [[nodiscard]] std::vector<std::uint64_t> takeReachedEvents();
    [[nodiscard]] std::vector<game::Location> takeBooms();

private:
    using Place = PlaybackPlace;
    // The frame's vehicles by id, the first of each id; kept between
    // frames so that a steady frame finds its room already there.
    class VehicleLookup {
    public:
        void rebuild(std::span<PlaybackVehicle const> vehicles);
        [[nodiscard]] PlaybackVehicle const* find(game::VehicleId id) const noexcept;
        [[nodiscard]] std::span<std::pair<game::VehicleId, PlaybackVehicle const*> const> entries() const noexcept {
            return entries_;
        }

    private:
        std::vector<std::pair<game::VehicleId, PlaybackVehicle const*>> entries_;
    };
    struct FrameContext {
        PlaybackOptions const* options = nullptr;
        VehicleLookup const* vehicles = nullptr;
    };
    struct StartResult {
        bool took = false;
        bool event = false;
    };

    void registerStep(PlaybackStep const& step);
    void applyEnd(PlaybackStep const& step);
    void endAtOnce(PlaybackStep const& step, double t);
    void startStep(PlaybackStep step, double t, FrameContext const& frame);
    StartResult startNext(bool allAtOnce, FrameContext const& frame);
    void findOtherMoves(double now, FrameContext const& frame, std::span<PlaybackVehicle const> vehicles);
    void endDueAnimations(double now);
    void updateProgress(double now);
    void rebuildDrawLists(double now);
    void keepLastPlaces();

    std::deque<PlaybackStep> queue_;
    std::vector<MoveAnimation> animations_;
    VehicleLookup byId_;
    std::map<game::VehicleId, Place> lastVisible_;
    std::map<game::VehicleId, Place> lastAll_;
    std::map<game::VehicleId, HeldPosition> held_;
    std::map<game::VehicleId, game::Location> latestDestination_;
    std::map<game::VehicleId, double> busyUntil_;
    double latestEnd_ = 0;
    game::SystemId lastSystem_;
    std::vector<MovingGroup> groups_;
    std::vector<ExplosionFrame> explosions_;
    std::vector<std::uint64_t> reachedEvents_;
    std::vector<game::Location> booms_;
};

}  // namespace vastrel::client::classic
