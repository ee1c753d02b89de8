// The external-bot slots of the hosting commands: what opens, what is
// logged, and where the tokens go (never a token the operator gave).

#include "tools/server/bots.h"
#include "tools/server/console.h"

#include "support/test_files.h"
#include "support/this_process.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <sstream>

namespace vastrel::server {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;

// Opens external-bot slots through openBots and checks the host that results, what was logged and
// what the token file holds. Each test has a user folder of its own and starts with no token in
// the environment. Tests of a successful opening call open, which captures standard output, keeps
// the host in host_ and returns the log, so the host's real port and tokens can be looked for in
// that log. A token must be absent from it, wherever the token came from.
class ServerBots : public ::testing::Test {
protected:
    void SetUp() override {
        test::setVariable("VASTREL_USER_DIR", temp_.folder("user").string());
        // A token set in the shell that runs the tests would otherwise be taken in place of a
        // drawn one.
        test::setVariable("VASTREL_BOT_TOKEN", std::nullopt);
    }
    void TearDown() override {
        // The default players come back while the host still exists, and only then is it
        // destroyed; the test that opens twice keeps the same order between its openings.
        restoreDefaultPlayers();
        host_.reset();
        test::setVariable("VASTREL_USER_DIR", std::nullopt);
        test::setVariable("VASTREL_BOT_TOKEN", std::nullopt);
    }

    // Turns command-line text into options, of which these four take a value. A parse error fails
    // the test but still returns empty options, since ASSERT cannot be used in a function that
    // returns a value.
    static Options options(std::vector<std::string> const& arguments) {
        static constexpr std::string_view kValues[] = {"bot-port", "bot-bind", "bot-token", "bot-timeout"};
        ParsedOptions parsed = parseOptions(arguments, kValues, {});
        EXPECT_TRUE(parsed);
        return parsed ? std::move(parsed).value() : Options{};
    }

    // What it logged; the host stays in host_.
    std::string open(std::vector<std::string> const& arguments, std::vector<std::uint32_t> const& slots,
                     std::int64_t turnTimeout = 0) {
        ::testing::internal::CaptureStdout();
        OpenedBots opened = openBots(options(arguments), slots, turnTimeout, "Test game");
        std::string log = ::testing::internal::GetCapturedStdout();
        EXPECT_TRUE(opened) << (opened ? "" : opened.error());
        // After an error host_ stays as it was, null in a first opening, so tests assert on it
        // before they use it.
        if (opened) host_ = std::move(opened).value();
        return log;
    }

    fs::path tokenFile() const { return temp_.path() / "user" / kBotTokenFileName; }

