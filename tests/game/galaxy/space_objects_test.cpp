// Object kinds, planet-size numbers and the sector types that fit an object.

#include "game/galaxy/space_objects.h"
#include "game/model/galaxy.h"

#include "../rules/rules_fixture.h"

#include <gtest/gtest.h>

namespace vastrel::game {
namespace {

// Parsing ignores case, outer blanks and the width of inner gaps, and it accepts more words than
// the names give back: "Sun" parses to the kind whose name is "Star". Unknown or empty text yields
// no value, while a number without a kind yields an empty name.
TEST(ObjectKinds, NamesAndTheWordsThatParse) {
    EXPECT_EQ(objectKindName(kObjectStar), "Star");
    EXPECT_EQ(objectKindName(kObjectAsteroidField), "Asteroids");
    EXPECT_EQ(objectKindName(kObjectComet), "Comet");
    EXPECT_EQ(objectKindName(9), "");
    struct Case {
        char const* text;
        std::optional<std::uint8_t> kind;
    };
    Case const cases[] = {
        {"Star", kObjectStar},          {"  SUN ", kObjectStar},        {"planet", kObjectPlanet},
        {"Asteroid", kObjectAsteroidField}, {"Asteroids", kObjectAsteroidField}, {"warp   point", kObjectWarpPoint},
        {"Destroyed Star", kObjectDestroyedStar}, {"Comet", kObjectComet}, {"Nebula", std::nullopt},
        {"", std::nullopt},
    };
    for (Case const& c : cases) EXPECT_EQ(parseObjectKind(c.text), c.kind) << c.text;
}

// Sizes count up from 1 for Tiny to 5 for Huge, whatever the case or leading blanks. Zero means
// the text names no size, so it can't be mistaken for a real one.
TEST(ObjectKinds, SizeNumbers) {
    EXPECT_EQ(planetSizeNumber("Tiny"), 1);
    EXPECT_EQ(planetSizeNumber(" huge"), 5);
    EXPECT_EQ(planetSizeNumber(""), 0);
    EXPECT_EQ(planetSizeNumber("Shell World"), 0);
}

// The numbers expected by the tests are positions in the two lists built here, so inserting or
// reordering an entry changes those expectations.
struct SectorTypes : ::testing::Test {
    std::shared_ptr<Rules const> rules = [] {
        ruleset::Ruleset set;
        auto const size = [&](std::string name, std::string physical, std::string stellar, bool constructed) {
            PlanetSize made;
            made.name = std::move(name);
            made.physicalType = std::move(physical);
            made.stellarSize = std::move(stellar);
            made.constructed = constructed;
            set.planetSizes.push_back(made);
        };
        size("Small", "Planet", "Small", false);
        size("Rubble", "Planet", "Medium", false);  // found for asteroids by the fallback
        size("Shell World", "Planet", "Huge", true);
        size("Medium", "Asteroids", "Medium", false);
        auto const type = [&](std::string physical, std::string planetSize, std::string surface,
                              std::string atmosphere) {
            SectType made;
            made.physicalType = std::move(physical);
            made.planetSize = std::move(planetSize);
            made.planetPhysicalType = std::move(surface);
            made.planetAtmosphere = std::move(atmosphere);
            // Each type carries a star size and a storm size, whatever its kind, so the applying
            // test can tell which size text an object took.
            made.starSize = "Giant";
            made.stormSize = "Wide";
            set.sectTypes.push_back(made);
        };
        type("Planet", "Small", "Rock", "Oxygen");       // 0
        type("Planet", "Small", "Gas", "Hydrogen");      // 1
        type("Planet", "Shell World", "Rock", "Oxygen"); // 2: constructed
        type("Asteroids", "Medium", "Rock", "None");     // 3
        // The singular "Asteroid" parses to the same kind as "Asteroids", so this type is offered
        // for asteroid fields as well.
        type("Asteroid", "Rubble", "Rock", "None");      // 4
        type("Sun", "", "", "");                         // 5
        type("Planet", "Large", "Gas Giant", "Methane"); // 6: no record, its own text
        type("Nebula", "", "", "");                      // 7: no kind
        type("Storm", "", "", "");                       // 8
        return testing::makeRules(std::move(set));
    }();
};

TEST_F(SectorTypes, WhatFits) {
    using V = std::vector<std::uint32_t>;
    // Size 0 sets no size condition. Type 2 still stays out, because its size record is
    // constructed.
    EXPECT_EQ(rules->sectTypesFor(kObjectPlanet, 0, {}, {}), (V{0, 1, 6}));
    EXPECT_EQ(rules->sectTypesFor(kObjectPlanet, 2, {}, {}), (V{0, 1}));
    EXPECT_EQ(rules->sectTypesFor(kObjectPlanet, 4, {}, {}), (V{6}));
    // Shell World is Huge, number 5, but being constructed it is not offered, which leaves
    // nothing.
    EXPECT_EQ(rules->sectTypesFor(kObjectPlanet, 5, {}, {}), V{});
    // "Gas" and "Gas Giant" count as one surface, whichever of the two the caller or the type
    // uses.
    EXPECT_EQ(rules->sectTypesFor(kObjectPlanet, 0, "Gas Giant", {}), (V{1, 6}));
    EXPECT_EQ(rules->sectTypesFor(kObjectPlanet, 0, "gas", {}), (V{1, 6}));
    EXPECT_EQ(rules->sectTypesFor(kObjectPlanet, 0, "Rock", "oxygen"), (V{0}));
    EXPECT_EQ(rules->sectTypesFor(kObjectAsteroidField, 0, {}, {}), (V{3, 4}));
    // Type 3 matches through the Medium record. Type 4 matches through Rubble, whose stellar size
    // Medium also gives 3.
    EXPECT_EQ(rules->sectTypesFor(kObjectAsteroidField, 3, {}, {}), (V{3, 4}));
    // A star ignores the size, surface and atmosphere conditions; type 5 leaves those fields empty
    // and would fail them.
    EXPECT_EQ(rules->sectTypesFor(kObjectStar, 4, "Rock", "None"), (V{5}));
    EXPECT_EQ(rules->sectTypesFor(kObjectStorm, 0, {}, {}), (V{8}));
    EXPECT_EQ(rules->sectTypesFor(kObjectComet, 0, {}, {}), V{});
}

TEST_F(SectorTypes, SizeRecordsAndNumbersOfObjects) {
    // Comparing addresses shows that the result points into planetSizes rather than at a copy.
    EXPECT_EQ(rules->planetSizeByName(kObjectAsteroidField, "Medium"), &rules->planetSizes[3]);
    EXPECT_EQ(rules->planetSizeByName(kObjectAsteroidField, "rubble"), &rules->planetSizes[1]);
    // There is no Medium record for planets, so the asteroid one is found instead.
    EXPECT_EQ(rules->planetSizeByName(kObjectPlanet, "Medium"), &rules->planetSizes[3]);
    EXPECT_EQ(rules->planetSizeByName(kObjectPlanet, "Vast"), nullptr);
    Object object;
    object.kind = kObjectAsteroidField;
    object.size = "Rubble";
    // Rubble leads to record 1, whose stellar size Medium is number 3.
    EXPECT_EQ(rules->objectSizeNumber(object), 3);
    object.size = "Large";  // no record: its own text
    EXPECT_EQ(rules->objectSizeNumber(object), 4);
    object.size = "Vast";
    EXPECT_EQ(rules->objectSizeNumber(object), 0);
}

TEST_F(SectorTypes, ApplyingCopiesWhatTheKindTakes) {
    Object planet;
    planet.kind = kObjectPlanet;
    // Type 1 has no star age, so copying that field to a planet would blank this text.
    planet.star_age = "kept";
    rules->applySectType(planet, 1);
    EXPECT_EQ(planet.sector_type, 1);
    EXPECT_EQ(planet.size, "Small");
    EXPECT_EQ(planet.surface, "Gas");  // as written
    EXPECT_EQ(planet.atmosphere, "Hydrogen");
    EXPECT_EQ(planet.star_age, "kept");

    Object star;
    star.kind = kObjectDestroyedStar;
    // Type 5 has an empty planet size, so "Giant" can come only from its star size.
    rules->applySectType(star, 5);
    EXPECT_EQ(star.size, "Giant");

    Object storm;
    storm.kind = kObjectStorm;
    rules->applySectType(storm, 8);
    EXPECT_EQ(storm.size, "Wide");

    Object point;
    point.kind = kObjectWarpPoint;
    Object const untouched = point;
    // A warp point takes none of the type's texts, just its index. Putting the old index back
    // afterwards lets the whole object be compared.
    rules->applySectType(point, 3);
    EXPECT_EQ(point.sector_type, 3);
    point.sector_type = untouched.sector_type;
    EXPECT_EQ(point, untouched);
    // The types run from 0 to 8, so 99 is out of range and leaves even the stored index alone.
    rules->applySectType(point, 99);
    EXPECT_EQ(point, untouched);
}

}  // namespace
}  // namespace vastrel::game
