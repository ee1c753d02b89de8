// Crash reports of real crashes, each in a child run of this test program
// (posix_crash_child_main.cpp), read back from the child's log file and its
// standard error.

#include "client/crash/crash_report.h"
#include "core/process.h"
#include "core/program_folder.h"
#include "core/version.h"
#include "support/test_files.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <thread>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace vastrel::client {
namespace {

using ::testing::AllOf;
using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::MatchesRegex;
using ::testing::Not;
using ::testing::SizeIs;
using ::testing::StartsWith;

// These two lines have to match the report's own text exactly: the tests find, count and close
// reports by them.
constexpr std::string_view kHeaderLine = "==== Vastrel crash report ====";
constexpr std::string_view kEndLine = "==== end of the crash report ====";

// A final newline gives no extra empty line, so a log that ends with the report's end line has
// that line as its last entry.
std::vector<std::string> linesOf(std::string_view text) {
    std::vector<std::string> lines;
    std::istringstream in{std::string(text)};
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::size_t countOf(std::string_view text, std::string_view part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string_view::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

// A report cut into its parts; `whole` is false when it does not have the
// shape header, Version, What, Stack and frames, Last log lines and the
// kept lines, end line.
struct Report {
    // Set at the very end of reportIn, so a report that breaks off early keeps false, with the
    // parts read so far.
    bool whole = false;
    std::string text;  // from the header line to the end
    std::string version;
    std::string what;
    std::vector<std::string> frames;
    std::vector<std::string> logLines;
};

// Cuts up the first report in the log. Tests assert whole before they trust the parts, and print
// the log when it is false.
Report reportIn(std::string_view log) {
    Report report;
    std::size_t const start = log.find(kHeaderLine);
    if (start == std::string_view::npos) return report;
    report.text = std::string(log.substr(start));
    std::vector<std::string> const lines = linesOf(report.text);
    // Six lines are the least a report can have: header, version, What, Stack, the log heading and
    // the end line, with no frames and no log lines between them.
    if (lines.size() < 6 || lines[3] != "Stack:" || !lines[2].starts_with("What: ")) return report;
    report.version = lines[1];
    // Six is the length of "What: ", checked just above.
    report.what = lines[2].substr(6);
    std::size_t at = 4;
    while (at < lines.size() && lines[at] != "Last log lines:") report.frames.push_back(lines[at++]);
    // The log heading never came, so all the remaining lines were taken as frames and the report
    // is not whole.
    if (at == lines.size()) return report;
    ++at;
    while (at < lines.size() && lines[at] != kEndLine) report.logLines.push_back(lines[at++]);
    // The end line has to be the log's last line. In a report of six lines at stops at 5, and 5 +
    // 1 is 6. A missing end line or anything after it gives false.
    report.whole = at + 1 == lines.size();
    return report;
}

struct CrashRun {
    // Left empty when there is no exit code to give, which then differs from every expected
    // number.
    std::optional<int> exitCode;
    std::string log;     // the child's log file
    std::string output;  // its standard output and error
    Report report;       // the log's
};

struct ChildSetup {
    int logLines = 3;
    bool box = false;
    core::EnvironmentOverrides environment;
};

// Runs this same program as a child that crashes in the given mode, waits for it and collects what
// it left in the folder. Each run needs a fresh folder, as the log and output files have fixed
// names there.
CrashRun runCrashChild(test::TempFolder const& folder, std::string const& mode, ChildSetup const& setup = {}) {
    core::ChildOptions options;
    // With the program itself these are six arguments, the count by which the child's main
    // recognises a crash run. Their order is the one it reads them in.
    options.arguments = {core::runningProgramPath().string(), "--crash-child", mode, folder.path().string(),
                         std::to_string(setup.logLines), setup.box ? "box" : "no-box"};
    // The sanitizers would take the fault signals for themselves.
    options.environment = {{"ASAN_OPTIONS",
                            "handle_segv=0:handle_sigbus=0:handle_sigill=0:handle_sigfpe=0:handle_abort=0:detect_leaks=0"}};
    // The caller's variables come in addition to the sanitizer options, which every run needs.
    options.environment.insert(options.environment.end(), setup.environment.begin(), setup.environment.end());
    options.outputFile = folder.path() / "output.txt";
    auto started = core::ChildProcess::start(options);
    // A failed start leaves a message in place of the process. The empty run returned has no exit
    // code and no whole report, so the caller's own checks fail too.
    if (!std::holds_alternative<core::ChildProcess>(started)) {
        ADD_FAILURE() << std::get<std::string>(started);
        return {};
    }
    CrashRun run;
    // The files are read after the wait, when the child has finished writing them.
    run.exitCode = std::get<core::ChildProcess>(started).wait(120'000);
    run.log = test::readFile(folder.path() / "vastrel.log");
    run.output = test::readFile(options.outputFile);
    run.report = reportIn(run.log);
    return run;
}

// The child is the same program, so its own frames carry this name.
std::string programName() { return core::runningProgramPath().filename().string(); }

// "  name+0x1a2b" or "  0x1a2b".
auto const kFrameShape = MatchesRegex(R"(  (.*\+)?0x[0-9a-f]+)");

// The header has a fixed room of 1024 bytes, so the compiler's name is given lengths on both sides
// of the point where the text no longer fits.
TEST(ReportHeader, NamesTheVersionSystemProcessorAndCompilerAndKeeps1024Bytes) {
    EXPECT_EQ(reportHeader("0.15.1", "Linux", "x86_64", "GCC 12.2.0").view(),
              "==== Vastrel crash report ====\nVersion: 0.15.1 (Linux, x86_64, GCC 12.2.0)\n");
    std::string const opening = "==== Vastrel crash report ====\nVersion: 0.15.1 (Linux, x86_64, ";
    // The closing bracket and newline take 2 bytes. The four lengths therefore give a header of
    // 1023 bytes, one of exactly 1024, one whose last 2 bytes are cut off, and one cut within the
    // compiler's name.
    for (std::size_t compilerBytes : {1024 - opening.size() - 3, 1024 - opening.size() - 2, 1024 - opening.size(),
                                      std::size_t{5000}}) {
        SCOPED_TRACE(compilerBytes);
        std::string const compiler(compilerBytes, 'c');
        std::string const whole = opening + compiler + ")\n";
        auto const header = reportHeader("0.15.1", "Linux", "x86_64", compiler);
        // For a text shorter than 1024 bytes substr gives all of it, so one expectation serves
        // every length.
        EXPECT_EQ(header.view(), whole.substr(0, 1024));
    }
}

// Each thread's crash stack is its own, given once.
TEST(CrashStack, EachThreadGetsOneOfItsOwn) {
    // Each thread writes its own slot, and the slots are compared after both joins.
    void* stacks[2] = {};
    std::atomic<int> given{0};
    auto body = [&](int index) {
        installCrashStack();
        stack_t first{};
        // With a null first argument sigaltstack changes nothing and just reports the calling
        // thread's present alternate stack.
        EXPECT_EQ(::sigaltstack(nullptr, &first), 0);
        installCrashStack();
        stack_t second{};
        EXPECT_EQ(::sigaltstack(nullptr, &second), 0);
        // The flag is set when a thread has no alternate stack, so it must be clear after the
        // install.
        EXPECT_EQ(first.ss_flags & SS_DISABLE, 0);
        EXPECT_EQ(first.ss_size, kCrashStackBytes);
        // The second install must leave the first stack in place: same address, no new one.
        EXPECT_EQ(second.ss_sp, first.ss_sp);
        stacks[index] = first.ss_sp;
        // Both threads hold theirs at once.
        ++given;
        // If one thread ended before the other had its stack, the memory could be handed out again
        // and both might show the same address.
        while (given.load() < 2) {
        }
    };
    std::thread one(body, 0);
    std::thread two(body, 1);
    one.join();
    two.join();
    EXPECT_NE(stacks[0], stacks[1]);
}

TEST(CrashReport, AFaultGivesTheWholeReportInTheLogAndOnStandardError) {
    test::TempFolder folder;
    CrashRun const run = runCrashChild(folder, "read-16");
    // A child ended by a signal is expected as 128 plus the signal's number, for SIGSEGV 128 + 11
    // = 139.
    EXPECT_EQ(run.exitCode, 128 + SIGSEGV);
    Report const& report = run.report;
    ASSERT_TRUE(report.whole) << run.log;
    EXPECT_EQ(countOf(run.log, kHeaderLine), 1u);
    EXPECT_THAT(report.version, MatchesRegex("Version: " + std::string(core::kVersionNumber) +
                                             R"( \(Linux, x86_64, (GCC|Clang) [^)]+\))"));
    EXPECT_EQ(report.what, "access violation (SIGSEGV), reading 0x10");
    ASSERT_THAT(report.frames, Not(SizeIs(0)));
    EXPECT_THAT(report.frames, Each(kFrameShape));
    // The faulting function first, then its callers down to main.
    EXPECT_THAT(report.frames[0], StartsWith("  " + programName() + "+0x"));
    // In the child, readAddress16 is reached from main through runCrashChild and crash, which
    // makes four.
    EXPECT_GE(report.frames.size(), 4u);
    // The child logs three lines by default and numbers them from 0.
    EXPECT_THAT(report.logLines, ElementsAre(HasSubstr("] line 0 of 3"), HasSubstr("] line 1 of 3"),
                                             HasSubstr("] line 2 of 3")));
    EXPECT_THAT(report.logLines, Each(StartsWith("  [")));
    // The report follows the log's lines, and standard error has every part.
    EXPECT_THAT(run.log, StartsWith(std::string("[")));
    // The report as cut from the log has to appear unchanged in the output, as one unbroken piece.
    EXPECT_THAT(run.output, HasSubstr(report.text));
    EXPECT_THAT(run.output, Not(HasSubstr("crash box for")));
}

// One crash mode of the child with the What text and exit code it must give.
struct WhatCase {
    char const* mode;
    std::string what;
    int exitCode;
};

class CrashWhat : public ::testing::TestWithParam<WhatCase> {};

TEST_P(CrashWhat, NamesTheFault) {
    test::TempFolder folder;
    CrashRun const run = runCrashChild(folder, GetParam().mode);
    EXPECT_EQ(run.exitCode, GetParam().exitCode);
    Report const& report = run.report;
    ASSERT_TRUE(report.whole) << run.log;
    EXPECT_EQ(countOf(run.log, kHeaderLine), 1u);
    EXPECT_EQ(report.what, GetParam().what);
    EXPECT_THAT(report.frames, AllOf(Not(SizeIs(0)), Each(kFrameShape)));
    EXPECT_THAT(run.output, HasSubstr(report.text));
}

// Faults end with 128 plus their signal, while uncaught exceptions and std::terminate end with 3.
// The no-record mode gives 0 because the child reports and then exits by itself. In control-text
// the escape byte has to come out as the readable \x1B.
INSTANTIATE_TEST_SUITE_P(
    Faults, CrashWhat,
    ::testing::Values(WhatCase{"no-record", "an unknown fault", 0},
                      WhatCase{"jump-16", "access violation (SIGSEGV), executing 0x10", 128 + SIGSEGV},
                      WhatCase{"divide", "integer division by zero (SIGFPE)", 128 + SIGFPE},
                      WhatCase{"trap", "illegal instruction (SIGILL)", 128 + SIGILL},
                      WhatCase{"boom", "an exception nothing caught: boom", 3},
                      WhatCase{"control-text", "an exception nothing caught: red \\x1B[31mtext", 3},
                      WhatCase{"not-std", "an exception nothing caught (not a std::exception)", 3},
                      WhatCase{"terminate", "std::terminate was called without an exception", 3},
                      WhatCase{"overflow", "stack overflow (SIGSEGV)", 128 + SIGSEGV},
                      WhatCase{"overflow-thread", "stack overflow (SIGSEGV)", 128 + SIGSEGV},
                      WhatCase{"overflow-script-worker", "stack overflow (SIGSEGV)", 128 + SIGSEGV}),
    [](auto const& info) {
        std::string name = info.param.mode;
        for (char& c : name) {
            // GoogleTest allows letters, digits and underscores in these names, so overflow-thread
            // becomes overflow_thread.
            if (c == '-') c = '_';
        }
        return name;
    });

TEST(CrashReport, TheCrashTestThrowsForExceptionAndWritesToAddressZeroOtherwise) {
    struct Case {
        std::string value;
        std::string what;
        int exitCode;
    };
    // The row with the empty value also shows that a variable set to nothing still counts as set:
    // the child exits with 91 when it finds none.
    for (Case const& c : {Case{"exception", "an exception nothing caught: a test of the crash report", 3},
                          Case{"", "access violation (SIGSEGV), writing 0x0", 128 + SIGSEGV},
                          Case{"1", "access violation (SIGSEGV), writing 0x0", 128 + SIGSEGV}}) {
        SCOPED_TRACE("VASTREL_CRASH_TEST=" + c.value);
        test::TempFolder folder;
        ChildSetup setup;
        setup.environment = {{"VASTREL_CRASH_TEST", c.value}};
        CrashRun const run = runCrashChild(folder, "crash-test", setup);
        EXPECT_EQ(run.exitCode, c.exitCode);
        Report const& report = run.report;
        ASSERT_TRUE(report.whole) << run.log;
        EXPECT_EQ(report.what, c.what);
        // The child logs this after its numbered lines and just before it crashes, so it must be
        // the last line kept.
        EXPECT_THAT(report.logLines.back(), HasSubstr("VASTREL_CRASH_TEST=" + c.value + ": crashing on purpose"));
    }
}

// A stack overflow is walked on the overflowing stack: as deep as a report
// goes.
TEST(CrashReport, AStackOverflowIsReportedWithItsFrames) {
    test::TempFolder folder;
    CrashRun const run = runCrashChild(folder, "overflow");
    Report const& report = run.report;
    ASSERT_TRUE(report.whole) << run.log;
    // The recursion goes far deeper than 64 calls, so the report is full and every frame in it
    // lies in the program itself.
    EXPECT_THAT(report.frames, SizeIs(64));
    EXPECT_THAT(report.frames, Each(StartsWith("  " + programName() + "+0x")));
}

// A worker the client starts gets its crash stack without asking: the
// script players' worker, whose deep Python recursion is the likeliest to
// overflow, reports its overflow as the main thread does.
TEST(CrashReport, AScriptWorkersStackOverflowIsReportedWithItsFrames) {
    test::TempFolder folder;
    CrashRun const run = runCrashChild(folder, "overflow-script-worker");
    // The process has to end as it does for an overflow on the main thread, although the fault is
    // on the worker.
    EXPECT_EQ(run.exitCode, 128 + SIGSEGV);
    Report const& report = run.report;
    ASSERT_TRUE(report.whole) << run.log;
    EXPECT_EQ(report.what, "stack overflow (SIGSEGV)");
    EXPECT_THAT(report.frames, SizeIs(64));
    EXPECT_THAT(report.frames, Each(StartsWith("  " + programName() + "+0x")));
}

TEST(CrashReport, TheStackIsCutAfter64Frames) {
    test::TempFolder folder;
    // The child calls deepThenFault with depths 100 down to 0, which is 101 frames before the
    // faulting one is counted, well over the 64 kept.
    CrashRun const run = runCrashChild(folder, "deep");
    Report const& report = run.report;
    ASSERT_TRUE(report.whole) << run.log;
    EXPECT_EQ(report.what, "access violation (SIGSEGV), reading 0x10");
    EXPECT_THAT(report.frames, SizeIs(64));
}

// A call through a bad pointer stops where no module holds the address: the
// walk goes on from the return address the call left.
TEST(CrashReport, AFrameOutsideEveryModuleIsTheBareAddressAndTheWalkGoesOn) {
    test::TempFolder folder;
    CrashRun const run = runCrashChild(folder, "jump-16");
    Report const& report = run.report;
    ASSERT_TRUE(report.whole) << run.log;
    ASSERT_GE(report.frames.size(), 3u);
    // The first frame is the address jumped to, which lies in no module. The second is back in the
    // program, at the function that made the call.
    EXPECT_EQ(report.frames[0], "  0x10");
    EXPECT_THAT(report.frames[1], StartsWith("  " + programName() + "+0x"));
}

// A broken return address stops the walk there; the report still ends.
TEST(CrashReport, AWalkThatMeetsABrokenFrameStopsAndTheReportEnds) {
    test::TempFolder folder;
    // The function overwrites its own return address with 0x10 and then faults by writing to that
    // address, so its caller cannot be found from the stack.
    CrashRun const run = runCrashChild(folder, "smashed-return");
    EXPECT_EQ(run.exitCode, 128 + SIGSEGV);
    Report const& report = run.report;
    ASSERT_TRUE(report.whole) << run.log;
    EXPECT_EQ(report.what, "access violation (SIGSEGV), writing 0x10");
    ASSERT_THAT(report.frames, Not(SizeIs(0)));
    EXPECT_THAT(report.frames[0], StartsWith("  " + programName() + "+0x"));
    // The faulting function is one frame; the broken return address may add one more before the
    // walk stops.
    EXPECT_THAT(report.frames.size(), ::testing::Le(2u));
    EXPECT_THAT(report.logLines, SizeIs(3));
}

TEST(CrashReport, TheLastLogLinesAreAllOfThoseKeptUpTo40) {
    struct Case {
        int logged;
        int first;  // the first one the report shows
    };
    // Nothing logged, exactly as many lines as are kept, and five too many: of 45 lines the first
    // five, 0 to 4, are gone and 5 to 44 remain.
    for (Case const c : {Case{0, 0}, Case{40, 0}, Case{45, 5}}) {
        SCOPED_TRACE(c.logged);
        test::TempFolder folder;
        ChildSetup setup;
        setup.logLines = c.logged;
        CrashRun const run = runCrashChild(folder, "read-16", setup);
        Report const& report = run.report;
        ASSERT_TRUE(report.whole) << run.log;
        // A fatal check, because the loop below indexes the lines by this count.
        ASSERT_THAT(report.logLines, SizeIs(c.logged - c.first));
        for (int i = c.first; i < c.logged; ++i) {
            EXPECT_THAT(report.logLines[static_cast<std::size_t>(i - c.first)],
                        MatchesRegex(R"(  \[ *[0-9.]+ info \] line )" + std::to_string(i) + " of " +
                                     std::to_string(c.logged)));
        }
        // With no lines the loop checks nothing, so this makes sure the heading is followed
        // directly by the end line.
        if (c.logged == 0) {
            EXPECT_THAT(report.text, HasSubstr("Last log lines:\n==== end of the crash report ====\n"));
        }
    }
}

TEST(CrashReport, TheBoxIsTheProgramStartedOnTheLogAfterTheReport) {
    // One mode ends by a signal and the other by an uncaught exception, so the box is checked for
    // both ways into a report.
    for (char const* mode : {"read-16", "boom"}) {
        SCOPED_TRACE(mode);
        test::TempFolder folder;
        ChildSetup setup;
        setup.box = true;
        CrashRun const run = runCrashChild(folder, mode, setup);
        EXPECT_EQ(run.exitCode, std::string_view(mode) == "boom" ? 3 : 128 + SIGSEGV);
        Report const& report = run.report;
        ASSERT_TRUE(report.whole) << run.log;
        std::string const boxLine = "crash box for " + (folder.path() / "vastrel.log").string() + "\n";
        EXPECT_EQ(countOf(run.output, boxLine), 1u) << run.output;
        // A missing box line would give npos, the largest position, and pass here, so its count is
        // checked first.
        EXPECT_GT(run.output.find(boxLine), run.output.find(report.text));
        // The box is no part of the report.
        EXPECT_THAT(run.log, Not(HasSubstr("crash box")));
    }
}

TEST(CrashReport, TwoThreadsFailingTogetherWriteOneReport) {
    struct Case {
        char const* mode;
        bool box;
    };
    // The second fault comes at once, or while the first report's box is
    // open.
    for (Case const c : {Case{"two-threads", false}, Case{"second-while-box", true}}) {
        SCOPED_TRACE(c.mode);
        test::TempFolder folder;
        ChildSetup setup;
        setup.box = c.box;
        // The box stays open for 1000 milliseconds and the second thread of second-while-box
        // faults 300 milliseconds after both are ready, so its fault is meant to fall while the
        // box is up. The other mode starts no box and is not affected.
        setup.environment = {{"VASTREL_TEST_BOX_MILLISECONDS", "1000"}};
        CrashRun const run = runCrashChild(folder, c.mode, setup);
        EXPECT_EQ(run.exitCode, 128 + SIGSEGV);
        Report const& report = run.report;
        ASSERT_TRUE(report.whole) << run.log;
        EXPECT_EQ(countOf(run.log, kHeaderLine), 1u);
        // The output is counted as well as the log, since a second report might reach just one of
        // them.
        EXPECT_EQ(countOf(run.output, kHeaderLine), 1u);
        EXPECT_EQ(report.what, "access violation (SIGSEGV), reading 0x10");
        // The second fault must not open a box of its own.
        EXPECT_EQ(countOf(run.output, "crash box for"), c.box ? 1u : 0u);
    }
}

// The exception's text faults while the terminate handler reports it: the
// fault's handler sees the report begun on its thread and lets the fault end
// the process.
TEST(CrashReport, AFaultInsideTheReportEndsTheProcessWithNoFurtherReport) {
    test::TempFolder folder;
    ChildSetup setup;
    // The box is asked for, so its absence below comes from the fault and not from the setup.
    setup.box = true;
    CrashRun const run = runCrashChild(folder, "faulting-text", setup);
    // The process ends by the fault's signal, not with the 3 of an exception that was reported to
    // the end.
    EXPECT_EQ(run.exitCode, 128 + SIGSEGV);
    EXPECT_EQ(countOf(run.output, kHeaderLine), 0u) << run.output;
    EXPECT_THAT(run.output, Not(HasSubstr("crash box for")));
}

}  // namespace
}  // namespace vastrel::client
