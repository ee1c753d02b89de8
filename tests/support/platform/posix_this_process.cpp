#include "support/this_process.h"

#include <csignal>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace vastrel::test {

int processId() noexcept { return static_cast<int>(::getpid()); }

bool lockedFoldersStopWrites() noexcept { return ::geteuid() != 0; }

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
    return ::stat(file.c_str(), &status) == 0 && (status.st_mode & 077) == 0;
}

}  // namespace vastrel::test
