/*
 * Runs the TCP and UDP socket wrappers against the real network stack, mostly over loopback.
 * Listeners bind to port 0 and report the port they got, which peers then connect or send to, so
 * no test depends on a fixed port being free. Since data, shutdowns and refusals arrive in their
 * own time, tests that wait for one poll in a loop with `waitUntil` and `waitOn` instead of
 * expecting it at once. Failures are checked down to their text, which names the address or port
 * concerned.
 */
#include "net/socket.h"

#include "support/loopback.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <string>
#include <vector>

namespace vastrel::net {
namespace {

using test::loopbackPair;
using test::waitOn;
using test::waitUntil;

std::vector<std::uint8_t> bytes(std::string_view text) { return {text.begin(), text.end()}; }

TEST(Socket, PortZeroIsChosenByTheSystemAndReported) {
    for (std::string_view const address : {"", "127.0.0.1"}) {
        SocketResult listening = listenTcp(address, 0);
        ASSERT_TRUE(listening) << listening.error();
        EXPECT_NE(listening.value().localPort(), 0) << address;
    }
}

TEST(Socket, ASecondListenOnAPortInUseFailsWithTheSystemsText) {
    SocketResult first = listenTcp("", 0);
    ASSERT_TRUE(first) << first.error();
    // `first` stays open to the end of the test, which keeps the port in use.
    std::uint16_t const port = first.value().localPort();
    SocketResult second = listenTcp("", port);
    ASSERT_FALSE(second);
    EXPECT_EQ(second.error(), "cannot listen on 0.0.0.0:" + std::to_string(port) + ": " + socketErrorText(EADDRINUSE));
    EXPECT_NE(second.error().back(), '.');
}

// A host stopped with players connected leaves its side of their connections
// waiting out TIME_WAIT; it must be able to listen on its port again at once.
TEST(Socket, AListenerClosedWithAPeerConnectedListensAgainAtOnce) {
    test::SocketPair pair = loopbackPair();
    std::uint16_t const port = pair.listener.localPort();
    pair.server.close();  // the host ends first, so its side waits
    pair.listener.close();
    // Waits for the server's end to reach the client, so that the client is the second to close.
    waitOn(pair.client, false, 100);
    // The client's own close completes the exchange; until then the server's side has not entered
    // TIME_WAIT.
    pair.client.close();
    SocketResult again = listenTcp("127.0.0.1", port);
    EXPECT_TRUE(again) << again.error();
}

TEST(Socket, AClosedPortPollsFailedAndWritableThenGivesTheRefusedText) {
    std::uint16_t port = 0;
    {
        // The probe finds a free port and closes at the end of this block, leaving a port where
        // nobody listens.
        SocketResult probe = listenTcp("127.0.0.1", 0);
        ASSERT_TRUE(probe) << probe.error();
        port = probe.value().localPort();
    }
    SocketResult connecting = connectTcp("127.0.0.1", port);
    // Success here means only that connecting has begun; the refusal shows up later, through
    // polling.
    ASSERT_TRUE(connecting) << connecting.error();
    Socket const& socket = connecting.value();
    // Asks about writing only, as a caller waiting for a connection to complete would.
    // `pollSockets` gets a span over this one entry and writes its findings back into it.
    PollEntry entry{socket.handle(), false, true};
    ASSERT_TRUE(waitUntil([&] { return entry.failed; }, [&] { pollSockets({&entry, 1}, 10); }));
    // A failed connection counts as writable too, so code that looks only at `canWrite` still
    // wakes and can ask `connectError`.
    EXPECT_TRUE(entry.canWrite);
    EXPECT_EQ(socket.connectError(), socketErrorText(ECONNREFUSED));
}

// Two dots make a name the resolver refuses without asking a name server.
TEST(Socket, ANameThatDoesNotResolveIsNamed) {
    SocketResult connecting = connectTcp("bad..invalid", 6720);
    ASSERT_FALSE(connecting);
    // `rfind` with position 0 tests for a prefix; the resolver's own words follow and differ
    // between systems.
    EXPECT_EQ(connecting.error().rfind("cannot find host 'bad..invalid': ", 0), 0u) << connecting.error();
    SocketResult listening = listenTcp("bad..invalid", 0);
    ASSERT_FALSE(listening);
    EXPECT_EQ(listening.error().rfind("cannot resolve bind address 'bad..invalid': ", 0), 0u) << listening.error();
}

TEST(Socket, ReceiveAfterThePeersShutdownIsClosed) {
    test::SocketPair pair = loopbackPair();
    std::vector<std::uint8_t> const hello = bytes("hello");
    ASSERT_EQ(pair.client.send(hello).count, hello.size());
    pair.client.shutdown();
    std::vector<std::uint8_t> buffer(64);
    std::vector<IoStatus> seen;
    // Goes on past `WouldBlock` and `Done`: the five bytes sent before the shutdown are delivered
    // first, and only then does a receive report the end.
    waitUntil([&] { return !seen.empty() && seen.back() != IoStatus::WouldBlock && seen.back() != IoStatus::Done; },
              [&] {
                  waitOn(pair.server, false);
                  seen.push_back(pair.server.receive(buffer).status);
              });
    // Calling `back()` on an empty vector is undefined, so this has to stop the test first.
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back(), IoStatus::Closed);
}

TEST(Socket, AnEmptyPollListReturnsAtOnce) {
    auto const start = std::chrono::steady_clock::now();
    EXPECT_EQ(pollSockets({}, 50), 0);
    // 40 ms lies below the 50 ms asked for, so a poll that slept out its timeout would fail.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(40)) << "it did not wait 50 ms";
}

TEST(Socket, TheEmptySocketRefusesIo) {
    // A default-made socket holds no handle. Sending and receiving must give an error text, and
    // the queries their neutral values.
    Socket empty;
    std::vector<std::uint8_t> buffer(4);
    IoResult const sent = empty.send(buffer);
    EXPECT_EQ(sent.status, IoStatus::Failed);
    EXPECT_EQ(sent.error, "socket is closed");
    EXPECT_EQ(empty.receive(buffer).error, "socket is closed");
    EXPECT_EQ(empty.peerAddress(), "?");
    EXPECT_EQ(empty.localPort(), 0);
    // These two return nothing to check; the test is that they can be called without a handle, in
    // this order.
    empty.shutdown();
    empty.close();
    EXPECT_FALSE(empty.accept().isOpen());
}

TEST(Socket, PeerAddressesAreNumericWithTheirPorts) {
    test::SocketPair pair = loopbackPair();
    EXPECT_EQ(pair.server.peerAddress(), "127.0.0.1:" + std::to_string(pair.client.localPort()));
    SocketResult unconnected = listenTcp("127.0.0.1", 0);
    ASSERT_TRUE(unconnected);
    // A listener has no peer, so it gives the same "?" as an empty socket.
    EXPECT_EQ(unconnected.value().peerAddress(), "?");
    // The skip leaves the test here, so the IPv4 checks above run on every machine.
    if (!test::hasIpv6Loopback()) GTEST_SKIP() << "no IPv6 loopback on this machine";
    test::SocketPair six = loopbackPair("::1");
    // The brackets keep the colons of the IPv6 address apart from the one before the port.
    EXPECT_EQ(six.server.peerAddress(), "[::1]:" + std::to_string(six.client.localPort()));
}

TEST(Socket, MovingLeavesTheSourceEmpty) {
    SocketResult listening = listenTcp("127.0.0.1", 0);
    ASSERT_TRUE(listening);
    Socket first = std::move(listening).value();
    Socket second = std::move(first);
    EXPECT_FALSE(first.isOpen());  // NOLINT(bugprone-use-after-move)
    EXPECT_TRUE(second.isOpen());
    // Assigning into a socket that was moved from must work, since it is merely empty.
    first = std::move(second);
    EXPECT_TRUE(first.isOpen());
}

TEST(UdpSocket, DatagramsGoOutOnLoopbackAndNamesAreRefused) {
    UdpSocketResult receiver = bindUdp(0, false);
    ASSERT_TRUE(receiver) << receiver.error();
    UdpSocketResult sender = bindUdp(0, true);
    ASSERT_TRUE(sender) << sender.error();
    std::uint16_t const port = receiver.value().localPort();
    std::vector<std::uint8_t> const text = bytes("VASTREL");
    EXPECT_TRUE(sender.value().sendTo("127.0.0.1", port, text));
    // Only numeric IPv4 addresses are taken: a host name is not looked up, and an IPv6 address is
    // refused.
    EXPECT_FALSE(sender.value().sendTo("localhost", port, text));
    EXPECT_FALSE(sender.value().sendTo("::1", port, text));
    std::vector<std::uint8_t> buffer(1024);
    std::optional<Datagram> datagram;
    waitUntil([&] { return datagram.has_value(); },
              [&] {
                  waitOn(receiver.value().socket(), false);
                  datagram = receiver.value().receiveFrom(buffer);
              });
    ASSERT_TRUE(datagram);
    EXPECT_EQ(datagram->address, "127.0.0.1");
    // The sender's port was also picked by the system, so this shows that the datagram carries its
    // true source.
    EXPECT_EQ(datagram->port, sender.value().localPort());
    EXPECT_EQ(datagram->count, text.size());
    // Also shows that the two refused sends put nothing on the wire for this port.
    EXPECT_FALSE(receiver.value().receiveFrom(buffer)) << "only one datagram was sent";
}

TEST(UdpSocket, ABusyPortWithoutReuseIsNamed) {
    UdpSocketResult first = bindUdp(0, false);
    ASSERT_TRUE(first);
    std::uint16_t const port = first.value().localPort();
    // Neither socket asks to share the port, so the second bind must fail while `first` is open.
    UdpSocketResult second = bindUdp(port, false);
    ASSERT_FALSE(second);
    EXPECT_EQ(second.error(), "cannot bind UDP port " + std::to_string(port) + ": " + socketErrorText(EADDRINUSE));
}

TEST(Socket, LocalAddressIsDottedOrEmpty) {
    std::string const address = localAddress();
    EXPECT_NE(address, "0.0.0.0");
    // An empty address passes as well, as the search then finds nothing: a machine may have no
    // address to report.
    EXPECT_EQ(address.find_first_not_of("0123456789."), std::string::npos) << address;
}

TEST(Socket, ErrorTextsLoseTheirEnds) {
    EXPECT_EQ(socketErrorText(ECONNREFUSED), "Connection refused");
    // The texts are put into longer messages, so a closing full stop from the system must be gone.
    EXPECT_NE(socketErrorText(EADDRINUSE).back(), '.');
}

}  // namespace
}  // namespace vastrel::net
