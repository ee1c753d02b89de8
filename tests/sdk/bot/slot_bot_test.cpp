/*
 * Checks the exchange between the game and a bot on an external slot: a request goes out, the bot
 * may call services, and its response or an error comes back. In the fixture the exchange runs on
 * a thread of its own while the test plays the bot through a BotPeer, reading the request and
 * sending lines by hand; finish then joins the thread and yields the answer. Short time-outs and a
 * low service limit make the failures quick to reach. Two further tests set up hosts with limits
 * of their own, and the last one runs a real Python bot.
 */
#include "sdk/bot/bot_host.h"
#include "sdk/bot/external_bot.h"
#include "sdk/bot/protocol_lines.h"

#include "../bot_peer.h"
#include "core/process.h"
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

class SlotBotTest : public ::testing::Test {
protected:
    // Starts a new host for each test, with 300 ms to answer and at most 5 services in a request.
    // Request ids therefore begin at 1 in each test.
    void SetUp() override {
        BotHost::Options options;
        options.answerTimeoutMs = 300;
        options.maxServiceCalls = 5;
        options.log = [this](std::string const& line) {
            std::lock_guard guard(logLock);
            logged.push_back(line);
        };
        auto started = BotHost::start(std::move(options));
        ASSERT_TRUE(started.ok());
        host = std::move(started).value();
        setup = host->playerSetup(PlayerSetup{});
    }

    std::unique_ptr<BotPeer> connect(std::uint32_t slot) {
        auto peer = std::make_unique<BotPeer>(host->port());
        peer->send(R"({"hello":{"api":1,"token":")" + host->token() + R"(","slot":)" + std::to_string(slot) +
                   R"(,"name":"peer"}})" + "\n");
        EXPECT_TRUE(peer->readLine().has_value());
        return peer;
    }

    // The exchange run on a thread of its own while the test plays the bot.
    struct Running {
        std::thread thread;
        BotAnswer answer = BotAnswer::failure("not run");
    };
    // The bot must have connected to the slot before, or the lookup gives null. The Running lives
    // on the heap, so the raw pointer the thread uses stays good when the unique_ptr is moved to
    // the caller.
    std::unique_ptr<Running> exchange(std::uint32_t slot, script::Value request) {
        auto running = std::make_unique<Running>();
        ExternalBot* const bot = setup.externalBot(slot);
        EXPECT_NE(bot, nullptr);
        Running* raw = running.get();
        raw->thread = std::thread([this, bot, raw, request = std::move(request)] {
            raw->answer = bot->exchange(request, service);
        });
        return running;
    }
    static BotAnswer finish(std::unique_ptr<Running> const& running) {
        // The join orders the thread's writes before the read. It may be done once per exchange;
        // tests that reuse the variable assign a new exchange first.
        running->thread.join();
        return running->answer;
    }

    bool logHas(std::string const& wanted) {
        std::lock_guard guard(logLock);
        return std::find(logged.begin(), logged.end(), wanted) != logged.end();
    }

    // The log outlives the host, whose thread writes to it until it stops.
    std::mutex logLock;
    std::vector<std::string> logged;
    std::unique_ptr<BotHost> host;
    PlayerSetup setup;
    // Neither this counter nor serviceTime is locked. The service uses them on the exchange's
    // thread, so a test sets the time before it starts an exchange and reads the count after
    // finish.
    int serviceCalls = 0;
    std::chrono::milliseconds serviceTime{0};
    // Echoes its arguments, so a test can tell them by the result. The name "fail" gives an error
    // that the bot receives split into type KeyError and message x.
    ServiceCall service = [this](std::string_view name, script::Value const& args) -> BotAnswer {
        ++serviceCalls;
        std::this_thread::sleep_for(serviceTime);
        if (name == "fail") {
            return BotAnswer::failure("KeyError: x");
        }
        return BotAnswer::success(args);
    };
};

script::Value emptyMap() { return script::Value(script::Value::Map{}); }

// Puts both outcomes into one string to compare: an error gets a prefix, a value becomes JSON. A
// string answer therefore keeps its quotes, as in "on time".
std::string text(BotAnswer const& answer) {
    if (!answer.ok()) return "error: " + answer.error();
    auto json = script::toJson(answer.value(), false);
    return json.ok() ? json.value() : "?";
}

