// Headless matches on the sample data set: what stops a match before it
// starts, the turn loop and its ends, the winner, bot programs started with
// their slots' tokens, and one seed playing the same game twice.
#include "sdk/matches/match.h"

#include "core/log.h"
#include "core/process.h"
#include "game/codec/state_digest.h"
#include "game/newgame/sample_new_game.h"
#include "script/json.h"
#include "sdk/bot/bot_host.h"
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
using game::ComputerPlayer;
using game::ComputerPlayerKind;
using test::TempFolder;

game::Rules const& rules() { return game::testing::sampleInstallation(); }

ComputerPlayer external(std::uint32_t slot) {
    ComputerPlayer player;
    player.kind = ComputerPlayerKind::External;
    player.slot = slot;
    return player;
}

// `empires` empires of the setup's defaults on a small map, seated by the
// built-in player.
MatchSetup smallMatch(std::size_t empires, std::uint32_t turns, std::uint64_t seed = 7) {
    MatchSetup setup;
    setup.game.seed = seed;
    setup.game.options.systems = 20;
    setup.game.empires.resize(empires);
    // A new game needs as many seats as empires, so both lists get the same size here; tests that
    // want a mismatch add a seat afterwards.
    setup.seats.resize(empires);
    setup.turns = turns;
    return setup;
}

std::string botCommand(fs::path const& record, std::string const& extra = {}) {
    // The paths are quoted for the shell, while the extra text is not, so that "--try-slot 2"
    // arrives as two arguments. Python's -I keeps the caller's Python environment variables and
    // user packages out of the bot.
    std::string command = std::string("'") + VASTREL_PYTHON + "' -I '" + VASTREL_TEST_BOTS + "/match_bot.py' '" +
                          record.string() + "'";
    return extra.empty() ? command : command + " " + extra;
}

script::Value readJson(fs::path const& path) {
    std::string const text = test::readFile(path);
    auto parsed = script::parseJson(text);
    if (!parsed) {
        ADD_FAILURE() << path << ": " << parsed.error().message << "\n" << text;
        // The failure is already noted here; the empty value lets callers stop at their own isMap
        // check instead of looking up keys in a half-read record.
        return {};
    }
    return std::move(parsed).value();
}

std::string json(script::Value const& value) { return script::toJson(value, false).value(); }

// Whether a process whose command line holds `marker` still runs.
bool processWith(std::string const& marker) {
    for (fs::directory_entry const& entry : fs::directory_iterator("/proc")) {
        std::string const name = entry.path().filename().string();
        // In /proc the folders with purely numeric names are the processes; everything else there
        // is passed over.
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        std::string line = test::readFile(entry.path() / "cmdline");
        // The kernel separates the arguments with zero bytes. As spaces they let a marker match
        // across several arguments.
        for (char& c : line) c = c == '\0' ? ' ' : c;
        if (line.find(marker) != std::string::npos) return true;
    }
    return false;
}

TEST(MatchStart, ThreeSeatsForTwoEmpiresFailBeforeAnythingStarts) {
    MatchSetup setup = smallMatch(2, 5);
    // The third seat has a command of its own, so a match that started programs before comparing
    // the counts would have launched it.
    setup.seats.push_back(MatchSeat{external(1), "exit 0"});
    MatchOutcome const outcome = playMatch(rules(), std::move(setup));
    ASSERT_FALSE(outcome);
    EXPECT_EQ(outcome.error(), "3 seats for 2 empires");
    // Also after a failed start no setup may stay installed, or the next match in this process
    // would find it.
    EXPECT_EQ(installedSetup(), nullptr);
}

