/*
 * Turns the gathered statistics and game records of a run into four texts: one JSON report and
 * three CSV tables. JsonWriter builds the JSON piece by piece and places the commas itself, while
 * the small mean, median and rate helpers give the JSON and the tables the same figures. Players
 * come out in the order of the report's names, each looked up in its player map, and games in the
 * order of their records. writeArenaReports builds and writes all four.
 */
#include "tools/sdk/arena_reports.h"

#include "core/text_encoding.h"
#include "script/json.h"
#include "tools/sdk/arena_files.h"
#include "tools/sdk/game_folder.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace vastrel::sdktool {

using script::Value;

// Borrows the script JSON writer for quoting and escaping. A text it cannot express becomes an
// empty string, so the document around it stays well formed.
std::string jsonString(std::string_view text) {
    auto const literal = script::toJson(Value(text), false);
    return literal ? literal.value() : std::string("\"\"");
}

// A field is quoted only when it holds a comma, a quote or a line feed, and quotes inside are
// doubled: a"b becomes "a""b".
std::string csvField(std::string_view text) {
    if (text.find_first_of("\n\",") == std::string_view::npos) return std::string(text);
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

// The root object is opened here and closed by finish, so callers begin with a key.
JsonWriter::JsonWriter() : out_("{") {}

// `first_` means that nothing stands before the next item at this level. After {"a":1 it is false,
// so the next key is written with a comma in front.
void JsonWriter::separate() {
    if (!first_) out_ += ',';
    first_ = false;
}

JsonWriter& JsonWriter::openObject() {
    separate();
    out_ += '{';
    // The new object is empty, so its first item must come without a comma.
    first_ = true;
    return *this;
}

JsonWriter& JsonWriter::openList() {
    separate();
    out_ += '[';
    first_ = true;
    return *this;
}

// The caller names the bracket and must match it to what was opened, as no stack is kept. The
// closed container is itself an item of the one around it, so `first_` becomes false and the next
// item gets its comma.
JsonWriter& JsonWriter::close(char bracket) {
    out_ += bracket;
    first_ = false;
    return *this;
}

JsonWriter& JsonWriter::key(std::string_view name) {
    separate();
    out_ += jsonString(name);
    out_ += ':';
    // Set so that the value after the colon is written without a comma; writing that value clears
    // it again for the next key.
    first_ = true;
    return *this;
}

JsonWriter& JsonWriter::value(Value const& value) {
    separate();
    auto const text = script::toJson(value, false);
    // A value that cannot be written becomes null, since a key with nothing after it would break
    // the document.
    out_ += text ? text.value() : std::string("null");
    return *this;
}

JsonWriter& JsonWriter::value(double real) {
    separate();
    // JSON has no notation for infinity or NaN, so those become null; other numbers get three
    // decimals.
    out_ += std::isfinite(real) ? fmt::format("{:.3f}", real) : std::string("null");
    return *this;
}

JsonWriter& JsonWriter::value(std::string_view text) {
    separate();
    out_ += jsonString(text);
    return *this;
}

JsonWriter& JsonWriter::value(std::int64_t number) {
    separate();
    out_ += fmt::format("{}", number);
    return *this;
}

// Appends to a copy and leaves the writer as it was. Lists and objects opened along the way must
// be closed before this.
std::string JsonWriter::finish() { return out_ + "}"; }

double meanOf(std::vector<double> const& values) {
    if (values.empty()) return 0.0;
    double sum = 0.0;
    for (double v : values) sum += v;
    return sum / static_cast<double>(values.size());
}

// Takes its values by copy because it sorts them. An even count averages the middle two: 3, 1, 2,
// 10 gives (2 + 3) / 2 = 2.5.
double medianOf(std::vector<double> values) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    std::size_t const n = values.size();
    if (n % 2 == 1) return values[n / 2];
    return (values[n / 2 - 1] + values[n / 2]) * 0.5;
}

// A player without games gets 0 instead of a division by zero.
double winRate(ArenaPlayerStats const& stats) {
    return stats.games == 0 ? 0.0 : static_cast<double>(stats.wins) / static_cast<double>(stats.games);
}

// Microseconds become milliseconds first: 1,500,000 over 100 turns gives 15 ms per turn.
double playerMsPerTurn(ArenaPlayerStats const& stats) {
    if (stats.turns < 1) return 0.0;
    return (static_cast<double>(stats.playerUs) / 1000.0) / static_cast<double>(stats.turns);
}

