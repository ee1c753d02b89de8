/*
 * Starts a real BotHost and plays bots against it through BotPeer connections, comparing the exact
 * lines it sends back for hellos, refusals, slot tokens, takeovers, time-outs and goodbyes. The
 * fixture starts the host with a shared log collector behind it; a test then sends hello text and
 * checks the answer, the bound slots and the log. The host logs from another thread and after
 * answering, so most log checks poll under a lock. A connected peer keeps its slot taken, which
 * makes the lifetime of the peers part of a test. The last tests check line and slot helpers
 * without a host.
 */
#include "sdk/bot/bot_host.h"
#include "sdk/bot/protocol_lines.h"

#include "../bot_peer.h"
#include "script/json.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace vastrel::sdk {
namespace {

using testing::BotPeer;

// Gathers the host's log lines for a test to search. has() and all() take the lock themselves, so
// the waiting methods must call them without holding it: a std::mutex may not be locked twice by
// one thread.
struct LogLines {
    std::mutex lock;
    std::vector<std::string> lines;

    // The function keeps a pointer to this object, which therefore has to outlive the host. As a
    // fixture member it does: a test's host is a local of the test body and is gone before the
    // fixture.
    std::function<void(std::string const&)> sink() {
        return [this](std::string const& line) {
            std::lock_guard guard(lock);
            lines.push_back(line);
        };
    }
    bool has(std::string const& wanted) {
        std::lock_guard guard(lock);
        return std::find(lines.begin(), lines.end(), wanted) != lines.end();
    }
    bool eventually(std::string const& wanted, int ms = 2000) {
        auto const until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (std::chrono::steady_clock::now() < until) {
            if (has(wanted)) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // A last look after the deadline catches a line written during the final sleep.
        return has(wanted);
    }
    // The host writes a line after it has answered the peer, so a test that
    // has just read the answer waits for the line.
    bool eventuallyContains(std::string const& wanted, int ms = 2000) {
        auto const until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (std::chrono::steady_clock::now() < until) {
            if (all().find(wanted) != std::string::npos) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return all().find(wanted) != std::string::npos;
    }
    std::string all() {
        std::lock_guard guard(lock);
        std::string joined;
        for (std::string const& line : lines) joined += line + "\n";
        return joined;
    }
};

class BotHostTest : public ::testing::Test {
protected:
    // Overwrites the caller's log and game name. A failed start is recorded and gives null, so a
    // test asserts on the result before using it.
    std::unique_ptr<BotHost> start(BotHost::Options options = {}) {
        options.log = log.sink();
        options.game = "Vastrel";
        // Ten seconds counts as the untouched value and becomes 300 ms, so that a silent peer is
        // dropped soon. A test that sets another value, such as 3000, keeps it.
        if (options.helloTimeoutMs == 10'000) options.helloTimeoutMs = 300;
        auto started = BotHost::start(std::move(options));
        EXPECT_TRUE(started.ok()) << (started.ok() ? "" : started.error());
        return started.ok() ? std::move(started).value() : nullptr;
    }

    static std::string hello(std::string const& token, std::string const& slot = "null", std::string name = "tester") {
        return R"({"hello":{"api":1,"token":")" + token + R"(","slot":)" + slot + R"(,"name":")" + name + "\"}}\n";
    }

    // A peer whose hello was welcomed; its welcome line in `welcome`.
    std::unique_ptr<BotPeer> connect(BotHost& host, std::string const& line, std::string* welcome = nullptr) {
        auto peer = std::make_unique<BotPeer>(host.port());
        peer->send(line);
        std::optional<std::string> answer = peer->readLine();
        EXPECT_TRUE(answer.has_value());
        if (welcome != nullptr && answer) *welcome = *answer;
        return peer;
    }

    // Reads the answer before it expects the close, so a refusal that leaves the connection open
    // fails here. No answer at all becomes "(nothing)", which equals no refusal.
    std::string refusedWith(BotHost& host, std::string const& line) {
        BotPeer peer(host.port());
        peer.send(line);
        std::optional<std::string> const answer = peer.readLine();
        EXPECT_TRUE(peer.closedWithin(2000));
        return answer.value_or("(nothing)");
    }

    LogLines log;
};

// Uses the host's own encoder, so quotes inside a text come out escaped as the host sends them.
// refusal("wrong token") is {"refused":{"message":"wrong token"}}.
std::string refusal(std::string const& text) {
    script::Value::Map body;
    body.push_back(script::Entry{"message", script::Value(text)});
    std::string line = protocolLine(message("refused", script::Value(std::move(body))));
    // protocolLine ends with a line feed, which readLine does not hand over.
    line.pop_back();
    return line;
}

TEST_F(BotHostTest, AHelloIsWelcomedAndBoundToTheLowestFreeSlot) {
    auto host = start();
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host->token().size(), 32U);
    std::string welcome;
    // The peer has to stay in scope: slot 0 is taken while it is connected, and that is why the
    // next hello without a slot gets slot 1.
    auto first = connect(*host, hello(host->token()), &welcome);
    EXPECT_EQ(welcome, R"({"welcome":{"api":1,"slot":0,"game":"Vastrel","timeout_ms":60000}})");
    // Keys in any order, a carriage return before the line feed.
    auto second = connect(*host,
                          R"({"hello":{"name":"other","slot":null,"token":")" + host->token() + "\",\"api\":1}}\r\n",
                          &welcome);
    EXPECT_EQ(welcome, R"({"welcome":{"api":1,"slot":1,"game":"Vastrel","timeout_ms":60000}})");
    EXPECT_TRUE(host->connected(0));
    EXPECT_TRUE(host->connected(1));
    EXPECT_EQ(host->connectedSlots(), (std::vector<std::uint32_t>{0, 1}));
    EXPECT_TRUE(log.eventuallyContains("Bots: tester connected to slot 0 from 127.0.0.1:"));
    EXPECT_EQ(log.all().find(host->token()), std::string::npos) << "a token reached the log";
    // The largest slot number a hello may name; 1000001 is among the refused ones below.
    auto biggest = connect(*host, hello(host->token(), "1000000"), &welcome);
    EXPECT_EQ(welcome, R"({"welcome":{"api":1,"slot":1000000,"game":"Vastrel","timeout_ms":60000}})");
}

TEST_F(BotHostTest, ControlCharactersOfABotsNameAreEscapedInTheLog) {
    auto host = start();
    ASSERT_NE(host, nullptr);
    auto peer = connect(*host, hello(host->token(), "null", R"(evil\u001b[2Jbot)"));
    EXPECT_TRUE(host->connected(0));
    // Without this wait the search below could pass on a log the name has not reached yet.
    EXPECT_TRUE(log.eventuallyContains("connected to slot 0"));
    std::string const all = log.all();
    EXPECT_EQ(all.find('\x1b'), std::string::npos) << all;
}

TEST_F(BotHostTest, BadHellosAreRefusedWithTheirReason) {
    auto host = start();
    ASSERT_NE(host, nullptr);
    std::string const token = host->token();
    std::string offByOne = token;
    // Changes just the last character and keeps the length, so a token compared short of its end
    // would be let in. A final 0 becomes 1, and any other ending becomes 0.
    offByOne.back() = offByOne.back() == '0' ? '1' : '0';
    std::string const first = R"(the first message must be {"hello": {"api", "token", "slot", "name"}})";
    std::string const slotText = "'slot' must be a slot number, or null for any free one";
    struct Case {
        std::string line;
        std::string text;
    };
    // The api and slot cases carry the right token, so it is not the token that fails them. The
    // hello with nothing but its api lacks slot and name too, yet is answered for its token. A raw
    // string would keep \n as two characters, hence the separate literals.
    std::vector<Case> const cases = {
        {"not json\n", first},
        {"{\"greeting\":{}}\n", first},
        {"{\"hello\":5}\n", first},
        {R"({"hello":{"api":2,"token":")" + token + "\"}}\n", "this game speaks api 1"},
        {hello(offByOne), "wrong token"},
        {hello(token + "0"), "wrong token"},
        {R"({"hello":{"api":1}})" "\n", "wrong token"},
        {hello(token, "1000001"), slotText},
        {hello(token, "-1"), slotText},
        {hello(token, "\"2\""), slotText},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(refusedWith(*host, c.line), refusal(c.text));
    }
    EXPECT_TRUE(log.eventuallyContains("Bots: refused 127.0.0.1:"));
    EXPECT_TRUE(host->connectedSlots().empty());
}

