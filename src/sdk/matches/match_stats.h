#pragma once
// What a headless match keeps of each empire: its figures after every turn,
// its battles, the turn it fell, and how its computer player answered the
// engine's requests. The arena writes these records out, and the goodbye
// to the bots takes each empire's last score from them.

#include "game/model/game_state.h"
#include "sdk/runtime/player_events.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace vastrel::game {
class Rules;
}

namespace vastrel::sdk {

// One empire after one turn. From `score` to `research` (but `colonies`)
// the figures are the rules' statistics, 0 for an empire not alive after
// the turn; `colonies` is counted for every empire.
struct TurnSample {
    std::uint32_t turn = 0;  // the game's turn number before the turn was played
    bool alive = false;
    std::int64_t score = 0;
    std::uint32_t colonies = 0;  // colony slots holding a colony the empire owns
    std::uint32_t systems = 0;
    std::uint32_t planets = 0;
    std::int64_t population = 0;
    std::uint32_t ships = 0;
    std::uint32_t bases = 0;
    std::uint32_t units = 0;
    std::uint32_t techLevels = 0;
    std::int64_t research = 0;
    std::uint32_t battlesWon = 0;  // in this turn
    std::uint32_t battlesLost = 0;
    std::uint32_t battlesDrawn = 0;

    friend bool operator==(TurnSample const&, TurnSample const&) = default;
};

// One empire's record of a match; its id is also its index in the game's
// empire list and in the match's list of records.
struct SeatResult {
    std::uint32_t empire = 0;
    std::string name;
    std::string race;
    std::vector<TurnSample> series;  // one per turn played, in order
    std::uint32_t battlesWon = 0;
    std::uint32_t battlesLost = 0;
    std::uint32_t battlesDrawn = 0;
    std::optional<std::uint32_t> eliminated;  // the turn it went from alive to dead
    std::int64_t requests = 0;   // answered by its computer player itself
    std::int64_t replayed = 0;   // answered from the journal
    std::int64_t failures = 0;
    std::int64_t fallbacks = 0;  // answered by the built-in player instead, failures included
    std::int64_t playerTime = 0;         // nanoseconds over the answered requests
    std::int64_t turnTimeMax = 0;        // the largest of those sums within one turn
    std::int64_t planningBudgetMax = 0;  // of one planning request
    std::int64_t callBudgetMax = 0;      // of one other request
    std::vector<std::string> errors;     // the first failures, "turn {}: {}"

    friend bool operator==(SeatResult const&, SeatResult const&) = default;
};

inline constexpr std::size_t kKeptFailureTexts = 10;

// One empire's battles of one turn.
struct BattleTally {
    std::uint32_t empire = 0;
    std::uint32_t won = 0;
    std::uint32_t lost = 0;
    std::uint32_t drawn = 0;

    friend bool operator==(BattleTally const&, BattleTally const&) = default;
};

// The battles of `turn` in the game's records, by ascending empire id. A
// side stands when one of its pieces other than seekers and obstacles
// survived; a participant listed twice counts the battle twice.
[[nodiscard]] std::vector<BattleTally> battleOutcomes(game::GameState const& game, std::uint32_t turn);

// One empty record per empire of the game, in the game's order.
[[nodiscard]] std::vector<SeatResult> seatResults(game::GameState const& game);

// The alive flag of every empire, by index, to be noted before a turn.
[[nodiscard]] std::vector<std::uint8_t> aliveFlags(game::GameState const& game);

// Appends the sample of the turn just played to every record and adds its
// battles; `before` is the turn number before it, `wasAlive` the flags noted
// then.
void recordTurn(game::Rules const& rules, game::GameState const& game, std::uint32_t before,
                std::span<std::uint8_t const> wasAlive, std::vector<SeatResult>& seats);

using RequestCallback = std::function<void(RequestEvent const&)>;

// A callback that counts each event into the empire's record of `seats`
// and then hands it to `wrapped` (which may be empty). Events of no empire
// or of an unknown kind are only handed on. Copies of the callback add to
// the same per-turn sums. `seats` is not owned: it must outlive the callback
// and keep its size while events arrive.
[[nodiscard]] RequestCallback countRequests(std::vector<SeatResult>* seats, RequestCallback wrapped);

}  // namespace vastrel::sdk
