// The resource values and conditions of new planets and asteroid fields.

#include "game/galaxy/space_objects.h"
#include "game/model/galaxy.h"

#include "../rules/rules_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace vastrel::game {
namespace {

using Setting = std::pair<char const*, std::string>;

// Sets just the listed keys. A key left out falls back on its default, which is how an empty list
// yields 50 to 150 percent.
std::shared_ptr<Rules const> rulesWith(std::vector<Setting> const& settings) {
    ruleset::Ruleset set;
    for (auto const& [name, value] : settings) set.settings.set(name, value);
    return testing::makeRules(std::move(set));
}

Object ofKind(std::uint8_t kind) {
    Object object;
    object.kind = kind;
    return object;
}

// What the values and conditions must be, drawn from a copy of the same
// generator: three draws between the limits when they differ, then one of
// the eleven conditions.
struct Expected {
    std::array<std::int32_t, 3> values{};
    double conditions = 0;
};

// Takes the generator by value, so its draws leave the caller's one unmoved. The limits must come
// in ascending order: with a above b it would return a without a draw.
Expected oracle(std::int64_t a, std::int64_t b, bool asteroids, Random random) {
    Expected expected;
    for (std::int32_t& value : expected.values) {
        // The width b - a + 1 makes both ends reachable: 50 and 150 give below(101), hence 0 to
        // 100 added to 50. The full 32-bit range has 4294967296 values, which is why the sum is
        // done in 64 bits before the result is narrowed.
        value = a < b ? static_cast<std::int32_t>(a + static_cast<std::int64_t>(random.below(
                                                          static_cast<std::uint64_t>(b - a + 1))))
                      : static_cast<std::int32_t>(a);
    }
    // The conditions are compared for exact equality, so the rules must produce the same doubles
    // as these literals, not merely close ones.
    static constexpr std::array<double, 11> kPlanet{0.5, 0.6, 0.7, 0.8, 0.9, 1.0, 1.1, 1.2, 1.3, 1.4, 1.5};
    static constexpr std::array<double, 11> kAsteroids{0.25, 0.30, 0.35, 0.40, 0.45, 0.50,
                                                       0.55, 0.60, 0.65, 0.70, 0.75};
    std::size_t const r = static_cast<std::size_t>(random.below(11));
    expected.conditions = asteroids ? kAsteroids[r] : kPlanet[r];
    return expected;
}

// The limits a and b are the ones expected after swapping and clamping, not the raw settings. The
// finite flag selects the Resources keys in place of the Percent keys.
struct LimitCase {
    char const* what;
    std::vector<Setting> settings;
    std::uint8_t kind;
    bool finite;
    std::int64_t a;  // the limits the values must lie between
    std::int64_t b;
};

TEST(PlanetValues, DrawBetweenTheLimitsOfTheKindAndTheResourceMode) {
    std::int64_t const lowest = std::numeric_limits<std::int32_t>::min();
    std::int64_t const highest = std::numeric_limits<std::int32_t>::max();
    // In the last case the low setting of -9000000000 is held to -2147483648, while the high
    // limit, not set, keeps its default of 150.
    LimitCase const cases[] = {
        {"percent defaults", {}, kObjectPlanet, false, 50, 150},
        {"resource defaults", {}, kObjectPlanet, true, 5000, 50000},
        {"asteroid defaults", {}, kObjectAsteroidField, false, 50, 150},
        {"planet keys", {{"Planet Value Low Percent", "10"}, {"Planet Value High Percent", "20"}}, kObjectPlanet,
         false, 10, 20},
        {"storms read the planet keys", {{"Planet Value Low Percent", "10"}, {"Planet Value High Percent", "20"}},
         kObjectStorm, false, 10, 20},
        {"asteroid keys", {{"Asteroids Value Low Resources", "1"}, {"Asteroids Value High Resources", "3"},
                           {"Planet Value Low Resources", "90"}},
         kObjectAsteroidField, true, 1, 3},
        {"swapped limits", {{"Planet Value Low Percent", "200"}, {"Planet Value High Percent", "100"}},
         kObjectPlanet, false, 100, 200},
        {"negative limits", {{"Planet Value Low Percent", "-10"}, {"Planet Value High Percent", "10"}},
         kObjectPlanet, false, -10, 10},
        {"equal limits", {{"Planet Value Low Percent", "70"}, {"Planet Value High Percent", "70"}}, kObjectPlanet,
         false, 70, 70},
        {"32-bit extremes",
         {{"Planet Value Low Percent", std::to_string(lowest)}, {"Planet Value High Percent", std::to_string(highest)}},
         kObjectPlanet, false, lowest, highest},
        {"swapped extremes",
         {{"Planet Value Low Percent", std::to_string(highest)}, {"Planet Value High Percent", std::to_string(lowest)}},
         kObjectPlanet, false, lowest, highest},
        {"beyond 32 bits held to them", {{"Planet Value Low Percent", "-9000000000"}}, kObjectPlanet, false, lowest,
         150},
    };
    for (LimitCase const& c : cases) {
        auto const rules = rulesWith(c.settings);
        bool const asteroids = c.kind == kObjectAsteroidField;
        for (std::uint64_t seed = 1; seed <= 40; ++seed) {
            Random random = Random::fromSeed(seed);
            // The expectation must be drawn before rollPlanetValues advances the generator, so
            // that both start from the same state.
            Expected const expected = oracle(c.a, c.b, asteroids, random);
            Object object = ofKind(c.kind);
            rules->rollPlanetValues(object, c.finite, random);
            // The order matters: minerals take the first draw, organics the second and
            // radioactives the third.
            std::array<std::int32_t, 3> const got{object.minerals, object.organics, object.radioactives};
            EXPECT_EQ(got, expected.values) << c.what << " seed " << seed;
            EXPECT_EQ(object.conditions, expected.conditions) << c.what << " seed " << seed;
            // Checks the range directly against the case's limits, without relying on the
            // arithmetic in oracle.
            for (std::int32_t const value : got) {
                EXPECT_GE(value, c.a) << c.what;
                EXPECT_LE(value, c.b) << c.what;
            }
        }
    }
}

// Compares generator states as well as results, since a skipped or extra draw would shift
// everything rolled afterwards from the same generator.
TEST(PlanetValues, EqualLimitsDrawOnlyTheConditions) {
    auto const rules = rulesWith({{"Planet Value Low Percent", "70"}, {"Planet Value High Percent", "70"}});
    Random random = Random::fromSeed(9);
    Random once = random;
    (void)once.below(11);
    Object object = ofKind(kObjectPlanet);
    rules->rollPlanetValues(object, false, random);
    EXPECT_EQ(random, once);

    // Different limits: three value draws first.
    auto const defaults = rulesWith({});
    Random four = Random::fromSeed(9);
    // The default limits 50 and 150 span 101 values, so the expected generator makes three draws
    // below 101 and then one below 11.
    Random expected = four;
    for (int i = 0; i < 3; ++i) (void)expected.below(101);
    (void)expected.below(11);
    defaults->rollPlanetValues(object, false, four);
    EXPECT_EQ(four, expected);
}

// Both kinds draw in turn from one generator. With 600 draws each, all eleven steps turn up, and
// the fixed seed makes the outcome repeatable. A set keeps doubles apart by exact value, so a
// rounding difference would show as a wrong element.
TEST(PlanetValues, ConditionsTakeElevenStepsAndAsteroidsHalfThem) {
    Random random = Random::fromSeed(3);
    std::set<double> planets;
    std::set<double> asteroids;
    for (int i = 0; i < 600; ++i) {
        planets.insert(randomConditions(false, random));
        asteroids.insert(randomConditions(true, random));
    }
    EXPECT_EQ(planets, (std::set<double>{0.5, 0.6, 0.7, 0.8, 0.9, 1.0, 1.1, 1.2, 1.3, 1.4, 1.5}));
    EXPECT_EQ(asteroids, (std::set<double>{0.25, 0.30, 0.35, 0.40, 0.45, 0.50, 0.55, 0.60, 0.65, 0.70, 0.75}));
}

TEST(PlanetValues, FrozenSequenceOfOneSeed) {
    // A galaxy made from the same seed must come out the same on every
    // computer and in every later version.
    auto const rules = rulesWith({});
    Random random = Random::fromSeed(2026);
    std::vector<std::int32_t> values;
    std::vector<double> conditions;
    // One generator runs through all three objects at four draws each, twelve in total. A change
    // in the number or order of draws for one object therefore alters the ones after it.
    for (std::uint8_t const kind : {kObjectPlanet, kObjectAsteroidField, kObjectPlanet}) {
        Object object = ofKind(kind);
        rules->rollPlanetValues(object, false, random);
        values.insert(values.end(), {object.minerals, object.organics, object.radioactives});
        conditions.push_back(object.conditions);
    }
    // Three values per object, in roll order: 137, 82, 82 for the first planet, 123, 92, 90 for
    // the asteroid field and 50, 70, 106 for the second planet. The 50 shows that the low limit
    // itself can be drawn.
    EXPECT_EQ(values, (std::vector<std::int32_t>{137, 82, 82, 123, 92, 90, 50, 70, 106}));
    EXPECT_EQ(conditions, (std::vector<double>{0.5, 0.6, 0.6}));  // the asteroid field's 0.6 is half of 1.2
}

}  // namespace
}  // namespace vastrel::game
