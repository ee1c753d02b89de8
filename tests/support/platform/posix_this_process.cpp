/*
 * Answers what tests ask about their own process and its system through POSIX calls, changes its
 * environment and signals other processes.
 */
#include "support/this_process.h"

#include <csignal>
#include <cstdlib>
#include <ctime>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vastrel::test {

int processId() noexcept { return static_cast<int>(::getpid()); }

// Root passes over a folder's permission bits, so a read-only folder stops writes for other users
// only.
bool lockedFoldersStopWrites() noexcept { return ::geteuid() != 0; }

// A shell reports a child killed by signal n as 128 + n: SIGABRT is 6, which gives 134.
int abortStatus() noexcept { return 128 + SIGABRT; }

char const* standardErrorLineEnd() noexcept { return "\n"; }

void setVariable(char const* name, std::optional<std::string> const& value) {
    if (value) {
        ::setenv(name, value->c_str(), 1);
    } else {
        ::unsetenv(name);
    }
}

bool onlyItsOwnerMayOpen(std::filesystem::path const& file) {
    struct stat status {};
    // 077 covers the group's and others' bits: mode 0600 passes, 0640 fails on 040. A file that
    // cannot be examined gives false.
    return ::stat(file.c_str(), &status) == 0 && (status.st_mode & 077) == 0;
}

double processCpuSeconds() noexcept {
    rusage used{};
    getrusage(RUSAGE_SELF, &used);
    auto const seconds = [](timeval const& value) {
        return static_cast<double>(value.tv_sec) + static_cast<double>(value.tv_usec) / 1e6;
    };
    return seconds(used.ru_utime) + seconds(used.ru_stime);
}

std::uint64_t threadCpuNanoseconds() noexcept {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<std::uint64_t>(now.tv_sec) * 1'000'000'000ULL + static_cast<std::uint64_t>(now.tv_nsec);
}

long minorPageFaults() noexcept {
    rusage used{};
    getrusage(RUSAGE_SELF, &used);
    return used.ru_minflt;
}

void askToEnd(std::int64_t pid) noexcept { ::kill(static_cast<pid_t>(pid), SIGTERM); }

int accessViolationStatus() noexcept { return 128 + SIGSEGV; }

char const* systemName() noexcept {
#if defined(__APPLE__)
    return "macOS";
#else
    return "Linux";
#endif
}


}  // namespace vastrel::test
