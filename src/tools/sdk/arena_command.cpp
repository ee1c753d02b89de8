/*
 * Runs a series of games: cmdArena checks the command line, mods, data set, setup and players
 * before a game starts, and gathers what holds for the whole run in an Arena. playGames then
 * writes a description file per game, starts a child process on it and reads the result file back,
 * with up to the chosen number of children at once. Results are kept by game number and folded
 * into statistics and ratings after the last child has ended, so the order in which children
 * finish does not affect them. Refused input ends with status 2, a failed game with 1.
 */
#include "tools/sdk/arena_command.h"

#include "core/control_characters.h"
#include "core/executable.h"
#include "core/process.h"
#include "core/text_encoding.h"
#include "game/codec/data_set_identity.h"
#include "mods/enable.h"
#include "script/json.h"
#include "sdk/sessions/player_setup.h"
#include "tools/sdk/arena_description.h"
#include "tools/sdk/arena_ratings.h"
#include "tools/sdk/arena_replay.h"
#include "tools/sdk/arena_reports.h"
#include "tools/sdk/arena_results.h"
#include "tools/sdk/arena_summary.h"
#include "tools/sdk/data_set.h"
#include "tools/sdk/find_mods.h"
#include "tools/sdk/game_folder.h"
#include "tools/sdk/options.h"
#include "tools/sdk/python_package.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <system_error>
#include <thread>