TEST_F(SlotBotTest, NoBotOnTheSlotFailsAtOnce) {
    EXPECT_EQ(setup.externalBot(2), nullptr);
    auto peer = connect(2);
    ExternalBot* const bot = setup.externalBot(2);
    ASSERT_NE(bot, nullptr);
    // The slot keeps the same ExternalBot, and the pointer stays usable after the peer has gone,
    // as the exchange below shows.
    EXPECT_EQ(setup.externalBot(2), bot);
    peer->close();
    // Frees the slot without depending on when the host notices the closed connection.
    host->bye(emptyMap());
    BotAnswer const answer = bot->exchange(emptyMap(), service);
    EXPECT_EQ(text(answer), "error: no bot is connected to external slot 2");
}

TEST_F(SlotBotTest, ServicesAreServedAndTheResponseTaken) {
    auto peer = connect(0);
    auto running = exchange(0, script::Value(std::int64_t{7}));
    EXPECT_EQ(peer->readLine().value_or(""), R"({"request":7,"id":1})");
    peer->send(R"({"service":{"name":"query","args":{}},"id":1})" "\n");
    EXPECT_EQ(peer->readLine().value_or(""), R"({"result":{},"id":1})");
    // A service without an id counts for the current request. The empty line and the one of spaces
    // are passed over; parsed as JSON, they would fail the request.
    peer->send("{\"service\":{\"name\":\"query\"}}\n\n   \n");
    EXPECT_EQ(peer->readLine().value_or(""), R"({"result":{},"id":1})");
    peer->send(R"({"service":{"name":5},"id":1})" "\n");
    EXPECT_EQ(peer->readLine().value_or(""),
              R"({"service_error":{"type":"TypeError","message":"a service names itself: {\"name\": ...}"},"id":1})");
    peer->send(R"({"service":{"name":"fail"}})" "\n");
    EXPECT_EQ(peer->readLine().value_or(""), R"({"service_error":{"type":"KeyError","message":"x"},"id":1})");
    // A stale line is skipped; the answer comes split in two packets.
    peer->send(R"({"response":1,"id":0})" "\n" R"({"id":1,"resp)");
    // Gives the host time to read the first half alone, so it has to keep it until the rest and
    // the line end arrive.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    peer->send("onse\":{}}\r\n");
    EXPECT_EQ(text(finish(running)), "{}");
    // Two queries and the failing call. The service whose name is a number was answered without
    // reaching the function.
    EXPECT_EQ(serviceCalls, 3);
}

TEST_F(SlotBotTest, ServiceTimeIsNotCountedButTheWholeExchangeIsBounded) {
    auto peer = connect(0);
    serviceTime = std::chrono::milliseconds(200);
    auto running = exchange(0, emptyMap());
    ASSERT_TRUE(peer->readLine().has_value());
    // Two services of 200 ms take longer than the 300 ms allowed for an answer, so the exchange
    // would fail if that time counted against the bot.
    for (int i = 0; i < 2; ++i) {
        peer->send(R"({"service":{"name":"query"}})" "\n");
        ASSERT_TRUE(peer->readLine().has_value());
    }
    peer->send(R"({"response":5})" "\n");
    EXPECT_EQ(text(finish(running)), "5");  // 400 ms of services, 300 ms to answer

    serviceTime = std::chrono::milliseconds(0);
    running = exchange(0, emptyMap());
    ASSERT_EQ(peer->readLine().value_or(""), R"({"request":{},"id":2})");
    for (int i = 0; i < 5; ++i) {
        peer->send(R"({"service":{"name":"query"}})" "\n");
        ASSERT_TRUE(peer->readLine().has_value());
    }
    // The sixth call goes one over the limit of 5. It gets no result line; the request fails, but
    // the bot stays connected.
    peer->send(R"({"service":{"name":"query"}})" "\n");
    EXPECT_EQ(text(finish(running)), "error: the bot called more than 5 services in one request");
    EXPECT_TRUE(host->connected(0));
}

TEST_F(SlotBotTest, SilenceTimesOutAndTheLateAnswerIsSkipped) {
    auto peer = connect(0);
    auto running = exchange(0, emptyMap());
    ASSERT_TRUE(peer->readLine().has_value());
    EXPECT_EQ(text(finish(running)), "error: the bot gave no answer within 300 ms");
    EXPECT_TRUE(host->connected(0));
    // This answer to request 1 waits in the connection until the next exchange reads it. That one
    // has id 2, so the line is skipped instead of being taken for its answer.
    peer->send(R"({"response":"late","id":1})" "\n");
    running = exchange(0, emptyMap());
    EXPECT_EQ(peer->readLine().value_or(""), R"({"request":{},"id":2})");
    peer->send(R"({"response":"on time","id":2})" "\n");
    EXPECT_EQ(text(finish(running)), R"("on time")");
}

