#pragma once
// Loopback sockets for the network tests: pairs of connected sockets on
// ports the system chooses, and waits that end by themselves (a deadline and
// a cap on rounds) instead of trusting the other side to answer.

#include "net/socket.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <string_view>
#include <utility>

namespace vastrel::net::test {

inline constexpr std::chrono::milliseconds kLoopbackDeadline{5000};

// Calls `step` until `done` holds, at most until the deadline and for at most
// `rounds` rounds; returns whether `done` came to hold.
template <typename Done, typename Step>
bool waitUntil(Done done, Step step, std::chrono::milliseconds deadline = kLoopbackDeadline, int rounds = 100000) {
    auto const end = std::chrono::steady_clock::now() + deadline;
    for (int round = 0; round < rounds; ++round) {
        if (done()) return true;
        if (std::chrono::steady_clock::now() >= end) break;
        step();
    }
    return done();
}

// Waits up to `milliseconds` for the socket to be readable or writable.
inline void waitOn(Socket const& socket, bool write, int milliseconds = 10) {
    PollEntry entry{socket.handle(), !write, write};
    pollSockets({&entry, 1}, milliseconds);
}

struct SocketPair {
    Socket listener;
    Socket client;  // the connecting end
    Socket server;  // the accepted end
};

// A listener on the address with a system-chosen port, a client connected to
// it and the accepted end. Fails the test when any step does not complete.
inline SocketPair loopbackPair(std::string_view address = "127.0.0.1") {
    SocketPair pair;
    SocketResult listening = listenTcp(address, 0);
    if (!listening) {
        ADD_FAILURE() << listening.error();
        return pair;
    }
    pair.listener = std::move(listening).value();
    std::uint16_t const port = pair.listener.localPort();
    SocketResult connecting = connectTcp(address, port);
    if (!connecting) {
        ADD_FAILURE() << connecting.error();
        return pair;
    }
    pair.client = std::move(connecting).value();
    bool const accepted = waitUntil([&] { return pair.server.isOpen(); },
                                    [&] {
                                        waitOn(pair.listener, false);
                                        pair.server = pair.listener.accept();
                                    });
    EXPECT_TRUE(accepted) << "no connection to accept";
    waitOn(pair.client, true, 1000);
    EXPECT_EQ(pair.client.connectError(), "");
    return pair;
}

// Whether the machine has an IPv6 loopback to listen on.
inline bool hasIpv6Loopback() { return listenTcp("::1", 0).ok(); }

}  // namespace vastrel::net::test
