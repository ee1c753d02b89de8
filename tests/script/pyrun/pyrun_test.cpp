// vastrel-pyrun as a program: its output, tracebacks, report and exit codes.
#include "script/package.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// An exitCode of -1 means the command could not be started or did not end by a normal exit. It
// matches none of the codes the tests expect (0, 1 and 2), so such a run fails its check.
struct Outcome {
    int exitCode = -1;
    std::string output;  // standard output and error, in that order of lines
};

// Standard error joins the output unless `errors` is false, when it is dropped.
Outcome pyrun(std::string const& arguments, bool errors = true) {
    // The shell splits this text, so `arguments` can hold several words in one string. Nothing is
    // quoted here, which means a path in it must have no spaces or shell characters.
    std::string const command = std::string(VASTREL_BINARY_DIR) + "/tests/script/pyrun/vastrel-pyrun " + arguments +
                                (errors ? " 2>&1" : " 2>/dev/null");
    Outcome run;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    // A line longer than 511 characters arrives in pieces, which the loop joins again.
    std::array<char, 512> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe) != nullptr) run.output += buffer.data();
    // Called once the loop has read to the end of the output. It waits for the command and gives a
    // wait status, not an exit code, hence the macros below.
    int const status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// Each program lies in a folder of these tests' own, since the runner adds
// the folder's files as module files.
std::string writeProgram(std::string const& name, std::string const& text) {
    // The folder is shared and is not emptied between tests, so a program also gets the files of
    // earlier tests as module files. Give each file a name of its own, and one that hides no
    // module another program imports.
    std::string const folder = ::testing::TempDir() + "vastrel_pyrun_test";
    std::filesystem::create_directories(folder);
    std::string const path = folder + "/" + name;
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // path is handed to a run. A file of the same name is overwritten.
    std::ofstream(path) << text;
    return path;
}

// Standard error is joined here, so the exact match also shows that nothing was written to it.
TEST(Pyrun, PrintsAndExitsZero) {
    std::string const file = writeProgram("ok.py", "print('hello', 6 * 7)\n");
    Outcome const run = pyrun(file);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.output, "hello 42\n");
}

TEST(Pyrun, WritesTheTracebackAndExitsOne) {
    std::string const file = writeProgram("fail.py", "def f():\n    raise ValueError('x')\nprint('a')\nf()\n");
    Outcome const run = pyrun(file);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.output, "a\nTraceback (most recent call last):\n  File \"" + file + "\", line 4, in <module>\n  File \"" +
                              file + "\", line 2, in f\nValueError: x\n");
}

TEST(Pyrun, ReportsTheBudgetAndStopsAtIt) {
    std::string const file = writeProgram("spin.py", "while True:\n    pass\n");
    Outcome const run = pyrun(file + " --budget 100 --report");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find("BudgetExceeded: the script used up its budget of bytecodes\n"), std::string::npos);
    // The loop never ends by itself, so the figure equals the limit: a stopped run reports exactly
    // the 100 it was given.
    EXPECT_NE(run.output.find("budget used: 100\n"), std::string::npos);
}

TEST(Pyrun, DepthAndImportsFromTheFilesFolder) {
    // The helper has no base case, so the depth limit has to end it. Were the module not found,
    // the error would be a failed import instead of the RecursionError looked for below.
    writeProgram("pyrun_helper.py", "def down(n):\n    return down(n + 1)\n");
    std::string const file = writeProgram("deep.py", "import pyrun_helper\npyrun_helper.down(0)\n");
    Outcome const run = pyrun(file + " --depth 50");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find("RecursionError: maximum recursion depth exceeded\n"), std::string::npos);
}