TEST(MatchStart, AMissingScriptPlayerListsItsProblem) {
    MatchSetup setup = smallMatch(3, 5);
    // One empire gets a name and the other stays without: the message uses the name where there is
    // one and otherwise the number counted from 1, so index 2 becomes "empire 3".
    setup.game.empires[1].name = "Blue";
    setup.seats[1].player.kind = ComputerPlayerKind::Script;
    setup.seats[1].player.mod = "nomod";
    setup.seats[1].player.player = "clever";
    // The same fault in two seats shows that the check goes through all seats and joins the
    // problems with line breaks instead of stopping at the first.
    setup.seats[2].player = setup.seats[1].player;
    MatchOutcome const outcome = playMatch(rules(), std::move(setup));
    ASSERT_FALSE(outcome);
    EXPECT_EQ(outcome.error(),
              "Blue: the computer player nomod:clever needs the mod nomod, which the game does not use\n"
              "empire 3: the computer player nomod:clever needs the mod nomod, which the game does not use");
}

TEST(MatchStart, ABotProgramThatCannotStartNamesItsSeatAndLeavesNoChild) {
    TempFolder temp;
    fs::path const logs = temp.folder("logs");
    // A folder where the third seat's output file would go.
    fs::create_directories(logs / "bot-2.log");
    // An unusual number of seconds, so that the search through the command lines finds no
    // unrelated sleep.
    std::string const marker = "98.7654321";
    MatchSetup setup = smallMatch(3, 5);
    // This seat comes before the failing one and its program can start, so the match has a running
    // child to stop. With exec the shell becomes the sleep itself and no second process is left in
    // between.
    setup.seats[0] = MatchSeat{external(1), "exec sleep " + marker};
    setup.seats[2] = MatchSeat{external(2), "exec sleep " + marker};
    setup.botLogs = logs;
    MatchOutcome const outcome = playMatch(rules(), std::move(setup));
    ASSERT_FALSE(outcome);
    EXPECT_TRUE(outcome.error().starts_with("the bot of seat 3 could not start: ")) << outcome.error();
    EXPECT_NE(outcome.error().find("bot-2.log"), std::string::npos) << outcome.error();
    // Looked up directly after the return, so the children must have ended by then; left alone,
    // the sleep would run for more than a minute and a half.
    EXPECT_FALSE(processWith(marker));
    EXPECT_EQ(installedSetup(), nullptr);
}

TEST(MatchStart, BotsThatNeverConnectGiveTheSlotsAndTheLogFolder) {
    MatchSetup setup = smallMatch(2, 5);
    // Without a command the match starts no program for this slot and merely waits for someone to
    // connect.
    setup.seats[1].player = external(3);
    // The message gives whole seconds rounded down: 300 ms read as 0 s, and the 1200 ms of the
    // second match as 1 s.
    setup.botWaitMs = 300;
    auto const started = std::chrono::steady_clock::now();
    MatchOutcome const outcome = playMatch(rules(), std::move(setup));
    ASSERT_FALSE(outcome);
    EXPECT_EQ(outcome.error(), "no bot connected to external slot 3 within 0 s");
    // A wide bound for slow machines; it is there to catch a wait that ignores the 300 ms.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(20));

    TempFolder temp;
    MatchSetup two = smallMatch(3, 5);
    // Seat order gives slot 5 before slot 2, but the message lists the slots in rising order.
    two.seats[0].player = external(5);
    two.seats[2].player = external(2);
    two.botWaitMs = 1200;
    // Setting the folder is what adds the hint about the bots' output; the first match had none
    // and its message ends after the seconds.
    two.botLogs = temp.path() / "logs";
    MatchOutcome const both = playMatch(rules(), std::move(two));
    ASSERT_FALSE(both);
    EXPECT_EQ(both.error(), "no bot connected to external slot 2, 5 within 1 s (the bots' output is in " +
                                (temp.path() / "logs").string() + ")");
}

