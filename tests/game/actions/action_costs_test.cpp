// Scrap refunds, reactivation and retrofit costs with the rounding of the
// exact arithmetic.

#include "game/actions/action_costs.h"

#include "action_fixture.h"

#include <gtest/gtest.h>

namespace vastrel::game::actiontest {
namespace {

// Inheriting from the fixture lets the tests call design(), vehicle() and r() directly. GoogleTest
// creates a new object for each test, so nothing added to the state in one reaches another.
class ActionCostsTest : public ::testing::Test, protected ActionFixture {};

TEST_F(ActionCostsTest, AShipReturnsThirtyPercentOfItsDesign) {
    // 130 minerals, 20 organics, 10 radioactives: 39, 6 and 3.
    VehicleId const ship = vehicle(design(kShipHull, {kArmor, kLaser}));
    EXPECT_EQ(scrapRefund(r(), state, get(ship)), (Resources{39, 6, 3}));
}

TEST_F(ActionCostsTest, ReclamationRaisesAShipsRefundButNotAGroups) {
    std::int32_t const plain = design(kShipHull, {kArmor});  // 110/20/0
    VehicleId const ship = vehicle(plain);
    VehicleId const fighters = vehicle(design(kFighterHull, {kGun}), kPlanetSector, 0, 3);
    EXPECT_EQ(scrapRefund(r(), state, get(ship)), (Resources{33, 6, 0}));
    vehicle(design(kShipHull, {kReclaimer}));  // Resource Reclamation 50 in the same sector
    // The 50 of the reclaimer takes the place of the usual 30 and is not added to it: half of
    // 110/20/0 is 55/10/0, where 80 percent would give 88 minerals.
    EXPECT_EQ(scrapRefund(r(), state, get(ship)), (Resources{55, 10, 0}));
    EXPECT_EQ(scrapRefund(r(), state, get(fighters)), (Resources{6, 0, 0}));
}

TEST_F(ActionCostsTest, ReclamationOfAnotherSectorOrEmpireDoesNotCount) {
    VehicleId const ship = vehicle(design(kShipHull, {kArmor}));
    // One reclaimer is ours but in another sector, the next is in the right sector but belongs to
    // empire 1, so the refund stays at 30 percent.
    vehicle(design(kShipHull, {kReclaimer}), sector(9, 9));
    vehicle(design(kShipHull, {kReclaimer}, 1), kPlanetSector, 1);
    EXPECT_EQ(scrapRefund(r(), state, get(ship)), (Resources{33, 6, 0}));
}

TEST_F(ActionCostsTest, AGroupIsRefundedUnitByUnit) {
    // Three units of 5 minerals: 1.5 rounds to 2 per unit, so 6 and not the
    // 4 that rounding 4.5 once would give.
    VehicleId const three = vehicle(design(kFighterHull, {kGun}), kPlanetSector, 0, 3);
    EXPECT_EQ(scrapRefund(r(), state, get(three)).minerals, 6);
    // One unit of 15 minerals: 4.5 rounds to the even 4.
    VehicleId const one = vehicle(design(kFighterHull, {kGun, kArmor}), kPlanetSector, 0, 1);
    EXPECT_EQ(scrapRefund(r(), state, get(one)).minerals, 4);
}

TEST_F(ActionCostsTest, AMixedGroupAddsItsStacks) {
    std::int32_t const gunFighter = design(kFighterHull, {kGun});            // 5: 2 per unit
    std::int32_t const armoured = design(kFighterHull, {kGun, kArmor});    // 15: 4 per unit
    // The vehicle starts as five units of the gun design, which would refund 10. The stacks set on
    // the next line take over from that, and the refund becomes 4 + 12 = 16.
    VehicleId const group = vehicle(gunFighter, kPlanetSector, 0, 5);
    get(group).stacks = {UnitStack{gunFighter, 2}, UnitStack{armoured, 3}};
    EXPECT_EQ(scrapRefund(r(), state, get(group)).minerals, 2 * 2 + 3 * 4);
}

TEST_F(ActionCostsTest, ReactivationCostsTwentyPercent) {
    VehicleId const ship = vehicle(design(kShipHull, {kArmor}));  // 110/20/0
    EXPECT_EQ(unmothballCost(r(), state, get(ship)), (Resources{22, 4, 0}));
}

// Needs changed rules, so it makes its own fixture. It has its own suite name because GoogleTest
// does not allow TEST and TEST_F in the same suite.
TEST(ActionCostsSettingsTest, ReactivationRoundsHalfToEven) {
    ruleset::Ruleset set = actionRuleset();
    set.settings.set("UnMothball Ship Percent Cost", "50");
    ActionFixture fixture;
    fixture.rules = actionRules(std::move(set));
    // Two costs are needed to tell the rounding apart: 2.5 becoming 2 rules out rounding halves
    // up, and 3.5 becoming 4 rules out truncation.
    VehicleId const five = fixture.vehicle(fixture.design(kFighterHull, {kGun}));
    VehicleId const seven = fixture.vehicle(fixture.design(kFighterHull, {kGun, kPebble, kPebble}));
    EXPECT_EQ(unmothballCost(fixture.r(), fixture.state, fixture.get(five)).minerals, 2);   // 2.5
    EXPECT_EQ(unmothballCost(fixture.r(), fixture.state, fixture.get(seven)).minerals, 4);  // 3.5
}

TEST_F(ActionCostsTest, DroppingComponentsCostsThirtyPercentOfThem) {
    std::int32_t const old = design(kShipHull, {kArmor, kLaser});
    std::int32_t const smaller = design(kShipHull, {kArmor});
    RetrofitCost const cost = retrofitCost(r(), state.designs[old], state.designs[smaller]);
    EXPECT_EQ(cost.cost, (Resources{6, 0, 3}));
    EXPECT_FALSE(cost.addsComponents);
    // The map has one element per entry of the new design, holding the index of the old entry it
    // was matched with. The dropped laser therefore does not appear in it.
    EXPECT_EQ(cost.entryMap, (std::vector<std::int32_t>{0}));
}

TEST_F(ActionCostsTest, ASecondEqualEntryIsAnAdditionAtOneHundredTwentyPercent) {
    std::int32_t const one = design(kShipHull, {kArmor});
    std::int32_t const two = design(kShipHull, {kArmor, kArmor});
    RetrofitCost const cost = retrofitCost(r(), state.designs[one], state.designs[two]);
    EXPECT_EQ(cost.cost, (Resources{12, 0, 0}));
    EXPECT_TRUE(cost.addsComponents);
    // An old entry can be matched once, so the second armour finds no partner and gets -1, the
    // mark of an addition. It costs 120 % of 10 minerals.
    EXPECT_EQ(cost.entryMap, (std::vector<std::int32_t>{0, -1}));
}

TEST_F(ActionCostsTest, EachRemovedEntryIsTruncatedOnItsOwn) {
    // 30 % of 5 is 1.5, truncated to 1 for each charge: 2, not 3.
    std::int32_t const old = design(kShipHull, {kCharge, kCharge});
    std::int32_t const bare = design(kShipHull, {});
    // Removal costs round differently from scrap refunds, where 1.5 becomes 2.
    EXPECT_EQ(retrofitCost(r(), state.designs[old], state.designs[bare]).cost.minerals, 2);
}

TEST_F(ActionCostsTest, EntriesMatchInAnyOrder) {
    std::int32_t const old = design(kShipHull, {kLaser, kArmor});
    std::int32_t const swapped = design(kShipHull, {kArmor, kLaser});
    RetrofitCost const cost = retrofitCost(r(), state.designs[old], state.designs[swapped]);
    EXPECT_EQ(cost.cost, Resources{});
    // The new armour at 0 was entry 1 before and the new laser at 1 was entry 0. Damage or other
    // data kept per entry would have to be moved by this map, not by position.
    EXPECT_EQ(cost.entryMap, (std::vector<std::int32_t>{1, 0}));
}

TEST_F(ActionCostsTest, FacilityScrapPercentTakesReclamationUnlessTypeWide) {
    EXPECT_EQ(scrapFacilityPercent(r(), state, EmpireId{0}, planet, false), 30);
    vehicle(design(kShipHull, {kReclaimer}));
    // The reclaimer raises the percentage from 30 to 50 for its owner. It changes nothing when the
    // last argument is true, nor for empire 1.
    EXPECT_EQ(scrapFacilityPercent(r(), state, EmpireId{0}, planet, false), 50);
    EXPECT_EQ(scrapFacilityPercent(r(), state, EmpireId{0}, planet, true), 30);
    EXPECT_EQ(scrapFacilityPercent(r(), state, EmpireId{1}, planet, false), 30);
}

TEST_F(ActionCostsTest, DesignsTheStateLacksCostNothing) {
    EXPECT_EQ(designCost(r(), state, -1), Resources{});
    EXPECT_EQ(designCost(r(), state, 99), Resources{});
    // The vehicle carries a design number past the end of the list, so the refund must cope with a
    // failed lookup and answer zero.
    VehicleId const lost = vehicle(99);
    EXPECT_EQ(scrapRefund(r(), state, get(lost)), Resources{});
}

}  // namespace
}  // namespace vastrel::game::actiontest
