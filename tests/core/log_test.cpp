/*
 * Tests the log from inside and from outside. The LogRing cases log in the test process, with
 * descriptor 2 pointed at a file, and check the ring and that file. The LogProgramOutput cases run
 * log_probe as a child and check its exit code, its output and the log files it leaves. The ring
 * and the level are shared by the whole process, so the in-process cases look at the newest lines
 * or fill the ring themselves, and the level is put back after each one.
 */
#include "core/log.h"

#include "core/process.h"
#include "core/text_encoding.h"
#include "support/pattern_matchers.h"
#include "support/program_command.h"
#include "support/test_files.h"

#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <variant>
#include <vector>

namespace vastrel::core {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using test::MatchesPattern;
using test::readFile;
using test::TempFolder;

std::vector<std::string> splitLines(std::string const& text) {
    std::vector<std::string> lines;
    std::stringstream s(text);
    for (std::string line; std::getline(s, line);) lines.push_back(line);
    return lines;
}

// Standard error of this process goes to a file while the fixture lives, so
// the log's own output can be read back and does not clutter the test output.
class StandardErrorCapture {
public:
    // Flushing first sends bytes already buffered to the old target. The copy of descriptor 2 in
    // saved_ is the way back to it, so it is taken before dup2 replaces the original.
    explicit StandardErrorCapture(fs::path file) : file_(std::move(file)) {
        std::fflush(stderr);
        saved_ = ::dup(2);
        std::FILE* f = std::fopen(file_.string().c_str(), "w");
        ::dup2(::fileno(f), 2);
        // Descriptor 2 now refers to the same open file, so closing the stream frees only its own
        // descriptor and the capture goes on.
        std::fclose(f);
    }
    ~StandardErrorCapture() { restore(); }
    // Ends the capture: what is logged afterwards goes to the real standard error, so a test calls
    // this after its last log line.
    std::string text() {
        restore();
        return readFile(file_);
    }

private:
    // Takes effect once, from text() or the destructor, whichever comes first; -1 in saved_ marks
    // it done. The flush comes before dup2 so that buffered bytes still reach the file.
    void restore() {
        if (saved_ < 0) return;
        std::fflush(stderr);
        ::dup2(saved_, 2);
        ::close(saved_);
        saved_ = -1;
    }
    fs::path file_;
    int saved_ = -1;
};

struct ProbeRun {
    int exitCode;
    std::string out;
    std::string err;
};

// A start failure is recorded with ADD_FAILURE, since the fatal ASSERT macros need a function
// returning void, and gives exit code -1; so does a wait that yields no status. The output files
// are read only after the wait.
ProbeRun runProbe(fs::path const& folder, std::vector<std::string> const& words) {
    fs::path const probe = fs::path(VASTREL_BINARY_DIR) / "tests" / "core" / "log_probe";
    fs::path const out = folder / "probe.out";
    fs::path const err = folder / "probe.err";
    ChildOptions options;
    options.shellCommand = test::programCommand(probe.string(), words, out, err);
    auto started = ChildProcess::start(options);
    if (auto const* failure = std::get_if<std::string>(&started)) {
        ADD_FAILURE() << *failure;
        return {-1, {}, {}};
    }
    std::optional<int> const status = std::get<ChildProcess>(started).wait(60'000);
    return {status.value_or(-1), readFile(out), readFile(err)};
}

// Splits at whitespace and knows no quoting, so a path holding a space must go through the
// overload that takes a list of words.
ProbeRun runProbe(fs::path const& folder, std::string const& args) {
    std::vector<std::string> words;
    std::istringstream split(args);
    for (std::string word; split >> word;) words.push_back(word);
    return runProbe(folder, words);
}

TEST(LogLevelNames, AreFiveCharactersWide) {
    EXPECT_EQ(logLevelName(LogLevel::Debug), "debug");
    EXPECT_EQ(logLevelName(LogLevel::Info), "info ");
    EXPECT_EQ(logLevelName(LogLevel::Warn), "warn ");
    EXPECT_EQ(logLevelName(LogLevel::Error), "error");
    EXPECT_EQ(logLevelName(static_cast<LogLevel>(4)), "?");
    EXPECT_EQ(logLevelName(static_cast<LogLevel>(-1)), "?");
}

class LogRing : public ::testing::Test {
protected:
    TempFolder folder_;
    // Declared after folder_, so it is built once the folder exists and destroyed first, which
    // puts standard error back before the folder object goes.
    StandardErrorCapture capture_{folder_.path() / "stderr.txt"};
    void TearDown() override { setLogLevel(LogLevel::Info); }
};

TEST_F(LogRing, KeepsTheLastFortyLinesInOrder) {
    for (int i = 1; i <= 41; ++i) logInfo("ring line {}", i);
    auto const lines = recentLogLines();
    ASSERT_EQ(lines.size(), 40u);
    for (int i = 0; i < 40; ++i)
        EXPECT_THAT(lines[i], MatchesPattern("\\[ *[0-9]+\\.[0-9]{3} info \\] ring line " + std::to_string(i + 2)));
}

// The limit counts the prefix too: a prefix such as "[   0.000 warn ] " takes 17 bytes, which
// leaves 283 of the 400 x's in the ring.
TEST_F(LogRing, CutsLongLinesToThreeHundredBytes) {
    std::string const text(400, 'x');
    logWarn("{}", text);
    std::string const stored = recentLogLines().back();
    EXPECT_EQ(stored.size(), 300u);
    EXPECT_THAT(stored, MatchesPattern("\\[ *[0-9]+\\.[0-9]{3} warn \\] x+"));
    // Standard error has the whole line.
    std::string const err = capture_.text();
    EXPECT_NE(err.find(text + "\n"), std::string::npos);
}

TEST_F(LogRing, DropsLinesBelowTheLevelButFormatsThem) {
    setLogLevel(LogLevel::Info);
    logInfo("marker before");
    int formatted = 0;
    // The lambda runs as the argument is evaluated, before logDebug can look at the level, so its
    // side effect happens though the line is dropped.
    logDebug("{}", [&] { return ++formatted; }());
    EXPECT_EQ(formatted, 1);
    EXPECT_THAT(recentLogLines().back(), ::testing::EndsWith("marker before"));
    setLogLevel(LogLevel::Debug);
    logDebug("now {}", "shown");
    EXPECT_THAT(recentLogLines().back(), MatchesPattern(".* debug\\] now shown"));
    EXPECT_EQ(logLevel(), LogLevel::Debug);
    EXPECT_EQ(capture_.text().find("1\n"), std::string::npos);
}

// The length 25 is given because the text holds a NUL byte, at which a plain C string would end.
// The two-byte ü stays readable, while U+0080, also two bytes in UTF-8, is shown as the single
// escape \x80.
TEST_F(LogRing, ControlCharactersOfTheTextAreShownEscaped) {
    // A name from a data set or a peer must not drive the terminal.
    logWarn("unknown ability '{}'", std::string("Br\xC3\xBC" "cke \xC2\x80\0\x1B[31mRED\r\nnext", 25));
    EXPECT_THAT(recentLogLines().back(),
                ::testing::EndsWith("unknown ability 'Br\xC3\xBC" "cke \\x80\\x00\\x1B[31mRED\\x0D\\x0Anext'"));
    EXPECT_THAT(capture_.text(), ::testing::EndsWith("\\x0D\\x0Anext'\n"));
}

TEST_F(LogRing, ATextOfSeveralLinesIsALineEach) {
    // A traceback: one log line for each of its lines, none of them empty,
    // a Windows line end taken as a line end, and controls inside a line
    // shown escaped as ever.
    logLines(LogLevel::Warn, "Traceback:\r\n  line 1\x1B[K\n\n\nError: bad\n");
    logLines(LogLevel::Warn, "");
    std::vector<std::string> lines = recentLogLines();
    // Guards the end() - 3 below. Keeping the last three also checks the empty text: a line from
    // it would push the traceback's first line out.
    ASSERT_GE(lines.size(), 3u);
    lines.erase(lines.begin(), lines.end() - 3);
    EXPECT_THAT(lines, ElementsAre(::testing::EndsWith("warn ] Traceback:"),
                                   ::testing::EndsWith("warn ]   line 1\\x1B[K"),
                                   ::testing::EndsWith("warn ] Error: bad")));
}

TEST_F(LogRing, EmptyTextEndsWithTheLevelName) {
    // Unlike logLines, a single empty text still makes a line, with the space after the bracket
    // kept.
    logError("");
    EXPECT_THAT(recentLogLines().back(), MatchesPattern("\\[ *[0-9]+\\.[0-9]{3} error\\] "));
}

// The 400 lines are far more than the ring holds, so they are read from the captured standard
// error; two threads' text mixed in one line would break the pattern.
TEST_F(LogRing, ManyThreadsWriteWholeLines) {
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < 50; ++i) logInfo("thread {} line {}", t, i);
        });
    for (auto& thread : threads) thread.join();
    for (auto const& line : splitLines(capture_.text()))
        EXPECT_THAT(line, MatchesPattern("\\[ *[0-9]+\\.[0-9]{3} info \\] thread [0-7] line [0-9]+"));
}

