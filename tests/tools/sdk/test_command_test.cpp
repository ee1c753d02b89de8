// vastrel-sdk test run as a program over the small mods of tests/data/sdk/test
// and the sample data set: what it prints on both streams and its exit
// status, for the command line, the mod's Python tests, the games and the
// scenarios.

#include "tools/sdk/test_command.h"

#include "sdk_program.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

namespace vastrel::sdktool {
namespace {

namespace fs = std::filesystem;
using test::Outcome;

// Each test here starts vastrel-sdk as a child process through runSdkProgram and compares its exit
// status, standard output and standard error with texts written out in the test. Running times are
// first replaced by N, and resultLines also drops the deeply indented lines, so that whole outputs
// can be compared exactly. Where the dropped lines matter, a test searches the raw output for them
// instead. The tests share nothing but constant strings and read-only paths, so they can run in
// any order. The expected texts depend on the mods and the data set under VASTREL_TEST_DATA, and a
// change to either side needs the other to follow.
fs::path const kMods = fs::path(VASTREL_TEST_DATA) / "sdk" / "test";
std::string const kSample = (fs::path(VASTREL_TEST_DATA) / "classic").string();

std::string modPath(char const* name) { return (kMods / name).string(); }

// The heading repeats the mod's path as it was given on the command line, so the expected text
// builds it with the same modPath that the arguments use; another spelling of the same folder
// would not compare equal.
std::string testingLine(std::string const& idAndVersion, char const* mod) {
    return "Testing " + idAndVersion + " (" + modPath(mod) + ")\n";
}

// Times vary from run to run; the rest of a line does not.
std::string withoutTimes(std::string const& text) {
    // The patterns are static so that they are compiled once, on the first call, and not for every
    // output.
    static std::regex const milliseconds(R"(\(\d+ ms\))");
    static std::regex const perTurn(R"(\d+\.\d ms a turn \(\d+\.\d s\))");
    static std::regex const seconds(R"(\(\d+\.\d s\))");
    std::string out = std::regex_replace(text, milliseconds, "(N ms)");
    // This has to come before the replacement of seconds: in "10.0 ms a turn (2.5 s)" that one
    // would turn the end into "(N s)", perTurn would then no longer match, and the varying 10.0
    // would stay in the text.
    out = std::regex_replace(out, perTurn, "N ms a turn (N s)");
    return std::regex_replace(out, seconds, "(N s)");
}

// The lines that do not begin with eight blanks (tracebacks and printed
// text are indented so).
std::string resultLines(std::string const& text) {
    std::string out;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t const end = text.find('\n', start);
        // The newline is kept with its line, so an empty line survives as "\n" and the blank line
        // before the totals can be compared. A last line without a newline is taken to the end of
        // the text.
        std::string const line = text.substr(start, end == std::string::npos ? std::string::npos : end - start + 1);
        if (!line.starts_with("        ")) out += line;
        // Without this break a text that does not end in a newline would never finish: npos + 1
        // wraps round to 0 and the loop would start again at the beginning.
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return withoutTimes(out);
}

TEST(TestCommand, TheCommandLine) {
    // The expected help comes from the function linked into this test, so rewording the help needs
    // no change here; what is checked is that both ways of asking print it whole, on standard
    // output, with status 0.
    std::string const help(testUsageText());
    struct Case {
        char const* what;
        std::vector<std::string> arguments;
        int status;
        std::string out;
        std::string err;
    };
    // Misuse gives status 2, one message on standard error and nothing on standard output. The
    // numbers lie just outside their ranges: 0 turns where 1 is the least, seed -1 where 0 is,
    // budget 999 where 1000 is. In "turns before the budget" both values are bad and just the one
    // for --turns is reported. With both --no-tests and --no-games nothing is left to do, which
    // counts as success with zero totals.
    std::vector<Case> const cases = {
        {"help", {"test", "--help"}, 0, help, ""},
        {"help through the help command", {"help", "test"}, 0, help, ""},
        {"no mod", {"test"}, 2, "", "vastrel-sdk: test needs one mod (see vastrel-sdk test --help)\n"},
        {"two mods", {"test", modPath("plain"), modPath("rules")}, 2, "",
         "vastrel-sdk: test needs one mod (see vastrel-sdk test --help)\n"},
        {"no turns", {"test", modPath("plain"), "--turns=0"}, 2, "",
         "vastrel-sdk: --turns must be a whole number from 1 to 10000\n"},
        {"turns before the budget", {"test", modPath("plain"), "--budget=5", "--turns=x"}, 2, "",
         "vastrel-sdk: --turns must be a whole number from 1 to 10000\n"},
        {"a negative seed", {"test", modPath("plain"), "--seed=-1"}, 2, "",
         "vastrel-sdk: --seed must be a whole number from 0 to 9223372036854775807\n"},
        {"too small a budget", {"test", modPath("plain"), "--budget=999"}, 2, "",
         "vastrel-sdk: --budget must be a whole number from 1000 to 2305843009213693951\n"},
        {"an unknown option", {"test", modPath("plain"), "--frames=3"}, 2, "",
         "vastrel-sdk: unknown option --frames (see --help)\n"},
        {"a switch with a value", {"test", modPath("plain"), "--no-games=1"}, 2, "",
         "vastrel-sdk: --no-games takes no value\n"},
        {"neither tests nor games", {"test", modPath("plain"), "--no-tests", "--no-games"}, 0,
         testingLine("test.plain 1.0", "plain") + "\n0 passed, 0 failed, 0 skipped\n", ""},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        Outcome const run = test::runSdkProgram(c.arguments);
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.out, c.out);
        EXPECT_EQ(run.err, c.err);
    }

