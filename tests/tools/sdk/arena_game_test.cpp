/*
 * Plays single arena games from their description files, most of them through the vastrel-sdk
 * program and one by calling runArenaGame directly. Each test starts from a valid description made
 * by describeArenaGame, changes single fields and writes it to a temporary folder. The program
 * reads the file, checks the kinds of its fields, plays, then writes the saved game and the result
 * to the paths the description names. The tests tell the stages apart by exit status: 2 for a
 * description that cannot be used, 1 for a game that fails.
 */
#include "tools/sdk/arena_game.h"

#include "game/codec/saved_game.h"
#include "script/json.h"
#include "tools/sdk/arena_description.h"
#include "tools/sdk/arena_files.h"
#include "tools/sdk/data_set.h"
#include "tools/sdk/game_folder.h"

#include "sdk_program.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace vastrel::sdktool {
namespace {

namespace fs = std::filesystem;
using script::Value;
using test::runSdkProgram;

fs::path const kSample = fs::path(VASTREL_TEST_DATA) / "classic";
std::string const kAskForDescription =
    "vastrel-sdk: arena-game needs the game's description (DIR/games/game-NNNN.json)\n";

// Game 0 of a run of two built-in players on the sample data set, its files
// under `out`.
Value gameOfTwo(fs::path const& out, std::int64_t turns) {
    // The seed is left at its default, which the results show to be 1. The folder `out` need not
    // hold anything yet, as this only builds paths under it.
    ArenaRun run;
    run.turns = turns;
    run.dataFolder = kSample;
    run.outFolder = out;
    run.seats = 2;
    ArenaPlayer builtIn;
    builtIn.name = "builtin";
    builtIn.spec = "builtin";
    // One player for two seats: the seating wraps round, so it holds both.
    run.players = {builtIn};
    return describeArenaGame(run, 0);
}

fs::path writeDescription(Value const& description, fs::path const& path) {
    // EXPECT rather than ASSERT, because an ASSERT returns without a value and cannot stand in a
    // function that gives a path back.
    EXPECT_EQ(writeTextFile(path, script::toJson(description, true).value() + "\n"), std::nullopt);
    return path;
}

TEST(ArenaGame, TheCommandLineNamesOneDescription) {
    // No description and two descriptions get the same answer: the subcommand takes exactly one.
    test::Outcome const none = runSdkProgram({"arena-game"});
    EXPECT_EQ(none.status, 2);
    EXPECT_EQ(none.out, "");
    EXPECT_EQ(none.err, kAskForDescription);
    test::Outcome const two = runSdkProgram({"arena-game", "a.json", "b.json"});
    EXPECT_EQ(two.status, 2);
    EXPECT_EQ(two.err, kAskForDescription);

    vastrel::test::TempFolder temp;
    std::string const missing = (temp.path() / "game-0000.json").string();
    test::Outcome const absent = runSdkProgram({"arena-game", missing});
    EXPECT_EQ(absent.status, 2);
    EXPECT_EQ(absent.err, "vastrel-sdk: " + missing + ": no such file\n");
}

TEST(ArenaGame, GamesThatCannotStartLeaveNoFiles) {
    vastrel::test::TempFolder temp;
    fs::path const setup = temp.write("setup.toml", "[[empire]]\n[[empire]]\n[[empire]]\n[[empire]]\n");
    // The description has two seats; repeating the first makes three, against the setup's four
    // empires. The clash can only be seen once the setup file is read, so it is the game's fault
    // and not the command line's.
    Value threeSeats = gameOfTwo(temp.path(), 3);
    threeSeats.set("setup", setup.string());
    Value::List seats = threeSeats.find("seats")->list();
    seats.push_back(seats.front());
    threeSeats.set("seats", Value(seats));

    Value badController = gameOfTwo(temp.path(), 3);
    // The list is copied out, changed and set again, since the copy does not reach back into the
    // description.
    seats = badController.find("seats")->list();
    seats[1].set("controller", "external:x");
    badController.set("seats", Value(seats));

    Value noSeats = gameOfTwo(temp.path(), 3);
    noSeats.set("seats", "builtin");

    Value wrongTurns = gameOfTwo(temp.path(), 3);
    wrongTurns.set("turns", "two");
    Value manyTurns = gameOfTwo(temp.path(), 3);
    // One above the upper limit of 100000, so the limit itself is what is tested.
    manyTurns.set("turns", std::int64_t{100001});
    Value wrongSave = gameOfTwo(temp.path(), 3);
    wrongSave.set("save", std::int64_t{5});
    Value wrongRaces = gameOfTwo(temp.path(), 3);
    // One wrong element spoils the whole list here, where textListField would only skip it.
    wrongRaces.set("races", Value(Value::List{Value("Korvane"), Value(std::int64_t{4})}));

    // The description lies beside "games" and not in it. That folder can then exist only if the
    // program made it, which the last check of the loop relies on.
    fs::path const path = temp.path() / "description.json";
    // A description that cannot be read is the command line's fault (2); one
    // that reads but cannot be played is the game's (1).
    struct Case {
        Value description;
        int status;
        std::string err;
    };
    std::string const shown = "vastrel-sdk: " + path.string() + ": ";
    Case const cases[] = {
        {threeSeats, 1, "vastrel-sdk: the setup has 4 empires for 3 seats\n"},
        {badController, 1, "vastrel-sdk: the description's controller 'external:x' is not one\n"},
        {noSeats, 2, shown + "'seats' should be a list of the game's seats\n"},
        {wrongTurns, 2, shown + "'turns' should be a whole number from 1 to 100000\n"},
        {manyTurns, 2, shown + "'turns' should be a whole number from 1 to 100000\n"},
        {wrongSave, 2, shown + "'save' should be text\n"},
        {wrongRaces, 2, shown + "'races' should be a list of texts\n"},
    };
    for (Case const& c : cases) {
        // Each case overwrites the same file, so the expected messages can share one path.
        writeDescription(c.description, path);
        test::Outcome const outcome = runSdkProgram({"arena-game", path.string()});
        EXPECT_EQ(outcome.status, c.status) << c.err;
        EXPECT_EQ(outcome.err, c.err);
        EXPECT_FALSE(fs::exists(temp.path() / "games")) << c.err;
    }
}

TEST(ArenaGame, AGameOfTwoLeavesItsRecordAndSavedGame) {
    vastrel::test::TempFolder temp;
    Value const description = gameOfTwo(temp.path(), 3);
    // Here the description goes into "games", where a real run keeps it, next to the files the
    // game will write.
    fs::path const path = writeDescription(description, temp.path() / "games" / "game-0000.json");
    test::Outcome const outcome = runSdkProgram({"arena-game", path.string()});
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.err, "");