    TempFolder temp_;
    std::unique_ptr<sdk::BotHost> host_;
};

TEST_F(ServerBots, NothingToOpen) {
    // Neither a port option nor a slot asks for bots: that is a success with a null host and no
    // log line, not an error.
    EXPECT_EQ(open({}, {}), "");
    EXPECT_EQ(host_, nullptr);
}

TEST_F(ServerBots, BadNumbers) {
    // Each value lies one step outside its range. The upper limit of the timeout, 604800 s, is
    // seven days.
    for (auto const& [argument, error] : std::vector<std::pair<std::string, std::string>>{
             {"--bot-port=65536", "--bot-port must be a number from 0 to 65535"},
             {"--bot-timeout=0", "--bot-timeout must be a number from 1 to 604800"}}) {
        // The valid port in front makes the timeout case ask for bots at all; in the port case the
        // later 65536 is the one refused.
        OpenedBots const opened = openBots(options({"--bot-port=0", argument}), {}, 0, "g");
        ASSERT_FALSE(opened);
        EXPECT_EQ(opened.error(), error);
    }
}

TEST_F(ServerBots, DrawnTokenGoesToAnOwnerOnlyFileWhenNoTerminalReads) {
    // Port 0 lets the system choose a free port, so the expected text is built from host_->port().
    // The 90 is the turn timeout, which becomes the time per request because --bot-timeout is not
    // given.
    std::string const log = open({"--bot-port=0"}, {}, 90);
    ASSERT_NE(host_, nullptr);
    EXPECT_NE(host_->port(), 0);
    std::string const path = tokenFile().string();
    EXPECT_NE(log.find("Bots: external slots (none yet) connect to 127.0.0.1:" + std::to_string(host_->port()) +
                       " with the token in " + path + " (python -m vastrel.bot MODULE:CLASS --port " +
                       std::to_string(host_->port()) + " --slot N, the token in VASTREL_BOT_TOKEN); 90 s per request"),
              std::string::npos)
        << log;
    EXPECT_EQ(log.find(host_->token()), std::string::npos);
    EXPECT_EQ(log.find("other computers"), std::string::npos);
    EXPECT_EQ(test::readFile(tokenFile()), host_->token() + "\n");
    EXPECT_TRUE(vastrel::test::onlyItsOwnerMayOpen(tokenFile()));
}

TEST_F(ServerBots, EveryAddressIsWarnedAbout) {
    test::setVariable("VASTREL_BOT_TOKEN", "environment-secret");
    std::string const log = open({"--bot-port=0", "--bot-bind=0.0.0.0"}, {});
    ASSERT_NE(host_, nullptr);
    EXPECT_NE(log.find("connect to 127.0.0.1:"), std::string::npos) << log;
    EXPECT_NE(log.find("with the token in VASTREL_BOT_TOKEN ("), std::string::npos) << log;
    EXPECT_NE(log.find("Bots: they may connect from other computers; the connection is not encrypted, so only the "
                       "token keeps others out"),
              std::string::npos)
        << log;
    EXPECT_EQ(log.find("environment-secret"), std::string::npos);
    // The operator already has a token from the environment, so none is written to disk.
    EXPECT_FALSE(fs::exists(tokenFile()));
    // With a turn timeout of 0 and no --bot-timeout, a request gets 60 s.
    EXPECT_NE(log.find("; 60 s per request"), std::string::npos);
}

TEST_F(ServerBots, SlotTokensOnlyInTheFile) {
    test::setVariable("VASTREL_BOT_TOKEN", "environment-secret");
    std::string const log = open({"--bot-port=0"}, {0, 2});
    ASSERT_NE(host_, nullptr);
    // Each slot has its own token, all on one line of the file. It is written although the
    // environment gives a token too, because the operator has no other way to learn these.
    std::string const expected = "slot 0: " + host_->slotToken(0) + ", slot 2: " + host_->slotToken(2);
    EXPECT_NE(log.find("Bots: external slots 0, 2 connect to"), std::string::npos) << log;
    EXPECT_EQ(log.find(host_->slotToken(0)), std::string::npos);
    EXPECT_EQ(log.find("environment-secret"), std::string::npos);
    EXPECT_EQ(test::readFile(tokenFile()), expected + "\n");

    ::testing::internal::CaptureStdout();
    // A wait of 0 s gives up at once, which brings out both lines without a bot or a delay.
    waitForBots(*host_, std::vector<std::uint32_t>{0, 2}, 0);
    std::string const waited = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(waited.find("Bots: waiting up to 0 s for external slots 0, 2"), std::string::npos) << waited;
    EXPECT_NE(waited.find("Bots: no bot for external slots 0, 2; the classic AI plays their empires this time"),
              std::string::npos)
        << waited;
}

TEST_F(ServerBots, TokenFromInputAfterThePasswordsOrFromTheCommandLine) {
    // Standard input is read in a fixed order: the two passwords first, then the token that
    // --bot-token=- asks for.
    std::istringstream input("password\njoin password\nthe-token\n");
    std::streambuf* const old = std::cin.rdbuf(input.rdbuf());
    EXPECT_EQ(readPassword(), "password");
    EXPECT_EQ(readPassword(), "join password");
    ::testing::internal::CaptureStderr();
    std::string const log = open({"--bot-port=0", "--bot-token=-"}, {});
    std::string const errors = ::testing::internal::GetCapturedStderr();
    // Put back before the assertion below, which could leave the test while std::cin still used
    // the buffer of the local stream.
    std::cin.rdbuf(old);
    ASSERT_NE(host_, nullptr);
    EXPECT_EQ(host_->token(), "the-token");
    EXPECT_EQ(errors, "");
    EXPECT_NE(log.find("with the token read from standard input ("), std::string::npos) << log;
    EXPECT_EQ(log.find("the-token"), std::string::npos);
    restoreDefaultPlayers();
    host_.reset();

    ::testing::internal::CaptureStderr();
    // A token typed as an option is accepted with a warning on standard error, and neither the
    // warning nor the log repeats it.
    std::string const literal = open({"--bot-port=0", "--bot-token=typed-token"}, {});
    std::string const warned = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(warned.starts_with("vastrel-server: warning: --bot-token puts the token on the command line"))
        << warned;
    EXPECT_EQ(warned.find("typed-token"), std::string::npos);
    EXPECT_EQ(literal.find("typed-token"), std::string::npos);
    EXPECT_NE(literal.find("with the token of --bot-token ("), std::string::npos) << literal;
}

TEST_F(ServerBots, ExternalSlotsOfASavedGame) {
    game::GameState state;
    state.empires.resize(4);
    state.empires[0].computer_player = {game::ComputerPlayerKind::External, "", "", 2};
    state.empires[2].computer_player = {game::ComputerPlayerKind::External, "", "", 0};
    state.empires[3].computer_player = {game::ComputerPlayerKind::External, "", "", 2};
    // The result holds the last field of each external player, not the index of its empire: 2, 0
    // and 2 come back sorted and without the duplicate.
    EXPECT_EQ(savedGameExternalSlots(state), (std::vector<std::uint32_t>{0, 2}));
}

}  // namespace
}  // namespace vastrel::server
