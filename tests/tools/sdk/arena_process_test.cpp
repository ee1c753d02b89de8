// vastrel-sdk arena run as a program on the sample data set: what it prints
// on which stream, its exit status and the files it leaves, with few games of
// few turns so that every run stays short.

#include "core/build_platform.h"
#include "core/executable.h"
#include "script/json.h"
#include "tools/sdk/arena_command.h"
#include "tools/sdk/arena_files.h"
#include "tools/sdk/arena_reports.h"
#include "tools/sdk/game_folder.h"

#include "sdk_program.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace vastrel::sdktool {
namespace {

namespace fs = std::filesystem;
using script::Value;
using test::Outcome;
using vastrel::test::TempFolder;

std::string const kSample = (fs::path(VASTREL_TEST_DATA) / "classic").string();
// The paths stand in single quotes because the command goes through a shell and either may hold
// blanks. Python's -s keeps packages from the user's own folder out of the bot.
std::string const kAdmiral = std::string("external:'") + VASTREL_PYTHON + "' -s -m vastrel.bot admiral:Admiral --path '" +
                             VASTREL_TEST_BOTS + "'";

// The arguments after "arena", on the sample data set.
Outcome arena(std::vector<std::string> arguments, std::string const& program = VASTREL_SDK_PROGRAM) {
    // "arena" must be the first argument, as it picks the subcommand. The data set goes last, so
    // tests need not name it; `program` lets one test start a different executable.
    arguments.insert(arguments.begin(), "arena");
    arguments.push_back("--data=" + kSample);
    return test::runProgram(program, arguments);
}

std::string outOption(fs::path const& folder) { return "--out=" + folder.string(); }

std::vector<std::string> filesIn(fs::path const& folder) {
    std::vector<std::string> names;
    for (auto const& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    // A directory is listed in no particular order, so the names are sorted to compare them with a
    // fixed list.
    std::sort(names.begin(), names.end());
    return names;
}

void rewrite(fs::path const& file, Value const& value) {
    // The ASSERT leaves only this helper. The calling test goes on, with the failure recorded.
    ASSERT_EQ(writeTextFile(file, script::toJson(value, true).value() + "\n"), std::nullopt);
}

// A copy of the map with one key left out and the rest in their order; the original is not
// changed.
Value without(Value const& map, std::string_view key) {
    Value::Map kept;
    for (script::Entry const& entry : map.map()) {
        if (entry.key != key) kept.push_back(entry);
    }
    return Value(std::move(kept));
}

TEST(ArenaProgram, RefusedCommandLines) {
    TempFolder temp;
    // A setup with a single empire reads well but gives too few for a game.
    fs::path const oneEmpire = temp.write("one.toml", "[[empire]]\n");
    struct Case {
        char const* what;
        std::vector<std::string> arguments;
        std::string err;
    };
    // Two rows show the order of checks. With "--timeout=0" before "--games=0" it is --games that
    // is reported, so numbers are checked in the arena's order and not in that of the command
    // line. "--help" does not hide an unknown option. The largest seed allowed,
    // 4611686018427387903, is 2 to the power of 62 less 1.
    std::vector<Case> const cases = {
        {"a positional argument", {"foo", "--ai=builtin"},
         "unexpected argument 'foo' (see vastrel-sdk arena --help)"},
        {"no players", {"--games=2"}, "the arena needs players: --ai=SPEC, at least once (see vastrel-sdk arena --help)"},
        {"not a computer player", {"--ai=X=nonsense"}, "--ai=nonsense: not builtin, MOD:PLAYER or external:COMMAND"},
        {"an empty command", {"--ai=builtin", "--ai=external:"},
         "external: needs the bot's command, such as external:python3 -m vastrel.bot mybot:Mine"},
        {"a blank command", {"--ai=external:   "},
         "external: needs the bot's command, such as external:python3 -m vastrel.bot mybot:Mine"},
        {"a slot", {"--ai=external:0"},
         "--ai=external:0: the arena starts each game's bots itself: give the bot's command, not a slot"},
        {"a negative seed", {"--ai=builtin", "--seed=-1"},
         "--seed must be a whole number from 0 to 4611686018427387903"},
        {"the first bad number in order", {"--ai=builtin", "--timeout=0", "--games=0"},
         "--games must be a whole number from 1 to 100000"},
        {"an unknown option beside --help", {"--help", "--frob"}, "unknown option --frob (see --help)"},
        {"a value for a flag", {"--ai=builtin", "--no-swap=1"}, "--no-swap takes no value"},
        {"a setup of one empire", {"--ai=builtin", "--setup=" + oneEmpire.string()}, "a game needs two empires at least"},
        {"a race the data set lacks", {"--ai=builtin", "--race=Korvane", "--race=Nobody"},
         "--race: the data set has no race 'Nobody'"},
        {"a quadrant type the data set lacks", {"--ai=builtin", "--quadrant=Nowhere"},
         "--quadrant: the data set has no quadrant type 'Nowhere'"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> arguments = c.arguments;
        // Each case names the same output folder, which lets one check after the loop cover them
        // all.
        arguments.push_back(outOption(temp.path() / "out"));
        Outcome const run = arena(arguments);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "vastrel-sdk: " + c.err + "\n");
    }
    // Every refusal has to come before the output folder is made, including those that need the
    // setup file or the data set to be read first.
    EXPECT_FALSE(fs::exists(temp.path() / "out"));
}

// A ratings file that is there but cannot be used stops the arena before its
// first game, so that the run cannot rewrite it from its own games alone.
TEST(ArenaProgram, ARatingsFileThatCannotBeUsedIsLeftAsItIs) {
    TempFolder temp;
    // Three ways to be unusable: a comma too many, so it is no JSON; a rating that is text; and a
    // rating that is a whole number but the largest 64 bits can hold with a sign, which is refused
    // for its size.
    for (std::string const& text : {std::string(R"({"ratings":[{"name":"builtin","elo_tenths":15100,"games":2},]})"),
                                   std::string(R"({"ratings":[{"name":"builtin","elo_tenths":"high"}]})"),
                                   std::string(R"({"ratings":[{"name":"builtin","elo_tenths":9223372036854775807}]})")}) {
        SCOPED_TRACE(text);
        fs::path const ratings = temp.write("ratings.json", text);
        fs::path const out = temp.path() / "out";
        Outcome const run = arena({"--ai=builtin", "--games=1", "--turns=1", outOption(out), "--ratings=" + ratings.string()});
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        // rfind with position 0 can match only at the very start, so this asks whether the message
        // begins with the file's path.
        EXPECT_EQ(run.err.rfind("vastrel-sdk: " + ratings.string() + ": ", 0), 0u) << run.err;
        EXPECT_TRUE(run.err.ends_with(" (the ratings file is left as it is)\n")) << run.err;
        // Byte for byte the same, so the file was not even written back in another layout.
        EXPECT_EQ(vastrel::test::readFile(ratings), text);
        // A game's description is written before the game starts, so its absence shows that the
        // arena never got that far.
        EXPECT_FALSE(fs::exists(out / "games" / "game-0000.json"));
    }
}

TEST(ArenaProgram, HelpWinsOverAcceptedOptions) {
    // The positional argument would be refused without --help. Only options that are known and
    // well formed give way to help like this.
    Outcome const run = arena({"--ai=builtin", "--games=3", "--help", "positional"});
    EXPECT_EQ(run.status, 0);
    // Help asked for is a normal answer: it goes to standard output with status 0.
    EXPECT_EQ(run.out, arenaUsageText());
    EXPECT_EQ(run.err, "");
    std::string const usage(arenaUsageText());
    EXPECT_TRUE(usage.starts_with("vastrel-sdk arena: headless games between computer players"));
    EXPECT_NE(usage.find("\n  --allow-bot-commands\n"), std::string::npos);
}

// The start line's seat count and seeds, and who holds seat 0 of game 1.
TEST(ArenaProgram, SeatsAndSeeds) {
    TempFolder temp;
    fs::path const fourEmpires = temp.write("four.toml", "[[empire]]\n[[empire]]\n[[empire]]\n[[empire]]\n");
    struct Case {
        char const* what;
        std::vector<std::string> arguments;
        std::string start;
    };
    // A lone player still gets an opponent, itself, so there are 2 empires. The setup's four
    // empires win over --empires=2. In the last row the second game's seed goes one past the
    // largest value the option accepts, which is allowed because only the first seed is checked
    // against it.
    std::vector<Case> const cases = {
        {"one player", {"--ai=builtin"}, "2 empires each, seeds 1 to 2,"},
        {"two players and five empires", {"--ai=builtin", "--ai=Second=builtin", "--empires=5"},
         "5 empires each, seeds 1 to 2,"},
        {"a setup of four empires", {"--ai=builtin", "--empires=2", "--setup=" + fourEmpires.string()},
         "4 empires each, seeds 1 to 2,"},
        {"the largest seed",
         {"--ai=builtin", "--seed=4611686018427387903"},
         "2 empires each, seeds 4611686018427387903 to 4611686018427387904,"},
    };
    int n = 0;
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        // The folders are numbered in the order of the cases: "out1" below belongs to the second
        // one, with two players and five empires.
        fs::path const out = temp.path() / ("out" + std::to_string(n++));
        std::vector<std::string> arguments = c.arguments;
        for (std::string const& extra : {std::string("--games=2"), std::string("--turns=1"), outOption(out)}) {
            arguments.push_back(extra);
        }
        Outcome const run = arena(arguments);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_NE(run.out.find("Arena: 2 games of up to 1 turns, " + c.start), std::string::npos) << run.out;
    }
    // Game 1 moves every player one seat on: the second player sits first.
    auto const second = readJsonFile(temp.path() / "out1" / "games" / "game-0001.json");
    ASSERT_TRUE(second);
    Value const& seats = *second.value().find("seats");
    ASSERT_EQ(seats.list().size(), 5U);
    EXPECT_EQ(textField(seats.list()[0], "ai"), "Second");
    EXPECT_EQ(textField(seats.list()[1], "ai"), "builtin");
}

TEST(ArenaProgram, TwoGamesOfTwoBuiltInPlayersWriteTheReportsAndTheGames) {
    TempFolder temp;
    fs::path const out = temp.path() / "arena";
    // Two games at a time may finish in either order, so the lines about single games are searched
    // for one by one and not as one text.
    Outcome const run = arena({"--ai=builtin", "--ai=builtin", "--games=2", "--turns=3", "--jobs=2", outOption(out)});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_TRUE(run.out.starts_with("Arena: 2 games of up to 3 turns, 2 empires each, seeds 1 to 2, 2 at a time, in " +
                                    out.string() + "\n"))
        << run.out;
    EXPECT_NE(run.out.find("game 1/2, seed 1: "), std::string::npos);
    EXPECT_NE(run.out.find("game 2/2, seed 2: "), std::string::npos);
    EXPECT_NE(run.out.find("\nplayer     games  wins   win%     score"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\nbuiltin        2 "), std::string::npos);
    // Both players give the same spec and no name, so the second is made "builtin #2" and keeps a
    // row of its own.
    EXPECT_NE(run.out.find("\nbuiltin #2     2 "), std::string::npos);
    EXPECT_NE(run.out.find("\n2 games in "), std::string::npos);
    EXPECT_NE(run.out.find("; report in " + out.string() + " (report.json, report.csv, games.csv, over_time.csv)\n"),
              std::string::npos);
    EXPECT_EQ(run.out.find("failed"), std::string::npos);

    // The lists are complete: no "python" folder and no bot logs, as no external bot takes part.
    EXPECT_EQ(filesIn(out), (std::vector<std::string>{"games", "games.csv", "over_time.csv", "report.csv", "report.json"}));
    EXPECT_EQ(filesIn(out / "games"),
              (std::vector<std::string>{"game-0000.gam", "game-0000.json", "game-0000.log", "game-0000.result.json",
                                        "game-0001.gam", "game-0001.json", "game-0001.log", "game-0001.result.json"}));
    // Its reals are no JSON the engine reads back: look at the text.
    std::string const report = vastrel::test::readFile(out / "report.json");
    // The keys are matched in their written order and without blanks, so a change to the report's
    // layout shows here.
    EXPECT_NE(report.find("\"failed_games\":[],\"ais\":[{\"name\":\"builtin\",\"spec\":\"builtin\",\"games\":2,"),
              std::string::npos)
        << report;
    EXPECT_NE(report.find("{\"name\":\"builtin #2\",\"spec\":\"builtin\",\"games\":2,"), std::string::npos);
    EXPECT_NE(report.find("\"games\":[{\"game\":0,\"seed\":1,"), std::string::npos);
    EXPECT_NE(report.find("},{\"game\":1,\"seed\":2,"), std::string::npos);
    // A line per seat of each game.
    std::string const games = vastrel::test::readFile(out / "games.csv");
    // One heading line and 2 games of 2 seats each make 5 lines.
    EXPECT_EQ(std::count(games.begin(), games.end(), '\n'), 5);
}

// The README's own job, shortened: four built-in players, two games.
TEST(ArenaProgram, FourBuiltInPlayersShowInTheSummary) {
    TempFolder temp;
    // --empires is not given; the four seats come from the number of players.
    Outcome const run = arena({"--ai=builtin", "--ai=builtin", "--ai=builtin", "--ai=builtin", "--games=2",
                               "--turns=10", outOption(temp.path() / "arena")});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("4 empires each"), std::string::npos);
    for (std::string const row : {"\nbuiltin        2 ", "\nbuiltin #2     2 ", "\nbuiltin #3     2 ",
                                  "\nbuiltin #4     2 "}) {
        EXPECT_NE(run.out.find(row), std::string::npos) << row << run.out;
    }
    EXPECT_NE(run.out.find("\n2 games in "), std::string::npos);
}

TEST(ArenaProgram, OneGameWithFourJobsStartsOneChild) {
    TempFolder temp;
    fs::path const out = temp.path() / "arena";
    // More jobs than games must not start a game twice or invent another: the files are those of
    // game 0 alone.
    Outcome const run = arena({"--ai=builtin", "--games=1", "--turns=1", "--jobs=4", outOption(out)});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(filesIn(out / "games"), (std::vector<std::string>{"game-0000.gam", "game-0000.json", "game-0000.log",
                                                                "game-0000.result.json"}));
}

// The arena starts the vastrel-sdk beside the running program, whatever that
// is called: here one that ends at once with 0 and writes nothing.
TEST(ArenaProgram, ChildrenThatLeaveNoResultFailTheirGames) {
    TempFolder temp;
    // The program gets another name and a folder of its own, so that the vastrel-sdk it finds
    // beside it is the one placed there by this test.
    fs::path const tool = temp.path() / core::executableName("arena-tool");
    std::error_code linked;
    // A hard link saves copying the program but cannot cross file systems. The error_code form
    // reports that instead of throwing, and the copy takes over.
    fs::create_hard_link(VASTREL_SDK_PROGRAM, tool, linked);
    if (linked) fs::copy_file(VASTREL_SDK_PROGRAM, tool);
    if (core::kBuildPlatform == core::Platform::Windows) {
        // Windows starts no scripts: a program that writes nothing and ends with 0.
        fs::copy_file(VASTREL_TEST_RECORDER, temp.path() / core::executableName("vastrel-sdk"));
    } else {
        fs::path const child = temp.write("vastrel-sdk", "#!/bin/sh\nexit 0\n");
        // A script has to be executable to be started, and a freshly written file usually is not.
        fs::permissions(child, fs::perms::owner_all);
    }
    fs::path const out = temp.path() / "arena";

    // One job at a time makes game 0 fail first, so the message that ends the output is known.
    Outcome const run = arena({"--ai=builtin", "--games=2", "--jobs=1", outOption(out)}, tool.string());
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "");
    // The child ended with 0, yet the game counts as failed: what decides is whether it left a
    // result. The exit status is only reported.
    std::string const first = "game 0 (seed 1) failed (exit 0): see " + (out / "games" / "game-0000").string() + ".log";
    EXPECT_NE(run.out.find("\n" + first + "\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\ngame 1 (seed 2) failed (exit 0): see "), std::string::npos);
    EXPECT_NE(run.out.find("\n0 games in "), std::string::npos);
    // The closing line counts all failures but quotes the first alone.
    EXPECT_TRUE(run.out.ends_with("\n2 games failed: " + first + "\n")) << run.out;
    // The reports are written even when no game succeeded, so a reader finds the failures
    // recorded.
    for (char const* report : {"report.json", "report.csv", "games.csv", "over_time.csv"}) {
        EXPECT_TRUE(fs::exists(out / report)) << report;
    }
    std::string const report = vastrel::test::readFile(out / "report.json");
    // The path is escaped the way the report does it, which matters for the backslashes of
    // Windows.
    EXPECT_NE(report.find("\"failed_games\":[" + jsonString(first) + ","), std::string::npos) << report;
    EXPECT_TRUE(report.ends_with(",\"games\":[]}\n")) << report;
}

TEST(ArenaProgram, AnExternalBotPlaysItsSeatWithThePackageOfTheRun) {
    TempFolder temp;
    fs::path const out = temp.path() / "arena";
    Outcome const run =
        arena({"--ai=builtin", "--ai=Admiral=" + kAdmiral, "--games=1", "--turns=3", outOption(out)});
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    // The run carries its own copy of the Python package under the output folder. It is laid out
    // when an external bot takes part.
    EXPECT_TRUE(fs::is_regular_file(out / "python" / "vastrel" / "__init__.py"));
    EXPECT_NE(run.out.find("\nAdmiral      1     1 100.0%"), std::string::npos) << run.out;
    // The log is numbered by seat. Game 0 seats the players as given, so the second one, Admiral,
    // has slot 1.
    std::string const log = vastrel::test::readFile(out / "games" / "game-0000-bots" / "bot-1.log");
    EXPECT_NE(log.find("Admiral plays slot 1"), std::string::npos) << log;
    auto const result = readJsonFile(out / "games" / "game-0000.result.json");
    ASSERT_TRUE(result);
    Value const& seat = result.value().find("seats")->list()[1];
    EXPECT_EQ(textField(seat, "ai"), "Admiral");
    // The defaults are chosen to fail: a missing "requests" reads as 0, which is not above 0, and
    // a missing "failures" or "fallbacks" reads as -1.
    EXPECT_GT(intField(seat, "requests", 0), 0);
    EXPECT_EQ(intField(seat, "failures", -1), 0);
    // No fallbacks means that the bot answered for itself on every turn that counts it, so its win
    // is not the built-in player's.
    EXPECT_EQ(intField(seat, "fallbacks", -1), 0);

    // Played again, its command runs only when allowed, and is shown first.
    std::string const description = (out / "games" / "game-0000.json").string();
    // A description may come from someone else, and replaying it would run any command written in
    // it. Without the extra option the replay stops with status 2 and lists the commands by seat.
    Outcome const refused = arena({"--replay=" + description});
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(refused.err, "vastrel-sdk: " + description +
                               ": its external bots run these commands through the system's shell; read them and "
                               "give --allow-bot-commands to run them:\n  seat 1: " +
                               kAdmiral.substr(9) + "\n");
    Outcome const allowed = arena({"--replay=" + description, "--allow-bot-commands"});
    EXPECT_EQ(allowed.status, 0) << allowed.err;
    // Even when allowed, the command is printed before the game's outcome.
    EXPECT_TRUE(allowed.out.starts_with("Playing game 0 (seed 1) again...\nSeat 1 runs the bot command: " +
                                        kAdmiral.substr(9) + "\nFinal turn "))
        << allowed.out;
}

TEST(ArenaProgram, ReplaysCompareTheirChecksumWithTheRecordedOne) {
    TempFolder temp;
    fs::path const out = temp.path() / "arena";
    ASSERT_EQ(arena({"--ai=builtin", "--ai=builtin", "--games=1", "--turns=3", outOption(out)}).status, 0);
    fs::path const description = out / "games" / "game-0000.json";
    fs::path const result = out / "games" / "game-0000.result.json";
    std::string const checksum = textField(readJsonFile(result).value(), "checksum");
    // Taken from the result before the test changes it, so every later replay is held against the
    // game as first played.
    std::string const final = "Playing game 0 (seed 1) again...\nFinal turn " +
                              std::to_string(intField(readJsonFile(result).value(), "final_turn", -1)) + ", checksum " +
                              checksum;

    // A replay saves nothing.
    fs::remove(out / "games" / "game-0000.gam");
    // Ignored beside --replay: --ai, --games and positional arguments.
    Outcome const first = arena({"--replay=" + description.string(), "--ai=nonsense", "--games=0", "word"});
    // The path may follow as an argument of its own as well as after "=".
    Outcome const second = arena({"--replay", description.string()});
    EXPECT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(first.out, final + ": the same as when it was played.\n");
    EXPECT_EQ(second.out, first.out);
    EXPECT_FALSE(fs::exists(out / "games" / "game-0000.gam"));

    // The result file stays but has no checksum. That reads as an empty text, which differs from
    // the real one, so the replay reports a mismatch with nothing between "checksum" and the full
    // stop and ends with 1.
    rewrite(result, without(readJsonFile(result).value(), "checksum"));
    Outcome const unrecorded = arena({"--replay=" + description.string()});
    EXPECT_EQ(unrecorded.status, 1);
    EXPECT_EQ(unrecorded.out, final + ": the game was played to checksum . An external bot that is not "
                                      "deterministic, or other data or mods, explain it.\n");

    // Without a "result" path in the description there is nothing to compare with. That is no
    // failure: the replay prints its checksum, says so and ends with 0.
    rewrite(description, without(readJsonFile(description).value(), "result"));
    Outcome const nothing = arena({"--replay=" + description.string()});
    EXPECT_EQ(nothing.status, 0);
    EXPECT_EQ(nothing.out, final + " (no recorded result to compare)\n");

    // A field of the wrong kind is the description's fault, named before any play.
    Value twoTurns = readJsonFile(description).value();
    // The file has already lost its "result" above; only "turns" is new, and it is refused before
    // the "Playing game" line is printed.
    twoTurns.set("turns", "two");
    rewrite(description, twoTurns);
    Outcome const wrongKind = arena({"--replay=" + description.string()});
    EXPECT_EQ(wrongKind.status, 2);
    EXPECT_EQ(wrongKind.out, "");
    EXPECT_EQ(wrongKind.err,
              "vastrel-sdk: " + description.string() + ": 'turns' should be a whole number from 1 to 100000\n");

    Outcome const missing = arena({"--replay=" + (out / "none.json").string()});
    EXPECT_EQ(missing.status, 2);
    EXPECT_EQ(missing.err, "vastrel-sdk: " + (out / "none.json").string() + ": no such file\n");
}

}  // namespace
}  // namespace vastrel::sdktool
