/*
 * Watches a child without reaping it, and kills or reaps it when asked. exitCodeIfEnded and
 * waitForExit both rest on probe, so they can be asked again and still find the exit code.
 * releaseChild comes last, as the pid may name another process once the child is reaped.
 */
#include "core/platform/process.h"

#include "core/platform/io.h"

#include <cerrno>
#include <csignal>
#include <ctime>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace vastrel::core::platform {
namespace {

void sleepMilliseconds(int ms) {
    timespec delay{ms / 1000, static_cast<long>(ms % 1000) * 1'000'000};
    // nanosleep writes the time left back into delay, so an interrupted sleep goes on instead of
    // starting afresh.
    while (::nanosleep(&delay, &delay) != 0 && errno == EINTR) {
    }
}

// What waitid says about a child without reaping it.
struct Probe {
    bool failed = false;
    std::optional<int> exitCode;
};

Probe probe(int pid) {
    siginfo_t info{};
    int result;
    do {
        // WNOWAIT leaves the zombie in place for later probes and for releaseChild.
        result = ::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT);
    } while (result < 0 && errno == EINTR);
    if (result < 0) return {true, std::nullopt};
    // With WNOHANG a running child also gives result 0; si_pid, zeroed above, then stays 0.
    if (info.si_pid == 0) return {};
    if (info.si_code == CLD_EXITED) return {false, info.si_status};
    // A child ended by SIGKILL (9) gives 137.
    return {false, 128 + info.si_status};
}

}  // namespace

std::optional<int> exitCodeIfEnded(int pid) { return probe(pid).exitCode; }

std::optional<int> waitForExit(int pid, int pidFd, int timeoutMs) {
    bool const forever = timeoutMs < 0;
    std::int64_t const deadline = monotonicNanoseconds() + std::int64_t{forever ? 0 : timeoutMs} * 1'000'000;
    int pollInterval = 1;
    while (true) {
        Probe const now = probe(pid);
        if (now.failed || now.exitCode) return now.exitCode;
        int remaining = -1;
        if (!forever) {
            std::int64_t const left = deadline - monotonicNanoseconds();
            // Tested after the probe, so a timeout of 0 still reports a child that has already
            // ended.
            if (left <= 0) return std::nullopt;
            // Round up, so that a wait never ends just before its time.
            remaining = static_cast<int>((left + 999'999) / 1'000'000);
        }
        if (pidFd >= 0) {
            pollfd watch{pidFd, POLLIN, 0};
            int const ready = ::poll(&watch, 1, remaining);
            if (ready < 0 && errno != EINTR) return std::nullopt;
            // The descriptor turns readable as the child ends; should waitid
            // lag behind it, do not spin.
            if (ready > 0 && !probe(pid).exitCode) sleepMilliseconds(1);
        } else {
            // Without a wait descriptor, look again at growing intervals.
            sleepMilliseconds(remaining < 0 || remaining > pollInterval ? pollInterval : remaining);
            // Waits go 1, 2, 4 and so on up to 64 ms, where doubling stops.
            if (pollInterval < 50) pollInterval *= 2;
        }
    }
}

void killChild(int pid, bool ownGroup) noexcept {
    // To kill, 0 means the caller's own group and -1 every process it may signal.
    if (pid <= 0) return;
    if (ownGroup && ::kill(-pid, SIGKILL) == 0) return;
    ::kill(pid, SIGKILL);
}

void releaseChild(int pid, int pidFd) noexcept {
    if (pid > 0) {
        int status;
        // WNOHANG keeps this from blocking: a child still running gives 0 and stays unreaped.
        while (::waitpid(pid, &status, WNOHANG) < 0 && errno == EINTR) {
        }
    }
    if (pidFd >= 0) ::close(pidFd);
}

std::vector<std::string> environmentEntries() {
    std::vector<std::string> entries;
    for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) entries.emplace_back(*entry);
    return entries;
}

}  // namespace vastrel::core::platform
