// The stores and pools every empire starts a new game with: the game's
// starting resources plus one turn of delivered production, and the
// starting minerals once more as research points for the first phase.

#include "game/economy/colony_output.h"
#include "game/numbers/saturating.h"
#include "game/rules/rules.h"

#include <algorithm>

namespace vastrel::game {
namespace {

// A delivery of exactly nothing is lifted to the minimum generation; a
// negative one stays.
std::int64_t startingStore(std::int64_t starting, std::int64_t delivered, std::int64_t minimum) noexcept {
    std::int64_t const amount = delivered == 0 ? minimum : delivered;
    return std::clamp<std::int64_t>(saturatingAdd(std::max<std::int64_t>(starting, 0), amount), 0, kAmountCap);
}

// The stores of every empire and, with `pools`, its research and
// intelligence pools, from one production figure per empire.
void fillStartingStores(Rules const& rules, GameState& state, bool pools) {
    Resources const& starting = state.options.starting_resources;
    std::int64_t const minerals = rules.settings.integer("Minimum Empire Minerals Generation", 200);
    std::int64_t const organics = rules.settings.integer("Minimum Empire Organics Generation", 200);
    std::int64_t const radioactives = rules.settings.integer("Minimum Empire Radioactives Generation", 200);
    for (std::size_t i = 0; i < state.empires.size(); ++i) {
        EmpireProduction const production = rules.empireProduction(state, state.empires[i].id);
        Empire& empire = state.empires[i];
        empire.stored.minerals = startingStore(starting.minerals, production.delivered.minerals, minerals);
        empire.stored.organics = startingStore(starting.organics, production.delivered.organics, organics);
        empire.stored.radioactives =
            startingStore(starting.radioactives, production.delivered.radioactives, radioactives);
        if (pools) {
            empire.research.points = std::min(saturatingAdd(std::max<std::int64_t>(production.research, 0),
                                                            std::max<std::int64_t>(starting.minerals, 0)),
                                              kAmountCap);
            empire.intelligence.points = 0;
        }
    }
}

}  // namespace

void Rules::setStartingStores(GameState& state) const { fillStartingStores(*this, state, false); }

void Rules::initEmpireStores(GameState& state) const { fillStartingStores(*this, state, true); }

}  // namespace vastrel::game