    // A folder that does not exist has the same status as misuse. Only the prefix of the message
    // is compared, so the rest of its wording is left open.
    Outcome const missing = test::runSdkProgram({"test", modPath("no-such-mod")});
    EXPECT_EQ(missing.status, 2);
    EXPECT_EQ(missing.out, "");
    EXPECT_TRUE(missing.err.starts_with("vastrel-sdk: ")) << missing.err;
}

// Having nothing to test is no failure: the "none:" lines add to none of the three totals and the
// status stays 0. As neither --seed nor --turns is given, the heading also fixes their defaults,
// seed 1 and 10 turns.
TEST(TestCommand, AModWithoutTestsPlayersOrRules) {
    Outcome const run = test::runSdkProgram({"test", modPath("plain"), "--data=" + kSample});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, testingLine("test.plain 1.0", "plain") +
                           "Python tests (tests/):\n"
                           "  none: the mod has no tests/test_*.py\n"
                           "Games (seed 1, 10 turns, simultaneous):\n"
                           "  none: the mod declares no computer player and has no rules scripts\n"
                           "\n0 passed, 0 failed, 0 skipped\n");
    EXPECT_EQ(run.err, "");
}

// In sorted order, modules and their tests: an import failure, a test past
// the budget and the one after it, a failed assertion, a skip, and the
// tests of the test game; helpers in tests/ and its subfolder are imported,
// not run, and tests/_vastrel.py is left out.
std::string const kWarning =
    "  warning: the mod test.pytests has tests/_vastrel.py, which is the name of one of the engine's modules: "
    "left out\n";
// The number is the --budget that PythonTestsWithoutADataSet passes; the two have to change
// together.
std::string const kBudgetFailure =
    "  FAIL  test_budget.test_1_endless: Budget: BudgetExceeded: the call used up its budget of 100000 bytecodes\n";

