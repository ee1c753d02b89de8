/*
 * Drives Connection over loopback sockets, either as two connections talking to each other or as
 * one facing a raw socket that sends hand-built frames. Data moves in explicit steps: send queues,
 * flush writes to the socket, receive reads into the buffer, and nextMessage takes out one frame,
 * so a test can stop between any two of them. Sealed frames depend on the keys and on a counter
 * that starts at 0 in each direction, which makes order part of what is tested. Most tests end by
 * checking error() or keysRejected(), the two separate ways in which a connection refuses its
 * peer.
 */
#include "net/connection.h"

#include "net/frame.h"
#include "support/loopback.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vastrel::net {

// Lets a test look at the connection's internal read buffer. It stands outside the unnamed
// namespace below, since a type in there could not be named as a friend by Connection's header.
// The view borrows the buffer, so it must not be used after the next receive or nextMessage.
struct ConnectionTestAccess {
    static ByteView readBuffer(Connection const& connection) {
        return ByteView(connection.readBuffer_.data(), connection.readBuffer_.size());
    }
};

namespace {

using Bytes = std::vector<std::uint8_t>;
using test::waitOn;
using test::waitUntil;

// The limit applies to the payload: 65536 bytes pass and 65537 do not, whatever the frame adds
// around them.
constexpr std::uint64_t kLimit = 65536;

Bytes bytesOf(std::string_view text) { return {text.begin(), text.end()}; }

// Makes 32 consecutive values, so keyOf(1) holds 1 to 32 and keyOf(2) holds 2 to 33. Different
// seeds differ in the first byte already, so they give different keys.
Bytes32 keyOf(std::uint8_t seed) {
    Bytes32 key;
    for (std::size_t i = 0; i < key.size(); ++i) key[i] = static_cast<std::uint8_t>(seed + i);
    return key;
}

// Appends the length in little-endian order, lowest byte first: 21 becomes 15 00 00 00.
void appendLength(Bytes& out, std::uint32_t length) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(length >> (8 * i)));
}

// The frames as the wire carries them, built apart from the connection.
Bytes plainFrame(std::uint8_t type, Bytes const& payload) {
    Bytes frame;
    // The length counts the type byte but not its own four bytes. For "split" it is 6, and the
    // frame takes 10 bytes.
    appendLength(frame, static_cast<std::uint32_t>(payload.size() + 1));
    frame.push_back(type);
    frame.insert(frame.end(), payload.begin(), payload.end());
    return frame;
}

Bytes sealedFrame(Bytes32 const& key, std::uint64_t counter, std::uint8_t type, Bytes const& payload) {
    Bytes frame;
    // The 18 bytes are the outer marker, the inner type and a 16-byte tag. With "abc" the length
    // is 21 and the whole frame has 25 bytes.
    appendLength(frame, static_cast<std::uint32_t>(payload.size() + 18));
    frame.push_back(kSealedFrameType);
    frame.push_back(type);
    frame.insert(frame.end(), payload.begin(), payload.end());
    FrameTag tag{};
    // Sealing happens in place over the inner type and the payload. The length and the marker, the
    // first 5 bytes, stay readable and are handed over separately, so they must have their final
    // values by now. The tag is added afterwards, because growing the vector earlier could move
    // the bytes these views point to.
    sealFrame(key, counter, ByteView(frame.data(), 5), MutableBytes(frame.data() + 5, payload.size() + 1), tag);
    frame.insert(frame.end(), tag.begin(), tag.end());
    return frame;
}

// Writes every byte through a raw socket, waiting while it would block.
void sendAll(Socket const& socket, Bytes const& bytes) {
    std::size_t sent = 0;
    waitUntil([&] { return sent == bytes.size(); },
              [&] {
                  // A socket may take just part of the bytes, so the next round goes on from sent.
                  IoResult const result = socket.send(ByteView(bytes.data() + sent, bytes.size() - sent));
                  if (result.status == IoStatus::Done) sent += result.count;
                  if (result.status == IoStatus::Failed) sent = bytes.size();
                  if (result.status == IoStatus::WouldBlock) waitOn(socket, true);
              });
    ASSERT_EQ(sent, bytes.size());
}

