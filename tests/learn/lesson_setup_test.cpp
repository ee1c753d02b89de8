// The [setup] table of a lesson: its keys in order, the choices and bounds,
// and what applying it writes into a new game's setup and extras.
#include "learn/lesson.h"

#include "game/model/empire.h"
#include "game/newgame/sample_new_game.h"

#include <gtest/gtest.h>

namespace vastrel::learn {
namespace {

// What reading a [setup] table gave. When the lesson could not be read, setup keeps its defaults
// and problems says why.
struct Read {
    LessonSetup setup;
    std::vector<std::string> problems;
};

// Wraps the table in the smallest tutorial that can be read, one titled step with a text, so that
// any problem comes from the table. [setup] stands last, which puts all the lines given under it.
Read readSetup(std::string_view table) {
    std::string text = "title = \"T\"\n[[step]]\ntitle = \"S\"\ntext = \"x\"\n[setup]\n";
    text += table;
    text += "\n";
    std::vector<Problem> problems;
    std::optional<Lesson> const lesson = readLesson(text, "tutorials/t.toml", LessonKind::Tutorial, problems);
    Read result;
    if (lesson) result.setup = lesson->setup;
    // Keeps the bare message without the source name and line, so the expected texts do not depend
    // on where the wrapper puts the table.
    for (Problem const& problem : problems) result.problems.push_back(problem.message);
    return result;
}

TEST(LessonSetupReading, EveryKey) {
    // The raw string needs its own delimiter: "Colony (Ice)" contains a parenthesis followed by a
    // quote, which would end a plain raw string there.
    Read const result = readSetup(R"toml(seed = 42
race = "Sample Race"
computer_players = 3
systems = 12
quadrant = "Spiral"
quadrant_size = "large"
turn_style = "simultaneous"
tech_level = "high"
tech_cost = "low"
starting_resources = 5000
starting_planets = 5
events = "none"
ai_difficulty = "medium"
no_tactical_combat = true
complete_tech_tree = false
all_systems_seen = true
omnipresent = false
no_ruins = true
starting_ships = ["Attack Ship", "colony", "Colony (Ice)", "Attack Ship"])toml");
    // The streamed part is evaluated only when the assertion fails, so problems[0] is not touched
    // while the list is empty.
    ASSERT_TRUE(result.problems.empty()) << result.problems[0];
    LessonSetup const& setup = result.setup;
    EXPECT_EQ(setup.seed, std::optional<std::int64_t>(42));
    EXPECT_EQ(setup.race, "Sample Race");
    EXPECT_EQ(setup.computerPlayers, 3);
    EXPECT_EQ(setup.systems, std::optional<std::int32_t>(12));
    EXPECT_EQ(setup.quadrant, "Spiral");
    // Words from a fixed choice are stored as their position in the list, counted from 0: "large"
    // comes after "small" and "medium", so it is 2.
    EXPECT_EQ(setup.quadrantSize, std::optional<std::uint32_t>(2));
    EXPECT_FALSE(setup.turnBased);
    EXPECT_EQ(setup.techLevel, std::optional<std::uint32_t>(2));
    EXPECT_EQ(setup.techCost, std::optional<std::uint32_t>(0));
    EXPECT_EQ(setup.startingResources, std::optional<std::int64_t>(5000));
    EXPECT_EQ(setup.startingPlanets, std::optional<std::int32_t>(5));
    EXPECT_EQ(setup.events, std::optional<std::uint32_t>(0));
    EXPECT_EQ(setup.aiDifficulty, std::optional<std::uint32_t>(1));
    EXPECT_EQ(setup.noTacticalCombat, std::optional<bool>(true));
    // An explicit false differs from a key that was not given, which would leave the optional
    // empty and the game's own option in place.
    EXPECT_EQ(setup.completeTechTree, std::optional<bool>(false));
    EXPECT_EQ(setup.noRuins, std::optional<bool>(true));
    // The list keeps its order, the repeated entry and the spelling as written, including the
    // lower-case "colony".
    EXPECT_EQ(setup.startingShips, (std::vector<std::string>{"Attack Ship", "colony", "Colony (Ice)", "Attack Ship"}));
}

TEST(LessonSetupReading, Problems) {
    struct Case {
        std::string_view table;
        std::vector<std::string> problems;
    };
    // Numbers are tried just outside their bounds, such as 20 computer players where 19 is the
    // most. The float 3.0 is refused although 3 is allowed, and "Small" is refused for its
    // capital. Reading goes on after a problem, so two bad entries in starting_ships give two
    // messages.
    Case const cases[] = {
        {"starting_planets = 2", {"'starting_planets' must be 1, 3, 5 or 10"}},
        {"starting_planets = \"3\"", {"'starting_planets' must be 1, 3, 5 or 10"}},
        {"starting_planets = 3.0", {"'starting_planets' must be 1, 3, 5 or 10"}},
        {"quadrant_size = \"Small\"", {"'quadrant_size' must be one of \"small\", \"medium\", \"large\""}},
        {"computer_players = 20", {"'computer_players' must be between 0 and 19"}},
        {"seed = -1", {"'seed' must be between 0 and 9223372036854775807"}},
        {"systems = 0", {"'systems' must be between 1 and 255"}},
        {"turn_style = \"hotseat\"", {"'turn_style' must be one of \"turn-based\", \"simultaneous\""}},
        {"starting_resources = 1000000001", {"'starting_resources' must be between 0 and 1000000000"}},
        {"starting_ships = \"Attack Ship\"",
         {"'starting_ships' must be a list of design types, such as [\"Attack Ship\", \"Colony\"]"}},
        {"starting_ships = [\"Frigate\", 3, \"Colony\"]",
         {"each of 'starting_ships' must be a design type (\"Attack Ship\", \"Colony (Rock)\", ...) or \"Colony\"",
          "each of 'starting_ships' must be a design type (\"Attack Ship\", \"Colony (Rock)\", ...) or \"Colony\""}},
        {"players = 2\nrace = 5", {"unknown key 'players' in [setup]", "'race' must be a string"}},
        {"no_ruins = 1", {"'no_ruins' must be true or false"}},
    };
    for (Case const& c : cases) EXPECT_EQ(readSetup(c.table).problems, c.problems) << c.table;
    std::vector<Problem> problems;
    // In TOML a key after [[step]] would belong to that step, so setup = 3 must come before it.
    // Here the whole lesson is refused, and the full text with source and line is checked.
    EXPECT_FALSE(readLesson("title = \"T\"\nsetup = 3\n[[step]]\ntitle = \"S\"\ntext = \"x\"\n", "t", LessonKind::Tutorial,
                            problems));
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].text(), "t:2: [setup] must be a table");
}

