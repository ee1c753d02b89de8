#pragma once
// The result record of one arena game (written by the child that played it
// as one line of compact JSON) and what the arena keeps of each player over
// a run, folded from those records in game-number order.

#include "script/value.h"
#include "sdk/matches/match.h"

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::sdktool {

// The per-turn lists of a record's seat, in the order they are written.
inline constexpr std::array<std::string_view, 8> kSeriesKeys{
    "score", "colonies", "systems", "ships", "tech_levels", "research", "battles_won", "battles_lost"};

// Turn position (from 1) to the values seen there, one per seat.
using SeriesByPosition = std::map<std::uint64_t, std::vector<double>>;

struct ArenaPlayerStats {
    std::string name;
    std::string spec;
    std::int32_t games = 0;  // games in which it held a seat
    std::int32_t seats = 0;
    std::int32_t wins = 0;
    std::int32_t eliminations = 0;
    // One value per seat held, in reading order.
    std::vector<double> score;
    std::vector<double> colonies;
    std::vector<double> systems;
    std::vector<double> techLevels;
    std::vector<double> research;
    std::vector<double> ships;
    std::int64_t battlesWon = 0;
    std::int64_t battlesLost = 0;
    std::int64_t battlesDrawn = 0;
    std::int64_t requests = 0;
    std::int64_t failures = 0;
    std::int64_t fallbacks = 0;
    std::int64_t playerUs = 0;
    std::int64_t turns = 0;  // a game's turns once per seat held
    std::int64_t longestTurnUs = 0;
    std::int64_t planningBudgetMax = 0;
    std::int64_t callBudgetMax = 0;
    std::array<SeriesByPosition, kSeriesKeys.size()> series;  // by kSeriesKeys
    double rating = 1500.0;
    std::int64_t ratedGames = 0;
};

using ArenaStats = std::map<std::string, ArenaPlayerStats, std::less<>>;

// The record of a played game; the description's `seats` list gives each
// seat's `ai`.
[[nodiscard]] script::Value arenaResultRecord(script::Value const& description, sdk::MatchResult const& result);

// The record of `name`, made with the defaults when absent.
ArenaPlayerStats& playerStats(ArenaStats& players, std::string_view name);

// Folds one record into the statistics of the run's players; seats of
// unknown players and records without a `seats` list change nothing.
void addArenaResult(script::Value const& record, ArenaStats& players);

// Element i of the list under `key` of a seat's series, when an integer,
// joins position i + 1.
void addSeriesByTurn(script::Value const& series, std::string_view key, SeriesByPosition& byPosition);

}  // namespace vastrel::sdktool
