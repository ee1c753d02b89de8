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

struct Outcome {
    int exitCode = -1;
    std::string output;  // standard output and error, in that order of lines
};

Outcome pyrun(std::string const& arguments) {
    std::string const command =
        std::string(VASTREL_BINARY_DIR) + "/tests/script/pyrun/vastrel-pyrun " + arguments + " 2>&1";
    Outcome run;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    std::array<char, 512> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe) != nullptr) run.output += buffer.data();
    int const status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// Each program lies in a folder of these tests' own, since the runner adds
// the folder's files as module files.
std::string writeProgram(std::string const& name, std::string const& text) {
    std::string const folder = ::testing::TempDir() + "vastrel_pyrun_test";
    std::filesystem::create_directories(folder);
    std::string const path = folder + "/" + name;
    std::ofstream(path) << text;
    return path;
}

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
    EXPECT_NE(run.output.find("budget used: 100\n"), std::string::npos);
}

TEST(Pyrun, DepthAndImportsFromTheFilesFolder) {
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
    Outcome const refused = pyrun(writeProgram("not-a-name.py", "print(1)\n") + " --module");
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_NE(refused.output.find("is not a module file"), std::string::npos);
}

TEST(Pyrun, CarriesTheSamePythonTextsAsEveryOtherProgram) {
    Outcome const run = pyrun("--texts-digest");
    ASSERT_EQ(run.exitCode, 0);
    char here[32];
    std::snprintf(here, sizeof here, "%016llx\n", static_cast<unsigned long long>(vastrel::script::embeddedTextsDigest()));
    EXPECT_EQ(run.output, here);
}

TEST(Pyrun, BadUsageExitsTwo) {
    for (std::string const arguments : {"", "--budget", "x.py --budget -3", "x.py --frobnicate", "/no/such/file.py",
                                        "a.py b.py", "x.py --heap 10"}) {
        Outcome const run = pyrun(arguments);
        EXPECT_EQ(run.exitCode, 2) << arguments;
        EXPECT_NE(run.output.find("usage: vastrel-pyrun FILE"), std::string::npos) << arguments;
    }
}

}  // namespace
