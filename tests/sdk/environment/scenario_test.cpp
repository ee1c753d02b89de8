// Scenario files: every key and value checked, every problem at its line in
// the order the keys are visited, a scenario only from a file without any.
#include "sdk/environment/scenario.h"

#include "game/newgame/new_game.h"
#include "game/support/sample_states.h"
#include "learn/condition_eval.h"
#include "learn/condition_reader.h"
#include "sdk/environment/scenario_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vastrel::sdk {
namespace {

// Feeds scenario texts to readScenario() and compares either the scenario or the ordered list of
// problems. problemsOf() and scenarioOf() are the two ways in: each expects one outcome and
// returns an empty result if the other comes. at() and range() build the expected messages, so a
// case shows little more than its line and wording. Line numbers count through the joined text,
// which makes the length of kEmpires part of the expectations. Some later tests turn to
// inlineToml(), which writes a TOML value as text, and check that parsing it gives the value back.
constexpr std::string_view kLabel = "mod crowding: scenarios/siege.toml";

// A text read without a problem fails here and then gives an empty list, so the caller's
// comparison fails too instead of reading an error that is not there.
std::vector<std::string> problemsOf(std::string_view text) {
    ScenarioResult const result = readScenario(text, kLabel, "crowding", "siege");
    EXPECT_FALSE(result.ok()) << text;
    return result.ok() ? std::vector<std::string>{} : result.error();
}

Scenario scenarioOf(std::string_view text) {
    ScenarioResult result = readScenario(text, kLabel, "crowding", "siege");
    EXPECT_TRUE(result.ok()) << (result.ok() ? "" : result.error().front());
    return result.ok() ? std::move(result).value() : Scenario{};
}

// A problem with a place reads label, line, message: at(3, "x") is "mod crowding:
// scenarios/siege.toml:3: x". Problems of the file as a whole have no line and are built without
// this.
std::string at(int line, std::string_view message) {
    return std::string(kLabel) + ":" + std::to_string(line) + ": " + std::string(message);
}

// Both bounds are allowed values: with systems from 2 to 1000, 1000 is read below and 1 is
// refused.
std::string range(std::string_view key, std::string_view low, std::string_view high) {
    return "'" + std::string(key) + "' should be a whole number from " + std::string(low) + " to " + std::string(high);
}

constexpr std::string_view kEmpires = R"(
[[setup.empire]]
name = "Us"
[[setup.empire]]
name = "Them"
kind = "computer"
)";

TEST(ScenarioFiles, AnEmptyFileIsAnEmptyScenario) {
    Scenario const scenario = scenarioOf("");
    EXPECT_EQ(scenario.modId, "crowding");
    EXPECT_EQ(scenario.name, "siege");
    // The title falls back to the scenario's name given by the caller, both when the key is
    // absent, as here, and when it is empty, as at the end of this test.
    EXPECT_EQ(scenario.title, "siege");
    EXPECT_TRUE(scenario.summary.empty());
    EXPECT_EQ(scenario.setup, game::GameSetup{});
    EXPECT_TRUE(scenario.options.empty());
    EXPECT_TRUE(scenario.objectives.empty());
    // A game cannot be made of it.
    auto const game = game::newGame(*game::testing::sampleStateRules(), scenario.setup, {});
    ASSERT_FALSE(game.ok());
    EXPECT_EQ(game.error(), game::kNoEmpiresRefusal);

    EXPECT_EQ(scenarioOf("title = \"\"\n").title, "siege");
}