// Reads until a message comes, the connection fails or stops for good, or
// the deadline passes.
std::optional<Message> nextFrom(Connection& connection, std::chrono::milliseconds deadline = test::kLoopbackDeadline) {
    std::optional<Message> message;
    // Messages are taken one at a time; further frames from the same read stay in the buffer for
    // the next call. The peer's end of stream is not among the conditions, so a test that expects
    // silence without an error waits out the full deadline and should pass a short one.
    waitUntil([&] { return message || !connection.error().empty() || connection.keysRejected(); },
              [&] {
                  waitOn(connection.socket(), false, 5);
                  connection.receive();
                  message = connection.nextMessage();
              },
              deadline);
    return message;
}

// One accepted connection under test, and the raw socket of its peer.
struct RawPeer {
    test::SocketPair pair = test::loopbackPair();
    std::unique_ptr<Connection> connection = std::make_unique<Connection>(std::move(pair.server), kLimit);
    // A second name for pair.client, which is why pair is declared first: members are initialised
    // in the order of their declaration, and both the connection and this reference need it.
    Socket& peer = pair.client;
};

// Two connections talking to each other.
struct Linked {
    test::SocketPair pair = test::loopbackPair();
    Connection client{std::move(pair.client), kLimit};
    Connection host{std::move(pair.server), kLimit};

    // The first key is for sending and the second for receiving, so the two ends get them
    // crosswise. Given in the same order on both sides, they would make each end reject the
    // other's first sealed frame.
    void seal() {
        client.setKeys(keyOf(1), keyOf(2));
        host.setKeys(keyOf(2), keyOf(1));
    }
};

TEST(Connection, PlainThenSealedMessagesCrossLoopback) {
    Linked link;
    link.client.send(1, bytesOf("greeting"));
    link.client.flush();
    std::optional<Message> greeting = nextFrom(link.host);
    ASSERT_TRUE(greeting);
    EXPECT_EQ(greeting->type, 1);
    EXPECT_EQ(greeting->payload, bytesOf("greeting"));
    EXPECT_FALSE(greeting->sealed);

    // The greeting has been taken out before the keys are set, so it travelled in the clear, and
    // what is sent from here on is sealed.
    link.seal();
    link.host.send(41, bytesOf("hello"));
    link.host.flush();
    link.client.send(9, bytesOf("login"));
    link.client.flush();
    std::optional<Message> hello = nextFrom(link.client);
    std::optional<Message> login = nextFrom(link.host);
    ASSERT_TRUE(hello && login);
    EXPECT_EQ(hello->type, 41);
    EXPECT_EQ(hello->payload, bytesOf("hello"));
    EXPECT_TRUE(hello->sealed);
    EXPECT_EQ(login->type, 9);
    EXPECT_EQ(login->payload, bytesOf("login"));
    EXPECT_TRUE(login->sealed);
    EXPECT_EQ(link.host.error(), "");
    EXPECT_EQ(link.client.error(), "");
}

// An opened sealed frame may hold a secret: once handed up as a message,
// its clear text is gone from the connection's read buffer.
TEST(Connection, AnOpenedFrameLeavesNoClearTextInTheReadBuffer) {
    Linked link;
    link.seal();
    std::string const secret = "password 314159265358";
    link.client.send(9, bytesOf(secret));
    link.client.send(9, bytesOf("second " + secret));
    link.client.flush();
    std::optional<Message> first = nextFrom(link.host);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->payload, bytesOf(secret));
    std::optional<Message> second = nextFrom(link.host);
    ASSERT_TRUE(second);
    ByteView const buffer = ConnectionTestAccess::readBuffer(link.host);
    std::string const held(buffer.begin(), buffer.end());
    // The second text contains the secret as well, so one search covers what either frame could
    // have left behind.
    EXPECT_EQ(held.find(secret), std::string::npos);
}

TEST(Connection, FramesAreFivePlainOrTwentyTwoSealedBytesLongerThanTheirPayload) {
    Linked link;
    for (std::size_t n : {0u, 1u, 100u}) {
        // The earlier frames are still queued, so the size of one frame is the difference and not
        // the total.
        std::size_t const before = link.client.unsentBytes();
        link.client.send(5, Bytes(n, 7));
        // Four bytes of length and one of type; a sealed frame adds an inner type and a 16-byte
        // tag, which makes 22.
        EXPECT_EQ(link.client.unsentBytes() - before, n + 5);
    }
    link.client.flush();
    link.seal();
    for (std::size_t n : {0u, 1u, 100u}) {
        std::size_t const before = link.client.unsentBytes();
        link.client.send(5, Bytes(n, 7));
        EXPECT_EQ(link.client.unsentBytes() - before, n + 22);
    }
    std::size_t const before = link.client.unsentBytes();
    link.client.sendPlain(33, Bytes(10, 1));
    EXPECT_EQ(link.client.unsentBytes() - before, 15u) << "sendPlain stays in the clear";
}

