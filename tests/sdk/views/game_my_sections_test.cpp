// The view's game section and own-empire section: the date and turn
// order, the options and victory conditions, research and intelligence
// with their figures, settings, waypoints, notes, questions and the rules
// mods' data; and that no other empire's secrets reach a view.
#include "sdk/views/snapshot.h"
#include "sdk/views/snapshot_context.h"
#include "sdk/views/view_sections.h"
#include "sdk/views/view_writers.h"

#include "game/commands/handlers/orders_fixture.h"
#include "game/newgame/sample_new_game.h"
#include "game/rules/rules.h"
#include "game/turn/turn_queries.h"
#include "../json_values.h"
#include "script/json.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

namespace vastrel::sdk::test {
namespace {

using Options = Perspective::Options;

// The tests compare two perspectives that differ only in the first flag. With kWhole the records
// of every empire read as the viewer's own, with kReduced only the viewer's own do.
constexpr Options kWhole{true, false};
constexpr Options kReduced{false, false};

// Keeps the order of the map's entries, and the vectors it is compared with are ordered too. The
// key tests therefore fix the order in which a section is written as well as its names: a key
// moved to another place fails like a missing one.
std::vector<std::string> keysOf(Value const& map) {
    std::vector<std::string> keys;
    for (script::Entry const& entry : map.map()) keys.push_back(entry.key);
    return keys;
}

// The result points into the map, so the map must outlive it. Tests that keep a reference first
// store the section in a local; those that start from a temporary copy the result into a Value or
// use it up in the same expression.
Value const& at(Value const& map, char const* key) {
    // Static because a reference to it is returned. It is null, so after a missing key a
    // comparison with Value() would still succeed; the ADD_FAILURE is what makes the test fail
    // then.
    static Value const missing;
    Value const* found = map.find(key);
    if (found == nullptr) {
        ADD_FAILURE() << "no key " << key;
        return missing;
    }
    return *found;
}

// Every text in the value, map keys included.
void eachText(Value const& value, std::function<void(std::string const&)> const& visit) {
    // Numbers, booleans and null match none of the three branches and end the recursion there, as
    // they hold no text.
    if (value.isString()) visit(value.asString());
    if (value.isList())
        for (Value const& element : value.list()) eachText(element, visit);
    if (value.isMap())
        for (script::Entry const& entry : value.map()) {
            // Keys can come from the game's data too, as the mod names in "mod_data" do, so a
            // search for secrets has to look at them as well.
            visit(entry.key);
            eachText(entry.value, visit);
        }
}

// The order tests' two systems and two empires, read through sections.
class Sections : public ::testing::Test, protected game::ordertest::OrdersFixture {
protected:
    // Built anew on each call from the fixture's state, so a test can change the state and read a
    // section again to see the effect.
    Perspective of(std::uint32_t empire, Options options) const { return Perspective(rules, state, empire, options); }
    // Asks for the one section by name instead of a whole snapshot. Without arguments it is what
    // empire 0 sees in the reduced view.
    Value game(std::uint32_t empire = 0, Options options = kReduced) const {
        return readSection(of(empire, options), "game");
    }
    Value my(std::uint32_t empire = 0, Options options = kReduced) const {
        return readSection(of(empire, options), "my");
    }
};

TEST_F(Sections, TheGameSectionsKeys) {
    Value const section = game();
    EXPECT_EQ(keysOf(section), (std::vector<std::string>{"turn", "date", "year", "turn_style", "player_turn",
                                                         "player_turn_started", "game_over", "winner",
                                                         "peaceful_turns", "options", "victory"}));
    EXPECT_EQ(keysOf(at(section, "options")),
              (std::vector<std::string>{
                  "quadrant_type", "all_systems_seen", "omnipresent", "finite_resources", "event_frequency",
                  "max_event_severity", "tech_cost", "start_tech_level", "tech_areas_allowed", "starting_resources",
                  "racial_points", "no_tactical_combat", "complete_tech_tree", "allow_gifts", "allow_tech_trades",
                  "allow_intel", "no_ruins", "only_breathable", "only_home_type", "team_mode", "allow_surrender",
                  "score_display", "max_ships_per_player", "max_units_per_player", "ai_difficulty", "ai_bonus",
                  "mod_options"}));
    // Each condition is a flag beside its number, and the number is written even while the flag is
    // false. A number alone therefore does not mean that its condition is in force.
    EXPECT_EQ(at(section, "victory"),
              json(R"({"score": false, "score_value": 5000000, "years": false, "years_turns": 100,
                       "percent_of_second": false, "percent_of_second_value": 300, "tech_percent": false,
                       "tech_percent_value": 50, "peace": false, "peace_turns": 10, "delay": false,
                       "delay_turns": 50})"));
    // An open game has a null winner. An id could not stand for "nobody", since 0 is already the
    // first empire.
    EXPECT_EQ(at(section, "winner"), Value());
    EXPECT_EQ(at(at(section, "options"), "mod_options"), json("[]"));
    // Two mods and a negative value: the list keeps the state's order, and -4 is written with its
    // sign.
    state.options.mod_options = {game::ModOption{"econ", "Tariffs", 1}, game::ModOption{"war", "Depth", -4}};
    EXPECT_EQ(at(at(game(), "options"), "mod_options"),
              json(R"([{"mod": "econ", "name": "Tariffs", "value": 1}, {"mod": "war", "name": "Depth", "value": -4}])"));
}

TEST_F(Sections, DateAndYear) {
    struct Case {
        std::int32_t turn;
        char const* date;
        std::int64_t year;
    };
    // A turn is a tenth of a year counted from 2400: turn 37 is 3 years and 7 tenths, so the date
    // is 2403.7 and the year its whole part, 2403. Turns 9 and 10 stand on both sides of the carry
    // from 2400.9 to 2401.0.
    for (Case const row : {Case{0, "2400.0", 2400}, Case{37, "2403.7", 2403}, Case{9, "2400.9", 2400},
                           Case{10, "2401.0", 2401}}) {
        state.turn = row.turn;
        Value const section = game();
        EXPECT_EQ(at(section, "turn"), Value(row.turn));
        EXPECT_EQ(at(section, "date"), Value(row.date));
        EXPECT_EQ(at(section, "year"), Value(row.year));
    }
}

TEST_F(Sections, WhoseTurnItIs) {
    // A simultaneous game ignores the player-turn fields.
    state.options.simultaneous = true;
    // Filled in although the game is simultaneous, so that the null and the false below come from
    // the turn style and not from fields left unset.
    state.player_turn.empire = game::EmpireId{1};
    state.player_turn.started = 1;
    Value section = game();
    EXPECT_EQ(at(section, "turn_style"), Value("simultaneous"));
    EXPECT_EQ(at(section, "player_turn"), Value());
    EXPECT_EQ(at(section, "player_turn_started"), Value(false));
    // Turn-based, the current player's turn started.
    state.options.simultaneous = false;
    section = game();
    EXPECT_EQ(at(section, "turn_style"), Value("turn_based"));
    EXPECT_EQ(at(section, "player_turn"), Value(1));
    // The state keeps the start as a number; the 1 set above is written as true.
    EXPECT_EQ(at(section, "player_turn_started"), Value(true));
    // No current player: the first living empire, not started.
    state.player_turn.empire = game::EmpireId{};
    // The stored started value is still 1 here, so the false below shows that it counts only
    // together with a stored current player, not with the empire that is filled in for it.
    section = game();
    EXPECT_EQ(at(section, "player_turn"), Value(0));
    EXPECT_EQ(at(section, "player_turn_started"), Value(false));
}

TEST_F(Sections, AllowedTechAreas) {
    // Null and an empty list say different things: null when the state holds no flags at all, []
    // when it holds flags and none of them is set. A script has to tell the two apart.
    EXPECT_EQ(at(at(game(), "options"), "tech_areas_allowed"), Value());
    state.options.tech_areas_allowed = {0, 0, 0};
    EXPECT_EQ(at(at(game(), "options"), "tech_areas_allowed"), json("[]"));
    // One flag per area, by position. The ones stand at 0, 2 and 3, and these positions are
    // written, not the flags.
    state.options.tech_areas_allowed = {1, 0, 1, 1};
    EXPECT_EQ(at(at(game(), "options"), "tech_areas_allowed"), json("[0, 2, 3]"));
}

TEST_F(Sections, TheOwnEmpireSectionsKeys) {
    Value const section = my();
    EXPECT_EQ(keysOf(section),
              (std::vector<std::string>{"id", "stored", "score", "economy", "maintenance_percent", "research",
                                        "intel", "ministers", "settings", "ship_count", "unit_count", "experience",
                                        "race_age", "home_system", "home_sector", "claimed_systems",
                                        "systems_to_avoid", "tagged_minefields", "waypoints", "notes",
                                        "strategies", "design_types", "colony_types", "queue_types",
                                        "repair_priorities", "colony_type_choices", "questions", "ai_difficulty",
                                        "mod_data"}));
    EXPECT_EQ(keysOf(at(section, "research")),
              (std::vector<std::string>{"points", "income", "evenly", "repeat", "queue", "levels", "researchable",
                                        "unique_areas", "total_levels", "tech_percent"}));
    EXPECT_EQ(keysOf(at(section, "intel")),
              (std::vector<std::string>{"points", "income", "evenly", "repeat", "defense", "queue"}));
    EXPECT_EQ(keysOf(at(section, "ministers")),
              (std::vector<std::string>{"areas", "style", "use_race_style", "new_vehicles", "all"}));
    EXPECT_EQ(keysOf(at(section, "settings")),
              (std::vector<std::string>{"clear_orders_on_encounter", "avoid_tagged_minefields",
                                        "avoid_restricted_systems", "choose_colony_type", "ai_minimal_changes",
                                        "email", "interface"}));
    EXPECT_EQ(at(section, "id"), Value(0));
    // No history yet: no score; no home system: no home sector.
    EXPECT_EQ(at(section, "score"), Value());
    EXPECT_EQ(at(section, "home_system"), Value());
    EXPECT_EQ(at(section, "home_sector"), Value());
    EXPECT_EQ(at(section, "mod_data"), json("{}"));
    // The expected name is asked of the game, so the test checks that the age is written by name
    // without fixing the wording.
    EXPECT_EQ(at(section, "race_age"), Value(game::raceAgeName(0)));
    // A spectator has none.
    EXPECT_EQ(my(kNoId), Value());
    // The whole game lifts what is hidden but picks no empire, so a spectator still has no own
    // section.
    EXPECT_EQ(my(kNoId, kWhole), Value());
    // The fixture has two empires, so 7 is past the list; it reads like a spectator and must not
    // be used as an index.
    EXPECT_EQ(my(7), Value());
}

TEST_F(Sections, ScoreHomeAndSettings) {
    game::Empire& empire = state.empires[0];
    // Two entries of history with different scores: the section shows the last one, 47, and
    // neither the first, 10, nor the sum, 57.
    empire.statistics.edit().resize(2);
    empire.statistics.edit()[0].score = 10;
    empire.statistics.edit()[1].score = 47;
    empire.home_system = game::SystemId{1};
    empire.home_sector = game::Sector{4, 9};
    empire.clear_orders_on_encounter = 3;
    empire.email = "ruler@example.org";
    Value const section = my();
    EXPECT_EQ(at(section, "score"), Value(47));
    EXPECT_EQ(at(section, "home_system"), Value(1));
    EXPECT_EQ(at(section, "home_sector"), json(R"({"x": 4, "y": 9})"));
    EXPECT_EQ(at(at(section, "settings"), "clear_orders_on_encounter"), Value(3));
    EXPECT_EQ(at(at(section, "settings"), "email"), Value("ruler@example.org"));
    // This setting is written as a number or, for this one constant, as the text "any", so a
    // script must be ready for both types.
    empire.clear_orders_on_encounter = game::kClearOrdersOnAnyEmpire;
    EXPECT_EQ(at(at(my(), "settings"), "clear_orders_on_encounter"), Value("any"));
}

TEST_F(Sections, ResearchAndIntelligenceEntries) {
    game::Empire& empire = state.empires[0];
    // Each entry is an area and the progress paid in. The three cover no area (-1), a real area
    // (0) and the first index past the table, which is the number of areas.
    empire.research.queue = {{-1, 5}, {0, 20}, {static_cast<std::int32_t>(rules.techAreas.size()), 0}};
    // Only area 0 has a level. The other two entries have nothing to look up here, the first
    // because it has no area, the last because the list is too short.
    empire.research.tech_levels = {2};
    empire.research.points = 50;
    // A copy, because the value my() returns ends with this statement; the references taken below
    // point into the copy.
    Value const queue = at(at(my(), "research"), "queue");
    ASSERT_EQ(queue.list().size(), 3u);
    Value const& none = queue.list()[0];
    EXPECT_EQ(at(none, "area"), Value());
    EXPECT_EQ(at(none, "progress"), Value(5));
    // The level is the one being worked on, one above the level reached. With nothing reached that
    // is 1; area 0 has reached 2, so its entry shows 3.
    EXPECT_EQ(at(none, "level"), Value(1));
    EXPECT_EQ(at(none, "cost"), Value());
    // The query takes the position in the queue, not the area, so even an entry without an area
    // has an answer to compare with.
    EXPECT_EQ(at(none, "eta"), Value(rules.researchEta(state, empire, 0)));
    Value const& first = queue.list()[1];
    EXPECT_EQ(at(first, "level"), Value(3));
    EXPECT_EQ(at(first, "cost"), Value(rules.gameTechLevelCost(state, 0, 3)));
    // Past the data set's areas: no cost, and level 1 without an entry in the levels.
    EXPECT_EQ(at(queue.list()[2], "cost"), Value());
    EXPECT_EQ(at(queue.list()[2], "level"), Value(1));

    game::IntelProjectOrder order;
    order.project = 0;
    order.target_empire = 1;
    order.progress = 3;
    game::IntelProjectOrder beyond;
    // One past the last project. The entry must still be written, with a null cost and a problem
    // text, and must not read the table at that index.
    beyond.project = static_cast<std::int32_t>(rules.intelProjects.size());
    empire.intelligence.queue = {order, beyond};
    Value const intel = at(my(), "intel");
    EXPECT_EQ(at(intel, "defense"), Value(rules.intelDefense(state, empire.id)));
    Value const& entry = at(intel, "queue").list()[0];
    EXPECT_EQ(keysOf(entry), (std::vector<std::string>{"project", "target", "target_planet", "target_vehicle",
                                                       "third_empire", "target_tech", "progress", "cost",
                                                       "problem"}));
    EXPECT_EQ(at(entry, "target"), Value(1));
    EXPECT_EQ(at(entry, "target_planet"), Value());
    EXPECT_EQ(at(entry, "cost"), Value(rules.intelProjects[0].cost));
    // The expected problem comes from the rules for the same order, so the test holds whatever
    // they answer and fails only if the view says something else.
    EXPECT_EQ(at(entry, "problem"), Value(rules.intelProjectProblem(state, empire.id, order)));
    Value const& unknown = at(intel, "queue").list()[1];
    EXPECT_EQ(at(unknown, "cost"), Value());
    EXPECT_EQ(at(unknown, "problem"), Value("Unknown project type"));
}

TEST_F(Sections, WaypointsNotesAndStrategies) {
    Value section = my();
    Value const& waypoints = at(section, "waypoints");
    // An ASSERT, since the loop indexes all ten slots and a shorter list would be read past its
    // end. Unset slots are listed as well, so a slot's position is also its number.
    ASSERT_EQ(waypoints.list().size(), 10u);
    for (std::size_t slot = 0; slot < 10; ++slot)
        EXPECT_EQ(waypoints.list()[slot],
                  json(R"({"slot": )" + std::to_string(slot) + R"(, "name": "", "set": false, "location": null})"));
    EXPECT_EQ(at(section, "notes"), json("[]"));

    game::Empire& empire = state.empires[0];
    empire.waypoints[3] = game::Waypoint{"Rally", game::ordertest::kAway, 1};
    std::vector<std::string>& notes = empire.knowledge.notes.edit();
    // The index in this list is the system's id. Of the 13 texts only number 12 is not empty, so
    // the section holds a single note, for system 12; empty texts are left out.
    notes.assign(13, "");
    notes[12] = "Quiet";
    empire.strategies.edit()[1].name = "Careful";
    empire.strategies.edit()[1].settings = {game::StrategySetting{"Break Off", "50"}};
    // The reference named waypoints points into the value replaced here, so it must not be used
    // from this line on.
    section = my();
    EXPECT_EQ(at(section, "waypoints").list()[3],
              json(R"({"slot": 3, "name": "Rally", "set": true, "location": {"system": 1, "x": 5, "y": 5}})"));
    EXPECT_EQ(at(section, "notes"), json(R"([{"system": 12, "note": "Quiet"}])"));
    EXPECT_EQ(at(section, "strategies").list()[1],
              json(R"({"index": 1, "name": "Careful", "settings": [{"name": "Break Off", "value": "50"}]})"));
}

TEST_F(Sections, QuestionsOnlyForThePlayerWhoseTurnItIs) {
    game::TurnQuestion question;
    question.vehicle = ship();
    question.location = game::ordertest::kAway;
    question.tagged = {question.vehicle};
    // The questions hang on the player turn and the list itself names no empire, so the view has
    // to compare the viewer with the current player.
    state.player_turn.questions = {question};
    state.player_turn.empire = game::EmpireId{0};
    for (Options const options : {kReduced, kWhole}) {
        Value const questions = at(my(0, options), "questions");
        ASSERT_EQ(questions.list().size(), 1u);
        EXPECT_EQ(questions.list()[0],
                  json(R"({"vehicle": )" + std::to_string(question.vehicle.value) +
                       R"(, "fleet": null, "location": {"system": 1, "x": 5, "y": 5}, "tagged": [)" +
                       std::to_string(question.vehicle.value) + "]}"));
        // Another empire gets an empty list and not null, and seeing the whole game does not open
        // the questions to it.
        EXPECT_EQ(at(my(1, options), "questions"), json("[]"));
    }
    // The question and the current player are still stored, so it is the turn style alone that
    // empties the list.
    state.options.simultaneous = true;
    EXPECT_EQ(at(my(0, kWhole), "questions"), json("[]"));
}

TEST_F(Sections, TheRulesModsDataOnTheEmpiresOwnThings) {
    auto field = [](char const* name, std::uint8_t visibility) {
        game::ModDataField made;
        made.name = name;
        made.visibility = visibility;
        return made;
    };
    // A visibility of 0 keeps a mod out of the view, 1 lets it in. "econ" is declared twice but
    // must appear once, and "empty" appears although nothing carries data for it.
    state.mod_data_fields = {field("hidden", 0), field("econ", 1), field("empty", 1), field("econ", 1)};
    game::Empire& empire = state.empires[0];
    // The pairs of a mod are tried in order: the first "econ" text is no JSON and is passed over,
    // so the second supplies the value. The "hidden" pair is readable and must still not show.
    empire.mod_data = {{"econ", "not json"}, {"econ", R"({"level": 2})"}, {"hidden", "1"}};
    game::Colony& ours = colony(0);
    // Unreadable text leaves the colony out of the map altogether; it does not appear with a null.
    ours.mod_data = {{"econ", "{bad"}};
    game::VehicleId const alive = ship();
    // Gets readable data and then a count of 0, which alone keeps it out of the result.
    game::VehicleId const gone = ship();
    game::VehicleId const foreign = ship(game::ordertest::kHome, 1);
    get(alive).mod_data = {{"econ", "[1, 2]"}};
    get(gone).mod_data = {{"econ", "3"}};
    get(gone).count = 0;
    get(foreign).mod_data = {{"econ", "4"}};
    // The text null is valid JSON, yet the vehicle is left out just like one without data.
    game::VehicleId const nulled = ship();
    get(nulled).mod_data = {{"econ", "null"}};
    // The same result is expected both ways: this section covers the empire's own things, so even
    // the whole game must not add the foreign ship's 4.
    for (Options const options : {kReduced, kWhole}) {
        Value const data = at(my(0, options), "mod_data");
        EXPECT_EQ(data, json(R"({"econ": {"empire": {"level": 2}, "colonies": {},
                                          "vehicles": {")" + std::to_string(alive.value) + R"(": [1, 2]}},
                                 "empty": {"empire": null, "colonies": {}, "vehicles": {}}})"));
    }
    ours.mod_data = {{"econ", "true"}};
    EXPECT_EQ(at(at(at(my(), "mod_data"), "econ"), "colonies"),
              json(R"({")" + std::to_string(planet.value) + R"(": true})"));
}

// Mod data is read with the JSON reader's own depth limit: the deepest
// text it takes is shown, one level more is left out.
TEST(ModDataReading, TheDeepestTextTheReaderTakes) {
    // For a depth of 3 this gives [[[]]], so the number of brackets on one side is exactly the
    // depth of the text.
    auto nested = [](std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    // The limit is found by trial and not written down. When the loop ends, depth is still taken
    // and depth + 1 is refused, which are the two texts the checks below need.
    std::size_t depth = 1;
    while (script::parseJson(nested(depth + 1), script::kMaxValueDepth).ok()) ++depth;
    // A reader that refused nearly everything would end the loop at once and leave little to test,
    // so a plausible depth is required first.
    ASSERT_GT(depth, 50u);
    game::ModData const deepest{{"m", nested(depth)}};
    std::optional<Value> const read = readModData(deepest, "m");
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(*read, script::parseJson(nested(depth)).value());
    game::ModData const deeper{{"m", nested(depth + 1)}};
    EXPECT_FALSE(readModData(deeper, "m").has_value());
    // The next pair of the same mod is tried.
    game::ModData const fallback{{"m", nested(depth + 1)}, {"other", "1"}, {"m", "2"}};
    // The first pair is too deep and "other" belongs to another mod, so the last pair gives 2.
    // Comparing optionals lets an empty result fail the test instead of being dereferenced.
    EXPECT_EQ(readModData(fallback, "m"), std::optional<Value>(Value(2)));
}

// The sample new game: a script plans research from "my" alone; its
// entries agree with the rule queries at their positions.
TEST(SectionsOfANewGame, ResearchEntriesAgreeWithTheRuleQueries) {
    game::Rules const& rules = game::testing::sampleInstallation();
    game::GameState state = game::testing::madeGame(game::testing::fourEmpires());
    ASSERT_FALSE(state.empires.empty());
    game::Empire& empire = state.empires[0];
    std::vector<std::uint32_t> const open = rules.researchableAreas(state, empire);
    ASSERT_FALSE(open.empty());
    empire.research.queue.clear();
    // Goes round the open areas until five entries are queued: with three open areas the picks are
    // 0, 1, 2, 0, 1. With fewer than five, an area is queued twice, so the figures must go by
    // position.
    for (std::size_t i = 0; i < 5; ++i)
        empire.research.queue.push_back({static_cast<std::int32_t>(open[i % open.size()]), 0});
    // An income of 0 or less is replaced, so that the check for a positive eta at the end has
    // points to work with.
    if (empire.economy.research <= 0) empire.economy.research = 150;
    Value const section = snapshot(rules, state, 0, kReduced);
    Value const& research = at(at(section, "my"), "research");
    std::vector<std::int64_t> const remaining = rules.remainingResearchCosts(state, empire, empire.research.queue);
    ASSERT_EQ(at(research, "queue").list().size(), 5u);
    // Keeps the test from passing when the view and the rules agree only because both say 0 for
    // each entry.
    bool someEta = false;
    for (std::size_t i = 0; i < 5; ++i) {
        Value const& entry = at(research, "queue").list()[i];
        EXPECT_EQ(at(entry, "eta"), Value(rules.researchEta(state, empire, static_cast<std::int32_t>(i)))) << i;
        // Nothing paid in yet: the level's cost is what remains.
        EXPECT_EQ(at(entry, "cost"), Value(remaining[i])) << i;
        someEta = someEta || at(entry, "eta").asInt() > 0;
    }
    EXPECT_TRUE(someEta);
    EXPECT_EQ(at(research, "researchable"), idList(std::span<std::uint32_t const>(open)));
    EXPECT_EQ(at(research, "tech_percent"), Value(rules.techPercent(state, empire)));
    EXPECT_EQ(at(at(section, "my"), "ship_count"), Value(rules.shipAndBaseCount(state, empire.id)));
    EXPECT_EQ(at(at(section, "my"), "maintenance_percent"), Value(rules.maintenancePercent(empire)));
}

// No view shows a password check, and only an empire's own view (or the
// whole game's, for its own section) its e-mail address.
TEST(SectionsOfANewGame, NoViewShowsAPasswordCheckOrAnotherEmpiresAddress) {
    game::Rules const& rules = game::testing::sampleInstallation();
    game::GameState state = game::testing::madeGame(game::testing::fourEmpires());
    // The seed is fixed, and the standard sets the output of this engine, so each run and each
    // platform makes the same texts.
    std::mt19937_64 random(77);
    std::vector<std::string> checks;
    for (game::Empire& empire : state.empires) {
        std::string check = "pk2$";
        for (int i = 0; i < 32; ++i) check += "0123456789abcdef"[random() % 16];
        empire.password_check = check;
        checks.push_back(check);
        empire.email = "player" + std::to_string(empire.id.value) + "@example.org";
    }
    // The viewer is signed so that -1 can stand for a spectator: no empire has that id, so no
    // address is exempt.
    auto noSecret = [&](Value const& view, std::int32_t viewer) {
        eachText(view, [&](std::string const& text) {
            // A check is searched for anywhere inside a text and for each empire, the viewer
            // included. An address is compared with the whole text, and the viewer's own is
            // skipped because its settings show it.
            for (std::string const& check : checks) EXPECT_EQ(text.find(check), std::string::npos) << text;
            for (game::Empire const& empire : state.empires) {
                if (empire.id.value != viewer) {
                    EXPECT_NE(text, empire.email) << viewer;
                }
            }
        });
    };
    for (game::Empire const& empire : state.empires) {
        auto const id = static_cast<std::uint32_t>(empire.id.value);
        noSecret(snapshot(rules, state, id, kReduced), empire.id.value);
        noSecret(snapshot(rules, state, id, kWhole), empire.id.value);
    }
    noSecret(snapshot(rules, state, kNoId, kWhole), -1);
    noSecret(snapshot(rules, state, kNoId, kReduced), -1);
}

}  // namespace
}  // namespace vastrel::sdk::test
