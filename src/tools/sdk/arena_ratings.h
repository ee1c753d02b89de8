#pragma once
// Elo ratings of arena players, kept across runs in one JSON file:
// {"ratings": [{"name", "elo_tenths", "games"}]}, names in byte order.

#include "script/value.h"
#include "tools/sdk/arena_results.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>

namespace vastrel::sdktool {

struct SeatOutcome {
    bool won = false;
    bool alive = false;
    std::int64_t score = 0;
};

[[nodiscard]] SeatOutcome seatOutcome(script::Value::List const& seats, std::size_t index, std::int64_t winner);

// Every pair of seats of distinct players of the run meets once, against
// the ratings from before the game.
void rateArenaGame(script::Value const& record, ArenaStats& players);

// The file's ratings of the run's players; a file that cannot be read
// loads nothing.
void readRatings(std::filesystem::path const& path, ArenaStats& players);

// Rewrites the file with the run's players, keeping every other entry as
// it was read. The file is replaced whole, so a failed write leaves the old
// one; the failure is reported on standard error and returned false.
bool writeRatingsFile(std::filesystem::path const& path, ArenaStats const& players);

// Tenths of a rating, halves away from zero.
[[nodiscard]] std::int64_t ratingTenths(double rating);

}  // namespace vastrel::sdktool
