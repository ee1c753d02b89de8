/*
 * Keeps Elo ratings for the players of a run. readRatings loads earlier ratings into the run's
 * players, rateArenaGame then adjusts them from one game record at a time, and writeRatingsFile
 * merges them back into the file. Ratings are doubles in memory and whole tenths in the file, with
 * ratingTenths converting between them on the way out. Because each game starts from the ratings
 * the previous one left, the order in which records are rated affects the result.
 */
#include "tools/sdk/arena_ratings.h"

#include "core/text_encoding.h"
#include "script/json.h"
#include "tools/sdk/arena_files.h"
#include "tools/sdk/game_folder.h"
#include "tools/sdk/options.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <map>
#include <optional>
#include <set>
#include <string>

namespace vastrel::sdktool {

using script::Value;

namespace {

// The pointer leads into `file`, which must outlive it; null means that the value does not have
// the shape of a ratings file.
Value::List const* ratingsList(Value const& file) {
    Value const* const list = file.isMap() ? file.find("ratings") : nullptr;
    return list && list->isList() ? &list->list() : nullptr;
}

}  // namespace

// `index` must be within the list. A seat without an empire number counts as empire 0, so it wins
// when `winner` is 0.
SeatOutcome seatOutcome(Value::List const& seats, std::size_t index, std::int64_t winner) {
    Value const& seat = seats[index];
    return {intField(seat, "empire", 0) == winner, boolField(seat, "alive"), intField(seat, "score", 0)};
}

// For example, 1512.34 becomes 15123, -0.25 becomes -3, and 250,000.0 is held to 1,000,000 tenths.
std::int64_t ratingTenths(double rating) {
    // Held to what a ratings file may hold, so that no rating, however far
    // a long series took it, rounds outside 64 bits.
    double const tenths = std::clamp(rating * 10.0, static_cast<double>(-kMostRatingTenths),
                                     static_cast<double>(kMostRatingTenths));
    return static_cast<std::int64_t>(std::llround(tenths));
}

void rateArenaGame(Value const& record, ArenaStats& players) {
    Value const* const seatsValue = record.isMap() ? record.find("seats") : nullptr;
    if (!seatsValue || !seatsValue->isList()) return;
    Value::List const& seats = seatsValue->list();
    // A record without a winner gets -1, which no seat matches by default, so its pairs are
    // decided by survival and score.
    std::int64_t const winner = intField(record, "winner", -1);
    std::size_t const n = seats.size();
    // Splits 32 points over a seat's n - 1 opponents, so that bigger games do not move ratings
    // further. With four equally rated players k is about 10.67, and beating all three gives 3 *
    // 0.5 * 10.67 = 16, as much as winning a game of two. The inner test keeps the unsigned n - 1
    // from wrapping at 0, and max keeps the divisor at 1 or more.
    double const k = 32.0 / static_cast<double>(std::max<std::size_t>(1, n > 0 ? n - 1 : 0));

    // Changes are gathered by name and applied after the loops; adding them at once would let
    // earlier pairs shift the expectations of later ones. A player with several seats collects the
    // changes of them all.
    std::map<std::string, double, std::less<>> change;
    std::set<std::string, std::less<>> rated;
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = i + 1; j < n; ++j) {
            std::string const a = textField(seats[i], "ai");
            std::string const b = textField(seats[j], "ai");
            // Two seats of the same player do not meet, as the gain and the loss would land on one
            // rating.
            if (a == b) continue;
            auto const pa = players.find(a);
            auto const pb = players.find(b);
            if (pa == players.end() || pb == players.end()) continue;
            // A player 400 points ahead has q = 0.1 and an expected score of about 0.909. At k =
            // 32 a win then brings about 2.9 points and a loss costs about 29.1.
            double const q = std::pow(10.0, (pb->second.rating - pa->second.rating) / 400.0);
            double const expected = 1.0 / (1.0 + q);
            SeatOutcome const first = seatOutcome(seats, i, winner);
            SeatOutcome const second = seatOutcome(seats, j, winner);
            // Winning decides first, then being alive, then the higher score; a pair equal in all
            // three is a draw at 0.5.
            double score = 0.5;
            if (first.won != second.won) {
                score = first.won ? 1.0 : 0.0;
            } else if (first.alive != second.alive) {
                score = first.alive ? 1.0 : 0.0;
            } else if (first.score != second.score) {
                score = first.score > second.score ? 1.0 : 0.0;
            }
            double const d = (score - expected) * k;
            // What one side gains the other loses, so the sum of the ratings stays the same up to
            // rounding.
            change[a] += d;
            change[b] -= d;
            rated.insert(a);
            rated.insert(b);
        }
    }
    // The lookups cannot miss: a name enters `change` or `rated` only after it was found in
    // `players`.
    for (auto const& [name, delta] : change) players.find(name)->second.rating += delta;
    // `rated` is a set, so a game counts once for a player however many seats it held, and not at
    // all for one that met no other known player.
    for (std::string const& name : rated) ++players.find(name)->second.ratedGames;
}