// Fills the setup with values that applying a lesson could disturb: seed 99, simultaneous turns
// and the flags {7}. A test can then tell a field that was left alone from one that was written.
game::GameSetup quickStart(std::vector<std::uint8_t> const& kinds) {
    game::GameSetup setup;
    setup.seed = 99;
    setup.options.simultaneous = true;
    setup.options.option_flags = {7};
    for (std::uint8_t const kind : kinds) {
        game::EmpireSetup empire;
        empire.kind = kind;
        setup.empires.push_back(empire);
    }
    return setup;
}

TEST(LessonSetupApply, NothingGivenMakesATurnBasedGameAndNothingElse) {
    game::GameSetup setup = quickStart({game::kEmpireHuman, game::kEmpireComputer});
    game::GameSetup expected = setup;
    // The turn style is the exception to leaving things alone. LessonSetup holds it as a plain
    // bool that defaults to turn-based, so applying an empty setup still turns simultaneous off.
    expected.options.simultaneous = false;
    game::NewGameExtras extras;
    extras.startingShips = {{"Scout"}};
    game::NewGameExtras const before = extras;
    LessonSetup{}.applyTo(setup, extras);
    EXPECT_EQ(setup, expected);
    EXPECT_EQ(extras, before);
}

TEST(LessonSetupApply, EveryField) {
    Read const read = readSetup(
        "systems = 12\nquadrant = \"Spiral\"\nquadrant_size = \"small\"\nturn_style = \"simultaneous\"\n"
        "tech_level = \"medium\"\ntech_cost = \"high\"\nstarting_resources = 777\nstarting_planets = 10\n"
        "events = \"high\"\nno_tactical_combat = true\ncomplete_tech_tree = true\nall_systems_seen = true\n"
        "omnipresent = true\nno_ruins = true\nai_difficulty = \"high\"\nstarting_ships = [\"colony\"]\n"
        "seed = 5\nrace = \"Someone\"\ncomputer_players = 2");
    ASSERT_TRUE(read.problems.empty()) << read.problems[0];
    game::GameSetup setup = quickStart({game::kEmpireHuman, game::kEmpireComputer, game::kEmpireComputer});
    game::NewGameExtras extras;
    // Lists for the first two of three empires, to show below which of them the lesson replaces.
    extras.startingShips = {{"Scout"}, {"Troop Transport"}};
    read.setup.applyTo(setup, extras);
    game::GameOptions const& options = setup.options;
    EXPECT_EQ(options.systems, 12);
    EXPECT_EQ(options.quadrant_type, "Spiral");
    EXPECT_EQ(options.quadrant_size, 0);
    EXPECT_TRUE(options.simultaneous);
    EXPECT_EQ(options.start_tech_level, 1);
    EXPECT_EQ(options.tech_cost, 2);
    // The single number 777 is given to all three kinds of resource.
    EXPECT_EQ(options.starting_resources, (game::Resources{777, 777, 777}));
    EXPECT_EQ(options.starting_planets, 10);
    // Events have "none" as choice 0, so "high" is 3 here, while it is 2 for the technology cost
    // and the computer players' difficulty.
    EXPECT_EQ(options.event_frequency, 3);
    EXPECT_TRUE(options.no_tactical_combat);
    EXPECT_TRUE(options.complete_tech_tree);
    EXPECT_TRUE(options.all_systems_seen);
    EXPECT_TRUE(options.omnipresent);
    EXPECT_TRUE(options.no_ruins);
    EXPECT_EQ(options.ai_difficulty, 2);
    // The old {7} is replaced by one flag per empire in the order of the setup: 0 for the human, 1
    // for both computer empires.
    EXPECT_EQ(options.option_flags, (std::vector<std::uint8_t>{0, 1, 1}));
    // The lesson's ships replace the list of the first empire, the player's. The second empire
    // keeps its "Troop Transport".
    EXPECT_EQ(extras.startingShips, (std::vector<std::vector<std::string>>{{"colony"}, {"Troop Transport"}}));
    EXPECT_EQ(setup.seed, 99u) << "the seed, race and computer players build the setup before";
}

