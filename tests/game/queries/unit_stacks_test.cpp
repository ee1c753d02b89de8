// The stacks of a unit group: reading them, one stack as a vehicle, and
// setting, adding and taking units.

#include "game/queries/query_fixture.h"
#include "game/queries/unit_stacks.h"

#include <gtest/gtest.h>

#include <limits>

namespace vastrel::game {
namespace {

using querytest::entriesOf;
using querytest::Fleetyard;

// Inside the tests the plain name UnitStacks means this fixture, so the list type has to be
// written game::UnitStacks.
class UnitStacks : public ::testing::Test {
protected:
    // Design a has two entries and b three, so the length of a damage list shows which design it
    // was made for. The component numbers are not looked up, as no Rules take part.
    UnitStacks() {
        a = yard.design(0, entriesOf({0, 1}), "A");
        b = yard.design(0, entriesOf({0, 1, 2}), "B");
        group = yard.vehicle(a, 5);
    }

    Fleetyard yard;
    std::int32_t a = 0;
    std::int32_t b = 0;
    // Held outside the state's vehicle list; the calls change it through the reference they are
    // given.
    Vehicle group;
};

TEST_F(UnitStacks, AsRead) {
    // Without a list, the group reads as one stack of its own design and count.
    EXPECT_EQ(unitStacks(group), (game::UnitStacks{{a, 5}}));
    group.stacks = {{a, 2}, {b, 3}};
    EXPECT_EQ(unitStacks(group), (game::UnitStacks{{a, 2}, {b, 3}}));
    // A count of zero wins over the list that is still there.
    group.count = 0;
    EXPECT_TRUE(unitStacks(group).empty());
}

TEST_F(UnitStacks, UnitsOfDesignAddsThePositiveCounts) {
    EXPECT_EQ(group.unitsOfDesign(a), 5);
    EXPECT_EQ(group.unitsOfDesign(b), 0);
    // For a, 2 + 4 = 6: the -6 is skipped, not subtracted.
    group.stacks = {{a, 2}, {b, 3}, {a, 4}, {a, -6}};
    EXPECT_EQ(group.unitsOfDesign(a), 6);
    EXPECT_EQ(group.unitsOfDesign(b), 3);
    group.count = 0;
    EXPECT_EQ(group.unitsOfDesign(a), 0);
}

TEST_F(UnitStacks, AStackAsAVehicleOfItsOwn) {
    group.id = VehicleId{12};
    group.owner = EmpireId{0};
    group.name = "Wing";
    group.location = Location{SystemId{1}, Sector{2, 3}};
    group.supply = 77;
    group.status = kVehicleCloaked;
    group.fleet = FleetId{4};
    group.component_damage = {9, 9};
    group.experience = 30;
    Vehicle const stack = stackVehicle(yard.state, group, UnitStack{b, 3});
    EXPECT_EQ(stack.id, VehicleId{12});
    EXPECT_EQ(stack.owner, EmpireId{0});
    EXPECT_EQ(stack.name, "Wing");
    EXPECT_EQ(stack.location, group.location);
    EXPECT_EQ(stack.supply, 77);
    EXPECT_EQ(stack.status, kVehicleCloaked);
    EXPECT_EQ(stack.design, b);
    EXPECT_EQ(stack.count, 3);
    // The group's damage and its fleet and experience stay behind; b's three entries start
    // undamaged.
    EXPECT_EQ(stack.component_damage, (ComponentDamage{0, 0, 0}));
    EXPECT_TRUE(stack.fleet.isNone());
    EXPECT_EQ(stack.experience, 0);
    // No design 42 exists, so there are no entries to list damage for.
    EXPECT_TRUE(stackVehicle(yard.state, group, UnitStack{42, 1}).component_damage.empty());
}

TEST_F(UnitStacks, SettingMergesStacksOfOneDesign) {
    // The zero is dropped and 3 + 2 = 5 are left of one design, which needs no list.
    game::UnitStacks const stacks = {{a, 3}, {b, 0}, {a, 2}};
    yard.state.setUnitStacks(group, stacks);
    EXPECT_EQ(group.design, a);
    EXPECT_EQ(group.count, 5);
    EXPECT_TRUE(group.stacks.empty());
}

TEST_F(UnitStacks, SettingTwoDesignsKeepsTheList) {
    group.component_damage = {4, 4};
    // Stacks of no known design (-1 and 77) are dropped and b adds up to 1 + 3 = 4. The first
    // valid design leads the group, and the switch from a to b resets the damage.
    game::UnitStacks const stacks = {{b, 1}, {-1, 9}, {a, 2}, {b, 3}, {77, 5}};
    yard.state.setUnitStacks(group, stacks);
    EXPECT_EQ(group.design, b);
    EXPECT_EQ(group.count, 6);
    EXPECT_EQ(group.stacks, (game::UnitStacks{{b, 4}, {a, 2}}));
    EXPECT_EQ(group.component_damage, (ComponentDamage{0, 0, 0}));
}

TEST_F(UnitStacks, TheDamageListStaysWhileTheDesignDoes) {
    group.component_damage = {4, 1};
    game::UnitStacks const same = {{a, 2}, {b, 1}};
    yard.state.setUnitStacks(group, same);
    EXPECT_EQ(group.component_damage, (ComponentDamage{4, 1}));
    // One figure for two entries does not fit the design, so the list is made anew.
    group.component_damage = {4};
    yard.state.setUnitStacks(group, same);
    EXPECT_EQ(group.component_damage, (ComponentDamage{0, 0}));
}

TEST_F(UnitStacks, SettingNothingEmptiesTheGroup) {
    group.stacks = {{a, 2}, {b, 3}};
    game::UnitStacks const none = {{a, 0}, {b, -2}};
    yard.state.setUnitStacks(group, none);
    EXPECT_EQ(group.count, 0);
    EXPECT_TRUE(group.stacks.empty());
    // An emptied group keeps its design.
    EXPECT_EQ(group.design, a);
}

TEST_F(UnitStacks, SettingFromTheGroupsOwnList) {
    group.stacks = {{a, 2}, {a, 3}};
    // The argument is the group's own list, so it must be read before it is overwritten.
    yard.state.setUnitStacks(group, group.stacks);
    EXPECT_EQ(group.count, 5);
    EXPECT_TRUE(group.stacks.empty());
}

TEST_F(UnitStacks, CountsAreHeldTo32Bits) {
    // The sum of 4,000,000,000 passes the 32-bit maximum and is held there, and so is a single
    // stack below.
    game::UnitStacks const huge = {{a, 2'000'000'000}, {b, 2'000'000'000}};
    yard.state.setUnitStacks(group, huge);
    EXPECT_EQ(group.count, std::numeric_limits<std::int32_t>::max());
    yard.state.addUnits(group, a, 2'000'000'000);
    EXPECT_EQ(group.stacks.front(), (UnitStack{a, std::numeric_limits<std::int32_t>::max()}));
}

TEST_F(UnitStacks, AddingUnits) {
    yard.state.addUnits(group, a, 0);
    EXPECT_EQ(group.count, 5);
    yard.state.addUnits(group, a, 2);
    EXPECT_EQ(group.count, 7);
    EXPECT_TRUE(group.stacks.empty());
    // A second design starts the list, with the 7 units already there as its first stack.
    yard.state.addUnits(group, b, 3);
    EXPECT_EQ(group.count, 10);
    EXPECT_EQ(group.stacks, (game::UnitStacks{{a, 7}, {b, 3}}));
}

TEST_F(UnitStacks, TakingUnits) {
    group.count = 9;
    group.stacks = {{a, 4}, {b, 2}, {a, 3}};
    // Both stacks of a are drained, 4 + 3 = 7, and the answer is what was taken, not the 10 asked
    // for. With b alone left, the group takes over its design and drops the list.
    EXPECT_EQ(yard.state.takeUnits(group, a, 10), 7);
    EXPECT_EQ(group.design, b);
    EXPECT_EQ(group.count, 2);
    EXPECT_TRUE(group.stacks.empty());
    EXPECT_EQ(group.component_damage, (ComponentDamage{0, 0, 0}));

    EXPECT_EQ(yard.state.takeUnits(group, a, 1), 0);
    EXPECT_EQ(yard.state.takeUnits(group, b, 0), 0);
    EXPECT_EQ(yard.state.takeUnits(group, b, 1), 1);
    EXPECT_EQ(group.count, 1);
    EXPECT_EQ(yard.state.takeUnits(group, b, 5), 1);
    EXPECT_EQ(group.count, 0);
    // Taking from an empty group answers 0.
    EXPECT_EQ(yard.state.takeUnits(group, b, 5), 0);
}

}  // namespace
}  // namespace vastrel::game
