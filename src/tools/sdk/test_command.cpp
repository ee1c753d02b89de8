/*
 * Checks a mod in two stages, its Python tests and then its games and scenarios, and sums both up
 * in one exit status. cmdTest first settles everything that counts as a usage error (options,
 * numbers, the mod and those it requires) and returns 2 before any test has run. After that
 * nothing returns early: both stages add to one Tally, and its failed count alone decides between
 * 0 and 1. The data set is opened before the first stage because the Python tests use its rules
 * too.
 */
#include "tools/sdk/test_command.h"

#include "core/text_encoding.h"
#include "mods/catalog.h"
#include "tools/sdk/data_set.h"
#include "tools/sdk/find_mods.h"
#include "tools/sdk/options.h"
#include "tools/sdk/python_tests.h"
#include "tools/sdk/test_games.h"
#include "tools/sdk/test_tally.h"

#include <cstdio>
#include <optional>
#include <utility>

namespace vastrel::sdktool {
namespace {

// The three defaults are also written out as text in testUsageText, so a change here needs the
// same change there.
constexpr std::int64_t kDefaultTurns = 10;
// Low enough that the turns fit the 32-bit count the games take.
constexpr std::int64_t kMostTurns = 10000;
constexpr std::int64_t kDefaultSeed = 1;
// The largest signed 64-bit value. With the lower bound of 0 in readNumbers, the cast to an
// unsigned seed in cmdTest keeps every accepted number as it is.
constexpr std::int64_t kMostSeed = 9223372036854775807;
constexpr std::int64_t kDefaultBudget = 1000000000;
constexpr std::int64_t kLeastBudget = 1000;
constexpr std::int64_t kMostBudget = 2305843009213693951;  // 2^61 - 1

struct TestSettings {
    std::int64_t turns = kDefaultTurns;
    std::int64_t seed = kDefaultSeed;
    std::int64_t budget = kDefaultBudget;
};

// The first malformed or out-of-range number, in the order of the help.
core::Result<TestSettings, std::string> readNumbers(Arguments const& arguments) {
    using Outcome = core::Result<TestSettings, std::string>;
    TestSettings settings;
    // Each number is checked before the next is read, so with both --turns=0 and a bad --seed only
    // the turns are reported. An option not given yields its default.
    NumberResult const turns = wholeNumberArgument(arguments, "turns", kDefaultTurns, 1, kMostTurns);
    if (!turns) return Outcome::failure(turns.error());
    NumberResult const seed = wholeNumberArgument(arguments, "seed", kDefaultSeed, 0, kMostSeed);
    if (!seed) return Outcome::failure(seed.error());
    NumberResult const budget = wholeNumberArgument(arguments, "budget", kDefaultBudget, kLeastBudget, kMostBudget);
    if (!budget) return Outcome::failure(budget.error());
    settings.turns = turns.value();
    settings.seed = seed.value();
    settings.budget = budget.value();
    return Outcome::success(settings);
}

}  // namespace

std::string_view testUsageText() noexcept {
    return "vastrel-sdk test: a mod's tests (docs/sdk/bots-and-arena.md).\n"
           "\n"
           "Usage:\n"
           "  vastrel-sdk test <mod> [options]\n"
           "\n"
           "Runs each test_ function of the mod's tests/test_*.py modules in the game's own Python\n"
           "(with the mod's ai/, scripts/ and tests/ folders at the root, and vastrel.testing), then\n"
           "a short game against the classic AI for each computer player the mod declares, which\n"
           "fails on any failed request (an exception, a wrong answer, a budget run out) or any\n"
           "failure of the mod's rules functions; a mod with rules scripts and no player plays one\n"
           "game between two classic AIs with its rules on. Each scenario the mod holds is then\n"
           "started and played for as many turns.\n"
           "\n"
           "Options:\n"
           "  --data=DIR       The game folder (or --classic-dir; default: the installed game)\n"
           "  --mod=OTHER      A mod it requires, when not in the mods folder (repeatable); --mods-dir=DIR\n"
           "  --turns=N        Turns of each game and scenario (default 10)\n"
           "  --seed=N         The games' seed, and that of vastrel.testing.game_view() (default 1)\n"
           "  --turn-based     Turn-based games (default: simultaneous)\n"
           "  --budget=N       Bytecodes each test may run (default 1000000000)\n"
           "  --no-games       Only the Python tests (no data set needed)\n"
           "  --no-tests       Only the games\n"
           "Exit status: 0 when everything passed, 1 when something failed, 2 for usage errors.\n";
}

int cmdTest(std::vector<std::string> const& arguments) {
    ArgumentsResult const parsed = parseArguments(arguments, 2, {"data", "classic-dir", "mod", "mods-dir", "turns", "seed", "budget"},
                                                  {"no-games", "no-tests", "turn-based", "help"});
    if (!parsed) return fail(parsed.error(), 2);
    Arguments const& given = parsed.value();
    // Comes before the count of mods, so that --help works with no mod named.
    if (hasSwitch(given, "help")) {
        std::string_view const usage = testUsageText();
        // The precision gives printf the length, as a string_view need not end in a null
        // character; printf wants it as an int.
        std::printf("%.*s", static_cast<int>(usage.size()), usage.data());
        return 0;
    }
    if (given.positional.size() != 1) return fail("test needs one mod (see vastrel-sdk test --help)", 2);
    core::Result<TestSettings, std::string> const numbers = readNumbers(given);
    if (!numbers) return fail(numbers.error(), 2);
    TestSettings const settings = numbers.value();

    std::string const modsFolder = argumentValue(given, "mods-dir", "");
    PackageResult found = findMod(given.positional.front(), modsFolder);
    if (!found) return fail(found.error(), 2);
    // A copy, as the next line moves the package out of `found` while the tests and games still
    // need it.
    mods::Package const mod = found.value();
    PackagesResult resolved = resolveMods({std::move(found).value()}, argumentValues(given, "mod"), modsFolder);
    if (!resolved) {
        std::string text = "the mods could not be loaded:";
        for (std::string const& problem : resolved.error()) text += "\n  " + problem;
        return fail(text, 2);
    }

    std::printf("Testing %s (%s)\n", shownText(mods::idAndVersion(mod)).c_str(),
                shownText(core::pathToUtf8(mod.folder)).c_str());
    // Flushed here and after the stages, so that what is done shows up even when stdout is a pipe
    // or a file and a long stage follows.
    std::fflush(stdout);

    // A failure here does not end the command. The Python tests still run, with null rules, and
    // the error becomes one failed entry under Games, so the status is then 1 and not 2. With
    // --no-games it adds nothing to the tally.
    DataSetResult dataSet = openDataSet(dataFolderArgument(given), std::move(resolved).value());
    // Borrowed from dataSet, which has to stay alive until the last game is over.
    game::Rules const* const rules = dataSet ? dataSet.value().rules.get() : nullptr;

    Tally tally;
    auto const seed = static_cast<std::uint64_t>(settings.seed);
    if (!hasSwitch(given, "no-tests")) {
        runPythonTests(mod, rules, seed, settings.budget, tally);
        std::fflush(stdout);
    }
    if (!hasSwitch(given, "no-games")) {
        auto const turns = static_cast<std::uint32_t>(settings.turns);
        if (rules != nullptr) {
            playTestGames(mod, *rules, seed, turns, hasSwitch(given, "turn-based"), tally);
            std::fflush(stdout);
            playTestScenarios(mod, *rules, turns, tally);
        } else {
            std::printf("Games:\n  FAIL  %s (or --no-games for the Python tests only)\n",
                        shownLines(dataSet.error()).c_str());
            // Counts once, whatever number of games and scenarios could not be played.
            ++tally.failed;
        }
    }
    std::printf("\n%d passed, %d failed, %d skipped\n", tally.passed, tally.failed, tally.skipped);
    std::fflush(stdout);
    // Skipped tests do not fail the run: 5 passed, 0 failed and 2 skipped gives 0.
    return tally.failed > 0 ? 1 : 0;
}

}  // namespace vastrel::sdktool
