/*
 * Pins down the text protocol of LAN discovery and the finder that lists games from it. A query
 * datagram goes to a port, an answerer replies with lines built from a DiscoveryInfo, and the
 * finder parses each reply, adds the sender's address and merges it into its list. Parsing,
 * address rules and merging are tested on plain strings; the exchanges use UDP sockets on
 * loopback, with ports picked by the system. Both ends run in one thread, so a test lets the
 * answerer work before it reads the reply.
 */
#include "netgame/lan/discovery.h"
#include "netgame/lan/lan_address.h"
#include "netgame/lan/lan_finder.h"

#include "net/host_key.h"
#include "support/loopback.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace vastrel::net {
namespace {

using test::waitOn;
using test::waitUntil;

// A view, not a copy: the text has to outlive its use. A temporary string works within one call,
// since it lives to the end of the full expression.
ByteView bytesOf(std::string const& text) {
    return ByteView(reinterpret_cast<std::uint8_t const*>(text.data()), text.size());
}

// The magic line is 15 bytes with its newline, a figure the size cases below count on.
std::string answerWith(std::string const& lines) { return "VASTREL-GAME 1\n" + lines; }

// address stays empty, as the answer's text does not carry it; the finder fills it in from the
// sender.
DiscoveryInfo sampleInfo() {
    DiscoveryInfo info;
    info.port = 6720;
    info.name = "Friday game";
    info.version = "Vastrel 0.15.1";
    info.protocol = 10;
    info.data = "Sample#0123456789abcdef";
    info.players = 1;
    info.slots = 4;
    info.started = false;
    info.password = true;
    Bytes32 key{};
    key[0] = 0xab;
    info.key = keyFingerprint(key);
    return info;
}

TEST(Discovery, AnswersParseBackToTheirInfo) {
    DiscoveryInfo const info = sampleInfo();
    std::string const answer = discoveryAnswer(info);
    // Comparing the text itself, and not just the way back, fixes the keys, their order and the
    // flags as 0 or 1. A change made to writer and parser alike would otherwise go unnoticed.
    EXPECT_EQ(answer,
              "VASTREL-GAME 1\nname=Friday game\nport=6720\nversion=Vastrel 0.15.1\nprotocol=10\n"
              "data=Sample#0123456789abcdef\nplayers=1\nslots=4\nstarted=0\npassword=1\nkey=" +
                  info.key + "\n");
    std::optional<DiscoveryInfo> const parsed = parseDiscoveryAnswer(bytesOf(answer));
    ASSERT_TRUE(parsed);
    EXPECT_EQ(*parsed, info);
    // 8 x 4 digits and 7 separators make 39.
    EXPECT_EQ(parsed->key.size(), 39u) << "eight groups of four hex digits";
}

TEST(Discovery, TextValuesNeverBreakALine) {
    DiscoveryInfo info = sampleInfo();
    // The cut to 64 bytes comes before the line breaks are taken out: the first 10 bytes and 54 n
    // are kept, then two bytes go, which leaves 62. The data has its own limit of 96.
    info.name = "two\nlines\r" + std::string(100, 'n');
    info.data = std::string(120, 'd');
    std::optional<DiscoveryInfo> const parsed = parseDiscoveryAnswer(bytesOf(discoveryAnswer(info)));
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->name, "twolines" + std::string(64 - 10, 'n'));
    EXPECT_EQ(parsed->data, std::string(96, 'd'));
}