TEST(Pyrun, RunsTheFileAsMainOrAsItsModule) {
    std::string const file = writeProgram("named.py", "print(__name__)\n");
    EXPECT_EQ(pyrun(file).output, "__main__\n");
    Outcome const run = pyrun(file + " --module");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.output, "named\n");
    // The hyphens keep the file's name from being a Python name, so it cannot be imported as a
    // module. The arguments themselves are well formed, hence exit 1 and not the 2 of bad usage.
    Outcome const refused = pyrun(writeProgram("not-a-name.py", "print(1)\n") + " --module");
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_NE(refused.output.find("is not a module file"), std::string::npos);
}

TEST(Pyrun, CarriesTheSamePythonTextsAsEveryOtherProgram) {
    Outcome const run = pyrun("--texts-digest");
    ASSERT_EQ(run.exitCode, 0);
    char here[32];
    // The digest is taken from the texts linked into this test program and printed in the runner's
    // own format: 16 hex digits and a newline, 17 characters, which fit the buffer with their end
    // mark.
    std::snprintf(here, sizeof here, "%016llx\n", static_cast<unsigned long long>(vastrel::script::embeddedTextsDigest()));
    EXPECT_EQ(run.output, here);
}

TEST(PyrunTests, OneLinePerTestInFileOrderAndExitOneOnAFailure) {
    writeProgram("pyrun_tests_helper.py", "def test_imported():\n    raise ValueError('not this file\\'s')\n");
    std::string const file = writeProgram(
        "pyrun_tests_lines.py",
        "from pyrun_tests_helper import test_imported\n"
        "def test_second_by_name_first_in_file():\n    print('said')\n"
        "def test_fails():\n    assert 1 + 1 == 3, 'sums'\n"
        "def test_raises():\n    raise KeyError('fleet')\n"
        "def helper():\n    pass\n"
        "def test_after_the_failures():\n    pass\n"
        "test_not_a_function = 3\n");
    // Standard error is dropped because the runner writes the failures' tracebacks there. The
    // imported test_imported and the integer test_not_a_function must give no line, and "said"
    // stands before the PASS line of the test that printed it.
    Outcome const run = pyrun("--tests " + file, false);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.output,
              "said\n"
              "PASS test_second_by_name_first_in_file\n"
              "FAIL test_fails: AssertionError: sums\n"
              "FAIL test_raises: KeyError: 'fleet'\n"
              "PASS test_after_the_failures\n");
}

TEST(PyrunTests, ASkipOfThePackageIsNoFailureAndAnotherClassOfItsNameIs) {
    // test_only_named_so rebinds the module's global Skip to a class of its own. It must stay
    // after the tests that raise or subclass Skip, since they look the name up when they run.
    std::string const file = writeProgram(
        "pyrun_tests_skips.py",
        "from vastrel.testing import Skip, game_view\n"
        "class Other(Exception):\n    pass\n"
        "def test_needs_a_game():\n    game_view()\n"
        "def test_skips_itself():\n    raise Skip('not here')\n"
        "def test_a_subclass():\n    class Later(Skip):\n        pass\n    raise Later('later')\n"
        "def test_only_named_so():\n    global Skip\n    class Skip(Exception):\n        pass\n    raise Skip('own')\n"
        "def test_passes():\n    pass\n");
    Outcome const run = pyrun("--tests " + file, false);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.output,
              "SKIP test_needs_a_game: game_view() and game_rules() need vastrel-sdk test, which makes a game of the "
              "mod's data set\n"
              "SKIP test_skips_itself: not here\n"
              "SKIP test_a_subclass: later\n"
              "FAIL test_only_named_so: Skip: own\n"
              "PASS test_passes\n");
    // A file whose tests are all skipped still has tests, so it exits 0, unlike a file with none.
    // Here Skip is reached through the module, not imported by name.
    std::string const skipping = writeProgram(
        "pyrun_tests_only_skips.py", "import vastrel.testing\ndef test_one():\n    raise vastrel.testing.Skip('x')\n");
    Outcome const skipped = pyrun("--tests " + skipping, false);
    EXPECT_EQ(skipped.exitCode, 0);
    EXPECT_EQ(skipped.output, "SKIP test_one: x\n");
}

