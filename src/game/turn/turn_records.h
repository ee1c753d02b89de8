#pragma once
// What a turn produces for its caller besides the changed state: the steps of
// movement for the replay, messages tied to a moment of that replay, and the
// players' logs of the turn.

#include "game/model/empire_log.h"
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

// A human empire's log of one end of turn, made when its turn statistics are
// recorded; what goes into it is the turn phases' business.
struct PlayerLog {
    EmpireId empire;
    std::vector<std::string> texts;
    std::vector<LogEntry> entries;
    std::vector<HistoryEntry> history;

    friend bool operator==(PlayerLog const&, PlayerLog const&) = default;
};

}  // namespace vastrel::game