// An existing but empty folder stands for a missing data set. The Python tests still run, those
// that ask for a game view or rules are skipped, and the games fail as a single entry.
TEST(TestCommand, PythonTestsWithoutADataSet) {
    vastrel::test::TempFolder empty;
    Outcome const run = test::runSdkProgram(
        {"test", modPath("pytests"), "--budget=100000", "--data=" + empty.path().string()});
    EXPECT_EQ(run.status, 1);
    std::string const noData = "no data set at " + empty.path().string();
    // The totals add up as follows: passed are the two of test_alpha and test_2_after; failed are
    // the import of test_broken, the endless test, the assertion and the missing data set; skipped
    // are test_later and the three of test_view. The import failure heads the list although
    // test_alpha sorts before it. The escape byte in the assertion's message must appear as the
    // visible text \x1B.
    EXPECT_EQ(resultLines(run.out),
              testingLine("test.pytests 2.1", "pytests") + "Python tests (tests/):\n" + kWarning +
                  "  FAIL  test_broken: ModuleNotFoundError: No module named 'no_such_module'\n"
                  "  ok    test_alpha.test_a_first (N ms)\n"
                  "  ok    test_alpha.test_b_second (N ms)\n" +
                  kBudgetFailure +
                  "  ok    test_budget.test_2_after (N ms)\n"
                  "  FAIL  test_fails.test_assertion: AssertionError: arithmetic\\x1B[31m\n"
                  "  skip  test_skip.test_later: Skip: not on this data set\n"
                  "  skip  test_view.test_empire_five: Skip: game_view() needs a data set: run vastrel-sdk test "
                  "with --data, or the installed game\n"
                  "  skip  test_view.test_own_view: Skip: game_view() needs a data set: run vastrel-sdk test with "
                  "--data, or the installed game\n"
                  "  skip  test_view.test_rules: Skip: game_rules() needs a data set: run vastrel-sdk test with "
                  "--data, or the installed game\n"
                  "  What the tests printed:\n"
                  "Games:\n"
                  "  FAIL  " + noData + " (or --no-games for the Python tests only)\n"
                  "\n3 passed, 4 failed, 4 skipped\n");
    // The import failure's traceback, and what the tests printed, in order.
    EXPECT_NE(run.out.find("        ModuleNotFoundError: No module named 'no_such_module'\n"), std::string::npos);
    // These lines are searched in run.out because resultLines removes them. The ten blanks are the
    // eight of the indentation and the two that a Python traceback puts before File.
    EXPECT_NE(run.out.find("          File \"test_budget.py\", line 2, in test_1_endless\n"), std::string::npos);
    EXPECT_NE(run.out.find("  What the tests printed:\n        alpha imported\n        alpha ran\n"),
              std::string::npos);
    // Neither text may appear anywhere, printed text and tracebacks included, hence the search in
    // the raw output.
    EXPECT_EQ(run.out.find("not run"), std::string::npos);
    EXPECT_EQ(run.out.find("engine's module name was taken"), std::string::npos);
    EXPECT_EQ(run.err, "");
}

// With a data set the same mod gives other totals: test_own_view and test_rules now pass, which
// makes 3 + 2 = 5, and test_empire_five fails instead of being skipped. It joins the three Python
// failures of the run without data, while --no-games removes the fourth one, so 4 fail again and
// test_later alone is skipped.
TEST(TestCommand, PythonTestsOfTheTestGame) {
    Outcome const run = test::runSdkProgram({"test", modPath("pytests"), "--no-games", "--data=" + kSample});
    EXPECT_EQ(run.status, 1);
    std::string const lines = resultLines(run.out);
    // Searching for the three lines as one piece also checks that they follow each other in this
    // order.
    EXPECT_NE(lines.find("  FAIL  test_view.test_empire_five: ValueError: no such empire in the test game\n"
                         "  ok    test_view.test_own_view (N ms)\n"
                         "  ok    test_view.test_rules (N ms)\n"),
              std::string::npos)
        << lines;
    // No --budget is passed here, so the number in the message is the default.
    EXPECT_NE(lines.find("  FAIL  test_budget.test_1_endless: Budget: BudgetExceeded: the call used up its budget "
                         "of 1000000000 bytecodes\n"),
              std::string::npos);
    EXPECT_TRUE(lines.ends_with("\n5 passed, 4 failed, 1 skipped\n")) << lines;
    EXPECT_EQ(lines.find("Games"), std::string::npos);
}

TEST(TestCommand, GamesOfDeclaredPlayers) {
    Outcome const run = test::runSdkProgram({"test", modPath("players"), "--data=" + kSample, "--turns=1"});
    EXPECT_EQ(run.status, 1);
    // This compares withoutTimes and not resultLines, because the line with the player's error is
    // indented by eight blanks and would be dropped. A single failed request out of 4 is enough to
    // fail a player's game, and the control sequence in its message must come out escaped.
    EXPECT_EQ(withoutTimes(run.out),
              testingLine("test.players 1.0", "players") +
                  "Python tests (tests/):\n"
                  "  none: the mod has no tests/test_*.py\n"
                  "Games (seed 1, 1 turns, simultaneous):\n"
                  "  ok    test.players:Steady against builtin: 1 turns, 4 requests, no failures, N ms a turn (N s)\n"
                  "  FAIL  test.players:Faulty against builtin: 1 failed requests of 4 in 1 turns\n"
                  "        turn 0: RuntimeError: no orders\\x1B[2J today\n"
                  "\n1 passed, 1 failed, 0 skipped\n");
    // The engine's own log lines go to standard error, escaped as well.
    EXPECT_EQ(run.err.find('\x1b'), std::string::npos);
}

