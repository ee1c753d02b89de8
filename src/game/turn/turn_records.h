#pragma once
// What a turn produces for its caller besides the changed state: the steps of
// movement for the replay, messages tied to a moment of that replay, and the
// players' logs of the turn.

#include "game/model/ids.h"
#include "game/model/location.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vastrel::game {

// One step a mover is about to take, the start of an actor's live move, or
// the report of a minefield pass, handed to the turn's movement observer.
// The client's replay and the network host copy it as a plain value. A live
// move's steps have day 0; an actor's start stays where it is (origin and
// destination alike, no warp point).
struct MovementStep {
    std::int32_t day = 0;  // the movement day; 0 in a live move
    EmpireId empire;
    std::vector<VehicleId> members;  // the mover's living members
    VehicleId vehicle;               // stands for the mover; none for a colony
    FleetId fleet;
    ObjectId object;                 // a colony actor's object, else none
    Location origin;
    Location destination;
    ObjectId warpPoint;         // the warp point used, or none
    std::int32_t heading = 0;   // 0 to 7 clockwise from north
    std::uint64_t liveNotices = 0;   // live notices recorded so far
    bool warp = false;               // a jump through a warp point
    bool minefield = false;          // a minefield pass, not a mover's step
    std::int32_t destroyedByMines = 0;

    friend bool operator==(MovementStep const&, MovementStep const&) = default;
};

// Whether the step is an actor's start: a day-0 step that is no minefield
// pass, goes through no warp point and ends where it began.
[[nodiscard]] inline bool isActorStart(MovementStep const& step) noexcept {
    return step.day == 0 && !step.minefield && step.warpPoint.isNone() && step.origin == step.destination;
}

// A message shown at a moment of the movement replay: after `steps` steps.
struct ReplayNote {
    EmpireId empire;
    std::string title;
    std::string text;
    std::uint64_t steps = 0;

    friend bool operator==(ReplayNote const&, ReplayNote const&) = default;
};

// The lines of one human empire's three player log text files for one end
// of turn: the score table, the diplomatic and contact events, and the
// message log (empty unless the data set asks for it). Each line is kept
// without its line end; whoever writes the files adds it.
struct PlayerLogFiles {
    EmpireId empire;
    std::int32_t turn = 0;  // the state's turn when the record was made
    std::vector<std::string> score_lines;
    std::vector<std::string> event_lines;
    std::vector<std::string> log_lines;

    friend bool operator==(PlayerLogFiles const&, PlayerLogFiles const&) = default;
};

}  // namespace vastrel::game
