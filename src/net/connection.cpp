#include "net/connection.h"

#include "core/format.h"
#include "net/frame.h"
#include "net/secrets.h"

#include <algorithm>
#include <cstring>

namespace vastrel::net {

namespace {

constexpr std::size_t kReadChunk = 65536;
// The written front of the send queue is moved away only past this, so many
// small messages never cost a move each.
constexpr std::size_t kSendCompactBytes = std::size_t{16} << 20;
// The consumed front of the read buffer likewise.
constexpr std::size_t kReadCompactBytes = std::size_t{1} << 20;
// A read buffer this large is given back once everything in it is consumed,
// so one big message does not keep its room for the connection's life.
constexpr std::size_t kReadKeepBytes = kReadCompactBytes + kReadChunk;
// A sealed frame's length counts the number byte, the payload and the tag.
constexpr std::uint64_t kSealedOverhead = 17;
constexpr std::size_t kTagBytes = 16;
constexpr std::size_t kHeaderBytes = 5;

std::uint32_t readLength(std::uint8_t const* bytes) noexcept {
    return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
           static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

}  // namespace

Connection::Connection(Socket socket, std::uint64_t maxMessageBytes, std::uint64_t sendQueueLimit, Clock clock)
    : socket_(std::move(socket)),
      maxMessageBytes_(maxMessageBytes),
      sendQueueLimit_(sendQueueLimit),
      clock_(std::move(clock)),
      lastReceived_(clockNow(clock_)),
      lastSent_(lastReceived_) {}

Connection::~Connection() {
    wipe(sendKey_);
    wipe(receiveKey_);
}

void Connection::setKeys(Bytes32 const& sendKey, Bytes32 const& receiveKey) noexcept {
    sendKey_ = sendKey;
    receiveKey_ = receiveKey;
    sendCounter_ = 0;
    receiveCounter_ = 0;
    sealed_ = true;
}

void Connection::send(std::uint8_t type, ByteView payload) { sendFrame(type, payload, sealed_); }

void Connection::sendPlain(std::uint8_t type, ByteView payload) { sendFrame(type, payload, false); }

void Connection::fail(std::string_view text) {
    if (error_.empty()) error_ = text.empty() ? std::string("connection failed") : std::string(text);
}

void Connection::sendFrame(std::uint8_t type, ByteView payload, bool seal) {
    if (!error_.empty()) return;
    // The frame's own header and tag are not counted, so the queue may pass
    // the limit by that much.
    if (unsentBytes() + payload.size() > sendQueueLimit_) {
        fail("the other side is not reading (send queue full)");
        return;
    }
    if (sentBytes_ == sendQueue_.size()) {
        sendQueue_.clear();
        sentBytes_ = 0;
    }
    std::uint64_t const length = payload.size() + (seal ? 1 + kSealedOverhead : 1);
    std::uint8_t header[kHeaderBytes + 1] = {
        static_cast<std::uint8_t>(length),       static_cast<std::uint8_t>(length >> 8),
        static_cast<std::uint8_t>(length >> 16), static_cast<std::uint8_t>(length >> 24),
        seal ? kSealedFrameType : type,          type,
    };
    std::size_t const start = sendQueue_.size();
    sendQueue_.insert(sendQueue_.end(), header, header + (seal ? kHeaderBytes + 1 : kHeaderBytes));
    sendQueue_.insert(sendQueue_.end(), payload.begin(), payload.end());
    if (!seal) return;
    FrameTag tag{};
    MutableBytes const text(sendQueue_.data() + start + kHeaderBytes, payload.size() + 1);
    sealFrame(sendKey_, sendCounter_, ByteView(sendQueue_.data() + start, kHeaderBytes), text, tag);
    ++sendCounter_;
    sendQueue_.insert(sendQueue_.end(), tag.begin(), tag.end());
}

void Connection::flush() {
    while (error_.empty() && sentBytes_ < sendQueue_.size()) {
        IoResult const result = socket_.send(ByteView(sendQueue_.data() + sentBytes_, unsentBytes()));
        if (result.status == IoStatus::Done && result.count > 0) {
            sentBytes_ += static_cast<std::size_t>(result.count);
            lastSent_ = clockNow(clock_);
            continue;
        }
        if (result.status == IoStatus::Failed) {
            fail(core::format("connection lost ({})", result.error.empty() ? std::string("closed") : result.error));
        }
        break;
    }
    if (sentBytes_ == sendQueue_.size()) {
        sendQueue_.clear();
        sentBytes_ = 0;
    } else if (sentBytes_ > kSendCompactBytes) {
        sendQueue_.erase(sendQueue_.begin(), sendQueue_.begin() + static_cast<std::ptrdiff_t>(sentBytes_));
        sentBytes_ = 0;
    }
}

void Connection::receive() {
    if (!error_.empty() || peerClosed_) return;
    // Once a whole frame's worth waits unread, reading pauses until the owner
    // has taken messages out: a peer cannot fill memory.
    while (unreadBytes() <= maxMessageBytes_ + 26) {
        if (readBuffer_.size() - readEnd_ < kReadChunk) readBuffer_.resize(readEnd_ + kReadChunk);
        IoResult const result = socket_.receive(MutableBytes(readBuffer_.data() + readEnd_, kReadChunk));
        if (result.status == IoStatus::Done) {
            readEnd_ += static_cast<std::size_t>(result.count);
            lastReceived_ = clockNow(clock_);
            continue;
        }
        if (result.status == IoStatus::Closed) peerClosed_ = true;
        if (result.status == IoStatus::Failed) fail(core::format("connection lost ({})", result.error));
        break;
    }
}

void Connection::acceptBytes(ByteView bytes) {
    if (!error_.empty() || peerClosed_) return;
    if (readBuffer_.size() - readEnd_ < bytes.size()) readBuffer_.resize(readEnd_ + bytes.size());
    if (!bytes.empty()) std::memcpy(readBuffer_.data() + readEnd_, bytes.data(), bytes.size());
    readEnd_ += bytes.size();
    lastReceived_ = clockNow(clock_);
}

std::vector<std::uint8_t> Connection::takeUnsent() {
    // A copy, so the queue keeps its room for the next frames.
    std::vector<std::uint8_t> unsent(sendQueue_.begin() + static_cast<std::ptrdiff_t>(sentBytes_), sendQueue_.end());
    sendQueue_.clear();
    sentBytes_ = 0;
    return unsent;
}

void Connection::consume(std::size_t bytes) {
    readOffset_ += bytes;
    if (readOffset_ == readEnd_) {
        readOffset_ = 0;
        readEnd_ = 0;
        if (readBuffer_.size() > kReadKeepBytes) {
            readBuffer_.clear();
            readBuffer_.shrink_to_fit();
        }
    } else if (readOffset_ > kReadCompactBytes) {
        std::memmove(readBuffer_.data(), readBuffer_.data() + readOffset_, readEnd_ - readOffset_);
        readEnd_ -= readOffset_;
        readOffset_ = 0;
    }
}

std::optional<Message> Connection::nextMessage() {
    if (!error_.empty() || keysRejected_) return std::nullopt;
    if (unreadBytes() < 4) return std::nullopt;
    std::uint8_t* const frame = readBuffer_.data() + readOffset_;
    std::uint64_t const length = readLength(frame);
    if (length == 0) {
        fail("protocol error (empty frame)");
        return std::nullopt;
    }
    std::uint64_t const limit = maxMessageBytes_ + (sealed_ ? kSealedOverhead : 0);
    if (length - 1 > limit) {
        // The size told is the payload's, as the limit counts it: on a sealed
        // connection the number byte and the tag are not the sender's message.
        std::uint64_t const payload = length - 1 - (sealed_ ? kSealedOverhead : 0);
        fail(core::format("message too large ({} bytes, limit {})", payload, maxMessageBytes_));
        return std::nullopt;
    }
    if (unreadBytes() < length + 4) return std::nullopt;
    std::uint8_t const number = frame[4];
    Message message;
    if (sealed_ && number == kSealedFrameType) {
        if (length <= kSealedOverhead) {
            fail("protocol error (a sealed frame too short)");
            return std::nullopt;
        }
        FrameTag tag{};
        std::memcpy(tag.data(), frame + 4 + length - kTagBytes, kTagBytes);
        MutableBytes const text(frame + kHeaderBytes, static_cast<std::size_t>(length - kSealedOverhead));
        if (!openFrame(receiveKey_, receiveCounter_, ByteView(frame, kHeaderBytes), text, tag)) {
            if (receiveCounter_ == 0) {
                keysRejected_ = true;
            } else {
                fail("the connection was tampered with or damaged (a message failed its authentication)");
            }
            return std::nullopt;
        }
        ++receiveCounter_;
        message.type = text[0];
        message.payload.assign(text.begin() + 1, text.end());
        // What was sealed may be a secret (a login, a new password): the
        // opened copy in the read buffer goes, the message keeps its own.
        wipe(text);
        message.sealed = true;
    } else if (sealed_ && receiveCounter_ > 0) {
        fail("protocol error (a message in the clear on an encrypted connection)");
        return std::nullopt;
    } else {
        // The sealed allowance is for the tag: a plain frame on a sealed
        // connection is held to the limit like any plain frame.
        if (length - 1 > maxMessageBytes_) {
            fail(core::format("message too large ({} bytes, limit {})", length - 1, maxMessageBytes_));
            return std::nullopt;
        }
        message.type = number;
        message.payload.assign(frame + kHeaderBytes, frame + 4 + length);
    }
    consume(static_cast<std::size_t>(length + 4));
    return message;
}

}  // namespace vastrel::net
