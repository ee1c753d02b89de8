/*
 * Plays one whole game between computer players and reports how it ended. The state sits in the
 * result from before the first turn and is changed in place, while the request counter writes into
 * the seats of that same result. Control runs from settling seats and empires, through making the
 * game, bringing up the bot host and programs, and playing turns with the players installed, to
 * naming the winner and ending the bots. That order matters: programs need the host's port and
 * tokens, turns need the bots connected, and the goodbye needs the winner.
 */
#include "sdk/matches/match.h"

#include "core/format.h"
#include "core/process.h"
#include "core/text_encoding.h"
#include "game/codec/state_digest.h"
#include "game/newgame/new_game.h"
#include "game/rules/rules.h"
#include "game/turn/live_turn.h"
#include "game/turn/process_turn.h"
#include "sdk/bot/bot_host.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <system_error>
#include <utility>
#include <variant>

namespace vastrel::sdk {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::int64_t kHelloTimeoutMs = 10'000;
constexpr std::uint64_t kLargestBotMessage = 64ULL * 1024ULL * 1024ULL;
constexpr std::int64_t kBotEndMs = 3'000;
constexpr int kLiveAdvances = 4;

// What the match has installed, taken out again on every way out.
class InstalledPlayers {
public:
    explicit InstalledPlayers(PlayerSetup setup) { installPlayers(std::move(setup)); }
    ~InstalledPlayers() { uninstallPlayers(); }
    InstalledPlayers(InstalledPlayers const&) = delete;
    InstalledPlayers& operator=(InstalledPlayers const&) = delete;
};

// The seats and empires of a prepared game: its humans become computer
// empires and every seat plays as the state says, with no program to start.
void takeStartState(MatchSetup& setup) {
    game::GameState& state = *setup.startState;
    setup.game.seed = state.seed;
    setup.game.empires.clear();
    setup.seats.clear();
    for (game::Empire& empire : state.empires) {
        // The state itself is changed here, not only the setup made from it, because this state is
        // the one that gets played.
        if (empire.kind == game::kEmpireHuman) empire.kind = game::kEmpireComputer;
        game::EmpireSetup made;
        made.kind = empire.kind;
        made.computerPlayer = empire.computer_player;
        setup.game.empires.push_back(std::move(made));
        // With an empty command startBotPrograms passes the seat by, yet waitForBots still waits
        // for its slot if the player is external.
        setup.seats.push_back(MatchSeat{empire.computer_player, {}});
    }
}

std::string joined(std::vector<std::uint32_t> const& numbers) {
    std::string text;
    for (std::uint32_t const number : numbers) {
        if (!text.empty()) text += ", ";
        text += std::to_string(number);
    }
    return text;
}

using Started = core::Result<std::monostate, std::string>;

// The seats' bot programs, in seat order; each gets its own slot's token,
// only in its environment.
Started startBotPrograms(MatchSetup const& setup, BotHost const& host, std::vector<core::ChildProcess>& programs) {
    for (std::size_t i = 0; i < setup.seats.size(); ++i) {
        MatchSeat const& seat = setup.seats[i];
        // Built-in and script players need no program, and an external seat without a command has
        // a bot that connects by itself.
        if (seat.player.kind != game::ComputerPlayerKind::External || seat.command.empty()) continue;
        core::ChildOptions options;
        options.shellCommand = seat.command;
        options.environment = setup.botEnvironment;
        options.environment.emplace_back("VASTREL_BOT_HOST", "127.0.0.1");
        // The port is asked of the host because a host started by playMatch requests port 0, which
        // lets the system pick a free one.
        options.environment.emplace_back("VASTREL_BOT_PORT", std::to_string(host.port()));
        options.environment.emplace_back("VASTREL_BOT_TOKEN", host.slotToken(seat.player.slot));
        options.environment.emplace_back("VASTREL_BOT_SLOT", std::to_string(seat.player.slot));
        if (!setup.botLogs.empty()) {
            std::error_code ignored;  // a folder that cannot be made fails the output file below
            std::filesystem::create_directories(setup.botLogs, ignored);
            options.outputFile = setup.botLogs / core::format("bot-{}.log", seat.player.slot);
        }
        std::variant<core::ChildProcess, std::string> started = core::ChildProcess::start(options);
        if (std::string const* error = std::get_if<std::string>(&started)) {
            // Seats are counted from 1 in the message, so index 0 reads "seat 1"; the log file is
            // named by the slot instead, which can be a different number.
            return Started::failure(core::format("the bot of seat {} could not start: {}", i + 1, *error));
        }
        // Kept in the caller's list at once, so when a later seat fails to start, the earlier
        // programs are still owned by playMatch.
        programs.push_back(std::move(std::get<core::ChildProcess>(started)));
    }
    return Started::success({});
}

Started waitForBots(MatchSetup const& setup, BotHost const& host, std::vector<std::uint32_t> const& slots) {
    // A negative wait counts as no wait at all.
    std::int64_t const waitMs = std::max<std::int64_t>(setup.botWaitMs, 0);
    if (host.waitFor(slots, std::chrono::milliseconds(waitMs))) return Started::success({});
    // Only the slots still without a bot are named: with slots 0, 1 and 2 awaited and only 1
    // connected, the message lists "0, 2".
    std::vector<std::uint32_t> missing;
    for (std::uint32_t const slot : slots)
        if (!host.connected(slot)) missing.push_back(slot);
    std::string message = core::format("no bot connected to external slot {} within {} s", joined(missing),
                                       setup.botWaitMs / 1000);
    if (!setup.botLogs.empty())
        message += core::format(" (the bots' output is in {})", core::pathToUtf8(setup.botLogs));
    return Started::failure(std::move(message));
}

// A simultaneous game also ends by its last_turn, even while game_over is still 0; playMatch
// counts that as the game being over. A live game never ends this way here.
bool finalTurn(game::GameState const& game) { return game.options.simultaneous && game.last_turn != 0; }

std::size_t livingEmpires(game::GameState const& game) {
    return static_cast<std::size_t>(std::count_if(game.empires.begin(), game.empires.end(),
                                                  [](game::Empire const& empire) { return empire.isAlive(); }));
}

// One turn of either flow; what the turn reports is not the match's concern.
void playTurn(game::Rules const& rules, game::GameState& game, std::int32_t before) {
    if (game.options.simultaneous) {
        game::TurnOptions options;
        options.playForIdleHumans = true;
        options.explainFailedOrders = false;
        static_cast<void>(game::processTurn(rules, game, {}, options));
        return;
    }
    // A live turn may take several advances, so this repeats until the turn number moves on or the
    // game ends. The limit of four keeps a game that stays on the same turn from holding the match
    // forever; playTurns counts a turn either way.
    for (int i = 0; i < kLiveAdvances && game.turn == before && game.game_over == 0; ++i)
        static_cast<void>(game::advanceLiveGame(rules, game, game::LiveOptions{}, nullptr));
}

void playTurns(game::Rules const& rules, MatchSetup const& setup, MatchResult& result) {
    game::GameState& game = result.finalState;
    if (setup.turns == 0 || game.game_over != 0) return;
    for (std::uint32_t i = 0;;) {
        if (finalTurn(game)) break;
        std::int32_t const before = game.turn;
        // Taken before the turn, since afterwards the state no longer tells which empires fell
        // during it.
        std::vector<std::uint8_t> const wasAlive = aliveFlags(game);
        playTurn(rules, game, before);
        ++result.turnsPlayed;
        // Recorded ahead of the stop checks below, so the turn that ends the match is in the
        // seats' series too.
        recordTurn(rules, game, static_cast<std::uint32_t>(before), wasAlive, result.seats);
        if (setup.keepGoing && !setup.keepGoing(game)) break;
        // This stops the match even when the game has not declared itself over. As the check
        // follows the turn, a prepared game with one living empire still plays one turn.
        if (livingEmpires(game) < 2) break;
        ++i;
        // With turns at 3, i is 1 and 2 after the first two turns and the loop goes on; after the
        // third it is 3 and the loop ends.
        if (i >= setup.turns || game.game_over != 0) break;
    }
}

void decideWinner(game::Rules const& rules, MatchResult& result) {
    game::GameState const& game = result.finalState;
    // Needs result.gameOver set beforehand. A victory the game itself declared comes first, then a
    // sole survivor, then the score ranking, which also decides when no empire is left alive.
    if (result.gameOver && !game.winner.isNone()) {
        result.winner = game.winner.value;
        result.wonBy = "victory";
        return;
    }
    if (livingEmpires(game) == 1) {
        auto const last = std::find_if(game.empires.begin(), game.empires.end(),
                                       [](game::Empire const& empire) { return empire.isAlive(); });
        // The position in the list serves as the empire's id: if only the third empire lives, the
        // winner is 2.
        result.winner = static_cast<std::int32_t>(last - game.empires.begin());
        result.wonBy = "last standing";
        return;
    }
    std::vector<game::EmpireId> const ranking = rules.scoreRanking(game);
    // Without a ranking the winner stays -1 and wonBy stays empty.
    if (ranking.empty()) return;
    result.winner = ranking.front().value;
    result.wonBy = "score";
}

void endPrograms(std::vector<core::ChildProcess>& programs) {
    // Programs are waited for one after another, each for up to kBotEndMs, so three that do not
    // leave hold the match for about nine seconds.
    for (core::ChildProcess& program : programs)
        if (!program.wait(kBotEndMs)) static_cast<void>(program.terminate());
}

}  // namespace

