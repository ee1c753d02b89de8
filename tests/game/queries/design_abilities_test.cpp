// The abilities a design's entries add, a design's speed and its to-hit
// modifiers.

#include "game/queries/query_fixture.h"

#include <gtest/gtest.h>

namespace vastrel::game {
namespace {

using querytest::ability;
using querytest::DataSet;
using querytest::entriesOf;
using querytest::hullOf;
using querytest::partOf;

// Keeps value1 of each matching ability in list order, zeros and duplicates included, so comparing
// the result checks how many entries of a kind there are as well as their amounts.
std::vector<std::int64_t> values(std::vector<ParsedAbility> const& abilities, AbilityType kind) {
    std::vector<std::int64_t> found;
    for (ParsedAbility const& a : abilities) {
        if (a.type == kind) found.push_back(a.value1);
    }
    return found;
}

// The family number, 42 here, belongs to the component, and appendEntryAbilities stamps it on each
// ability it appends, whatever the type. It must stamp copies: the rules are shared by all
// designs, so writing into componentAbilities would leak into later queries.
TEST(EntryAbilities, CarryTheComponentsFamily) {
    DataSet data;
    data.add(partOf("Lens", {ability("Combat To Hit Offense Plus", "10"), ability("Armor")}, 42));
    auto const rules = data.rules();
    std::vector<ParsedAbility> abilities;
    rules->appendEntryAbilities(DesignEntry{0, -1}, abilities);
    // ASSERT rather than EXPECT, because abilities[0] is read below and must exist.
    ASSERT_EQ(abilities.size(), 2u);
    for (ParsedAbility const& a : abilities) {
        EXPECT_TRUE(a.hasFamily);
        EXPECT_EQ(a.family, 42);
    }
    EXPECT_EQ(abilities[0].value1, 10);
    // The rules' own list stays as parsed.
    EXPECT_FALSE(rules->componentAbilities[0][0].hasFamily);
}

// Both kinds are summed apart from each other: 10 + 5 = 15 ordinary and 4 + 3 = 7 phased. The
// first ability of a kind takes the whole total and the later one stays in the list with 0.
// Scaling comes after the sum; scaling 10 and 5 one by one would give 15 + 8 = 23 instead of 22.
TEST(EntryAbilities, ShieldsAreOneTotalScaledByTheMount) {
    DataSet data;
    data.add(partOf("Shields",
                    {ability("Shield Generation", "10"), ability("Phased Shield Generation", "4"),
                     ability("Shield Generation", "5"), ability("Phased Shield Generation", "3")},
                    13));
    Mount mount;
    mount.shieldPercent = 150;
    data.add(mount);
    auto const rules = data.rules();

    std::vector<ParsedAbility> mounted;
    rules->appendEntryAbilities(DesignEntry{0, 0}, mounted);
    // 15 x 1.5 = 22.5 and 7 x 1.5 = 10.5, halves rounded to even.
    EXPECT_EQ(values(mounted, AbilityType::ShieldGeneration), (std::vector<std::int64_t>{22, 0}));
    // 10.5 tells the rounding rule apart as well: rounding halves up would give 11.
    EXPECT_EQ(values(mounted, AbilityType::PhasedShieldGeneration), (std::vector<std::int64_t>{10, 0}));

    // Mount -1 means no mount, so the totals stay at 15 and 7, but they are still gathered into
    // the first ability of each kind.
    std::vector<ParsedAbility> plain;
    rules->appendEntryAbilities(DesignEntry{0, -1}, plain);
    EXPECT_EQ(values(plain, AbilityType::ShieldGeneration), (std::vector<std::int64_t>{15, 0}));
    EXPECT_EQ(values(plain, AbilityType::PhasedShieldGeneration), (std::vector<std::int64_t>{7, 0}));
}

// Component 1 is one past the only component and -1 lies below the range. Both entries are passed
// over without an error and leave the output list as it was.
TEST(EntryAbilities, AnEntryThatNamesNoComponentAddsNothing) {
    DataSet data;
    data.add(partOf("Part", {ability("Armor")}));
    std::vector<ParsedAbility> abilities;
    data.rules()->appendEntryAbilities(DesignEntry{1, -1}, abilities);
    data.rules()->appendEntryAbilities(DesignEntry{-1, -1}, abilities);
    EXPECT_TRUE(abilities.empty());
}

// The entries name the berth (1) before the engine (0), so the result must follow the design's
// order and not the data set's. Entry 99 names no component and adds nothing. The hull's own
// ability carries no family.
TEST(DesignAbilities, TheHullFirstThenEachEntry) {
    DataSet data;
    data.add(hullOf(VehicleType::Ship, 100, 1, {ability("Movement Bonus", "1")}));
    data.add(partOf("Engine", {ability("Standard Ship Movement", "2")}, 5));
    data.add(partOf("Berth", {ability("Ship Crew Quarters")}, 4));
    std::vector<ParsedAbility> const abilities = data.rules()->designAbilities(0, entriesOf({1, 0, 99}));
    ASSERT_EQ(abilities.size(), 3u);
    EXPECT_EQ(abilities[0].type, AbilityType::MovementBonus);
    EXPECT_FALSE(abilities[0].hasFamily);
    EXPECT_EQ(abilities[1].type, AbilityType::ShipCrewQuarters);
    EXPECT_EQ(abilities[2].type, AbilityType::StandardShipMovement);
    // Hull 7 does not exist, yet the entries still count: the engine's single ability is left.
    EXPECT_TRUE(data.rules()->designAbilities(7, entriesOf({0})).size() == 1);
}

// Tests name hulls and components by their position, so the order of the add calls below is part
// of each expectation. The third argument of hullOf is the number of engines per move, which
// differs from hull to hull.
class DesignSpeed : public ::testing::Test {
protected:
    DesignSpeed() {
        data.add(hullOf(VehicleType::Ship, 100, 2));                // hull 0
        data.add(hullOf(VehicleType::Base, 100, 1));                // hull 1
        data.add(hullOf(VehicleType::Ship, 100, 0));                // hull 2
        data.add(hullOf(VehicleType::Drone, 100, 1));               // hull 3
        data.add(partOf("Engine", {ability("Standard Ship Movement", "3")}, 5));   // 0
        data.add(partOf("Bonus 60", {ability("Movement Bonus", "60")}, 6));        // 1
        data.add(partOf("Extra 40", {ability("Extra Movement Generation", "40", "1")}, 7));  // 2
        data.add(partOf("Drag", {ability("Movement Bonus", "-2")}, 8));            // 3
        data.add(partOf("Big engine", {ability("Standard Ship Movement", "300")}, 5));     // 4
        rules = data.rules();
    }

