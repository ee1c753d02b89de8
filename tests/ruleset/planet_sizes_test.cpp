// "PlanetSize.txt": the colony limits of each size.

#include "ruleset/load.h"

#include "memory_game_files.h"
#include "records.h"

#include <gtest/gtest.h>

namespace vastrel::ruleset {
namespace {

using testing::loadTexts;
using testing::section;
using Texts = std::vector<std::string>;

// Loads "PlanetSize.txt" from memory and checks how each record becomes one entry of the ruleset's
// planet sizes, in file order. The tests go from a complete record to one that lacks fields, then
// to the spellings of the yes-or-no field, and last to two records with names alike. Each looks at
// the values and at the reported problems together, since a bad or absent field leaves a default
// in the entry and does not remove the record.
TEST(PlanetSizes, AllFieldsAreRead) {
    LoadResult const result = loadTexts({{"PlanetSize.txt", section({
                                                                "Name := Forged World",
                                                                "Physical Type := Planet",
                                                                "Stellar Size := Huge",
                                                                "Max Facilities := 40",
                                                                "Max Population := 9000",
                                                                "Max Cargo Spaces := 800",
                                                                "Max Facilities Domed := 20",
                                                                "Max Population Domed := 2000",
                                                                "Max Cargo Spaces Domed := 400",
                                                                "Constructed := True",
                                                                "Special Ability ID := 3",
                                                            })}});
    // The size is asserted first because the index on the next line is not range-checked.
    ASSERT_EQ(result.ruleset->planetSizes.size(), 1u);
    // This refers into the result, so the result has to outlive it.
    game::PlanetSize const& size = result.ruleset->planetSizes[0];
    EXPECT_EQ(size.name, "Forged World");
    EXPECT_EQ(size.physicalType, "Planet");
    EXPECT_EQ(size.stellarSize, "Huge");
    // The six limits all differ, so a value read from the wrong field, such as a domed limit in
    // place of the plain one, would show.
    EXPECT_EQ(size.maxFacilities, 40);
    EXPECT_EQ(size.maxPopulation, 9000);
    EXPECT_EQ(size.maxCargoSpaces, 800);
    EXPECT_EQ(size.maxFacilitiesDomed, 20);
    EXPECT_EQ(size.maxPopulationDomed, 2000);
    EXPECT_EQ(size.maxCargoSpacesDomed, 400);
    EXPECT_TRUE(size.constructed);
    EXPECT_EQ(size.specialAbilityId, 3);
    EXPECT_TRUE(result.problems.errors.empty());
    // No field is left over, which shows that the loader asks for every name in this record,
    // "Special Ability ID" included.
    EXPECT_TRUE(result.problems.unreadFields.empty());
}

TEST(PlanetSizes, DomedLimitsAreOptionalTheOthersRequired) {
    LoadResult const result = loadTexts({{"PlanetSize.txt", section({
                                                                "Name := Pebble",
                                                                "Physical Type := Asteroids",
                                                                "Stellar Size := Tiny",
                                                                "Max Population := 10",
                                                                "Max Cargo Spaces := 5",
                                                            })}});
    // If no record were loaded, at() would throw and the test would fail here instead of reading
    // past the end.
    game::PlanetSize const& size = result.ruleset->planetSizes.at(0);
    // A required field that is absent still gives 0 and the record is kept; what sets it apart
    // from an optional one is the error checked below.
    EXPECT_EQ(size.maxFacilities, 0);
    EXPECT_EQ(size.maxFacilitiesDomed, 0);
    EXPECT_EQ(size.maxPopulationDomed, 0);
    EXPECT_EQ(size.maxCargoSpacesDomed, 0);
    EXPECT_FALSE(size.constructed);
    // This is the whole list of errors: the three domed limits, "Constructed" and "Special Ability
    // ID" are absent too and go unreported.
    EXPECT_EQ(result.problems.errors, Texts{"PlanetSize.txt:2 [Pebble]: missing field 'Max Facilities'"});
}

TEST(PlanetSizes, ConstructedFlag) {
    struct Case {
        std::string_view value;
        bool constructed;
        // Tells a false that was read from a false that is merely the default: "false" and "yes"
        // both give false, but just "yes" is an error.
        bool reported;
    };
    // Each element names its type so that the loop can deduce the list. "1" counts as true without
    // an error, and "True" and "false" show that the first letter may be upper or lower case.
    for (Case const& c : {Case{"1", true, false}, Case{"True", true, false}, Case{"false", false, false},
                          Case{"yes", false, true}}) {
        LoadResult const result = loadTexts({{"PlanetSize.txt", section({
                                                                    "Name := Ring",
                                                                    "Physical Type := Planet",
                                                                    "Stellar Size := Small",
                                                                    "Max Facilities := 1",
                                                                    "Max Population := 1",
                                                                    "Max Cargo Spaces := 1",
                                                                    "Constructed := " + std::string(c.value),
                                                                })}});
        EXPECT_EQ(result.ruleset->planetSizes.at(0).constructed, c.constructed) << c.value;
        Texts const errors = c.reported ? Texts{"PlanetSize.txt:8: 'Constructed' should be True or False, not 'yes'"}
                                        : Texts{};
        // The value is streamed to tell which round of the loop failed.
        EXPECT_EQ(result.problems.errors, errors) << c.value;
    }
}

TEST(PlanetSizes, RecordsNamedAlikeAreBothKeptInFileOrder) {
    LoadResult const result = loadTexts({{"PlanetSize.txt", section({
                                                                "Name := Small",
                                                                "Physical Type := Planet",
                                                                "Stellar Size := Small",
                                                                "Max Facilities := 1",
                                                                "Max Population := 1",
                                                                "Max Cargo Spaces := 1",
                                                                "Name := small",
                                                                "Physical Type := Asteroids",
                                                                "Stellar Size := Small",
                                                                "Max Facilities := 2",
                                                                "Max Population := 2",
                                                                "Max Cargo Spaces := 2",
                                                            })}});
    // The names differ just in case, yet neither record replaces the other. Code that looks a size
    // up by name must therefore expect more than one match.
    ASSERT_EQ(result.ruleset->planetSizes.size(), 2u);
    // The physical types tell the two records apart and so prove the order.
    EXPECT_EQ(result.ruleset->planetSizes[0].physicalType, "Planet");
    EXPECT_EQ(result.ruleset->planetSizes[1].physicalType, "Asteroids");
    // A repeated name is not reported as an error either.
    EXPECT_TRUE(result.problems.errors.empty());
}

}  // namespace
}  // namespace vastrel::ruleset
