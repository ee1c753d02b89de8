// The stream half of the socket layer over BSD sockets. Every socket is made
// non-blocking and close-on-exec at creation; "would block" is EAGAIN or
// EWOULDBLOCK, "in progress" EINPROGRESS, and interrupted calls are retried.

#include "core/format.h"
#include "net/platform/posix_sockets.h"
#include "net/platform/socket_addresses.h"
#include "net/platform/socket_support.h"
#include "net/socket.h"

#include <algorithm>
#include <cerrno>
#include <variant>

namespace vastrel::net {

namespace {

// 1073741824 bytes, which fits a signed 32-bit count. A larger buffer is handled in part, and the
// returned count tells the caller where to go on.
constexpr std::size_t kMostBytesPerCall = std::size_t{1} << 30;

int fd(SocketHandle handle) noexcept { return static_cast<int>(handle); }

// Turns off Nagle's algorithm so that small messages leave at once. The result is ignored: a
// failure costs only some delay.
void noDelay(int socket) noexcept {
    int const on = 1;
    ::setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
}

IoResult failedIo(std::string text) { return IoResult{IoStatus::Failed, 0, std::move(text)}; }

}  // namespace

void Socket::close() noexcept {
    if (handle_ == kNoSocket) return;
    // A close interrupted by a signal has still released the descriptor on
    // Linux; calling it again could close a descriptor another thread opened.
    ::close(fd(handle_));
    // Marks the socket closed, so a second close does nothing.
    handle_ = kNoSocket;
}

void Socket::shutdown() const noexcept {
    // Ends only the sending side: the peer reads what is still under way and then the end of the
    // stream, while this side can go on receiving.
    if (handle_ != kNoSocket) ::shutdown(fd(handle_), SHUT_WR);
}

// An empty Socket stands for "nobody is waiting" as well as for a failed call; the caller cannot
// tell the two apart.
Socket Socket::accept() const {
    if (handle_ == kNoSocket) return Socket();
    for (;;) {
        // On Linux an accepted socket does not inherit non-blocking mode from the listener, so
        // both flags are given again, in the same call.
        int const accepted = ::accept4(fd(handle_), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (accepted >= 0) {
            noDelay(accepted);
            return Socket(accepted);
        }
        if (platform::lastSocketError() != EINTR) return Socket();
    }
}

// How a connect begun by connectTcp ended. Ask once the socket is reported writable: before that
// the text is empty too, as no error is pending yet. Reading SO_ERROR also clears it, so a failure
// is told only once.
std::string Socket::connectError() const {
    if (handle_ == kNoSocket) return "socket is closed";
    int pending = 0;
    socklen_t length = sizeof pending;
    if (::getsockopt(fd(handle_), SOL_SOCKET, SO_ERROR, &pending, &length) != 0) {
        return platform::lastSocketErrorText();
    }
    return pending == 0 ? std::string() : socketErrorText(pending);
}

// May take fewer bytes than given: if 1000 are offered and the system's buffer has room for 400,
// the result is Done with 400, and the caller must send the other 600 later.
IoResult Socket::send(ByteView bytes) const {
    if (handle_ == kNoSocket) return failedIo("socket is closed");
    std::size_t const length = std::min(bytes.size(), kMostBytesPerCall);
    for (;;) {
        // Without MSG_NOSIGNAL, writing to a connection the peer has dropped would raise SIGPIPE,
        // which ends the process by default; with it the call fails with an ordinary error.
        ssize_t const sent = ::send(fd(handle_), bytes.data(), length, MSG_NOSIGNAL);
        if (sent >= 0) return IoResult{IoStatus::Done, static_cast<std::uint64_t>(sent), {}};
        int const code = platform::lastSocketError();
        if (code == EINTR) continue;
        if (platform::wouldBlock(code)) return IoResult{IoStatus::WouldBlock, 0, {}};
        return failedIo(socketErrorText(code));
    }
}

// The buffer must not be empty, since a zero-length read also returns 0, which is taken as Closed.
// Done may carry any part of what the peer sent: a stream keeps no message borders.
IoResult Socket::receive(MutableBytes buffer) const {
    if (handle_ == kNoSocket) return failedIo("socket is closed");
    std::size_t const length = std::min(buffer.size(), kMostBytesPerCall);
    for (;;) {
        ssize_t const received = ::recv(fd(handle_), buffer.data(), length, 0);
        if (received > 0) return IoResult{IoStatus::Done, static_cast<std::uint64_t>(received), {}};
        if (received == 0) return IoResult{IoStatus::Closed, 0, {}};
        int const code = platform::lastSocketError();
        if (code == EINTR) continue;
        if (platform::wouldBlock(code)) return IoResult{IoStatus::WouldBlock, 0, {}};
        return failedIo(socketErrorText(code));
    }
}

std::string Socket::peerAddress() const {
    if (handle_ == kNoSocket) return "?";
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (::getpeername(fd(handle_), reinterpret_cast<sockaddr*>(&address), &length) != 0) return "?";
    return platform::addressText(address);
}

// Tells the port the system chose when the socket was bound to port 0.
std::uint16_t Socket::localPort() const noexcept {
    if (handle_ == kNoSocket) return 0;
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (::getsockname(fd(handle_), reinterpret_cast<sockaddr*>(&address), &length) != 0) return 0;
    return platform::portOf(address);
}

// Tries the resolved addresses in order and keeps the first that can be both bound and listened
// on. If none can, the message carries the error of the last one tried.
SocketResult listenTcp(std::string_view bindAddress, std::uint16_t port) {
    auto resolved = platform::bindAddresses(bindAddress, port);
    if (auto* failure = std::get_if<std::string>(&resolved)) return SocketResult::failure(std::move(*failure));
    platform::AddressList const list = std::move(std::get<platform::AddressList>(resolved));
    std::string const address = bindAddress.empty() ? std::string("0.0.0.0") : std::string(bindAddress);
    std::string lastError = "no usable address";
    for (addrinfo const* entry = list.get(); entry != nullptr; entry = entry->ai_next) {
        int const created =
            ::socket(entry->ai_family, entry->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, entry->ai_protocol);
        if (created < 0) {
            lastError = platform::lastSocketErrorText();
            continue;
        }
        // Owns the descriptor from here on, so each way out of this round closes it unless it is
        // moved into the result.
        Socket socket(created);
        // Linux never lets two sockets listen on one port, so this only lets a
        // restarted host bind over the connections its last run left waiting.
        int const on = 1;
        ::setsockopt(created, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        if (::bind(created, entry->ai_addr, entry->ai_addrlen) != 0 || ::listen(created, 16) != 0) {
            // Read before the round ends, as closing the socket may change errno.
            lastError = platform::lastSocketErrorText();
            continue;
        }
        return SocketResult::success(std::move(socket));
    }
    return SocketResult::failure(core::format("cannot listen on {}:{}: {}", address, port, lastError));
}

// Success means connected or still connecting. The caller waits until the socket is writable and
// then asks connectError.
SocketResult connectTcp(std::string_view host, std::uint16_t port) {
    auto resolved = platform::hostAddresses(host, port);
    if (auto* failure = std::get_if<std::string>(&resolved)) return SocketResult::failure(std::move(*failure));
    platform::AddressList const list = std::move(std::get<platform::AddressList>(resolved));
    std::string const name(host);
    // hostAddresses reports an empty list as a failure, so there is a first entry.
    addrinfo const& first = *list;
    int const created = ::socket(first.ai_family, first.ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, first.ai_protocol);
    if (created < 0)
        return SocketResult::failure(core::format("cannot create a socket: {}", platform::lastSocketErrorText()));
    Socket socket(created);
    noDelay(created);
    if (::connect(created, first.ai_addr, first.ai_addrlen) == 0) return SocketResult::success(std::move(socket));
    // Saved at once, before any other call can overwrite errno.
    int const error = platform::lastSocketError();
    // An interrupted connect goes on in the background, like one in progress.
    if (error == EINPROGRESS || error == EINTR || platform::wouldBlock(error)) {
        return SocketResult::success(std::move(socket));
    }
    return SocketResult::failure(core::format("cannot connect to {}:{}: {}", name, port, socketErrorText(error)));
}

}  // namespace vastrel::net