    fs::path const resultPath = temp.path() / "games" / "game-0000.result.json";
    std::string const text = vastrel::test::readFile(resultPath);
    ASSERT_FALSE(text.empty());
    // The first newline is also the last byte, so there is exactly one and nothing follows it.
    EXPECT_EQ(text.find('\n'), text.size() - 1) << "one line of compact JSON";
    JsonFileResult const record = readJsonFile(resultPath);
    ASSERT_TRUE(record) << record.error();
    // The default -1 is no valid value for these fields, so a missing field fails the check
    // instead of passing as 0.
    EXPECT_EQ(intField(record.value(), "game", -1), 0);
    EXPECT_EQ(intField(record.value(), "seed", -1), 1);
    EXPECT_EQ(intField(record.value(), "turns_played", -1), 3);
    Value::List const& seats = record.value().find("seats")->list();
    ASSERT_EQ(seats.size(), 2u);
    EXPECT_EQ(textField(seats[0], "ai"), "builtin");
    EXPECT_EQ(textField(seats[1], "ai"), "builtin");
    // One score for each of the three turns played.
    EXPECT_EQ(seats[0].find("series")->find("score")->list().size(), 3u);

    // The data set is opened again on its own, to have rules to hold against the ones noted in the
    // saved game.
    DataSetResult const dataSet = openDataSet(kSample.string(), {});
    ASSERT_TRUE(dataSet) << dataSet.error();
    auto const saved = game::loadSavedGame(temp.path() / "games" / "game-0000.gam");
    ASSERT_TRUE(saved) << saved.error();
    EXPECT_EQ(saved.value().header.gameName, "Arena game 0 (seed 1)");
    EXPECT_FALSE(saved.value().header.dataSet.empty());
    EXPECT_TRUE(saved.value().header.matchesDataSet(*dataSet.value().rules));
    // Compared with "final_turn", the game's own turn number, and not with "turns_played", which
    // counts the turns of this run.
    EXPECT_EQ(saved.value().state.turn, intField(record.value(), "final_turn", -1));
}

TEST(ArenaGame, AnEmptySavePathSavesNothingAndAnEmptyResultPathFails) {
    vastrel::test::TempFolder temp;
    Value noSave = gameOfTwo(temp.path(), 1);
    // An empty path is still text, so it passes the check on kinds that refuses a number in the
    // same field.
    noSave.set("save", "");
    fs::path const path = writeDescription(noSave, temp.path() / "games" / "game-0000.json");
    test::Outcome const saved = runSdkProgram({"arena-game", path.string()});
    EXPECT_EQ(saved.status, 0) << saved.err;
    EXPECT_TRUE(fs::exists(temp.path() / "games" / "game-0000.result.json"));
    EXPECT_FALSE(fs::exists(temp.path() / "games" / "game-0000.gam"));

    Value noResult = gameOfTwo(temp.path(), 1);
    noResult.set("result", "");
    // The second description replaces the first in the same folder, where the first game's result
    // still lies. That is why this half looks at status and message and not at which files exist.
    writeDescription(noResult, path);
    test::Outcome const unwritten = runSdkProgram({"arena-game", path.string()});
    EXPECT_EQ(unwritten.status, 1);
    EXPECT_EQ(unwritten.out, "");
    // The path before the colon is empty, which leaves ": could not be written". The game was
    // played by then, so the status is 1.
    EXPECT_EQ(unwritten.err, "vastrel-sdk: : could not be written\n");
}

TEST(ArenaGame, MissingAndWrongValuesPlayTheDefaults) {
    vastrel::test::TempFolder temp;
    Value description = gameOfTwo(temp.path(), 3);
    // The map is rebuilt without "turns", so that the field is truly absent and not merely null.
    Value::Map entries;
    for (script::Entry const& entry : description.map()) {
        if (entry.key != "turns") entries.push_back(entry);
    }
    description = Value(std::move(entries));
    description.set("mods", "not a list");
    // Called directly because the program would refuse these values before playing. The function
    // itself falls back: "mods" as text counts as no mods, and missing turns as 100.
    ArenaGameResult const played = runArenaGame(description, false);
    ASSERT_TRUE(played) << played.error();
    bool const over = played.value().find("game_over")->asBool();
    std::int64_t const turns = intField(played.value(), "turns_played", -1);
    // A game that is decided early may stop before turn 100; otherwise it must have used them all.
    EXPECT_TRUE(over ? turns <= 100 : turns == 100) << turns;
    // The description still names a save path, so it is the false argument that keeps the game
    // from being saved.
    EXPECT_FALSE(fs::exists(temp.path() / "games" / "game-0000.gam"));
}

}  // namespace
}  // namespace vastrel::sdktool