TEST(Connection, AnEmptySealedPayloadIsAccepted) {
    Linked link;
    link.seal();
    // This is the smallest sealed frame there is, with a length of 18; one byte less is refused as
    // too short.
    link.client.send(3, {});
    link.client.flush();
    std::optional<Message> message = nextFrom(link.host);
    ASSERT_TRUE(message);
    EXPECT_EQ(message->type, 3);
    EXPECT_TRUE(message->payload.empty());
}

TEST(Connection, TheLimitHoldsForPlainAndSealedPayloads) {
    struct Case {
        bool sealed;
        std::size_t payload;
        bool accepted;
    };
    for (Case const c :
         {Case{false, 65536, true}, Case{false, 65537, false}, Case{true, 65536, true}, Case{true, 65537, false}}) {
        SCOPED_TRACE(testing::Message() << (c.sealed ? "sealed " : "plain ") << c.payload);
        Linked link;
        if (c.sealed) link.seal();
        link.client.send(4, Bytes(c.payload, 9));
        // Both ends are served from one thread. A frame of this size may not fit in the system's
        // socket buffers, so the host has to read while the client still writes, or neither would
        // get on.
        waitUntil([&] { return !link.client.hasUnsent(); },
                  [&] {
                      link.client.flush();
                      link.host.receive();
                      waitOn(link.client.socket(), true, 5);
                  });
        std::optional<Message> message = nextFrom(link.host);
        EXPECT_EQ(message.has_value(), c.accepted);
        if (c.accepted) {
            EXPECT_EQ(message->payload.size(), c.payload);
            EXPECT_EQ(message->sealed, c.sealed);
        } else {
            // The size named is the payload's, so the text is the same for plain and sealed
            // frames. It is the reading side that refuses; send has queued the oversized payload
            // without an error.
            EXPECT_EQ(link.host.error(), "message too large (65537 bytes, limit 65536)");
        }
    }
}

// The 17 bytes a sealed frame may carry over the limit are its tag and
// number: a plain frame on a sealed connection gets none of them.
TEST(Connection, APlainFrameOnASealedConnectionIsHeldToTheLimit) {
    for (std::size_t const payload : {65536u, 65537u}) {
        SCOPED_TRACE(payload);
        RawPeer raw;
        raw.connection->setKeys(keyOf(2), keyOf(1));
        sendAll(raw.peer, plainFrame(33, Bytes(payload, 1)));
        std::optional<Message> const message = nextFrom(*raw.connection);
        EXPECT_EQ(message.has_value(), payload == 65536u);
        if (payload == 65537u) {
            EXPECT_EQ(raw.connection->error(), "message too large (65537 bytes, limit 65536)");
        }
    }
}

TEST(Connection, AnEmptyFrameFailsAtOnce) {
    RawPeer raw;
    // A length of zero leaves no room even for the type byte. The error must come although no
    // further byte arrives.
    sendAll(raw.peer, Bytes{0, 0, 0, 0});
    EXPECT_FALSE(nextFrom(*raw.connection));
    EXPECT_EQ(raw.connection->error(), "protocol error (empty frame)");
}

TEST(Connection, ASealedFrameTooShortFails) {
    RawPeer raw;
    raw.connection->setKeys(keyOf(2), keyOf(1));
    Bytes frame;
    // 17 bytes hold the marker and 16 more, enough for a tag but not for the inner type. The frame
    // arrives complete, so the refusal is due to its length and not to missing bytes.
    appendLength(frame, 17);
    frame.push_back(kSealedFrameType);
    frame.resize(frame.size() + 16, 0);
    sendAll(raw.peer, frame);
    EXPECT_FALSE(nextFrom(*raw.connection));
    EXPECT_EQ(raw.connection->error(), "protocol error (a sealed frame too short)");
}