script::Value matchGoodbye(MatchResult const& result) {
    using script::Value;
    game::GameState const& game = result.finalState;
    Value::List scores;
    for (SeatResult const& seat : result.seats) {
        game::Empire const* const empire = game.findEmpire(game::EmpireId{static_cast<std::int32_t>(seat.empire)});
        Value entry = Value(Value::Map{});
        entry.set("empire", Value(static_cast<std::int64_t>(seat.empire)));
        entry.set("alive", Value(empire != nullptr && empire->isAlive()));
        // A seat with no recorded turn, as when the match plays none, reports a score of 0.
        entry.set("score", Value(seat.series.empty() ? std::int64_t{0} : seat.series.back().score));
        scores.push_back(std::move(entry));
    }
    Value bye = Value(Value::Map{});
    bye.set("reason", Value(std::string(result.gameOver ? "the game is over" : "the match is over")));
    bye.set("turn", Value(static_cast<std::int64_t>(game.turn)));
    bye.set("game_over", Value(result.gameOver));
    // No winner is sent as an empty value rather than -1, so it can't be taken for an empire's
    // number.
    bye.set("winner", result.winner < 0 ? Value() : Value(static_cast<std::int64_t>(result.winner)));
    bye.set("won_by", Value(result.wonBy));
    bye.set("scores", Value(std::move(scores)));
    return bye;
}

