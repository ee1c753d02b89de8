/*
 * Exercises ChildProcess on Linux by starting a helper program, or the shell, and checking the
 * exit code, the redirected output, the environment and which processes die along with the child.
 * Tests describe a child with helper(), then turn it into an owner with start(), read what it
 * wrote with outputOf(), or compare the refusal with startError(). Exit codes follow the shell's
 * rule: a child ended by signal N reports 128 + N. Tests that must watch grandchildren die use the
 * ChildTree fixture, which makes this process the adopter of orphans, since only a parent can wait
 * for a process and learn its signal.
 */
#include "core/process.h"

#include "support/test_files.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace vastrel::core {
namespace {

namespace fs = std::filesystem;
using test::readFile;
using test::ScopedVariable;
using test::TempFolder;
using test::writeFile;

// Generous: the tests share the machine with many others, under sanitizers.
constexpr std::int64_t kPatienceMs = 120'000;

// The expected error texts in RefusesWhatCannotStart quote this path too, since a refusal names
// the program by its first argument.
std::string const kHelper = VASTREL_CHILD_HELPER;

// The helper's path goes first, as the program; the mode and its arguments follow, so
// helper({"exit", "7"}) gives three arguments in all.
ChildOptions helper(std::vector<std::string> arguments, fs::path outputFile = {}) {
    ChildOptions options;
    options.arguments = {kHelper};
    options.arguments.insert(options.arguments.end(), arguments.begin(), arguments.end());
    options.outputFile = std::move(outputFile);
    return options;
}

// If the child starts after all, the local variant owns it and ends it on return; "(started)" then
// matches no expected error, so the comparison fails.
std::string startError(ChildOptions const& options) {
    auto started = ChildProcess::start(options);
    if (auto const* error = std::get_if<std::string>(&started)) return *error;
    return "(started)";
}

// Starts a child, failing the test (and giving an empty owner) when it cannot.
ChildProcess start(ChildOptions const& options) {
    auto started = ChildProcess::start(options);
    if (auto const* error = std::get_if<std::string>(&started)) {
        // ADD_FAILURE and not ASSERT: the ASSERT macros return without a value and so cannot stand
        // in a function that returns one.
        ADD_FAILURE() << "could not start: " << *error;
        return {};
    }
    // Ownership moves to the caller. The owner left in the variant is empty, so its destruction
    // does not end the child.
    return std::move(std::get<ChildProcess>(started));
}

// The output of a child that ends with code 0.
std::string outputOf(ChildOptions const& options) {
    ChildProcess child = start(options);
    // The wait must come before the read, or the file could still be incomplete. A timeout gives
    // nullopt, which differs from 0 and fails as well.
    EXPECT_EQ(child.wait(kPatienceMs), 0);
    return readFile(options.outputFile);
}

std::int64_t nowMs() {
    // The monotonic clock does not jump when the system time is set, so the deadlines built on it
    // hold.
    timespec ts{};
    ::clock_gettime(CLOCK_MONOTONIC, &ts);
    // 5 s and 250,000,000 ns give 5 * 1000 + 250 = 5250.
    return std::int64_t{ts.tv_sec} * 1000 + ts.tv_nsec / 1'000'000;
}

// Waits until the file holds a line "grandchild N" and returns N.
pid_t grandchildIn(fs::path const& file) {
    std::int64_t const deadline = nowMs() + kPatienceMs;
    while (nowMs() < deadline) {
        std::string const text = readFile(file);
        std::size_t const at = text.find("grandchild ");
        // The line break proves that the number is complete. Without that check, a read in the
        // middle of writing "grandchild 4711" could return 47.
        if (at != std::string::npos && text.find('\n', at) != std::string::npos) {
            // 11 is the length of "grandchild " with its space; stol stops at the line break.
            return static_cast<pid_t>(std::stol(text.substr(at + 11)));
        }
        ::usleep(2000);
    }
    ADD_FAILURE() << "no grandchild id in " << file;
    // Passed on to deathSignalOf, -1 opens no pidfd and gives -1 again, so the calling test fails
    // without waiting.
    return -1;
}

// Signal 0 delivers nothing and only asks whether the process exists. A dead process that nobody
// has waited for still exists as a zombie, so ESRCH means that it was also reaped.
bool isReaped(pid_t pid) { return ::kill(pid, 0) != 0 && errno == ESRCH; }

// Tests whose children leave children of their own: this process adopts the
// orphans, so that it can see them die and how.
class ChildTree : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(::prctl(PR_SET_CHILD_SUBREAPER, 1), 0); }

    // Waits for an adopted process to end and returns the signal that ended
    // it (0 when it exited by itself, -1 when it did not end in time).
    static int deathSignalOf(pid_t pid) {
        // waitpid has no time limit, but a pidfd becomes readable when its process ends, so poll
        // can supply one. A process that is already a zombie can still be opened and polls as
        // ready at once.
        int const pidFd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
        if (pidFd < 0) return -1;
        pollfd watch{pidFd, POLLIN, 0};
        int ready;
        do {
            ready = ::poll(&watch, 1, static_cast<int>(kPatienceMs));
        } while (ready < 0 && errno == EINTR);
        ::close(pidFd);
        int status = 0;
        // Order matters: only after poll has returned 1 is waitpid sure not to block. It fails
        // when the process is not a child of this one, which is why the fixture has to adopt
        // orphans first.
        if (ready != 1 || ::waitpid(pid, &status, 0) != pid) return -1;
        return WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    }

    // Must be declared before output, whose initializer calls temp.path(); members are initialized
    // in order of declaration.
    TempFolder temp;
    fs::path const output = temp.path() / "output.txt";
};

