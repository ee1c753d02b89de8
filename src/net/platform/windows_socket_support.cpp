#include "net/platform/socket_support.h"

#include "core/last_error.h"
#include "core/platform/system.h"
#include "net/socket.h"

#include <winsock2.h>
#include <ws2tcpip.h>

#include <cstdio>
#include <cstdlib>

namespace vastrel::net::platform {

int lastSocketError() noexcept { return core::platform::systemErrorCode(static_cast<unsigned long>(WSAGetLastError())); }

std::string lastSocketErrorText() { return socketErrorText(lastSocketError()); }

// getaddrinfo answers with Winsock's own error codes, whose texts the system
// keeps with its others.
std::string resolverErrorText(int code) {
    return socketErrorText(core::platform::systemErrorCode(static_cast<unsigned long>(code)));
}

bool wouldBlock(int code) noexcept { return code == core::platform::systemErrorCode(WSAEWOULDBLOCK); }

bool interrupted(int code) noexcept { return code == core::platform::systemErrorCode(WSAEINTR); }

bool connectGoesOn(int code) noexcept {
    return wouldBlock(code) || interrupted(code) || code == core::platform::systemErrorCode(WSAEINPROGRESS);
}

void startSockets() noexcept {
    // Version 2.2, once for the life of the process; never stopped, since
    // sockets may be in use until the very end.
    static bool const started = [] {
        WSADATA data{};
        if (WSAStartup(MAKEWORD(2, 2), &data) != 0) {
            std::fputs("Vastrel: the system's sockets could not start (WSAStartup failed).\n", stderr);
            return false;
        }
        return true;
    }();
    (void)started;
}

}  // namespace vastrel::net::platform