TEST(Discovery, ParsingFollowsItsRules) {
    struct Case {
        std::string name;
        std::string datagram;
        bool parses;
        // Does nothing by default, so a case that is only about parsing or not needs no check of
        // its own.
        std::function<void(DiscoveryInfo const&)> check = [](DiscoveryInfo const&) {};
    };
    std::string const port = "port=6720\n";
    // The port is read strictly: all digits, 1 to 65535, and a bad last port line spoils a good
    // earlier one. A count takes its leading digits, so 12abc gives 12, and falls to 0 if it has
    // none or does not fit; started is true for exactly 1. For the size limit, 15 bytes of magic
    // line, 10 of port line and 5 of name= leave 994 for the name in a datagram of 1024.
    std::vector<Case> const cases = {
        {"the bare magic", "VASTREL-GAME 1", false},
        {"1025 bytes", answerWith(port + "name=" + std::string(1025 - 15 - 10 - 5, 'x')), false},
        {"1024 bytes", answerWith(port + "name=" + std::string(1024 - 15 - 10 - 5, 'x')), true},
        {"another magic", "VASTREL-GAME 2\n" + port, false},
        {"leading zeros", answerWith("port=06720\n"), true, [](DiscoveryInfo const& i) { EXPECT_EQ(i.port, 6720); }},
        {"port 0", answerWith("port=0\n"), false},
        {"port 65536", answerWith("port=65536\n"), false},
        {"a plus sign", answerWith("port=+6720\n"), false},
        {"a carriage return", answerWith("port=6720\r\n"), false},
        {"a trailing blank", answerWith("port=6720 \n"), false},
        {"no port line", answerWith("name=x\n"), false},
        {"the last port counts", answerWith("port=1\nport=x\n"), false},
        {"players with letters", answerWith(port + "players=12abc\n"), true,
         [](DiscoveryInfo const& i) { EXPECT_EQ(i.players, 12u); }},
        {"players of letters", answerWith(port + "players=abc\n"), true,
         [](DiscoveryInfo const& i) { EXPECT_EQ(i.players, 0u); }},
        {"eleven nines", answerWith(port + "players=99999999999\n"), true,
         [](DiscoveryInfo const& i) { EXPECT_EQ(i.players, 0u); }},
        {"started 1", answerWith(port + "started=1\n"), true, [](DiscoveryInfo const& i) { EXPECT_TRUE(i.started); }},
        {"started yes", answerWith(port + "started=yes\n"), true,
         [](DiscoveryInfo const& i) { EXPECT_FALSE(i.started); }},
        {"started 11", answerWith(port + "started=11\n"), true,
         [](DiscoveryInfo const& i) { EXPECT_FALSE(i.started); }},
        {"started 1 and a carriage return", answerWith(port + "started=1\r\n"), true,
         [](DiscoveryInfo const& i) { EXPECT_FALSE(i.started); }},
        {"a 100-byte name", answerWith(port + "name=" + std::string(100, 'n') + "\n"), true,
         [](DiscoveryInfo const& i) { EXPECT_EQ(i.name, std::string(64, 'n')); }},
        {"a key given twice", answerWith(port + "slots=3\nslots=5\n"), true,
         [](DiscoveryInfo const& i) { EXPECT_EQ(i.slots, 5u); }},
        {"unknown keys and lines without =", answerWith(port + "colour=blue\nnonsense\n"), true},
        {"keys by case", answerWith(port + "Name=x\n"), true, [](DiscoveryInfo const& i) { EXPECT_EQ(i.name, ""); }},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<DiscoveryInfo> const parsed = parseDiscoveryAnswer(bytesOf(c.datagram));
        EXPECT_EQ(parsed.has_value(), c.parses);
        if (parsed) {
            EXPECT_EQ(parsed->address, "");
            c.check(*parsed);
        }
    }
}

TEST(Discovery, QueriesAreTheirEighteenBytesAtTheStart) {
    std::string const query(discoveryQuery());
    EXPECT_EQ(query, "VASTREL-DISCOVER 1");
    EXPECT_TRUE(isDiscoveryQuery(bytesOf(query)));
    // Bytes after the first 18 are ignored, while a shorter text or another number at the end is
    // no query.
    EXPECT_TRUE(isDiscoveryQuery(bytesOf(query + "xy")));
    EXPECT_FALSE(isDiscoveryQuery(bytesOf(query.substr(0, 17))));
    EXPECT_FALSE(isDiscoveryQuery(bytesOf("VASTREL-DISCOVER 2")));
}

// A host's answerer and a finder on loopback, on ports the system chose.
TEST(Discovery, AFinderOnLoopbackListsTheHostsAnswerer) {
    UdpSocket answerer;
    ASSERT_TRUE(openDiscoverySocket(answerer, 0));
    std::uint16_t const port = answerer.localPort();
    LanFinder finder({"127.0.0.1"});
    ASSERT_TRUE(finder.open(port));
    DiscoveryInfo const info = sampleInfo();
    // The query went out in open. Each round gives the answerer a short wait for it, lets it reply
    // and then has the finder read.
    waitUntil([&] { return !finder.games().empty(); },
              [&] {
                  waitOn(answerer.socket(), false, 5);
                  answerDiscoveryQueries(answerer, info);
                  finder.poll();
              });
    ASSERT_EQ(finder.games().size(), 1u);
    DiscoveryInfo expected = info;
    expected.address = "127.0.0.1";
    EXPECT_EQ(finder.games()[0], expected);
}

