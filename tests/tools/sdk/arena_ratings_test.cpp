/*
 * Checks how a finished game moves players' ratings and how those ratings travel to and from a
 * JSON file. The tests that need players fill an ArenaStats with named entries, let rateArenaGame,
 * readRatings or writeRatingsFile work on it, and compare the stats, file text or message that
 * results. In memory a rating is a double, while the file holds whole tenths, with ratingTenths
 * doing the rounding and bounding between them. The tests that touch the disk each make their own
 * temporary folder, so no state passes between them.
 */
#include "tools/sdk/arena_ratings.h"

#include "script/json.h"

#include "support/test_files.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

namespace vastrel::sdktool {
namespace {

namespace fs = std::filesystem;
using script::Value;

// The result is unwrapped without a check, so the text passed in has to be valid JSON.
Value json(std::string_view text) { return script::parseJson(text).value(); }

ArenaStats players(std::initializer_list<std::string_view> names) {
    ArenaStats stats;
    // Called for its effect: it adds an entry for the name, which the later stats.at(name) calls
    // need because at throws on a missing key.
    for (std::string_view name : names) playerStats(stats, name);
    return stats;
}

TEST(ArenaRatings, GamesMoveTheRatingsPairByPair) {
    struct Case {
        std::string_view record;
        std::vector<std::pair<std::string, double>> ratings;  // after the game
        std::vector<std::pair<std::string, std::int64_t>> games;
    };
    // Pairs are scored from the ratings held before the game, and K is 32 divided by the seats
    // less one. With three seats, a wins two pairs for 2 * 16 * 0.5 = 16, while b loses 8 to a and
    // nothing to c. With four seats K is 32/3, and b beats both seats of a, so a loses 2 * 32/3 *
    // 0.5 = 32/3 but has one rated game.
    Case const cases[] = {
        // The winner of two equal players gains half of K = 32.
        {R"({"winner":0,"seats":[{"empire":0,"ai":"a"},{"empire":1,"ai":"b"}]})",
         {{"a", 1516.0}, {"b", 1484.0}},
         {{"a", 1}, {"b", 1}}},
        // Without a winner the survivor wins the pair, then the higher score.
        {R"({"seats":[{"empire":0,"ai":"a","alive":false,"score":9},{"empire":1,"ai":"b","alive":true}]})",
         {{"a", 1484.0}, {"b", 1516.0}},
         {{"a", 1}, {"b", 1}}},
        {R"({"winner":null,"seats":[{"ai":"a","alive":true,"score":2},{"ai":"b","alive":true,"score":3}]})",
         {{"a", 1484.0}, {"b", 1516.0}},
         {{"a", 1}, {"b", 1}}},
        // Three seats: K = 16; the tied pair b-c counts a half each.
        {R"({"winner":0,"seats":[{"empire":0,"ai":"a"},{"empire":1,"ai":"b","alive":true},)"
         R"({"empire":2,"ai":"c","alive":true}]})",
         {{"a", 1516.0}, {"b", 1492.0}, {"c", 1492.0}},
         {{"a", 1}, {"b", 1}, {"c", 1}}},
        // One player in every seat: no pair is rated.
        {R"({"winner":0,"seats":[{"empire":0,"ai":"a"},{"empire":1,"ai":"a"}]})",
         {{"a", 1500.0}, {"b", 1500.0}},
         {{"a", 0}, {"b", 0}}},
        // A player of another run drops out of its pairs but still counts for K;
        // a player of two seats is rated once.
        {R"({"winner":1,"seats":[{"empire":0,"ai":"a"},{"empire":1,"ai":"b"},{"empire":2,"ai":"x"},)"
         R"({"empire":3,"ai":"a"}]})",
         {{"a", 1500.0 - 32.0 / 3.0}, {"b", 1500.0 + 32.0 / 3.0}},
         {{"a", 1}, {"b", 1}}},
        // Seats that are not a list rate nothing.
        {R"({"winner":0,"seats":{"ai":"a"}})", {{"a", 1500.0}}, {{"a", 0}}},
    };
    for (Case const& c : cases) {
        // Fresh stats for each case keep every player at 1500 with no games, which the expected
        // numbers assume.
        ArenaStats stats = players({"a", "b", "c"});
        rateArenaGame(json(c.record), stats);
        for (auto const& [name, rating] : c.ratings) EXPECT_NEAR(stats.at(name).rating, rating, 1e-9) << c.record;
        for (auto const& [name, games] : c.games) EXPECT_EQ(stats.at(name).ratedGames, games) << c.record;
    }
}

TEST(ArenaRatings, TheExpectedScoreFollowsTheRatingGap) {
    ArenaStats stats = players({"a", "b"});
    stats.at("a").rating = 1900.0;
    rateArenaGame(json(R"({"winner":0,"seats":[{"empire":0,"ai":"a"},{"empire":1,"ai":"b"}]})"), stats);
    // The gap of 400 points gives an exponent of (1500 - 1900) / 400 = -1, so a is expected to
    // score 1 / 1.1, about 0.909. Its win then earns about 2.91 points, and b loses the same
    // amount.
    double const expected = 1.0 / (1.0 + std::pow(10.0, -1.0));
    EXPECT_NEAR(stats.at("a").rating, 1900.0 + (1.0 - expected) * 32.0, 1e-9);
    EXPECT_NEAR(stats.at("b").rating, 1500.0 - (1.0 - expected) * 32.0, 1e-9);
}

TEST(ArenaRatings, TheFileKeepsOtherPlayersAndIsReadBack) {
    test::TempFolder temp;
    // The two entries for b show that the later one counts: 14000 tenths and 3 games, not the
    // default rating and 2 games of the first. The player old has no entry in the stats below.
    fs::path const path = temp.write("ratings.json", R"({"ratings":[)"
                                                     R"({"name":"old","elo_tenths":16001,"games":9,"note":"kept"},)"
                                                     R"({"name":"b","games":2},)"
                                                     R"({"name":"b","elo_tenths":14000,"games":3}]})");
    ArenaStats stats = players({"a", "b"});
    // An empty optional means success; a value would be the text of the refusal.
    EXPECT_EQ(readRatings(path, stats), std::nullopt);
    EXPECT_EQ(stats.at("a").rating, 1500.0);
    EXPECT_EQ(stats.at("b").rating, 1400.0);
    EXPECT_EQ(stats.at("b").ratedGames, 3);

    // 1512.25 is exact in binary, so its 15122.5 tenths are a true tie, written as 15123.
    stats.at("a").rating = 1512.25;
    stats.at("a").ratedGames = 1;
    // Ties round away from zero: -2.5 tenths become -3, where adding a half and taking the floor
    // would give -2.
    EXPECT_EQ(ratingTenths(-0.25), -3);
    ASSERT_TRUE(writeRatingsFile(path, stats));
    // The whole text is compared, which fixes the order by name, the indentation and the final
    // newline. The duplicate b has become one entry, and old keeps even its note, a key that the
    // ratings themselves do not use.
    EXPECT_EQ(test::readFile(path), R"({
  "ratings": [
    {
      "name": "a",
      "elo_tenths": 15123,
      "games": 1
    },
    {
      "name": "b",
      "elo_tenths": 14000,
      "games": 3
    },
    {
      "name": "old",
      "elo_tenths": 16001,
      "games": 9,
      "note": "kept"
    }
  ]
}
)");

