// The datagram half of the socket layer: LAN discovery's IPv4 sockets and the
// question which address this computer shows toward the outside.

#include "core/format.h"
#include "net/platform/posix_sockets.h"
#include "net/platform/socket_addresses.h"
#include "net/platform/socket_support.h"
#include "net/socket.h"

#include <cerrno>

namespace vastrel::net {

namespace {

int fd(Socket const& socket) noexcept { return static_cast<int>(socket.handle()); }

}  // namespace

// Takes a numeric IPv4 address, not a host name. True means the system accepted the whole
// datagram, not that it arrived. A full send buffer gives false, and the datagram is not kept for
// later.
bool UdpSocket::sendTo(std::string_view address, std::uint16_t port, ByteView bytes) const {
    if (!socket_.isOpen()) return false;
    sockaddr_in target{};
    if (!platform::ipv4Address(address, port, target)) return false;
    for (;;) {
        ssize_t const sent = ::sendto(fd(socket_), bytes.data(), bytes.size(), MSG_NOSIGNAL,
                                      reinterpret_cast<sockaddr const*>(&target), sizeof target);
        if (sent < 0 && platform::lastSocketError() == EINTR) continue;
        return sent >= 0 && static_cast<std::size_t>(sent) == bytes.size();
    }
}

// Empty when nothing is waiting, when the call failed or when the socket is closed. A datagram
// longer than the buffer is cut to fit and the rest is lost. A count of 0 is a genuine empty
// datagram, not an end as on a stream.
std::optional<Datagram> UdpSocket::receiveFrom(MutableBytes buffer) const {
    if (!socket_.isOpen()) return std::nullopt;
    for (;;) {
        sockaddr_storage sender{};
        // Set afresh for every try, because recvfrom reads it as the room available and writes
        // back the size used.
        socklen_t length = sizeof sender;
        ssize_t const received =
            ::recvfrom(fd(socket_), buffer.data(), buffer.size(), 0, reinterpret_cast<sockaddr*>(&sender), &length);
        if (received < 0) {
            if (platform::lastSocketError() == EINTR) continue;
            return std::nullopt;
        }
        Datagram datagram;
        datagram.count = static_cast<std::size_t>(received);
        // For another family the address and port keep the values a new Datagram has.
        if (sender.ss_family == AF_INET) {
            auto const& v4 = reinterpret_cast<sockaddr_in const&>(sender);
            datagram.address = platform::dotted(v4.sin_addr);
            datagram.port = ntohs(v4.sin_port);
        }
        return datagram;
    }
}

// Port 0 lets the system choose one.
UdpSocketResult bindUdp(std::uint16_t port, bool reuseAddress) {
    int const created = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (created < 0) return UdpSocketResult::failure(platform::lastSocketErrorText());
    Socket socket(created);
    // Without SO_BROADCAST the system refuses to send to a broadcast address.
    int const on = 1;
    ::setsockopt(created, SOL_SOCKET, SO_BROADCAST, &on, sizeof on);
    // Lets several sockets on this computer share the port, provided that each of them asks for
    // it.
    if (reuseAddress) ::setsockopt(created, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_port = htons(port);
    local.sin_addr.s_addr = htonl(INADDR_ANY);
    if (::bind(created, reinterpret_cast<sockaddr const*>(&local), sizeof local) != 0) {
        return UdpSocketResult::failure(
            core::format("cannot bind UDP port {}: {}", port, platform::lastSocketErrorText()));
    }
    return UdpSocketResult::success(UdpSocket(std::move(socket)));
}

// Returns an empty text when the address cannot be found, for instance without a route to the
// outside.
std::string localAddress() {
    int const created = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (created < 0) return {};
    // Closes the descriptor on every return below.
    Socket const socket(created);
    // A documentation address and the discard port: connecting a datagram
    // socket sends nothing, it only makes the system pick the outgoing
    // interface, whose address is the answer.
    sockaddr_in outside{};
    if (!platform::ipv4Address("192.0.2.1", 9, outside)) return {};
    if (::connect(created, reinterpret_cast<sockaddr const*>(&outside), sizeof outside) != 0) return {};
    sockaddr_in local{};
    socklen_t length = sizeof local;
    if (::getsockname(created, reinterpret_cast<sockaddr*>(&local), &length) != 0) return {};
    std::string text = platform::dotted(local.sin_addr);
    // The unspecified address means no interface was picked, so it is no answer.
    return text == "0.0.0.0" ? std::string() : text;
}

}  // namespace vastrel::net