// A sealed frame after a good one, with each of its bytes changed in turn:
// nothing of it is delivered, whatever the byte.
TEST(Connection, AnyChangedByteOfASealedFrameFails) {
    Bytes32 const key = keyOf(1);
    Bytes const good = sealedFrame(key, 0, 5, bytesOf("first"));
    Bytes const second = sealedFrame(key, 1, 5, bytesOf("abc"));
    for (std::size_t position = 0; position < second.size(); ++position) {
        SCOPED_TRACE(position);
        RawPeer raw;
        raw.connection->setKeys(keyOf(9), key);
        Bytes changed = second;
        changed[position] ^= 0x01;
        // An intact frame goes first because a failure on the very first sealed frame rejects the
        // keys without setting an error. After one good frame, damage has to be reported as an
        // error.
        Bytes stream = good;
        stream.insert(stream.end(), changed.begin(), changed.end());
        sendAll(raw.peer, stream);
        raw.peer.shutdown();
        std::optional<Message> first = nextFrom(*raw.connection);
        ASSERT_TRUE(first);
        EXPECT_EQ(first->payload, bytesOf("first"));
        // The short deadline is for changes to the length that leave the connection waiting for
        // bytes which do not come.
        std::optional<Message> next = nextFrom(*raw.connection, std::chrono::milliseconds(300));
        EXPECT_FALSE(next);
        // Bytes 0 to 3 are the length. Changing byte 1 turns 21 into 277, and the frame is still
        // incomplete when the stream ends, so no error is due there. From byte 4 on the frame is
        // complete and must fail.
        if (position >= 4) {
            EXPECT_NE(raw.connection->error(), "");
        }
    }
}

TEST(Connection, SwappedFramesRejectTheKeysWhenFirstAndFailLater) {
    Bytes32 const key = keyOf(1);
    {
        RawPeer raw;
        raw.connection->setKeys(keyOf(9), key);
        // Counter 1 arrives where 0 is expected, so the first sealed frame cannot be opened. At
        // that point the keys themselves may be wrong, which is reported by keysRejected and not
        // as an error.
        Bytes stream = sealedFrame(key, 1, 5, bytesOf("b"));
        Bytes const first = sealedFrame(key, 0, 5, bytesOf("a"));
        stream.insert(stream.end(), first.begin(), first.end());
        sendAll(raw.peer, stream);
        EXPECT_FALSE(nextFrom(*raw.connection));
        EXPECT_TRUE(raw.connection->keysRejected());
        EXPECT_EQ(raw.connection->error(), "");
        EXPECT_FALSE(raw.connection->nextMessage()) << "nothing more once the keys are rejected";
        raw.connection->send(33, bytesOf("refused"));
        EXPECT_TRUE(raw.connection->hasUnsent()) << "sending still works";
    }
    {
        RawPeer raw;
        raw.connection->setKeys(keyOf(9), key);
        Bytes stream = sealedFrame(key, 0, 5, bytesOf("a"));
        // Frame 0 has proved the keys, so frame 2 arriving in place of frame 1 can only mean lost,
        // reordered or altered data, and the connection fails.
        for (std::uint64_t counter : {2u, 1u}) {
            Bytes const frame = sealedFrame(key, counter, 5, bytesOf("x"));
            stream.insert(stream.end(), frame.begin(), frame.end());
        }
        sendAll(raw.peer, stream);
        ASSERT_TRUE(nextFrom(*raw.connection));
        EXPECT_FALSE(nextFrom(*raw.connection));
        EXPECT_FALSE(raw.connection->keysRejected());
        EXPECT_EQ(raw.connection->error(),
                  "the connection was tampered with or damaged (a message failed its authentication)");
    }
}

TEST(Connection, PlainFramesPassBeforeTheFirstSealedOneAndFailAfterIt) {
    Bytes32 const key = keyOf(1);
    RawPeer raw;
    raw.connection->setKeys(keyOf(9), key);
    Bytes stream = plainFrame(41, bytesOf("early"));
    Bytes const sealed = sealedFrame(key, 0, 34, bytesOf("lobby"));
    Bytes const late = plainFrame(38, bytesOf("late"));
    stream.insert(stream.end(), sealed.begin(), sealed.end());
    stream.insert(stream.end(), late.begin(), late.end());
    // The three frames go out as one stream, so what decides is the order in which frames are
    // taken from the buffer, not when they were read.
    sendAll(raw.peer, stream);
    std::optional<Message> early = nextFrom(*raw.connection);
    ASSERT_TRUE(early);
    EXPECT_FALSE(early->sealed);
    EXPECT_EQ(early->payload, bytesOf("early"));
    std::optional<Message> lobby = nextFrom(*raw.connection);
    ASSERT_TRUE(lobby);
    EXPECT_TRUE(lobby->sealed);
    EXPECT_EQ(lobby->type, 34);
    EXPECT_FALSE(nextFrom(*raw.connection));
    EXPECT_EQ(raw.connection->error(), "protocol error (a message in the clear on an encrypted connection)");
}