TEST(MatchLoop, NoTurnsStillDecidesTheWinnerByScore) {
    // With zero turns the loop does not run, so the series stay empty, but the winner, the
    // checksum and the final state are still filled in.
    MatchOutcome const outcome = playMatch(rules(), smallMatch(3, 0));
    ASSERT_TRUE(outcome) << outcome.error();
    MatchResult const& result = outcome.value();
    EXPECT_EQ(result.turnsPlayed, 0U);
    EXPECT_EQ(result.seed, 7U);
    ASSERT_EQ(result.seats.size(), 3U);
    for (SeatResult const& seat : result.seats) EXPECT_TRUE(seat.series.empty());
    EXPECT_FALSE(result.gameOver);
    EXPECT_EQ(result.wonBy, "score");
    EXPECT_EQ(result.winner, rules().scoreRanking(result.finalState).front().value);
    EXPECT_EQ(result.checksum, game::stateDigest(result.finalState));
    // The new game's empires are all computer players too, not just those of a given start state.
    for (game::Empire const& empire : result.finalState.empires) EXPECT_EQ(empire.kind, game::kEmpireComputer);
    EXPECT_EQ(installedSetup(), nullptr);
}

TEST(MatchLoop, KeepGoingFalseAfterTheFirstTurn) {
    MatchSetup setup = smallMatch(2, 10);
    int asked = 0;
    // False at the first question and true at any later one. One turn played and one question
    // asked together show that the question comes after a turn, and that the match does not ask
    // again once told to stop.
    setup.keepGoing = [&](game::GameState const&) { return ++asked > 1; };
    MatchOutcome const outcome = playMatch(rules(), std::move(setup));
    ASSERT_TRUE(outcome) << outcome.error();
    EXPECT_EQ(outcome.value().turnsPlayed, 1U);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(outcome.value().seats[0].series.size(), 1U);
    // The samples carry the number of the turn that was played, and a new game begins with turn 0.
    EXPECT_EQ(outcome.value().seats[0].series[0].turn, 0U);
    EXPECT_FALSE(outcome.value().gameOver);
    EXPECT_EQ(matchGoodbye(outcome.value()).find("reason")->asString(), "the match is over");
}

TEST(MatchLoop, AVictoryInASimultaneousGameEndsBeforeTheNextTurn) {
    MatchSetup setup = smallMatch(3, 50);
    setup.game.options.simultaneous = true;
    setup.game.options.victory.years = true;
    setup.game.options.victory.years_turns = 3;
    // Fifty turns are allowed, far more than the victory condition needs, so it is the victory and
    // not the turn limit that ends this match.
    MatchOutcome const outcome = playMatch(rules(), std::move(setup));
    ASSERT_TRUE(outcome) << outcome.error();
    MatchResult const& result = outcome.value();
    EXPECT_TRUE(result.gameOver);
    EXPECT_NE(result.finalState.last_turn, 0);
    // An upper bound rather than an exact number: the test fixes that the match stops soon after
    // the third year, not in which turn the game declares its end.
    EXPECT_LE(result.turnsPlayed, 4U);
    EXPECT_EQ(result.seats[0].series.size(), result.turnsPlayed);
    EXPECT_EQ(result.wonBy, "victory");
    EXPECT_EQ(result.winner, result.finalState.winner.value);
    // The reason depends on gameOver: a match cut short by its caller or its turn limit says "the
    // match is over" instead.
    EXPECT_EQ(matchGoodbye(result).find("reason")->asString(), "the game is over");
}