TEST(ScenarioFiles, AWholeScenario) {
    // Several values sit on the edge of their range, among them the largest seed (the top of a
    // signed 64-bit integer), 1000 systems, quadrant size 0 and 10 starting planets, so a bound
    // drawn too tight fails here.
    Scenario const scenario = scenarioOf(R"(title = "The siege"
summary = "Hold on."

[setup]
seed = 9223372036854775807
turn_style = "simultaneous"
systems = 1000
quadrant_size = 0
event_frequency = 0
max_event_severity = 2
tech_cost = 2
start_tech_level = 2
starting_planets = 10
racial_points = 100000
ai_difficulty = 4
no_ruins = true
finite_resources = true
all_systems_seen = true
allow_intel = false

[[setup.empire]]
name = "Us"
preset = "Sample Race"

[[setup.empire]]
name = "Them"
kind = "computer"
controller = "builtin"

[[setup.empire]]
kind = "neutral"
controller = "external:2"

[options]
max_size = 60
strict = true
loose = false

[[objective]]
name = "hold"
text = "Hold three colonies."
empire = 0
when = { all = [{ colonies = 3 }, { not = { turn = 50 } }] }
victory = true
action = "crown_winner"
by_turn = 1000000

[[objective]]
name = "everyone"
empire = "every"
[objective.when]
any = [{ ships = 5 }, { score = 100 }]
)");
    EXPECT_EQ(scenario.title, "The siege");
    EXPECT_EQ(scenario.summary, "Hold on.");
    game::GameSetup const& setup = scenario.setup;
    EXPECT_EQ(setup.seed, 9223372036854775807ULL);
    EXPECT_TRUE(setup.options.simultaneous);
    EXPECT_EQ(setup.options.systems, 1000);
    EXPECT_EQ(setup.options.quadrant_size, 0);
    EXPECT_EQ(setup.options.event_frequency, 0);
    EXPECT_EQ(setup.options.max_event_severity, 2);
    EXPECT_EQ(setup.options.tech_cost, 2);
    EXPECT_EQ(setup.options.start_tech_level, 2);
    EXPECT_EQ(setup.options.starting_planets, 10);
    EXPECT_EQ(setup.options.racial_points, 100000);
    EXPECT_EQ(setup.options.ai_difficulty, 4);
    EXPECT_TRUE(setup.options.no_ruins);
    EXPECT_TRUE(setup.options.finite_resources);
    EXPECT_TRUE(setup.options.all_systems_seen);
    EXPECT_FALSE(setup.options.allow_intel);
    EXPECT_TRUE(setup.scenario.mod.empty());
    EXPECT_TRUE(setup.scenario.name.empty());
    ASSERT_EQ(setup.empires.size(), 3u);
    EXPECT_EQ(setup.empires[0].name, "Us");
    EXPECT_EQ(setup.empires[0].preset, "Sample Race");
    EXPECT_EQ(setup.empires[0].kind, game::kEmpireHuman);
    EXPECT_EQ(setup.empires[1].kind, game::kEmpireComputer);
    EXPECT_EQ(setup.empires[1].computerPlayer, game::parseComputerPlayer("builtin"));
    EXPECT_EQ(setup.empires[2].kind, game::kEmpireNeutral);
    EXPECT_EQ(setup.empires[2].computerPlayer, game::parseComputerPlayer("external:2"));
    // By name in byte order, true and false as 1 and 0.
    using Options = std::vector<std::pair<std::string, std::int64_t>>;
    EXPECT_EQ(scenario.options, (Options{{"loose", 0}, {"max_size", 60}, {"strict", 1}}));

    ASSERT_EQ(scenario.objectives.size(), 2u);
    ScenarioObjective const& hold = scenario.objectives[0];
    EXPECT_EQ(hold.name, "hold");
    EXPECT_EQ(hold.text, "Hold three colonies.");
    EXPECT_EQ(hold.empire, 0);
    EXPECT_EQ(learn::conditionText(hold.when), "all = [colonies = 3, not = {turn = 50}]");
    // Lines count in the scenario file: the objective's is its [[objective]] header, 39, and the
    // condition's is that of its when key, 43.
    EXPECT_EQ(hold.when.line, 43u);
    EXPECT_EQ(hold.victory, true);
    EXPECT_EQ(hold.action, "crown_winner");
    EXPECT_EQ(hold.byTurn, 1000000);
    EXPECT_EQ(hold.line, 39);
    ScenarioObjective const& everyone = scenario.objectives[1];
    // The text "every" leaves the empire unset, while other text such as "all" is refused in
    // ObjectiveProblems.
    EXPECT_FALSE(everyone.empire);
    EXPECT_FALSE(everyone.victory);
    EXPECT_FALSE(everyone.byTurn);
    EXPECT_TRUE(everyone.action.empty());
    EXPECT_EQ(learn::conditionText(everyone.when), "any = [ships = 5, score = 100]");
}