TEST_F(BotHostTest, SlotTokensBindOnlyTheirOwnSlot) {
    BotHost::Options options;
    // Listing slots changes which token counts: the host's own, good for any free slot in the
    // tests above, is refused below, and each listed slot has one of its own.
    options.externalSlots = {1, 2};
    auto host = start(options);
    ASSERT_NE(host, nullptr);
    std::string const one = host->slotToken(1);
    EXPECT_EQ(one.size(), 32U);
    EXPECT_NE(one, host->slotToken(2));
    EXPECT_EQ(refusedWith(*host, hello(host->token())), refusal("wrong token"));
    EXPECT_EQ(refusedWith(*host, hello(one, "2")), refusal("wrong token"));
    EXPECT_EQ(refusedWith(*host, hello(host->slotToken(3), "3")),
              refusal("the game has no external slot 3 (it has 1, 2)"));

    std::string welcome;
    auto first = connect(*host, hello(one, "null", "first"), &welcome);
    EXPECT_EQ(welcome, R"({"welcome":{"api":1,"slot":1,"game":"Vastrel","timeout_ms":60000}})");
    // Slot 1's token cannot take slot 2's bot over; slot 2's own can.
    auto second = connect(*host, hello(host->slotToken(2), "2", "second"), &welcome);
    EXPECT_EQ(refusedWith(*host, hello(one, "2")), refusal("wrong token"));
    EXPECT_TRUE(host->connected(2));

    // Slot 1 is idle, so its own token may take it over: the newcomer is welcomed, and the old bot
    // gets a goodbye and is closed.
    auto replacing = connect(*host, hello(one, "1", "third"), &welcome);
    EXPECT_EQ(welcome, R"({"welcome":{"api":1,"slot":1,"game":"Vastrel","timeout_ms":60000}})");
    EXPECT_EQ(first->readLine().value_or(""), R"({"bye":{"reason":"another bot connected to this slot"}})");
    EXPECT_TRUE(first->closedWithin(2000));
    EXPECT_TRUE(log.eventually("Bots: first (slot 1) replaced by a new connection"));
    // Without a slot, a slot token names its own slot.
    auto fourth = connect(*host, hello(host->slotToken(2), "null", "fourth"), &welcome);
    EXPECT_EQ(welcome, R"({"welcome":{"api":1,"slot":2,"game":"Vastrel","timeout_ms":60000}})");
    EXPECT_EQ(second->readLine().value_or(""), R"({"bye":{"reason":"another bot connected to this slot"}})");
    std::string const all = log.all();
    EXPECT_EQ(all.find(host->token()), std::string::npos);
    EXPECT_EQ(all.find(one), std::string::npos);
}

