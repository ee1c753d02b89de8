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

// One step of one vehicle during movement. Movement fills in what a replay
// needs; the turn flow only collects the steps in order.
struct MovementStep {
    VehicleId vehicle;
    EmpireId owner;
    Location from;
    Location to;
    std::int32_t day = 0;  // 0 outside the movement days (live moves)

    friend bool operator==(MovementStep const&, MovementStep const&) = default;
};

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
