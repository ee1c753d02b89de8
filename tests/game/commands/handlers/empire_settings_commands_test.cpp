/*
 * Runs the commands that change an empire's waypoints, system flags and notes, minefield tags,
 * strategies, name lists, encounter options and ministers. Each test starts from a fresh fixture,
 * sends commands through expectDone or expectRefused, and then reads the lists and the colonies,
 * designs, fleets and vehicles that refer to them. StrategyFixture and MinisterFixture add such
 * holders for empire 0 and for empire 1, so that a change reaching the wrong empire is seen. The
 * last test sends a mix of accepted commands and runs the state check over the result.
 */
#include "game/codec/validation.h"

#include "empire_command_fixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace vastrel::game {
namespace {

using testing::at;
using testing::EmpireCommandFixture;

// The waypoint's own flag is 0 here, so a 1 found in the state was put there by the command.
Waypoint waypoint(std::string name, Location location) { return Waypoint{std::move(name), location, 0}; }

// The one setting is the same each time, so two strategies made here differ by name alone.
Strategy strategy(std::string name) { return Strategy{std::move(name), {StrategySetting{"Attack", "Nearest"}}}; }

// --- SetWaypoint ---

TEST(SetWaypoint, SetsTheSlotWhateverTheWaypointsOwnFlag) {
    EmpireCommandFixture f;
    // The name is sent with spaces and a control character around it and is stored as "Rally".
    // Slot 9 is the last one, as the next test refuses 10.
    f.expectDone(cmd::SetWaypoint{9, waypoint("  Rally\x01 ", at(1, 0, 12))});
    EXPECT_EQ(f.empire(0).waypoints[9], (Waypoint{"Rally", at(1, 0, 12), 1}));
    EXPECT_EQ(f.empire(1).waypoints[9], Waypoint{});
}

// Slots run from 0 to 9, the systems are 0 and 1, and sectors run from 0 to 12 each way. So -1,
// 10, system 2 and sector 13 are the first values outside.
TEST(SetWaypoint, RefusesASlotOrPlaceOutsideTheGalaxy) {
    EmpireCommandFixture f;
    for (std::int32_t const slot : {-1, 10, 1000}) {
        SCOPED_TRACE(slot);
        f.expectRefused(cmd::SetWaypoint{slot, waypoint("W", at(0))}, "Invalid slot");
        // Clearing a slot checks its number just as setting it does.
        f.expectRefused(cmd::SetWaypoint{slot, std::nullopt}, "Invalid slot");
    }
    // A saved game with a waypoint outside the galaxy could not be loaded.
    for (Location const& place : {at(2), at(-1), at(0, 20, 20), at(1, 13, 0), at(1, 0, 255)}) {
        SCOPED_TRACE(place.system.value);
        f.expectRefused(cmd::SetWaypoint{3, waypoint("W", place)}, "Invalid location");
    }
}

// A queue is released when it belongs to the empire that sent the command and points at the
// cleared slot. Colonies and vehicles both have such queues, so both are tried.
TEST(SetWaypoint, ClearingASlotReleasesTheQueuesThatSentShipsThere) {
    EmpireCommandFixture f;
    f.empire(0).waypoints[3] = Waypoint{"Old", at(1), 1};
    Object planet;
    planet.name = "Planet";
    ObjectId const mine = f.state.addObject(planet, SystemId{0});
    ObjectId const theirs = f.state.addObject(planet, SystemId{0});
    // A planet's colony stands in state.colonies at the planet's object id.
    f.state.colonies[static_cast<std::size_t>(mine.value)] = Colony{};
    f.state.colonies[static_cast<std::size_t>(mine.value)]->owner = EmpireId{0};
    f.state.colonies[static_cast<std::size_t>(mine.value)]->queue.auto_waypoint = 3;
    f.state.colonies[static_cast<std::size_t>(theirs.value)] = Colony{};
    f.state.colonies[static_cast<std::size_t>(theirs.value)]->owner = EmpireId{1};
    // Empire 1 has a slot 3 of its own, so its queue must keep the number when empire 0 clears its
    // slot.
    f.state.colonies[static_cast<std::size_t>(theirs.value)]->queue.auto_waypoint = 3;
    VehicleId const yard = f.vehicle(at(0), 0);
    VehicleId const otherSlot = f.vehicle(at(0), 0);
    f.get(yard).queue.auto_waypoint = 3;
    // This queue has the right owner but another slot, and must stay at 4.
    f.get(otherSlot).queue.auto_waypoint = 4;

    f.expectDone(cmd::SetWaypoint{3, std::nullopt});
    EXPECT_EQ(f.empire(0).waypoints[3], (Waypoint{"", Location{}, 0}));
    // A released queue holds -1, since 0 is a real slot.
    EXPECT_EQ(f.state.colonies[static_cast<std::size_t>(mine.value)]->queue.auto_waypoint, -1);
    EXPECT_EQ(f.state.colonies[static_cast<std::size_t>(theirs.value)]->queue.auto_waypoint, 3);
    EXPECT_EQ(f.get(yard).queue.auto_waypoint, -1);
    EXPECT_EQ(f.get(otherSlot).queue.auto_waypoint, 4);
}

// --- SetSystemFlags, SetSystemNote, TagMinefield ---

TEST(SetSystemFlags, EachGivenFlagSetsItsListAlone) {
    EmpireCommandFixture f;
    Empire& e = f.empire(0);
    // System 1 is listed twice on purpose: clearing the flag must remove both entries, not just
    // the first.
    e.systems_to_avoid = {SystemId{1}, SystemId{0}, SystemId{1}};
    e.claimed_systems = {SystemId{1}};
    f.expectDone(cmd::SetSystemFlags{SystemId{1}, false, std::nullopt});
    EXPECT_EQ(e.systems_to_avoid, (std::vector<SystemId>{SystemId{0}}));
    EXPECT_EQ(e.claimed_systems, (std::vector<SystemId>{SystemId{1}}));

    // Setting a flag that is already set adds no second entry, and clearing one that is not set
    // does nothing.
    f.expectDone(cmd::SetSystemFlags{SystemId{0}, true, false});
    EXPECT_EQ(e.systems_to_avoid, (std::vector<SystemId>{SystemId{0}}));
    EXPECT_EQ(e.claimed_systems, (std::vector<SystemId>{SystemId{1}}));
    f.expectDone(cmd::SetSystemFlags{SystemId{0}, std::nullopt, true});
    // A newly claimed system goes to the end, so 0 stands after 1: the list is kept in the order
    // of the commands and is not sorted.
    EXPECT_EQ(e.claimed_systems, (std::vector<SystemId>{SystemId{1}, SystemId{0}}));

    GameState const before = f.state;
    f.expectDone(cmd::SetSystemFlags{SystemId{0}, std::nullopt, std::nullopt});
    EXPECT_EQ(f.state, before);
}

// The notes hold one text for each system, with the system number as index. Writing to system 1
// therefore makes a list of two, and its length stays two when the note is replaced.
TEST(SetSystemNote, GrowsTheNotesToTheGalaxyAndSetsOne) {
    EmpireCommandFixture f;
    f.expectDone(cmd::SetSystemNote{SystemId{1}, "Pirates"});
    EXPECT_EQ(f.empire(0).knowledge.notes, (std::vector<std::string>{"", "Pirates"}));
    f.expectDone(cmd::SetSystemNote{SystemId{1}, ""});
    EXPECT_EQ(f.empire(0).knowledge.notes, (std::vector<std::string>{"", ""}));
}

TEST(SystemCommands, RefuseASystemOutsideTheGalaxy) {
    EmpireCommandFixture f;
    for (SystemId const system : {SystemId{2}, SystemId::none(), SystemId{-4}}) {
        SCOPED_TRACE(system.value);
        f.expectRefused(cmd::SetSystemFlags{system, true, true}, "Unknown system");
        // The comparison in expectRefused also covers the notes list, so a refused note must not
        // leave that list grown.
        f.expectRefused(cmd::SetSystemNote{system, "Note"}, "Unknown system");
    }
}

TEST(TagMinefield, TagsASectorOnceAndUntagsEveryEntry) {
    EmpireCommandFixture f;
    std::vector<Location>& tagged = f.empire(0).tagged_minefields;
    f.expectDone(cmd::TagMinefield{at(1, 2, 3), true});
    f.expectDone(cmd::TagMinefield{at(1, 2, 4), true});
    // Tagging a sector again moves it to the end instead of adding it twice: (2, 3), (2, 4)
    // becomes (2, 4), (2, 3).
    f.expectDone(cmd::TagMinefield{at(1, 2, 3), true});
    EXPECT_EQ(tagged, (std::vector<Location>{at(1, 2, 4), at(1, 2, 3)}));
    f.expectDone(cmd::TagMinefield{at(1, 2, 3), false});
    EXPECT_EQ(tagged, (std::vector<Location>{at(1, 2, 4)}));
}

TEST(TagMinefield, OnlyARealSectorIsTaggedButAnyEntryCanBeUntagged) {
    EmpireCommandFixture f;
    f.expectRefused(cmd::TagMinefield{at(2), true}, "Invalid location");
    f.expectRefused(cmd::TagMinefield{at(0, 13, 0), true}, "Invalid location");
    // System 7 does not exist and the command would refuse to tag it, so the entry is written
    // straight into the list. Untagging skips the place check, or such an entry could never be
    // taken out.
    f.empire(0).tagged_minefields = {at(7)};
    f.expectDone(cmd::TagMinefield{at(7), false});
    EXPECT_TRUE(f.empire(0).tagged_minefields.empty());
}

// --- SetStrategy ---

struct StrategyFixture : EmpireCommandFixture {
    // In both lists the first three entries belong to empire 0 and use strategies 0, 1 and 2. The
    // fourth belongs to empire 1 and uses 2.
    std::vector<std::int32_t> designs;
    std::vector<FleetId> fleets;

