#pragma once
// One TCP connection carrying framed messages. A plain frame is a 32-bit
// little-endian length L = n + 1, the message number and n payload bytes;
// once both ends have set their session keys every frame is sealed: L =
// n + 18, the byte 240, then the number and the payload encrypted in place
// and a 16-byte tag, the 5 header bytes authenticated and each direction's
// frame counter as the nonce, so a frame changed, dropped, repeated or
// reordered on its way fails to open.
//
// The connection never blocks and owns no thread: its owner waits on the
// socket and calls receive, nextMessage and flush from its own loop. Sending
// only queues; a message that cannot be queued becomes the connection's
// error, and only the first error is ever kept.

#include "net/bytes.h"
#include "net/clock.h"
#include "net/socket.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::net {

// What nextMessage hands up.
struct Message {
    std::uint8_t type = 0;
    std::vector<std::uint8_t> payload;
    bool sealed = false;  // it came in a sealed frame
};

inline constexpr std::uint8_t kSealedFrameType = 240;

class Connection {
public:
    // Unsent bytes beyond this fail the connection: the other side is not
    // reading. A parameter so that tests reach it cheaply.
    static constexpr std::uint64_t kDefaultSendQueueLimit = std::uint64_t{1} << 30;

    // Takes the socket over; both times start at the clock's now.
    Connection(Socket socket, std::uint64_t maxMessageBytes, std::uint64_t sendQueueLimit = kDefaultSendQueueLimit,
               Clock clock = {});
    // Wipes the keys and closes the socket, without shutdown or flush.
    ~Connection();
    Connection(Connection const&) = delete;
    Connection& operator=(Connection const&) = delete;

    // From here on every frame sent is sealed; both counters start at 0.
    void setKeys(Bytes32 const& sendKey, Bytes32 const& receiveKey) noexcept;

    // Queues one message, sealed once the keys are set.
    void send(std::uint8_t type, ByteView payload);
    // Queues one message in the clear even on a sealed connection (the host's
    // answer to a greeting and its early refusals).
    void sendPlain(std::uint8_t type, ByteView payload);

    // Reads what the socket holds, pausing once a whole frame's worth waits.
    void receive();
    // The next complete message, or nothing.
    [[nodiscard]] std::optional<Message> nextMessage();
    // Writes queued bytes until the socket would block.
    void flush();
    [[nodiscard]] bool hasUnsent() const noexcept { return sentBytes_ < sendQueue_.size(); }

    // Records the error unless one is recorded already.
    void fail(std::string_view text);

    [[nodiscard]] Socket const& socket() const noexcept { return socket_; }
    [[nodiscard]] std::uint64_t maxMessageBytes() const noexcept { return maxMessageBytes_; }
    void setMaxMessageBytes(std::uint64_t bytes) noexcept { maxMessageBytes_ = bytes; }
    [[nodiscard]] std::string const& error() const noexcept { return error_; }
    [[nodiscard]] bool peerClosed() const noexcept { return peerClosed_; }
    [[nodiscard]] SteadyTime lastReceived() const noexcept { return lastReceived_; }
    [[nodiscard]] SteadyTime lastSent() const noexcept { return lastSent_; }
    [[nodiscard]] bool sealed() const noexcept { return sealed_; }
    // The first sealed frame from the other side failed to open: the two ends
    // hold different keys. No error is recorded; the owner decides what to say.
    [[nodiscard]] bool keysRejected() const noexcept { return keysRejected_; }

    // Framing without the socket, for fuzzing and benchmarks: acceptBytes
    // takes bytes as if the socket had delivered them, takeUnsent hands over
    // the queued bytes as if they had been written.
    void acceptBytes(ByteView bytes);
    [[nodiscard]] std::vector<std::uint8_t> takeUnsent();

    // Bytes read and not yet taken out, and bytes queued and not yet written.
    [[nodiscard]] std::size_t unreadBytes() const noexcept { return readEnd_ - readOffset_; }
    [[nodiscard]] std::size_t unsentBytes() const noexcept { return sendQueue_.size() - sentBytes_; }

private:
    friend struct ConnectionTestAccess;  // defined by the tests alone

    void sendFrame(std::uint8_t type, ByteView payload, bool seal);
    void consume(std::size_t bytes);

    Socket socket_;
    std::uint64_t maxMessageBytes_;
    std::uint64_t sendQueueLimit_;
    Clock clock_;
    // readBuffer_ holds room beyond readEnd_ for the next read; the bytes
    // from readOffset_ to readEnd_ are read and not yet consumed.
    std::vector<std::uint8_t> readBuffer_;
    std::size_t readOffset_ = 0;
    std::size_t readEnd_ = 0;
    std::vector<std::uint8_t> sendQueue_;
    std::size_t sentBytes_ = 0;
    bool peerClosed_ = false;
    std::string error_;
    SteadyTime lastReceived_;
    SteadyTime lastSent_;
    bool sealed_ = false;
    Bytes32 sendKey_{};
    Bytes32 receiveKey_{};
    std::uint64_t sendCounter_ = 0;
    std::uint64_t receiveCounter_ = 0;
    bool keysRejected_ = false;
};

}  // namespace vastrel::net