TEST(Discovery, ABusyPortWithoutReuseLeavesTheSocketAsItWas) {
    UdpSocketResult taken = bindUdp(0, false);
    ASSERT_TRUE(taken);
    UdpSocket socket;
    // A failed bind has to leave the caller's socket closed, so isOpen still tells whether
    // discovery is running.
    EXPECT_FALSE(openDiscoverySocket(socket, taken.value().localPort()));
    EXPECT_FALSE(socket.isOpen());
}

// A query's sender may be forged: only the host's own networks are answered,
// so that the host is no reflector toward the Internet.
TEST(Discovery, OnlyLocalNetworkSendersAreAnswered) {
    struct Case {
        char const* address;
        // In the rows below a private address is local too, but loopback and 169.254 link-local
        // addresses are local without being private.
        bool privateRange;
        bool local;
    };
    // Neighbours mark the edges of the ranges: 172.16 and 172.31 are in while 172.15 and 172.32
    // are out, and 100.127 is in while 100.128 is out. Text that is not exactly four numbers up to
    // 255 is neither, even with just a leading blank or a part of four digits.
    for (Case const c : {Case{"127.0.0.1", false, true}, Case{"127.255.1.9", false, true},
                         Case{"10.0.0.1", true, true}, Case{"172.16.0.1", true, true}, Case{"172.31.255.255", true, true},
                         Case{"172.15.0.1", false, false}, Case{"172.32.0.1", false, false},
                         Case{"192.168.1.20", true, true}, Case{"192.169.1.20", false, false},
                         Case{"169.254.3.4", false, true}, Case{"169.253.3.4", false, false},
                         Case{"100.64.0.1", true, true}, Case{"100.127.9.9", true, true}, Case{"100.128.0.1", false, false},
                         Case{"8.8.8.8", false, false}, Case{"203.0.113.7", false, false}, Case{"", false, false},
                         Case{"10.0.0", false, false}, Case{"10.0.0.1.2", false, false}, Case{"10.0.0.256", false, false},
                         Case{"10.0.0.1x", false, false}, Case{" 10.0.0.1", false, false}, Case{"10..0.1", false, false},
                         Case{"0010.0.0.1", false, false}}) {
        EXPECT_EQ(isPrivateAddress(c.address), c.privateRange) << c.address;
        EXPECT_EQ(isLocalNetworkAddress(c.address), c.local) << c.address;
    }
}

TEST(Discovery, LoopbackAddressesAreThisComputersOnly) {
    struct Case {
        char const* address;
        bool loopback;
    };
    // All of 127.x.x.x is meant, as are localhost and the IPv6 loopback with or without brackets.
    // The text has to match in full, so a trailing blank is refused.
    for (Case const c : {Case{"127.0.0.1", true}, Case{"127.8.9.10", true}, Case{"localhost", true}, Case{"::1", true},
                         Case{"[::1]", true}, Case{"", false}, Case{"0.0.0.0", false}, Case{"192.168.1.2", false},
                         Case{"128.0.0.1", false}, Case{"127.0.0", false}, Case{"127.0.0.1 ", false}}) {
        EXPECT_EQ(isLoopbackAddress(c.address), c.loopback) << c.address;
    }
}

TEST(Discovery, AnswerersAnswerOnlyQueries) {
    UdpSocket answerer;
    ASSERT_TRUE(openDiscoverySocket(answerer, 0));
    UdpSocketResult asker = bindUdp(0, false);
    ASSERT_TRUE(asker);
    std::string const query = std::string(discoveryQuery()) + "xy";
    // The stray datagram goes first, so the answerer has to pass over it and still answer the
    // query behind it.
    ASSERT_TRUE(asker.value().sendTo("127.0.0.1", answerer.localPort(), bytesOf("hello")));
    ASSERT_TRUE(asker.value().sendTo("127.0.0.1", answerer.localPort(), bytesOf(query)));
    std::vector<std::uint8_t> buffer(1024);
    std::optional<Datagram> answer;
    waitUntil([&] { return answer.has_value(); },
              [&] {
                  waitOn(answerer.socket(), false, 5);
                  answerDiscoveryQueries(answerer, sampleInfo());
                  answer = asker.value().receiveFrom(buffer);
              });
    ASSERT_TRUE(answer);
    // The buffer keeps its 1024 bytes, so count limits the comparison to what was received.
    EXPECT_EQ(std::string(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(answer->count)),
              discoveryAnswer(sampleInfo()));
    waitOn(asker.value().socket(), false, 20);
    EXPECT_FALSE(asker.value().receiveFrom(buffer)) << "one answer for one query";
    answerDiscoveryQueries(UdpSocket(), sampleInfo());  // a closed socket does nothing
}

