#pragma once
// A large game that looks real to the rule queries: 255 warp-linked systems
// of six planets, 20 computer empires and as many vehicles as asked, made
// once per vehicle count by the sight tests' plausible-state builder on
// their data set, with economy summaries worked out.

#include "game/model/empire.h"
#include "game/model/game_state.h"
#include "game/rules/rules.h"
#include "game/visibility/plausible_states.h"

#include <cstdint>
#include <map>
#include <memory>

namespace vastrel::bench {

struct LargePlausibleGame {
    std::shared_ptr<game::Rules const> rules = game::sight::makeSightRules();
    game::GameState state;
};

inline LargePlausibleGame makeLargePlausibleGame(std::int32_t vehicles) {
    LargePlausibleGame made;
    game::sight::PlausibleSizes sizes;
    sizes.systems = 255;
    sizes.planetsPerSystem = 6;
    sizes.empires = 20;
    sizes.vehicles = vehicles;
    made.state = game::sight::PlausibleStateBuilder(4711).build(*made.rules, sizes);
    for (game::Empire& empire : made.state.empires) empire.kind = game::kEmpireComputer;
    made.rules->updateEconomySummaries(made.state);
    return made;
}

// Made on first use and kept for the program's life.
inline LargePlausibleGame const& largePlausibleGame(std::int32_t vehicles) {
    static std::map<std::int32_t, LargePlausibleGame> games;
    auto found = games.find(vehicles);
    if (found == games.end()) found = games.emplace(vehicles, makeLargePlausibleGame(vehicles)).first;
    return found->second;
}

}  // namespace vastrel::bench
