#pragma once
// The movement replay of live steps as the host hands it on: the engine's
// movement steps in the order they happened, actors' starts among them.

#include "game/model/ids.h"
#include "game/turn/turn_records.h"

#include <span>
#include <vector>

namespace vastrel::net {

struct Replay {
    std::vector<game::MovementStep> steps;

    friend bool operator==(Replay const&, Replay const&) = default;
};

// Appends the steps of `from` to `into`, moving them.
void appendReplay(Replay& into, Replay&& from);

// What one empire may see of a movement log: its own steps, in order.
[[nodiscard]] Replay replayForEmpire(game::EmpireId empire, std::span<game::MovementStep const> steps);

}  // namespace vastrel::net
