// The stream half of the socket layer over Winsock. Every socket is made
// non-blocking and not inheritable at creation; "would block" is
// WSAEWOULDBLOCK, a connect under way the same, and interrupted calls are
// retried.

#include "core/format.h"
#include "core/platform/system.h"
#include "net/platform/windows_sockets.h"
#include "net/platform/socket_addresses.h"
#include "net/platform/socket_support.h"
#include "net/socket.h"

#include <algorithm>
#include <variant>

namespace vastrel::net {

namespace {

// Winsock takes lengths as int. This cap, 1,073,741,824, stays below the int limit of
// 2,147,483,647, so the casts in send and receive cannot overflow; a larger buffer is simply
// handled in part.
constexpr std::size_t kMostBytesPerCall = std::size_t{1} << 30;

SOCKET fd(SocketHandle handle) noexcept { return static_cast<SOCKET>(handle); }

// Turns off the delay that gathers small writes into larger segments. The result is ignored, since
// a socket without the option still works, only with more latency.
void noDelay(SOCKET socket) noexcept {
    BOOL const on = TRUE;
    ::setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<char const*>(&on), sizeof on);
}

bool makeNonBlocking(SOCKET socket) noexcept {
    u_long on = 1;
    return ::ioctlsocket(socket, FIONBIO, &on) == 0;
}

// A socket that no child process inherits, non-blocking.
SOCKET newSocket(int family, int type, int protocol) noexcept {
    // The no-inherit flag is part of the creation call, so there is no moment in which a child
    // process started by another thread could get the handle.
    SOCKET const created = ::WSASocketW(family, type, protocol, nullptr, 0, WSA_FLAG_OVERLAPPED | WSA_FLAG_NO_HANDLE_INHERIT);
    if (created == INVALID_SOCKET) return INVALID_SOCKET;
    if (!makeNonBlocking(created)) {
        ::closesocket(created);
        return INVALID_SOCKET;
    }
    return created;
}

SocketHandle handleOf(SOCKET socket) noexcept { return static_cast<SocketHandle>(socket); }

IoResult failedIo(std::string text) { return IoResult{IoStatus::Failed, 0, std::move(text)}; }

// A port another socket holds for its own use (SO_EXCLUSIVEADDRUSE, which
// every listening socket here sets) refuses a bind with "access denied"
// rather than "in use" on some systems and versions; to the user both mean
// the port is taken, and the message says so, as on other systems.
int bindErrorCode(int code) noexcept {
    int const accessDenied = core::platform::systemErrorCode(WSAEACCES);
    return code == accessDenied ? core::platform::systemErrorCode(WSAEADDRINUSE) : code;
}

}  // namespace

// Forgetting the handle makes a second close do nothing. That matters because the system may give
// the same number to a new socket, which a repeated closesocket would then close.
void Socket::close() noexcept {
    if (handle_ == kNoSocket) return;
    ::closesocket(fd(handle_));
    handle_ = kNoSocket;
}

// Ends the sending side only: the peer sees the end of the stream after the data already queued,
// while this side can go on receiving. The handle stays open until close.
void Socket::shutdown() const noexcept {
    if (handle_ != kNoSocket) ::shutdown(fd(handle_), SD_SEND);
}

// Takes one waiting connection. An empty Socket comes back both when nobody is waiting and when
// the call fails, so the caller cannot tell the two apart; only an interrupted call is repeated.
Socket Socket::accept() const {
    if (handle_ == kNoSocket) return Socket();
    for (;;) {
        SOCKET const accepted = ::accept(fd(handle_), nullptr, nullptr);
        if (accepted != INVALID_SOCKET) {
            // The handle goes into a Socket before the remaining steps, so the early return below
            // leaves it to that object instead of a closesocket call of its own.
            Socket socket(handleOf(accepted));
            // accept takes no creation flags as newSocket's WSASocketW does, so inheritance has to
            // be switched off afterwards.
            SetHandleInformation(reinterpret_cast<HANDLE>(accepted), HANDLE_FLAG_INHERIT, 0);
            if (!makeNonBlocking(accepted)) return Socket();
            noDelay(accepted);
            return socket;
        }
        if (!platform::interrupted(platform::lastSocketError())) return Socket();
    }
}

// Tells how a background connect ended, to be asked once the socket polls as writable or failed.
// An empty text means that no error is recorded.
std::string Socket::connectError() const {
    if (handle_ == kNoSocket) return "socket is closed";
    int pending = 0;
    int length = sizeof pending;
    if (::getsockopt(fd(handle_), SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&pending), &length) != 0) {
        return platform::lastSocketErrorText();
    }
    // SO_ERROR holds a raw Winsock number; it is converted to the form lastSocketError gives,
    // which is what the error texts are looked up by.
    return pending == 0 ? std::string()
                        : socketErrorText(core::platform::systemErrorCode(static_cast<unsigned long>(pending)));
}

// Makes one successful send at most and may take fewer bytes than offered. The caller must look at
// the count in the result and offer the rest again; after WouldBlock nothing was taken.
IoResult Socket::send(ByteView bytes) const {
    if (handle_ == kNoSocket) return failedIo("socket is closed");
    std::size_t const length = std::min(bytes.size(), kMostBytesPerCall);
    for (;;) {
        int const sent = ::send(fd(handle_), reinterpret_cast<char const*>(bytes.data()), static_cast<int>(length), 0);
        if (sent >= 0) return IoResult{IoStatus::Done, static_cast<std::uint64_t>(sent), {}};
        // The code is fetched once, before any other socket call can replace it, and then serves
        // all three decisions below.
        int const code = platform::lastSocketError();
        if (platform::interrupted(code)) continue;
        if (platform::wouldBlock(code)) return IoResult{IoStatus::WouldBlock, 0, {}};
        return failedIo(socketErrorText(code));
    }
}

