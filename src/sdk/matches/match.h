#pragma once
// A headless match: one whole game between computer players (built-in,
// mods' script players and external bots started as programs), without a
// window or a human, from a game setup or a prepared game. The arena, the
// modding tool's tests and the training environment's host play through it.
//
// The match installs its players process-wide, so a process plays one match
// at a time; the arena plays games side by side only as separate processes.

#include "core/environment_block.h"
#include "core/result.h"
#include "game/galaxy/game_setup.h"
#include "game/model/computer_player.h"
#include "game/model/game_state.h"
#include "script/value.h"
#include "sdk/matches/match_stats.h"
#include "sdk/sessions/player_setup.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vastrel::game {
class Rules;
}

namespace vastrel::sdk {

class BotHost;

struct MatchSeat {
    game::ComputerPlayer player;
    // The user's own command line (run by /bin/sh -c) that starts the seat's
    // external bot; empty: no program is started and the bot connects by
    // itself. Never a text from mods or game files.
    std::string command;
};

struct MatchSetup {
    // The match reads its seed and empires and makes every human empire a
    // computer empire played by its seat.
    game::GameSetup game;
    std::vector<MatchSeat> seats;  // one per empire of `game`, in its order
    std::uint32_t turns = 100;     // the most turns played
    PlayerSetup players;           // its request callback still hears every request
    // A bot host the caller runs and keeps; none: the match starts one on
    // 127.0.0.1 when an empire is played by an external bot.
    BotHost* botHost = nullptr;
    std::int64_t botTimeoutMs = 60'000;  // one answer of a bot
    std::int64_t botWaitMs = 30'000;     // the bots' connections
    core::EnvironmentOverrides botEnvironment;  // for every bot program, before the bot entries
    std::filesystem::path botLogs;              // "bot-{slot}.log" files; empty: output not redirected
    // Asked after every turn; false ends the match.
    std::function<bool(game::GameState const&)> keepGoing;
    // A prepared game played instead of a new one; its empires make the
    // seats (with no commands), the given ones are dropped.
    std::optional<game::GameState> startState;
};

struct MatchResult {
    std::uint64_t seed = 0;
    std::uint32_t turnsPlayed = 0;
    bool gameOver = false;  // the game ended by its own rules
    std::int32_t winner = -1;
    std::string wonBy;  // "victory", "last standing", "score"; empty without a winner
    std::uint64_t checksum = 0;  // stateDigest of finalState
    std::vector<SeatResult> seats;  // by empire id
    game::GameState finalState;
    std::int64_t elapsed = 0;  // steady-clock nanoseconds, bots' start and end included
};

using MatchOutcome = core::Result<MatchResult, std::string>;

// Plays the match on the caller's thread. Fails (nothing started left
// behind, no players installed) when the seats and empires differ, a script
// player is missing, the game cannot be made, the bot host cannot listen, a
// bot program cannot start or the bots do not connect in time. A bot that
// fails to answer is not a failure: the built-in player answers for it.
[[nodiscard]] MatchOutcome playMatch(game::Rules const& rules, MatchSetup setup);

// The map every bot is told goodbye with at the end of the match.
[[nodiscard]] script::Value matchGoodbye(MatchResult const& result);

}  // namespace vastrel::sdk
