#pragma once
// The arena's measured game, as `vastrel-sdk arena --ai=builtin --empires=20
// --systems=150 --turns=300 --games=1 --jobs=1` plays its one game on the
// sample data set: the same data set, setup and seats, through the same
// match, on the caller's thread rather than in a process of its own.

#include "game/model/computer_player.h"
#include "sdk/matches/match.h"
#include "tools/sdk/data_set.h"

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <utility>

namespace vastrel::bench {

inline constexpr std::size_t kArenaEmpires = 20;
inline constexpr std::int32_t kArenaSystems = 150;
inline constexpr std::uint32_t kArenaTurns = 300;
inline constexpr std::uint64_t kArenaSeed = 1;  // the arena's first game

// The sample data set as the arena opens it (through the mods' loader, with
// no mods); opened once.
inline game::Rules const& arenaRules() {
    static sdktool::DataSet const dataSet = [] {
        std::string const folder = (std::filesystem::path(VASTREL_TEST_DATA) / "classic").string();
        sdktool::DataSetResult opened = sdktool::openDataSet(folder, {});
        if (!opened) throw std::runtime_error(opened.error());
        return std::move(opened).value();
    }();
    return *dataSet.rules;
}

// The match of the arena's game, `turns` long; every seat the built-in player.
inline sdk::MatchSetup arenaMatch(game::Rules const& rules, std::uint32_t turns) {
    sdktool::MatchOptions options;
    options.systems = kArenaSystems;
    sdktool::GameSetupResult setup = sdktool::matchSetup(rules, options, kArenaSeed, kArenaEmpires);
    if (!setup) throw std::runtime_error(setup.error());
    sdk::MatchSetup match;
    match.game = std::move(setup).value();
    match.turns = turns;
    std::optional<game::ComputerPlayer> const builtin = game::parseComputerPlayer("builtin");
    if (!builtin) throw std::runtime_error("no built-in computer player");
    for (std::size_t i = 0; i < kArenaEmpires; ++i) match.seats.push_back(sdk::MatchSeat{*builtin, {}});
    return match;
}

}  // namespace vastrel::bench
