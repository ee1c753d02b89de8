#pragma once
// The large game of the end-of-turn benchmarks over the sample data set:
// 20 empires, 255 systems, about 2,000 colonies and 10,000 vehicles, made
// once per process, and the whole end of turn those benchmarks time.

#include "game/economy/production_memo.h"
#include "game/support/sample_states.h"
#include "game/turn/empire_end_of_turn.h"
#include "game/turn/seams.h"
#include "game/turn/turn_context.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace vastrel::bench {

struct LargeTurnGame {
    game::GameState state;
    std::size_t colonies = 0;
};

inline LargeTurnGame const& largeTurnGame() {
    static LargeTurnGame const game = [] {
        using namespace vastrel::game::testing;
        LargeTurnGame made;
        SampleSizes sizes;
        sizes.systems = 255;
        sizes.planetsPerSystem = 10;
        sizes.colonyPercent = 80;
        sizes.empires = 20;
        sizes.vehicles = 10'000;
        made.state = buildTurnSample(*sampleStateRules(), sizes, 2038);
        made.state.options.simultaneous = true;
        for (std::optional<game::Colony> const& slot : made.state.colonies) made.colonies += slot.has_value() ? 1 : 0;
        return made;
    }();
    return game;
}

// Every empire's end-of-turn phases in id order, then the knowledge update
// and the economy summaries the turn flows run after them.
inline void wholeEndOfTurn(game::TurnContext& context) {
    game::GameState& state = *context.state;
    // As the simultaneous turn opens it, over the whole turn: the summaries
    // ask for each empire's production too.
    game::ProductionMemoScope const production;
    for (game::Empire const& empire : std::vector<game::Empire>(state.empires)) {
        game::empireEndOfTurn(context, empire.id, false);
    }
    game::turnSeams().updateKnowledge(*context.rules, state);
    game::turnSeams().updateEconomySummaries(*context.rules, state);
}

}  // namespace vastrel::bench