    std::int32_t speed(std::uint32_t hull, std::initializer_list<std::int32_t> components) const {
        return rules->designSpeed(hull, entriesOf(components));
    }

    DataSet data;
    std::shared_ptr<Rules const> rules;
};

// Movement is summed before it is divided, and the quotient is cut: 3 / 2 = 1, but (3 + 3) / 2 =
// 3, where dividing each engine alone would give 2. Hull 2 has 0 engines per move and must give
// speed 0 instead of a division by zero. 300 / 2 = 150 passes through uncapped.
TEST_F(DesignSpeed, EnginesAreDividedByTheHullsEnginesPerMove) {
    EXPECT_EQ(speed(0, {0}), 1);
    EXPECT_EQ(speed(0, {0, 0}), 3);
    EXPECT_EQ(speed(3, {0}), 3);
    EXPECT_EQ(speed(2, {0, 0}), 0);
    EXPECT_EQ(speed(0, {4}), 150);
}

// Two engines give 6 / 2 = 3, and a bonus of 60 is added after the division, making 63. The range
// test applies to the sum of both bonus abilities, since 60 and 40 are each within it alone. A
// bonus of -2 is ignored, so it does not slow the ship.
TEST_F(DesignSpeed, OnlyABonusOfOneToNinetyNineCounts) {
    EXPECT_EQ(speed(0, {0, 0, 1}), 63);
    EXPECT_EQ(speed(0, {0, 0, 1, 2}), 3);  // 60 + 40 is no bonus at all
    EXPECT_EQ(speed(0, {0, 0, 3}), 3);
}

// Hull 1 is a base and stays at 0 although it has 1 engine per move and three engines. Hull 9 does
// not exist and gives 0 too.
TEST_F(DesignSpeed, HullsThatDoNotMoveByEnginesHaveNoSpeed) {
    EXPECT_EQ(speed(1, {0, 0, 0}), 0);
    EXPECT_EQ(speed(9, {0}), 0);
}

// Lens A and Lens B share family 42, so together they give 20, not 30; Lens C is of family 43 and
// adds in full. With all four parts the offense is 20 + 20 - 4 = 36 and the defense is the hull's
// 5 less 7, so a modifier may fall below zero. Hull 5 does not exist and only its 5 is lost.
TEST(DesignToHit, ComponentsOfOneFamilyDoNotStack) {
    DataSet data;
    data.add(hullOf(VehicleType::Ship, 100, 1, {ability("Combat To Hit Defense Plus", "5")}));
    data.add(partOf("Lens A", {ability("Combat To Hit Offense Plus", "10")}, 42));   // 0
    data.add(partOf("Lens B", {ability("Combat To Hit Offense Plus", "20")}, 42));   // 1
    data.add(partOf("Lens C", {ability("Combat To Hit Offense Plus", "20")}, 43));   // 2
    data.add(partOf("Jammer",
                    {ability("Combat To Hit Offense Minus", "4"), ability("Combat To Hit Defense Minus", "7")},
                    44));  // 3
    auto const rules = data.rules();
    EXPECT_EQ(rules->designToHit(0, entriesOf({0, 1})), (ToHitModifiers{20, 5}));
    EXPECT_EQ(rules->designToHit(0, entriesOf({0, 2})), (ToHitModifiers{30, 5}));
    EXPECT_EQ(rules->designToHit(0, entriesOf({0, 1, 2, 3})), (ToHitModifiers{36, -2}));
    EXPECT_EQ(rules->designToHit(5, entriesOf({2})), (ToHitModifiers{20, 0}));
}

// A negative hull size reads as 0, as does a hull number of -1. The 20 kT part weighs 20 x 1.5 =
// 30 under the heavy mount, and an entry index past the end weighs 0.
TEST(DesignFigures, HullSizeAndEntryTonnage) {
    DataSet data;
    data.add(hullOf(VehicleType::Ship, 150));
    data.add(hullOf(VehicleType::Ship, -5));
    data.add(partOf("Part", {}, 0, 20));
    Mount heavy;
    heavy.tonnagePercent = 150;
    data.add(heavy);
    auto const rules = data.rules();
    Design design;
    design.hull = 0;
    design.entries = {DesignEntry{0, -1}, DesignEntry{0, 0}};
    EXPECT_EQ(rules->hullSize(design), 150);
    EXPECT_EQ(rules->entryTonnage(design, 0), 20);
    EXPECT_EQ(rules->entryTonnage(design, 1), 30);
    EXPECT_EQ(rules->entryTonnage(design, 2), 0);
    design.hull = 1;
    EXPECT_EQ(rules->hullSize(design), 0);
    design.hull = -1;
    EXPECT_EQ(rules->hullSize(design), 0);
}

}  // namespace
}  // namespace vastrel::game
