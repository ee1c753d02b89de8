#include "client/crash/platform/crash_box.h"

#include "client/crash/crash_message.h"
#include "client/crash/crash_text.h"
#include "core/program_folder.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <spawn.h>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <sys/wait.h>

extern char** environ;

namespace vastrel::client::platform {
namespace {

// Room for a path of the system's longest.
constexpr std::size_t kPathBytes = 4096;

// The program itself with "--crash-message=LOGPATH", both null-terminated.
constinit char gProgram[kPathBytes] = {};
constinit char gArgument[kCrashMessageOption.size() + kPathBytes] = {};
constinit char* gArguments[3] = {};
constinit bool gReady = false;

// Starts `program` with `arguments`, the process's environment and no signal
// blocked, and waits until it ends. Nothing is allocated in this process.
bool runAndWait(char const* program, char* const* arguments) noexcept {
    // A handler runs with its signal blocked, and a child inherits the mask.
    posix_spawnattr_t attributes;
    if (::posix_spawnattr_init(&attributes) != 0) return false;
    sigset_t none;
    sigemptyset(&none);
    ::posix_spawnattr_setsigmask(&attributes, &none);
    ::posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
    pid_t child = -1;
    int const started = ::posix_spawn(&child, program, nullptr, &attributes, arguments, environ);
    ::posix_spawnattr_destroy(&attributes);
    if (started != 0) return false;
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return true;
}

}  // namespace

bool prepareCrashBox(std::filesystem::path const& logPath) {
    std::string const program = core::runningProgramPath().native();
    std::string const argument = std::string(kCrashMessageOption) + logPath.native();
    gReady = !program.empty() && copyTerminated(gProgram, program) && copyTerminated(gArgument, argument);
    gArguments[0] = gProgram;
    gArguments[1] = gArgument;
    gArguments[2] = nullptr;
    return gReady;
}

void showCrashBox() noexcept {
    if (gReady) runAndWait(gProgram, gArguments);
}

}  // namespace vastrel::client::platform
