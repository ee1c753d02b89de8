#pragma once
// The thin layer between every network feature and the system's sockets.
// Every socket it hands out is non-blocking and driven from its owner's loop
// (see pollSockets); every failure comes back as the system's own words for
// the error, so that messages such as "cannot connect to {}:{}: {}" read as
// the system writes them. Nothing here throws and nothing keeps state.

#include "core/result.h"
#include "net/bytes.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace vastrel::net {

// A platform socket handle; all bits set is "no socket".
using SocketHandle = std::int64_t;
inline constexpr SocketHandle kNoSocket = -1;

enum class IoStatus : std::uint8_t {
    Done = 0,        // bytes were moved
    WouldBlock = 1,  // nothing can move now
    Closed = 2,      // receive only: the other side ended its stream in order
    Failed = 3,      // the socket failed
};

// The outcome of one send or receive.
struct IoResult {
    IoStatus status = IoStatus::Done;
    std::uint64_t count = 0;  // bytes moved (Done only)
    std::string error;        // Failed only
};

// One socket of a wait: the caller fills the handle and what to wait for,
// the wait fills the rest.
struct PollEntry {
    SocketHandle handle = kNoSocket;
    bool wantRead = false;
    bool wantWrite = false;
    bool canRead = false;
    bool canWrite = false;
    bool failed = false;
};

// One stream or datagram socket, closed when destroyed. Moved, never copied;
// a moved-from Socket is empty.
class Socket {
public:
    Socket() noexcept = default;
    explicit Socket(SocketHandle handle) noexcept : handle_(handle) {}
    Socket(Socket&& other) noexcept : handle_(other.release()) {}
    Socket& operator=(Socket&& other) noexcept;
    Socket(Socket const&) = delete;
    Socket& operator=(Socket const&) = delete;
    ~Socket();

    [[nodiscard]] SocketHandle handle() const noexcept { return handle_; }
    [[nodiscard]] bool isOpen() const noexcept { return handle_ != kNoSocket; }
    [[nodiscard]] SocketHandle release() noexcept;

    // On a listening socket: the next waiting connection, non-blocking and
    // without the Nagle delay; the empty Socket when none waits or on error.
    [[nodiscard]] Socket accept() const;
    // On a connecting socket: empty once connected, else the error text.
    [[nodiscard]] std::string connectError() const;

    // One send of at most 1 GiB; the caller resubmits what is left.
    [[nodiscard]] IoResult send(ByteView bytes) const;
    // One receive into the buffer.
    [[nodiscard]] IoResult receive(MutableBytes buffer) const;

    // Ends the sending direction; the handle stays open.
    void shutdown() const noexcept;
    void close() noexcept;

    // "{address}:{port}", "[{address}]:{port}" for IPv6, "?" when unknown.
    [[nodiscard]] std::string peerAddress() const;
    // The port the socket is bound to, 0 when unknown.
    [[nodiscard]] std::uint16_t localPort() const noexcept;

private:
    SocketHandle handle_ = kNoSocket;
};

using SocketResult = core::Result<Socket, std::string>;

// A listening TCP socket on the address (empty: every IPv4 interface) and
// port (0: one the system chooses), or "cannot listen on {}:{}: {}".
[[nodiscard]] SocketResult listenTcp(std::string_view bindAddress, std::uint16_t port);

// A socket whose connect is under way; the caller waits for it to be writable
// and asks connectError. Names are resolved IPv4 first, then any family.
[[nodiscard]] SocketResult connectTcp(std::string_view host, std::uint16_t port);

// Waits up to `timeoutMilliseconds` for any entry; the number of entries with
// a result, or -1 when the wait failed. An empty list returns 0 at once.
int pollSockets(std::span<PollEntry> entries, int timeoutMilliseconds);

// What one received datagram reports.
struct Datagram {
    std::string address;  // the sender's IPv4 address, dotted
    std::uint16_t port = 0;
    std::size_t count = 0;  // bytes written into the caller's buffer
};

// A socket for IPv4 datagrams, broadcasts allowed.
class UdpSocket {
public:
    UdpSocket() noexcept = default;
    explicit UdpSocket(Socket socket) noexcept : socket_(std::move(socket)) {}

    [[nodiscard]] Socket const& socket() const noexcept { return socket_; }
    [[nodiscard]] bool isOpen() const noexcept { return socket_.isOpen(); }
    void close() noexcept { socket_.close(); }

    // True when the whole datagram went out; a name or an IPv6 text as the
    // address gives false without sending.
    [[nodiscard]] bool sendTo(std::string_view address, std::uint16_t port, ByteView bytes) const;
    // One datagram, or nothing when none waits or on any error.
    [[nodiscard]] std::optional<Datagram> receiveFrom(MutableBytes buffer) const;
    [[nodiscard]] std::uint16_t localPort() const noexcept { return socket_.localPort(); }

private:
    Socket socket_;
};

using UdpSocketResult = core::Result<UdpSocket, std::string>;

// A UDP socket bound to every interface on the port, or "cannot bind UDP
// port {}: {}". `reuseAddress` lets several programs share the port.
[[nodiscard]] UdpSocketResult bindUdp(std::uint16_t port, bool reuseAddress);

// This computer's IPv4 address toward the outside, or empty without a route.
[[nodiscard]] std::string localAddress();

// The system's text for an error code, trailing line ends and full stops
// removed; "error {}" when the system has none.
[[nodiscard]] std::string socketErrorText(int code);

}  // namespace vastrel::net