TEST(ChildProcessStart, ReportsTheExitCode) {
    // Includes both ends of the eight bits that an exit code has on POSIX, 0 and 255.
    for (int code : {0, 1, 42, 255}) {
        ChildProcess child = start(helper({"exit", std::to_string(code)}));
        EXPECT_GT(child.pid(), 0);
        EXPECT_EQ(child.wait(kPatienceMs), code);
        EXPECT_EQ(child.exitCode(), code);
        // The system hands out an exit status only once, so a repeated question, and the wait(0)
        // after it, must be answered from a remembered code.
        EXPECT_EQ(child.exitCode(), code);
        EXPECT_EQ(child.wait(0), code);
    }
}

TEST(ChildProcessStart, ChildEndedBySignalReportsLikeTheShell) {
    ChildProcess child = start(helper({"signal", std::to_string(SIGTERM)}));
    // SIGTERM is 15, so this is 143.
    EXPECT_EQ(child.wait(kPatienceMs), 128 + SIGTERM);
}

TEST(ChildProcessStart, FindsProgramsThroughPath) {
    ChildOptions options;
    // "sh" has no slash, so it has to be looked up in the folders of PATH.
    options.arguments = {"sh", "-c", "exit 3"};
    ChildProcess child = start(options);
    EXPECT_EQ(child.wait(kPatienceMs), 3);
}

TEST(ChildProcessStart, ShellRunsTheCommandAsTyped) {
    TempFolder temp;
    ChildOptions options;
    // Must have no effect: when shellCommand is set, it runs instead of the arguments.
    options.arguments = {"ignored-program"};
    // The quotes have to reach the shell untouched. It removes them itself and hands printf the
    // words "a b" and "c"; the 5 shows that the part after && ran too.
    options.shellCommand = "printf '%s|%s\\n' \"a b\" 'c' && exit 5";
    options.outputFile = temp.path() / "out.txt";
    ChildProcess child = start(options);
    EXPECT_EQ(child.wait(kPatienceMs), 5);
    EXPECT_EQ(readFile(options.outputFile), "a b|c\n");
}

