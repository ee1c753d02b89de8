/*
 * Checks both halves of an arena result's path: arenaResultRecord turns a match result and its
 * description into a JSON record, and addArenaResult folds such a record into the per-player
 * stats. The first test compares the complete record text, so key order and number formats count
 * as well as values. The second feeds in hand-written records with odd or missing values to show
 * what is counted, skipped or read as zero.
 */
#include "tools/sdk/arena_results.h"

#include "script/json.h"

#include <gtest/gtest.h>

namespace vastrel::sdktool {
namespace {

using script::Value;

Value json(std::string_view text) { return script::parseJson(text).value(); }

// The false asks for the form without line breaks or indentation, which lets the expected text be
// written as one string.
std::string compact(Value const& value) { return script::toJson(value, false).value(); }

sdk::MatchResult twoEmpires() {
    sdk::MatchResult result;
    result.seed = 9;
    result.turnsPlayed = 2;
    result.winner = 1;
    result.wonBy = "score";
    result.checksum = 255;
    // Just below two million, so that ms comes out as 1: the division drops the remainder. In the
    // same way the playerTime of 999 gives 0 us and the turnTimeMax of 2500 gives 2.
    result.elapsed = 1'999'999;
    result.finalState.turn = 3;
    sdk::SeatResult first;
    first.empire = 0;
    first.name = "First";
    first.race = "Humans";
    first.playerTime = 999;
    first.turnTimeMax = 2'500;
    first.errors = {"turn 1: late"};
    first.eliminated = 2;
    sdk::TurnSample sample;
    sample.alive = true;
    sample.score = 10;
    sample.colonies = 1;
    sample.battlesWon = 1;
    first.series.push_back(sample);
    // push_back stored a copy, so the sample can be reused for turn 2 without changing turn 1.
    sample.alive = false;
    sample.score = 0;
    sample.colonies = 0;
    sample.battlesWon = 0;
    first.series.push_back(sample);
    sdk::SeatResult second;
    second.empire = 1;
    second.name = "Second";
    second.race = "Others";
    result.seats = {first, second};
    return result;
}

TEST(ArenaResults, TheRecordHoldsEveryKeyInOrder) {
    Value const description = json(R"({"game":4,"seats":[{"ai":"a"},{"ai":7}]})");
    // Seats are matched to the description by position, and ai is copied as it stands, so the
    // number 7 stays a number. The first seat's score is 0, as in its last sample, though its
    // series begins with 10. The checksum 255 is padded to 16 hex digits.
    EXPECT_EQ(compact(arenaResultRecord(description, twoEmpires())),
              R"({"game":4,"seed":9,"turns_played":2,"final_turn":3,"game_over":false,"winner":1,"won_by":"score",)"
              R"("checksum":"00000000000000ff","ms":1,"seats":[)"
              R"({"empire":0,"ai":"a","name":"First","race":"Humans","alive":false,"eliminated":2,"score":0,)"
              R"("colonies":0,"systems":0,"planets":0,"population":0,"ships":0,"bases":0,"units":0,"tech_levels":0,)"
              R"("research":0,"battles_won":0,"battles_lost":0,"battles_drawn":0,"requests":0,"replayed":0,)"
              R"("failures":0,"fallbacks":0,"player_us":0,"turn_us_max":2,"planning_budget_max":0,)"
              R"("call_budget_max":0,"errors":["turn 1: late"],"series":{"score":[10,0],"colonies":[1,0],)"
              R"("systems":[0,0],"ships":[0,0],"tech_levels":[0,0],"research":[0,0],"battles_won":[1,0],)"
              R"("battles_lost":[0,0]}},)"
              // A seat that never played a turn stands, with nothing counted.
              R"({"empire":1,"ai":7,"name":"Second","race":"Others","alive":true,"eliminated":null,"score":0,)"
              R"("colonies":0,"systems":0,"planets":0,"population":0,"ships":0,"bases":0,"units":0,"tech_levels":0,)"
              R"("research":0,"battles_won":0,"battles_lost":0,"battles_drawn":0,"requests":0,"replayed":0,)"
              R"("failures":0,"fallbacks":0,"player_us":0,"turn_us_max":0,"planning_budget_max":0,)"
              R"("call_budget_max":0,"errors":[],"series":{"score":[],"colonies":[],"systems":[],"ships":[],)"
              R"("tech_levels":[],"research":[],"battles_won":[],"battles_lost":[]}}]})");

    sdk::MatchResult undecided = twoEmpires();
    // A negative winner means nobody won and is written as null, as are the game and ai that an
    // empty description cannot supply.
    undecided.winner = -1;
    Value const record = arenaResultRecord(json("{}"), undecided);
    EXPECT_TRUE(record.find("game")->isNull());
    EXPECT_TRUE(record.find("winner")->isNull());
    EXPECT_TRUE(record.find("seats")->list()[0].find("ai")->isNull());
}

ArenaStats players(std::initializer_list<std::string_view> names) {
    ArenaStats stats;
    for (std::string_view name : names) playerStats(stats, name);
    return stats;
}

TEST(ArenaResults, RecordsFoldIntoThePlayersOfTheRun) {
    ArenaStats stats = players({"a", "b"});
    // "a" holds two seats, one of them the winner's; "z" is of another run.
    Value const record = json(R"({"winner":2,"turns_played":5,"seats":[)"
                              R"({"empire":0,"ai":"a","score":3,"battles_won":2,"eliminated":4,"turn_us_max":9,)"
                              R"("series":{"score":[5,null,7]}},)"
                              R"({"empire":1,"ai":"b","score":"x","requests":6,"eliminated":null},)"
                              R"({"empire":2,"ai":"a","score":8,"battles_won":1,"turn_us_max":4,)"
                              R"("series":{"score":[1],"ships":"none"}},)"
                              R"({"empire":3,"ai":"z","score":100}]})");
    addArenaResult(record, stats);
    // Some totals count the player and others its seats: two seats make one game, but two scores
    // and 2 * 5 = 10 turns. Battles add up to 2 + 1, while the longest turn is the larger of 9 and
    // 4.
    ArenaPlayerStats const& a = stats.at("a");
    EXPECT_EQ(a.games, 1);
    EXPECT_EQ(a.seats, 2);
    EXPECT_EQ(a.wins, 1);
    EXPECT_EQ(a.eliminations, 1);
    EXPECT_EQ(a.score, (std::vector<double>{3, 8}));
    EXPECT_EQ(a.battlesWon, 3);
    EXPECT_EQ(a.turns, 10);
    EXPECT_EQ(a.longestTurnUs, 9);
    // Positions count from 1, and the null is skipped without moving what follows, so 7 stays at
    // position 3. Position 1 gathers the first value of both seats.
    EXPECT_EQ(a.series[0], (SeriesByPosition{{1, {5, 1}}, {3, {7}}}));
    // The ships series was a text and not a list, so it adds nothing.
    EXPECT_TRUE(a.series[3].empty());
    ArenaPlayerStats const& b = stats.at("b");
    EXPECT_EQ(b.games, 1);
    EXPECT_EQ(b.wins, 0);
    EXPECT_EQ(b.eliminations, 0);
    // A score that is not a number still takes its place in the list, as 0.
    EXPECT_EQ(b.score, (std::vector<double>{0}));
    EXPECT_EQ(b.requests, 6);
    // The seat of z did not create an entry.
    EXPECT_EQ(stats.size(), 2u);

    // No winner, or no seats at all.
    addArenaResult(json(R"({"winner":null,"seats":[{"empire":0,"ai":"b"}]})"), stats);
    addArenaResult(json(R"({"winner":0,"seats":{"ai":"b"}})"), stats);
    // Only the first of the two records counts as a game for b; the second has no list of seats.
    EXPECT_EQ(stats.at("b").games, 2);
    EXPECT_EQ(stats.at("b").wins, 0);
    // Folding a record leaves the rating alone; rateArenaGame is what moves it.
    EXPECT_EQ(stats.at("b").rating, 1500.0);
}

}  // namespace
}  // namespace vastrel::sdktool