TEST(ScenarioFiles, SetupProblems) {
    // Missing empires belong to no line, so this problem carries the label alone.
    EXPECT_EQ(problemsOf("[setup]\n"), (std::vector<std::string>{std::string(kLabel) +
                                                                  ": [setup] needs its empires: [[setup.empire]] tables"}));
    EXPECT_EQ(problemsOf("setup = 5\n"), (std::vector<std::string>{at(1, "[setup] should be a table")}));

    std::string const withEmpires = std::string(kEmpires);
    struct Case {
        std::string setup;
        std::vector<std::string> problems;
    };
    std::vector<Case> const cases = {
        {"systems = 1\nseed = -1\n", {at(3, range("seed", "0", "9223372036854775807")), at(2, range("systems", "2", "1000"))}},
        {"quadrant_size = 1.0\n", {at(2, range("quadrant_size", "0", "2"))}},
        {"starting_planets = 11\nracial_points = \"5\"\n",
         {at(3, range("racial_points", "0", "100000")), at(2, range("starting_planets", "1", "10"))}},
        {"no_ruins = 1\n", {at(2, "'no_ruins' should be true or false")}},
        {"turn_style = \"Simultaneous\"\n", {at(2, "'turn_style' is \"simultaneous\" or \"turn_based\"")}},
        {"turn_style = 3\n", {at(2, "'turn_style' should be text"), at(2, "'turn_style' is \"simultaneous\" or \"turn_based\"")}},
        {"turns = 3\n",
         {at(2, "unknown key 'turns' in [setup] (seed, turn_style, systems, quadrant_size, event_frequency, "
                "max_event_severity, tech_cost, start_tech_level, starting_planets, racial_points, ai_difficulty, "
                "no_ruins, finite_resources, all_systems_seen, allow_intel, empire)")}},
    };
    for (Case const& entry : cases) {
        EXPECT_EQ(problemsOf("[setup]\n" + entry.setup + withEmpires), entry.problems) << entry.setup;
    }
}

TEST(ScenarioFiles, EmpireProblems) {
    struct Case {
        std::string text;
        std::vector<std::string> problems;
    };
    std::vector<Case> const cases = {
        {"[setup]\nempire = 5\n",
         {at(2, "the empires are [[setup.empire]] tables"),
          std::string(kLabel) + ": [setup] needs its empires: [[setup.empire]] tables"}},
        {"[setup]\nempire = [5, { name = \"A\" }]\n", {at(2, "the empires are [[setup.empire]] tables")}},
        {"[[setup.empire]]\nkind = 1\n",
         {at(2, "'kind' should be text"), at(2, "'kind' is \"human\", \"computer\" or \"neutral\"")}},
        {"[[setup.empire]]\nkind = \"Human\"\n", {at(2, "'kind' is \"human\", \"computer\" or \"neutral\"")}},
        {"[[setup.empire]]\ncontroller = 1\n",
         {at(2, "'controller' should be text"),
          at(2, "'controller' is \"builtin\", \"<mod id>:<player>\" or \"external:<slot>\"")}},
        {"[[setup.empire]]\ncontroller = \"nobody\"\n",
         {at(2, "'controller' is \"builtin\", \"<mod id>:<player>\" or \"external:<slot>\"")}},
        {"[[setup.empire]]\nrace = \"x\"\nname = 5\n",
         {at(3, "'name' should be text"),
          at(2, "unknown key 'race' in [[setup.empire]] (name, kind, preset, controller)")}},
    };
    for (Case const& entry : cases) EXPECT_EQ(problemsOf(entry.text), entry.problems) << entry.text;
}