TEST_F(SlotBotTest, BadLinesFailTheRequestAndKeepTheBot) {
    auto peer = connect(0);
    struct Case {
        char const* line;
        char const* error;
    };
    // A null error stands for a message of which only the beginning is compared, as the rest comes
    // from the JSON parser.
    Case const cases[] = {
        {"{}\n", R"(error: the bot's message is not a map naming its kind ({"response": ...}))"},
        {"[1]\n", R"(error: the bot's message is not a map naming its kind ({"response": ...}))"},
        {R"({"answer":1})" "\n", "error: the bot sent 'answer' during a request (expected service or response)"},
        {"nonsense\n", nullptr},
    };
    // The cases share one peer, so each also shows that the bad line before it left the connection
    // fit for another request.
    for (Case const& c : cases) {
        SCOPED_TRACE(c.line);
        auto running = exchange(0, emptyMap());
        ASSERT_TRUE(peer->readLine().has_value());
        peer->send(c.line);
        std::string const got = text(finish(running));
        if (c.error != nullptr) {
            EXPECT_EQ(got, c.error);
        } else {
            EXPECT_EQ(got.rfind("error: the bot's message is not valid JSON: line 1, column ", 0), 0U) << got;
        }
        EXPECT_TRUE(host->connected(0));
    }
}

TEST_F(SlotBotTest, NestingIsCarriedToTheLimitAndNoDeeper) {
    auto peer = connect(0);
    // nested(3) gives [[[]]]. With kMaxValueDepth + 1 pairs of brackets the response is accepted;
    // with one pair more the line already fails as JSON.
    auto nested = [](int levels) { return std::string(levels, '[') + std::string(levels, ']'); };
    auto running = exchange(0, emptyMap());
    ASSERT_TRUE(peer->readLine().has_value());
    // The carried value keeps the full depth a script value may have.
    peer->send(R"({"response":)" + nested(static_cast<int>(script::kMaxValueDepth) + 1) + "}\n");
    EXPECT_TRUE(finish(running).ok());
    running = exchange(0, emptyMap());
    ASSERT_TRUE(peer->readLine().has_value());
    peer->send(R"({"response":)" + nested(static_cast<int>(script::kMaxValueDepth) + 2) + "}\n");
    EXPECT_EQ(text(finish(running)).rfind("error: the bot's message is not valid JSON", 0), 0U);
}

TEST_F(SlotBotTest, GoodbyesAndClosesDropTheBot) {
    struct Case {
        char const* line;  // null: the peer closes
        char const* error;
        char const* reason;
    };
    Case const cases[] = {
        {R"({"bye":{"reason":"tired"}})" "\n", "error: the bot left during the request", "tired"},
        {R"({"bye":1})" "\n", "error: the bot left during the request", "it said goodbye"},
        {nullptr, "error: the bot closed the connection during the request", "it closed the connection"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.error);
        // Connecting to slot 3 again works only because the case before has freed it.
        auto peer = connect(3);
        auto running = exchange(3, emptyMap());
        ASSERT_TRUE(peer->readLine().has_value());
        if (c.line != nullptr) {
            peer->send(c.line);
        } else {
            peer->close();
        }
        EXPECT_EQ(text(finish(running)), c.error);
        EXPECT_FALSE(host->connected(3));
        // logHas does not wait, so the host must have logged the disconnect by the time the
        // exchange returns.
        EXPECT_TRUE(logHas(std::string("Bots: peer (slot 3) disconnected: ") + c.reason));
    }
}

TEST_F(SlotBotTest, SlotsExchangeAtOnceAndABusySlotRefusesItsReplacement) {
    auto first = connect(1);
    auto second = connect(2);
    auto one = exchange(1, emptyMap());
    auto two = exchange(2, emptyMap());
    // Once both requests have been read, both exchanges are under way and neither has waited for
    // the other. The answers then go back in the opposite order.
    ASSERT_TRUE(first->readLine().has_value());
    ASSERT_TRUE(second->readLine().has_value());
    BotPeer intruder(host->port());
    intruder.send(R"({"hello":{"api":1,"token":")" + host->token() + R"(","slot":1}})" "\n");
    // A slot in the middle of an exchange keeps its bot even though the newcomer's token is right;
    // the newcomer is refused and the exchange goes on to its answer.
    EXPECT_EQ(intruder.readLine().value_or(""), R"({"refused":{"message":"slot 1 is busy with another bot"}})");
    second->send(R"({"response":2})" "\n");
    first->send(R"({"response":1})" "\n");
    EXPECT_EQ(text(finish(one)), "1");
    EXPECT_EQ(text(finish(two)), "2");
}