TEST(Connection, Frame240WithoutKeysIsAPlainMessage) {
    RawPeer raw;
    // The marker has a meaning only once keys are set. Before that it is an ordinary type number,
    // and the payload comes up unopened.
    sendAll(raw.peer, plainFrame(kSealedFrameType, bytesOf("odd")));
    std::optional<Message> message = nextFrom(*raw.connection);
    ASSERT_TRUE(message);
    EXPECT_EQ(message->type, kSealedFrameType);
    EXPECT_FALSE(message->sealed);
}

TEST(Connection, AFrameInOneByteReadsAndThreeFramesInOneRead) {
    RawPeer raw;
    Bytes const frame = plainFrame(5, bytesOf("split"));
    // Sends the frame's bytes one by one except the last, nine rounds for ten bytes. The first
    // three rounds leave even the length incomplete, and the later ones leave the body short;
    // neither may produce a message.
    for (std::size_t i = 0; i + 1 < frame.size(); ++i) {
        sendAll(raw.peer, Bytes{frame[i]});
        waitOn(raw.connection->socket(), false, 50);
        raw.connection->receive();
        EXPECT_FALSE(raw.connection->nextMessage()) << "after byte " << i;
    }
    sendAll(raw.peer, Bytes{frame.back()});
    std::optional<Message> whole = nextFrom(*raw.connection);
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->payload, bytesOf("split"));

    Bytes three;
    for (std::string_view text : {"one", "two", "six"}) {
        Bytes const next = plainFrame(5, bytesOf(text));
        three.insert(three.end(), next.begin(), next.end());
    }
    sendAll(raw.peer, three);
    // Waits until the three frames of 8 bytes, 24 in all, are in the buffer before taking one. The
    // loop below then calls nextMessage without another receive, which proves that one read can
    // serve several messages.
    ASSERT_TRUE(waitUntil([&] { return raw.connection->unreadBytes() == three.size(); },
                          [&] {
                              waitOn(raw.connection->socket(), false, 5);
                              raw.connection->receive();
                          }));
    for (std::string_view text : {"one", "two", "six"}) {
        std::optional<Message> message = raw.connection->nextMessage();
        ASSERT_TRUE(message);
        EXPECT_EQ(message->payload, bytesOf(text));
    }
    EXPECT_FALSE(raw.connection->nextMessage());
    EXPECT_EQ(raw.connection->unreadBytes(), 0u);
}

TEST(Connection, NothingIsQueuedOrWrittenAfterAnError) {
    Linked link;
    link.client.send(5, bytesOf("queued"));
    link.client.fail("first");
    // The first error is kept, since later ones are often just its consequences.
    link.client.fail("second");
    EXPECT_EQ(link.client.error(), "first");
    std::size_t const queued = link.client.unsentBytes();
    link.client.send(5, bytesOf("more"));
    EXPECT_EQ(link.client.unsentBytes(), queued);
    link.client.flush();
    EXPECT_EQ(link.client.unsentBytes(), queued) << "flush writes nothing more";
    // The text queued before the failure was not flushed in time, so the host must not get it
    // either. Nothing is expected, hence the short deadline.
    EXPECT_FALSE(nextFrom(link.host, std::chrono::milliseconds(100)));
}

TEST(Connection, ThePeersEndOfStreamIsSeen) {
    RawPeer raw;
    sendAll(raw.peer, plainFrame(66, bytesOf("bye")));
    raw.peer.shutdown();
    // Only receive is called here, so the message is still in the buffer when the end of the
    // stream is noticed. An orderly end is not an error, as the last check shows.
    ASSERT_TRUE(waitUntil([&] { return raw.connection->peerClosed(); },
                          [&] {
                              waitOn(raw.connection->socket(), false, 5);
                              raw.connection->receive();
                          }));
    std::optional<Message> bye = raw.connection->nextMessage();
    ASSERT_TRUE(bye) << "what was buffered can still be taken";
    EXPECT_EQ(bye->type, 66);
    EXPECT_EQ(raw.connection->error(), "");
}

