#pragma once
// What the commands that play games without a window share: the data set
// opened with a list of mods, and the setup of one headless match.

#include "core/result.h"
#include "game/galaxy/game_setup.h"
#include "game/rules/rules.h"
#include "mods/package.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::sdktool {

struct DataSet {
    // Owned here; the commands lend it out.
    std::unique_ptr<game::Rules> rules;
    std::filesystem::path gameFolder;
    std::filesystem::path dataFolder;
    std::vector<mods::Package> packages;  // in the order given
};

// The galaxy and race options of the commands that play matches.
struct MatchOptions {
    std::string setup;             // a setup file's path as given; empty for none
    std::int32_t systems = 0;      // 0 keeps the setup's value
    std::int32_t quadrantSize = 0; // 0 small, 1 medium, 2 large
    std::string quadrant;          // a quadrant type's name; empty keeps the setup's
    bool turnBased = false;
    std::vector<std::string> races;  // race preset names in --race order
};

using DataSetResult = core::Result<DataSet, std::string>;
using CountResult = core::Result<std::size_t, std::string>;
using GameSetupResult = core::Result<game::GameSetup, std::string>;

// `dataFolder` as dataFolderArgument gives it: empty for the installed game.
[[nodiscard]] DataSetResult openDataSet(std::string_view dataFolder, std::vector<mods::Package> packages);

// The empires of the setup file; 0 without one.
[[nodiscard]] CountResult setupEmpireCount(game::Rules const& rules, std::string_view setupFile);

// Every empire of the result is a computer empire without a password.
[[nodiscard]] GameSetupResult matchSetup(game::Rules const& rules, MatchOptions const& options, std::uint64_t seed,
                                         std::size_t empireCount);

// The playable race presets' names, sorted, then shuffled by the seed:
// the same list for one seed on every computer.
[[nodiscard]] std::vector<std::string> shuffledRaces(game::Rules const& rules, std::uint64_t seed);

}  // namespace vastrel::sdktool
