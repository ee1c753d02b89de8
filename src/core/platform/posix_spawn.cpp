#include "core/platform/spawn.h"

#include "core/thread_start.h"

#include <cerrno>
#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <deque>
#include <fcntl.h>
#include <functional>
#include <future>
#include <mutex>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace vastrel::core::platform {
namespace {

// The default search path of the C library when PATH is unset.
constexpr char kDefaultPath[] = "/bin:/usr/bin";

// What the child tells the parent through the error pipe when it fails
// before its program runs.
struct ChildReport {
    int step;
    int code;
};

// Everything the child needs, prepared before fork: between fork and exec a
// child of a multithreaded process may only make async-signal-safe calls, so
// it must not allocate.
struct ExecPlan {
    std::vector<std::string> candidates;  // files to try, in order
    std::vector<char*> argv;
    std::vector<char*> envp;
    char const* workingDirectory = nullptr;
    int nullFd = -1;
    int outputFd = -1;
    int reportFd = -1;
    pid_t parent = 0;
    int maxFd = 0;
};

class Descriptor {
public:
    Descriptor() = default;
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(Descriptor const&) = delete;
    Descriptor& operator=(Descriptor const&) = delete;
    ~Descriptor() { reset(); }
    [[nodiscard]] int get() const { return fd_; }
    void reset(int fd = -1) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = fd;
    }

private:
    int fd_ = -1;
};

// Moves a close-on-exec descriptor above standard input, output and error,
// so that the child's redirections cannot overwrite it. Returns -1 on failure
// (errno set) and closes the original either way.
int aboveStandardStreams(int fd) {
    if (fd < 0 || fd > 2) return fd;
    int const moved = ::fcntl(fd, F_DUPFD_CLOEXEC, 3);
    int const saved = errno;
    ::close(fd);
    errno = saved;
    return moved;
}

int openCloseOnExec(char const* path, int flags, mode_t mode = 0) {
    int fd;
    do {
        fd = ::open(path, flags | O_CLOEXEC, mode);
    } while (fd < 0 && errno == EINTR);
    return aboveStandardStreams(fd);
}

std::vector<std::string> programCandidates(std::string const& program) {
    if (program.find('/') != std::string::npos) return {program};
    char const* pathVariable = std::getenv("PATH");
    std::string const searchPath = pathVariable != nullptr ? pathVariable : kDefaultPath;
    std::vector<std::string> candidates;
    std::size_t start = 0;
    while (true) {
        std::size_t const end = searchPath.find(':', start);
        std::string const folder = searchPath.substr(start, end == std::string::npos ? end : end - start);
        // An empty element is the current folder, as for the shell.
        candidates.push_back(folder.empty() ? program : folder + '/' + program);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return candidates;
}

std::vector<char*> pointersTo(std::vector<std::string> const& texts) {
    std::vector<char*> pointers;
    pointers.reserve(texts.size() + 1);
    for (std::string const& text : texts) pointers.push_back(const_cast<char*>(text.c_str()));
    pointers.push_back(nullptr);
    return pointers;
}

[[noreturn]] void failChild(ExecPlan const& plan, SpawnStep step, int code) noexcept {
    ChildReport const report{static_cast<int>(step), code};
    ssize_t written;
    do {
        written = ::write(plan.reportFd, &report, sizeof report);
    } while (written < 0 && errno == EINTR);
    ::_exit(127);
}

void closeDescriptorsFrom(unsigned first, unsigned last, int maxFd) noexcept {
    if (first > last) return;
    if (::close_range(first, last, 0) == 0) return;
    // Kernels before 5.9 lack close_range.
    unsigned const end = last < static_cast<unsigned>(maxFd) ? last + 1 : static_cast<unsigned>(maxFd);
    for (unsigned fd = first; fd < end; ++fd) ::close(static_cast<int>(fd));
}

// Runs in the child between fork and exec: async-signal-safe calls only.
[[noreturn]] void runChild(ExecPlan const& plan) noexcept {
    // A process group of its own, so that ending the group ends the child's
    // children too.
    ::setpgid(0, 0);
    // Killed with the parent, even when the parent crashes. The signal may
    // have been missed if the parent died before it was asked for.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (::getppid() != plan.parent) ::_exit(127);

    if (plan.outputFd >= 0) {
        if (::dup2(plan.nullFd, STDIN_FILENO) < 0 || ::dup2(plan.outputFd, STDOUT_FILENO) < 0 ||
            ::dup2(plan.outputFd, STDERR_FILENO) < 0) {
            failChild(plan, SpawnStep::Setup, errno);
        }
    }
    // The report pipe closes itself at exec; every other descriptor goes now.
    unsigned const report = static_cast<unsigned>(plan.reportFd);
    closeDescriptorsFrom(3, report - 1, plan.maxFd);
    closeDescriptorsFrom(report + 1, ~0U, plan.maxFd);

    if (plan.workingDirectory != nullptr && ::chdir(plan.workingDirectory) != 0) {
        failChild(plan, SpawnStep::WorkingDirectory, errno);
    }

    // The system ignores SIGPIPE for its sockets; a child expects the default.
    struct sigaction defaultAction {};
    defaultAction.sa_handler = SIG_DFL;
    ::sigaction(SIGPIPE, &defaultAction, nullptr);
    sigset_t none;
    ::sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);

    // The search of execvp, over candidates prepared in advance.
    int error = ENOENT;
    bool deniedSomewhere = false;
    for (std::string const& candidate : plan.candidates) {
        ::execve(candidate.c_str(), plan.argv.data(), plan.envp.data());
        error = errno;
        if (error == EACCES) {
            deniedSomewhere = true;
        } else if (error != ENOENT && error != ENOTDIR && error != ESTALE && error != ENODEV && error != ETIMEDOUT) {
            break;
        }
    }
    if (deniedSomewhere && (error == ENOENT || error == ENOTDIR)) error = EACCES;
    failChild(plan, SpawnStep::Program, error);
}