TEST(PyrunTests, EachTestHasABudgetOfItsOwn) {
    // Each test spends a good part of the budget; together they spend
    // several budgets.
    std::string const file = writeProgram(
        "pyrun_tests_budget.py",
        "def spend():\n    n = 0\n    for i in range(1000):\n        n += i\n    return n\n"
        "def test_one():\n    spend()\n"
        "def test_two():\n    spend()\n"
        "def test_three():\n    spend()\n"
        "def test_runaway():\n    while True:\n        pass\n"
        "def test_after_the_runaway():\n    spend()\n");
    // The 20000 also bounds the file's import and the listing of its tests, each as a call of its
    // own. The runaway test uses up its whole share, and the test after it still passes.
    Outcome const run = pyrun("--tests " + file + " --budget 20000", false);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.output,
              "PASS test_one\nPASS test_two\nPASS test_three\n"
              "FAIL test_runaway: Budget: BudgetExceeded: the call used up its budget of 20000 bytecodes\n"
              "PASS test_after_the_runaway\n");
}

TEST(PyrunTests, StandInsFromAPathAndFixturesFromTheDataFolder) {
    std::string const folder = ::testing::TempDir() + "vastrel_pyrun_stand_ins";
    std::filesystem::create_directories(folder);
    std::ofstream(folder + "/_vastrel.py") << "def query(args):\n    return {'asked': args}\n";
    std::string const file = writeProgram(
        "pyrun_tests_paths.py",
        "import _vastrel\nimport _fixtures\n"
        "def test_the_stand_in():\n    assert _vastrel.query({'n': 1}) == {'asked': {'n': 1}}\n"
        "def test_a_fixture():\n    assert _fixtures.load('python/sample.json')['name'] == 'sample'\n"
        "def test_outside_the_data():\n    _fixtures.load('../CMakeLists.txt')\n");
    Outcome const run = pyrun("--tests " + file + " --path " + folder, false);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.output,
              "PASS test_the_stand_in\nPASS test_a_fixture\n"
              "FAIL test_outside_the_data: ValueError: _fixtures.load: '../CMakeLists.txt' is not a path under "
              "tests/data\n");
    // Without the path the stand-in is not there, and the file does not import.
    Outcome const bare = pyrun("--tests " + file, false);
    EXPECT_EQ(bare.exitCode, 1);
    // The import fails before any test is listed, so the single line names the module and not a
    // test.
    EXPECT_EQ(bare.output, "FAIL pyrun_tests_paths: ModuleNotFoundError: No module named '_vastrel'\n");
}

// An empty list of tests counts as a failure, so a file whose functions lack the test_ prefix does
// not pass unnoticed.
TEST(PyrunTests, AFileWithoutTestsFails) {
    Outcome const run = pyrun("--tests " + writeProgram("pyrun_tests_none.py", "def helper():\n    pass\n"), false);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.output, "FAIL pyrun_tests_none: no test_ functions\n");
}

TEST(Pyrun, BadUsageExitsTwo) {
    // Most of these are refused while the arguments are checked, before a file is opened, so x.py
    // need not exist. For example, -3 parses as a number but is not above 0, and 10 is under the
    // smallest heap of 65536. The two /no/such paths get through that check and fail when the file
    // is looked for.
    for (std::string const arguments : {"", "--budget", "x.py --budget -3", "x.py --frobnicate", "/no/such/file.py",
                                        "a.py b.py", "x.py --heap 10", "--tests", "--tests /no/such/test_x.py",
                                        "x.py --tests y.py", "--tests x.py --golden", "x.py --golden --path ."}) {
        Outcome const run = pyrun(arguments);
        EXPECT_EQ(run.exitCode, 2) << arguments;
        EXPECT_NE(run.output.find("usage: vastrel-pyrun FILE"), std::string::npos) << arguments;
    }
}

}  // namespace