TEST_F(SlotBotTest, BytesAfterTheHelloStartTheFirstAnswer) {
    BotPeer peer(host->port());
    // Hello and answer go out in one send, so the host may read both at once and has to keep what
    // follows the hello's line feed. The id is 1 because that is what the first request will
    // carry.
    peer.send(R"({"hello":{"api":1,"token":")" + host->token() + R"("}})" "\n" R"({"response":"early","id":1})" "\n");
    ASSERT_TRUE(peer.readLine().has_value());
    auto running = exchange(0, emptyMap());
    EXPECT_EQ(text(finish(running)), R"("early")");
}

TEST_F(SlotBotTest, ASlotFreedByADisconnectIsTheNextFreeOne) {
    std::string const anySlot = R"({"hello":{"api":1,"token":")" + host->token() + R"("}})" "\n";
    BotPeer zero(host->port());
    zero.send(anySlot);
    EXPECT_EQ(zero.readLine().value_or(""), R"({"welcome":{"api":1,"slot":0,"game":"","timeout_ms":300}})");
    BotPeer one(host->port());
    one.send(anySlot);
    EXPECT_EQ(one.readLine().value_or(""), R"({"welcome":{"api":1,"slot":1,"game":"","timeout_ms":300}})");
    zero.close();
    // The exchange is where the host is sure to meet the closed connection. When it has failed,
    // slot 0 is free, and as slot 1 is still held the next hello gets 0.
    auto running = exchange(0, emptyMap());
    EXPECT_EQ(text(finish(running)), "error: the bot closed the connection during the request");
    BotPeer again(host->port());
    again.send(anySlot);
    EXPECT_EQ(again.readLine().value_or(""), R"({"welcome":{"api":1,"slot":0,"game":"","timeout_ms":300}})");
}

TEST(SlotBotLimits, ALineLongerThanTheLargestMessageDropsTheBot) {
    BotHost::Options options;
    options.largestMessage = 1000;
    options.log = [](std::string const&) {};
    auto started = BotHost::start(std::move(options));
    ASSERT_TRUE(started.ok());
    std::unique_ptr<BotHost> host = std::move(started).value();
    PlayerSetup const setup = host->playerSetup(PlayerSetup{});
    BotPeer peer(host->port());
    peer.send(R"({"hello":{"api":1,"token":")" + host->token() + R"("}})" "\n");
    ASSERT_TRUE(peer.readLine().has_value());
    ExternalBot* const bot = setup.externalBot(0);
    ASSERT_NE(bot, nullptr);
    BotAnswer answer = BotAnswer::failure("not run");
    std::thread asking([&] {
        answer = bot->exchange(script::Value(script::Value::Map{}),
                               [](std::string_view, script::Value const&) { return BotAnswer::failure("none"); });
    });
    ASSERT_TRUE(peer.readLine().has_value());
    // These 3013 bytes have no line feed, so the host cannot wait for the end of the line: it has
    // to give up once 1000 are passed. Unlike a bad line, this drops the bot.
    peer.send(R"({"response":")" + std::string(3000, 'x'));
    asking.join();
    EXPECT_EQ(text(answer), "error: the connection to the bot failed: a message longer than 1000 bytes");
    EXPECT_FALSE(host->connected(0));
}

