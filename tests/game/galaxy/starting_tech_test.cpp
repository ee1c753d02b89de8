// The technology an empire starts with: the start-tech option's levels over
// the areas its race may research, and the colonisation component of its
// home surface.

#include "game/galaxy/starting_tech.h"

#include "game/rules/rules.h"

#include "../rules/rules_fixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace vastrel::game {
namespace {

using testing::ability;
using testing::component;
using testing::makeRules;
using Levels = std::vector<std::int32_t>;

// The three numbers are the levels for start tech 0, 1 and 2. Requirements are pairs of an area's
// index and the level it must have reached.
TechArea area(std::string name, std::int32_t start, std::int32_t raise, std::int32_t maximum,
              std::vector<TechRequirement> requirements = {}) {
    TechArea made = testing::techArea(std::move(name));
    made.startLevel = start;
    made.raiseLevel = raise;
    made.maximumLevel = maximum;
    made.requirements = std::move(requirements);
    return made;
}

Component colonizer(std::string name, char const* surface, std::int32_t roman,
                    std::vector<TechRequirement> requirements) {
    // The surface a component can colonise is found in the name of its ability. The numeral and
    // the number of requirements are what decide between several components for the same surface.
    Component made = component(std::move(name), 0, std::move(requirements),
                               {ability(std::string("Colonize Planet - ") + surface, "0")});
    made.romanNumeral = roman;
    return made;
}

GameOptions withStartTech(std::int32_t level) {
    GameOptions options;
    options.start_tech_level = level;
    return options;
}

// Areas 1 and 5 open only once others are raised; 2 needs a racial trait,
// 3 is not allowed by the game, 4 starts above its maximum.
ruleset::Ruleset chainedAreas() {
    ruleset::Ruleset set;
    // At start tech 1 Physics goes to 3, which opens Warp; Warp goes to 2, which opens Late. At
    // start tech 0 Physics stays at 1, so both remain closed.
    set.techAreas = {
        area("Physics", 1, 3, 5),
        area("Warp", 0, 2, 4, {{0, 3}}),
        area("Racial", 2, 2, 2),
        area("Banned", 1, 1, 3),
        area("Capped", 7, 9, 6),
        area("Late", 0, 1, 3, {{1, 2}}),
    };
    set.techAreas[2].racialArea = 1;
    return set;
}

TEST(StartingTech, OptionLevelsRoundByRoundOverWhatTheRaceMayResearch) {
    auto const rules = makeRules(chainedAreas());
    struct Case {
        std::int32_t startTech;
        Levels expected;
    };
    // Values below 0 count as 0 and values above 2 as 2. Capped shows 6 throughout because both 7
    // and 9 exceed its maximum. Racial and Banned stay at 0 even though their own start levels are
    // higher.
    for (Case const& c : {
             Case{-3, {1, 0, 0, 0, 6, 0}},
             Case{0, {1, 0, 0, 0, 6, 0}},
             Case{1, {3, 2, 0, 0, 6, 1}},
             Case{2, {5, 4, 0, 0, 6, 3}},
             Case{9, {5, 4, 0, 0, 6, 3}},
         }) {
        GameOptions options = withStartTech(c.startTech);
        options.tech_areas_allowed = {1, 1, 1, 0, 1, 1};
        EXPECT_EQ(startingTechLevels(*rules, options, Race{}), c.expected) << c.startTech;
    }
}

TEST(StartingTech, ARacialAreaOpensForItsTrait) {
    ruleset::Ruleset set = chainedAreas();
    // The trait's value 1 matches the racialArea number set on area 2, not the area's index.
    set.racialTraits = {testing::trait("Seers", "Tech Area", {"1"})};
    auto const rules = makeRules(std::move(set));
    Race race;
    race.traits = {0};
    // No list of allowed areas is set here, and then none is banned: area 3 reaches its maximum of
    // 3, where the test above kept it at 0.
    EXPECT_EQ(startingTechLevels(*rules, withStartTech(2), race), (Levels{5, 4, 2, 3, 6, 3}));
}

// A data set whose areas all start at 0: only the colonisation component
// lifts anything.
ruleset::Ruleset flatAreas(std::vector<Component> components) {
    ruleset::Ruleset set;
    set.techAreas = {area("Biology", 0, 0, 5), area("Hulls", 0, 0, 5), area("Gravity", 0, 0, 5)};
    set.components = std::move(components);
    return set;
}

TEST(StartingTech, OnlyTheColonizersRequirementsRiseAtLowStartTech) {
    // The engine asks for level 4 in Biology, but an ordinary component lifts nothing, so that
    // area stays at 0. Only the pod's two requirements appear in the result.
    auto const rules = makeRules(flatAreas({
        component("Engine", 0, {{0, 4}}),
        colonizer("Rock Pod", "Rock", 1, {{1, 2}, {2, 1}}),
    }));
    EXPECT_EQ(startingTechLevels(*rules, withStartTech(0), Race{}), (Levels{0, 2, 1}));
}

TEST(StartingTech, TheHomeSurfaceChoosesTheColonizer) {
    auto const rules = makeRules(flatAreas({
        colonizer("Rock Pod", "Rock", 1, {{0, 1}}),
        colonizer("Ice Pod", "Ice", 1, {{1, 2}}),
        colonizer("Gas Pod", "Gas", 1, {{2, 3}}),
    }));
    struct Case {
        char const* surface;
        Levels expected;
    };
    // Surface names are compared without outer spaces or case, and a gas giant counts as Gas. A
    // surface that no component serves falls back to the one for Rock.
    for (Case const& c : {
             Case{"Rock", {1, 0, 0}},
             Case{" ice ", {0, 2, 0}},
             Case{"Gas", {0, 0, 3}},
             Case{"gas giant", {0, 0, 3}},
             Case{"Swamp", {1, 0, 0}},
             Case{"", {1, 0, 0}},
         }) {
        Race race;
        race.native_surface = c.surface;
        EXPECT_EQ(startingTechLevels(*rules, withStartTech(0), race), c.expected) << c.surface;
    }
}

// The list is walked once, and a later component replaces the current choice if it has fewer
// requirements or a smaller numeral. Either reason is enough, so the result depends on the order
// of the components.
TEST(StartingTech, TheColonizerIsARunningChoice) {
    struct Case {
        char const* name;
        std::vector<Component> components;
        std::optional<std::uint32_t> chosen;
    };
    // The chosen number is an index into the components. In the fourth case B replaces A by its
    // numeral 2 against 3, and C, equal to B on both counts, does not replace it.
    Case const cases[] = {
        {"none for the surface", {colonizer("Ice Pod", "Ice", 1, {})}, std::nullopt},
        {"the first alone", {colonizer("A", "Rock", 4, {{0, 1}})}, 0},
        {"fewer requirements win over a smaller numeral",
         {colonizer("A", "Rock", 1, {{0, 1}, {1, 1}}), colonizer("B", "Rock", 5, {{2, 1}})},
         1},
        {"equal counts: the smaller numeral",
         {colonizer("A", "Rock", 3, {{0, 1}}), colonizer("B", "Rock", 2, {{1, 1}}),
          colonizer("C", "Rock", 2, {{2, 1}})},
         1},
        {"a later one with more requirements but a smaller numeral still replaces",
         {colonizer("A", "Rock", 3, {{0, 1}}), colonizer("B", "Rock", 1, {{1, 1}, {2, 1}})},
         1},
        {"neither fewer nor smaller keeps the choice",
         {colonizer("A", "Rock", 1, {{0, 1}}), colonizer("B", "Rock", 2, {{1, 1}, {2, 1}})},
         0},
    };
    for (Case const& c : cases) {
        auto const rules = makeRules(flatAreas(c.components));
        EXPECT_EQ(startingColonizer(*rules, "Rock"), c.chosen) << c.name;
    }
}

TEST(StartingTech, ColonizerRequirementsOnlyRaiseExistingAreas) {
    // The three requirements cover a real rise to 2, an area index past the end of the list, and a
    // level of 0 that changes nothing.
    auto const rules = makeRules(flatAreas({colonizer("Rock Pod", "Rock", 1, {{0, 2}, {7, 9}, {1, 0}})}));
    // High start tech already passes the requirement; an area the data set
    // lacks is skipped, and the list keeps one level per existing area.
    EXPECT_EQ(startingTechLevels(*rules, withStartTech(2), Race{}), (Levels{5, 5, 5}));
    EXPECT_EQ(startingTechLevels(*rules, withStartTech(0), Race{}), (Levels{2, 0, 0}));
}

TEST(StartingTech, NoAreasNoLevels) {
    auto const rules = makeRules(ruleset::Ruleset{});
    // The result has one level per area, so without areas it is empty.
    EXPECT_TRUE(startingTechLevels(*rules, withStartTech(2), Race{}).empty());
}

}  // namespace
}  // namespace vastrel::game