namespace vastrel::sdktool {

using script::Value;

namespace {

constexpr std::string_view kUsage =
    "vastrel-sdk arena: headless games between computer players (docs/sdk/bots-and-arena.md).\n"
    "\n"
    "Usage:\n"
    "  vastrel-sdk arena --ai=SPEC --ai=SPEC [--ai=SPEC...] [options]\n"
    "  vastrel-sdk arena --replay=DIR/games/game-0003.json [--allow-bot-commands]\n"
    "\n"
    "Each --ai is one computer player, NAME=SPEC to name it in the report:\n"
    "  builtin                  the classic AI\n"
    "  MOD:PLAYER               a player a mod declares ([[ai.players]]; give the mod with --mod)\n"
    "  external:COMMAND         an external bot: COMMAND (run by the system's shell) is started\n"
    "                           for each game it plays, with VASTREL_BOT_HOST, _PORT, _TOKEN and\n"
    "                           _SLOT in its environment, and PYTHONPATH reaching Vastrel's\n"
    "                           vastrel package, e.g. external:python3 -m vastrel.bot mybot:Mine\n"
    "\n"
    "Options:\n"
    "  --games=N           Games to play (default 10)\n"
    "  --turns=N           Game turns per game at most (default 100); a game also ends at a\n"
    "                      victory or when one empire is left\n"
    "  --seed=N            Game i (from 0) has the seed N + i (default 1)\n"
    "  --jobs=N            Games played at once, each in a process of its own (default: the\n"
    "                      computer's cores, at most 4)\n"
    "  --empires=N         Empires per game (default: one per --ai)\n"
    "  --no-swap           Keep each player in its seat; by default game i moves every player\n"
    "                      i seats on, so that each plays every position and race\n"
    "  --setup=FILE.toml   Options and empires from a server setup file (docs/MULTIPLAYER.md);\n"
    "                      its seed and players are the arena's\n"
    "  --systems=N, --quadrant-size=0|1|2, --quadrant=NAME, --turn-based, --race=NAME...\n"
    "                      The galaxy and the races (default: small quadrant, simultaneous\n"
    "                      turns, races drawn from each game's seed)\n"
    "  --data=DIR          The game folder (or --classic-dir; default: the installed game)\n"
    "  --mod=MOD           A mod to play with (repeatable, in load order); --mods-dir=DIR\n"
    "  --timeout=SEC       An external bot's time per request (default 60)\n"
    "  --out=DIR           Where the report and games go (default ./arena)\n"
    "  --ratings=FILE      Elo ratings kept across runs (read, then updated)\n"
    "  --allow-bot-commands\n"
    "                      With --replay: run the external bots' commands that the game's\n"
    "                      description holds (each is shown first); without it such a\n"
    "                      description is refused, since its commands run on this computer\n"
    "\n"
    "It writes DIR/report.json, DIR/report.csv (one line per player), DIR/games.csv (one line\n"
    "per player and game), DIR/over_time.csv (each player's means turn by turn) and, per game,\n"
    "DIR/games/game-NNNN.gam (the final state, which the game opens), game-NNNN.json (what\n"
    "--replay plays again) and game-NNNN.log.\n";

// Option names without their dashes, those that take a value here and the plain switches below. A
// new option has to be entered in one of the two lists as well as in kUsage and where its value is
// read.
std::vector<std::string_view> const kValued{"ai",      "games",       "turns",    "seed",      "jobs",
                                            "empires", "systems",     "quadrant-size", "timeout", "setup",
                                            "quadrant", "race",       "data",     "classic-dir", "mod",
                                            "mods-dir", "out",        "ratings",  "replay"};
std::vector<std::string_view> const kSwitches{"turn-based", "no-swap", "help", "allow-bot-commands"};

// A spec of up to 48 bytes is used whole as a name; a longer one keeps 45 bytes and gets "...",
// which makes 48 again. Change the two together. A " #2" added later comes on top of that length.
constexpr std::size_t kLongestName = 48;
constexpr std::size_t kCutName = 45;
constexpr auto kPoll = std::chrono::milliseconds(20);

// The values a run works with once readNumbers has checked them. The defaults here are overwritten
// from that function's table, whose fallbacks are the ones that count: jobs, for example, becomes
// defaultJobs() and not 1. Zero empires asks for no particular number and leaves the choice to
// cmdArena.
struct Numbers {
    std::int64_t games = 10;
    std::int64_t turns = 100;
    std::int64_t seed = 1;
    std::int64_t jobs = 1;
    std::int64_t empires = 0;
    std::int64_t systems = 0;
    std::int64_t quadrantSize = 0;
    std::int64_t timeout = 60;
};

// The standard library may answer 0 when it cannot tell the number of cores, which counts as one
// here. So 0 gives 1 job, 2 gives 2 and 16 gives 4.
std::int64_t defaultJobs() {
    unsigned const cores = std::thread::hardware_concurrency();
    return std::min<std::int64_t>(cores == 0 ? 1 : cores, 4);
}

// All are read first; the first bad one in this order is the one reported.
core::Result<Numbers, std::string> readNumbers(Arguments const& arguments) {
    // One row per numeric option. The pointer to member says which field of Numbers the row fills,
    // so a single loop serves them all and a new number needs a field, a row and an entry in
    // kValued.
    struct Spec {
        std::string_view name;
        std::int64_t Numbers::*field;
        std::int64_t fallback;
        std::int64_t minimum;
        std::int64_t maximum;
    };
    // The seed stops at 2^62 - 1, which leaves room for adding a game's index (below 100,000) in
    // signed 64-bit arithmetic without overflow. The ranges of turns, systems, quadrant-size and
    // timeout are repeated in descriptionProblem, the timeout there in milliseconds; widen both or
    // a description written here would be refused there.
    Spec const specs[] = {
        {"games", &Numbers::games, 10, 1, 100'000},
        {"turns", &Numbers::turns, 100, 1, 100'000},
        {"seed", &Numbers::seed, 1, 0, 4'611'686'018'427'387'903},
        {"jobs", &Numbers::jobs, defaultJobs(), 1, 64},
        {"empires", &Numbers::empires, 0, 0, 20},
        {"systems", &Numbers::systems, 0, 0, 500},
        {"quadrant-size", &Numbers::quadrantSize, 0, 0, 2},
        {"timeout", &Numbers::timeout, 60, 1, 604'800},
    };
    Numbers numbers;
    std::optional<std::string> firstError;
    for (Spec const& spec : specs) {
        NumberResult const read = wholeNumberArgument(arguments, spec.name, spec.fallback, spec.minimum, spec.maximum);
        if (read) {
            numbers.*spec.field = read.value();
        } else if (!firstError) {
            // A later error is dropped, but the loop goes on; numbers is not handed out once there
            // is an error, so a field left at its default cannot slip into a run.
            firstError = read.error();
        }
    }
    if (firstError) return core::Result<Numbers, std::string>::failure(*firstError);
    return core::Result<Numbers, std::string>::success(numbers);
}

// Empty text is not a number, hence the test before all_of, which would be true for it. The
// comparison with '0' and '9' does not depend on the locale.
bool onlyDigits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Strips spaces and tabs, not line breaks, and gives an empty view for text made of nothing else.
// For "  ab " first is 2 and last is 3, so 2 characters remain. The result points into the
// caller's text and must not outlive it.
std::string_view trimmed(std::string_view text) {
    std::size_t const first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    std::size_t const last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// A child that has been started and whose end has not been seen yet. The index counts from 0 and
// is what ties the process to its files, its seed and its place among the results.
struct RunningGame {
    std::int64_t index = 0;
    core::ChildProcess process;
    std::chrono::steady_clock::time_point started;
};

// The steady clock does not jump when the computer's time is set, so a duration cannot turn out
// negative.
double secondsSince(std::chrono::steady_clock::time_point start) {
    auto const elapsed = std::chrono::steady_clock::now() - start;
    return static_cast<double>(std::chrono::duration_cast<std::chrono::nanoseconds>(elapsed).count()) / 1e9;
}

// "nobody", or the last seat whose empire won, as "AI (EMPIRE)".
std::string winnerText(Value const& result) {
    std::string winner = "nobody";
    // The two fallbacks differ on purpose of the comparison below: a result without a winner (-1)
    // does not match a seat without an empire (0), and the answer stays "nobody".
    std::int64_t const won = intField(result, "winner", -1);
    Value const* const seats = result.isMap() ? result.find("seats") : nullptr;
    if (!seats || !seats->isList()) return winner;
    for (Value const& seat : seats->list()) {
        if (intField(seat, "empire", 0) == won) {
            winner = fmt::format("{} ({})", textField(seat, "ai"), textField(seat, "name"));
        }
    }
    return winner;
}

// Adds up the failures of the seats; a result without a list of seats, or a seat without the
// field, counts as 0.
std::int64_t failedRequests(Value const& result) {
    std::int64_t failures = 0;
    Value const* const seats = result.isMap() ? result.find("seats") : nullptr;
    if (!seats || !seats->isList()) return 0;
    for (Value const& seat : seats->list()) failures += intField(seat, "failures", 0);
    return failures;
}

void printGameLine(Value const& result, std::int64_t index, Numbers const& numbers, double seconds) {
    std::int64_t const failures = failedRequests(result);
    std::string const suffix = failures > 0 ? fmt::format(", {} failed requests", failures) : std::string();
    // The index is shown from 1 here, while file names count from 0: with 10 games and seed 1,
    // index 2 prints "game 3/10, seed 3" and its files are called game-0002. The casts match %lld
    // on platforms where std::int64_t is a long.
    std::printf("game %lld/%lld, seed %lld: %s won by %s after %lld turns%s (%.1f s)\n",
                static_cast<long long>(index + 1), static_cast<long long>(numbers.games),
                static_cast<long long>(numbers.seed + index), winnerText(result).c_str(),
                textField(result, "won_by").c_str(), static_cast<long long>(intField(result, "turns_played", 0)),
                suffix.c_str(), seconds);
}

// Everything a run has fixed before its first game.
struct Arena {
    // What describeArenaGame needs to write any game of the run; it stays the same from game to
    // game, and the game's number supplies the rest.
    ArenaRun run;
    Numbers numbers;
    std::filesystem::path program;  // the child: vastrel-sdk beside this program
    // Filled with names, starting ratings and settings before play; the games and failures are
    // added as the run goes on.
    ArenaReport report;
    std::string ratingsFile;
};

// Plays every game; the kept results wait by index. An error text when the
// run cannot go on (a description or a child that cannot be made).
std::optional<int> playGames(Arena const& arena, std::map<std::int64_t, Value>& results,
                             std::vector<std::string>& failures) {
    // The folder has to exist already; cmdArena creates it before calling. The outer loop
    // alternates between filling free places and collecting children that have ended. A returned
    // number is the exit status to stop with, and nullopt means that every game has been played,
    // whether or not it succeeded.
    std::filesystem::path const games = arena.run.outFolder / "games";
    std::vector<RunningGame> running;
    std::int64_t next = 0;
    while (true) {
        // Tops up to the allowed number of children. With jobs=4 and 10 games, games 0 to 3 start
        // at once and game 4 as soon as one of them has been collected, whichever it is.
        while (static_cast<std::int64_t>(running.size()) < arena.numbers.jobs && next < arena.numbers.games) {
            std::string const stem = arenaGameStem(static_cast<std::uint64_t>(next));
            std::filesystem::path const file = games / (stem + ".json");
            Value const description = describeArenaGame(arena.run, static_cast<std::uint64_t>(next));
            auto const text = script::toJson(description, true);
            // writeTextFile gives something that tests true when it fails, the reverse of the
            // conversion before it. The description must be complete on disk before the child
            // starts, since the child gets nothing but its path.
            if (!text || writeTextFile(file, text.value() + "\n")) {
                return fail(fmt::format("{}: could not be written", core::pathToUtf8(file)), 1);
            }
            // An older run's result must not pass for this one's.
            std::error_code ignored;
            // The error code keeps remove from throwing; that there is nothing to remove is the
            // usual case in a new folder.
            std::filesystem::remove(core::pathFromUtf8(textField(description, "result")), ignored);

            core::ChildOptions child;
            child.arguments = {core::pathToUtf8(arena.program), "arena-game", core::pathToUtf8(file)};
            // With several children at once, a log for each keeps their output apart and off the
            // console; a failure message points to it.
            child.outputFile = games / (stem + ".log");
            auto started = core::ChildProcess::start(child);
            if (auto const* error = std::get_if<std::string>(&started)) return fail(*error, 1);
            running.push_back({next, std::move(std::get<core::ChildProcess>(started)), std::chrono::steady_clock::now()});
            ++next;
        }
        // Both halves are needed: games may still be running after the last has started, and
        // between two rounds there may be none running while some still wait to start.
        if (running.empty() && next >= arena.numbers.games) return std::nullopt;

        // The iterator moves on in two ways: by hand past a child that still runs, and through the
        // return value of erase for one that has ended, because erase invalidates it. A plain ++
        // in the loop header would skip games or step past the end.
        for (auto game = running.begin(); game != running.end();) {
            std::optional<int> const code = game->process.exitCode();
            if (!code) {
                ++game;
                continue;
            }
            double const seconds = secondsSince(game->started);
            std::string const stem = arenaGameStem(static_cast<std::uint64_t>(game->index));
            std::optional<Value> result;
            // A status of 0 is not enough: without a readable result file the game counts as
            // failed as well, and the message then says "exit 0". This path has to stay the one
            // describeArenaGame stores under "result".
            if (*code == 0) {
                JsonFileResult read = readJsonFile(games / (stem + ".result.json"));
                if (read) result = std::move(read).value();
            }
            if (!result) {
                std::string const failure =
                    fmt::format("game {} (seed {}) failed (exit {}): see {}.log", game->index,
                                arena.numbers.seed + game->index, *code, core::pathToUtf8(games / stem));
                std::printf("%s\n", failure.c_str());
                // A failed game does not stop the run. It leaves a gap in results, is listed in
                // the report and makes the final status 1.
                failures.push_back(failure);
            } else {
                printGameLine(*result, game->index, arena.numbers, seconds);
                results.emplace(game->index, std::move(*result));
            }
            // Output to a file or pipe is buffered in blocks, so without the flush a long run
            // would show no progress there.
            std::fflush(stdout);
            game = running.erase(game);
        }
        // Waits only while a child is running, to keep the polling from using up a core. When the
        // last one of a round has just been erased, the loop goes straight on to start more or to
        // return.
        if (!running.empty()) std::this_thread::sleep_for(kPoll);
    }
}

// The settings written into the report. Call it after the seat count and the setup have been
// worked out, as it records the values in force rather than the options as typed: "seats" may be
// larger than --empires, and "mods" holds absolute folders.
Value settingsOf(Arena const& arena, DataSet const& dataSet, std::vector<std::string> const& modFolders) {
    Value settings(Value::Map{});
    settings.set("games", arena.numbers.games);
    settings.set("turns", arena.numbers.turns);
    settings.set("seed", arena.numbers.seed);
    settings.set("jobs", arena.numbers.jobs);
    settings.set("seats", static_cast<std::int64_t>(arena.run.seats));
    settings.set("swap", !hasSwitch(arena.run.options, "no-swap"));
    settings.set("turn_based", arena.run.setup.turnBased);
    settings.set("data", core::pathToUtf8(dataSet.gameFolder));
    settings.set("data_set", game::dataSetIdentity(*dataSet.rules));
    settings.set("mods", textListValue(modFolders));
    return settings;
}

}  // namespace

std::string_view arenaUsageText() { return kUsage; }

// A text before the first '=' is a name only if it is not empty and has no colon or space.
// "A=builtin" gives name A and spec "builtin", whereas "external:env X=1 bot" stays whole, because
// its '=' belongs to the command and "external:env X" is no name.
ArenaPlayerResult parseArenaPlayer(std::string_view value) {
    ArenaPlayer player;
    std::string_view spec = value;
    std::size_t const equals = value.find('=');
    if (equals != std::string_view::npos && equals > 0) {
        std::string_view const name = value.substr(0, equals);
        if (name.find_first_of(": ") == std::string_view::npos) {
            player.name = std::string(name);
            spec = value.substr(equals + 1);
        }
    }
    player.spec = std::string(spec);
    constexpr std::string_view kExternal = "external:";
    if (spec.size() >= kExternal.size() && spec.starts_with(kExternal)) {
        // The command is kept without the blanks around it, while player.spec keeps the text as
        // given, for messages and reports.
        std::string_view const command = trimmed(spec.substr(kExternal.size()));
        if (command.empty()) {
            return ArenaPlayerResult::failure(
                "external: needs the bot's command, such as external:python3 -m vastrel.bot mybot:Mine");
        }
        // Digits alone, as in "external:3", would be a slot number. Slots are not chosen by the
        // user here: seatsOf sets one for each external seat of every game.
        if (onlyDigits(command)) {
            return ArenaPlayerResult::failure(fmt::format(
                "--ai={}: the arena starts each game's bots itself: give the bot's command, not a slot", spec));
        }
        // This branch returns before parseComputerPlayer, and it is the one place where command is
        // set. A non-empty command therefore marks an external player, which cmdArena relies on
        // later.
        player.computerPlayer.kind = game::ComputerPlayerKind::External;
        player.command = std::string(command);
        return ArenaPlayerResult::success(std::move(player));
    }
    std::optional<game::ComputerPlayer> const parsed = game::parseComputerPlayer(spec);
    if (!parsed) {
        return ArenaPlayerResult::failure(fmt::format("--ai={}: not builtin, MOD:PLAYER or external:COMMAND", spec));
    }
    player.computerPlayer = *parsed;
    return ArenaPlayerResult::success(std::move(player));
}

// Statistics and ratings are looked up by name, so the same AI entered twice needs two names to be
// counted apart. Run it before any of them are made.
void nameArenaPlayers(std::vector<ArenaPlayer>& players) {
    std::map<std::string, std::size_t, std::less<>> seen;
    for (ArenaPlayer& player : players) {
        if (player.name.empty()) {
            player.name = player.spec.size() <= kLongestName ? player.spec : player.spec.substr(0, kCutName) + "...";
        }
        // Counts the name before a suffix is added, so three players called "builtin" become
        // "builtin", "builtin #2" and "builtin #3".
        std::size_t const count = ++seen[player.name];
        if (count >= 2) player.name += fmt::format(" #{}", count);
    }
}

int cmdArena(std::vector<std::string> const& arguments) {
    // The 2 skips the program's name and "arena", which are part of the list.
    ArgumentsResult parsed = parseArguments(arguments, 2, kValued, kSwitches);
    if (!parsed) return fail(parsed.error(), 2);
    Arguments const& options = parsed.value();
    if (hasSwitch(options, "help")) {
        std::fwrite(kUsage.data(), 1, kUsage.size(), stdout);
        std::fflush(stdout);
        return 0;
    }
    // A replay takes its game from the description file and returns here, so of the other options
    // only --allow-bot-commands has an effect with it.
    if (options.values.contains("replay")) {
        return replayArenaGame(core::pathFromUtf8(argumentValue(options, "replay", "")),
                               hasSwitch(options, "allow-bot-commands"));
    }
    // Nothing the arena takes follows "--": it is refused like any word.
    std::optional<std::string> positional;
    if (!options.positional.empty()) {
        positional = options.positional.front();
    } else if (!options.passThrough.empty()) {
        positional = "--";
    }
    // The word is echoed to the terminal, where raw control characters could change what is
    // displayed; hence the escaping.
    if (positional) {
        return fail(fmt::format("unexpected argument '{}' (see vastrel-sdk arena --help)",
                                core::escapeControlCharacters(*positional)),
                    2);
    }

    Arena arena;
    for (std::string const& value : argumentValues(options, "ai")) {
        ArenaPlayerResult player = parseArenaPlayer(value);
        if (!player) return fail(player.error(), 2);
        arena.run.players.push_back(std::move(player).value());
    }
    if (arena.run.players.empty()) {
        return fail("the arena needs players: --ai=SPEC, at least once (see vastrel-sdk arena --help)", 2);
    }
    nameArenaPlayers(arena.run.players);

    auto numbers = readNumbers(options);
    if (!numbers) return fail(numbers.error(), 2);
    arena.numbers = numbers.value();

    std::vector<std::string> const modNames = argumentValues(options, "mod");
    LoadedModsResult packages = loadMods(modNames, argumentValue(options, "mods-dir", ""));
    if (!packages) return fail(packages.error(), 2);
    // The folders have to be collected now: the packages are moved into the data set just below
    // and cannot be read from this variable afterwards.
    std::vector<std::string> modFolders;
    for (mods::Package const& package : packages.value()) {
        modFolders.push_back(core::pathToUtf8(std::filesystem::absolute(package.folder)));
    }
    DataSetResult opened = openDataSet(dataFolderArgument(options), std::move(packages).value());
    if (!opened) return fail(opened.error(), 2);
    // A reference into opened, as rules is in turn, so opened has to live until the end of the
    // run.
    DataSet const& dataSet = opened.value();
    game::Rules const& rules = *dataSet.rules;

    SetupOptions& setup = arena.run.setup;
    std::string const setupFile = argumentValue(options, "setup", "");
    // An absolute path goes into the game descriptions, so that they name the same file whatever
    // folder a process is started in. Without the option the text stays empty instead of becoming
    // the current folder.
    if (!setupFile.empty()) setup.setup = core::pathToUtf8(std::filesystem::absolute(core::pathFromUtf8(setupFile)));
    setup.systems = static_cast<std::int32_t>(arena.numbers.systems);
    setup.quadrantSize = static_cast<std::int32_t>(arena.numbers.quadrantSize);
    setup.quadrant = argumentValue(options, "quadrant", "");
    setup.turnBased = hasSwitch(options, "turn-based");
    setup.races = argumentValues(options, "race");

    // A setup that lists two or more empires fixes the number of seats, and one that lists a
    // single empire is refused.
    CountResult const listed = setupEmpireCount(rules, setup.setup);
    if (!listed) return fail(listed.error(), 2);
    if (listed.value() == 1) return fail("a game needs two empires at least", 2);
    std::size_t const players = arena.run.players.size();
    // Without a list the largest wish wins, with two as the least. One --ai alone gives 2 seats,
    // both played by it; three players with --empires=5 give 5 seats, and with --empires=2 still
    // 3, so that no player is left out of a game.
    arena.run.seats = listed.value() >= 2
                          ? listed.value()
                          : std::max({std::size_t{2}, players, static_cast<std::size_t>(arena.numbers.empires)});

    // A trial with the first game's seed. The setup it makes is not used further; it serves to
    // report bad options once, here, rather than in every child's log.
    GameSetupResult const checked =
        matchSetup(rules, setup, static_cast<std::uint64_t>(arena.numbers.seed), arena.run.seats);
    if (!checked) return fail(checked.error(), 2);

    // Players are checked one at a time, each as the sole empire of a list, so that the message
    // can name the --ai value at fault.
    for (ArenaPlayer const& player : arena.run.players) {
        std::vector<game::EmpireSetup> empire(1);
        empire.front().computerPlayer = player.computerPlayer;
        std::vector<std::string> const problems = sdk::checkComputerPlayers(empire, mods::enabledPackages(rules));
        if (!problems.empty()) return fail(fmt::format("--ai={}: {}", player.spec, problems.front()), 2);
    }

    std::filesystem::path const out = std::filesystem::absolute(core::pathFromUtf8(argumentValue(options, "out", "arena")));
    std::error_code made;
    // A folder that is already there is no error, so a run may write into the folder of an earlier
    // one; playGames removes old result files game by game.
    std::filesystem::create_directories(out / "games", made);
    if (made) return fail(fmt::format("{}: {}", core::pathToUtf8(out), made.message()), 2);

    bool const external = std::any_of(arena.run.players.begin(), arena.run.players.end(),
                                      [](ArenaPlayer const& player) { return !player.command.empty(); });
    // Written once for the run and shared by the bots of all games through python_path in the
    // descriptions.
    if (external) {
        FolderResult const written = writePythonPackage(out / "python");
        if (!written) return fail(written.error(), 2);
        arena.run.pythonPath = core::pathToUtf8(written.value());
    }
    arena.program = core::executablePath() / core::executableName("vastrel-sdk");

    arena.run.seed = static_cast<std::uint64_t>(arena.numbers.seed);
    arena.run.turns = arena.numbers.turns;
    arena.run.dataFolder = dataSet.gameFolder;
    arena.run.mods = modNames;
    arena.run.options = options;
    arena.run.timeoutSeconds = arena.numbers.timeout;
    arena.run.outFolder = out;

    // The entries are made before the ratings are read into them, and in the order of the --ai
    // options.
    ArenaReport& report = arena.report;
    for (ArenaPlayer const& player : arena.run.players) {
        report.names.push_back(player.name);
        ArenaPlayerStats& stats = playerStats(report.players, player.name);
        stats.name = player.name;
        stats.spec = player.spec;
    }
    std::string const ratings = argumentValue(options, "ratings", "");
    bool const rated = options.values.contains("ratings");
    if (rated) {
        if (std::optional<std::string> const refused = readRatings(core::pathFromUtf8(ratings), report.players))
            return fail(*refused, 2);
    }
    report.settings = settingsOf(arena, dataSet, modFolders);

    // The last seed is seed + games - 1: seed 1 with 10 games covers 1 to 10.
    std::printf("Arena: %lld games of up to %lld turns, %zu empires each, seeds %lld to %lld, %lld at a time, in %s\n",
                static_cast<long long>(arena.numbers.games), static_cast<long long>(arena.numbers.turns),
                arena.run.seats, static_cast<long long>(arena.numbers.seed),
                static_cast<long long>(arena.numbers.seed + arena.numbers.games - 1),
                static_cast<long long>(arena.numbers.jobs), core::pathToUtf8(out).c_str());
    std::fflush(stdout);

    auto const start = std::chrono::steady_clock::now();
    std::map<std::int64_t, Value> results;
    // When the run cannot go on, no report is written and the ratings file is left as it was.
    if (std::optional<int> const stopped = playGames(arena, results, report.failures)) return *stopped;

    // The map yields the games by number, not in the order they ended. Elo ratings depend on the
    // order of the games, so this keeps them the same for any --jobs value, given the same
    // results. The move comes last because the two calls before it still read the result.
    for (auto& [index, result] : results) {
        addArenaResult(result, report.players);
        rateArenaGame(result, report.players);
        report.games.push_back(std::move(result));
    }
    double const seconds = secondsSince(start);
    writeArenaReports(out, report, seconds);
    if (rated) (void)writeRatingsFile(core::pathFromUtf8(ratings), report.players);
    printArenaSummary(report, out, seconds);
    // Reports and ratings cover the games that were played even when others failed; the status
    // tells a script that some are missing.
    return report.failures.empty() ? 0 : 1;
}

}  // namespace vastrel::sdktool
