// Every tenth turn the empires' design lists lose the obsolete designs that
// nothing needs any more. The design records stay in the game: only the
// lists shrink.

#include "game/queries/unit_stacks.h"
#include "game/turn/turn_context.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace vastrel::game {
namespace {

// A design another empire saw this recently may still turn up in its
// reports, so it stays listed.
constexpr std::int64_t kSightingMemoryTurns = 50;

void addCarried(Cargo const& cargo, std::vector<std::int32_t>& used) {
    for (UnitStack const& stack : cargo.units) used.push_back(stack.design);
}

void addQueued(ConstructionQueue const& queue, std::vector<std::int32_t>& used) {
    for (QueueItem const& item : queue.items) {
        if (item.kind == kQueueItemVehicle) used.push_back(item.design);
    }
}

// Every design some vehicle, unit, hold or queue of the game uses, sorted.
std::vector<std::int32_t> usedDesigns(GameState const& state) {
    std::vector<std::int32_t> used;
    for (Vehicle const& vehicle : state.vehicles) {
        for (UnitStack const& stack : unitStacks(vehicle)) used.push_back(stack.design);
        addCarried(vehicle.cargo, used);
        addQueued(vehicle.queue, used);
    }
    for (std::optional<Colony> const& colony : state.colonies) {
        if (!colony) continue;
        addCarried(colony->cargo, used);
        addQueued(colony->queue, used);
    }
    std::sort(used.begin(), used.end());
    used.erase(std::unique(used.begin(), used.end()), used.end());
    return used;
}

bool seenLatelyByAnother(GameState const& state, std::size_t lister, std::int32_t design) {
    for (std::size_t i = 0; i < state.empires.size(); ++i) {
        Empire const& other = state.empires[i];
        if (i == lister || !other.isAlive()) continue;
        std::optional<std::int32_t> const seen = other.knowledge.designSeenTurn(design);
        if (!seen) continue;
        std::int64_t const current = state.turn;
        if (*seen >= current || current - *seen < kSightingMemoryTurns) return true;
    }
    return false;
}

}  // namespace

void TurnContext::pruneObsoleteDesigns() {
    GameState& game = *state;
    std::vector<std::int32_t> const used = usedDesigns(game);
    for (std::size_t i = 0; i < game.empires.size(); ++i) {
        std::erase_if(game.empires[i].designs, [&](std::int32_t design) {
            if (design < 0 || static_cast<std::size_t>(design) >= game.designs.size()) return false;
            if (game.designs[static_cast<std::size_t>(design)].obsolete == 0) return false;
            if (std::binary_search(used.begin(), used.end(), design)) return false;
            return !seenLatelyByAnother(game, i, design);
        });
    }
}

}  // namespace vastrel::game