TEST(LanFinder, OneGameIsListedOnceUnderItsNetworkAddress) {
    std::string const answer = discoveryAnswer(sampleInfo());
    // Both orders are tried: a network address replaces loopback, and a later loopback answer does
    // not push it out.
    for (bool const loopbackFirst : {true, false}) {
        SCOPED_TRACE(loopbackFirst);
        LanFinder finder({"127.0.0.1"});
        if (loopbackFirst) finder.takeAnswer(bytesOf(answer), "127.0.0.1");
        finder.takeAnswer(bytesOf(answer), "192.0.2.7");
        if (!loopbackFirst) finder.takeAnswer(bytesOf(answer), "127.0.0.1");
        ASSERT_EQ(finder.games().size(), 1u);
        EXPECT_EQ(finder.games()[0].address, "192.0.2.7");
    }
}

TEST(LanFinder, SameNamedGamesElsewhereAreOtherGamesAndNewAnswersReplace) {
    LanFinder finder({"127.0.0.1"});
    DiscoveryInfo info = sampleInfo();
    finder.takeAnswer(bytesOf(discoveryAnswer(info)), "192.0.2.7");
    // The same answer from a second network address is a second game. A new player count is no new
    // game: it updates the entry at its old position.
    finder.takeAnswer(bytesOf(discoveryAnswer(info)), "192.0.2.8");
    ASSERT_EQ(finder.games().size(), 2u);
    info.players = 3;
    finder.takeAnswer(bytesOf(discoveryAnswer(info)), "192.0.2.7");
    ASSERT_EQ(finder.games().size(), 2u);
    EXPECT_EQ(finder.games()[0].players, 3u) << "replaced in its place";
    // There is no port line, so the answer does not parse and the list stays as it is.
    finder.takeAnswer(bytesOf("VASTREL-GAME 1\nname=broken\n"), "192.0.2.9");
    EXPECT_EQ(finder.games().size(), 2u);
}

TEST(LanFinder, TheSixtyFifthGameIsNotKept) {
    LanFinder finder({"127.0.0.1"});
    DiscoveryInfo info = sampleInfo();
    for (int i = 0; i < 65; ++i) {
        // A different port makes a different game even at one address. Ports 7000 to 7063 fill the
        // 64 places and 7064 is dropped: a full list keeps what came first.
        info.port = static_cast<std::uint16_t>(7000 + i);
        finder.takeAnswer(bytesOf(discoveryAnswer(info)), "192.0.2.7");
    }
    ASSERT_EQ(finder.games().size(), 64u);
    EXPECT_EQ(finder.games().back().port, 7063);
    finder.refresh();
    EXPECT_TRUE(finder.games().empty());
}

// The query goes out again once more than five seconds have passed.
TEST(LanFinder, QueriesAreRepeatedAfterFiveSeconds) {
    UdpSocketResult listener = bindUdp(0, false);
    ASSERT_TRUE(listener);
    // The finder reads this clock through a reference, so it is declared first and outlives the
    // finder.
    SteadyTime now{};
    LanFinder finder({"127.0.0.1"}, [&] { return now; });
    ASSERT_TRUE(finder.open(listener.value().localPort()));
    std::vector<std::uint8_t> buffer(1024);
    // Waits for a first query, then counts until a short wait brings no more. Each call empties
    // the socket, so a count covers what came since the last one.
    auto queriesHeard = [&] {
        int heard = 0;
        waitOn(listener.value().socket(), false, 50);
        while (listener.value().receiveFrom(buffer)) {
            ++heard;
            waitOn(listener.value().socket(), false, 5);
        }
        return heard;
    };
    EXPECT_EQ(queriesHeard(), 1) << "open sends the first";
    now += std::chrono::seconds(5);
    finder.poll();
    EXPECT_EQ(queriesHeard(), 0) << "exactly five seconds is not more";
    // This makes 5.001 seconds since the query sent by open; the poll at exactly five seconds sent
    // nothing and did not restart the count.
    now += std::chrono::milliseconds(1);
    finder.poll();
    EXPECT_EQ(queriesHeard(), 1);
}

}  // namespace
}  // namespace vastrel::net