TEST_F(BotHostTest, AGivenSlotTokenReplacesTheDerivedOneOfThatSlotOnly) {
    BotHost::Options options;
    options.externalSlots = {0, 1};
    options.slotTokens = {{0, "the environment's own"}, {1, ""}, {5, "not a listed slot"}};
    auto host = start(options);
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host->slotToken(0), "the environment's own");
    // An empty given token would let a hello without one in: slot 1 keeps its derived token.
    EXPECT_EQ(host->slotToken(1).size(), 32U);
    EXPECT_EQ(refusedWith(*host, hello("", "1")), refusal("wrong token"));
    // A given token of a slot not listed was dropped: it proves nothing.
    EXPECT_EQ(refusedWith(*host, hello("not a listed slot", "5")), refusal("wrong token"));
    // This hello names no slot, so it is the token alone that has to fail.
    EXPECT_EQ(refusedWith(*host, hello("not a listed slot")), refusal("wrong token"));
    EXPECT_EQ(refusedWith(*host, hello(host->token(), "0")), refusal("wrong token"));

    std::string welcome;
    auto own = connect(*host, hello("the environment's own", "0"), &welcome);
    EXPECT_EQ(welcome, R"({"welcome":{"api":1,"slot":0,"game":"Vastrel","timeout_ms":60000}})");
    auto other = connect(*host, hello(host->slotToken(1), "null"), &welcome);
    EXPECT_EQ(welcome, R"({"welcome":{"api":1,"slot":1,"game":"Vastrel","timeout_ms":60000}})");
    EXPECT_EQ(log.all().find("the environment's own"), std::string::npos);
}