std::variant<SpawnedChild, SpawnFailure> forkAndExec(ExecPlan& plan) {
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) return SpawnFailure{SpawnStep::Setup, errno};
    Descriptor reportRead(pipeFds[0]);
    int const writeFd = aboveStandardStreams(pipeFds[1]);
    if (writeFd < 0) return SpawnFailure{SpawnStep::Setup, errno};
    Descriptor reportWrite(writeFd);
    plan.reportFd = writeFd;
    plan.parent = ::getpid();

    pid_t const pid = ::fork();
    if (pid < 0) return SpawnFailure{SpawnStep::Setup, errno};
    if (pid == 0) runChild(plan);

    reportWrite.reset();
    ChildReport report{};
    std::size_t received = 0;
    while (received < sizeof report) {
        ssize_t const n = ::read(reportRead.get(), reinterpret_cast<char*>(&report) + received, sizeof report - received);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        received += static_cast<std::size_t>(n);
    }
    if (received == sizeof report) {
        int status;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        return SpawnFailure{static_cast<SpawnStep>(report.step), report.code};
    }
    int const pidFd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
    return SpawnedChild{pid, pidFd < 0 ? -1 : pidFd, ::getpgid(pid) == pid};
}

// The thread that forks every child. A child's death signal fires when the
// *thread* that forked it ends, not the process; forking on a thread that
// lives as long as the process keeps children alive when the thread that
// asked for them ends (a worker that hands its child's owner on, say).
class SpawnerThread {
public:
    static SpawnerThread* instance() {
        // Never freed: the thread may still wait on it while the process ends.
        static SpawnerThread* const spawner = start();
        return spawner;
    }

    void run(std::function<void()> job) {
        std::packaged_task<void()> task(std::move(job));
        std::future<void> done = task.get_future();
        {
            std::lock_guard lock(mutex_);
            jobs_.push_back(&task);
        }
        wake_.notify_one();
        done.get();
    }

private:
    static SpawnerThread* start() {
        auto* spawner = new SpawnerThread;
        // Signals for the process are handled by the program's own threads.
        sigset_t all;
        sigset_t previous;
        ::sigfillset(&all);
        ::pthread_sigmask(SIG_SETMASK, &all, &previous);
        try {
            std::thread([spawner] {
                core::threadStarted();
                spawner->loop();
            }).detach();
        } catch (std::system_error const&) {
            delete spawner;
            spawner = nullptr;
        }
        ::pthread_sigmask(SIG_SETMASK, &previous, nullptr);
        return spawner;
    }

    [[noreturn]] void loop() {
        while (true) {
            std::packaged_task<void()>* task;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [this] { return !jobs_.empty(); });
                task = jobs_.front();
                jobs_.pop_front();
            }
            (*task)();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::packaged_task<void()>*> jobs_;
};

}  // namespace

char const* shellProgram() noexcept { return "/bin/sh"; }

char const* nullDeviceName() noexcept { return "/dev/null"; }

std::variant<SpawnedChild, SpawnFailure> spawnChild(SpawnRequest const& given) {
    SpawnRequest shellRequest;
    if (!given.shellCommand.empty()) {
        shellRequest = given;
        shellRequest.arguments = {shellProgram(), "-c", given.shellCommand};
    }
    SpawnRequest const& request = given.shellCommand.empty() ? given : shellRequest;
    ExecPlan plan;
    plan.candidates = programCandidates(request.arguments.empty() ? std::string() : request.arguments.front());
    plan.argv = pointersTo(request.arguments);
    plan.envp = pointersTo(request.environment);
    if (!request.workingDirectory.empty()) plan.workingDirectory = request.workingDirectory.c_str();
    long const openMax = ::sysconf(_SC_OPEN_MAX);
    plan.maxFd = openMax > 0 && openMax < 65536 ? static_cast<int>(openMax) : 65536;

    Descriptor output;
    Descriptor null;
    if (!request.outputFile.empty()) {
        output.reset(openCloseOnExec(request.outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644));
        if (output.get() < 0) return SpawnFailure{SpawnStep::OutputFile, errno};
        null.reset(openCloseOnExec("/dev/null", O_RDONLY));
        if (null.get() < 0) return SpawnFailure{SpawnStep::NullDevice, errno};
        plan.outputFd = output.get();
        plan.nullFd = null.get();
    }

    std::variant<SpawnedChild, SpawnFailure> result = SpawnFailure{SpawnStep::Setup, EAGAIN};
    SpawnerThread* const spawner = SpawnerThread::instance();
    if (spawner != nullptr) {
        spawner->run([&] { result = forkAndExec(plan); });
    } else {
        // Without the spawner the child is tied to the calling thread's life.
        result = forkAndExec(plan);
    }
    return result;
}

}  // namespace vastrel::core::platform
