// The package's bot program, `python -m vastrel.bot`, against the real bot
// host: it plays slot 1 of the sample game for twenty turns and ends with
// the game; a token of another slot, or the host's own where slots are
// listed, is refused. The token reaches it only through its environment and
// shows neither on its command line nor in what it prints.
#include "core/process.h"
#include "game/newgame/sample_new_game.h"
#include "game/turn/process_turn.h"
#include "script/json.h"
#include "sdk/bot/bot_host.h"
#include "sdk/sessions/player_setup.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace vastrel::sdk {
namespace {

namespace fs = std::filesystem;

constexpr int kTurns = 20;
// An index into the state's empires, while kSlot is the number the host binds. The two are equal
// here but mean different things.
constexpr std::size_t kBotEmpire = 1;
constexpr std::uint32_t kSlot = 1;
constexpr std::int64_t kWaitMs = 60'000;

std::unique_ptr<BotHost> startHost() {
    BotHost::Options options;
    // The program plays slot 1. Slot 2 is listed too, so that the refusal test has a real token of
    // another slot to present.
    options.externalSlots = {kSlot, 2};
    options.game = "sample game";
    options.answerTimeoutMs = 30'000;
    options.log = [](std::string const&) {};
    BotHost::Started started = BotHost::start(std::move(options));
    EXPECT_TRUE(started) << (started ? "" : started.error());
    return started ? std::move(started).value() : nullptr;
}

// The bot program for slot 1 presenting `token`, its output and errors in `output`.
core::ChildProcess startBot(BotHost const& host, std::string const& token, fs::path const& output) {
    core::ChildOptions child;
    // -s keeps the user's own site-packages off Python's import path, and PYTHONPATH below adds
    // the folder of the package. The port is known only once the host runs, so it is passed here.
    child.arguments = {VASTREL_PYTHON, "-s", "-m", "vastrel.bot", "admiral:Admiral",
                       "--path", VASTREL_TEST_BOTS, "--port", std::to_string(host.port()),
                       "--slot", std::to_string(kSlot), "--wait", "20"};
    child.environment = {{"PYTHONPATH", VASTREL_PYTHON_PACKAGE},
                         {"PYTHONDONTWRITEBYTECODE", "1"},
                         {"VASTREL_BOT_HOST", ""},
                         {"VASTREL_BOT_PORT", ""},
                         {"VASTREL_BOT_SLOT", ""},
                         {"VASTREL_BOT_TOKEN", token}};
    child.outputFile = output;
    auto made = core::ChildProcess::start(child);
    // The streamed text is evaluated only when the check fails. That matters: std::get of the
    // string would throw while the variant holds the process.
    EXPECT_TRUE(std::holds_alternative<core::ChildProcess>(made)) << std::get<std::string>(made);
    // After a failed start the caller gets a default process, which it tells by a pid that is not
    // above zero.
    return std::holds_alternative<core::ChildProcess>(made) ? std::move(std::get<core::ChildProcess>(made))
                                                            : core::ChildProcess();
}

std::string commandLineOf(core::ChildProcess const& child) {
    std::string line = test::readFile(fs::path("/proc") / std::to_string(child.pid()) / "cmdline");
    for (char& c : line) c = c == '\0' ? ' ' : c;
    return line;
}

TEST(BotProgram, PlaysTwentyTurnsOfTheSampleGameAndEndsWithIt) {
    test::TempFolder temp;
    std::unique_ptr<BotHost> host = startHost();
    ASSERT_NE(host, nullptr);
    // The callback holds a share of its own, so the list lives as long as the installed players
    // may report to it.
    auto failures = std::make_shared<std::vector<std::string>>();
    PlayerSetup players;
    players.onFailure = [failures](PlayerFailure const& failure) { failures->push_back(failure.error); };
    // processTurn is not handed the players below; the installed ones are what brings the bot into
    // the turn. They stay until uninstallPlayers.
    installPlayers(host->playerSetup(std::move(players)));

    game::GameState state = game::testing::madeGame(game::testing::fourEmpires());
    game::ComputerPlayer& player = state.empires[kBotEmpire].computer_player;
    player.kind = game::ComputerPlayerKind::External;
    player.slot = kSlot;
    int const firstTurn = state.turn;

    std::string const token = host->slotToken(kSlot);
    fs::path const output = temp.path() / "bot.log";
    core::ChildProcess bot = startBot(*host, token, output);
    ASSERT_GT(bot.pid(), 0);
    std::vector<std::uint32_t> const slots = {kSlot};
    ASSERT_TRUE(host->waitFor(slots, std::chrono::milliseconds(kWaitMs))) << test::readFile(output);
    // Connected, so the program runs: its command line is the bot's own.
    std::string const commandLine = commandLineOf(bot);
    EXPECT_NE(commandLine.find("vastrel.bot admiral:Admiral"), std::string::npos) << commandLine;
    EXPECT_EQ(commandLine.find(token), std::string::npos);

    for (int turn = 0; turn < kTurns; ++turn)
        (void)game::processTurn(game::testing::sampleInstallation(), state, {}, game::TurnOptions{});
    script::Value::Map bye;
    bye.push_back(script::Entry{"reason", script::Value(std::string("the game is over"))});
    // The goodbye is what ends the program, so it has to come before the wait for its exit.
    host->bye(script::Value(std::move(bye)));
    std::optional<int> const status = bot.wait(kWaitMs);
    // Done before the checks, as a failing ASSERT below returns at once and would leave the
    // players installed for later tests.
    uninstallPlayers();

    std::string const printed = test::readFile(output);
    // Comparing optionals makes a missing exit status fail just like one other than 0.
    EXPECT_EQ(status, std::optional<int>(0)) << printed;
    // front() is evaluated only if the list has an entry, as the streamed text is skipped when the
    // check passes.
    EXPECT_TRUE(failures->empty()) << failures->front();
    ASSERT_EQ(state.turn, firstTurn + kTurns);
    // The bot's memory counted every orders call, carried from turn to turn.
    auto memory = script::parseJson(state.empires[kBotEmpire].script_memory);
    ASSERT_TRUE(memory) << state.empires[kBotEmpire].script_memory;
    script::Value const* turns = memory.value().find("turns");
    ASSERT_NE(turns, nullptr) << state.empires[kBotEmpire].script_memory;
    // Twenty turns must give a count of 20: a skipped call would leave it lower, and memory lost
    // between turns would start it again.
    EXPECT_EQ(turns->asInt(), kTurns);

    EXPECT_NE(printed.find("vastrel bot: Admiral plays slot 1 of sample game\n"), std::string::npos) << printed;
    EXPECT_NE(printed.find("vastrel bot: the game is over ("), std::string::npos) << printed;
    EXPECT_EQ(printed.find("Traceback"), std::string::npos) << printed;
    EXPECT_EQ(printed.find(token), std::string::npos);
}

TEST(BotProgram, ATokenNotTheSlotsOwnIsRefused) {
    test::TempFolder temp;
    std::unique_ptr<BotHost> host = startHost();
    ASSERT_NE(host, nullptr);
    struct Case {
        char const* name;
        std::string token;
    };
    Case const cases[] = {{"another slot's", host->slotToken(2)}, {"the host's", host->token()}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // Guards the case itself: if this token equalled slot 1's own, the refusal below would
        // test nothing.
        ASSERT_NE(c.token, host->slotToken(kSlot));
        fs::path const output = temp.path() / (std::string(c.name) + ".log");
        core::ChildProcess bot = startBot(*host, c.token, output);
        ASSERT_GT(bot.pid(), 0);
        std::optional<int> const status = bot.wait(kWaitMs);
        std::string const printed = test::readFile(output);
        EXPECT_EQ(status, std::optional<int>(1)) << printed;
        // Comparing the whole output also rules out a Python traceback or the token anywhere in
        // it.
        EXPECT_EQ(printed, "vastrel bot: the game refused the bot: wrong token\n");
        EXPECT_FALSE(host->connected(kSlot));
    }
}

}  // namespace
}  // namespace vastrel::sdk
