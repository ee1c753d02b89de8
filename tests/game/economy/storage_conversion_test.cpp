/*
 * Tests the arithmetic of empire storage, of resource conversion and of planet values. The storage
 * tests add what an empire's facilities store to a minimum taken from the settings; the conversion
 * tests split an amount into orders, take off the percentage lost and ask whether a colony may
 * convert; the last one bounds planet values. Settings changed through useRules show only in the
 * answers asked for after it.
 */
#include "economy_fixture.h"

#include "game/actions/order_kind.h"
#include "game/economy/conversion.h"

#include <limits>

namespace vastrel::game {
namespace {

class Storage : public testing::EconomyFixture {};

TEST_F(Storage, WithoutFacilitiesTheTreasuryHoldsTheMinimum) {
    colony(planet(), kUs, {kFarm, kSpaceport});
    EXPECT_EQ(rules->storageCapacity(state, kUs), (Resources{50'000, 50'000, 50'000}));
    useRules([](ruleset::Ruleset& ruleset) { ruleset.settings.set("Minimum Empire Point Storage", "1234"); });
    EXPECT_EQ(rules->storageCapacity(state, kUs), (Resources{1234, 1234, 1234}));
}

TEST_F(Storage, FacilitiesAddWhatTheyStoreRaisedByTheRacesTrait) {
    colony(planet(), kUs, {kWarehouse});
    colony(planet(kAway), kEnemy, {kWarehouse, kWarehouse});
    // One warehouse adds 10,000 and 4,000 to the minimum of 50,000; the enemy's two add double
    // that, and neither empire gains from the other's.
    EXPECT_EQ(rules->storageCapacity(state, kUs), (Resources{60'000, 54'000, 50'000}));
    EXPECT_EQ(rules->storageCapacity(state, kEnemy), (Resources{70'000, 58'000, 50'000}));
    // A trait of 50 on 10,000 adds 15,000; organics have no trait.
    race(kUs).traits = {kHoarder};
    // The trait raises only what facilities store: 50,000 + 15,000 is 65,000, while a raised
    // minimum would give more.
    EXPECT_EQ(rules->storageCapacity(state, kUs), (Resources{65'000, 54'000, 50'000}));
}

TEST_F(Storage, CapacityStaysWithin0And2000000000) {
    colony(planet(), kUs, {kWarehouse});
    useRules([](ruleset::Ruleset& ruleset) { ruleset.settings.set("Minimum Empire Point Storage", "1999999000"); });
    // 1,999,999,000 + 10,000 and + 4,000 both pass 2,000,000,000 and are cut to it; the third
    // resource gets nothing added and stays below.
    EXPECT_EQ(rules->storageCapacity(state, kUs), (Resources{kAmountCap, kAmountCap, 1'999'999'000}));
    useRules([](ruleset::Ruleset& ruleset) { ruleset.settings.set("Minimum Empire Point Storage", "-20000"); });
    EXPECT_EQ(rules->storageCapacity(state, kUs), (Resources{0, 0, 0}));
}

TEST(ConversionOrders, OneOrderPer65000AndTheRestTrailing) {
    struct Case {
        std::int32_t amount;
        std::vector<std::int32_t> amounts;
    };
    // An exact multiple still ends in an order of 0, which makes the count amount / 65,000 + 1; a
    // negative amount gives no order at all.
    for (Case const& c : {
             Case{130'000, {65'000, 65'000, 0}},
             Case{70'000, {65'000, 5'000}},
             Case{65'000, {65'000, 0}},
             Case{64'999, {64'999}},
             Case{0, {0}},
             Case{-1, {}},
             Case{std::numeric_limits<std::int32_t>::min(), {}},
         }) {
        OrderList const orders = convertResourcesOrders(Resource::Organics, Resource::Radioactives, c.amount);
        std::vector<std::int32_t> amounts;
        for (Order const& order : orders) {
            amounts.push_back(order.amount);
            // Comparing whole orders also shows that the fields not set here keep their defaults.
            Order expected;
            expected.kind = orderKindValue(OrderKind::ConvertResources);
            expected.amount = order.amount;
            expected.from_resource = 1;
            expected.to_resource = 2;
            EXPECT_EQ(order, expected);
        }
        EXPECT_EQ(amounts, c.amounts) << c.amount;
    }
    // The largest amount still fits an order list (65,535 orders at most).
    std::int32_t const most = std::numeric_limits<std::int32_t>::max();
    // 33,038 full orders carry 2,147,470,000 and one more carries the last 13,647.
    EXPECT_EQ(convertResourcesOrders(Resource::Minerals, Resource::Organics, most).size(), 33'039U);
}

TEST(ConvertedAmount, LosesItsPercentTruncatingTowardZero) {
    // 999 * 90 / 100 is 899.1, cut to 899; taking off a truncated loss of 99 would leave 900. For
    // -999, rounding down would give -900.
    EXPECT_EQ(convertedAmount(999, 10), 899);
    EXPECT_EQ(convertedAmount(-999, 10), -899);
    EXPECT_EQ(convertedAmount(1000, 0), 1000);
    EXPECT_EQ(convertedAmount(1000, 100), 0);
    // The amount times 100 does not fit in 64 bits; the expected answer is the largest value
    // divided by 100, as when the product is held at that limit first.
    EXPECT_EQ(convertedAmount(std::numeric_limits<std::int64_t>::max(), 0),
              std::numeric_limits<std::int64_t>::max() / 100);
}

class Conversion : public testing::EconomyFixture {};

TEST_F(Conversion, ThePlanetOrAFacilityConvertsButOnlyFacilitiesSetTheLoss) {
    ObjectId const where = planet();
    Colony& target = colony(where, kUs, {kFarm});
    EXPECT_FALSE(rules->canConvertResources(state, target));
    EXPECT_EQ(rules->conversionLoss(target), 0);

    object(where).abilities = {testing::ability("Resource Conversion", "30")};
    EXPECT_TRUE(rules->canConvertResources(state, target));
    // The planet's own 30 does not count as a loss; with no converting facility the loss stays 0.
    EXPECT_EQ(rules->conversionLoss(target), 0);

    // 999 and -4 add nothing and must not upset the lookup; the loss of 10 comes from the
    // converter.
    target.facilities = {kConverter, 999, -4};
    EXPECT_EQ(rules->conversionLoss(target), 10);
    object(where).abilities.clear();
    EXPECT_TRUE(rules->canConvertResources(state, target));
}

TEST_F(Conversion, PlanetValuesStayWithinTheGamesBounds) {
    struct Case {
        bool finite;
        std::int64_t value;
        std::int64_t clamped;
    };
    for (Case const& c : {
             Case{false, 300, 250},
             Case{false, -5, 0},
             Case{false, 120, 120},
             Case{true, 300, 300},
             Case{true, 1'000'000'000, 999'000'000},
             Case{true, -5, 0},
         }) {
        // The option picks the bounds: 0 to 250 without finite resources, 0 to 999,000,000 with
        // them.
        state.options.finite_resources = c.finite;
        EXPECT_EQ(rules->clampPlanetValue(state, c.value), c.clamped) << c.finite << " " << c.value;
    }
    // A maximum below the minimum is raised to it; a bound below 0 still
    // gives at least 0.
    useRules([](ruleset::Ruleset& ruleset) {
        ruleset.settings.set("Minimum Planet Percent Value", "40");
        ruleset.settings.set("Maximum Planet Percent Value", "20");
        ruleset.settings.set("Minimum Planet Resource Value", "-50");
    });
    state.options.finite_resources = false;
    EXPECT_EQ(rules->clampPlanetValue(state, 300), 40);
    state.options.finite_resources = true;
    EXPECT_EQ(rules->clampPlanetValue(state, -20), 0);
}

}  // namespace
}  // namespace vastrel::game
