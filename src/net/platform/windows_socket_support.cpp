#include "net/platform/socket_support.h"

#include "core/last_error.h"
#include "core/platform/system.h"
#include "net/socket.h"

#include <winsock2.h>
#include <ws2tcpip.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace vastrel::net::platform {

namespace {

struct SocketError {
    int c;        // the C runtime's number of the same meaning, 0 for none
    int winsock;  // WSAGetLastError's
    char const* text;
};

// The C runtime numbers socket errors (ECONNREFUSED...) but keeps no texts
// for them (EINTR and EACCES, numbers of its own, have texts), and the
// system's message table may have none for Winsock's own codes (Wine has
// few): both get these.
constexpr SocketError kSocketErrors[] = {
    {0, WSAEINTR, "Interrupted function call"},
    {0, WSAEACCES, "Permission denied"},
    {EWOULDBLOCK, WSAEWOULDBLOCK, "Resource temporarily unavailable"},
    {EINPROGRESS, WSAEINPROGRESS, "Operation now in progress"},
    {EALREADY, WSAEALREADY, "Operation already in progress"},
    {ENOTSOCK, WSAENOTSOCK, "Socket operation on something that is not a socket"},
    {EMSGSIZE, WSAEMSGSIZE, "Message too long"},
    {EADDRINUSE, WSAEADDRINUSE, "Address already in use"},
    {EADDRNOTAVAIL, WSAEADDRNOTAVAIL, "Cannot assign requested address"},
    {ENETDOWN, WSAENETDOWN, "Network is down"},
    {ENETUNREACH, WSAENETUNREACH, "Network is unreachable"},
    {ECONNABORTED, WSAECONNABORTED, "Software caused connection abort"},
    {ECONNRESET, WSAECONNRESET, "Connection reset by peer"},
    {ENOBUFS, WSAENOBUFS, "No buffer space available"},
    {EISCONN, WSAEISCONN, "Socket is already connected"},
    {ENOTCONN, WSAENOTCONN, "Socket is not connected"},
    {ETIMEDOUT, WSAETIMEDOUT, "Connection timed out"},
    {ECONNREFUSED, WSAECONNREFUSED, "Connection refused"},
    {EHOSTUNREACH, WSAEHOSTUNREACH, "No route to host"},
    {0, WSAHOST_NOT_FOUND, "No such host is known"},
    {0, WSATRY_AGAIN, "The name server did not answer; try again later"},
    {0, WSANOTINITIALISED, "The system's sockets are not started"},
};

}  // namespace

std::string socketErrorMessage(int code) {
    for (SocketError const& known : kSocketErrors) {
        if (known.c != 0 && known.c == code) {
            code = core::platform::systemErrorCode(static_cast<unsigned long>(known.winsock));
            break;
        }
    }
    std::string text = core::platform::errorMessage(code);
    if (!text.empty()) return text;
    for (SocketError const& known : kSocketErrors) {
        if (code == core::platform::systemErrorCode(static_cast<unsigned long>(known.winsock))) return known.text;
    }
    return text;
}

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