TEST(MatchLoop, ATurnBasedTurnThatDoesNotAdvanceStillCounts) {
    // Nobody lives: the live flow has no one to hand a turn to.
    game::GameState state = game::testing::madeGame(game::testing::fourEmpires());
    state.options.simultaneous = false;
    for (game::Empire& empire : state.empires) empire.alive = 0;
    std::int32_t const turn = state.turn;
    MatchSetup setup;
    setup.turns = 5;
    // The seats are left empty here and the match still starts, because with a start state they
    // come from its empires.
    setup.startState = state;
    MatchOutcome const outcome = playMatch(rules(), std::move(setup));
    ASSERT_TRUE(outcome) << outcome.error();
    MatchResult const& result = outcome.value();
    // Five turns were allowed. A turn that leaves the turn number where it was counts once and
    // ends the match, which would otherwise repeat it without progress.
    EXPECT_EQ(result.turnsPlayed, 1U);
    EXPECT_EQ(result.finalState.turn, turn);
    ASSERT_EQ(result.seats[0].series.size(), 1U);
    EXPECT_EQ(result.seats[0].series[0].turn, static_cast<std::uint32_t>(turn));
    // With nobody alive there is no winner, not even by score: the number is -1 and the reason is
    // empty.
    EXPECT_EQ(result.winner, -1);
    EXPECT_EQ(result.wonBy, "");
}

TEST(MatchLoop, AStartStateMakesItsHumansComputersAndTheLastOneStandingWins) {
    game::GameState state = game::testing::madeGame(game::testing::fourEmpires());
    // The sample game must begin with a human here, or the later check for a computer player would
    // prove nothing.
    ASSERT_EQ(state.empires[0].kind, game::kEmpireHuman);
    state.empires[1].alive = 0;
    state.empires[2].alive = 0;
    state.empires[3].alive = 0;
    MatchSetup setup = smallMatch(2, 5);  // dropped for the state's own
    setup.startState = state;
    MatchOutcome const outcome = playMatch(rules(), std::move(setup));
    ASSERT_TRUE(outcome) << outcome.error();
    MatchResult const& result = outcome.value();
    EXPECT_EQ(result.seed, state.seed);
    EXPECT_EQ(result.seats.size(), 4U);
    // One of the five allowed turns is played before the match ends with a single living empire.
    EXPECT_EQ(result.turnsPlayed, 1U);
    EXPECT_EQ(result.finalState.empires[0].kind, game::kEmpireComputer);
    EXPECT_EQ(result.winner, 0);
    EXPECT_EQ(result.wonBy, "last standing");
    // Empire 1 was dead in the start state, so the match saw no turn of death for it.
    EXPECT_FALSE(result.seats[1].eliminated);
}

TEST(MatchLoop, OneSeedPlaysTheSameGameTwice) {
    auto play = [] {
        // Built anew for each run, since playMatch takes the setup over and nothing of the first
        // match may reach the second.
        MatchSetup setup = smallMatch(4, 30, 20240607);
        return playMatch(rules(), std::move(setup));
    };
    MatchOutcome const first = play();
    MatchOutcome const second = play();
    ASSERT_TRUE(first) << first.error();
    ASSERT_TRUE(second) << second.error();
    EXPECT_EQ(first.value().turnsPlayed, 30U);
    EXPECT_EQ(first.value().checksum, second.value().checksum);
    EXPECT_EQ(first.value().seats, second.value().seats);
    EXPECT_EQ(first.value().checksum, game::stateDigest(first.value().finalState));
    // Two games in which nothing was ever built would also be equal; ships at the end show that
    // the empires really played.
    std::int64_t ships = 0;
    for (SeatResult const& seat : first.value().seats) ships += seat.series.back().ships;
    EXPECT_GT(ships, 0);
}

