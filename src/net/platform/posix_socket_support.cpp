/*
 * Gives the socket files one view of errno and resolver codes, so they need not know the system's
 * own names for them.
 */
#include "net/platform/socket_support.h"

#include "core/last_error.h"
#include "core/platform/system.h"
#include "net/socket.h"

#include <netdb.h>

#include <cerrno>

namespace vastrel::net::platform {

int lastSocketError() noexcept { return errno; }

std::string socketErrorMessage(int code) { return core::platform::errorMessage(code); }

std::string lastSocketErrorText() { return socketErrorText(lastSocketError()); }

std::string resolverErrorText(int code) {
    // The resolver leaves the reason in errno here, so no other system call may come between
    // getaddrinfo and this one.
    if (code == EAI_SYSTEM) return lastSocketErrorText();
    char const* const text = gai_strerror(code);
    return core::sentenceFragment(text == nullptr ? std::string() : std::string(text), code);
}

bool wouldBlock(int code) noexcept { return code == EAGAIN || code == EWOULDBLOCK; }

bool interrupted(int code) noexcept { return code == EINTR; }

bool connectGoesOn(int code) noexcept { return code == EINPROGRESS || code == EINTR || wouldBlock(code); }

// POSIX sockets need no start-up; resolve calls this on every system.
void startSockets() noexcept {}

}  // namespace vastrel::net::platform
