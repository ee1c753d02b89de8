// The stream half of the socket layer over BSD sockets. Every socket is made
// non-blocking and close-on-exec at creation; "would block" is EAGAIN or
// EWOULDBLOCK, "in progress" EINPROGRESS, and interrupted calls are retried.

#include "core/format.h"
#include "net/platform/socket_support.h"
#include "net/socket.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <memory>

namespace vastrel::net {

namespace {

constexpr std::size_t kMostBytesPerCall = std::size_t{1} << 30;

int fd(SocketHandle handle) noexcept { return static_cast<int>(handle); }

void noDelay(int socket) noexcept {
    int const on = 1;
    ::setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
}

struct AddressListDeleter {
    void operator()(addrinfo* list) const noexcept { ::freeaddrinfo(list); }
};
using AddressList = std::unique_ptr<addrinfo, AddressListDeleter>;

// The resolver's answer, or its error code.
int resolve(char const* host, std::string const& port, int family, int flags, AddressList& out) {
    addrinfo hints{};
    hints.ai_family = family;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = flags | AI_NUMERICSERV;
    addrinfo* list = nullptr;
    int const code = ::getaddrinfo(host, port.c_str(), &hints, &list);
    out.reset(list);
    return code;
}

std::string addressText(sockaddr_storage const& address) {
    char text[INET6_ADDRSTRLEN] = {};
    if (address.ss_family == AF_INET) {
        auto const& v4 = reinterpret_cast<sockaddr_in const&>(address);
        if (::inet_ntop(AF_INET, &v4.sin_addr, text, sizeof text) == nullptr) return "?";
        return core::format("{}:{}", text, ntohs(v4.sin_port));
    }
    if (address.ss_family == AF_INET6) {
        auto const& v6 = reinterpret_cast<sockaddr_in6 const&>(address);
        if (::inet_ntop(AF_INET6, &v6.sin6_addr, text, sizeof text) == nullptr) return "?";
        return core::format("[{}]:{}", text, ntohs(v6.sin6_port));
    }
    return "?";
}

IoResult failedIo(std::string text) { return IoResult{IoStatus::Failed, 0, std::move(text)}; }

}  // namespace

Socket& Socket::operator=(Socket&& other) noexcept {
    if (this != &other) {
        close();
        handle_ = other.release();
    }
    return *this;
}

Socket::~Socket() { close(); }

SocketHandle Socket::release() noexcept {
    SocketHandle const handle = handle_;
    handle_ = kNoSocket;
    return handle;
}

void Socket::close() noexcept {
    if (handle_ == kNoSocket) return;
    // A close interrupted by a signal has still released the descriptor on
    // Linux; calling it again could close a descriptor another thread opened.
    ::close(fd(handle_));
    handle_ = kNoSocket;
}

void Socket::shutdown() const noexcept {
    if (handle_ != kNoSocket) ::shutdown(fd(handle_), SHUT_WR);
}

Socket Socket::accept() const {
    if (handle_ == kNoSocket) return Socket();
    for (;;) {
        int const accepted = ::accept4(fd(handle_), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (accepted >= 0) {
            noDelay(accepted);
            return Socket(accepted);
        }
        if (platform::lastSocketError() != EINTR) return Socket();
    }
}

std::string Socket::connectError() const {
    if (handle_ == kNoSocket) return "socket is closed";
    int pending = 0;
    socklen_t length = sizeof pending;
    if (::getsockopt(fd(handle_), SOL_SOCKET, SO_ERROR, &pending, &length) != 0) {
        return platform::lastSocketErrorText();
    }
    return pending == 0 ? std::string() : socketErrorText(pending);
}

IoResult Socket::send(ByteView bytes) const {
    if (handle_ == kNoSocket) return failedIo("socket is closed");
    std::size_t const length = std::min(bytes.size(), kMostBytesPerCall);
    for (;;) {
        ssize_t const sent = ::send(fd(handle_), bytes.data(), length, MSG_NOSIGNAL);
        if (sent >= 0) return IoResult{IoStatus::Done, static_cast<std::uint64_t>(sent), {}};
        int const code = platform::lastSocketError();
        if (code == EINTR) continue;
        if (platform::wouldBlock(code)) return IoResult{IoStatus::WouldBlock, 0, {}};
        return failedIo(socketErrorText(code));
    }
}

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
    return addressText(address);
}

std::uint16_t Socket::localPort() const noexcept {
    if (handle_ == kNoSocket) return 0;
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (::getsockname(fd(handle_), reinterpret_cast<sockaddr*>(&address), &length) != 0) return 0;
    if (address.ss_family == AF_INET) return ntohs(reinterpret_cast<sockaddr_in const&>(address).sin_port);
    if (address.ss_family == AF_INET6) return ntohs(reinterpret_cast<sockaddr_in6 const&>(address).sin6_port);
    return 0;
}

SocketResult listenTcp(std::string_view bindAddress, std::uint16_t port) {
    std::string const address = bindAddress.empty() ? std::string("0.0.0.0") : std::string(bindAddress);
    std::string const portText = core::format("{}", port);
    AddressList list;
    int const code = resolve(address.c_str(), portText, AF_UNSPEC, AI_PASSIVE, list);
    if (code != 0 || !list) {
        std::string const reason = code != 0 ? platform::resolverErrorText(code) : "no usable address";
        return SocketResult::failure(core::format("cannot resolve bind address '{}': {}", address, reason));
    }
    std::string lastError = "no usable address";
    for (addrinfo const* entry = list.get(); entry != nullptr; entry = entry->ai_next) {
        int const created =
            ::socket(entry->ai_family, entry->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, entry->ai_protocol);
        if (created < 0) {
            lastError = platform::lastSocketErrorText();
            continue;
        }
        Socket socket(created);
        // Linux never lets two sockets listen on one port, so this only lets a
        // restarted host bind over the connections its last run left waiting.
        int const on = 1;
        ::setsockopt(created, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        if (::bind(created, entry->ai_addr, entry->ai_addrlen) != 0 || ::listen(created, 16) != 0) {
            lastError = platform::lastSocketErrorText();
            continue;
        }
        return SocketResult::success(std::move(socket));
    }
    return SocketResult::failure(core::format("cannot listen on {}:{}: {}", address, port, lastError));
}

SocketResult connectTcp(std::string_view host, std::uint16_t port) {
    std::string const name(host);
    std::string const portText = core::format("{}", port);
    AddressList list;
    int code = resolve(name.c_str(), portText, AF_INET, 0, list);
    if (code != 0 || !list) code = resolve(name.c_str(), portText, AF_UNSPEC, 0, list);
    if (code != 0 || !list) {
        std::string const reason = code != 0 ? platform::resolverErrorText(code) : "no usable address";
        return SocketResult::failure(core::format("cannot find host '{}': {}", name, reason));
    }
    addrinfo const& first = *list;
    int const created = ::socket(first.ai_family, first.ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, first.ai_protocol);
    if (created < 0)
        return SocketResult::failure(core::format("cannot create a socket: {}", platform::lastSocketErrorText()));
    Socket socket(created);
    noDelay(created);
    if (::connect(created, first.ai_addr, first.ai_addrlen) == 0) return SocketResult::success(std::move(socket));
    int const error = platform::lastSocketError();
    // An interrupted connect goes on in the background, like one in progress.
    if (error == EINPROGRESS || error == EINTR || platform::wouldBlock(error)) {
        return SocketResult::success(std::move(socket));
    }
    return SocketResult::failure(core::format("cannot connect to {}:{}: {}", name, port, socketErrorText(error)));
}

}  // namespace vastrel::net