// The bots see their own slot's token only in their environment.
TEST(MatchBots, ProgramsGetTheirSlotsTokenAndTheGoodbye) {
    TempFolder temp;
    fs::path const matchLog = temp.path() / "match.log";
    ASSERT_TRUE(core::openLogFile(matchLog));
    core::LogLevel const level = core::logLevel();
    // At the debug level the log holds its most detailed lines, so the search for tokens at the
    // end covers those as well. The old level is kept and put back right after the match, before
    // the checks that can leave the test.
    core::setLogLevel(core::LogLevel::Debug);

    BotHost::Options options;
    options.externalSlots = {1, 2};
    // Sends the host's own lines to the match log, where the refusal is looked up later.
    options.log = [](std::string const& line) { core::logInfo("{}", line); };
    BotHost::Started started = BotHost::start(std::move(options));
    ASSERT_TRUE(started) << started.error();
    std::unique_ptr<BotHost> host = std::move(started).value();

    MatchSetup setup = smallMatch(3, 3);
    // The match borrows the host. The test keeps ownership because it asks for the slots' tokens
    // after the match is over.
    setup.botHost = host.get();
    setup.botWaitMs = 20'000;
    setup.botLogs = temp.path() / "logs";
    // Tries to replace the token through the caller's environment. The bots' records below must
    // still show the tokens of their slots, so the match's own value wins.
    setup.botEnvironment = {{"VASTREL_BOT_TOKEN", "overridden"}, {"MATCH_TEST", "yes"}};
    // This bot also tries slot 2 with the token of slot 1 and records the answer, which has to be
    // a refusal.
    setup.seats[0] = MatchSeat{external(1), botCommand(temp.path() / "one.json", "--try-slot 2")};
    setup.seats[2] = MatchSeat{external(2), botCommand(temp.path() / "two.json")};
    std::int64_t events = 0;
    // The match counts requests for its records itself and must still pass every event on to this
    // callback.
    setup.players.onRequest = [&](RequestEvent const&) { ++events; };
    MatchOutcome const outcome = playMatch(rules(), std::move(setup));
    core::setLogLevel(level);
    ASSERT_TRUE(outcome) << outcome.error();
    MatchResult const& result = outcome.value();
    EXPECT_EQ(result.turnsPlayed, 3U);

    // The records are read as soon as playMatch returns, so the bots must have written them by
    // then.
    script::Value const one = readJson(temp.path() / "one.json");
    script::Value const two = readJson(temp.path() / "two.json");
    ASSERT_TRUE(one.isMap());
    ASSERT_TRUE(two.isMap());
    std::string const token = host->slotToken(1);
    EXPECT_EQ(one.find("token")->asString(), token);
    EXPECT_EQ(two.find("token")->asString(), host->slotToken(2));
    EXPECT_NE(token, host->token());
    EXPECT_EQ(one.find("slot")->asInt(), 1);
    EXPECT_EQ(json(*one.find("other_slot")), R"({"refused":{"message":"wrong token"}})");
    EXPECT_EQ(json(*one.find("bye")), json(matchGoodbye(result)));
    EXPECT_EQ(json(*two.find("bye")), json(matchGoodbye(result)));
    // Other processes can read a command line through /proc, as processWith does, so the token
    // must travel in the environment and not in the arguments.
    EXPECT_EQ(json(*one.find("argv")).find(token), std::string::npos);

    // Each bot answered its own empire's requests, and the caller heard them.
    EXPECT_GT(result.seats[0].requests, 0);
    EXPECT_GT(result.seats[2].requests, 0);
    // The built-in player in the middle seat decides inside the engine and sends no requests.
    EXPECT_EQ(result.seats[1].requests, 0);
    EXPECT_EQ(one.find("requests")->asInt(), result.seats[0].requests);
    // Not an equality: the callback also hears events that are not answered requests, such as
    // replays and failures.
    EXPECT_GE(events, result.seats[0].requests + result.seats[2].requests);

    std::string const botLog = test::readFile(temp.path() / "logs" / "bot-1.log");
    EXPECT_NE(botLog.find("match bot: playing slot 1"), std::string::npos) << botLog;
    // The bot's output and the match log are both kept as files, so neither may contain a token.
    EXPECT_EQ(botLog.find(token), std::string::npos);
    std::string const log = test::readFile(matchLog);
    EXPECT_NE(log.find("Bots: refused"), std::string::npos) << log;
    EXPECT_EQ(log.find(token), std::string::npos);
    EXPECT_EQ(log.find(host->slotToken(2)), std::string::npos);
    EXPECT_EQ(installedSetup(), nullptr);
}