    StrategyFixture() {
        empire(0).strategies = {strategy("First"), strategy("Second"), strategy("Third")};
        for (std::int32_t s : {0, 1, 2}) {
            Design design;
            design.owner = EmpireId{0};
            design.strategy = s;
            designs.push_back(state.addDesign(design));
            // The new variable hides the fixture's method of the same name from here on, hence the
            // this->.
            FleetId const fleet = this->fleet({});
            state.fleet(fleet)->strategy = s;
            fleets.push_back(fleet);
        }
        // Another empire's holders keep their numbers.
        Design foreign;
        foreign.owner = EmpireId{1};
        foreign.strategy = 2;
        designs.push_back(state.addDesign(foreign));
        FleetId const foreignFleet = fleet({}, 1);
        state.fleet(foreignFleet)->strategy = 2;
        fleets.push_back(foreignFleet);
    }

    // Reads the numbers from the state in the order the fixture made the designs. An expected list
    // thus reads as three of ours, then the foreign one.
    std::vector<std::int32_t> designStrategies() const {
        std::vector<std::int32_t> found;
        for (std::int32_t const d : designs) found.push_back(state.designs[static_cast<std::size_t>(d)].strategy);
        return found;
    }
    std::vector<std::int32_t> fleetStrategies() const {
        std::vector<std::int32_t> found;
        for (FleetId const id : fleets) found.push_back(state.fleet(id)->strategy);
        return found;
    }
};

TEST(SetStrategy, AppendsReplacesAndRemoves) {
    StrategyFixture f;
    // Index -1 appends, here at index 3 behind the fixture's three, and the name is cleaned as it
    // is stored.
    f.expectDone(cmd::SetStrategy{-1, strategy(" Fourth\n"), false});
    ASSERT_EQ(f.empire(0).strategies.size(), 4U);
    EXPECT_EQ(f.empire(0).strategies[3], strategy("Fourth"));

    // Replacing a strategy keeps its place in the list, so the numbers the designs hold still fit
    // and stay as they are.
    f.expectDone(cmd::SetStrategy{0, strategy("Renamed"), false});
    EXPECT_EQ(f.empire(0).strategies[0], strategy("Renamed"));
    EXPECT_EQ(f.designStrategies(), (std::vector<std::int32_t>{0, 1, 2, 2}));
}

// Designs and fleets hold a strategy by its index, so a removal has to shift them. When 1 goes,
// the holder of 2 gets 1 and still means "Third", and the holder of 1 gets 0. Empire 1 has its own
// list, so its 2 stays.
TEST(SetStrategy, RemovingOneRenumbersTheDesignsAndFleetsOfTheEmpire) {
    StrategyFixture f;
    // A design listed twice must still move up only once.
    f.empire(0).designs.push_back(f.designs[2]);
    f.expectDone(cmd::SetStrategy{1, Strategy{}, true});
    EXPECT_EQ(f.empire(0).strategies, (std::vector<Strategy>{strategy("First"), strategy("Third")}));
    // The design listed twice started at 2. Moved once it holds 1, moved for each listing it would
    // end at 0.
    EXPECT_EQ(f.designStrategies(), (std::vector<std::int32_t>{0, 0, 1, 2}));
    EXPECT_EQ(f.fleetStrategies(), (std::vector<std::int32_t>{0, 0, 1, 2}));
}

TEST(SetStrategy, Refusals) {
    StrategyFixture f;
    f.expectRefused(cmd::SetStrategy{-1, Strategy{}, true}, "Nothing to remove");
    // The fixture makes strategies 0 to 2, so 3 is the first number that names none, both for
    // replacing and for removing.
    f.expectRefused(cmd::SetStrategy{3, strategy("X"), false}, "No such strategy");
    f.expectRefused(cmd::SetStrategy{3, Strategy{}, true}, "No such strategy");
    // Cut down to one strategy, index 0 is still valid, so the refusal comes from the rule that
    // one must remain.
    f.empire(0).strategies.edit().resize(1);
    f.expectRefused(cmd::SetStrategy{0, Strategy{}, true}, "The last strategy cannot be removed");
}

// --- The lists and switches ---

// The bounds and refusals of the lists: name_commands_test.cpp.
TEST(EmpireLists, ReplaceTheirListWithItsNamesCleaned) {
    // Each command replaces the whole list: "Old" is gone afterwards, names lose the spaces around
    // them, and a list without names is accepted too.
    EmpireCommandFixture f;
    f.empire(0).repair_priorities = {"Old"};
    f.expectDone(cmd::SetRepairPriorities{{"Ships", " Bases "}});
    f.expectDone(cmd::SetDesignTypes{{"Attack Ship"}});
    f.expectDone(cmd::SetColonyTypes{{}});
    EXPECT_EQ(f.empire(0).repair_priorities, (std::vector<std::string>{"Ships", "Bases"}));
    EXPECT_EQ(f.empire(0).design_types, (std::vector<std::string>{"Attack Ship"}));
    EXPECT_TRUE(f.empire(0).colony_types.empty());
}

TEST(SetEncounterOptions, SetsTheGivenOptionsAndRefusesAnUnknownOne) {
    EmpireCommandFixture f;
    f.expectRefused(cmd::SetEncounterOptions{3, false, false}, "Unknown option");
    f.expectDone(cmd::SetEncounterOptions{kClearOrdersOnAnyEmpire, false, std::nullopt});
    EXPECT_EQ(f.empire(0).clear_orders_on_encounter, kClearOrdersOnAnyEmpire);
    EXPECT_EQ(f.empire(0).avoid_tagged_minefields, 0);
    // The command left this option out, so it still has the 1 it started with. The next command
    // gives this one alone and the others keep their values.
    EXPECT_EQ(f.empire(0).avoid_restricted_systems, 1);
    f.expectDone(cmd::SetEncounterOptions{std::nullopt, std::nullopt, false});
    EXPECT_EQ(f.empire(0).clear_orders_on_encounter, kClearOrdersOnAnyEmpire);
    EXPECT_EQ(f.empire(0).avoid_restricted_systems, 0);
}

// --- SetMinisters ---

struct MinisterFixture : EmpireCommandFixture {
    VehicleId ship;
    VehicleId foreignShip;
    FleetId fleetId;
    ObjectId planet;