TEST(TestCommand, FailuresOfTheRulesFunctionsCountOncePerTurn) {
    // Both of its failures fall in the third turn, which later turns see too.
    Outcome const run = test::runSdkProgram({"test", modPath("rules"), "--data=" + kSample, "--turns=5"});
    // The failure record of turn 3 is still there after turns 4 and 5. Adding it up after every
    // turn would give 2 + 2 + 2 = 6 instead of the 2 expected below.
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(resultLines(run.out),
              testingLine("test.rules 1.0", "rules") +
                  "Python tests (tests/):\n"
                  "  none: the mod has no tests/test_*.py\n"
                  "Games (seed 1, 5 turns, simultaneous):\n"
                  "  FAIL  test.rules's rules in a game of the classic AI: 2 failed calls of its rules functions in 5 "
                  "turns\n"
                  "\n0 passed, 1 failed, 0 skipped\n");
    EXPECT_NE(run.out.find("Rules mod test.rules: turn_start failed (scripts/third_turn.py, line 13): hook turn_start: "
                           "ValueError: the third turn begins"),
              std::string::npos);
    EXPECT_NE(run.out.find("File \"scripts/third_turn.py\", line 19, in judge\n"), std::string::npos);

    // Two turns end before the third, in which the script fails, so the same mod passes: a game
    // finds only the failures of the turns it plays.
    Outcome const short_ = test::runSdkProgram({"test", modPath("rules"), "--data=" + kSample, "--turns=2"});
    EXPECT_EQ(short_.status, 0);
    EXPECT_NE(withoutTimes(short_.out).find(
                  "  ok    test.rules's rules in a game of the classic AI: 2 turns, no failures (N s)\n"),
              std::string::npos)
        << short_.out;
}

TEST(TestCommand, RulesScriptsThatFailFailTheTestAndTheCheck) {
    // Scripts that never load run nothing that could fail: the game must
    // not pass as one "with no failures".
    struct Case {
        char const* mod;
        char const* check;  // check's error, or empty when it imports well
        char const* test;   // the game's FAIL line after the label
    };
    // The first three scripts fail while loading, so check reports them as well. The last two
    // import without trouble and fail only when a hook is called; check passes them, and it takes
    // a game to find the failure.
    std::vector<Case> const cases = {
        {"import_error", "  error: scripts/import_error.py:4: the rules scripts do not import: ValueError: it fails at import\n",
         "the rules scripts of broken.import_error did not load (scripts/import_error.py, line 4): ValueError: it fails "
         "at import\n"},
        {"syntax_error",
         "  error: scripts/syntax_error.py:4: the rules scripts do not import: SyntaxError: invalid syntax "
         "(scripts/syntax_error.py, line 4)\n",
         "the rules scripts of broken.syntax_error did not load (scripts/syntax_error.py, line 4): SyntaxError: invalid "
         "syntax (scripts/syntax_error.py, line 4)\n"},
        {"endless_import",
         "  error: scripts/endless_import.py:4: the rules scripts' import did not end within the 200000000 bytecodes "
         "that loading them may use\n",
         "the rules scripts of broken.endless_import did not load (scripts/endless_import.py, line 4): its import did "
         "not end within the 200000000 bytecodes that loading the rules scripts may use\n"},
        {"raising_hook", "", "1 failed calls of its rules functions in 1 turns\n"},
        {"looping_hook", "", "1 failed calls of its rules functions in 1 turns\n"},
    };
    fs::path const broken = fs::path(VASTREL_TEST_DATA) / "sdk" / "test" / "broken";
    for (Case const& c : cases) {
        SCOPED_TRACE(c.mod);
        std::string const mod = (broken / c.mod).string();
        Outcome const checked = test::runSdkProgram({"check", mod, "--data=" + kSample});
        // An empty check text means that check must succeed, here judged by its status alone.
        if (*c.check != '\0') {
            EXPECT_EQ(checked.status, 1);
            EXPECT_NE(checked.out.find(c.check), std::string::npos) << checked.out;
            EXPECT_NE(checked.out.find("The mod has problems: 1 error, 0 warnings.\n"), std::string::npos) << checked.out;
        } else {
            EXPECT_EQ(checked.status, 0) << checked.out;
        }
        Outcome const run = test::runSdkProgram({"test", mod, "--data=" + kSample, "--turns=1"});
        EXPECT_EQ(run.status, 1);
        // The expected line is put together from c.mod, so in these mods the folder, the part of
        // the id after "broken." and the script must all bear the same name.
        EXPECT_NE(run.out.find(std::string("  FAIL  broken.") + c.mod + "'s rules in a game of the classic AI: " + c.test),
                  std::string::npos)
            << run.out;
        // The traceback names the file by its path inside the mod too (a
        // syntax error in its message, as it has no frame of the file).
        std::string const named = std::string(c.mod) == "syntax_error" ? std::string("        SyntaxError: invalid syntax (scripts/syntax_error.py, line 4)")
                                                                        : std::string("File \"scripts/") + c.mod + ".py\", line ";
        EXPECT_NE(run.out.find(named), std::string::npos) << run.out;
        EXPECT_NE(run.out.find("0 passed, 1 failed, 0 skipped\n"), std::string::npos) << run.out;
    }
}