// What a running program shows: each case runs the probe program afresh, so
// the clock and the ring start empty.
class LogProgramOutput : public ::testing::Test {
protected:
    TempFolder folder_;
};

TEST_F(LogProgramOutput, LinesGoToStandardErrorFileAndRing) {
    fs::path const log = folder_.path() / "vastrel.log";
    ProbeRun const run = runProbe(folder_.path(), "lines " + log.string());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Five of the probe's six log calls pass: the first debug line is dropped, the second comes
    // after the level is lowered, and level 7 is let through at Info.
    EXPECT_EQ(run.out, "ring before: 0\nring after: 5\n");

    auto const lines = splitLines(run.err);
    ASSERT_EQ(lines.size(), 5u) << run.err;
    // The first line written starts the clock; the dropped debug line did not.
    EXPECT_THAT(lines[0], MatchesPattern("\\[   0\\.00[0-9] info \\] first"));
    EXPECT_THAT(lines[1], MatchesPattern("\\[   0\\.[0-9]{3} warn \\] second 2 two"));
    EXPECT_THAT(lines[2], MatchesPattern("\\[   0\\.[0-9]{3} error\\] "));
    EXPECT_THAT(lines[3], MatchesPattern("\\[   0\\.[0-9]{3} \\?\\] odd level"));
    EXPECT_THAT(lines[4], MatchesPattern("\\[   0\\.[0-9]{3} debug\\] shown 00ab"));
    EXPECT_EQ(run.err.find("hidden"), std::string::npos);

    // The file holds exactly what standard error showed.
    EXPECT_EQ(readFile(log), run.err);
}