    MinisterFixture() {
        ship = vehicle(at(0), 0);
        foreignShip = vehicle(at(0), 1);
        // The ship is also a member of the fleet, yet ship and fleet each have a minister flag of
        // their own. The tests below change one without the other.
        fleetId = fleet({ship});
        Object object;
        object.name = "Planet";
        planet = state.addObject(object, SystemId{0});
        state.colonies[static_cast<std::size_t>(planet.value)] = Colony{};
        // colony() dereferences the planet's entry, so the entry must be filled before this call.
        colony().owner = EmpireId{0};
    }

    Colony& colony() { return *state.colonies[static_cast<std::size_t>(planet.value)]; }
    // The order is our ship, our fleet, our colony, the foreign ship. The last must be 0 in each
    // expected list, since no command of empire 0 may reach it.
    std::vector<int> flags() {
        return {get(ship).minister, state.fleet(fleetId)->minister, colony().minister, get(foreignShip).minister};
    }
};

cmd::SetMinisters ministers() { return cmd::SetMinisters{}; }

// The one switch sets all areas, the setting for new vehicles, and the flag on each vehicle, fleet
// and colony the empire has here.
TEST(SetMinisters, CompleteControlHandsEverythingToTheMinisters) {
    MinisterFixture f;
    cmd::SetMinisters command = ministers();
    command.complete_ai = true;
    f.expectDone(command);
    EXPECT_EQ(f.empire(0).minister_areas, kAllMinisterAreas);
    EXPECT_EQ(f.empire(0).new_vehicles_under_minister, 1);
    EXPECT_EQ(f.flags(), (std::vector<int>{1, 1, 1, 0}));
}

TEST(SetMinisters, GivenAreasWinOverCompleteControlOff) {
    MinisterFixture f;
    // The empire, ship and colony start under their ministers, so that a switch-off which missed
    // one of them would be seen.
    f.empire(0).ministers_on = 1;
    f.get(f.ship).minister = 1;
    f.colony().minister = 1;
    cmd::SetMinisters command = ministers();
    command.complete_ai = false;
    // Areas given in the same command are kept although complete control goes off: the result is
    // 5, while everything else drops to 0.
    command.areas = 5;
    f.expectDone(command);
    EXPECT_EQ(f.empire(0).minister_areas, 5U);
    EXPECT_EQ(f.empire(0).ministers_on, 0);
    EXPECT_EQ(f.empire(0).new_vehicles_under_minister, 0);
    EXPECT_EQ(f.flags(), (std::vector<int>{0, 0, 0, 0}));
}

TEST(SetMinisters, TheOtherSwitches) {
    MinisterFixture f;
    cmd::SetMinisters command = ministers();
    // The longest style name allowed; the refusals below try 65 characters.
    command.style = std::string(64, 'a');
    command.use_race_style = true;
    command.new_vehicles = true;
    command.fleets = true;
    f.expectDone(command);
    EXPECT_EQ(f.empire(0).minister_style, std::string(64, 'a'));
    EXPECT_EQ(f.empire(0).use_race_style, 1);
    EXPECT_EQ(f.empire(0).new_vehicles_under_minister, 1);
    // The fleets switch reaches the fleet alone. Its member ship keeps 0, and new_vehicles does
    // not touch a ship that already exists.
    EXPECT_EQ(f.flags(), (std::vector<int>{0, 1, 0, 0}));

    // Starting from a new command drops the settings sent before, so only the three given here are
    // applied.
    command = ministers();
    command.individual = true;
    command.fleets = false;
    command.style = "";
    f.expectDone(command);
    EXPECT_EQ(f.empire(0).minister_style, "");
    // The individual switch sets the ship and the colony, while the fleet follows its own switch
    // back to 0.
    EXPECT_EQ(f.flags(), (std::vector<int>{1, 0, 1, 0}));
}

TEST(SetMinisters, Refusals) {
    MinisterFixture f;
    cmd::SetMinisters command = ministers();
    // One above the value with all areas is the lowest number out of range. Complete control is
    // asked for as well, so handing anything over before the areas are checked would change the
    // state.
    command.areas = kAllMinisterAreas + 1;
    command.complete_ai = true;
    f.expectRefused(command, "Unknown minister");

    struct Case {
        std::string style;
        std::string text;
    };
    // After the length case, each style holds a dot, a slash, a backslash or bytes outside ASCII.
    // One such character is enough for a refusal.
    std::vector<Case> const cases = {
        {std::string(65, 'a'), "Minister style name too long"},
        {"Cautious.v2", "Invalid minister style"},
        {"..", "Invalid minister style"},
        {"a/b", "Invalid minister style"},
        {"a\\b", "Invalid minister style"},
        {"caf\xC3\xA9", "Invalid minister style"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.style);
        command = ministers();
        command.style = c.style;
        command.complete_ai = true;
        f.expectRefused(command, c.text);
    }
}

// What the handlers accept must leave a game that loads again: the state
// check refuses waypoints, messages and queues that name nothing.
TEST(EmpireCommands, WhatTheyAcceptKeepsTheGameLoadable) {
    EmpireCommandFixture f;
    DataSetSizes const sizes = dataSetSizes(f.rules);
    // The starting state has to pass first, so that a failure at the end can only come from the
    // commands in between.
    ASSERT_EQ(validateGameState(f.state, &sizes), "");
    // The highest tech area index, used in the offer and in the spying item, tries the upper bound
    // of the state check.
    auto const lastArea = static_cast<std::int32_t>(f.rules.techAreas.size() - 1);

    // Sector (12, 12) is the far corner of the system, the last place a waypoint can have.
    f.expectDone(cmd::SetWaypoint{0, waypoint("Edge", at(1, 12, 12))});
    f.expectDone(cmd::TagMinefield{at(1, 0, 0), true});
    Message message;
    message.to_empire = EmpireId{1};
    message.third_empire = EmpireId{2};
    message.offer = {PackageItem{}};
    message.offer.front().kind = 1;
    message.offer.front().tech = lastArea;
    f.expectDone(cmd::SendMessage{message, false});
    // No turn is run here, so the test itself marks the message as delivered and dates it before
    // empire 1 answers it as message 0.
    f.state.messages.back().delivered = 1;
    f.state.messages.back().dated = f.state.turn;
    f.expectDone(cmd::AnswerMessage{0, true, "Thanks", false}, 1);
    IntelItem spying;
    spying.target_empire = 1;
    spying.target_tech = lastArea;
    // The tech levels need one entry for each area of the data set, so the list is sized from the
    // rules.
    f.empire(0).research.tech_levels.assign(f.rules.techAreas.size(), 1);
    f.expectDone(cmd::SetIntel{{spying}, true, false});
    f.expectDone(cmd::SetResearch{{ResearchItem{0, 0}}, true, false});

    EXPECT_EQ(validateGameState(f.state, &sizes), "");
}

}  // namespace
}  // namespace vastrel::game
