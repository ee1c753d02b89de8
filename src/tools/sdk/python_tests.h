#pragma once
// A mod's own Python tests (the test_ functions of its tests/test_*.py) run
// inside the game's embedded interpreter, never under CPython: the mod's
// code gets the bounded heap and budget and no file or process access. The
// interpreter lives on a script worker of its own for one run.

#include "game/rules/rules.h"
#include "mods/package.h"
#include "tools/sdk/test_tally.h"

#include <cstdint>
#include <string_view>

namespace vastrel::sdktool {

// The module the runner is added as; its source is carried in the program.
inline constexpr std::string_view kTestRunnerModule = "_vastrel_test_runner";
[[nodiscard]] std::string_view testRunnerSource() noexcept;

// `rules` is null without a data set (the tests that need the test game
// then skip); `budget` is the bytecode budget of each test and of the
// discovery. Prints its section and adds to the tally.
void runPythonTests(mods::Package const& mod, game::Rules const* rules, std::uint64_t seed, std::int64_t budget,
                    Tally& tally);

}  // namespace vastrel::sdktool