// Two mods of one rules module name tested together: the one that loads
// later runs none of its rules, which fails its game as a load does.
TEST(TestCommand, ARulesModuleAnotherTestedModAlsoHasFailsTheTest) {
    vastrel::test::TempFolder temp;
    // Each name serves as the folder, the end of the id and the display name, so the two mods
    // differ in these and in nothing else.
    for (char const* id : {"first", "second"}) {
        fs::path const mod = temp.path() / id;
        vastrel::test::writeFile(mod / "mod.toml", std::string("[mod]\nid = \"twins.") + id + "\"\nname = \"" + id +
                                                       "\"\nversion = \"1.0\"\napi = 1\n");
        // The equal file name makes both scripts the module rules. The script only imports, so it
        // has no failure of its own that could be mistaken for the clash.
        vastrel::test::writeFile(mod / "scripts" / "rules.py", "from vastrel import rules\n");
    }
    // The mod under test is the second one; the first, added with --mod, already holds the module
    // name when the second one's turn comes. The totals below count one game, so the added mod
    // gets no result of its own.
    Outcome const run =
        test::runSdkProgram({"test", (temp.path() / "second").string(), "--mod=" + (temp.path() / "first").string(),
                             "--data=" + kSample, "--turns=1"});
    EXPECT_EQ(run.status, 1) << run.out << run.err;
    EXPECT_NE(run.out.find("  FAIL  twins.second's rules in a game of the classic AI: the rules scripts of "
                           "twins.second did not load: the mod twins.second has the module rules (rules.py), which "
                           "the mod twins.first already has: left out\n"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("0 passed, 1 failed, 0 skipped\n"), std::string::npos) << run.out;
}

TEST(TestCommand, ScenariosArePlayedToTheirEnd) {
    Outcome const run =
        test::runSdkProgram({"test", modPath("scenario"), "--data=" + kSample, "--turns=3", "--no-tests"});
    EXPECT_EQ(run.status, 0);
    // The turn limit is an upper bound: conquest ends after 1 of its 3 turns, endless uses them
    // all. Reaching the limit without an end still passes, so the rules game and the two scenarios
    // make 3 passed.
    EXPECT_EQ(withoutTimes(run.out),
              testingLine("test.scenario 1.0", "scenario") +
                  "Games (seed 1, 3 turns, simultaneous):\n"
                  "  ok    test.scenario's rules in a game of the classic AI: 3 turns, no failures (N s)\n"
                  "Scenarios (3 turns each):\n"
                  "  ok    scenario conquest: 1 turns, objectives met: hold@0; it ended: The Ardent hold their home. "
                  "(Ardent won) (N s)\n"
                  "  ok    scenario endless: 3 turns, objectives met: none; it goes on (N s)\n"
                  "\n3 passed, 0 failed, 0 skipped\n");
}

TEST(TestCommand, AWholeRunStaysWithinItsTurns) {
    Outcome const run = test::runSdkProgram({"test", modPath("scenario"), "--data=" + kSample, "--turns=2",
                                             "--turn-based", "--seed=9"});
    EXPECT_EQ(run.status, 0);
    std::string const out = withoutTimes(run.out);
    EXPECT_NE(out.find("Games (seed 9, 2 turns, turn-based):\n"), std::string::npos) << out;
    // The colon and blank before the number pick out result lines such as "conquest: 1 turns". The
    // headings have "9, 2 turns" and "(2 turns each)" and do not match. The iterator refers to
    // both the pattern and out, so both must outlive the loop.
    static std::regex const played(R"(: (\d+) turns)");
    int games = 0;
    for (auto it = std::sregex_iterator(out.begin(), out.end(), played); it != std::sregex_iterator(); ++it) {
        EXPECT_LE(std::stoi((*it)[1].str()), 2) << out;
        ++games;
    }
    // The count keeps the loop from passing without checking anything: if the wording changed and
    // the pattern matched nothing, games would be 0.
    EXPECT_EQ(games, 3) << out;
}

}  // namespace
}  // namespace vastrel::sdktool
