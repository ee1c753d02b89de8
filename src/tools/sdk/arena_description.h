#pragma once
// The description of one arena game: everything the child process that
// plays it needs, written as games/game-NNNN.json under the arena's output
// folder. A description is self-contained, so a game can be played again
// from its file alone.

#include "script/value.h"
#include "tools/sdk/arena_files.h"
#include "tools/sdk/options.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vastrel::sdktool {

// What the arena hands over for every game of a run.
struct ArenaRun {
    std::uint64_t seed = 1;  // the run's; game g plays seed + g
    std::int64_t turns = 100;
    std::filesystem::path dataFolder;  // of the data set the arena loaded
    std::vector<std::string> mods;     // in load order
    Arguments options;                 // for --mods-dir and --no-swap
    SetupOptions setup;
    std::int64_t timeoutSeconds = 60;
    std::string pythonPath;  // where the Python package went; empty without external bots
    std::filesystem::path outFolder;
    std::size_t seats = 2;
    std::vector<ArenaPlayer> players;  // in --ai order, at least one
};

// "game-{:04}" of the game number.
[[nodiscard]] std::string arenaGameStem(std::uint64_t game);

// The description's map; touches no file.
[[nodiscard]] script::Value describeArenaGame(ArenaRun const& run, std::uint64_t game);

// What makes a description read from a file unfit to play, naming the field
// (a value of another kind, or a number outside what the arena writes); none
// when it is fit. A field left out keeps its default, but the seats must be
// there.
[[nodiscard]] std::optional<std::string> descriptionProblem(script::Value const& description);

}  // namespace vastrel::sdktool