TEST(ScenarioFiles, ObjectiveProblems) {
    std::string const base = "[setup]\n" + std::string(kEmpires);  // empires end at line 7
    struct Case {
        std::string objectives;
        std::vector<std::string> problems;
    };
    std::vector<Case> const cases = {
        // No name and no condition: both at the table.
        {"[[objective]]\ntext = \"x\"\n",
         {at(8, "an objective needs a name: lowercase letters, digits and '_'"),
          at(8, "the objective '' needs its condition: when = { ... }")}},
        {"[[objective]]\nname = \"Hold\"\nwhen = { turn = 1 }\n",
         {at(8, "an objective needs a name: lowercase letters, digits and '_'")}},
        {"[[objective]]\nname = \"a\"\nwhen = { turn = 1 }\n[[objective]]\nname = \"a\"\nwhen = { turn = 2 }\n"
         "[[objective]]\nname = \"a\"\nwhen = { turn = 3 }\n",
         {at(11, "two objectives are named 'a'"), at(14, "two objectives are named 'a'")}},
        // The condition reader's own problem at the line of when.
        {"[[objective]]\nname = \"a\"\ntext = \"x\"\nwhen = \"turn = 5\"\n",
         {at(11, "Error while parsing key-value pair: encountered end-of-file")}},
        {"[[objective]]\nname = \"a\"\nwhen = { turns = 5 }\n",
         {at(10, "unknown condition key 'turns'")}},
        // Neither a table nor a condition's text: the key and what it wants.
        {"[[objective]]\nname = \"a\"\nwhen = [0.1, 0.5]\n",
         {at(10, "'when' is a condition, a table such as when = { colonies = 5 }")}},
        {"[[objective]]\nname = \"a\"\nwhen = 5\n",
         {at(10, "'when' is a condition, a table such as when = { colonies = 5 }")}},
        {"[[objective]]\nname = \"a\"\nwhen = { turn = 1 }\nempire = \"all\"\n", {at(11, range("empire", "0", "255"))}},
        {"[[objective]]\nname = \"a\"\nwhen = { turn = 1 }\nempire = 256\n", {at(11, range("empire", "0", "255"))}},
        {"[[objective]]\nname = \"a\"\nwhen = { turn = 1 }\nby_turn = -1\nvictory = \"yes\"\n",
         {at(11, range("by_turn", "0", "1000000")), at(12, "'victory' should be true or false")}},
        {"[[objective]]\nname = \"a\"\nwhen = { turn = 1 }\naction = 5\n", {at(11, "'action' should be text")}},
        {"[[objective]]\nname = \"a\"\nwhen = { turn = 1 }\naction = \"Crown\"\n",
         {at(11, "the action 'Crown' is not a name a mod registers")}},
        {"[[objective]]\nname = \"a\"\nwhen = { turn = 1 }\ngoal = 1\n",
         {at(11, "unknown key 'goal' in [[objective]] (name, text, empire, when, victory, action, by_turn)")}},
    };
    for (Case const& entry : cases) {
        EXPECT_EQ(problemsOf(base + entry.objectives), entry.problems) << entry.objectives;
    }
    // The bad key goes in front of base, because after a table header it would belong to that
    // table instead of the top level.
    EXPECT_EQ(problemsOf("objective = 5\n" + base), (std::vector<std::string>{at(1, "objectives are [[objective]] tables")}));
    EXPECT_EQ(problemsOf("objective = [5, { name = \"a\", when = { turn = 1 } }]\n" + base),
              (std::vector<std::string>{at(1, "objectives are [[objective]] tables")}));
}

TEST(ScenarioFiles, AnEmpireBeyondTheSetupIsTheLastProblem) {
    // Empire 2 of two: reported after every other problem, also those of keys
    // visited later (title).
    std::string const text = "title = 5\n[setup]\n" + std::string(kEmpires) +
                             "[[objective]]\nname = \"far\"\nempire = 2\nwhen = { turn = 1 }\n"
                             "[[objective]]\nname = \"near\"\nempire = 1\nwhen = { turn = 1 }\n";
    EXPECT_EQ(problemsOf(text), (std::vector<std::string>{
                                    at(1, "'title' should be text"),
                                    at(9, "the objective 'far' names empire 2; the scenario has 2")}));
    // Without a [setup] there are no empires, so even empire 0 is beyond them.
    EXPECT_EQ(problemsOf("[[objective]]\nname = \"a\"\nempire = 0\nwhen = { turn = 1 }\n"),
              (std::vector<std::string>{at(1, "the objective 'a' names empire 0; the scenario has 0")}));
}

TEST(ScenarioFiles, OptionsAndTopLevelKeys) {
    EXPECT_EQ(problemsOf("[options]\nsize = 2.5\nname = \"x\"\nok = 3\n"),
              (std::vector<std::string>{at(3, "an option's value is a whole number, true or false"),
                                        at(2, "an option's value is a whole number, true or false")}));
    EXPECT_EQ(problemsOf("options = 3\n"), (std::vector<std::string>{at(1, "[options] should be a table of the mod's options")}));
    EXPECT_EQ(scenarioOf("[options]\nstrict = true\n").options,
              (std::vector<std::pair<std::string, std::int64_t>>{{"strict", 1}}));
    // Keys are case-sensitive, so Title is unknown; it also comes first because capitals sort
    // before small letters.
    EXPECT_EQ(problemsOf("Title = \"x\"\nsummary = 1\n"),
              (std::vector<std::string>{
                  at(1, "unknown key 'Title' (a scenario has title, summary, [setup], [options] and [[objective]])"),
                  at(2, "'summary' should be text")}));
}

TEST(ScenarioFiles, ASyntaxErrorIsTheOneProblem) {
    std::vector<std::string> const problems = problemsOf("title = \"x\"\nsummary = 5\n[setup\nseed = 1\n");
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].rfind(std::string(kLabel) + ":3: ", 0), 0u) << problems[0];
    // So is what the pre-check refuses, at its line.
    std::vector<std::string> const control = problemsOf("title = \"x\"\nsummary = 5\nname = \"a\x01\"\n");
    ASSERT_EQ(control.size(), 1u);
    EXPECT_EQ(control[0].rfind(std::string(kLabel) + ":3: ", 0), 0u) << control[0];
}

