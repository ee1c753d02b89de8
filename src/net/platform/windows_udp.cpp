// The datagram half of the socket layer: LAN discovery's IPv4 sockets and the
// question which address this computer shows toward the outside.

#include "core/format.h"
#include "net/platform/socket_addresses.h"
#include "net/platform/socket_support.h"
#include "net/platform/windows_sockets.h"
#include "net/socket.h"

namespace vastrel::net {

namespace {

SOCKET fd(Socket const& socket) noexcept { return static_cast<SOCKET>(socket.handle()); }

// A datagram socket, non-blocking, inherited by no child.
SOCKET newDatagramSocket() noexcept {
    // Must come before WSASocketW, which fails until Winsock is started. Later calls cost little,
    // since the start runs once per process.
    platform::startSockets();
    SOCKET const created = ::WSASocketW(AF_INET, SOCK_DGRAM, IPPROTO_UDP, nullptr, 0, WSA_FLAG_OVERLAPPED | WSA_FLAG_NO_HANDLE_INHERIT);
    if (created == INVALID_SOCKET) return INVALID_SOCKET;
    u_long on = 1;
    if (::ioctlsocket(created, FIONBIO, &on) != 0) {
        ::closesocket(created);
        return INVALID_SOCKET;
    }
    // Without this, a datagram sent to a port nobody listens on makes the
    // next receive fail with WSAECONNRESET.
    constexpr DWORD kUdpConnectionReset = _WSAIOW(IOC_VENDOR, 12);
    // FALSE switches the reporting off. The result of the call is ignored, so a system that
    // refuses the option still yields a usable socket.
    BOOL reportReset = FALSE;
    // WSAIoctl requires somewhere to write the byte count when no overlapped structure is given,
    // even though nothing reads it here.
    DWORD unused = 0;
    ::WSAIoctl(created, kUdpConnectionReset, &reportReset, sizeof reportReset, nullptr, 0, &unused, nullptr, nullptr);
    return created;
}

}  // namespace

// Sends one datagram to a dotted IPv4 address; host names are not looked up. False covers a closed
// socket, a text that is no address, a full send buffer and any other failure, and nothing is
// queued for a later try.
bool UdpSocket::sendTo(std::string_view address, std::uint16_t port, ByteView bytes) const {
    if (!socket_.isOpen()) return false;
    sockaddr_in target{};
    if (!platform::ipv4Address(address, port, target)) return false;
    for (;;) {
        int const sent = ::sendto(fd(socket_), reinterpret_cast<char const*>(bytes.data()), static_cast<int>(bytes.size()), 0,
                                  reinterpret_cast<sockaddr const*>(&target), sizeof target);
        if (sent < 0 && platform::interrupted(platform::lastSocketError())) continue;
        // A datagram goes out whole or not at all, so any count other than the full size is a
        // failure. An empty one succeeds with a count of 0.
        return sent >= 0 && static_cast<std::size_t>(sent) == bytes.size();
    }
}

// Takes one waiting datagram. No value means a closed socket, nothing waiting or a failed receive,
// without telling which.
std::optional<Datagram> UdpSocket::receiveFrom(MutableBytes buffer) const {
    if (!socket_.isOpen()) return std::nullopt;
    for (;;) {
        // Declared inside the loop because recvfrom overwrites the length; every retry must again
        // offer the full size of the storage.
        sockaddr_storage sender{};
        int length = sizeof sender;
        int const received = ::recvfrom(fd(socket_), reinterpret_cast<char*>(buffer.data()), static_cast<int>(buffer.size()),
                                        0, reinterpret_cast<sockaddr*>(&sender), &length);
        if (received < 0) {
            if (platform::interrupted(platform::lastSocketError())) continue;
            return std::nullopt;
        }
        Datagram datagram;
        // Unlike on a stream, 0 is a valid count here: an empty datagram arrived, and its sender
        // is still reported.
        datagram.count = static_cast<std::size_t>(received);
        // For a sender of another family, address and port keep the values a new Datagram has.
        if (sender.ss_family == AF_INET) {
            auto const& v4 = reinterpret_cast<sockaddr_in const&>(sender);
            datagram.address = platform::dotted(v4.sin_addr);
            datagram.port = ntohs(v4.sin_port);
        }
        return datagram;
    }
}

// Opens a socket on every IPv4 interface that may also send broadcasts. Port 0 lets the system
// choose a port.
UdpSocketResult bindUdp(std::uint16_t port, bool reuseAddress) {
    SOCKET const created = newDatagramSocket();
    if (created == INVALID_SOCKET) return UdpSocketResult::failure(platform::lastSocketErrorText());
    Socket socket(static_cast<SocketHandle>(created));
    BOOL const on = TRUE;
    ::setsockopt(created, SOL_SOCKET, SO_BROADCAST, reinterpret_cast<char const*>(&on), sizeof on);
    // Has to precede bind to take effect. It lets several sockets on this computer hold the same
    // port, provided the others ask for it too.
    if (reuseAddress) ::setsockopt(created, SOL_SOCKET, SO_REUSEADDR, reinterpret_cast<char const*>(&on), sizeof on);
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

// Every failure, including a computer with no route to the outside, gives an empty text, so
// callers have one case to check.
std::string localAddress() {
    SOCKET const created = newDatagramSocket();
    if (created == INVALID_SOCKET) return {};
    Socket const socket(static_cast<SocketHandle>(created));
    // A documentation address and the discard port: connecting a datagram
    // socket sends nothing, it only makes the system pick the outgoing
    // interface, whose address is the answer.
    sockaddr_in outside{};
    if (!platform::ipv4Address("192.0.2.1", 9, outside)) return {};
    if (::connect(created, reinterpret_cast<sockaddr const*>(&outside), sizeof outside) != 0) return {};
    sockaddr_in local{};
    int length = sizeof local;
    if (::getsockname(created, reinterpret_cast<sockaddr*>(&local), &length) != 0) return {};
    std::string text = platform::dotted(local.sin_addr);
    // The wildcard address means the system settled on no interface, so it is reported as no
    // answer.
    return text == "0.0.0.0" ? std::string() : text;
}

}  // namespace vastrel::net
