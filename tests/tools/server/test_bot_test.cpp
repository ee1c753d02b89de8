// vastrel-server bot as a program: its usage errors before any connection,
// its refusals and time-outs, and the host's key it pins.

#include "server_children.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

namespace vastrel::server::test {
namespace {

using vastrel::test::TempFolder;

struct Case {
    std::vector<std::string> arguments;
    int status;
    std::string error;  // the whole of standard error
};

TEST(TestBot, UsageErrorsComeBeforeAnyConnection) {
    std::string const it = "vastrel-server: ";
    std::string const data = "--data=" + kSampleData.string();
    std::string const badKey = it + "--host-key must be the host's public key (64 hex digits)\n";
    std::string const badPort = it + "bad --connect port\n";
    // Port 1 on loopback: nothing listens there, so a connection that was
    // tried shows as "Could not connect".
    std::vector<Case> const cases = {
        {{"bot"}, 2, it + "bot needs --name=NAME\n"},
        {{"bot", "--turns=0"}, 2, it + "bot needs --name=NAME\n"},
        {{"bot", "--name=A", "--turns=0", "--timeout=0"}, 2, it + "--turns must be a number from 1 to 100000\n"},
        {{"bot", "--name=A", "--timeout=86401"}, 2, it + "--timeout must be a number from 1 to 86400\n"},
        {{"bot", "--name=A", "--port=0"}, 2, it + "--port must be a number from 1 to 65535\n"},
        {{"bot", "--name=A", "--bogus"}, 2, it + "unknown option --bogus (see --help)\n"},
        {{"bot", "--name=A", "--data=/no/such/data"}, 2, it + "No data set at /no/such/data.\n"},
        {{"bot", data, "--name=A", "--connect=127.0.0.1:0"}, 2, badPort},
        {{"bot", data, "--name=A", "--connect=127.0.0.1:70000"}, 2, badPort},
        {{"bot", data, "--name=A", "--connect=127.0.0.1:12x"}, 2, badPort},
        {{"bot", data, "--name=A", "--connect=127.0.0.1:"}, 2, badPort},
        {{"bot", data, "--name=A", "--host-key=" + std::string(63, 'a')}, 2, badKey},
        {{"bot", data, "--name=A", "--host-key=" + std::string(63, 'a') + "g"}, 2, badKey},
        {{"bot", data, "--name=", "extra", "words", "--port=1"}, 1,
         it + "Choose a player name of 1 to 32 characters.\n"},
        {{"bot", data, "--name=A", "--connect=127.0.0.1:1"}, 1, "*127.0.0.1:1*"},
        {{"bot", data, "--name=A", "--connect=127.0.0.1", "--port=1"}, 1, "*127.0.0.1:1*"},
        // Two colons: an address of its own, with the --port port.
        {{"bot", data, "--name=A", "--connect=::1", "--port=1"}, 1, "*::1*"},
    };
    TempFolder temp;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        Case const& c = cases[i];
        Child bot(temp.path(), "case" + std::to_string(i), c.arguments, temp.path());
        std::string const shown = c.arguments.size() > 1 ? c.arguments.back() : c.arguments.front();
        EXPECT_EQ(bot.wait(), c.status) << shown;
        std::string const err = bot.err();
        if (c.error.front() == '*') {
            EXPECT_NE(err.find(c.error.substr(1, c.error.size() - 2)), std::string::npos) << shown << ": " << err;
            EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        } else {
            EXPECT_EQ(err, c.error) << shown;
        }
    }
}

TEST(TestBot, PinnedHostKeyAndAGameThatNeverStarts) {
    TempFolder temp;
    std::vector<std::string> host = loopbackHost();
    host.push_back("--players=2");
    Child server(temp.path(), "server", host, temp.path());
    int const port = server.hostPort();
    ASSERT_NE(port, 0);
    std::smatch match;
    std::string const out = server.out();
    ASSERT_TRUE(std::regex_search(out, match, std::regex("public key ([0-9a-f]{64})")));
    std::string upper = match[1].str();
    std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });

    // Another key: refused before joining.
    Child wrong(temp.path(), "wrong", botArguments("Wrong", port, {"--host-key=" + std::string(64, '0')}),
                temp.path());
    EXPECT_EQ(wrong.wait(), 1);
    EXPECT_NE(wrong.err().find("The host's key is not the one this computer trusts"), std::string::npos)
        << wrong.err();
    EXPECT_EQ(wrong.out().find("[joined]"), std::string::npos) << wrong.out();

    // The host's own key, in upper case: it joins, and the host waits for a
    // second player that never comes.
    auto const began = std::chrono::steady_clock::now();
    Child alone(temp.path(), "alone", botArguments("Alone", port, {"--host-key=" + upper, "--timeout=1"}),
                temp.path());
    EXPECT_EQ(alone.wait(std::chrono::seconds(10)), 1);
    EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(8));
    EXPECT_EQ(alone.err(), "vastrel-server: timed out\n");
    EXPECT_NE(alone.out().find("bot Alone: [joined]"), std::string::npos) << alone.out();
    EXPECT_NE(alone.out().find("bot Alone: host key "), std::string::npos) << alone.out();
    if (!server.interrupt()) GTEST_SKIP() << vastrel::test::kNoInterrupt;
    EXPECT_EQ(server.wait(), 0);
}

}  // namespace
}  // namespace vastrel::server::test
