/*
 * Turns a finished game into one record and folds such records into running totals per player.
 * arenaResultRecord joins the game's description with the match result, seat by seat, and
 * seatRecord and seriesOf fill in each seat. addArenaResult reads the same keys back, so a key
 * renamed on one side must be renamed on the other. The fold adds only to entries that already
 * exist in ArenaStats; playerStats is what makes them.
 */
#include "tools/sdk/arena_results.h"

#include "tools/sdk/arena_files.h"

#include <fmt/format.h>

#include <algorithm>
#include <set>

namespace vastrel::sdktool {

using script::Value;

namespace {

Value map() { return Value(Value::Map{}); }

// The order of the eight lines in the loop must match kSeriesKeys, since list i is stored under
// key i. Each sample adds one element to each list, so the lists have equal length and the same
// index means the same sample in all of them.
Value seriesOf(sdk::SeatResult const& seat) {
    std::array<Value::List, kSeriesKeys.size()> lists;
    for (sdk::TurnSample const& sample : seat.series) {
        lists[0].emplace_back(sample.score);
        lists[1].emplace_back(sample.colonies);
        lists[2].emplace_back(sample.systems);
        lists[3].emplace_back(sample.ships);
        lists[4].emplace_back(sample.techLevels);
        lists[5].emplace_back(sample.research);
        lists[6].emplace_back(sample.battlesWon);
        lists[7].emplace_back(sample.battlesLost);
    }
    Value series = map();
    for (std::size_t i = 0; i < kSeriesKeys.size(); ++i) series.set(kSeriesKeys[i], Value(std::move(lists[i])));
    return series;
}

Value seatRecord(sdk::SeatResult const& seat, Value const* described) {
    // An empire of a match that played no turn has no sample: it stands, with
    // nothing counted yet.
    sdk::TurnSample last;
    // Set before the copy below, so it holds only for a seat without samples; otherwise the last
    // sample's own flag replaces it.
    last.alive = true;
    if (!seat.series.empty()) last = seat.series.back();
    Value const* const ai = described && described->isMap() ? described->find("ai") : nullptr;

    Value record = map();
    record.set("empire", seat.empire);
    record.set("ai", ai ? *ai : Value());
    record.set("name", seat.name);
    record.set("race", seat.race);
    record.set("alive", last.alive);
    record.set("eliminated", seat.eliminated ? Value(*seat.eliminated) : Value());
    record.set("score", last.score);
    record.set("colonies", last.colonies);
    record.set("systems", last.systems);
    record.set("planets", last.planets);
    record.set("population", last.population);
    record.set("ships", last.ships);
    record.set("bases", last.bases);
    record.set("units", last.units);
    record.set("tech_levels", last.techLevels);
    record.set("research", last.research);
    // The battle counts come from the seat's own totals, not from the last sample, whose counts go
    // only into the series.
    record.set("battles_won", seat.battlesWon);
    record.set("battles_lost", seat.battlesLost);
    record.set("battles_drawn", seat.battlesDrawn);
    record.set("requests", seat.requests);
    record.set("replayed", seat.replayed);
    record.set("failures", seat.failures);
    record.set("fallbacks", seat.fallbacks);
    // The times are held in nanoseconds and written as whole microseconds, so 1,999 becomes 1.
    record.set("player_us", seat.playerTime / 1000);
    record.set("turn_us_max", seat.turnTimeMax / 1000);
    record.set("planning_budget_max", seat.planningBudgetMax);
    record.set("call_budget_max", seat.callBudgetMax);
    Value::List errors;
    for (std::string const& error : seat.errors) errors.emplace_back(error);
    record.set("errors", Value(std::move(errors)));
    record.set("series", seriesOf(seat));
    return record;
}

double numberOf(Value const& seat, std::string_view key) { return static_cast<double>(intField(seat, key, 0)); }

}  // namespace

// Seats are paired by index: seat i takes its ai from entry i of the description's list. A
// description that is no map, or whose list is absent or too short, still gives a full record,
// with a null ai for the seats left over.
Value arenaResultRecord(Value const& description, sdk::MatchResult const& result) {
    Value const* const describedSeats = description.isMap() ? description.find("seats") : nullptr;
    Value::List seats;
    for (std::size_t i = 0; i < result.seats.size(); ++i) {
        Value const* described = nullptr;
        if (describedSeats && describedSeats->isList() && i < describedSeats->list().size()) {
            described = &describedSeats->list()[i];
        }
        seats.push_back(seatRecord(result.seats[i], described));
    }
    Value const* const game = description.isMap() ? description.find("game") : nullptr;

    Value record = map();
    record.set("game", game ? *game : Value());
    // The seed is stored as JSON's signed integer; the bits are kept.
    record.set("seed", static_cast<std::int64_t>(result.seed));
    record.set("turns_played", result.turnsPlayed);
    record.set("final_turn", result.finalState.turn);
    record.set("game_over", result.gameOver);
    // -1 means that nobody won and is written as null, so a reader cannot take it for an empire's
    // number.
    record.set("winner", result.winner == -1 ? Value() : Value(result.winner));
    record.set("won_by", result.wonBy);
    // Written as text, 16 hex digits padded with zeros: 255 becomes 00000000000000ff.
    record.set("checksum", fmt::format("{:016x}", result.checksum));
    record.set("ms", result.elapsed / 1'000'000);
    record.set("seats", Value(std::move(seats)));
    return record;
}

// std::less<> lets the lookup use the string_view as it is; a string is built only to insert. The
// returned reference stays valid while other players are added, because a std::map does not move
// its entries.
ArenaPlayerStats& playerStats(ArenaStats& players, std::string_view name) {
    auto found = players.find(name);
    if (found == players.end()) {
        ArenaPlayerStats stats;
        stats.name = std::string(name);
        found = players.emplace(std::string(name), std::move(stats)).first;
    }
    return found->second;
}

// The position advances before the type check, so an element that is no integer leaves a gap and
// does not shift the later ones: 5, null, 7 puts 5 at position 1 and 7 at position 3.
void addSeriesByTurn(Value const& series, std::string_view key, SeriesByPosition& byPosition) {
    Value const* const list = series.isMap() ? series.find(key) : nullptr;
    if (!list || !list->isList()) return;
    std::uint64_t position = 0;
    for (Value const& element : list->list()) {
        ++position;
        if (element.isInt()) byPosition[position].push_back(static_cast<double>(element.asInt()));
    }
}

// Figures of a seat are added inside the loop, figures of a game after it from the two sets of
// names. A player with two seats in a game of 100 turns, one of them the winner's, gains 2 seats,
// 200 turns, 1 game and 1 win.
void addArenaResult(Value const& record, ArenaStats& players) {
    Value const* const seats = record.isMap() ? record.find("seats") : nullptr;
    if (!seats || !seats->isList()) return;
    // The fallback differs from the 0 used for a seat's missing empire, so two absent fields do
    // not add up to a win.
    std::int64_t const winner = intField(record, "winner", -1);
    Value const* const turnsPlayed = record.find("turns_played");

    std::set<std::string, std::less<>> played;
    std::set<std::string, std::less<>> won;
    for (Value const& seat : seats->list()) {
        std::string const name = textField(seat, "ai");
        auto const found = players.find(name);
        // Skipped before the name can enter either set, so the loops at the end can dereference
        // find without a check.
        if (found == players.end()) continue;
        ArenaPlayerStats& stats = found->second;
        played.insert(name);
        if (intField(seat, "empire", 0) == winner) won.insert(name);
        ++stats.seats;
        stats.score.push_back(numberOf(seat, "score"));
        stats.colonies.push_back(numberOf(seat, "colonies"));
        stats.systems.push_back(numberOf(seat, "systems"));
        stats.techLevels.push_back(numberOf(seat, "tech_levels"));
        stats.research.push_back(numberOf(seat, "research"));
        stats.ships.push_back(numberOf(seat, "ships"));
        stats.battlesWon += intField(seat, "battles_won", 0);
        stats.battlesLost += intField(seat, "battles_lost", 0);
        stats.battlesDrawn += intField(seat, "battles_drawn", 0);
        Value const* const eliminated = seat.isMap() ? seat.find("eliminated") : nullptr;
        // seatRecord writes the key for each seat, with null for one that was not eliminated, so
        // finding the key is not enough.
        if (eliminated && !eliminated->isNull()) ++stats.eliminations;
        stats.requests += intField(seat, "requests", 0);
        stats.failures += intField(seat, "failures", 0);
        stats.fallbacks += intField(seat, "fallbacks", 0);
        stats.playerUs += intField(seat, "player_us", 0);
        // These three keep the largest value of any seat in the run, where the figures above are
        // sums.
        stats.longestTurnUs = std::max(stats.longestTurnUs, intField(seat, "turn_us_max", 0));
        stats.planningBudgetMax = std::max(stats.planningBudgetMax, intField(seat, "planning_budget_max", 0));
        stats.callBudgetMax = std::max(stats.callBudgetMax, intField(seat, "call_budget_max", 0));
        if (turnsPlayed && turnsPlayed->isInt()) stats.turns += turnsPlayed->asInt();
        Value const* const series = seat.isMap() ? seat.find("series") : nullptr;
        for (std::size_t i = 0; i < kSeriesKeys.size(); ++i) {
            if (series) addSeriesByTurn(*series, kSeriesKeys[i], stats.series[i]);
        }
    }
    // Once per game, however many seats a player held.
    for (std::string const& name : played) ++players.find(name)->second.games;
    // A name enters won only after it has entered played, so a game adds at most one win to a
    // player and never a win without a game.
    for (std::string const& name : won) ++players.find(name)->second.wins;
}

}  // namespace vastrel::sdktool
