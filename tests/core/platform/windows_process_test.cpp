// Child processes on Windows: the command line a child is given, the shell,
// the environment and the job that ends a child with everything it started.

#include "core/process.h"

#include "core/text_encoding.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <chrono>
#include <string>
#include <thread>
#include <variant>

namespace vastrel::core {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;

constexpr std::int64_t kPatienceMs = 30'000;

ChildProcess start(ChildOptions const& options) {
    auto started = ChildProcess::start(options);
    if (auto const* error = std::get_if<std::string>(&started)) {
        ADD_FAILURE() << *error;
        return ChildProcess();
    }
    // std::move makes get return an rvalue, so the owner is moved out and the child goes on under
    // the caller.
    return std::get<ChildProcess>(std::move(started));
}

ChildOptions helper(std::vector<std::string> arguments, fs::path const& output = {}) {
    ChildOptions options;
    options.arguments = {VASTREL_CHILD_HELPER};
    options.arguments.insert(options.arguments.end(), arguments.begin(), arguments.end());
    options.outputFile = output;
    return options;
}

// Runs the child to its end and gives what it wrote, line ends as LF.
std::string outputOf(ChildOptions const& options) {
    ChildProcess child = start(options);
    // Must come before the read: only an ended child has written everything.
    EXPECT_EQ(child.wait(kPatienceMs), 0);
    std::string text = test::readFile(options.outputFile);
    std::string plain;
    for (char c : text) {
        // Drops every CR, not just those before an LF, so a CR printed as data would be lost as
        // well.
        if (c != '\r') plain += c;
    }
    return plain;
}

bool processEnds(DWORD pid, DWORD withinMs) {
    HANDLE const process = OpenProcess(SYNCHRONIZE, FALSE, pid);
    if (process == nullptr) return true;  // already gone
    // With withinMs 0 this only looks at the present state. A process that has ended stays
    // signalled while a handle to it is open, so the wait then returns at once.
    bool const ended = WaitForSingleObject(process, withinMs) == WAIT_OBJECT_0;
    CloseHandle(process);
    return ended;
}

TEST(WindowsChildProcess, ReportsTheExitCode) {
    ChildProcess child = start(helper({"exit", "7"}));
    EXPECT_EQ(child.wait(kPatienceMs), 7);
    EXPECT_EQ(child.exitCode(), 7);
}

// Every argument reaches the child as it was given, through the one command
// line Windows hands a program.
TEST(WindowsChildProcess, ArgumentsArriveAsGiven) {
    TempFolder folder;
    // Picks what the quoting rules can get wrong: an empty argument vanishes unless quoted, and
    // backslashes count as escapes only before a quote, so those at the end of a quoted argument
    // must be doubled to keep the closing quote. The last literal is split because "b" would
    // otherwise be read as part of the hex escape.
    std::vector<std::string> const given = {
        "plain", "with space", "", "quote\"inside", "trailing\\", "trailing\\\\", "both \\\"", "\\\\server\\share\\",
        "tab\there", "a\xC3\xA4" "b",  // U+00E4
    };
    std::vector<std::string> arguments = {"args"};
    arguments.insert(arguments.end(), given.begin(), given.end());
    std::string expected;
    // The brackets make an empty argument visible, as "[]".
    for (auto const& argument : given) expected += "[" + argument + "]\n";
    EXPECT_EQ(outputOf(helper(arguments, folder.path() / "out.txt")), expected);
}

TEST(WindowsChildProcess, ShellRunsTheCommandAsTyped) {
    TempFolder folder;
    ChildOptions options;
    // No space before the &, since echo would print it. echo also prints the quotes, so they show
    // up in the expected text.
    options.shellCommand = "echo one& echo \"two words\"";
    options.outputFile = folder.path() / "out.txt";
    EXPECT_EQ(outputOf(options), "one\n\"two words\"\n");
}

TEST(WindowsChildProcess, EnvironmentOverridesComeOnTopOfTheParents) {
    TempFolder folder;
    test::ScopedVariable const inherited("VASTREL_TEST_INHERITED", "yes");
    ChildOptions options = helper({"env", "VASTREL_TEST_INHERITED", "VASTREL_TEST_SET", "VASTREL_TEST_MISSING"},
                                  folder.path() / "out.txt");
    // Names are compared without regard to case, as Windows does.
    options.environment = {{"vastrel_test_set", "1"}, {"VASTREL_TEST_SET", "2"}};
    // Both overrides name the same variable, so the later value 2 wins and the child sees one
    // entry.
    EXPECT_EQ(outputOf(options),
              "VASTREL_TEST_INHERITED=yes\nVASTREL_TEST_SET=2\nVASTREL_TEST_MISSING is unset\n");
}

TEST(WindowsChildProcess, WorkingDirectoryIsTheChildsCurrentFolder) {
    TempFolder folder;
    fs::create_directories(folder.path() / "work");
    ChildOptions options = helper({"cwd"}, folder.path() / "out.txt");
    options.workingDirectory = folder.path() / "work";
    // Each outputOf call runs the child anew; the second serves only for the length. Taking one
    // off drops the final line break: "C:\work" and its LF are 8 characters, of which 7 are kept.
    EXPECT_EQ(fs::path(outputOf(options).substr(0, outputOf(options).size() - 1)), fs::canonical(folder.path() / "work"));
}

TEST(WindowsChildProcess, WhatCannotStartIsSaid) {
    auto const missing = ChildProcess::start(ChildOptions{{"vastrel-no-such-program-here"}, {}, {}, {}, {}});
    ASSERT_TRUE(std::holds_alternative<std::string>(missing));
    // Only the start is compared, because the system's own sentence follows it.
    EXPECT_EQ(std::get<std::string>(missing).rfind("could not start vastrel-no-such-program-here: ", 0), 0u)
        << std::get<std::string>(missing);
}

// The job ends what the child started, also when the child itself goes on.
TEST(WindowsChildProcess, TerminateEndsTheChildAndWhatItStarted) {
    TempFolder folder;
    fs::path const output = folder.path() / "out.txt";
    ChildProcess child = start(helper({"grandchild-then-sleep"}, output));
    std::string line;
    // 3000 rounds of 10 ms give the helper about 30 seconds to show the id.
    for (int i = 0; i < 3000 && line.empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::error_code error;
        // Both conditions are needed: on failure file_size returns the largest value of its type,
        // which is above 0, and only the error code tells that the file is not there yet.
        if (fs::file_size(output, error) > 0 && !error) line = test::readFile(output);
    }
    ASSERT_FALSE(line.empty());
    DWORD const grandchild = static_cast<DWORD>(std::stoul(line));
    // The grandchild must be seen alive first, or its end below would prove nothing.
    EXPECT_FALSE(processEnds(grandchild, 0));
    // 137 is 128 + 9, the same code that a killed child reports on POSIX.
    EXPECT_EQ(child.terminate(), 137);
    // The grandchild is not waited for by terminate's result, so it gets up to 10 seconds to
    // disappear.
    EXPECT_TRUE(processEnds(grandchild, 10'000));
}

}  // namespace
}  // namespace vastrel::core