TEST_F(LogProgramOutput, CrashPathRepeatsTheRing) {
    fs::path const log = folder_.path() / "vastrel.log";
    ProbeRun const run = runProbe(folder_.path(), "crash " + log.string());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    auto const lines = splitLines(run.err);
    ASSERT_EQ(lines.size(), 6u) << run.err;
    EXPECT_EQ(lines[2], "Last log lines:");
    EXPECT_EQ(lines[3], "  " + lines[0]);
    EXPECT_EQ(lines[4], "  " + lines[1]);
    EXPECT_EQ(lines[5], "==== end of the crash report ====");
    EXPECT_EQ(readFile(log), run.err);
}

TEST_F(LogProgramOutput, WithoutAFileEverythingGoesToStandardError) {
    ProbeRun const run = runProbe(folder_.path(), "no-file");
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_THAT(splitLines(run.err), ElementsAre(MatchesPattern("\\[ +0\\.[0-9]{3} info \\] to standard error"), "raw bytes"));
}

TEST_F(LogProgramOutput, SecondFileReplacesTheFirst) {
    fs::path const a = folder_.path() / "a.log";
    fs::path const b = folder_.path() / "b.log";
    ProbeRun const run = runProbe(folder_.path(), "two-files " + a.string() + " " + b.string());
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_THAT(splitLines(readFile(a)), ElementsAre(::testing::EndsWith("] one")));
    EXPECT_THAT(splitLines(readFile(b)), ElementsAre(::testing::EndsWith("] two")));
}

TEST_F(LogProgramOutput, PreviousRunsLogIsKeptAndTheNewOneBeginsWithEarlierLines) {
    {
        std::ofstream(folder_.path() / "vastrel.log", std::ios::binary) << "last run\n";
        std::ofstream(folder_.path() / "vastrel.previous.log", std::ios::binary) << "older run\n";
    }
    // This mode takes the folder, not a file path. The old vastrel.log takes the place of the
    // older previous one, whose text is gone.
    ProbeRun const run = runProbe(folder_.path(), "keep-previous " + folder_.path().string());
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_EQ(readFile(folder_.path() / "vastrel.previous.log"), "last run\n");
    std::string const log = readFile(folder_.path() / "vastrel.log");
    EXPECT_THAT(log, ::testing::EndsWith("] new run\n"));
    EXPECT_THAT(log, ::testing::HasSubstr("warn ] before the file\n")) << "a line written before the file opened";
    EXPECT_LT(log.find("before the file"), log.find("new run"));
}

TEST_F(LogProgramOutput, TheLogOpensInAFolderWhoseNameIsNotAscii) {
    // "Joël Ünal", as a user's folder on Windows is often named, and in it
    // "Łódź", which no Western code page can spell.
    fs::path const folder = folder_.path() / pathFromUtf8("Jo\xC3\xABl \xC3\x9Cnal") / pathFromUtf8("\xC5\x81\xC3\xB3" "d\xC5\xBA");
    fs::create_directories(folder);
    ProbeRun const run = runProbe(folder_.path(), {"keep-previous", pathToUtf8(folder)});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_THAT(readFile(folder / "vastrel.log"), ::testing::EndsWith("] new run\n"));
}

TEST_F(LogProgramOutput, UnopenableFileStillLogsToStandardError) {
    fs::path const impossible = folder_.path() / "no-such-folder" / "vastrel.log";
    ProbeRun const run = runProbe(folder_.path(), "unopenable " + impossible.string());
    // The probe returns 4 if the file did open, so 0 shows that the open failed and the program
    // went on.
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_THAT(run.err, ::testing::EndsWith("] still logged\n"));
}

}  // namespace
}  // namespace vastrel::core
