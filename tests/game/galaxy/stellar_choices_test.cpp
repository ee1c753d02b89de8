// Sector types that fit a system type's entry, relaxed level by level, and
// the stellar abilities drawn for generated objects.

#include "game/galaxy/stellar_choices.h"
#include "game/model/galaxy.h"

#include "generation_fixture.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace vastrel::game {
namespace {

using Numbers = std::vector<std::uint32_t>;

using testing::planetSectType;

SectType star(std::string size, std::string color, std::string age, std::string luminosity) {
    SectType type;
    type.physicalType = "Star";
    type.starSize = std::move(size);
    type.starColor = std::move(color);
    type.starAge = std::move(age);
    type.starLuminosity = std::move(luminosity);
    return type;
}

// The name and the stellar size are separate on purpose: a planet type refers to the record by
// name, while a system entry may ask for the size word behind it.
PlanetSize size(std::string name, std::string stellar, bool constructed = false) {
    PlanetSize record;
    record.name = std::move(name);
    record.physicalType = "Planet";
    record.stellarSize = std::move(stellar);
    record.constructed = constructed;
    return record;
}

PossibleAbility possible(std::int32_t chance, std::string name) {
    PossibleAbility entry;
    entry.chance = chance;
    entry.ability.name = std::move(name);
    entry.ability.value1 = "1";
    return entry;
}

// Sector types 0 to 2 stars, 3 to 9 planets (7 of a constructed size), 10 a
// storm; stellar ability types with chances 100/50/850, a total of 300,
// and ruins only.
std::shared_ptr<Rules const> const& choiceRules() {
    // Built once on first use and shared by all tests of this file. The rules are const, so no
    // test can change them for another.
    static std::shared_ptr<Rules const> const rules = [] {
        ruleset::Ruleset set;
        // Giant World stands for Large through its record, and Ringworld is constructed. Types 4
        // and 7 below depend on these two.
        set.planetSizes = {size("Giant World", "Large"), size("Ringworld", "Huge", true)};
        set.sectTypes = {
            star("Medium", "Yellow", "Young", "Bright"),      // 0
            star("Large", "Red", "Old", "Dim"),               // 1
            star("Medium", "Red", "Old", "Bright"),           // 2
            planetSectType("Large", "Gas Giant", "Oxygen"),           // 3
            planetSectType("Giant World", "Gas", "Oxygen"),           // 4: Large by its stellar size
            planetSectType("Large", "Gas Giant", "Hydrogen"),         // 5
            planetSectType("Large", "Rock", "Oxygen"),                // 6
            planetSectType("Ringworld", "Rock", "Oxygen"),            // 7: constructed, never listed
            planetSectType("Small", "Rock", "None"),                  // 8
            planetSectType("Medium", "Ice", "Methane"),               // 9
        };
        SectType storm;
        storm.physicalType = "Storm";
        storm.stormSize = "Large";
        set.sectTypes.push_back(storm);                       // 10
        set.stellarAbilityTypes.push_back({"Three Ways", {possible(100, "Sector - Damage"),
                                                          possible(50, "Star - Unstable"),
                                                          possible(850, "Sector - Sight Obscuration")}});
        // The chances add up to 300 of the 1000 possible draws, so most draws from this type yield
        // nothing.
        set.stellarAbilityTypes.push_back({"Rare", {possible(100, "Sector - Damage"),
                                                    possible(200, "Star - Unstable")}});
        set.stellarAbilityTypes.push_back({"Ruins", {possible(1000, "Ancient Ruins")}});
        set.stellarAbilityTypes.push_back({"Unique Ruins", {possible(1000, "Ancient Ruins Unique")}});
        set.stellarAbilityTypes.push_back({"Empty", {possible(1000, "None")}});
        set.stellarAbilityTypes.push_back({"Untyped", {possible(1000, "")}});
        // Running totals -2^31, -2^32, -2^31 - 1, -2 and 498: cut to 32 bits
        // the second would wrap to 0 and the third take every draw.
        constexpr std::int32_t kLeast = std::numeric_limits<std::int32_t>::min();
        constexpr std::int32_t kMost = std::numeric_limits<std::int32_t>::max();
        // A draw from 0 to 999 is never below a negative total, so the first four entries cannot
        // be picked. The last one is taken for draws from 0 to 497.
        set.stellarAbilityTypes.push_back({"Past 32 Bits", {possible(kLeast, "Sector - Damage"),
                                                            possible(kLeast, "Sector - Damage"),
                                                            possible(kMost, "Star - Unstable"),
                                                            possible(kMost, "Star - Unstable"),
                                                            possible(500, "Sector - Sight Obscuration")}});
        // Comes after the last entry has been added, so that the indexes are built from the
        // complete lists.
        set.buildNameIndexes();
        return testing::makeRules(std::move(set));
    }();
    return rules;
}

// Fields left at Any do not narrow the choice, so each test spells out only those it is about.
SystemTypeObject entry(std::string size, std::string atmosphere, std::string composition = "Any",
                       std::string color = "Any", std::string age = "Any", std::string luminosity = "Any") {
    SystemTypeObject object;
    object.size = std::move(size);
    object.atmosphere = std::move(atmosphere);
    object.composition = std::move(composition);
    object.color = std::move(color);
    object.age = std::move(age);
    object.luminosity = std::move(luminosity);
    return object;
}

TEST(SectTypeCandidates, EntriesWithoutSizeAndAtmosphereTakeEveryTypeOfTheirKind) {
    Random random = Random::fromSeed(1);
    GalaxySettings const settings;
    GalaxyBuilder const builder(*choiceRules(), settings, random);
    // The age is not looked at: Size and Atmosphere are both unset.
    SystemTypeObject const young = entry("Any", "", "Any", "Any", "Young");
    for (int level = 0; level <= kLoosestSectTypeLevel; ++level) {
        EXPECT_EQ(sectTypeCandidates(builder, kObjectStar, young, level), (Numbers{0, 1, 2}));
    }
    // Any is recognised with outer spaces and in any case. The composition Ice is ignored because
    // size and atmosphere are both open, yet type 7 is still missing: constructed sizes are left
    // out before any test.
    EXPECT_EQ(sectTypeCandidates(builder, kObjectPlanet, entry(" any ", "ANY", "Ice"), 0),
              (Numbers{3, 4, 5, 6, 8, 9}));
    // The data set has no sector type of this kind, and the result is an empty list.
    EXPECT_EQ(sectTypeCandidates(builder, kObjectWarpPoint, entry("Huge", "Oxygen"), 0), Numbers{});
}

TEST(SectTypeCandidates, LevelsRelaxThePlanetTests) {
    Random random = Random::fromSeed(1);
    GalaxySettings const settings;
    GalaxyBuilder const builder(*choiceRules(), settings, random);
    SystemTypeObject const largeOxygenGas = entry("Large", "Oxygen", "Gas");
    struct Case {
        int level;
        Numbers candidates;
    };
    // Each level drops one more test, so each list contains the one before it. Level 3 drops the
    // size as well, which lets in the small and medium planets 8 and 9, but not the constructed 7.
    Case const cases[] = {
        {0, {3, 4}},           // large, Oxygen, gas giant ("Gas" on either side)
        {1, {3, 4, 5}},        // the atmosphere no longer counts
        {2, {3, 4, 5, 6}},     // nor the composition
        {3, {3, 4, 5, 6, 8, 9}},
    };
    for (Case const& c : cases) {
        EXPECT_EQ(sectTypeCandidates(builder, kObjectPlanet, largeOxygenGas, c.level), c.candidates)
            << "level " << c.level;
    }
    // A size text that is no size word must name the record's planet size.
    EXPECT_EQ(sectTypeCandidates(builder, kObjectPlanet, entry("giant world", "Any"), 0), (Numbers{4}));
}

TEST(SectTypeCandidates, LevelsRelaxTheStarAndStormTests) {
    Random random = Random::fromSeed(1);
    GalaxySettings const settings;
    GalaxyBuilder const builder(*choiceRules(), settings, random);
    // No star matches all four values. Level 1 drops age and luminosity, leaving type 2, which is
    // Old and Bright. Level 2 drops the colour and adds the yellow type 0, and level 3 drops the
    // size and adds the large type 1.
    SystemTypeObject const wanted = entry("Medium", "Any", "Any", "Red", "Young", "Dim");
    EXPECT_EQ(sectTypeCandidates(builder, kObjectStar, wanted, 0), Numbers{});
    EXPECT_EQ(sectTypeCandidates(builder, kObjectStar, wanted, 1), (Numbers{2}));
    EXPECT_EQ(sectTypeCandidates(builder, kObjectStar, wanted, 2), (Numbers{0, 2}));
    EXPECT_EQ(sectTypeCandidates(builder, kObjectStar, wanted, 3), (Numbers{0, 1, 2}));
    // The only storm is Large, and its size counts up to level 2. Only the loosest level lets it
    // stand in for a Small one.
    EXPECT_EQ(sectTypeCandidates(builder, kObjectStorm, entry("Small", "Any"), 2), Numbers{});
    EXPECT_EQ(sectTypeCandidates(builder, kObjectStorm, entry("Small", "Any"), 3), (Numbers{10}));
}

// What rollStellarAbility gives for the type, and the draw it made.
struct Rolled {
    bool got = false;
    std::string ability;
    std::uint64_t r = 0;
};

// Runs one roll on an empty object and checks on the way what holds for every type that has a
// record: exactly one draw, and a true result only together with an added ability.
Rolled roll(std::string const& type, std::uint64_t seed, bool noRuins = false) {
    GalaxySettings settings;
    settings.noRuins = noRuins;
    Random random = Random::fromSeed(seed);
    // A copy taken before the roll. Drawing from it yields the same number the roll will see, so
    // the tests can work out the expected outcome from r.
    Random expected = random;
    Rolled rolled;
    rolled.r = expected.below(1000);
    GalaxyBuilder builder(*choiceRules(), settings, random);
    Object object;
    rolled.got = rollStellarAbility(builder, object, type);
    EXPECT_EQ(rolled.got, !object.abilities.empty());
    if (!object.abilities.empty()) rolled.ability = object.abilities.front().name;
    EXPECT_EQ(random, expected) << type << ": one draw below 1000";
    return rolled;
}

TEST(StellarAbility, TheRunningTotalOfTheChancesPicks) {
    std::vector<bool> seen(3, false);
    for (std::uint64_t seed = 1; seed <= 200; ++seed) {
        Rolled const three = roll("three ways", seed);
        EXPECT_TRUE(three.got);
        // The running totals are 100, 150 and 1000, and the first one above r wins. An r of 99
        // gives Damage, 100 gives Unstable and 150 gives Sight Obscuration.
        std::string const expected = three.r < 100   ? "Sector - Damage"
                                     : three.r < 150 ? "Star - Unstable"
                                                     : "Sector - Sight Obscuration";
        EXPECT_EQ(three.ability, expected) << three.r;
        seen[three.r < 100 ? 0 : three.r < 150 ? 1 : 2] = true;

        // A total of 300: r from 300 on gives nothing.
        Rolled const rare = roll("Rare", seed);
        EXPECT_EQ(rare.got, rare.r < 300) << rare.r;
    }
    // Makes sure the seeds reached all three outcomes, as otherwise an entry that is never picked
    // would go unnoticed.
    EXPECT_EQ(seen, std::vector<bool>(3, true));
}

TEST(StellarAbility, ChancesAddingUpPastThirtyTwoBitsDrawByTheWholeSum) {
    std::set<bool> seen;
    for (std::uint64_t seed = 1; seed <= 60; ++seed) {
        Rolled const rolled = roll("Past 32 Bits", seed);
        // The first four chances sum to -2, which takes 2 away from the last entry's 500. An r of
        // 497 still gives an ability and 498 gives none.
        EXPECT_EQ(rolled.got, rolled.r < 498) << rolled.r;
        EXPECT_EQ(rolled.ability, rolled.got ? "Sector - Sight Obscuration" : "") << rolled.r;
        seen.insert(rolled.got);
    }
    EXPECT_EQ(seen, (std::set<bool>{false, true})) << "draws on both sides of 498";
}

TEST(StellarAbility, RuinsWithRuinsOffGiveNothingButStillDraw) {
    // The single entry has a chance of 1000, so every draw picks it and the seed does not matter.
    // With ruins off the entry is still picked and then discarded, which keeps the random stream
    // the same under both settings.
    EXPECT_EQ(roll("Ruins", 4).ability, "Ancient Ruins");
    EXPECT_FALSE(roll("Ruins", 4, true).got);
    EXPECT_FALSE(roll("Unique Ruins", 4, true).got);
    // The setting only affects ruins. A type without them gives its ability as before.
    EXPECT_TRUE(roll("Three Ways", 4, true).got);
}

TEST(StellarAbility, AnEntryOfTypeNoneIsAnAbilityAndOneWithoutATypeIsNot) {
    // "None" is appended as drawn: the object has an ability (of no effect).
    for (std::uint64_t seed = 1; seed <= 5; ++seed) {
        Rolled const none = roll("Empty", seed);
        EXPECT_TRUE(none.got) << seed;
        EXPECT_EQ(none.ability, "None") << seed;
        // A type missing from the data set gives nothing, the draw still made:
        // a map file cannot hold an ability without a type.
        EXPECT_FALSE(roll("Untyped", seed).got) << seed;
    }
}

TEST(StellarAbility, NoTypeDrawsNothing) {
    // Here the type itself is absent or unknown, so the function returns before drawing. That
    // differs from a known type whose entry yields nothing, where the draw is still spent.
    for (std::string const type : {"", "None", "none", "No Such Type"}) {
        Random random = Random::fromSeed(9);
        GalaxySettings const settings;
        GalaxyBuilder builder(*choiceRules(), settings, random);
        Object object;
        EXPECT_FALSE(rollStellarAbility(builder, object, type)) << type;
        // A fresh generator from the same seed equals the used one only if nothing was drawn from
        // it.
        EXPECT_EQ(random, Random::fromSeed(9)) << type;
    }
}

}  // namespace
}  // namespace vastrel::game
