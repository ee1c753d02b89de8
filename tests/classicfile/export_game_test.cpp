/*
 * Checks how a game state is turned into a classic saved game: which games are refused and with
 * what message, how values are converted or clamped, and which notes come back to the player. The
 * tests grow a small state from plainGame() or colonised(), or take a fuller one from the sample
 * game, change a few fields and pass it through build(). Refusal texts are mostly compared word
 * for word, so rewording a message or changing the order of the checks in the exporter fails here.
 * The last test goes through a real file on disk and reads it back with the classic reader.
 */
#include "classicfile/file_readers.h"
#include "classicfile/key_header.h"
#include "classicfile/save_exporter.h"

#include "core/format.h"
#include "game/actions/order_kind.h"
#include "game/codec/state_digest.h"
#include "game/movement/move_days.h"
#include "game/rules/rules.h"
#include "game/turn/live_turn.h"
#include "import_fixture.h"
#include "ruleset/load.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vastrel::classicfile {
namespace {

namespace fs = std::filesystem;
using test::sampleRules;

// Matches the whole line, including a trailing count such as ": 1", so a wrong count fails as
// surely as a missing detail. Tests that don't care about the count search with starts_with
// instead.
bool hasDetail(ConversionNotes const& notes, std::string const& text) {
    return std::find(notes.details.begin(), notes.details.end(), text) != notes.details.end();
}

// Compares complete sentences; notes are the prose for the player, while details are the counted
// lines that hasDetail() searches.
bool hasNote(ConversionNotes const& notes, std::string_view text) {
    return std::find(notes.notes.begin(), notes.notes.end(), text) != notes.notes.end();
}

// A game of the empires with nothing else but three systems.
game::GameState plainGame(std::size_t empires, bool simultaneous = true) {
    game::GameState state;
    state.options.simultaneous = simultaneous;
    state.galaxy.systems.edit().resize(3);
    // The id of a system equals its index, so tests can name systems 0 to 2 directly as SystemId
    // values.
    for (std::int32_t s = 0; s < 3; ++s) state.galaxy.systems.edit()[static_cast<std::size_t>(s)].id = game::SystemId{s};
    state.empires.resize(empires);
    for (std::size_t i = 0; i < empires; ++i) {
        game::Empire& e = state.empires[i];
        e.id = game::EmpireId{static_cast<std::int32_t>(i)};
        // The names run E1, E2 and so on, one above the index; the expected refusals and summary
        // rows below quote them.
        e.name = "E" + std::to_string(i + 1);
        // One relation for each empire in the game, itself included, so any pair can be looked up
        // by index.
        e.relations.assign(empires, game::Relation{});
        // The number of levels has to equal the number of tech areas in the rules: the "tech
        // areas" case below shows that one level fewer is refused.
        e.research.tech_levels.assign(sampleRules().techAreas.size(), 0);
    }
    return state;
}

// With the default options no seed, game name, picture lookup or scripted mod is given, so a state
// whose designs have pictures of their own is refused unless the test passes a pictureExists.
BuiltSave build(game::GameState const& state, ConversionNotes* notes = nullptr, SaveExportOptions options = {}) {
    return buildClassicSave(sampleRules(), state, notes, options);
}

// Loads a data set of its own and adds the abilities to that, so the rules from sampleRules(),
// which the other tests build with, stay free of them. The abilities are numbered from 1: a count
// of 2 gives "Gift 1" from m1 and "Gift 2" from m2.
std::unique_ptr<game::Rules const> rulesWithModAbilities(std::size_t count) {
    ruleset::LoadResult loaded = ruleset::loadRuleset(fs::path(VASTREL_TEST_DATA) / "classic" / "Data");
    // The throw ends the calling test at once; without it the loop below would use an empty
    // result.
    if (!loaded.ruleset) throw std::runtime_error("the sample data set did not load");
    for (std::size_t i = 0; i < count; ++i) {
        game::ModAbility ability;
        ability.name = "Gift " + std::to_string(i + 1);
        ability.mod = "m" + std::to_string(i + 1);
        loaded.ruleset->modAbilities.push_back(ability);
    }
    // The loaded rule set is moved into the Rules object, so loaded.ruleset must not be used after
    // this.
    return std::make_unique<game::Rules const>(std::move(*loaded.ruleset), fs::path(VASTREL_TEST_DATA) / "classic");
}

TEST(ClassicSaveExport, WhatTheOriginalCannotHoldIsRefused) {
    game::GameState const state = plainGame(1);
    auto const eight = rulesWithModAbilities(8);
    // value_or("") turns "no refusal" into an empty string, which then fails the comparison with a
    // readable difference. At most five names are spelled out: of eight, five are listed and the
    // other 8 - 5 = 3 are only counted.
    EXPECT_EQ(checkModsForExport(*eight, state, {}).value_or(""),
              "the game's mods declare ability names the original does not know: Gift 1 (mod m1), Gift 2 (mod m2), Gift 3 (mod m3), "
              "Gift 4 (mod m4), Gift 5 (mod m5) and 3 more");
    // Exactly five abilities is the edge of that list: all are named and no "and 0 more" follows.
    auto const five = rulesWithModAbilities(5);
    EXPECT_EQ(checkModsForExport(*five, state, {}).value_or(""),
              "the game's mods declare ability names the original does not know: Gift 1 (mod m1), Gift 2 (mod m2), Gift 3 (mod m3), "
              "Gift 4 (mod m4), Gift 5 (mod m5)");

    game::GameState modded = state;
    // The last value of a mod marks it as one that changes the game's data; here only rules has it
    // set.
    modded.mods = {{"looks", "1.0", "", false}, {"rules", "2.1", "", true}, {"sounds", "1", "", false}};
    SaveExportOptions scripted;
    scripted.scriptedModIds = {"sounds"};
    EXPECT_FALSE(checkModsForExport(sampleRules(), modded, scripted).has_value());  // scripted, but changes nothing
    // Both ids are scripted, but the refusal names only rules, because a mod has to be scripted
    // and also change the data to be refused. The text gives the mod's id and version.
    scripted.scriptedModIds = {"looks", "rules"};
    EXPECT_EQ(checkModsForExport(sampleRules(), modded, scripted).value_or(""),
              "the game's mods rules 2.1 carry computer players or rules scripts, which the original cannot run");

    game::GameState pictured = plainGame(1);
    pictured.designs.edit().resize(3);
    pictured.designs.edit()[0].name = "A";
    pictured.designs.edit()[0].picture = "Shiny";
    pictured.designs.edit()[1].name = "B";
    pictured.designs.edit()[1].picture = "Shiny";
    // C has no picture of its own and must not appear in the list of designs.
    pictured.designs.edit()[2].name = "C";
    // Without a pictureExists function a design's own picture counts as missing from the installed
    // game, so both A and B are refused.
    EXPECT_EQ(checkModsForExport(sampleRules(), pictured, {}).value_or(""),
              "designs show pictures of their own that the installed game does not have, which the original cannot show: A (Shiny), "
              "B (Shiny)");
    SaveExportOptions withPictures;
    withPictures.pictureExists = [](std::string const& name) { return name == "Shiny"; };
    EXPECT_FALSE(checkModsForExport(sampleRules(), pictured, withPictures).has_value());
    // A full build makes the same refusal as the direct check. Finding the text at position 0
    // means the error starts with it; the design list after it is already compared above.
    EXPECT_EQ(build(pictured).error().rfind("designs show pictures", 0), 0U);
}

TEST(ClassicSaveExport, ATurnNotStartedIsStartedOnACopy) {
    game::GameState const state = test::sampleGame({game::kEmpireHuman, game::kEmpireComputer}, false);
    // The test has meaning only if the turn of empire 0 has not started; should the sample game
    // change, it stops here instead of passing for the wrong reason.
    ASSERT_FALSE(state.player_turn.started != 0 && state.player_turn.empire.value == 0);
    std::uint64_t const before = game::stateDigest(state);
    ConversionNotes notes;
    BuiltSave const built = build(state, &notes);
    ASSERT_TRUE(built.ok()) << built.error();
    // The digest taken before the build must be unchanged: the start of the turn may move vehicles
    // and continue orders, and the caller's game must see none of that.
    EXPECT_EQ(game::stateDigest(state), before);
    EXPECT_TRUE(hasDetail(notes, "the start of the current player's turn carried out before writing (it had not started): 1"));
    EXPECT_TRUE(hasNote(notes, "The current player's turn had not started: its start was carried out before writing (movement, orders "
                               "continued, ministers), as the original resumes inside a turn and never starts one on loading."));
    // Players are numbered from 1 in the save, so EmpireId 0 is written as 1.
    EXPECT_EQ(built.value().globals.current_player, 1);

    // The written movement is the start of the turn's.
    game::GameState copy = state;
    (void)game::startHumanTurn(sampleRules(), copy, game::EmpireId{0}, false);
    game::movement::MovementPoints const points = game::movement::empireMovementPoints(sampleRules(), copy, game::EmpireId{0});
    // An empty list would let the loop below pass without checking a single vehicle.
    ASSERT_FALSE(points.empty());
    for (auto const& [vehicle, movement] : points) {
        game::Vehicle const* found = copy.findVehicle(vehicle);
        ASSERT_NE(found, nullptr);
        // A vehicle's slot is its index in the written objects; at() throws if the save holds too
        // few of them.
        ClassicObject const& record = built.value().objects.at(static_cast<std::size_t>(found->slot));
        // Movement is written within 0 to 255, so the expected value is clamped the same way: 300
        // points would be written as 255, and -1 as 0.
        EXPECT_EQ(record.movement, std::clamp(movement, 0, 255)) << vehicle.value;
    }

    // Started, simultaneous, finished and computer games go as they are.
    std::vector<game::GameState> asTheyAre;
    // This copy already had its turn started above; starting it again on export would continue its
    // orders a second time.
    asTheyAre.push_back(copy);
    asTheyAre.push_back(test::sampleGame({game::kEmpireHuman, game::kEmpireComputer}, true));
    asTheyAre.push_back(state);
    // The same state that needed a start above is left alone once the game is over.
    asTheyAre.back().game_over = 1;
    for (game::GameState const& game : asTheyAre) {
        ConversionNotes plain;
        ASSERT_TRUE(build(game, &plain).ok());
        EXPECT_FALSE(std::any_of(plain.details.begin(), plain.details.end(),
                                 [](std::string const& d) { return d.starts_with("the start of the current player's turn"); }));
    }
    // A computer empire's turn is not started; its vehicles are written with
    // the movement their turn would start with.
    game::GameState computers = test::sampleGame({game::kEmpireComputer, game::kEmpireComputer}, false);
    ConversionNotes computerNotes;
    BuiltSave const computerSave = build(computers, &computerNotes);
    ASSERT_TRUE(computerSave.ok()) << computerSave.error();
    // Only the beginning is compared, as the line ends with a count of vehicles that depends on
    // the sample game.
    EXPECT_TRUE(std::any_of(computerNotes.details.begin(), computerNotes.details.end(), [](std::string const& d) {
        return d.starts_with("vehicles given their start-of-turn movement (the player's turn had not started): ");
    }));
}

// One limit of the classic format, tried from both sides. The same function makes the state that
// just fits and the one that is too large, so the two differ only in the amount.
struct LimitCase {
    std::string name;
    // Changes the two-empire game it is given, or replaces it: with over false to the largest size
    // that must still be accepted, with over true to the smallest that must be refused.
    std::function<void(game::GameState&, bool over)> grow;
    std::string error;  // of the case one beyond the limit
};

TEST(ClassicSaveExport, LimitsAtAndBeyond) {
    // The limits are not all alike: design types stop at 250 while colony types go up to 255, and
    // colony types and systems to avoid share one message. Tech areas have no upper limit here but
    // must match the data set exactly, so that case takes a level away instead of adding one.
    std::vector<LimitCase> const cases = {
        {"empires", [](game::GameState& s, bool over) { s = plainGame(over ? 21 : 20); }, "the game has 21 empires; the original holds at most 20"},
        {"systems", [](game::GameState& s, bool over) { s.galaxy.systems.edit().resize(over ? 256 : 255); for (std::size_t i = 0; i < s.galaxy.systems.size(); ++i) s.galaxy.systems.edit()[i].id = game::SystemId{static_cast<std::int32_t>(i)}; },
         "the game has 256 systems; the original holds at most 255"},
        {"designs", [](game::GameState& s, bool over) { s.designs.edit().resize(over ? 65536 : 65535); },
         "the game has 65536 designs; the original holds at most 65,535"},
        {"design types", [](game::GameState& s, bool over) { s.empires[0].design_types.edit().assign(over ? 251 : 250, "Scout"); },
         "the E1 have 251 design types; the original holds at most 250"},
        {"colony types", [](game::GameState& s, bool over) { s.empires[0].colony_types.edit().assign(over ? 256 : 255, "Mining"); },
         "the E1 have more than 255 colony types or systems to avoid"},
        {"systems to avoid", [](game::GameState& s, bool over) { s.empires[0].systems_to_avoid.assign(over ? 256 : 255, game::SystemId{0}); },
         "the E1 have more than 255 colony types or systems to avoid"},
        {"queue types", [](game::GameState& s, bool over) { s.empires[0].queue_types.assign(over ? 256 : 255, game::QueueType{"T", {}}); },
         "the E1 have 256 queue types; the original holds at most 255"},
        {"queue type items", [](game::GameState& s, bool over) { s.empires[0].queue_types.push_back({"Big", std::vector<game::QueueItem>(over ? 256 : 255, game::QueueItem{game::kQueueItemFacility, -1, 1, 1, {}})}); },
         "the E1 queue type Big has more than 255 items"},
        {"tech areas", [](game::GameState& s, bool over) { if (over) s.empires[0].research.tech_levels.pop_back(); },
         core::format("the E1 know {} tech areas; the data set has {}", sampleRules().techAreas.size() - 1, sampleRules().techAreas.size())},
        {"timed events", [](game::GameState& s, bool over) { s.events.assign(over ? 256 : 255, game::PendingEvent{}); },
         "the game has more than 255 timed events"},
    };
    for (LimitCase const& c : cases) {
        // Names the case in a failure message, since all cases run through the same lines.
        SCOPED_TRACE(c.name);
        game::GameState at = plainGame(2);
        c.grow(at, false);
        BuiltSave const fits = build(at);
        EXPECT_TRUE(fits.ok()) << fits.error();
        // Starts from a fresh game, because several cases append or remove an entry and would
        // otherwise build on the state grown for the accepted size.
        game::GameState beyond = plainGame(2);
        c.grow(beyond, true);
        EXPECT_EQ(build(beyond).error(), c.error);
    }
    // The lower end of the empire limit: no empire at all is refused with its own message.
    EXPECT_EQ(build(plainGame(0)).error(), "the game has no empire");
}

// A game with two colonies on planets named First and Second.
game::GameState colonised() {
    game::GameState state = plainGame(1);
    for (std::int32_t i = 0; i < 2; ++i) {
        game::Object planet;
        planet.name = i == 0 ? "First" : "Second";
        planet.kind = game::kObjectPlanet;
        // The planet is added before its colony. In a game without other objects the two planets
        // get the ids 0 and 1, which the colony's planet id and its index in colonies rely on.
        state.addObject(planet, game::SystemId{0});
        game::Colony colony;
        colony.planet = game::ObjectId{i};
        colony.owner = game::EmpireId{0};
        state.colonies[static_cast<std::size_t>(i)] = colony;
    }
    return state;
}

TEST(ClassicSaveExport, ColonyLimitsInOrder) {
    game::GameState kinds = colonised();
    // Facilities are a plain list of kinds with repeats allowed. These are 255 different kinds, 0
    // to 254, one of each, so the limit on kinds is reached without touching the limit on
    // facilities of one kind.
    for (std::int32_t k = 0; k < 255; ++k) kinds.colonies[1]->facilities.push_back(k);
    EXPECT_TRUE(build(kinds).ok());
    // Kind 300 is not among those listed, which makes it the 256th kind.
    kinds.colonies[1]->facilities.push_back(300);
    EXPECT_EQ(build(kinds).error(), "Second has 256 kinds of facilities; the original holds at most 255");

    // Each colony breaks a limit, and the first colony's queue is reported although facilities are
    // checked before the queue: colonies are checked one after another, not all facilities first
    // and then all queues.
    game::GameState both = colonised();
    both.colonies[0]->queue.items.assign(256, game::QueueItem{});
    both.colonies[1]->facilities.assign(256, 1);
    EXPECT_EQ(build(both).error(), "the queue of First has more than 255 items");

    // Within one colony the order is the other way round: too many facilities and too long a queue
    // are both present, and the facilities are named first. The single facility of kind 2 must not
    // add to the 300 of kind 3.
    game::GameState one = colonised();
    one.colonies[0]->facilities.assign(300, 3);
    one.colonies[0]->facilities.push_back(2);
    one.colonies[0]->queue.items.assign(256, game::QueueItem{});
    EXPECT_EQ(build(one).error(), "First has 300 facilities of one kind; the original holds at most 255");
    // assign() replaces the whole list, so 255 of one kind remain, which is allowed, and the
    // queue's error comes to light.
    one.colonies[0]->facilities.assign(255, 3);
    EXPECT_EQ(build(one).error(), "the queue of First has more than 255 items");
    one.colonies[0]->queue.items.resize(255);
    EXPECT_TRUE(build(one).ok());
}

TEST(ClassicSaveExport, ObjectSlots) {
    game::GameState state = colonised();
    game::Vehicle dead;
    dead.owner = game::EmpireId{0};
    dead.location = game::Location{game::SystemId{0}, {}};
    // A count of zero makes the vehicle dead; its slot of 40 would otherwise stretch the object
    // list to 41 entries. The two planets alone give 2.
    dead.count = 0;
    // A reference into the state: the changes to added below change the game that is built next.
    // No further vehicle may be added while it is in use.
    game::Vehicle& added = state.addVehicle(dead);
    added.slot = 40;
    BuiltSave const built = build(state);
    ASSERT_TRUE(built.ok()) << built.error();
    EXPECT_EQ(built.value().objects.size(), 2U);  // the dead vehicle's slot is not counted

    added.count = 1;
    added.design = -1;
    // The list must reach the highest slot in use, so its length is that slot plus one: slot 65535
    // needs 65536 entries, one too many, and slot 65534 needs exactly 65535.
    added.slot = 65535;
    EXPECT_EQ(build(state).error(), "the game has 65536 object slots; the original holds at most 65,535");
    added.slot = 65534;
    BuiltSave const most = build(state);
    ASSERT_TRUE(most.ok()) << most.error();
    ASSERT_EQ(most.value().objects.size(), 65535U);
    // Slot 5 lies in the gap between the planets and the vehicle. Gaps are filled with blank storm
    // records that still carry their number, the index plus one, so index 5 has id 6.
    EXPECT_EQ(most.value().objects[5].object_class, kClassStorm);
    EXPECT_EQ(most.value().objects[5].id, 6);
    EXPECT_TRUE(most.value().objects[5].isBlank());
}

TEST(ClassicSaveExport, Settings) {
    // The three settings are stored as small codes, not as amounts; each row gives three amounts
    // and the code expected for each.
    struct Case {
        std::int64_t resources;
        std::int32_t planets;
        std::int32_t points;
        std::uint8_t resourceCode;
        std::uint8_t planetCode;
        std::uint8_t pointCode;
    };
    for (Case const& c : std::vector<Case>{{12500, 8, 1000, 1, 4, 1}, {60000, 4, 2500, 2, 2, 2}, {70000, 1, 5000, 3, 1, 4}}) {
        game::GameState state = plainGame(1);
        state.options.starting_resources.minerals = c.resources;
        state.options.starting_planets = c.planets;
        state.options.racial_points = c.points;
        BuiltSave const built = build(state);
        ASSERT_TRUE(built.ok()) << built.error();
        EXPECT_EQ(built.value().options.starting_resources, c.resourceCode) << c.resources;
        EXPECT_EQ(built.value().options.starting_planets, c.planetCode) << c.planets;
        EXPECT_EQ(built.value().options.racial_points, c.pointCode) << c.points;
    }

    game::GameState four = plainGame(4);
    four.turn = 10;
    four.seed = 20000;
    // In this simultaneous game of four the save opens on the fourth empire, so the home of
    // empires[3] decides the system and sector shown: SystemId 2 is written as 3.
    four.empires[3].home_system = game::SystemId{2};
    four.empires[3].home_sector = {1, 1};
    four.empires[0].leader_name = "Ora";
    four.empires[1].leader_title = "Queen";
    four.empires[1].leader_name = "Vel";
    four.empires[0].empire_type = "Dominion";
    four.classic_scenario_name = "maps/first.txt";
    // From here on the values lie outside what the save can hold, to show that they are brought
    // into range and do not make the export fail: 7 becomes 4, 300 becomes 255, -1 becomes 1 and
    // 70000 becomes 65535.
    four.options.event_frequency = 7;
    four.options.ai_bonus = 300;
    four.options.tech_cost = -1;
    four.options.victory.tech_percent_value = 70000;
    // A negative number of peaceful turns is not raised to the nearest small value but written as
    // the largest 32-bit number.
    four.peaceful_turns = -1;
    game::TechArea const* removable = nullptr;
    std::size_t removableIndex = 0;
    for (std::size_t a = 0; a < sampleRules().techAreas.size(); ++a) {
        if (sampleRules().techAreas[a].canBeRemoved) {
            removable = &sampleRules().techAreas[a];
            // The index is kept because the flags in tech_areas_allowed, set further down, go by
            // position in the rules, while the save lists the areas by name.
            removableIndex = a;
            break;
        }
    }
    ASSERT_NE(removable, nullptr);
    BuiltSave const built = build(four, nullptr, SaveExportOptions{5, "Campaign", {}, {}});
    ASSERT_TRUE(built.ok()) << built.error();
    // Refers into built, which therefore has to live as long as save is used, down to the
    // comparison with the second build.
    ClassicSave const& save = built.value();
    EXPECT_EQ(save.globals.current_player, 4);
    EXPECT_EQ(save.globals.shown_system, 3);
    EXPECT_EQ(save.globals.shown_sector, 14);
    // The seed is reduced to its remainder: 20000 - 2 * 9999 = 2.
    EXPECT_EQ(save.globals.seed, 20000 % 9999);
    // The scenario path is written with backslashes.
    EXPECT_EQ(save.globals.scenario_name, "maps\\first.txt");
    EXPECT_EQ(save.prologue.date, 24010);
    EXPECT_EQ(save.summary.date, 24010);
    EXPECT_EQ(save.prologue.turn_counter, 377);
    EXPECT_EQ(save.prologue.empire_count, 4);
    EXPECT_EQ(save.summary.rows.size(), 4U);
    // Name and empire type are joined by a space, and title and name of a leader likewise. If one
    // part is empty the space goes too: E2 has no type and Ora no title.
    EXPECT_EQ(save.summary.rows[0].full_name, "E1 Dominion");
    EXPECT_EQ(save.summary.rows[0].leader, "Ora");
    EXPECT_EQ(save.summary.rows[1].leader, "Queen Vel");
    EXPECT_EQ(save.summary.rows[1].full_name, "E2");
    EXPECT_EQ(save.summary.human_players, 4);
    EXPECT_EQ(save.options.game_name, "Campaign");
    EXPECT_EQ(save.options.event_frequency, 4);
    EXPECT_EQ(save.options.computer_bonus, 255);
    EXPECT_EQ(save.options.technology_cost, 1);
    EXPECT_EQ(save.victory.technology, 65535);
    EXPECT_EQ(save.victory.peaceful_turns, std::numeric_limits<std::int32_t>::max());
    // No list of allowed areas was set in this game, and that means nothing is forbidden: the
    // removable area is still there.
    EXPECT_TRUE(std::find(save.options.allowed_tech_areas.begin(), save.options.allowed_tech_areas.end(), removable->name) !=
                save.options.allowed_tech_areas.end());
    EXPECT_TRUE(std::is_sorted(save.options.allowed_tech_areas.begin(), save.options.allowed_tech_areas.end()));
    EXPECT_EQ(save.key_header, makeKeyHeader(5));
    EXPECT_EQ(save.version, "1.95");
    EXPECT_EQ(save.racial_trait_count, sampleRules().racialTraits.size());

    // One flag for each area of the rules, all allowed but one, so exactly one name must be
    // missing from the list written before.
    four.options.tech_areas_allowed.assign(sampleRules().techAreas.size(), 1);
    four.options.tech_areas_allowed[removableIndex] = 0;
    BuiltSave const fewer = build(four);
    ASSERT_TRUE(fewer.ok());
    EXPECT_EQ(fewer.value().options.allowed_tech_areas.size(), save.options.allowed_tech_areas.size() - 1);

    game::GameState first = plainGame(2, false);
    first.empires[0].kind = game::kEmpireComputer;
    BuiltSave const turnBased = build(first);
    ASSERT_TRUE(turnBased.ok()) << turnBased.error();
    EXPECT_EQ(turnBased.value().globals.current_player, 2);  // the first living human
    // Ten less than in the game above, which was set to turn 10 while this one keeps its starting
    // turn.
    EXPECT_EQ(turnBased.value().prologue.turn_counter, 367);
    EXPECT_EQ(turnBased.value().options.game_name, ClassicGameOptions{}.game_name);
    EXPECT_EQ(turnBased.value().summary.human_players, 1);
}

TEST(ClassicSaveExport, Notes) {
    game::GameState state = plainGame(1);
    state.empires[0].password_check = "pk2:secret";
    // Three bytes that form a single UTF-8 character; the detail below expects a count of 1, so
    // characters are counted and not bytes.
    state.empires[0].name = "\xe6\x88\xa6";
    state.designs.edit().resize(1);
    state.designs.edit()[0].picture = "Own";
    state.designs.edit()[0].owner = game::EmpireId{0};
    state.mods = {{"looks", "1", "", false}, {"rules", "2", "", true}};
    game::Order load;
    load.kind = game::orderKindValue(game::OrderKind::LoadCargo);
    load.cargo = 2;
    load.amount = 5;
    game::Order launch;
    launch.kind = game::orderKindValue(game::OrderKind::LaunchUnits);
    launch.design = 0;
    game::Colony colony;
    colony.planet = game::ObjectId{0};
    colony.owner = game::EmpireId{0};
    // Two orders of different kinds fall under the same sentence, which must still appear only
    // once.
    colony.orders = {load, launch};
    game::Object planet;
    planet.kind = game::kObjectPlanet;
    state.addObject(planet, game::SystemId{0});
    state.colonies[0] = colony;
    SaveExportOptions options;
    // Says that any picture exists, so the design's own picture leads to a note instead of a
    // refusal.
    options.pictureExists = [](std::string const&) { return true; };
    ConversionNotes notes;
    // This sentence is one the exporter adds itself. Having it in the list beforehand checks that
    // the exporter does not write it twice.
    notes.notes.push_back("History and score graphs are not exported; the original's graphs start at the export date.");
    BuiltSave const built = build(state, &notes, options);
    ASSERT_TRUE(built.ok()) << built.error();
    EXPECT_TRUE(hasDetail(notes, "passwords (not exported): 1"));
    EXPECT_TRUE(hasDetail(notes, "characters the original cannot show, written as '?': 1"));
    // A turn-based game counts its open questions, none here: no detail.
    game::GameState turnBased = plainGame(1, false);
    turnBased.player_turn.empire = game::EmpireId{0};
    turnBased.player_turn.started = 1;
    ConversionNotes questions;
    ASSERT_TRUE(build(turnBased, &questions).ok());
    EXPECT_FALSE(std::any_of(questions.details.begin(), questions.details.end(),
                             [](std::string const& d) { return d.starts_with("open questions"); }));
    EXPECT_FALSE(std::any_of(questions.notes.begin(), questions.notes.end(), [](std::string const& n) { return n.starts_with("Groups stopped"); }));
    // The last detail is left out of the sorted range. Taking one from end() needs at least one
    // detail in the list.
    EXPECT_TRUE(std::is_sorted(notes.details.begin(), notes.details.end() - 1));
    EXPECT_EQ(std::count(notes.notes.begin(), notes.notes.end(), "Load, drop, launch and recover orders now act on every unit of their kind."), 1);
    EXPECT_TRUE(hasNote(notes, "Passwords are not exported: every empire is open in the original. Set new passwords there (Change Password)."));
    EXPECT_TRUE(hasNote(notes, "Characters the original cannot show are written as '?'."));
    EXPECT_TRUE(hasNote(notes, "1 design with a picture of its own shows its hull's picture in the original."));
    // The mod without data changes is named here for its pictures and sounds, while rules 2 gets
    // the separate note about changed data.
    EXPECT_TRUE(hasNote(notes, "The original shows its own pictures and plays its own sounds, not those of looks 1."));
    EXPECT_TRUE(std::any_of(notes.notes.begin(), notes.notes.end(),
                            [](std::string const& n) { return n.starts_with("This game was played with mods that change the game's data (rules 2)"); }));
    std::vector<std::string> const closing = {
        "Vastrel's own log entries are exported as plain entries, without pictures or battle details; entries that came from the original keep theirs.",
        "History and score graphs are not exported; the original's graphs start at the export date.",
        "The original restarts its random numbers from the game's seed, so its next turn differs from Vastrel's."};
    // A count of exactly 1 covers both a missing sentence and a repeated one, which hasNote()
    // would not notice.
    for (std::string const& sentence : closing) EXPECT_EQ(std::count(notes.notes.begin(), notes.notes.end(), sentence), 1) << sentence;

    // The two added designs are copies of the first, picture included, so three designs count and
    // both the noun and the verbs of the note change to the plural.
    state.designs.edit().resize(3, state.designs[0]);
    ConversionNotes plural;
    ASSERT_TRUE(build(state, &plural, options).ok());
    EXPECT_TRUE(hasNote(plural, "3 designs with a picture of their own show their hull's picture in the original."));
}

TEST(ClassicSaveExport, TheFileIsReplacedInOneStep) {
    vastrel::test::TempFolder dir;
    fs::path const target = dir.path() / "Campaign.gam";
    vastrel::test::writeFile(target, "the old game");
    game::GameState const state = plainGame(2);
    // Where the new bytes would go first stands a folder: the write fails.
    fs::create_directory(dir.path() / "Campaign.gam.tmp");
    ExportOutcome const refused = exportClassicSavedGame(sampleRules(), state, target, nullptr, {});
    EXPECT_FALSE(refused.ok());
    // After the failed write the old game must still be there byte for byte, which holds only if
    // the target is not opened or emptied before the new bytes are complete.
    EXPECT_EQ(vastrel::test::readFile(target), "the old game");
    // Clears the way for the next export, which needs that name for its own temporary file.
    fs::remove(dir.path() / "Campaign.gam.tmp");

    SaveExportOptions options;
    options.seed = 77;
    ExportOutcome const written = exportClassicSavedGame(sampleRules(), state, target, nullptr, options);
    ASSERT_TRUE(written.ok()) << written.error();
    std::string const bytes = vastrel::test::readFile(target);
    // The reader has to be told the number of racial traits; it must be that of the rules the game
    // was written with.
    auto const read = readSave(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), sampleRules().racialTraits.size());
    ASSERT_TRUE(read.ok()) << read.error();
    // No game name was set in the options: it comes from the file name without its extension.
    EXPECT_EQ(read.value().options.game_name, "Campaign");
    EXPECT_EQ(read.value().key_header, makeKeyHeader(77));
    // The same seed gives the same header.
    BuiltSave const again = build(state, nullptr, options);
    ASSERT_TRUE(again.ok());
    EXPECT_EQ(again.value().key_header, read.value().key_header);
}

}  // namespace
}  // namespace vastrel::classicfile