std::optional<std::string> readRatings(std::filesystem::path const& path, ArenaStats& players) {
    std::error_code absent;
    // symlink_status looks at the link itself, so a link whose target is gone is not taken for a
    // first run; it goes on to readJsonFile and is refused there.
    if (std::filesystem::symlink_status(path, absent).type() == std::filesystem::file_type::not_found) {
        return std::nullopt;  // the first run of a series makes the file
    }
    JsonFileResult const file = readJsonFile(path);
    if (!file) return fmt::format("{} (the ratings file is left as it is)", file.error());
    std::string const name = core::pathToUtf8(path);
    auto const refused = [&](std::string_view why) {
        return fmt::format("{}: {} (the ratings file is left as it is)", name, why);
    };
    Value::List const* const ratings = ratingsList(file.value());
    if (!ratings) return refused("not a ratings file: {\"ratings\": [{\"name\", \"elo_tenths\", \"games\"}]}");
    // Checked whole before any rating is taken: a file is used as it is or
    // not at all. A number left out is the start's (1500.0, no games).
    for (std::size_t i = 0; i < ratings->size(); ++i) {
        Value const& entry = (*ratings)[i];
        Value const* const entryName = entry.isMap() ? entry.find("name") : nullptr;
        Value const* const tenths = entry.isMap() ? entry.find("elo_tenths") : nullptr;
        Value const* const games = entry.isMap() ? entry.find("games") : nullptr;
        if (entryName == nullptr || !entryName->isString())
            return refused(fmt::format("rating {} has no \"name\" text", i + 1));
        if (tenths != nullptr &&
            (!tenths->isInt() || tenths->asInt() < -kMostRatingTenths || tenths->asInt() > kMostRatingTenths)) {
            return refused(fmt::format("rating {}: \"elo_tenths\" should be a whole number from {} to {}", i + 1,
                                       -kMostRatingTenths, kMostRatingTenths));
        }
        if (games != nullptr && (!games->isInt() || games->asInt() < 0 || games->asInt() > kMostRatedGames)) {
            return refused(
                fmt::format("rating {}: \"games\" should be a whole number from 0 to {}", i + 1, kMostRatedGames));
        }
    }
    // Entries of players outside this run are passed over here; writeRatingsFile keeps them. When
    // a name occurs twice, the later entry wins.
    for (Value const& entry : *ratings) {
        auto const found = players.find(textField(entry, "name"));
        if (found == players.end()) continue;
        found->second.rating = static_cast<double>(intField(entry, "elo_tenths", 15000)) / 10.0;
        found->second.ratedGames = intField(entry, "games", 0);
    }
    return std::nullopt;
}

bool writeRatingsFile(std::filesystem::path const& path, ArenaStats const& players) {
    std::map<std::string, Value> entries;
    // The old entries go in first, so that the run's players below replace theirs by name and the
    // rest survive. Without a readable file the list holds just the run's players.
    if (JsonFileResult const old = readJsonFile(path)) {
        if (Value::List const* const ratings = ratingsList(old.value())) {
            for (Value const& entry : *ratings) entries[textField(entry, "name")] = entry;
        }
    }
    for (auto const& [name, stats] : players) {
        Value entry(Value::Map{});
        entry.set("name", name);
        entry.set("elo_tenths", ratingTenths(stats.rating));
        entry.set("games", stats.ratedGames);
        entries[name] = std::move(entry);
    }
    Value::List list;
    // The map is ordered by name, which gives the file its byte order without a sort.
    for (auto& [name, entry] : entries) list.push_back(std::move(entry));
    Value file(Value::Map{});
    file.set("ratings", Value(std::move(list)));
    auto const text = script::toJson(file, true);
    if (!text) {
        // `fail` is called for its message; its exit code is not used.
        fail(text.error(), 1);
        return false;
    }
    if (std::optional<std::string> const error = writeTextFile(path, text.value() + "\n")) {
        fail(*error, 1);
        return false;
    }
    return true;
}

}  // namespace vastrel::sdktool
