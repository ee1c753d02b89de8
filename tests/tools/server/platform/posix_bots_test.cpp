// The external-bot slots of the hosting commands: what opens, what is
// logged, and where the tokens go (never a token the operator gave).

#include "tools/server/bots.h"
#include "tools/server/console.h"

#include "support/test_files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <iostream>
#include <sstream>
#include <unistd.h>

namespace vastrel::server {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;

// Points VASTREL_USER_DIR at a temporary folder and clears VASTREL_BOT_TOKEN, so a token or folder
// set in the developer's own environment cannot change the outcome.
class ServerBotsOnATerminal : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("VASTREL_USER_DIR", temp_.folder("user").c_str(), 1);
        ::unsetenv("VASTREL_BOT_TOKEN");
    }
    void TearDown() override {
        restoreDefaultPlayers();
        host_.reset();
        ::unsetenv("VASTREL_USER_DIR");
        ::unsetenv("VASTREL_BOT_TOKEN");
    }

    static Options options(std::vector<std::string> const& arguments) {
        static constexpr std::string_view kValues[] = {"bot-port", "bot-bind", "bot-token", "bot-timeout"};
        ParsedOptions parsed = parseOptions(arguments, kValues, {});
        EXPECT_TRUE(parsed);
        // A failed parse is recorded by the expectation but does not stop the test, so empty
        // options stand in rather than reading a value that is not there.
        return parsed ? std::move(parsed).value() : Options{};
    }

    // What it logged; the host stays in host_.
    std::string open(std::vector<std::string> const& arguments, std::vector<std::uint32_t> const& slots,
                     std::int64_t turnTimeout = 0) {
        ::testing::internal::CaptureStdout();
        OpenedBots opened = openBots(options(arguments), slots, turnTimeout, "Test game");
        std::string log = ::testing::internal::GetCapturedStdout();
        EXPECT_TRUE(opened) << (opened ? "" : opened.error());
        // Kept in the fixture so that the host outlives this call and TearDown decides when it
        // ends.
        if (opened) host_ = std::move(opened).value();
        return log;
    }

    fs::path tokenFile() const { return temp_.path() / "user" / kBotTokenFileName; }

    TempFolder temp_;
    std::unique_ptr<sdk::BotHost> host_;
};

TEST_F(ServerBotsOnATerminal, SlotTokensShownOnceOnATerminal) {
    // A pseudo-terminal makes stdout a real terminal, which gtest's capture into a file could not
    // do. O_NOCTTY keeps it from becoming the controlling terminal of the test process.
    int const master = ::posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(::grantpt(master), 0);
    ASSERT_EQ(::unlockpt(master), 0);
    int const terminal = ::open(::ptsname(master), O_RDWR | O_NOCTTY);
    ASSERT_GE(terminal, 0);
    // Empties the buffer first, so earlier output does not land in the terminal and get read back
    // as the program's.
    std::fflush(stdout);
    int const saved = ::dup(STDOUT_FILENO);
    ::dup2(terminal, STDOUT_FILENO);
    OpenedBots opened = openBots(options({"--bot-port=0"}), std::vector<std::uint32_t>{3}, 0, "g");
    // Must precede the restore, or text still buffered would go to the old stdout.
    std::fflush(stdout);
    ::dup2(saved, STDOUT_FILENO);
    ::close(saved);
    ::close(terminal);
    // Checked only now, with stdout restored, because an earlier return would leave later tests
    // writing to the terminal.
    ASSERT_TRUE(opened) << opened.error();
    host_ = std::move(opened).value();
    std::string shown;
    ::fcntl(master, F_SETFL, O_NONBLOCK);
    char buffer[4096];
    // The master is non-blocking, so once it is drained read returns zero or less and the loop
    // ends instead of hanging.
    for (ssize_t got = 0; (got = ::read(master, buffer, sizeof buffer)) > 0;) shown.append(buffer, got);
    ::close(master);
    std::string const token = host_->slotToken(3);
    std::size_t const first = shown.find(token);
    EXPECT_NE(shown.find("with the token slot 3: " + token + " ("), std::string::npos) << shown;
    // Searches from one past the first hit, so a second copy anywhere later fails.
    EXPECT_EQ(shown.find(token, first + 1), std::string::npos);
    // A token shown on the terminal must not be stored in the token file as well.
    EXPECT_FALSE(fs::exists(tokenFile()));
}

}  // namespace
}  // namespace vastrel::server