TEST(ScenarioFiles, TheWriterPutsAConditionOnOneLine) {
    // The table mixes two forms of TOML: an inline array, and an array of tables under
    // [[when.any]] that has to become inline as well.
    toml::table const root = toml::parse(R"(
[when]
all = [{ colonies = 2 }, { not = { turn = 5 } }]
[[when.any]]
ships = 3
[[when.any]]
score = 7
)");
    // One line, every table inline: the condition reader takes it as it is.
    EXPECT_EQ(inlineToml(*root.get("when")),
              "{ all = [ { colonies = 2 }, { not = { turn = 5 } } ], any = [ { ships = 3 }, { score = 7 } ] }");
}

// Every value a scenario may hold reads back from what the writer makes as
// the value it was: floats to the last bit (fractions of at most 0.1 among
// them), texts with every escape, keys that need quotes, dates and times.
TEST(ScenarioFiles, TheWriterGivesBackEveryValue) {
    struct Case {
        char const* given;
        char const* written;
    };
    // Written text may differ from the given one as long as the value is the same. Floats get the
    // shortest digits that read back alike, so 123456789012345678.0 becomes 123456789012345680.0,
    // and 1.0 keeps its ".0", since a plain 1 would return as an integer. 0x1F turns into 31, keys
    // are sorted and quoted only where needed, and fractions of a second get nine digits.
    Case const cases[] = {
        {"0.1", "0.1"},
        {"0.05", "0.05"},
        {"-0.000001", "-1e-06"},
        {"1.0", "1.0"},
        {"-0.0", "-0.0"},
        {"1e300", "1e+300"},
        {"5e-324", "5e-324"},
        {"123456789012345678.0", "123456789012345680.0"},
        {"1e16", "1e+16"},
        {"inf", "inf"},
        {"-inf", "-inf"},
        {"0x1F", "31"},
        {"-9223372036854775808", "-9223372036854775808"},
        {"true", "true"},
        {R"("a \"quoted\" \\ back\tslash\u0001\u00e9")", R"("a \"quoted\" \\ back\tslash\u0001é")"},
        {"'literal \\ text'", R"("literal \\ text")"},
        {"{}", "{}"},
        {"[]", "[]"},
        {R"({ "two words" = 1, "" = 2, bare-key_9 = 3, "dotted.key" = 4 })",
         R"({ "" = 2, bare-key_9 = 3, "dotted.key" = 4, "two words" = 1 })"},
        {"[[1, 2], [0.1, { a = [] }], 'x']", "[ [ 1, 2 ], [ 0.1, { a = [] } ], \"x\" ]"},
        {"1979-05-27", "1979-05-27"},
        {"07:32:00.5", "07:32:00.500000000"},
        {"1979-05-27T07:32:00Z", "1979-05-27T07:32:00Z"},
        {"1979-05-27T00:32:00.999999-07:30", "1979-05-27T00:32:00.999999000-07:30"},
        {"1979-05-27T07:32:00", "1979-05-27T07:32:00"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.given);
        toml::table const root = toml::parse(std::string("when = ") + c.given);
        std::string const written = inlineToml(*root.get("when"));
        EXPECT_EQ(written, c.written);
        toml::table const again = toml::parse("when = " + written);
        EXPECT_TRUE(again == root) << written;
    }
    // NaN is unequal to itself, so the comparison used above would fail for it; only the text is
    // checked, and the sign is dropped.
    toml::table const nan = toml::parse("when = [nan, -nan]");
    EXPECT_EQ(inlineToml(*nan.get("when")), "[ nan, nan ]");
}

// The library's printer meets undefined arithmetic with a float fraction of
// at most 0.1 inside an array; a condition never goes through it, and an
// array is no condition at all.
TEST(ScenarioFiles, SmallFractionsInAConditionAreReadAsAnyOther) {
    std::string const base = "[setup]\n" + std::string(kEmpires) + "[[objective]]\nname = \"a\"\n";
    for (std::string const list : {"[0.1]", "[0.1, 0.5, 0.05]"}) {
        EXPECT_EQ(problemsOf(base + "when = " + list + "\n"),
                  (std::vector<std::string>{at(10, "'when' is a condition, a table such as when = { colonies = 5 }")}));
    }
    // Here the fraction sits in a table inside the array of a valid condition, so it gets as far
    // as the check of score itself, which refuses it for not being whole.
    EXPECT_EQ(problemsOf(base + "when = { any = [{ ships = 5 }, { score = 0.05 }] }\n"),
              (std::vector<std::string>{at(10, "'score' takes a whole number of at least 0")}));
}

}  // namespace
}  // namespace vastrel::sdk
