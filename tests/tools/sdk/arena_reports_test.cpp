/*
 * Checks the text that an arena run leaves behind: CSV tables, a JSON report and a printed
 * summary. The small tests cover the quoting, number formats and averages that those outputs are
 * built from. The larger ones share reportOfOneGame, which builds one game record, folds it into
 * the player stats with addArenaResult and adds a failed game. Names with commas and quotes, an
 * early elimination and a player without a seat bring the edge cases into each output.
 */
#include "tools/sdk/arena_reports.h"

#include "tools/sdk/arena_summary.h"

#include "support/test_files.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>

namespace vastrel::sdktool {
namespace {

using script::Value;

TEST(ArenaReports, CsvFieldsAreQuotedOnlyWhenTheyMustBe) {
    struct Case {
        char const* text;
        char const* field;
    };
    // A comma, a quote or a line feed forces quotes, and inner quotes are doubled. A lone carriage
    // return or an empty text stays bare.
    Case const cases[] = {
        {"builtin", "builtin"}, {"a,b", "\"a,b\""},   {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"two\nlines", "\"two\nlines\""}, {"carriage\rreturn", "carriage\rreturn"}, {"", ""},
    };
    for (Case const& c : cases) EXPECT_EQ(csvField(c.text), c.field) << c.text;
}

TEST(ArenaReports, JsonStringsAreThoseOfTheJsonWriter) {
    EXPECT_EQ(jsonString("a,b"), "\"a,b\"");
    EXPECT_EQ(jsonString("say \"hi\""), "\"say \\\"hi\\\"\"");
    // The byte 0xff cannot occur in UTF-8, and the whole text is then replaced by an empty string,
    // not just the bad byte. The space after it also ends the hex escape in the literal.
    EXPECT_EQ(jsonString("\xff not UTF-8"), "\"\"");
}

TEST(ArenaReports, TheWriterSeparatesElementsAndWritesRealsWithThreeDecimals) {
    JsonWriter json;
    // Keys are written with no openObject first: the outer braces come from the writer itself, and
    // finish returns the completed text. The int64_t picks the whole-number form, 1 and not 1.000.
    json.key("a").value(std::int64_t{1});
    json.key("list").openList();
    // JSON has no notation for infinity or NaN, so both become null.
    json.value(0.5).value(std::numeric_limits<double>::infinity()).value(std::nan(""));
    json.openObject().key("x").value("y").close('}');
    json.close(']');
    // A Value that cannot be written as JSON becomes null here, unlike jsonString, which gives an
    // empty string.
    json.key("text").value(Value("\xff"));
    EXPECT_EQ(json.finish(), "{\"a\":1,\"list\":[0.500,null,null,{\"x\":\"y\"}],\"text\":null}");
}

TEST(ArenaReports, MediansMeansAndRates) {
    EXPECT_DOUBLE_EQ(meanOf({10, 40, 20, 30}), 25.0);
    // The input need not be sorted. For an even count the median is the mean of the middle two,
    // (20 + 30) / 2 = 25.
    EXPECT_DOUBLE_EQ(medianOf({10, 40, 20, 30}), 25.0);
    EXPECT_DOUBLE_EQ(medianOf({10, 20, 40}), 20.0);
    // Empty input gives 0 and not the NaN of 0 / 0, so a player without games still gets printable
    // numbers.
    EXPECT_DOUBLE_EQ(meanOf({}), 0.0);
    EXPECT_DOUBLE_EQ(medianOf({}), 0.0);
    ArenaPlayerStats none;
    EXPECT_DOUBLE_EQ(winRate(none), 0.0);
    EXPECT_DOUBLE_EQ(playerMsPerTurn(none), 0.0);
}

Value seat(std::string_view ai, std::int64_t empire, Value eliminated, Value::List scores) {
    Value series(Value::Map{});
    series.set("score", Value(std::move(scores)));
    Value s(Value::Map{});
    s.set("empire", empire);
    s.set("ai", ai);
    s.set("name", "Empire");
    s.set("race", "Race, of \"quotes\"");
    // Must come before the next line, which moves from eliminated.
    s.set("alive", eliminated.isNull());
    s.set("eliminated", std::move(eliminated));
    s.set("score", std::int64_t{30});
    s.set("series", std::move(series));
    return s;
}

// Two players named with a comma and a quote; one game, the second seat
// eliminated on turn 2; one failure.
ArenaReport reportOfOneGame() {
    ArenaReport report;
    report.settings = Value(Value::Map{});
    report.settings.set("games", std::int64_t{2});
    report.names = {"a,b", "say \"hi\"", "idle"};
    for (std::string const& name : report.names) {
        // The entries have to exist before addArenaResult runs, because it passes over seats whose
        // player is not in the stats.
        ArenaPlayerStats& stats = playerStats(report.players, name);
        stats.spec = "builtin";
    }
    Value record(Value::Map{});
    record.set("game", std::int64_t{7});
    record.set("seed", std::int64_t{8});
    record.set("turns_played", std::int64_t{3});
    record.set("winner", std::int64_t{0});
    record.set("won_by", "score");
    record.set("checksum", "00ff");
    record.set("seats", Value(Value::List{seat("a,b", 0, Value(), {Value(1), Value(2), Value(3)}),
                                          seat("say \"hi\"", 1, Value(2), {Value(5), Value(6)})}));
    addArenaResult(record, report.players);
    report.games.push_back(record);
    report.failures = {"game 1 (seed 9) failed (exit 1): see out/games/game-0001.log"};
    return report;
}

TEST(ArenaReports, GamesCsvHasALinePerSeatWithQuotedNamesAndAnEmptyEliminatedField) {
    std::string const csv = gamesCsv(reportOfOneGame());
    // Counts that the record lacks, such as colonies, are written as 0, while a null elimination
    // is an empty field. The save name comes from the game number padded to four digits, so 7
    // gives game-0007.gam.
    EXPECT_EQ(csv,
              "game,seed,ai,empire,race,won,score,colonies,systems,tech_levels,research,ships,alive,eliminated,"
              "battles_won,battles_lost,failures,fallbacks,turns_played,won_by,checksum,save\n"
              "7,8,\"a,b\",0,\"Race, of \"\"quotes\"\"\",1,30,0,0,0,0,0,1,,0,0,0,0,3,score,00ff,games/game-0007.gam\n"
              "7,8,\"say \"\"hi\"\"\",1,\"Race, of \"\"quotes\"\"\",0,30,0,0,0,0,0,0,2,0,0,0,0,3,score,00ff,"
              "games/game-0007.gam\n");
}

TEST(ArenaReports, ReportCsvAndOverTimeFollowTheNamesOrder) {
    ArenaReport const report = reportOfOneGame();
    std::string const csv = reportCsv(report);
    // The leading line feed ties the match to the start of a row, so the name has to be the first
    // column.
    EXPECT_NE(csv.find("\n\"a,b\",builtin,1,1,1,1.000,30.0,30.0,"), std::string::npos) << csv;
    EXPECT_NE(csv.find("\n\"say \"\"hi\"\"\",builtin,1,1,0,0.000,30.0,30.0,"), std::string::npos) << csv;
    // A player without a seat: zero in every column's own format.
    EXPECT_NE(csv.find("\nidle,builtin,0,0,0,0.000,0.0,0.0,0.00,0.00,0.00,0.0,0.00,0,0,0,0,0,0,0,0.000,1500.0,0.000,0,0\n"),
              std::string::npos)
        << csv;

    // Rows end with each player's series: three turns for the first, two for the one eliminated on
    // turn 2, none for idle. The score is that turn's sample, not the final 30.
    EXPECT_EQ(overTimeCsv(report),
              "turn,ai,seats,score,colonies,systems,ships,tech_levels,research,battles_won,battles_lost\n"
              "1,\"a,b\",1,1.0,0.00,0.00,0.00,0.00,0.0,0.000,0.000\n"
              "2,\"a,b\",1,2.0,0.00,0.00,0.00,0.00,0.0,0.000,0.000\n"
              "3,\"a,b\",1,3.0,0.00,0.00,0.00,0.00,0.0,0.000,0.000\n"
              "1,\"say \"\"hi\"\"\",1,5.0,0.00,0.00,0.00,0.00,0.0,0.000,0.000\n"
              "2,\"say \"\"hi\"\"\",1,6.0,0.00,0.00,0.00,0.00,0.0,0.000,0.000\n");
}

TEST(ArenaReports, ReportJsonIsOneCompactLineWithoutTheSeatsSeries) {
    ArenaReport const report = reportOfOneGame();
    std::string const json = reportJson(report, 1.5);
    // For an empty text, find and size() - 1 would both equal npos and the next check would pass,
    // so emptiness is ruled out first.
    ASSERT_FALSE(json.empty());
    EXPECT_EQ(json.find('\n'), json.size() - 1);
    EXPECT_EQ(json.find("\"series\""), std::string::npos);
    EXPECT_NE(json.find("{\"arena\":{\"games\":2},\"seconds\":1.500,\"failed_games\":[\"game 1 (seed 9) failed"),
              std::string::npos);
    EXPECT_NE(json.find("{\"name\":\"a,b\",\"spec\":\"builtin\""), std::string::npos);
    EXPECT_NE(json.find("{\"name\":\"say \\\"hi\\\"\""), std::string::npos);
    // The empty over_time list is that of idle, which has no samples.
    EXPECT_NE(json.find("\"elo\":1500.000,\"over_time\":[]}"), std::string::npos) << json;
    // The report's own records keep their series for games.csv.
    EXPECT_NE(report.games.front().find("seats")->list().front().find("series"), nullptr);
}

TEST(ArenaReports, TheSummaryTableAndItsClosingLines) {
    vastrel::test::TempFolder temp;
    ArenaReport report = reportOfOneGame();
    // Longer than the name column; the table cuts it to 40 characters, which the search for 41 in
    // a row confirms.
    report.names.push_back(std::string(45, 'n'));
    playerStats(report.players, report.names.back());
    std::filesystem::path const file = temp.path() / "summary.txt";
    std::FILE* out = std::fopen(file.string().c_str(), "wb");
    ASSERT_NE(out, nullptr);
    printArenaSummary(report, "out", 2.25, out);
    // Closing flushes the buffered text, without which the file could be read back incomplete.
    std::fclose(out);
    std::string const text = vastrel::test::readFile(file);
    std::string const w40(40, 'n');
    EXPECT_NE(text.find("\n" + w40 + "     0     0   0.0%         0         0      0.0     0.0    0.0    0.0    0/0  "
                        "      0    0/0        0.00  1500.0\n"),
              std::string::npos)
        << text;
    EXPECT_EQ(text.find(std::string(41, 'n')), std::string::npos);
    // The count is of the games recorded, 1, not the 2 in the settings. 2.25 is an exact tie at
    // one decimal and is rounded to the even digit, 2.2.
    EXPECT_NE(text.find("\n1 games in 2.2 s; report in out (report.json, report.csv, games.csv, over_time.csv)\n"
                        "1 games failed: game 1 (seed 9) failed (exit 1): see out/games/game-0001.log\n"),
              std::string::npos)
        << text;
}

}  // namespace
}  // namespace vastrel::sdktool
