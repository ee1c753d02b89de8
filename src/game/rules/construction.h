#pragma once
// The construction words and values that the queue commands, the economy
// summaries and the construction step share: a builder of an empire, the
// upgrade item of a colony and why a builder cannot build. Defined with the
// construction rates in game/economy/construction_rates.cpp, as the Rules
// members they sit beside.

#include "game/model/colony.h"
#include "game/model/construction_queue.h"
#include "game/model/game_state.h"
#include "game/model/location.h"
#include "game/model/queue_target.h"

#include <cstdint>
#include <string_view>

namespace vastrel::game {

class Rules;

// One construction queue of an empire and where its builder stands (a
// colony's planet, a vehicle's own place).
struct Builder {
    QueueTarget target;
    Location location;

    friend bool operator==(Builder const&, Builder const&) = default;
};

// A queue item that upgrades the colony's facilities to the given one: kind
// upgrade, no design, nothing spent, and as its count the number of the
// colony's facilities of the same family at a lower level (0 when the data
// set has no such facility).
[[nodiscard]] QueueItem makeUpgradeItem(Rules const& rules, Colony const& colony, std::uint32_t facility);

// Why the builder cannot build this turn, as the queue windows show it:
// "gone", "no population", "rioting", "no yard" or "cloaked"; empty when it
// can. The owner is not looked at.
[[nodiscard]] std::string_view builderStatus(Rules const& rules, GameState const& state, QueueTarget const& target);

}  // namespace vastrel::game
