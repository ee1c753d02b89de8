#pragma once
// Elo ratings of arena players, kept across runs in one JSON file:
// {"ratings": [{"name", "elo_tenths", "games"}]}, names in byte order.

#include "script/value.h"
#include "tools/sdk/arena_results.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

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

// The bounds of a ratings file's numbers: ratings of -100,000.0 to
// 100,000.0, and games counted up to 2^53.
inline constexpr std::int64_t kMostRatingTenths = 1'000'000;
inline constexpr std::int64_t kMostRatedGames = std::int64_t{1} << 53;

// The file's ratings of the run's players (a rating or a count left out is
// the start's). No file loads nothing; a file that cannot be read, is not a
// ratings file, or holds an entry without its name or with a number of
// another kind or out of bounds is refused whole, with why, and nothing is
// loaded.
[[nodiscard]] std::optional<std::string> readRatings(std::filesystem::path const& path, ArenaStats& players);

// Rewrites the file with the run's players, keeping every other entry as
// it was read. The file is replaced whole, so a failed write leaves the old
// one; the failure is reported on standard error and returned false.
bool writeRatingsFile(std::filesystem::path const& path, ArenaStats const& players);

// Tenths of a rating, halves away from zero.
[[nodiscard]] std::int64_t ratingTenths(double rating);

}  // namespace vastrel::sdktool
