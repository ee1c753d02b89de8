/*
 * Starts a program as a child with an empty signal mask and blocks until that child has ended; the
 * result tells only whether it started.
 */
#include "client/crash/platform/posix_spawn_wait.h"

#include <cerrno>
#include <csignal>
#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>

extern char** environ;

namespace vastrel::client::platform {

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
    // A signal that interrupts the wait gives EINTR and the wait begins again. The child's exit
    // status is not passed on.
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return true;
}

}  // namespace vastrel::client::platform
