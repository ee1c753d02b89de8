#pragma once
// What an arena run leaves for people and programs once its games are over:
// report.json (everything, compact), report.csv (a line per player),
// games.csv (a line per seat of every game) and over_time.csv (each
// player's means turn by turn).

#include "script/value.h"
#include "tools/sdk/arena_results.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::sdktool {

struct ArenaReport {
    script::Value settings;          // the run's options, made before the first game
    std::vector<std::string> names;  // in --ai order; every list of the reports follows it
    ArenaStats players;              // an entry for every name
    std::vector<script::Value> games;  // result records in game order
    std::vector<std::string> failures;  // in the order they were seen
};

// The JSON literal of a text; "" when the text is not valid UTF-8.
[[nodiscard]] std::string jsonString(std::string_view text);

// Quoted, with quotes doubled, only when it holds a line feed, a quote or a
// comma.
[[nodiscard]] std::string csvField(std::string_view text);

// Compact JSON written as it goes, inside one top object.
class JsonWriter {
public:
    JsonWriter();
    JsonWriter& openObject();
    JsonWriter& openList();
    JsonWriter& close(char bracket);  // '}' or ']'
    JsonWriter& key(std::string_view name);
    JsonWriter& value(script::Value const& value);
    JsonWriter& value(double real);  // three decimals; null when not finite
    JsonWriter& value(std::string_view text);
    JsonWriter& value(char const* text) { return value(std::string_view(text)); }
    JsonWriter& value(std::int64_t number);
    JsonWriter& value(std::int32_t number) { return value(static_cast<std::int64_t>(number)); }
    // The text so far with the top object closed.
    [[nodiscard]] std::string finish();

private:
    void separate();

    std::string out_;
    bool first_ = true;
};

// The statistics the reports and the console summary share; 0 for none.
[[nodiscard]] double meanOf(std::vector<double> const& values);
[[nodiscard]] double medianOf(std::vector<double> values);
[[nodiscard]] double winRate(ArenaPlayerStats const& stats);
[[nodiscard]] double playerMsPerTurn(ArenaPlayerStats const& stats);

// The four files' texts, and the one call that writes them into `folder`;
// a file that cannot be written is left out silently.
[[nodiscard]] std::string reportJson(ArenaReport const& report, double seconds);
[[nodiscard]] std::string reportCsv(ArenaReport const& report);
[[nodiscard]] std::string gamesCsv(ArenaReport const& report);
[[nodiscard]] std::string overTimeCsv(ArenaReport const& report);
void writeArenaReports(std::filesystem::path const& folder, ArenaReport const& report, double seconds);

}  // namespace vastrel::sdktool
