// The host for external bots that the client's command line asks for: when
// there is one, its options, and the line that says where bots connect,
// which shows a token only when the host drew it.
#include "client/program/client_bots.h"

#include <gtest/gtest.h>

#include <sstream>

namespace vastrel::client {
namespace {

TEST(ClientBots, AreHostedForAPortOrAnExternalComputerPlayer) {
    BotSettings bots;
    // Fresh settings already carry port 6722, as the next test shows, so the port's value cannot
    // tell whether a host is wanted: portGiven does.
    EXPECT_FALSE(botsWanted(bots, ""));
    EXPECT_FALSE(botsWanted(bots, "builtin"));
    // A colon in the player's text is not enough: this one has it too and still asks for no host.
    EXPECT_FALSE(botsWanted(bots, "raiders:Reaver"));
    EXPECT_TRUE(botsWanted(bots, "external:2"));
    bots.portGiven = true;
    EXPECT_TRUE(botsWanted(bots, ""));
}

TEST(ClientBots, OptionsFollowTheCommandLine) {
    BotSettings bots;
    sdk::BotHost::Options options = botHostOptions(bots, std::nullopt);
    EXPECT_EQ(options.bindAddress, "127.0.0.1");
    EXPECT_FALSE(options.allowRemote);
    EXPECT_EQ(options.port, 6722);
    // With no token from either source the options leave it empty; the 32 characters appear only
    // on a started host.
    EXPECT_EQ(options.token, "");
    EXPECT_EQ(options.game, "Vastrel");
    EXPECT_EQ(options.answerTimeoutMs, 60'000);
    EXPECT_EQ(options.helloTimeoutMs, 10'000);
    EXPECT_EQ(options.largestMessage, 64ULL * 1024 * 1024);
    EXPECT_TRUE(options.externalSlots.empty());

    EXPECT_EQ(botHostOptions(bots, std::string("from-env")).token, "from-env");
    bots.token = "given";
    bots.answerSeconds = 5;
    bots.bindAddress = "0.0.0.0";
    bots.bindGiven = true;
    // Both sources hold a token here and the settings' one wins; the call above got "from-env"
    // only because bots.token was still empty. The 5 answer seconds become 5 * 1000 = 5000 ms.
    options = botHostOptions(bots, std::string("from-env"));
    EXPECT_EQ(options.token, "given");
    EXPECT_EQ(options.answerTimeoutMs, 5000);
    EXPECT_TRUE(options.allowRemote);
}

TEST(ClientBots, ShowADrawnTokenOnly) {
    BotSettings bots;
    // Port 0 lets the system pick a free port, so the real number must be read from the started
    // host, and the printed line must show that number, not 0.
    bots.port = 0;
    std::ostringstream drawnLine;
    StartedBots drawn = startBotHost(bots, std::nullopt, drawnLine);
    ASSERT_TRUE(drawn) << drawn.error();
    sdk::BotHost const& host = *drawn.value();
    EXPECT_EQ(host.token().size(), 32U);
    EXPECT_NE(host.port(), 0);
    EXPECT_EQ(drawnLine.str(), "Bots: external bots connect to 127.0.0.1:" + std::to_string(host.port()) +
                                   " with the token " + host.token() + " (python -m vastrel.bot MODULE:CLASS --port " +
                                   std::to_string(host.port()) + " --slot N)\n");

    bots.token = "a-token-of-mine";
    std::ostringstream givenLine;
    // The port is still 0, so this host gets its own while the first one is alive and listening.
    StartedBots given = startBotHost(bots, std::nullopt, givenLine);
    ASSERT_TRUE(given) << given.error();
    EXPECT_EQ(given.value()->token(), "a-token-of-mine");
    EXPECT_EQ(givenLine.str().find("a-token-of-mine"), std::string::npos) << givenLine.str();
    EXPECT_NE(givenLine.str().find(" with the token you gave (python -m vastrel.bot"), std::string::npos);

    std::ostringstream environmentLine;
    // A token left in the settings would hide the environment's.
    bots.token.clear();
    StartedBots fromEnvironment = startBotHost(bots, std::string("env-token"), environmentLine);
    ASSERT_TRUE(fromEnvironment) << fromEnvironment.error();
    EXPECT_EQ(fromEnvironment.value()->token(), "env-token");
    EXPECT_EQ(environmentLine.str().find("env-token"), std::string::npos);
}

TEST(ClientBots, ATakenPortIsAnError) {
    BotSettings bots;
    bots.port = 0;
    std::ostringstream first;
    StartedBots holder = startBotHost(bots, std::nullopt, first);
    ASSERT_TRUE(holder) << holder.error();
    // The holder lives to the end of the test, which keeps its port taken during the second start.
    bots.port = holder.value()->port();
    std::ostringstream second;
    StartedBots refused = startBotHost(bots, std::nullopt, second);
    ASSERT_FALSE(refused);
    EXPECT_TRUE(refused.error().starts_with("bots cannot connect at 127.0.0.1:" + std::to_string(bots.port) + ": "))
        << refused.error();
    // A failed start writes no line, so nobody is told to connect to a host that is not there.
    EXPECT_EQ(second.str(), "");
}

}  // namespace
}  // namespace vastrel::client