MatchOutcome playMatch(game::Rules const& rules, MatchSetup setup) {
    Clock::time_point const begun = Clock::now();
    // Must come before the size check and the seat loop, because it replaces both lists that they
    // compare and walk.
    if (setup.startState) takeStartState(setup);
    if (setup.seats.size() != setup.game.empires.size())
        return MatchOutcome::failure(
            core::format("{} seats for {} empires", setup.seats.size(), setup.game.empires.size()));
    for (std::size_t i = 0; i < setup.seats.size(); ++i) {
        game::EmpireSetup& empire = setup.game.empires[i];
        if (empire.kind == game::kEmpireHuman) empire.kind = game::kEmpireComputer;
        // The seat decides who plays: whatever computer player the game setup named for this
        // empire is overwritten.
        empire.computerPlayer = setup.seats[i].player;
    }
    if (std::string problems = computerPlayerProblems(setup.game.empires, rules); !problems.empty())
        return MatchOutcome::failure(std::move(problems));

    MatchResult result;
    if (setup.startState) {
        result.finalState = std::move(*setup.startState);
        setup.startState.reset();
    } else {
        core::Result<game::GameState, std::string> made = game::newGame(rules, setup.game);
        if (!made) return MatchOutcome::failure("the game could not be made: " + made.error());
        result.finalState = std::move(made).value();
    }
    result.seed = setup.game.seed;
    result.seats = seatResults(result.finalState);

    // Declared in this order so that on every way out the players go first,
    // then the programs, then a host the match started.
    std::vector<std::uint32_t> const slots = externalSlots(setup.game.empires);
    std::unique_ptr<BotHost> ownHost;
    BotHost* host = setup.botHost;
    // A host given by the caller is used as it is and stays the caller's; without one, a host is
    // started only if some empire is played externally. Otherwise host stays null and the bot
    // steps below are skipped.
    if (host == nullptr && !slots.empty()) {
        BotHost::Options options;
        options.bindAddress = "127.0.0.1";
        options.port = 0;
        options.game = core::format("match {}", result.seed);
        options.answerTimeoutMs = setup.botTimeoutMs;
        options.helloTimeoutMs = kHelloTimeoutMs;
        options.largestMessage = kLargestBotMessage;
        options.externalSlots = slots;
        BotHost::Started started = BotHost::start(std::move(options));
        if (!started) return MatchOutcome::failure(started.error());
        ownHost = std::move(started).value();
        host = ownHost.get();
    }
    if (host != nullptr) host->setTimeout(setup.botTimeoutMs);

    std::vector<core::ChildProcess> programs;
    if (host != nullptr) {
        if (Started started = startBotPrograms(setup, *host, programs); !started)
            return MatchOutcome::failure(started.error());
        if (!slots.empty()) {
            if (Started connected = waitForBots(setup, *host, slots); !connected)
                return MatchOutcome::failure(connected.error());
        }
    }

    {
        PlayerSetup players = std::move(setup.players);
        // The counter wraps the caller's callback and holds a pointer to result.seats, so result
        // has to stay where it is while the players are installed. It is moved out only after this
        // block has uninstalled them.
        players.onRequest = countRequests(&result.seats, std::move(players.onRequest));
        if (host != nullptr) players = host->playerSetup(std::move(players));
        InstalledPlayers const installed(std::move(players));
        playTurns(rules, setup, result);
    }

    game::GameState const& game = result.finalState;
    // Set before decideWinner and matchGoodbye, which both read it.
    result.gameOver = game.game_over != 0 || finalTurn(game);
    decideWinner(rules, result);
    result.checksum = game::stateDigest(game);
    // The goodbye goes out before the wait for the programs, so a bot that quits on hearing it can
    // leave by itself instead of being terminated.
    if (host != nullptr) host->bye(matchGoodbye(result));
    endPrograms(programs);
    result.elapsed = std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - begun).count();
    return MatchOutcome::success(std::move(result));
}

}  // namespace vastrel::sdk
