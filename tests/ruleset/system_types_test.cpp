// "SystemTypes.txt": what a star system of each type holds.

#include "ruleset/load.h"

#include "memory_game_files.h"
#include "records.h"

#include <gtest/gtest.h>

namespace vastrel::ruleset {
namespace {

using testing::loadTexts;
using testing::section;
using Texts = std::vector<std::string>;
using Unread = std::map<std::string, std::int32_t>;

// One record that uses each kind of field. StellarAbilityTypes.txt is loaded beside it so that
// "Drift", which the system type and its object refer to, names an existing set. The three empty
// problem lists at the end show that all the lines were recognised and accepted.
TEST(SystemTypes, AllFieldsAreRead) {
    LoadResult const result = loadTexts({
        {"StellarAbilityTypes.txt", section({"Name := Drift", "Number of Poss Abilities := 0"})},
        {"SystemTypes.txt", section({
                                "Name := Twin Suns",
                                "Description := Two stars circling.",
                                "System Physical Type := Nebulae",
                                "Background Bitmap := Back3",
                                "Empires Can Start In := True",
                                "Mask Background Objs := 1",
                                "Non-Tiled Center Pic := False",
                                "Number of Abilities := 2",
                                "Ability 1 Type := None",
                                "Ability 2 Type := Star - Unstable",
                                "Ability 2 Val 1 := 5",
                                "WP Stellar Abil Type := Drift",
                                "Number of System Objs := 1",
                                "Obj 1 Physical Type := Star",
                                "Obj 1 Position := Circle 2 3",
                                "Obj 1 Stellar Abil Type := drift",
                                "Obj 1 Size := Large",
                                "Obj 1 Age := Old",
                                "Obj 1 Color := Blue",
                                "Obj 1 Luminosity := Bright",
                                "Obj 1 Atmosphere := Any",
                                "Obj 1 Composition := Plasma",
                            })},
    });
    ASSERT_EQ(result.ruleset->systemTypes.size(), 1u);
    game::SystemType const& type = result.ruleset->systemTypes[0];
    EXPECT_EQ(type.name, "Twin Suns");
    EXPECT_EQ(type.description, "Two stars circling.");
    EXPECT_EQ(type.systemPhysicalType, "Nebulae");
    EXPECT_EQ(type.backgroundBitmap, "Back3");
    // Flags may be written as words or digits: this one is "True" in the text and the next is "1".
    EXPECT_TRUE(type.empiresCanStartIn);
    EXPECT_TRUE(type.maskBackgroundObjects);
    EXPECT_FALSE(type.nonTiledCenterPicture);
    // The record counts two abilities, but Ability 1 is None and is left out, so the list has one
    // element and Ability 2 moves to index 0. Code that uses this list must not take an index for
    // the ability's number in the file.
    ASSERT_EQ(type.abilities.size(), 1u);
    EXPECT_EQ(type.abilities[0].name, "Star - Unstable");
    // The value is held as text; value1Number turns "5" into a number.
    EXPECT_EQ(type.abilities[0].value1Number(), 5);
    // References to stellar ability types are kept as the names written in the file, not as
    // indexes. The object below says "drift" in lower case and keeps that spelling, so whoever
    // resolves the name has to compare without regard to case.
    EXPECT_EQ(type.warpPointStellarAbilityType, "Drift");
    ASSERT_EQ(type.objects.size(), 1u);
    game::SystemTypeObject const& object = type.objects[0];
    EXPECT_EQ(object.physicalType, "Star");
    EXPECT_EQ(object.position, "Circle 2 3");
    EXPECT_EQ(object.stellarAbilityType, "drift");
    EXPECT_EQ(object.size, "Large");
    EXPECT_EQ(object.age, "Old");
    EXPECT_EQ(object.color, "Blue");
    EXPECT_EQ(object.luminosity, "Bright");
    EXPECT_EQ(object.atmosphere, "Any");
    EXPECT_EQ(object.composition, "Plasma");
    EXPECT_TRUE(result.problems.errors.empty());
    EXPECT_TRUE(result.problems.warnings.empty());
    EXPECT_TRUE(result.problems.unreadFields.empty());
}

// The classic files keep a system's physical type as one of three bytes; a
// type of any other text still loads, with a warning that says what is lost.
TEST(SystemTypes, APhysicalTypeTheClassicFilesLackIsWarnedAbout) {
    // Pairs a physical type with whether loading it should give the warning.
    struct Case {
        std::string_view physical;
        bool warned;
    };
    // The comparison ignores case and the width of spaces, so "nebulae" and "Black  Hole" with two
    // spaces pass. Empty text passes as well. "Nebula" lacks the last letter of "Nebulae" and is
    // warned about, as there is no matching by prefix.
    for (Case const& c : {Case{"Normal", false}, Case{"nebulae", false}, Case{"Black  Hole", false},
                          Case{"", false}, Case{"Star", true}, Case{"Nebula", true}}) {
        // The joined string is a temporary that lives until the whole statement ends, long enough
        // for section and loadTexts to read it.
        LoadResult const result = loadTexts({{"SystemTypes.txt", section({
                                                                     "Name := Odd",
                                                                     "System Physical Type := " + std::string(c.physical),
                                                                     "Number of System Objs := 0",
                                                                 })}});
        // Adds the physical type to the message of any check that fails in this round of the loop.
        SCOPED_TRACE(c.physical);
        // The text is stored just as written, whether or not it is warned about: "Black  Hole"
        // keeps both its spaces.
        EXPECT_EQ(result.ruleset->systemTypes.at(0).systemPhysicalType, std::string(c.physical));
        EXPECT_TRUE(result.problems.errors.empty());
        // Expects either exactly one warning or an empty list, so the comparison below also fails
        // on a stray warning in the quiet cases. An odd physical type is never an error here, as
        // the check above shows.
        Texts const warnings =
            c.warned ? Texts{"SystemTypes.txt:2 [Odd]: 'System Physical Type' is '" + std::string(c.physical) +
                             "', not Normal, Nebulae or Black Hole: its systems lose their type in the original's "
                             "saved games and maps"}
                     : Texts{};
        EXPECT_EQ(result.problems.warnings, warnings);
    }
}

// The count says 2, but only object 1 is described. Object 2 is still added, blank, so the list
// has as many elements as the count says and index 1 stands for object 2.
TEST(SystemTypes, AnAbsentObjectIsKeptEmptyWithItsTwoRequiredFieldsReported) {
    LoadResult const result = loadTexts({{"SystemTypes.txt", section({
                                                                 "Name := Half Done",
                                                                 "Number of System Objs := 2",
                                                                 "Obj 1 Physical Type := Moonlet",
                                                                 "Obj 1 Position := Somewhere Odd",
                                                             })}});
    game::SystemType const& type = result.ruleset->systemTypes.at(0);
    ASSERT_EQ(type.objects.size(), 2u);
    // Kinds and positions are the galaxy generator's to judge.
    EXPECT_EQ(type.objects[0].physicalType, "Moonlet");
    // Absent text fields come out as empty strings, so code that reads the objects has to cope
    // with an empty physical type and position.
    EXPECT_EQ(type.objects[1].physicalType, "");
    EXPECT_EQ(type.objects[1].position, "");
    // Only the physical type and the position are required. Object 1 has no size, age, colour or
    // other detail either, and none of that is reported.
    Texts const errors = {
        "SystemTypes.txt:2 [Half Done]: missing field 'Obj 2 Physical Type'",
        "SystemTypes.txt:2 [Half Done]: missing field 'Obj 2 Position'",
    };
    EXPECT_EQ(result.problems.errors, errors);
}

// Two ways to end up without objects. The first record counts 0, which is valid, and its object
// lines are left over as unread. The second has no count at all, which is an error, but the record
// is kept with an empty list.
TEST(SystemTypes, NoObjectsLeavesObjectFieldsUnread) {
    LoadResult const result = loadTexts({{"SystemTypes.txt", section({
                                                                 "Name := Void",
                                                                 "Number of System Objs := 0",
                                                                 "Obj 1 Physical Type := Star",
                                                                 "Obj 1 Position := Ring 1",
                                                                 "Name := Also Void",
                                                             })}});
    ASSERT_EQ(result.ruleset->systemTypes.size(), 2u);
    EXPECT_TRUE(result.ruleset->systemTypes[0].objects.empty());
    EXPECT_TRUE(result.ruleset->systemTypes[1].objects.empty());
    EXPECT_EQ(result.problems.errors, Texts{"SystemTypes.txt:6 [Also Void]: missing field 'Number of System Objs'"});
    // Each leftover field is listed once with its count. Unread fields are reported apart from the
    // errors, which hold only the missing count.
    Unread const unread = {{"SystemTypes.txt: Obj 1 Physical Type", 1}, {"SystemTypes.txt: Obj 1 Position", 1}};
    EXPECT_EQ(result.problems.unreadFields, unread);
}

// The bound that stellar ability types have on their entries holds for objects too. The highest
// object number is 1, so a count of 1000000000 yields 1 + 1 = 2 objects, the second one blank.
TEST(SystemTypes, ACountFarBeyondTheFieldsReadsOnlyWhatIsThere) {
    LoadResult const result = loadTexts({{"SystemTypes.txt", section({
                                                                 "Name := Vast",
                                                                 "Number of System Objs := 1000000000",
                                                                 "Obj 1 Physical Type := Star",
                                                                 "Obj 1 Position := Ring 1",
                                                             })}});
    EXPECT_EQ(result.ruleset->systemTypes.at(0).objects.size(), 2u);
    // The message on the count comes first, then the two required fields of object 2. No other
    // object may be reported.
    Texts const errors = {
        "SystemTypes.txt:2 [Vast]: 'Number of System Objs' is 1000000000, but the record has entries only up to 1; "
        "the rest are not read",
        "SystemTypes.txt:2 [Vast]: missing field 'Obj 2 Physical Type'",
        "SystemTypes.txt:2 [Vast]: missing field 'Obj 2 Position'",
    };
    EXPECT_EQ(result.problems.errors, errors);
}

// Two system types whose names differ in case and spacing both stay in the list, so records after
// them keep their indexes.
TEST(SystemTypes, NamesAlikeAreBothKeptTheFirstFound) {
    LoadResult const result = loadTexts({{"SystemTypes.txt", section({
                                                                 "Name := Red Dwarf",
                                                                 "Number of System Objs := 0",
                                                                 "Name := RED  DWARF",
                                                                 "Number of System Objs := 0",
                                                             })}});
    ASSERT_EQ(result.ruleset->systemTypes.size(), 2u);
    // A leading space in the name asked for is ignored. Both records match, and the first one, at
    // index 0, is given.
    EXPECT_EQ(result.ruleset->systemTypeIndex(" red dwarf"), 0u);
    // An unknown name gives nullopt, which cannot be mistaken for index 0.
    EXPECT_EQ(result.ruleset->systemTypeIndex("Blue Giant"), std::nullopt);
}

}  // namespace
}  // namespace vastrel::ruleset
