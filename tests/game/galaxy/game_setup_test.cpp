// The records a new game is made from: their defaults, and copies that share
// nothing with their source.

#include "game/galaxy/game_setup.h"

#include "map_test_support.h"

#include <gtest/gtest.h>

#include <utility>

namespace vastrel::game {
namespace {

using testing::addObject;
using testing::addSystem;
using testing::start;

// Checks GameSetup as a plain value: what its members hold when nothing is set, and whether
// copying, assigning and moving keep whole setups equal under operator==. One helper builds a
// setup that fills the optional and nested parts, and the copy and move tests both start from it.
// Each of these tests holds a separate copy as its reference, so a single comparison covers the
// members that operator== looks at.
TEST(GameSetup, Defaults) {
    GameSetup const setup;
    EXPECT_EQ(setup.seed, 0u);
    EXPECT_EQ(setup.gameId, 0u);
    EXPECT_EQ(setup.options, GameOptions{});
    EXPECT_TRUE(setup.empires.empty());
    EXPECT_FALSE(setup.map.has_value());
    EXPECT_EQ(setup.scenario, GameScenario{});
    // The comparison with GameScenario{} would hold whatever the defaults were, so the members are
    // also checked for being empty.
    EXPECT_TRUE(setup.scenario.mod.empty() && setup.scenario.name.empty() && setup.scenario.objectivesMet.empty());

    EmpireSetup const empire;
    EXPECT_TRUE(empire.name.empty() && empire.empireType.empty() && empire.leaderTitle.empty() &&
                empire.leaderName.empty() && empire.preset.empty() && empire.password.empty() &&
                empire.email.empty() && empire.ministerStyle.empty());
    EXPECT_EQ(empire.presetTier, 0u);
    EXPECT_FALSE(empire.race.has_value());
    EXPECT_EQ(empire.color, 0u);
    EXPECT_EQ(empire.kind, kEmpireHuman);
    EXPECT_FALSE(empire.useRaceMinisterStyle);
    EXPECT_EQ(empire.experience, 0);
    EXPECT_EQ(empire.computerPlayer, ComputerPlayer{});
    // Pins the default itself, which the comparison with a default ComputerPlayer above cannot do.
    EXPECT_EQ(empire.computerPlayer.kind, ComputerPlayerKind::BuiltIn);
    EXPECT_FALSE(empire.settings.has_value());
    EXPECT_TRUE(empire.designs.empty() && empire.strategies.empty() && empire.designTypes.empty() &&
                empire.colonyTypes.empty() && empire.repairPriorities.empty());

    // A new empire's own settings are those an empire starts with.
    EmpireSettings const settings;
    // Compared member by member because the two records are different types with different member
    // names.
    Empire const fresh;
    EXPECT_EQ(settings.ministerSwitches, fresh.minister_areas);
    EXPECT_EQ(settings.ministerAll, fresh.ministers_on);
    EXPECT_EQ(settings.ministersForNewVehicles, fresh.new_vehicles_under_minister);
    EXPECT_EQ(settings.aiMinimalChanges, fresh.ai_minimal_changes);
    EXPECT_EQ(settings.clearOrdersOnEncounter, fresh.clear_orders_on_encounter);
    EXPECT_EQ(settings.avoidTaggedMinefields, fresh.avoid_tagged_minefields);
    EXPECT_EQ(settings.avoidRestrictedSystems, fresh.avoid_restricted_systems);
    EXPECT_EQ(settings.chooseColonyType, fresh.choose_colony_type);
    EXPECT_EQ(settings.interfaceSettings, fresh.interface_settings);

    NewGameExtras const extras;
    EXPECT_TRUE(extras.designEmpires.empty());
    EXPECT_TRUE(extras.startingShips.empty());
}

// The three empires differ on purpose: the first has a preset and no race, the second a race of
// its own with designs, strategies and settings, the third a script as computer player. Changes in
// the tests below reach into these by index.
GameSetup setupWithMapAndThreeEmpires() {
    GameSetup setup;
    setup.seed = 77;
    setup.gameId = 0x1234;
    GalaxyMap map;
    map.name = "Trio";
    map.galaxy.width = 20;
    map.galaxy.height = 15;
    addSystem(map, "Home", 2, 3);
    addObject(map, 0, kObjectPlanet, "Home I", 4, 4).abilities = {Ability{"Shield", "", "1", "2"}};
    map.starts = {start(0, 4, 4, 0)};
    setup.map = std::move(map);
    EmpireSetup first;
    first.name = "Ardent";
    first.preset = "Zorvani";
    EmpireSetup second;
    second.name = "Builders";
    second.race = Race{};
    second.race->name = "Own Kind";
    second.race->traits = {1, 2};
    second.designs.resize(1);
    second.designs[0].name = "Scout";
    second.strategies.resize(1);
    second.strategies[0].name = "Cautious";
    second.settings = EmpireSettings{};
    EmpireSetup third;
    third.name = "Cold";
    third.kind = kEmpireComputer;
    third.computerPlayer = ComputerPlayer{ComputerPlayerKind::Script, "mod", "player", 0};
    setup.empires = {first, second, third};
    setup.scenario.mod = "campaign";
    setup.scenario.objectivesMet = {"Survive"};
    return setup;
}

TEST(GameSetup, ACopySharesNothingWithItsSource) {
    GameSetup const source = setupWithMapAndThreeEmpires();
    GameSetup const kept = source;
    GameSetup copy = source;
    ASSERT_EQ(copy, source);

    // Each write goes through a different kind of holder: the optional map, lists opened with
    // edit(), plain vectors, and the optional race and settings.
    copy.map->name = "Changed";
    copy.map->galaxy.systems.edit()[0].name = "Elsewhere";
    copy.map->galaxy.objects.edit()[0].abilities[0].value1 = "9";
    copy.map->starts.clear();
    copy.empires[1].race->name = "Other Kind";
    copy.empires[1].race->traits.push_back(5);
    copy.empires[1].race->characteristics[0] = 300;
    copy.empires[1].designs[0].name = "Raider";
    copy.empires[1].strategies[0].name = "Reckless";
    copy.empires[1].settings->ministerAll = 1;
    copy.empires[2].computerPlayer.player = "other";
    // Comes after the write to empires[2], which is out of range once the last empire is gone.
    copy.empires.pop_back();
    copy.scenario.objectivesMet.clear();
    EXPECT_EQ(source, kept);
    EXPECT_EQ(source.empires.size(), 3u);
    // If copies shared storage, kept would change along with source and the two would still be
    // equal. The literal values from the helper catch that case.
    EXPECT_EQ(source.map->galaxy.objects[0].abilities[0].value1, "1");
    EXPECT_EQ(source.empires[1].race->name, "Own Kind");

    // Assignment is a separate path from the copy construction above, so it gets its own check.
    GameSetup assigned;
    assigned = source;
    assigned.map.reset();
    EXPECT_TRUE(source.map.has_value());
    EXPECT_EQ(source, kept);
}

TEST(GameSetup, AMoveTakesEverythingOver) {
    GameSetup source = setupWithMapAndThreeEmpires();
    // Copied before the move, because source is not read again once it has been moved from. The
    // setup then passes through move construction and move assignment, and must equal this copy
    // after both.
    GameSetup const expected = source;
    GameSetup moved = std::move(source);
    EXPECT_EQ(moved, expected);
    GameSetup target;
    target = std::move(moved);
    EXPECT_EQ(target, expected);
}

}  // namespace
}  // namespace vastrel::game