TEST(ConnectionBounds, AHugeAnnouncedFrameFailsAtOnce) {
    RawPeer raw;
    Bytes stream = {0xff, 0xff, 0xff, 0xff, 5};
    stream.resize(200000, 1);
    sendAll(raw.peer, stream);
    EXPECT_FALSE(nextFrom(*raw.connection));
    // The announced length is 4294967295, and the message names the payload, one less for the type
    // byte. The length alone is enough to fail, so the connection must not wait for the bytes or
    // set memory aside for them.
    EXPECT_EQ(raw.connection->error(), "message too large (4294967294 bytes, limit 65536)");
    EXPECT_LE(raw.connection->unreadBytes(), kLimit + 26 + 65536);
}

// A peer that sends faster than the owner takes messages out never makes the
// connection buffer more than a frame's worth and one read.
TEST(ConnectionBounds, AFastPeerNeverGrowsTheReadBufferPastItsBound) {
    RawPeer raw;
    Bytes const frame = plainFrame(5, Bytes(1000, 3));
    Bytes burst;
    for (int i = 0; i < 300; ++i) burst.insert(burst.end(), frame.begin(), frame.end());
    std::size_t most = 0;
    std::size_t offered = 0;
    for (int round = 0; round < 200 && offered < 8 * burst.size(); ++round) {
        IoResult const sent = raw.peer.send(burst);
        if (sent.status == IoStatus::Done) offered += sent.count;
        waitOn(raw.connection->socket(), false, 2);
        raw.connection->receive();
        most = std::max(most, raw.connection->unreadBytes());
        // Takes one message in four rounds, at most 50 in the whole test, so the peer stays well
        // ahead of the reader.
        if (round % 4 == 3) {
            std::optional<Message> taken = raw.connection->nextMessage();
            // With 1000 bytes of payload a frame has 1005 bytes. As long as that many are
            // buffered, a message has to come out.
            ASSERT_TRUE(taken || raw.connection->unreadBytes() < frame.size());
        }
    }
    // Without this the upper bound could hold merely because too little arrived.
    EXPECT_GT(most, kLimit) << "the test did fill the buffer";
    EXPECT_LE(most, kLimit + 26 + 65536);
    EXPECT_EQ(raw.connection->error(), "");
}

TEST(ConnectionBounds, APeerThatDoesNotReadFillsTheQueueToItsLimit) {
    test::SocketPair pair = test::loopbackPair();
    // The third argument bounds the queue of unsent bytes, here to 1 MiB. The client socket stays
    // open in pair but is not read from.
    Connection connection(std::move(pair.server), kLimit, std::uint64_t{1} << 20);
    Bytes const payload(65536, 4);
    bool full = false;
    // The system's own buffers fill up before the queue does, and their size varies, so up to 4096
    // rounds, or 256 MiB of payload, are allowed.
    for (int round = 0; round < 4096 && !full; ++round) {
        connection.send(35, payload);
        connection.flush();
        full = !connection.error().empty();
    }
    EXPECT_EQ(connection.error(), "the other side is not reading (send queue full)");
    EXPECT_LE(connection.unsentBytes(), (std::size_t{1} << 20) + 5);
}

TEST(Connection, ALostPeerFailsTheFlush) {
    test::SocketPair pair = test::loopbackPair();
    Connection client(std::move(pair.client), kLimit);
    pair.server.close();
    Bytes const payload(65536, 1);
    // Writing to a closed peer may succeed at first, because the system learns of the loss only
    // when the other side answers. The loop therefore goes on sending until the error appears.
    waitUntil([&] { return !client.error().empty(); },
              [&] {
                  client.send(5, payload);
                  client.flush();
                  waitOn(client.socket(), true, 5);
              });
    // Just the start of the message is compared, so the test does not depend on the reason given
    // in the parentheses.
    EXPECT_EQ(client.error().rfind("connection lost (", 0), 0u) << client.error();
}

}  // namespace
}  // namespace vastrel::net
