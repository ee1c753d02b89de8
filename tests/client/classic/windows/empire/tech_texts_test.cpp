// What tech levels unlock and the Tech Tree's rows, over small data sets of
// our own: which items a level lists and in what order, the fallback to the
// tech areas a level opens, the groups and their order, the requirement and
// unlock rows, and the export text.
#include "client/classic/windows/empire/tech_texts.h"
#include "client/classic/reports/tech_unlocks.h"

#include "game/rules/rules.h"
#include "game/rules/rules_fixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vastrel::client::classic {
namespace {

using game::TechRequirement;
using game::testing::component;
using game::testing::facility;
using game::testing::techArea;

// The index that stands for no tech area, used both as a requirement's area and as the area asked
// about.
constexpr std::uint32_t kNone = 0xFFFFFFFFU;

// Builds on the fixture's plain tech area and sets just what these tests read. Each requirement is
// a pair of an area's index in the table and the level needed there, so the order of the areas in
// a set matters.
game::TechArea area(std::string name, std::string group, std::int32_t maximum,
                    std::vector<TechRequirement> requirements = {}) {
    game::TechArea made = techArea(std::move(name));
    made.group = std::move(group);
    made.maximumLevel = maximum;
    made.requirements = std::move(requirements);
    return made;
}

// Sets a name and requirements and leaves everything else at its default, as project below does
// for intelligence projects.
game::Hull hull(std::string name, std::vector<TechRequirement> requirements) {
    game::Hull made;
    made.name = std::move(name);
    made.requirements = std::move(requirements);
    return made;
}

game::IntelProject project(std::string name, std::vector<TechRequirement> requirements) {
    game::IntelProject made;
    made.name = std::move(name);
    made.requirements = std::move(requirements);
    return made;
}

// Physics (0) to 4, Weapons (1) to 3, Optics (2) opened by Physics 3.
std::shared_ptr<game::Rules const> smallRules() {
    ruleset::Ruleset set;
    set.techAreas = {area("Physics", "Science", 4), area("Weapons", "Weapons", 3),
                     area("Optics", "Science", 2, {{0, 3}})};
    set.components = {component("Laser", 1, {{0, 4}, {1, 2}}), component("Shield", 2, {{0, 2}, {0, 2}}),
                      component("Armor", 3, {{1, 1}})};
    set.facilities = {facility("Lab", 1, 1, {{0, 2}})};
    set.vehicleSizes = {hull("Frigate", {{0, 2}})};
    set.intelProjects = {project("Spy", {{0, 2}})};
    // The name indexes are built from the finished tables, so this comes after the last table is
    // filled and before the set is moved into the rules.
    set.buildNameIndexes();
    return game::testing::makeRules(std::move(set));
}

// Keeps the order of the items, so that a comparison of names also checks their order.
std::vector<std::string> namesOf(std::vector<UnlockItem> const& items) {
    std::vector<std::string> names;
    for (UnlockItem const& item : items) names.push_back(item.name);
    return names;
}

TEST(TechUnlocks, ItemsOfALevelInTheirOrderEachOnce) {
    auto const rules = smallRules();
    // Sizes, components, facilities, projects; Shield's two equal
    // requirements list it once.
    EXPECT_EQ(namesOf(unlocksAt(*rules, 0, 2)), (std::vector<std::string>{"Frigate", "Shield", "Lab", "Spy"}));
    std::vector<UnlockItem> const second = unlocksAt(*rules, 0, 2);
    EXPECT_EQ(second[0].kind, UnlockKind::VehicleSize);
    // The index counts within the item's own table: Spy is entry 0 of the projects, although it is
    // the fourth item listed.
    EXPECT_EQ(second[3], (UnlockItem{UnlockKind::IntelProject, 0, "Spy"}));
    // Laser needs (Physics 4) and (Weapons 2): listed only there.
    EXPECT_EQ(namesOf(unlocksAt(*rules, 0, 4)), (std::vector<std::string>{"Laser"}));
    // The same Laser is listed under Weapons 2 as well, since each of its requirements lists it at
    // that requirement's own level.
    EXPECT_EQ(namesOf(unlocksAt(*rules, 1, 2)), (std::vector<std::string>{"Laser"}));
    EXPECT_TRUE(unlocksAt(*rules, 0, 1).empty());
    EXPECT_TRUE(unlocksAt(*rules, 1, 3).empty());
    // No item needs Physics 3, so the answer falls back to the area that this level opens: Optics,
    // at index 2.
    EXPECT_EQ(unlocksAt(*rules, 0, 3), (std::vector<UnlockItem>{{UnlockKind::TechArea, 2, "Optics"}}));
    EXPECT_TRUE(unlocksAt(*rules, -1, 2).empty());
}

TEST(TechUnlocks, LevelsFromAStartAndTheNamesShown) {
    auto const rules = smallRules();
    // Starting from 0 or from 1 gives the same list, as neither level unlocks anything in Physics.
    for (std::int32_t const from : {0, 1}) {
        std::vector<LevelUnlocks> const levels = unlocksFrom(*rules, 0, from);
        ASSERT_EQ(levels.size(), 3U) << from;
        EXPECT_EQ(levels[0].level, 2) << "level 1 unlocks nothing and is skipped";
        EXPECT_EQ(levels[1].level, 3);
        EXPECT_EQ(levels[2].level, 4);
    }
    // Starting at the maximum still includes that level, which has the Laser.
    EXPECT_EQ(unlocksFrom(*rules, 0, 4).size(), 1U);
    EXPECT_TRUE(unlocksFrom(*rules, 0, 5).empty()) << "a start above the maximum";
    EXPECT_TRUE(unlocksFrom(*rules, 3, 1).empty()) << "an area the table lacks";
    EXPECT_TRUE(unlocksFrom(*rules, kNone, 1).empty());

    EXPECT_EQ(unlockNames(*rules, 0, 3), (std::vector<std::string>{"Optics (tech area)"}));
    // Checks the names against the rules' own list for every area, with levels from 0 to 5, beyond
    // the highest maximum of 4. Where the rules list nothing the comparison is skipped, because
    // unlockNames may then name tech areas instead, as it does for Physics 3.
    for (std::int32_t areaIndex = 0; areaIndex < 3; ++areaIndex) {
        for (std::int32_t level = 0; level <= 5; ++level) {
            std::vector<std::string> const items = rules->itemsUnlockedBy(static_cast<std::uint32_t>(areaIndex), level);
            if (!items.empty()) {
                EXPECT_EQ(unlockNames(*rules, areaIndex, level), items) << areaIndex << " " << level;
            }
        }
    }
}

TEST(TechTexts, GroupsSortedIgnoringCaseAndKeptApartByExactName) {
    ruleset::Ruleset set;
    // The groups mix capitals, one is empty, and armor appears twice with other areas between, so
    // that sorting, grouping and order of appearance are all put to the test.
    set.techAreas = {area("A", "Weapons", 1), area("B", "armor", 1), area("C", "", 1), area("D", "physics", 1),
                     area("E", "Physics", 1), area("F", "armor", 1)};
    set.buildNameIndexes();
    auto const rules = game::testing::makeRules(std::move(set));
    std::vector<TechGroup> const groups = groupTechAreas(*rules, {0, 1, 2, 3, 4, 5});
    ASSERT_EQ(groups.size(), 5U);
    EXPECT_EQ(groups[0], (TechGroup{"", {2}}));
    EXPECT_EQ(groups[1], (TechGroup{"armor", {1, 5}}));
    // The names physics and Physics are equal when case is ignored, yet they stay two groups. Such
    // a tie is settled by which one came first in the list of areas.
    EXPECT_EQ(groups[2], (TechGroup{"physics", {3}})) << "first seen first";
    EXPECT_EQ(groups[3], (TechGroup{"Physics", {4}}));
    EXPECT_EQ(groups[4], (TechGroup{"Weapons", {0}}));
}

TEST(TechTexts, RequirementRows) {
    ruleset::Ruleset set;
    // Lost Arts requires an area of none, and Deep requires Physics 2 as well as area 7 in a table
    // of five. Each bad requirement must drop out without taking the good one with it.
    set.techAreas = {area("Physics", "", 3), area("Lost Arts", "", 2, {{kNone, 1}}), area("Songs", "", 1),
                     area("Blood", "", 1), area("Deep", "", 2, {{0, 2}, {7, 1}})};
    // A racial area is matched to a trait by number: Songs has 3, which is the value of the
    // Singers trait. Blood has 4, which no trait here gives, so its row keeps an empty name. The
    // trait with the value x matches no area.
    set.techAreas[2].racialArea = 3;
    set.techAreas[3].racialArea = 4;
    set.techAreas[3].uniqueArea = 1;
    set.racialTraits = {game::testing::trait("Singers", "Tech Area", {"3"}),
                        game::testing::trait("Bad", "Tech Area", {"x"})};
    set.buildNameIndexes();
    auto const rules = game::testing::makeRules(std::move(set));
    using Cells = std::array<std::string, 3>;
    // Reduces the rows to their texts, so that the expected values below need not repeat the area
    // index of each row.
    auto cells = [&](std::uint32_t which) {
        std::vector<Cells> out;
        for (TechTreeRow const& row : techRequirementRows(*rules, which)) out.push_back(row.cells);
        return out;
    };
    // An area left with no usable requirement still gets one row, with the other two cells empty.
    EXPECT_EQ(cells(1), (std::vector<Cells>{{"Lost Arts", "", ""}})) << "an index of none is skipped";
    EXPECT_EQ(cells(2), (std::vector<Cells>{{"Songs", "Singers", "Racial Trait"}}));
    // Being racial and being unique each add a row, in that order.
    EXPECT_EQ(cells(3), (std::vector<Cells>{{"Blood", "", "Racial Trait"}, {"Blood", "Unique Technology", "(Must Be Found)"}}));
    EXPECT_EQ(cells(4), (std::vector<Cells>{{"Deep", "Physics", "2"}})) << "an area beyond the table is left out";
    EXPECT_TRUE(techRequirementRows(*rules, 9).empty());
}

TEST(TechTexts, UnlockRowsAndTheExport) {
    auto const rules = smallRules();
    // Each level has one row per item, or a single row with an empty last cell when it has none.
    // Physics 3 is such a row: the opened area Optics, which unlocksAt names there, is not shown
    // here. The number in brackets counts an item's requirements, and Shield's two equal ones
    // count as 2.
    std::vector<TechTreeRow> const rows = techLevelRows(*rules, 0);
    std::vector<std::array<std::string, 3>> cells;
    for (TechTreeRow const& row : rows) cells.push_back(row.cells);
    EXPECT_EQ(cells, (std::vector<std::array<std::string, 3>>{{"Physics", "1", ""},
                                                              {"Physics", "2", "Frigate"},
                                                              {"Physics", "2", "Shield [2]"},
                                                              {"Physics", "2", "Lab"},
                                                              {"Physics", "2", "Spy"},
                                                              {"Physics", "3", ""},
                                                              {"Physics", "4", "Laser [2]"}}));
    // Weapons has one item at each of its first two levels, so row 0 is level 1 with Armor and row
    // 1 is level 2 with the Laser.
    EXPECT_EQ(techLevelRows(*rules, 1)[1].cells[2], "Laser [2]");
    EXPECT_EQ(techLevelRows(*rules, 1)[0].cells[2], "Armor") << "one requirement: the bare name";

    // False asks for the areas page and true for the levels page. Optics comes before Weapons
    // although its index is higher, because the groups are sorted first.
    std::vector<TechTreeRow> const all = techTreeRows(*rules, false);
    ASSERT_EQ(all.size(), 3U);
    EXPECT_EQ(all[0].cells[0], "Physics") << "Science before Weapons, areas in their order";
    EXPECT_EQ(all[1].cells[0], "Optics");
    EXPECT_EQ(all[2].cells[0], "Weapons");

    // The cells are joined by commas and every row ends with a line feed. An empty last cell still
    // keeps its comma.
    EXPECT_EQ(techTreeCsv({TechTreeRow{0, {"Physics", "1", "Laser"}}, TechTreeRow{0, {"Physics", "2", ""}}}),
              "Physics,1,Laser\nPhysics,2,\n");
    EXPECT_EQ(techTreeCsv({}), "");
    EXPECT_EQ(techTreeCsv({TechTreeRow{0, {"A, B", "1", "C"}}}), "A, B,1,C\n") << "no quoting";
}

}  // namespace
}  // namespace vastrel::client::classic
