/*
 * Checks the JSON description the arena writes for each game of a run. describeArenaGame takes the
 * whole run and a game number and fills in that game's seed, file paths and seating. The helpers
 * build a small run of three players, which each test changes in the one respect it looks at. One
 * test fixes the full text, key order included; the others read single fields back from the value.
 */
#include "tools/sdk/arena_description.h"

#include "core/text_encoding.h"
#include "script/json.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace vastrel::sdktool {
namespace {

using script::Value;

// The controller is given apart from the spec, so that a test can start from a controller that
// differs from what the description should show. It must be one the game can parse, since the
// result is unwrapped unchecked.
ArenaPlayer player(std::string name, std::string spec, std::string_view controller, std::string command = {}) {
    ArenaPlayer p;
    p.name = std::move(name);
    p.spec = std::move(spec);
    p.computerPlayer = game::parseComputerPlayer(controller).value();
    p.command = std::move(command);
    return p;
}

// Seed 41 rather than the default makes the step from game to game visible, and three different
// names show who sits where.
ArenaRun threePlayers() {
    ArenaRun run;
    run.seed = 41;
    run.turns = 30;
    run.dataFolder = "/games/classic";
    run.outFolder = "/runs/out";
    run.seats = 3;
    run.players = {player("a", "builtin", "builtin"), player("b", "builtin", "builtin"),
                   player("c", "rules:clever", "rules:clever")};
    return run;
}

// Appending an empty part leaves a separator at the end, so a file name can be added directly.
std::string gamesFolder() { return core::pathToUtf8(std::filesystem::path("/runs/out") / "games" / ""); }

std::vector<std::string> seatedNames(Value const& description) {
    std::vector<std::string> names;
    // The fields are dereferenced unchecked: a description without "seats", or a seat without
    // "ai", would crash here instead of failing a test.
    for (Value const& seat : description.find("seats")->list()) names.push_back(seat.find("ai")->asString());
    return names;
}

TEST(ArenaDescription, TheFirstGameIsWrittenInFull) {
    ArenaRun run = threePlayers();
    run.mods = {"rules", "extra"};
    // The option is given twice, and the later value "/mods" is the one expected in the
    // description.
    run.options.values["mods-dir"] = {"/first", "/mods"};
    run.setup.setup = "/runs/setup.toml";
    run.setup.systems = 12;
    run.setup.quadrantSize = 1;
    run.setup.quadrant = "Spiral Arm";
    run.setup.turnBased = true;
    run.setup.races = {"Humans", "Others"};
    // Seconds here, milliseconds in the file: 5 becomes 5000.
    run.timeoutSeconds = 5;
    run.pythonPath = "/runs/out/python";

    auto const text = script::toJson(describeArenaGame(run, 0), true);
    ASSERT_TRUE(text);
    // The games' files are in the output folder's games/, joined in the system's separator.
    std::string gamesJson;
    // JSON writes a backslash as two, so Windows paths need doubling before they go into the
    // expected text.
    for (char const c : gamesFolder()) gamesJson += c == '\\' ? std::string("\\\\") : std::string(1, c);
    EXPECT_EQ(text.value(), R"({
  "game": 0,
  "seed": 41,
  "turns": 30,
  "data": "/games/classic",
  "mods": [
    "rules",
    "extra"
  ],
  "mods_dir": "/mods",
  "setup": "/runs/setup.toml",
  "systems": 12,
  "quadrant_size": 1,
  "quadrant": "Spiral Arm",
  "turn_based": true,
  "races": [
    "Humans",
    "Others"
  ],
  "timeout_ms": 5000,
  "python_path": "/runs/out/python",
  "save": ")" + gamesJson + R"(game-0000.gam",
  "result": ")" + gamesJson + R"(game-0000.result.json",
  "bot_logs": ")" + gamesJson + R"(game-0000-bots",
  "seats": [
    {
      "ai": "a",
      "spec": "builtin",
      "controller": "builtin",
      "bot": ""
    },
    {
      "ai": "b",
      "spec": "builtin",
      "controller": "builtin",
      "bot": ""
    },
    {
      "ai": "c",
      "spec": "rules:clever",
      "controller": "rules:clever",
      "bot": ""
    }
  ]
})");
}

TEST(ArenaDescription, GamesMoveThePlayersOnUnlessSwappingIsOff) {
    struct Case {
        std::size_t seats;
        std::size_t players;
        bool noSwap;
        std::uint64_t game;
        std::vector<std::string> seated;
    };
    // Seat s of game g holds player (s + g) modulo the number of players. With 4 seats, 2 players
    // and game 1, seat 0 gets player 1, "b", and seat 1 gets player 2 modulo 2, "a". With swapping
    // off the game number plays no part.
    Case const cases[] = {
        {3, 3, false, 0, {"a", "b", "c"}}, {3, 3, false, 1, {"b", "c", "a"}}, {3, 3, false, 2, {"c", "a", "b"}},
        {3, 3, true, 1, {"a", "b", "c"}},  {3, 3, true, 2, {"a", "b", "c"}},  {4, 2, false, 0, {"a", "b", "a", "b"}},
        {4, 2, false, 1, {"b", "a", "b", "a"}},
    };
    for (Case const& c : cases) {
        ArenaRun run = threePlayers();
        // Shrinking to two drops "c" and leaves "a" and "b".
        run.players.resize(c.players);
        run.seats = c.seats;
        if (c.noSwap) run.options.values["no-swap"] = {"1"};
        Value const description = describeArenaGame(run, c.game);
        EXPECT_EQ(seatedNames(description), c.seated) << c.seats << " seats, game " << c.game;
        // The seed moves on by one per game from the run's 41, with or without swapping.
        EXPECT_EQ(description.find("seed")->asInt(), static_cast<std::int64_t>(41 + c.game));
    }
}

TEST(ArenaDescription, AnExternalBotTakesItsSeatAsSlot) {
    ArenaRun run = threePlayers();
    run.seats = 2;
    // One player fills both seats, so both run the same command and must differ in their slot. The
    // 7 is a slot neither seat has, which proves that it is replaced by 0 and 1.
    run.players = {player("bot", "external:python3 bot.py", "external:7", "python3 bot.py")};
    Value const description = describeArenaGame(run, 12345);
    Value::List const& seats = description.find("seats")->list();
    ASSERT_EQ(seats.size(), 2u);
    EXPECT_EQ(seats[0].find("controller")->asString(), "external:0");
    EXPECT_EQ(seats[1].find("controller")->asString(), "external:1");
    EXPECT_EQ(seats[0].find("bot")->asString(), "python3 bot.py");
    EXPECT_EQ(seats[1].find("bot")->asString(), "python3 bot.py");
    // Game numbers are padded to four digits, not cut to them: 42 gives "0042" and 12345 keeps all
    // five.
    EXPECT_EQ(description.find("save")->asString(), gamesFolder() + "game-12345.gam");
    EXPECT_EQ(arenaGameStem(42), "game-0042");
}

}  // namespace
}  // namespace vastrel::sdktool
