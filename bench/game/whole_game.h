#pragma once
// The played game of the whole-turn benchmark and its replay tool: 20
// computer empires on the largest galaxy the sample data set allows, from
// one fixed seed, with the setup's defaults otherwise.

#include "game/galaxy/galaxy_queries.h"
#include "game/galaxy/game_setup.h"
#include "game/model/game_state.h"
#include "game/newgame/new_game.h"
#include "game/rules/rules.h"
#include "game/turn/process_turn.h"
#include "ruleset/load.h"

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace vastrel::bench {

inline constexpr std::size_t kWholeGameEmpires = 20;
inline constexpr std::uint64_t kWholeGameSeed = 20261219;

// The sample data set with its installation folder, so that the computer
// players read the sample's own files; loaded once.
inline game::Rules const& wholeGameRules() {
    static game::Rules const rules = [] {
        std::filesystem::path const install = std::filesystem::path(VASTREL_TEST_DATA) / "classic";
        ruleset::LoadResult loaded = ruleset::loadRuleset(install / "Data");
        if (!loaded.ruleset) throw std::runtime_error("the sample data set did not load");
        return game::Rules(std::move(*loaded.ruleset), install);
    }();
    return rules;
}

inline game::GameState newWholeGame(game::Rules const& rules) {
    game::GameSetup setup;
    setup.seed = kWholeGameSeed;
    setup.options.quadrant_size = 2;
    setup.options.systems = rules.systemCountRange(2).largest;
    setup.options.simultaneous = true;
    for (std::size_t i = 0; i < kWholeGameEmpires; ++i) {
        game::EmpireSetup empire;
        empire.kind = game::kEmpireComputer;
        setup.empires.push_back(empire);
    }
    auto made = game::newGame(rules, setup, game::NewGameExtras{});
    if (!made.ok()) throw std::runtime_error("no new game: " + made.error());
    return std::move(made).value();
}

// Plays whole turns with no orders until the state stands at `turn` or the
// game is over.
inline void playWholeGameTo(game::Rules const& rules, game::GameState& state, std::int32_t turn) {
    while (state.turn < turn && state.game_over == 0) {
        game::TurnResult const result = game::processTurn(rules, state, {}, game::TurnOptions{});
        static_cast<void>(result);
    }
}

}  // namespace vastrel::bench