namespace {

double longestTurnMs(ArenaPlayerStats const& stats) { return static_cast<double>(stats.longestTurnUs) / 1000.0; }

// The mean of one series at a turn; 0 when the series never reached it.
double meanAt(SeriesByPosition const& series, std::uint64_t turn) {
    auto const found = series.find(turn);
    return found == series.end() ? 0.0 : meanOf(found->second);
}

// Says how many values a mean at this turn rests on, which tells a real mean of 0 from a turn the
// series never reached.
std::size_t countAt(SeriesByPosition const& series, std::uint64_t turn) {
    auto const found = series.find(turn);
    return found == series.end() ? 0 : found->second.size();
}

constexpr std::size_t kScore = 0;  // kSeriesKeys' order

// A record as report.json holds it: its seats without their series.
Value withoutSeries(Value const& record) {
    Value const* const seats = record.isMap() ? record.find("seats") : nullptr;
    if (!seats || !seats->isList()) return record;
    Value::List trimmed;
    for (Value const& seat : seats->list()) {
        // A seat that is not a map has no series to drop and is kept as it is, so the seats keep
        // their number and positions.
        if (!seat.isMap()) {
            trimmed.push_back(seat);
            continue;
        }
        Value::Map kept;
        for (script::Entry const& entry : seat.map()) {
            if (entry.key != "series") kept.push_back(entry);
        }
        trimmed.emplace_back(std::move(kept));
    }
    // The record belongs to the report and is const, so the shortened seats go into a copy.
    Value copy = record;
    copy.set("seats", Value(std::move(trimmed)));
    return copy;
}

// Writes one player as a complete object, so it must be called where a list item is due. The
// explicit string_view picks the text overload of value, and counts go through the whole number
// one.
void writePlayer(JsonWriter& json, ArenaPlayerStats const& stats) {
    json.openObject();
    json.key("name").value(std::string_view(stats.name));
    json.key("spec").value(std::string_view(stats.spec));
    json.key("games").value(stats.games);
    json.key("seats").value(stats.seats);
    json.key("wins").value(stats.wins);
    json.key("win_rate").value(winRate(stats));
    json.key("score_mean").value(meanOf(stats.score));
    json.key("score_median").value(medianOf(stats.score));
    json.key("colonies_mean").value(meanOf(stats.colonies));
    json.key("systems_mean").value(meanOf(stats.systems));
    json.key("tech_levels_mean").value(meanOf(stats.techLevels));
    json.key("research_mean").value(meanOf(stats.research));
    json.key("ships_mean").value(meanOf(stats.ships));
    json.key("battles_won").value(stats.battlesWon);
    json.key("battles_lost").value(stats.battlesLost);
    json.key("battles_drawn").value(stats.battlesDrawn);
    json.key("eliminations").value(stats.eliminations);
    json.key("requests").value(stats.requests);
    json.key("failures").value(stats.failures);
    json.key("fallbacks").value(stats.fallbacks);
    json.key("player_ms_per_turn").value(playerMsPerTurn(stats));
    json.key("player_ms_turn_max").value(longestTurnMs(stats));
    json.key("planning_budget_max").value(stats.planningBudgetMax);
    json.key("call_budget_max").value(stats.callBudgetMax);
    json.key("elo").value(stats.rating);
    json.key("over_time").openList();
    // The score series decides which turns appear; the other series are looked up at the same
    // turns. `seats` is the number of scores behind that turn's entry, which matters when games
    // end at different turns and later means rest on fewer seats.
    for (auto const& [turn, scores] : stats.series[kScore]) {
        json.openObject();
        json.key("turn").value(static_cast<std::int64_t>(turn));
        json.key("seats").value(static_cast<std::int64_t>(scores.size()));
        for (std::size_t i = 0; i < kSeriesKeys.size(); ++i) {
            json.key(kSeriesKeys[i]).value(meanAt(stats.series[i], turn));
        }
        json.close('}');
    }
    json.close(']');
    json.close('}');
}

// Every name passed in must be a key of the report's players, as the result of find is used
// without a check.
ArenaPlayerStats const& statsOf(ArenaReport const& report, std::string const& name) {
    return report.players.find(name)->second;
}

}  // namespace

std::string reportJson(ArenaReport const& report, double seconds) {
    JsonWriter json;
    // Settings, time, failures, players and games are all members of the root object, so each list
    // has to be closed before the next key.
    json.key("arena").value(report.settings);
    json.key("seconds").value(seconds);
    json.key("failed_games").openList();
    for (std::string const& failure : report.failures) json.value(std::string_view(failure));
    json.close(']');
    json.key("ais").openList();
    for (std::string const& name : report.names) writePlayer(json, statsOf(report, name));
    json.close(']');
    json.key("games").openList();
    // Records go in without their series, which keeps the report small; the players' over_time
    // lists hold the means over turns instead.
    for (Value const& record : report.games) json.value(withoutSeries(record));
    json.close(']');
    return json.finish() + "\n";
}

// Header, format text and arguments each list the same 25 columns and must change together, since
// nothing ties a value to its column name. The longest turn comes after the rating here, unlike in
// the JSON.
std::string reportCsv(ArenaReport const& report) {
    std::string out =
        "ai,spec,games,seats,wins,win_rate,score_mean,score_median,colonies_mean,systems_mean,tech_levels_mean,"
        "research_mean,ships_mean,battles_won,battles_lost,battles_drawn,eliminations,requests,failures,fallbacks,"
        "player_ms_per_turn,elo,player_ms_turn_max,planning_budget_max,call_budget_max\n";
    for (std::string const& name : report.names) {
        ArenaPlayerStats const& s = statsOf(report, name);
        fmt::format_to(std::back_inserter(out),
                       "{},{},{},{},{},{:.3f},{:.1f},{:.1f},{:.2f},{:.2f},{:.2f},{:.1f},{:.2f},{},{},{},{},{},{},{},"
                       "{:.3f},{:.1f},{:.3f},{},{}\n",
                       csvField(s.name), csvField(s.spec), s.games, s.seats, s.wins, winRate(s), meanOf(s.score),
                       medianOf(s.score), meanOf(s.colonies), meanOf(s.systems), meanOf(s.techLevels),
                       meanOf(s.research), meanOf(s.ships), s.battlesWon, s.battlesLost, s.battlesDrawn,
                       s.eliminations, s.requests, s.failures, s.fallbacks, playerMsPerTurn(s), s.rating,
                       longestTurnMs(s), s.planningBudgetMax, s.callBudgetMax);
    }
    return out;
}