    // A missing elo_tenths is the starting rating; no file at all loads nothing.
    fs::path const sparse = temp.write("sparse.json", R"({"ratings":[{"name":"a","games":4}]})");
    ArenaStats fresh = players({"a"});
    // A value unlike the default shows that a missing elo_tenths sets the rating to 1500 and does
    // not just leave the old one.
    fresh.at("a").rating = 1.0;
    EXPECT_EQ(readRatings(sparse, fresh), std::nullopt);
    EXPECT_EQ(fresh.at("a").rating, 1500.0);
    EXPECT_EQ(fresh.at("a").ratedGames, 4);
    EXPECT_EQ(readRatings(temp.path() / "none.json", fresh), std::nullopt);
    EXPECT_EQ(fresh.at("a").rating, 1500.0);
}

// A file that is there but cannot be used is refused whole, before a game
// is played, so that the run cannot rewrite it from its own games alone.
TEST(ArenaRatings, AFileThatCannotBeUsedIsRefusedWhole) {
    test::TempFolder temp;
    struct Case {
        std::string text;
        std::string why;
    };
    std::string const kept = " (the ratings file is left as it is)";
    // The reasons are compared as prefixes, so the first case can stop before the parser's own
    // wording. Entries are counted from 1 in the messages: the bad games value in the second entry
    // is reported as rating 2.
    for (Case const& c : {
             Case{R"({"ratings":[{"name":"a","elo_tenths":15100,"games":1},]})", "ratings.json: "},
             Case{R"({"ratings":{}})", "ratings.json: not a ratings file"},
             Case{R"([])", "ratings.json: not a ratings file"},
             Case{R"({"ratings":[{"elo_tenths":1}]})", "ratings.json: rating 1 has no \"name\" text"},
             Case{R"({"ratings":[{"name":"a"},{"name":"b","games":"x"}]})",
                  "ratings.json: rating 2: \"games\" should be a whole number from 0 to 9007199254740992"},
             Case{R"({"ratings":[{"name":"a","games":-1}]})",
                  "ratings.json: rating 1: \"games\" should be a whole number from 0 to 9007199254740992"},
             Case{R"({"ratings":[{"name":"a","elo_tenths":9223372036854775807}]})",
                  "ratings.json: rating 1: \"elo_tenths\" should be a whole number from -1000000 to 1000000"},
             Case{R"({"ratings":[{"name":"a","elo_tenths":"1500"}]})",
                  "ratings.json: rating 1: \"elo_tenths\" should be a whole number from -1000000 to 1000000"},
         }) {
        fs::path const path = temp.write("ratings.json", c.text);
        ArenaStats stats = players({"a", "b"});
        std::optional<std::string> const refused = readRatings(path, stats);
        // Has to be an ASSERT, as the lines below dereference the optional.
        ASSERT_TRUE(refused.has_value()) << c.text;
        // Cuts off whatever stands before the file name, such as the temporary folder, which
        // differs from run to run.
        std::string const shown = refused->substr(refused->find("ratings.json"));
        EXPECT_EQ(shown.rfind(c.why, 0), 0U) << *refused;
        EXPECT_TRUE(shown.ends_with(kept)) << *refused;
        EXPECT_EQ(stats.at("a").rating, 1500.0) << c.text;
    }
}

TEST(ArenaRatings, TenthsOfAnyRatingStayWithinTheFilesBounds) {
    // The bound has to apply before the conversion to an integer, because converting a double that
    // the integer type cannot hold is undefined behaviour.
    EXPECT_EQ(ratingTenths(1e300), kMostRatingTenths);
    EXPECT_EQ(ratingTenths(-1e300), -kMostRatingTenths);
    EXPECT_EQ(ratingTenths(1512.25), 15123);
}

TEST(ArenaRatings, AFailedWriteLeavesTheOldFileAndSaysSo) {
    test::TempFolder temp;
    fs::path const path = temp.path() / "ratings.json";
    std::string const old = "{\"ratings\": []}\n";
    test::writeFile(path, old);
    // A folder where the new file is first written stops the write, even for
    // the superuser, as a full disk would.
    fs::create_directories(temp.path() / "ratings.json.tmp");
    ArenaStats stats = players({"a"});
    // Capture surrounds just the write, and the result is kept in a variable so that the checks
    // run after stderr has been restored.
    testing::internal::CaptureStderr();
    bool const written = writeRatingsFile(path, stats);
    std::string const err = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(written);
    // The new text goes to ratings.json.tmp first, so a failure there leaves the old file's bytes
    // as they were.
    EXPECT_EQ(test::readFile(path), old);
    EXPECT_EQ(err.rfind("vastrel-sdk: ", 0), 0u) << err;
    EXPECT_NE(err.find("cannot write the file"), std::string::npos) << err;
}

}  // namespace
}  // namespace vastrel::sdktool