IoResult Socket::receive(MutableBytes buffer) const {
    if (handle_ == kNoSocket) return failedIo("socket is closed");
    std::size_t const length = std::min(buffer.size(), kMostBytesPerCall);
    for (;;) {
        int const received = ::recv(fd(handle_), reinterpret_cast<char*>(buffer.data()), static_cast<int>(length), 0);
        if (received > 0) return IoResult{IoStatus::Done, static_cast<std::uint64_t>(received), {}};
        // Zero bytes from a stream is no error: the peer has finished sending and no more data
        // will come. An idle connection fails with "would block" instead.
        if (received == 0) return IoResult{IoStatus::Closed, 0, {}};
        int const code = platform::lastSocketError();
        if (platform::interrupted(code)) continue;
        if (platform::wouldBlock(code)) return IoResult{IoStatus::WouldBlock, 0, {}};
        return failedIo(socketErrorText(code));
    }
}

// Gives "?" when the socket is closed or has no peer, for instance while a connect is still under
// way, so the result can go straight into a message.
std::string Socket::peerAddress() const {
    if (handle_ == kNoSocket) return "?";
    sockaddr_storage address{};
    int length = sizeof address;
    if (::getpeername(fd(handle_), reinterpret_cast<sockaddr*>(&address), &length) != 0) return "?";
    return platform::addressText(address);
}

// Useful after listening on port 0, where the system picks the port: this returns the one it
// picked. 0 means closed or not known.
std::uint16_t Socket::localPort() const noexcept {
    if (handle_ == kNoSocket) return 0;
    sockaddr_storage address{};
    int length = sizeof address;
    if (::getsockname(fd(handle_), reinterpret_cast<sockaddr*>(&address), &length) != 0) return 0;
    return platform::portOf(address);
}

// Tries the resolved addresses in order and returns the first that can be created, bound and
// listened on. Each failed step records its reason and moves on, so the final message carries the
// reason of the last address tried.
SocketResult listenTcp(std::string_view bindAddress, std::uint16_t port) {
    auto resolved = platform::bindAddresses(bindAddress, port);
    if (auto* failure = std::get_if<std::string>(&resolved)) return SocketResult::failure(std::move(*failure));
    platform::AddressList const list = std::move(std::get<platform::AddressList>(resolved));
    // Used only in the failure message, where an empty bindAddress is shown as the wildcard
    // address; the resolver was given the original text.
    std::string const address = bindAddress.empty() ? std::string("0.0.0.0") : std::string(bindAddress);
    std::string lastError = "no usable address";
    for (addrinfo const* entry = list.get(); entry != nullptr; entry = entry->ai_next) {
        SOCKET const created = newSocket(entry->ai_family, entry->ai_socktype, entry->ai_protocol);
        if (created == INVALID_SOCKET) {
            lastError = platform::lastSocketErrorText();
            continue;
        }
        Socket socket(handleOf(created));
        // Windows would let a second program bind the same port with
        // SO_REUSEADDR and take half the connections: the port is this
        // socket's alone.
        BOOL const on = TRUE;
        ::setsockopt(created, SOL_SOCKET, SO_EXCLUSIVEADDRUSE, reinterpret_cast<char const*>(&on), sizeof on);
        // SO_EXCLUSIVEADDRUSE has to be set before this call, because bind is where the system
        // decides who may share the port.
        if (::bind(created, entry->ai_addr, static_cast<int>(entry->ai_addrlen)) != 0) {
            lastError = socketErrorText(bindErrorCode(platform::lastSocketError()));
            continue;
        }
        if (::listen(created, 16) != 0) {
            lastError = platform::lastSocketErrorText();
            continue;
        }
        return SocketResult::success(std::move(socket));
    }
    return SocketResult::failure(core::format("cannot listen on {}:{}: {}", address, port, lastError));
}

// Success means connected or still connecting. The caller waits until the socket polls as writable
// or failed and then asks connectError; sending before that can give an error.
SocketResult connectTcp(std::string_view host, std::uint16_t port) {
    auto resolved = platform::hostAddresses(host, port);
    if (auto* failure = std::get_if<std::string>(&resolved)) return SocketResult::failure(std::move(*failure));
    platform::AddressList const list = std::move(std::get<platform::AddressList>(resolved));
    std::string const name(host);
    // Only the first resolved address is tried; the others in the list are not used if it fails.
    // Reading it relies on hostAddresses answering with a text rather than an empty list.
    addrinfo const& first = *list;
    SOCKET const created = newSocket(first.ai_family, first.ai_socktype, first.ai_protocol);
    if (created == INVALID_SOCKET)
        return SocketResult::failure(core::format("cannot create a socket: {}", platform::lastSocketErrorText()));
    Socket socket(handleOf(created));
    noDelay(created);
    if (::connect(created, first.ai_addr, static_cast<int>(first.ai_addrlen)) == 0) {
        return SocketResult::success(std::move(socket));
    }
    int const error = platform::lastSocketError();
    // On a non-blocking socket connect normally returns before the handshake ends, with
    // WSAEWOULDBLOCK. Treating that as failure would reject nearly every connection.
    if (platform::connectGoesOn(error)) {
        return SocketResult::success(std::move(socket));
    }
    return SocketResult::failure(core::format("cannot connect to {}:{}: {}", name, port, socketErrorText(error)));
}

}  // namespace vastrel::net