TEST(LessonSetupApply, StartingShipsNeedAnEmpire) {
    LessonSetup lesson;
    lesson.startingShips = {"Attack Ship"};
    game::GameSetup none;
    game::NewGameExtras extras;
    // With no empire in the setup there is nobody to give the ships to, so the extras must stay
    // empty. With one empire the same call adds the missing first list.
    lesson.applyTo(none, extras);
    EXPECT_TRUE(extras.startingShips.empty());
    game::GameSetup one = quickStart({game::kEmpireHuman});
    lesson.applyTo(one, extras);
    EXPECT_EQ(extras.startingShips, std::vector<std::vector<std::string>>{{"Attack Ship"}});
}

TEST(LessonSetupApply, ALessonGameOnTheSampleDataSet) {
    Read const read = readSetup("ai_difficulty = \"high\"\nstarting_ships = [\"Population Transport\"]\nsystems = 20");
    ASSERT_TRUE(read.problems.empty()) << read.problems[0];
    game::GameSetup setup = game::testing::fourEmpires();
    // The player's starting designs come from the built-in designer, as in a
    // quick start; the lesson names the ships built from them.
    game::NewGameExtras extras;
    extras.designEmpires = {0};
    read.setup.applyTo(setup, extras);
    game::GameState const state = game::testing::madeGame(setup, extras);
    ASSERT_EQ(state.empires.size(), 4u);
    // The lesson names no turn_style, so the default of turn-based play has reached the finished
    // game.
    EXPECT_FALSE(state.options.simultaneous);
    std::vector<std::string> types;
    for (game::Vehicle const& vehicle : state.vehicles) {
        if (vehicle.owner != game::EmpireId{0}) continue;
        types.push_back(state.designs.at(static_cast<std::size_t>(vehicle.design)).design_type);
    }
    // Comparing the whole list shows that the player starts with exactly the one ship named by the
    // lesson and nothing besides.
    EXPECT_EQ(types, std::vector<std::string>{"Population Transport"});
    for (game::Empire const& empire : state.empires) {
        if (empire.kind == game::kEmpireComputer) {
            // "high" is choice 2. It is read through effectiveDifficulty, so the check covers what
            // the made game uses for a computer empire and not just the option that was written.
            EXPECT_EQ(state.effectiveDifficulty(empire.id), 2) << empire.id.value;
        }
    }
}

}  // namespace
}  // namespace vastrel::learn