TEST(MatchBots, AMatchStartsItsOwnHostForTheBots) {
    TempFolder temp;
    MatchSetup setup = smallMatch(2, 2, 31);
    setup.botWaitMs = 20'000;
    // No host is set, so the match has to open one for this seat. Slot 4 differs from the seat's
    // index 1, which shows that the bot is greeted with its slot and not its seat.
    setup.seats[1] = MatchSeat{external(4), botCommand(temp.path() / "bot.json")};
    MatchOutcome const outcome = playMatch(rules(), std::move(setup));
    ASSERT_TRUE(outcome) << outcome.error();
    script::Value const record = readJson(temp.path() / "bot.json");
    ASSERT_TRUE(record.isMap());
    // The outer key belongs to the bot's record, the inner one to the message that it received.
    script::Value const* welcome = record.find("welcome")->find("welcome");
    ASSERT_NE(welcome, nullptr);
    // The name of the game is made from the seed, here 31.
    EXPECT_EQ(welcome->find("game")->asString(), "match 31");
    EXPECT_EQ(welcome->find("slot")->asInt(), 4);
    EXPECT_EQ(json(*record.find("bye")), json(matchGoodbye(outcome.value())));
    EXPECT_EQ(record.find("token")->asString().size(), 32U);
}

TEST(MatchBots, AGivenHostWithoutExternalSeatsStillHearsTheGoodbye) {
    TempFolder temp;
    // Without external slots the host has no slot tokens to give, so the bot below uses the token
    // of the host itself.
    BotHost::Started started = BotHost::start(BotHost::Options{});
    ASSERT_TRUE(started) << started.error();
    std::unique_ptr<BotHost> host = std::move(started).value();
    core::ChildOptions options;
    options.arguments = {VASTREL_PYTHON, "-I", std::string(VASTREL_TEST_BOTS) + "/match_bot.py",
                         (temp.path() / "bot.json").string()};
    // The test starts this bot itself, so it also has to provide the address, port, token and slot
    // that the program reads.
    options.environment = {{"VASTREL_BOT_HOST", "127.0.0.1"},
                           {"VASTREL_BOT_PORT", std::to_string(host->port())},
                           {"VASTREL_BOT_TOKEN", host->token()},
                           {"VASTREL_BOT_SLOT", "9"}};
    auto made = core::ChildProcess::start(options);
    // The text after << is evaluated only when the check fails, so the error string is not asked
    // for while the variant holds a process.
    ASSERT_TRUE(std::holds_alternative<core::ChildProcess>(made)) << std::get<std::string>(made);
    core::ChildProcess& bot = std::get<core::ChildProcess>(made);
    std::vector<std::uint32_t> const slot = {9};
    // The bot must be connected before the match begins: the match itself waits for no one here
    // and could end before the bot arrives.
    ASSERT_TRUE(host->waitFor(slot, std::chrono::milliseconds(20'000)));

    MatchSetup setup = smallMatch(2, 2);
    setup.botHost = host.get();
    setup.botWaitMs = 0;  // nothing to wait for: no seat is external
    MatchOutcome const outcome = playMatch(rules(), std::move(setup));
    ASSERT_TRUE(outcome) << outcome.error();
    // Waiting for the exit first makes sure that the record is fully written before it is read.
    // The goodbye alone must end the program, with code 0.
    EXPECT_EQ(bot.wait(20'000), std::optional<int>(0));
    script::Value const record = readJson(temp.path() / "bot.json");
    ASSERT_TRUE(record.isMap());
    EXPECT_EQ(json(*record.find("bye")), json(matchGoodbye(outcome.value())));
    // No seat uses slot 9, so this bot hears how the match ended without having been asked for a
    // decision.
    EXPECT_EQ(record.find("requests")->asInt(), 0);
}

}  // namespace
}  // namespace vastrel::sdk