TEST(ChildProcessStart, RefusesWhatCannotStart) {
    TempFolder temp;
    writeFile(temp.path() / "not-a-program", "no execute permission");
    writeFile(temp.path() / "plain", "x");
    // The path leads through a regular file, so opening it fails with "Not a directory" whoever
    // runs the tests.
    fs::path const badOutput = temp.path() / "plain" / "out.txt";
    fs::path const missingFolder = temp.path() / "missing";

    ChildOptions emptyProgram;
    emptyProgram.arguments = {""};
    ChildOptions missingProgram;
    missingProgram.arguments = {"/no/such/program", "x"};
    ChildOptions unknownProgram;
    unknownProgram.arguments = {"vastrel-no-such-program"};
    ChildOptions notExecutable;
    // Holds for root as well: Linux refuses to execute a regular file that has no execute bit at
    // all.
    notExecutable.arguments = {(temp.path() / "not-a-program").string()};
    ChildOptions inMissingFolder = helper({"exit", "0"});
    inMissingFolder.workingDirectory = missingFolder;
    // The length is given because a string made from the bare literal would end at the zero byte
    // and be a plain "exit". The 7 counts the zero and the space.
    ChildOptions zeroByte = helper({std::string("exit\0 1", 7)});
    ChildOptions badName = helper({"exit", "0"});
    // An environment entry is stored as NAME=value, so "A=B" with the value "x" would read back as
    // A with the value "B=x".
    badName.environment = {{"A=B", "x"}};
    ChildOptions emptyName = helper({"exit", "0"});
    emptyName.environment = {{"", "x"}};
    ChildOptions zeroValue = helper({"exit", "0"});
    zeroValue.environment = {{"A", std::string("x\0y", 3)}};

    struct Case {
        ChildOptions options;
        std::string error;
    };
    // Texts are compared whole, including the system's wording. A missing working directory is
    // named after the program, so that it cannot be mistaken for a missing program; an output file
    // that cannot be opened is reported by its own path.
    Case const cases[] = {
        {ChildOptions(), "no program to start"},
        {emptyProgram, "no program to start"},
        {missingProgram, "could not start /no/such/program: No such file or directory"},
        {unknownProgram, "could not start vastrel-no-such-program: No such file or directory"},
        {notExecutable, "could not start " + notExecutable.arguments[0] + ": Permission denied"},
        {helper({"exit", "0"}, badOutput), badOutput.string() + ": Not a directory"},
        {inMissingFolder, "could not start " + kHelper + ": " + missingFolder.string() + ": No such file or directory"},
        {zeroByte, "could not start " + kHelper + ": an argument holds a zero byte"},
        {badName, "could not start " + kHelper + ": \"A=B\" cannot name an environment variable"},
        {emptyName, "could not start " + kHelper + ": \"\" cannot name an environment variable"},
        {zeroValue, "could not start " + kHelper + ": the value of A holds a zero byte"},
    };
    for (Case const& c : cases) EXPECT_EQ(startError(c.options), c.error);
}