TEST_F(BotHostTest, SilenceAndEarlyClosesAreLoggedAndDropped) {
    auto host = start();
    ASSERT_NE(host, nullptr);
    // Stays connected and runs into the 300 ms hello time-out. The peer in the block leaves after
    // about 50 ms, well before that, and so takes the other path.
    BotPeer silent(host->port());
    {
        BotPeer leaving(host->port());
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_TRUE(silent.closedWithin(3000));
    EXPECT_TRUE(log.eventuallyContains(" said no hello in time")) << log.all();
    EXPECT_TRUE(log.eventuallyContains(" said no hello before closing")) << log.all();
}

TEST_F(BotHostTest, TheSeventeenthPendingConnectionIsClosedAtOnce) {
    BotHost::Options options;
    // The sixteen must stay pending throughout: 300 ms of sleep, up to 1000 for the extra peer and
    // 100 for the front one make 1400, under these 3000.
    options.helloTimeoutMs = 3000;
    auto host = start(options);
    ASSERT_NE(host, nullptr);
    std::vector<std::unique_ptr<BotPeer>> peers;
    for (int i = 0; i < 16; ++i) {
        peers.push_back(std::make_unique<BotPeer>(host->port()));
    }
    // Lets the host take in the sixteen first, so that the extra one is the seventeenth it counts.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    BotPeer extra(host->port());
    EXPECT_TRUE(extra.closedWithin(1000));
    EXPECT_FALSE(peers.front()->closedWithin(100));
    // A pending one may still say hello.
    peers.back()->send(hello(host->token()));
    EXPECT_TRUE(peers.back()->readLine().has_value());
}

TEST_F(BotHostTest, ByeTimeoutAddressAndWaiting) {
    BotHost::Options options;
    options.bindAddress = "0.0.0.0";
    options.allowRemote = true;
    auto host = start(options);
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host->address(), "127.0.0.1:" + std::to_string(host->port()));
    EXPECT_TRUE(log.has("Bots: bot traffic, the token included, is not encrypted beyond this computer"));
    // Zero is raised to 1. Set before the hello, the value shows up as timeout_ms in the welcome
    // below.
    host->setTimeout(0);
    EXPECT_EQ(host->timeout(), 1);

    std::vector<std::uint32_t> const none;
    EXPECT_TRUE(host->waitFor(none, std::chrono::milliseconds(0)));
    std::vector<std::uint32_t> const slotZero = {0};
    auto const before = std::chrono::steady_clock::now();
    EXPECT_FALSE(host->waitFor(slotZero, std::chrono::milliseconds(50)));
    // The failure has to come from waiting the time out, not from an early return.
    EXPECT_GE(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(50));

    std::string welcome;
    std::unique_ptr<BotPeer> late;
    std::thread later([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        late = connect(*host, hello(host->token()), &welcome);
    });
    EXPECT_TRUE(host->waitFor(slotZero, std::chrono::milliseconds(3000)));
    // The thread writes late and welcome, so both may be read only after the join.
    later.join();
    EXPECT_EQ(welcome, R"({"welcome":{"api":1,"slot":0,"game":"Vastrel","timeout_ms":1}})");
    auto other = connect(*host, hello(host->token()));

    script::Value::Map reason;
    reason.push_back(script::Entry{"reason", script::Value(std::string("game over"))});
    host->bye(script::Value(std::move(reason)));
    EXPECT_EQ(late->readLine().value_or(""), R"({"bye":{"reason":"game over"}})");
    EXPECT_EQ(other->readLine().value_or(""), R"({"bye":{"reason":"game over"}})");
    EXPECT_TRUE(host->connectedSlots().empty());
    auto third = connect(*host, hello(host->token()));
    // A goodbye body that is not a map goes out as an empty map.
    host->bye(script::Value(std::string("text")));
    EXPECT_EQ(third->readLine().value_or(""), R"({"bye":{}})");
}