// One row per seat, so a game of four seats fills four rows that repeat the game's own columns.
// Header, format text and arguments must keep the same order of 22 columns.
std::string gamesCsv(ArenaReport const& report) {
    std::string out =
        "game,seed,ai,empire,race,won,score,colonies,systems,tech_levels,research,ships,alive,eliminated,"
        "battles_won,battles_lost,failures,fallbacks,turns_played,won_by,checksum,save\n";
    for (Value const& record : report.games) {
        Value const* const seats = record.isMap() ? record.find("seats") : nullptr;
        // A record without a list of seats adds no rows, and the remaining games are still
        // written.
        if (!seats || !seats->isList()) continue;
        std::int64_t const game = intField(record, "game", 0);
        // Without a winner the -1 matches no seat whose empire number is 0 or more, so `won` is 0
        // for those.
        std::int64_t const winner = intField(record, "winner", -1);
        // The name is built from the game number and not read from the record: game 7 gives
        // games/game-0007.gam.
        std::string const save = csvField(fmt::format("games/game-{:04}.gam", game));
        for (Value const& seat : seats->list()) {
            std::int64_t const empire = intField(seat, "empire", 0);
            Value const* const alive = seat.isMap() ? seat.find("alive") : nullptr;
            // Looked up directly because intField would need a fallback number; a seat that has no
            // elimination number leaves its cell empty instead of showing one that could be taken
            // for real.
            Value const* const eliminated = seat.isMap() ? seat.find("eliminated") : nullptr;
            fmt::format_to(std::back_inserter(out), "{},{},{},{},{},{},{},{},{},{},{},{},{},{},{},{},{},{},{},{},{},{}\n",
                           game, intField(record, "seed", 0), csvField(textField(seat, "ai")), empire,
                           csvField(textField(seat, "race")), empire == winner ? 1 : 0, intField(seat, "score", 0),
                           intField(seat, "colonies", 0), intField(seat, "systems", 0),
                           intField(seat, "tech_levels", 0), intField(seat, "research", 0),
                           intField(seat, "ships", 0), alive && alive->isBool() && alive->asBool() ? 1 : 0,
                           eliminated && eliminated->isInt() ? fmt::format("{}", eliminated->asInt()) : "",
                           intField(seat, "battles_won", 0), intField(seat, "battles_lost", 0),
                           intField(seat, "failures", 0), intField(seat, "fallbacks", 0),
                           intField(record, "turns_played", 0), textField(record, "won_by"),
                           textField(record, "checksum"), save);
        }
    }
    return out;
}

// One row per player and turn, with the player's name repeated, so the rows can be filtered or
// grouped by either column.
std::string overTimeCsv(ArenaReport const& report) {
    std::string out = "turn,ai,seats,score,colonies,systems,ships,tech_levels,research,battles_won,battles_lost\n";
    for (std::string const& name : report.names) {
        ArenaPlayerStats const& s = statsOf(report, name);
        std::string const field = csvField(s.name);
        for (auto const& entry : s.series[kScore]) {
            // A lambda may not capture a structured binding under clang 14.
            auto const& turn = entry.first;
            auto const& scores = entry.second;
            // The positions passed below, 1 to 7, fall under the header's colonies to
            // battles_lost, so the order of a player's series must keep to those columns. Position
            // 0, the score, is already at hand in `scores`.
            auto const at = [&](std::size_t i) { return meanAt(s.series[i], turn); };
            fmt::format_to(std::back_inserter(out), "{},{},{},{:.1f},{:.2f},{:.2f},{:.2f},{:.2f},{:.1f},{:.3f},{:.3f}\n",
                           turn, field, countAt(s.series[kScore], turn), meanOf(scores), at(1), at(2), at(3), at(4),
                           at(5), at(6), at(7));
        }
    }
    return out;
}

// `seconds` appears only in report.json, so the three tables depend on the report alone.
void writeArenaReports(std::filesystem::path const& folder, ArenaReport const& report, double seconds) {
    // A report that cannot be written is simply missing; the others still go.
    (void)writeTextFile(folder / "report.json", reportJson(report, seconds));
    (void)writeTextFile(folder / "report.csv", reportCsv(report));
    (void)writeTextFile(folder / "games.csv", gamesCsv(report));
    (void)writeTextFile(folder / "over_time.csv", overTimeCsv(report));
}

}  // namespace vastrel::sdktool