TEST(SlotBotLimits, ServicesWithoutEndAreStoppedByTheWholeExchangeLimit) {
    BotHost::Options options;
    // The whole exchange may take 3 s; each answer time-out leaves the test's
    // bot room to answer on a loaded machine.
    options.answerTimeoutMs = 300;
    options.log = [](std::string const&) {};
    auto started = BotHost::start(std::move(options));
    ASSERT_TRUE(started.ok());
    std::unique_ptr<BotHost> host = std::move(started).value();
    PlayerSetup const setup = host->playerSetup(PlayerSetup{});
    BotPeer peer(host->port());
    peer.send(R"({"hello":{"api":1,"token":")" + host->token() + R"("}})" "\n");
    ASSERT_TRUE(peer.readLine().has_value());
    ExternalBot* const bot = setup.externalBot(0);
    ASSERT_NE(bot, nullptr);
    ServiceCall const slow = [](std::string_view, script::Value const&) {
        // Service time does not count towards an answer, so a bot that keeps calling never meets
        // the 300 ms limit. At 200 ms a call, the 3000 ms for the whole exchange are used up after
        // about 15 calls.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        return BotAnswer::success(script::Value(script::Value::Map{}));
    };
    BotAnswer answer = BotAnswer::failure("not run");
    std::thread asking([&] { answer = bot->exchange(script::Value(script::Value::Map{}), slow); });
    ASSERT_TRUE(peer.readLine().has_value());
    for (int i = 0; i < 100; ++i) {  // far more than 3 s of services
        peer.send(R"({"service":{"name":"query"}})" "\n");
        // When the exchange is over, a service call gets no result and the loop ends here, long
        // before its 100 rounds.
        if (!peer.readLine(2000).has_value()) break;
    }
    asking.join();
    EXPECT_EQ(text(answer), "error: the bot gave no answer within 3000 ms");
    EXPECT_TRUE(host->connected(0));
    std::thread again([&] { answer = bot->exchange(script::Value(script::Value::Map{}), slow); });
    std::optional<std::string> line;
    // The result of a service from the first exchange may still be unread, so lines are passed
    // over until the new request. If none comes, line is empty and the check below fails instead
    // of hanging.
    while ((line = peer.readLine(2000)) && line->find("\"request\"") == std::string::npos) {
    }
    EXPECT_EQ(line.value_or(""), R"({"request":{},"id":2})");
    peer.send(R"({"response":2,"id":2})" "\n");
    again.join();
    EXPECT_EQ(text(answer), "2");
}

TEST(PythonBot, ConnectsAnswersThroughAServiceAndLeaves) {
    BotHost::Options options;
    options.answerTimeoutMs = 5000;
    options.log = [](std::string const&) {};
    auto started = BotHost::start(std::move(options));
    ASSERT_TRUE(started.ok());
    std::unique_ptr<BotHost> host = std::move(started).value();
    PlayerSetup const setup = host->playerSetup(PlayerSetup{});

    core::ChildOptions child;
    // -I isolates Python from the user's site-packages and from PYTHON variables such as
    // PYTHONPATH. The VASTREL variables still reach the script.
    child.arguments = {VASTREL_PYTHON, "-I", std::string(VASTREL_TEST_BOTS) + "/service_bot.py"};
    child.environment = {{"VASTREL_BOT_HOST", "127.0.0.1"},
                         {"VASTREL_BOT_PORT", std::to_string(host->port())},
                         {"VASTREL_BOT_TOKEN", host->token()},
                         {"VASTREL_BOT_SLOT", "4"}};
    auto made = core::ChildProcess::start(child);
    ASSERT_TRUE(std::holds_alternative<core::ChildProcess>(made)) << std::get<std::string>(made);
    core::ChildProcess& bot = std::get<core::ChildProcess>(made);
    std::vector<std::uint32_t> const slots = {4};
    // The wait covers the start of the interpreter as well as the hello.
    ASSERT_TRUE(host->waitFor(slots, std::chrono::milliseconds(10'000)));

    int calls = 0;
    ExternalBot* const external = setup.externalBot(4);
    ASSERT_NE(external, nullptr);
    // Runs on the test's own thread, so the counter needs no lock. The request "hi" comes back as
    // the service argument {"ask":"hi"}, is echoed by the service, and returns inside the response
    // under "got".
    BotAnswer const answer = external->exchange(
        script::Value(std::string("hi")), [&](std::string_view name, script::Value const& args) -> BotAnswer {
            ++calls;
            EXPECT_EQ(name, "query");
            return BotAnswer::success(args);
        });
    EXPECT_EQ(text(answer), R"({"got":{"ask":"hi"},"results":1})");
    EXPECT_EQ(calls, 1);
    // The script ends by itself on the goodbye, and its exit status of 0 shows that it took it as
    // a normal end.
    host->bye(emptyMap());
    EXPECT_EQ(bot.wait(10'000), std::optional<int>(0));
}

}  // namespace
}  // namespace vastrel::sdk