TEST_F(BotHostTest, ABindBeyondLoopbackNeedsToBeAllowed) {
    BotHost::Options options;
    options.bindAddress = "0.0.0.0";
    options.port = 0;
    auto started = BotHost::start(options);
    ASSERT_FALSE(started.ok());
    // rfind from position 0 can match only at the very start, so this checks the prefix and leaves
    // the reason after it open.
    EXPECT_EQ(started.error().rfind("bots cannot connect at 0.0.0.0:0: ", 0), 0U);
}

TEST(BotProtocol, ServiceErrorsSplitIntoTypeAndText) {
    struct Case {
        char const* error;
        char const* type;
        char const* text;
    };
    // The part before the first ": " becomes the type if it looks like an exception name, with a
    // capital first and no space; "ValueError: a: b" keeps "a: b" as text. Otherwise the whole
    // error is the text of a RuntimeError.
    Case const cases[] = {
        {"KeyError: x", "KeyError", "x"},
        {"keyError: x", "RuntimeError", "keyError: x"},
        {"KeyError:x", "RuntimeError", "KeyError:x"},
        {"Key Error: x", "RuntimeError", "Key Error: x"},
        {"ValueError: a: b", "ValueError", "a: b"},
        {"", "RuntimeError", ""},
    };
    for (Case const& c : cases) {
        ServiceError const split = splitServiceError(c.error);
        EXPECT_EQ(split.type, c.type) << c.error;
        EXPECT_EQ(split.text, c.text) << c.error;
    }
}

TEST(BotProtocol, LinesAreCompactAndUnwritableValuesGoAsEmptyMaps) {
    EXPECT_EQ(protocolLine(messageWithId("request", script::Value(std::int64_t{7}), 3)), "{\"request\":7,\"id\":3}\n");
    // The byte 0xff is not valid UTF-8, so JSON cannot carry it; the whole message falls back to
    // {} and still ends its line.
    EXPECT_EQ(protocolLine(message("result", script::Value(std::string("\xff")))), "{}\n");
    auto parsed = script::parseJson(R"({"id":4,"response":7})", script::kMaxProtocolDepth);
    ASSERT_TRUE(parsed.ok());
    EXPECT_EQ(messageKind(parsed.value()), "response");
}

TEST(ExternalSlots, AreTheSetupsBotSlotsAscendingOnce) {
    std::vector<game::EmpireSetup> empires(4);
    auto external = [](std::uint32_t slot) {
        game::ComputerPlayer player;
        player.kind = game::ComputerPlayerKind::External;
        player.slot = slot;
        return player;
    };
    // Slots 5, 2 and 5 come out as 2 and 5: sorted, the shared one named once. Empire 1 gets no
    // external player and adds nothing.
    empires[0].computerPlayer = external(5);
    empires[2].computerPlayer = external(2);
    empires[3].computerPlayer = external(5);
    EXPECT_EQ(externalSlots(empires), (std::vector<std::uint32_t>{2, 5}));
}

}  // namespace
}  // namespace vastrel::sdk
