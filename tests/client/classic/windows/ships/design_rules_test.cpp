// The design rules over small data sets of our own: the types, hulls,
// components, groups and mounts an empire may design with, the grouping and
// reordering of entries, the upgrade of components, and the problems a
// component row warns of, word for word the engine's.

#include "client/classic/windows/ships/design_entries.h"
#include "client/classic/windows/ships/design_rules.h"
#include "design_fixture.h"
#include "game/queries/design_stats.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace vastrel::client::classic {
namespace {

using game::DesignEntry;
using game::VehicleType;
using testing::hull;
using testing::kKnown;
using testing::kUnknown;
using testing::mount;
using testing::part;
using testing::researcher;
using testing::rulesOf;
using Indexes = std::vector<std::uint32_t>;

// Checks what an empire may put in a design by running each rule over a tiny rule set built in the
// test, so an expected index is simply a position in the lists handed to rulesOf. The DesignRules
// cases ask as the researcher empire, for which kKnown items are available and kUnknown ones are
// not. Lists are compared whole, so their order matters as much as their content. Functions that
// change a list in place return whether anything changed. The last case holds a component row's
// warnings against game::designStats.
TEST(DesignRules, TypesAndHullsAreTheResearchedOnes) {
    auto const rules = rulesOf({hull("Frigate", VehicleType::Ship, 100), hull("Station", VehicleType::Base, 500, kUnknown),
                                hull("Pod", VehicleType::Satellite, 40, kKnown), hull("Cruiser", VehicleType::Ship, 300, kUnknown)},
                               {});
    game::Empire const empire = researcher();
    EXPECT_EQ(designableVehicleTypes(*rules, empire), (std::vector<VehicleType>{VehicleType::Ship, VehicleType::Satellite}));
    EXPECT_EQ(availableHulls(*rules, empire, VehicleType::Ship), Indexes{0});
    // The extra argument names a hull to list even though the empire has not researched it:
    // Cruiser, at index 3, joins Frigate at 0.
    EXPECT_EQ(availableHulls(*rules, empire, VehicleType::Ship, 3U), (Indexes{0, 3}));
    EXPECT_TRUE(availableHulls(*rules, empire, VehicleType::Base).empty());
    EXPECT_EQ(designWindowTitle(VehicleType::Satellite), "Satellite Design");
    EXPECT_TRUE(isUnitType(VehicleType::Fighter));
    EXPECT_FALSE(isUnitType(VehicleType::Base));
}

TEST(DesignRules, ComponentsByTypeGroupResearchAndLatestOnly) {
    game::Component podOnly = part("Pod Sensor", 7, {}, "Sensors");
    // Limiting the part to satellites is what keeps index 4 out of the results below, since hull 0
    // is a ship; the part itself is available.
    podOnly.vehicleTypes = testing::typeBit(VehicleType::Satellite);
    auto const rules = rulesOf({hull("Frigate", VehicleType::Ship, 100)},
                               {part("Armor I", 1, {}, "Armor"), part("Engine I", 2, {}, "Engines"),
                                part("Armor II", 1, {}, "armor"), part("Armor III", 1, kUnknown, "Armor"), podOnly,
                                part("Armor IV", 1, {}, "Armor")});
    game::Empire const empire = researcher();
    EXPECT_EQ(availableComponents(*rules, empire, 0, {}, false), (Indexes{0, 1, 2, 5}));
    // The group filter ignores case and surrounding spaces, so it finds both "Armor" and "armor".
    // Index 3 stays out because it is not researched.
    EXPECT_EQ(availableComponents(*rules, empire, 0, "  ARMOR ", false), (Indexes{0, 2, 5}));
    // Armor I stays: Engine I stands between it and Armor II, which gives
    // way to Armor IV over an unknown and a foreign-type component.
    EXPECT_EQ(availableComponents(*rules, empire, 0, {}, true), (Indexes{0, 1, 5}));
    // There is one hull, so 9 is out of range; the answer is an empty list, not a failure.
    EXPECT_TRUE(availableComponents(*rules, empire, 9, {}, false).empty());
}

TEST(DesignRules, GroupsWithAllInTheirAlphabeticalPlace) {
    auto const rules = rulesOf({hull("Frigate", VehicleType::Ship, 100)},
                               {part("Laser", 1, {}, "Weapons"), part("Plate", 2, {}, "armor"), part("Drive", 3, {}, "Engines"),
                                part("Plate II", 2, {}, "Armor"), part("Odd", 4, {}, ""), part("Secret", 5, kUnknown, "Secrets")});
    game::Empire const empire = researcher();
    // Groups come in order of first appearance and keep the first spelling, so "Armor" of Plate II
    // adds nothing to "armor". The empty group of Odd and the unresearched Secrets give no entry.
    EXPECT_EQ(collectComponentGroups(*rules, empire, 0), (std::vector<std::string>{"Weapons", "armor", "Engines"}));
    // The sort ignores case: by plain character codes "armor" would follow "Weapons". "All" is
    // sorted in with the rest and leads here only because it comes before "armor".
    EXPECT_EQ(componentGroups(*rules, empire, 0), (std::vector<std::string>{"All", "armor", "Engines", "Weapons"}));
    auto const bare = rulesOf({hull("Frigate", VehicleType::Ship, 100)}, {});
    EXPECT_EQ(componentGroups(*bare, empire, 0), std::vector<std::string>{"All"});
}

TEST(DesignRules, MountsThatFitSomeComponentAndMountFor) {
    game::Mount familyOnly = mount("Spinal", kKnown);
    familyOnly.families = {1};
    game::Mount otherFamily = mount("Turret", kKnown);
    otherFamily.families = {8};
    auto const rules = rulesOf({hull("Frigate", VehicleType::Ship, 100)}, {part("Laser", 1)},
                               {familyOnly, otherFamily, mount("Secret", kUnknown), mount("Base Only", kKnown, "Base")});
    game::Empire const empire = researcher();
    // Only Spinal passes: Turret wants family 8, which no component has, Secret is not researched,
    // and Base Only does not go on a ship hull.
    EXPECT_EQ(availableMounts(*rules, empire, 0), Indexes{0});
    // The mount index comes back when the mount fits and -1 when it does not. No empire is passed,
    // so research plays no part here.
    EXPECT_EQ(mountFor(*rules, 0, 0, 0), 0);
    EXPECT_EQ(mountFor(*rules, 0, 0, 1), -1);
    EXPECT_EQ(mountFor(*rules, 0, 0, 3), -1);
    // Any negative index means no mount, and -5 comes back as -1, not as itself.
    for (std::int32_t mountIndex : {-1, -5}) EXPECT_EQ(mountFor(*rules, 0, 0, mountIndex), -1);
}

TEST(DesignRules, UpgradeTakesTheLatestResearchedOfEachFamily) {
    auto const rules = rulesOf({hull("Frigate", VehicleType::Ship, 100)},
                               {part("Armor I", 1), part("Armor II", 1), part("Armor III", 1, kUnknown), part("Drive", 2)});
    game::Empire const empire = researcher();
    std::vector<DesignEntry> entries{{0, 2}, {3, -1}, {1, -1}};
    EXPECT_TRUE(upgradeComponents(*rules, empire, entries));
    // Component 0 moves to 1 and not to 2, because Armor III is unresearched. Its mount 2 is
    // carried over, and the order of the entries is kept.
    EXPECT_EQ(entries, (std::vector<DesignEntry>{{1, 2}, {3, -1}, {1, -1}}));
    EXPECT_FALSE(upgradeComponents(*rules, empire, entries));
}

TEST(DesignEntries, CondenseAndGroup) {
    DesignEntry const a{1, -1};
    DesignEntry const b{2, -1};
    DesignEntry const c{1, 0};  // the same component on a mount is another entry
    std::vector<DesignEntry> entries{a, b, a, c, b};
    EXPECT_TRUE(condenseEntries(entries));
    // Equal entries gather at the place where the first of them stood, so the order of first
    // appearance a, b, c survives.
    EXPECT_EQ(entries, (std::vector<DesignEntry>{a, a, b, b, c}));
    EXPECT_FALSE(condenseEntries(entries));
    std::vector<DesignEntry> already{a, a, b};
    EXPECT_FALSE(condenseEntries(already));
    EXPECT_EQ(already, (std::vector<DesignEntry>{a, a, b}));

    std::vector<DesignEntry> const grouped{a, b, a};
    // The two a entries share one cell although b stands between them, so the list need not be
    // condensed first.
    EXPECT_EQ(groupEntries(grouped), (std::vector<EntryCell>{{a, 2, 2}, {b, 1, 1}}));
    EXPECT_TRUE(groupEntries({}).empty());
}

TEST(DesignRules, AComponentRowWarnsWithTheEnginesOwnProblems) {
    game::Hull limited = hull("Frigate", VehicleType::Ship, 30);
    limited.maxEngines = 2;
    game::Component engine = part("Drive", 2);
    engine.abilities = {game::testing::ability("Standard Ship Movement", "1")};
    auto const rules = rulesOf({limited}, {engine, part("Plate", 1)});
    game::Empire const empire = researcher();
    std::vector<DesignEntry> const twoEngines{{0, -1}, {0, -1}};
    // The row is judged as if its component were already added: one engine plus this one makes 2,
    // which the limit of 2 still allows.
    EXPECT_TRUE(problemsWithComponent(*rules, empire, 0, std::vector<DesignEntry>{{0, -1}}, 0, -1).empty());

    std::vector<std::string> const tooMany = problemsWithComponent(*rules, empire, 0, twoEngines, 0, -1);
    std::vector<DesignEntry> const three{{0, -1}, {0, -1}, {0, -1}};
    EXPECT_EQ(tooMany, game::designStats(*rules, &empire, 0, three).problems);
    EXPECT_EQ(tooMany, std::vector<std::string>{"At most 2 engines"});

    std::vector<DesignEntry> const full{{1, -1}, {1, -1}, {1, -1}};
    // Three plates fill the hull exactly at 30 kT; the fourth, at 10 kT, brings it to 40 kT and
    // draws the warning.
    std::vector<std::string> const over = problemsWithComponent(*rules, empire, 0, full, 1, -1);
    std::vector<DesignEntry> const four{{1, -1}, {1, -1}, {1, -1}, {1, -1}};
    EXPECT_EQ(over, game::designStats(*rules, &empire, 0, four).problems);
    EXPECT_EQ(over, std::vector<std::string>{"Components use 40 kT of 30 kT"});
}

}  // namespace
}  // namespace vastrel::client::classic