TEST_F(ChildTree, OutputAndErrorsGoToTheFile) {
    // Longer than what the child prints: if the file were not emptied first, a tail of x would
    // remain.
    writeFile(output, std::string(10'000, 'x'));
    EXPECT_EQ(outputOf(helper({"print", "to output", "to errors"}, output)), "to output\nto errors\n");
}

TEST_F(ChildTree, RedirectedInputIsEmpty) { EXPECT_EQ(outputOf(helper({"stdin"}, output)), "stdin 0\n"); }

TEST_F(ChildTree, ChildKeepsNoOtherDescriptor) {
    // Opened without close-on-exec, as a careless library might.
    int const leaked = ::open("/dev/null", O_RDONLY);
    ASSERT_GE(leaked, 0);
    // The descriptor has to stay open until the child has listed its own. exec passes on whatever
    // lacks close-on-exec, so the empty list shows that starting a child closes even descriptors
    // it knows nothing of.
    std::string const listed = outputOf(helper({"fds"}, output));
    ::close(leaked);
    EXPECT_EQ(listed, "fds:\n");
}

TEST_F(ChildTree, EnvironmentOverridesComeOnTopOfTheParents) {
    ScopedVariable const inherited("VASTREL_TEST_INHERITED", "yes");
    ScopedVariable const replaced("VASTREL_TEST_REPLACED", "old");
    ScopedVariable const missing("VASTREL_TEST_MISSING", std::nullopt);
    ChildOptions options = helper({"env", "VASTREL_TEST_INHERITED", "VASTREL_TEST_REPLACED", "VASTREL_TEST_SET",
                                   "VASTREL_TEST_EMPTY", "VASTREL_TEST_MISSING", "vastrel_test_replaced"},
                                  output);
    // The name given twice ends with its last value, "2". An empty value still counts as set, and
    // vastrel_test_replaced is a different variable because case matters here.
    options.environment = {{"VASTREL_TEST_SET", "1"},
                           {"VASTREL_TEST_REPLACED", "new"},
                           {"VASTREL_TEST_EMPTY", ""},
                           {"VASTREL_TEST_SET", "2"}};
    EXPECT_EQ(outputOf(options),
              "VASTREL_TEST_INHERITED=yes\n"
              "VASTREL_TEST_REPLACED=new\n"
              "VASTREL_TEST_SET=2\n"
              "VASTREL_TEST_EMPTY=\n"
              "VASTREL_TEST_MISSING is unset\n"
              "vastrel_test_replaced is unset\n");
}

TEST_F(ChildTree, WorkingDirectoryIsTheChildsCurrentFolder) {
    ChildOptions options = helper({"cwd"}, output);
    options.workingDirectory = temp.path();
    // The system reports the current folder with symbolic links resolved, so the expected path
    // must be resolved too.
    EXPECT_EQ(outputOf(options), fs::canonical(temp.path()).string() + "\n");
}

TEST_F(ChildTree, WaitRunsOutAndTerminateEndsTheChild) {
    ChildProcess child = start(helper({"sleep"}));
    EXPECT_EQ(child.exitCode(), std::nullopt);
    EXPECT_EQ(child.wait(0), std::nullopt);
    // A negative time acts like 0: it looks once and does not wait without end.
    EXPECT_EQ(child.wait(-5), std::nullopt);
    EXPECT_EQ(child.wait(20), std::nullopt);
    EXPECT_EQ(child.terminate(), 128 + SIGKILL);
    EXPECT_EQ(child.exitCode(), 128 + SIGKILL);
    // wait() without a limit returns because the code is already known; the terminate after it
    // likewise repeats 137 and not an error.
    EXPECT_EQ(child.wait(), 128 + SIGKILL);
    EXPECT_EQ(child.terminate(), 128 + SIGKILL);
}

TEST_F(ChildTree, TerminateEndsWhatAnEndedChildLeftRunning) {
    ChildProcess child = start(helper({"grandchild-then-exit"}, output));
    EXPECT_EQ(child.wait(kPatienceMs), 0);
    pid_t const grandchild = grandchildIn(output);
    // The child had already ended by itself, so its own code 0 stays the answer, although this
    // call still kills what it left running.
    EXPECT_EQ(child.terminate(), 0);
    EXPECT_EQ(deathSignalOf(grandchild), SIGKILL);
}

TEST_F(ChildTree, OwnerGoingEndsTheChildAndItsChildren) {
    pid_t childPid;
    pid_t grandchild;
    {
        ChildProcess child = start(helper({"grandchild-then-sleep"}, output));
        childPid = static_cast<pid_t>(child.pid());
        // Waiting for the id inside the block makes sure that the grandchild exists before the
        // owner goes.
        grandchild = grandchildIn(output);
    }
    // The destructor must both kill and wait: a child merely killed would remain as a zombie and
    // fail this check.
    EXPECT_TRUE(isReaped(childPid));
    EXPECT_EQ(deathSignalOf(grandchild), SIGKILL);
}

TEST_F(ChildTree, ChildDiesWithItsParentProcess) {
    // The helper owns a child of its own; killing the helper outright (no
    // destructor runs) must take that child with it.
    ChildProcess owner = start(helper({"owner"}, output));
    pid_t const grandchild = grandchildIn(output);
    // A plain kill reaches the helper alone. terminate() also ends descendants and would hide
    // whether the helper's child dies by itself.
    ASSERT_EQ(::kill(static_cast<pid_t>(owner.pid()), SIGKILL), 0);
    EXPECT_EQ(owner.wait(kPatienceMs), 128 + SIGKILL);
    EXPECT_EQ(deathSignalOf(grandchild), SIGKILL);
}

TEST(ChildProcessOwner, EmptyOwnerHasNothingToTell) {
    ChildProcess empty;
    EXPECT_EQ(empty.pid(), -1);
    EXPECT_EQ(empty.exitCode(), std::nullopt);
    // Without a child there is nothing to wait for, so even the unlimited wait returns at once.
    EXPECT_EQ(empty.wait(), std::nullopt);
    EXPECT_EQ(empty.wait(0), std::nullopt);
    EXPECT_EQ(empty.terminate(), std::nullopt);
}

TEST(ChildProcessOwner, MovingHandsTheChildOn) {
    ChildProcess first = start(helper({"exit", "7"}));
    std::int64_t const pid = first.pid();
    ChildProcess second(std::move(first));
    EXPECT_EQ(first.pid(), -1);  // NOLINT(bugprone-use-after-move): moved-from owners are empty
    EXPECT_EQ(second.pid(), pid);
    EXPECT_EQ(second.wait(kPatienceMs), 7);

    ChildProcess& alias = second;
    // Moving an owner onto itself must neither end its child nor forget the code 7 collected
    // above.
    second = std::move(alias);
    EXPECT_EQ(second.pid(), pid);
    EXPECT_EQ(second.exitCode(), 7);
}

TEST(ChildProcessOwner, AssigningOverARunningChildEndsIt) {
    ChildProcess owner = start(helper({"sleep"}));
    auto const sleeper = static_cast<pid_t>(owner.pid());
    // The new child is started first; the assignment then kills and reaps the sleeper before it
    // takes the new one over.
    owner = start(helper({"exit", "4"}));
    EXPECT_TRUE(isReaped(sleeper));
    EXPECT_EQ(owner.wait(kPatienceMs), 4);
}

TEST(ChildProcessOwner, ChildOutlivesTheThreadThatStartedIt) {
    ChildProcess child;
    // Linux sends a parent-death signal when the thread that created the child ends, not only when
    // the whole process does, so a child tied to this short-lived thread would die with it.
    std::thread([&child] { child = start(helper({"sleep"})); }).join();
    // The thread is gone; the child must still run.
    EXPECT_EQ(child.wait(500), std::nullopt);
    // 137 and not another code shows that the child was alive up to this call.
    EXPECT_EQ(child.terminate(), 128 + SIGKILL);
}

TEST(ChildProcessOwner, ThreadsStartAndWaitIndependently) {
    constexpr int kThreads = 8;
    // Sized before any thread starts and never resized, so each thread can write its own element
    // without a lock.
    std::vector<std::optional<int>> codes(kThreads);
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i) {
        threads.emplace_back([i, &codes] {
            // Codes 10 to 17 differ for every thread, so a thread that collected another one's
            // child would show.
            ChildProcess child = start(helper({"exit", std::to_string(10 + i)}));
            codes[static_cast<std::size_t>(i)] = child.wait(kPatienceMs);
        });
    }
    for (std::thread& thread : threads) thread.join();
    for (int i = 0; i < kThreads; ++i) EXPECT_EQ(codes[static_cast<std::size_t>(i)], 10 + i);
}

}  // namespace
}  // namespace vastrel::core
