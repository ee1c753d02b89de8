// "SectType.txt": the looks of space objects, kept by position.

#include "ruleset/load.h"

#include "memory_game_files.h"
#include "records.h"

#include <gtest/gtest.h>

namespace vastrel::ruleset {
namespace {

using testing::loadTexts;
using testing::section;
using Texts = std::vector<std::string>;

// Every text value here differs from the others, so a reader that put one field's value into
// another member would fail a check. The two flags are written in different ways, "True" and "1",
// and both must come out true.
TEST(SectTypes, AllFieldsAreRead) {
    LoadResult const result = loadTexts({{"SectType.txt", section({
                                                              "Physical Type := Warp Point",
                                                              "Picture Num := 12",
                                                              "Description := A fold in space.",
                                                              "Planet Size := Small",
                                                              "Planet Physical Type := Rock",
                                                              "Planet Atmosphere := None",
                                                              "Star Size := Large",
                                                              "Star Age := Old",
                                                              "Star Color := Blue",
                                                              "Star Luminosity := Bright",
                                                              "Storm Size := Huge",
                                                              "Combat Tile := Warp",
                                                              "Warp Point Size := Medium",
                                                              "Warp Point One-Way := True",
                                                              "Unusual := 1",
                                                          })}});
    // An ASSERT, because the next line indexes the vector without a bounds check; with an EXPECT
    // the test would go on into an empty vector.
    ASSERT_EQ(result.ruleset->sectTypes.size(), 1u);
    game::SectType const& s = result.ruleset->sectTypes[0];
    EXPECT_EQ(s.physicalType, "Warp Point");
    EXPECT_EQ(s.pictureNumber, 12);
    EXPECT_EQ(s.description, "A fold in space.");
    EXPECT_EQ(s.planetSize, "Small");
    EXPECT_EQ(s.planetPhysicalType, "Rock");
    // The word "None" is kept as plain text. An absent field gives an empty string instead, so the
    // two stay distinct.
    EXPECT_EQ(s.planetAtmosphere, "None");
    EXPECT_EQ(s.starSize, "Large");
    EXPECT_EQ(s.starAge, "Old");
    EXPECT_EQ(s.starColor, "Blue");
    EXPECT_EQ(s.starLuminosity, "Bright");
    EXPECT_EQ(s.stormSize, "Huge");
    EXPECT_EQ(s.combatTile, "Warp");
    EXPECT_EQ(s.warpPointSize, "Medium");
    EXPECT_TRUE(s.warpPointOneWay);
    EXPECT_TRUE(s.unusual);
    EXPECT_TRUE(result.problems.errors.empty());
    // A field name that no reader asks for ends up in this map, so an empty map shows that all the
    // names in the record were taken.
    EXPECT_TRUE(result.problems.unreadFields.empty());
}

TEST(SectTypes, OnlyTheTwoRequiredFields) {
    LoadResult const result =
        loadTexts({{"SectType.txt", section({"Physical Type := Comet", "Picture Num := 3"})}});
    game::SectType const& s = result.ruleset->sectTypes.at(0);
    // Optional fields that are left out become an empty string or false, without an error or a
    // warning.
    EXPECT_EQ(s.description, "");
    EXPECT_EQ(s.starSize, "");
    EXPECT_EQ(s.warpPointSize, "");
    EXPECT_FALSE(s.warpPointOneWay);
    EXPECT_FALSE(s.unusual);
    EXPECT_TRUE(result.problems.errors.empty());
    EXPECT_TRUE(result.problems.warnings.empty());
}

TEST(SectTypes, FaultsAreReportedAndTheRecordKept) {
    LoadResult const result = loadTexts({{"SectType.txt", section({
                                                              "Physical Type := Storm",
                                                              "Storm Size := Small",
                                                              "Physical Type := Warp Point",
                                                              "Picture Num := 4",
                                                              "Warp Point One-Way := yes",
                                                              "Name := Gate",
                                                          })}});
    ASSERT_EQ(result.ruleset->sectTypes.size(), 2u);
    // The missing number is left at 0 and the record stays in the list. Dropping it would move the
    // warp point from position 1 to 0.
    EXPECT_EQ(result.ruleset->sectTypes[0].pictureNumber, 0);
    EXPECT_FALSE(result.ruleset->sectTypes[1].warpPointOneWay);
    // A missing field has no line of its own, so it is reported at the start of its record with
    // the record's first value in brackets. A bad value is reported at the line where it stands.
    Texts const errors = {
        "SectType.txt:2 [Storm]: missing field 'Picture Num'",
        "SectType.txt:6: 'Warp Point One-Way' should be True or False, not 'yes'",
    };
    EXPECT_EQ(result.problems.errors, errors);
    // Sector types have no name.
    std::map<std::string, std::int32_t> const unread = {{"SectType.txt: Name", 1}};
    EXPECT_EQ(result.problems.unreadFields, unread);
}

}  // namespace
}  // namespace vastrel::ruleset
