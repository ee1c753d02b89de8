// "StellarAbilityTypes.txt": named sets of possible abilities with chances.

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

LoadResult loadStellar(std::initializer_list<std::string_view> lines, LoadOptions const& options = {}) {
    return loadTexts({{"StellarAbilityTypes.txt", section(lines)}}, options);
}

// Entries are placed by the number in the field name, not by where they stand in the file. Ability
// 2 is written first here, yet Ability 1 with chance 600 must land at index 0 and Ability 2 with
// chance 300 at index 1.
TEST(StellarAbilityTypes, PossibleAbilitiesInNumberOrder) {
    LoadResult const result = loadStellar({
        "Name := Rich Worlds",
        "Number of Poss Abilities := 2",
        "Ability 2 Chance := 300",
        "Ability 2 Type := Ancient Ruins",
        "Ability 1 Chance := 600",
        "Ability 1 Type := Planet - Change Minerals Value",
        "Ability 1 Descr := Rich veins.",
        "Ability 1 Val 1 := 20",
        "Ability 1 Val 2 := 1",
    });
    // ASSERT stops the test here, since indexing an empty vector on the next line would be
    // undefined behaviour.
    ASSERT_EQ(result.ruleset->stellarAbilityTypes.size(), 1u);
    game::StellarAbilityType const& type = result.ruleset->stellarAbilityTypes[0];
    EXPECT_EQ(type.name, "Rich Worlds");
    ASSERT_EQ(type.possibleAbilities.size(), 2u);
    game::PossibleAbility const& first = type.possibleAbilities[0];
    EXPECT_EQ(first.chance, 600);
    EXPECT_EQ(first.ability.name, "Planet - Change Minerals Value");
    EXPECT_EQ(first.ability.description, "Rich veins.");
    // Ability values are kept as text, so the comparison is with "20" and not with the number 20.
    EXPECT_EQ(first.ability.value1, "20");
    EXPECT_EQ(first.ability.value2, "1");
    EXPECT_EQ(type.possibleAbilities[1].chance, 300);
    EXPECT_EQ(type.possibleAbilities[1].ability.name, "Ancient Ruins");
    // Ability 2 has no Descr line and no Val lines. It gets empty text and the error list stays
    // empty, so those fields are optional, unlike Chance and Type.
    EXPECT_EQ(type.possibleAbilities[1].ability.description, "");
    EXPECT_TRUE(result.problems.errors.empty());
    EXPECT_TRUE(result.problems.warnings.empty());
    EXPECT_TRUE(result.problems.unreadFields.empty());
}

// An entry is not dropped because of its type. None, an unknown type and a type without effect
// each hold their slot, so five counted entries give five elements and the chances stay at their
// numbers. System types differ: there an ability of type None is left out of the list.
TEST(StellarAbilityTypes, NoneUnknownAndIdleTypesAllKeepTheirPlace) {
    LoadOptions options;
    // Makes "Star Song" a known ability for this load only. Entry 5 writes it as "star SONG" and
    // must match without regard to case; otherwise a second unknown-type error would turn up
    // below.
    options.modAbilities.push_back({"Star Song", game::kModCombineMax, "choirs"});
    LoadResult const result = loadStellar(
        {
            "Name := Odd",
            "Number of Poss Abilities := 5",
            "Ability 1 Chance := 100",
            "Ability 1 Type := None",
            "Ability 2 Chance := 100",
            "Ability 2 Type := none",
            "Ability 3 Chance := 100",
            "Ability 3 Type := Mind Reading",
            "Ability 4 Chance := 100",
            "Ability 4 Type := System - Damage",
            "Ability 5 Chance := 100",
            "Ability 5 Type := star SONG",
        },
        options);
    game::StellarAbilityType const& type = result.ruleset->stellarAbilityTypes.at(0);
    ASSERT_EQ(type.possibleAbilities.size(), 5u);
    EXPECT_EQ(type.possibleAbilities[0].ability.name, "None");
    EXPECT_EQ(type.possibleAbilities[1].chance, 100);
    EXPECT_EQ(type.possibleAbilities[2].ability.name, "Mind Reading");
    EXPECT_EQ(result.problems.errors, Texts{"StellarAbilityTypes.txt:2 [Odd]: unknown ability type 'Mind Reading'"});
    EXPECT_EQ(result.problems.warnings,
              Texts{"StellarAbilityTypes.txt:2 [Odd]: ability type 'System - Damage' has no effect"});
}

// A count of 0 or below reads no entries and is no error. A record without the count ends up just
// as empty, but the absence is reported.
TEST(StellarAbilityTypes, NoCountNoAbilities) {
    struct Case {
        std::string_view countLine;
        Texts errors;
    };
    for (Case const& c : {
             Case{"Number of Poss Abilities := 0", {}},
             Case{"Number of Poss Abilities := -4", {}},
             Case{"Description := no count",
                  {"StellarAbilityTypes.txt:2 [Bare]: missing field 'Number of Poss Abilities'"}},
         }) {
        LoadResult const result =
            loadStellar({"Name := Bare", c.countLine, "Ability 1 Chance := 1000", "Ability 1 Type := Ancient Ruins"});
        EXPECT_TRUE(result.ruleset->stellarAbilityTypes.at(0).possibleAbilities.empty()) << c.countLine;
        EXPECT_EQ(result.problems.errors, c.errors) << c.countLine;
        // Keys join the file name and the field name, and the number says how often the field went
        // unread. With no entries to read, both Ability 1 lines are left over.
        Unread unread = {{"StellarAbilityTypes.txt: Ability 1 Chance", 1},
                         {"StellarAbilityTypes.txt: Ability 1 Type", 1}};
        // Description is not a field that gets read for these records, so it joins the leftovers
        // in the third case. In the other two cases the count line itself is read, even when it
        // says -4.
        if (c.countLine.starts_with("Description")) unread["StellarAbilityTypes.txt: Description"] = 1;
        EXPECT_EQ(result.problems.unreadFields, unread) << c.countLine;
    }
}

// A gap in the numbering must not shift later entries. Entry 2 becomes a blank with chance 0 and
// an empty name at index 1, so Ability 3 still sits at index 2 with its chance of 200.
TEST(StellarAbilityTypes, AMissingEntryKeepsItsPlaceWithChanceZero) {
    LoadResult const result = loadStellar({
        "Name := Gappy",
        "Number of Poss Abilities := 3",
        "Ability 1 Chance := 100",
        "Ability 1 Type := Ancient Ruins",
        "Ability 3 Chance := 200",
        "Ability 3 Type := Ancient Ruins",
    });
    game::StellarAbilityType const& type = result.ruleset->stellarAbilityTypes.at(0);
    ASSERT_EQ(type.possibleAbilities.size(), 3u);
    EXPECT_EQ(type.possibleAbilities[1].chance, 0);
    EXPECT_EQ(type.possibleAbilities[1].ability.name, "");
    EXPECT_EQ(type.possibleAbilities[2].chance, 200);
    // Vector equality also checks the order: Chance is reported before Type.
    Texts const errors = {
        "StellarAbilityTypes.txt:2 [Gappy]: missing field 'Ability 2 Chance'",
        "StellarAbilityTypes.txt:2 [Gappy]: missing field 'Ability 2 Type'",
    };
    EXPECT_EQ(result.problems.errors, errors);
}

// The count is the largest signed 32-bit number. Taken at its word it would mean some two billion
// blank entries, each with two missing-field errors, so reading is bounded by the highest entry
// number found in the record. That is 1 here, which gives 1 + 1 = 2 entries.
TEST(StellarAbilityTypes, ACountFarBeyondTheFieldsReadsOnlyWhatIsThere) {
    LoadResult const result = loadStellar({
        "Name := Endless",
        "Number of Poss Abilities := 2147483647",
        "Ability 1 Chance := 100",
        "Ability 1 Type := Ancient Ruins",
    });
    // One entry past the last one written, as with a count one too high.
    EXPECT_EQ(result.ruleset->stellarAbilityTypes.at(0).possibleAbilities.size(), 2u);
    // The message about the count comes first, followed by the errors for the single extra entry.
    // Entries 3 and up must add nothing.
    Texts const errors = {
        "StellarAbilityTypes.txt:2 [Endless]: 'Number of Poss Abilities' is 2147483647, but the record has entries "
        "only up to 1; the rest are not read",
        "StellarAbilityTypes.txt:2 [Endless]: missing field 'Ability 2 Chance'",
        "StellarAbilityTypes.txt:2 [Endless]: missing field 'Ability 2 Type'",
    };
    EXPECT_EQ(result.problems.errors, errors);
}

// Here the highest entry number is itself huge, so it cannot serve as the bound. The number of
// fields does instead: the record has 3 (Name, the count and one Chance), and 3 + 1 = 4 entries
// are read.
TEST(StellarAbilityTypes, AFieldNumberedFarBeyondTheFieldsDoesNotWidenTheCount) {
    LoadResult const result = loadStellar({
        "Name := Sparse",
        "Number of Poss Abilities := 2000000000",
        "Ability 1999999999 Chance := 1",
    });
    EXPECT_EQ(result.ruleset->stellarAbilityTypes.at(0).possibleAbilities.size(), 4u);
    ASSERT_FALSE(result.problems.errors.empty());
    // Only the first message is compared. The assertion above makes index 0 valid.
    EXPECT_EQ(result.problems.errors[0],
              "StellarAbilityTypes.txt:2 [Sparse]: 'Number of Poss Abilities' is 2000000000, but the record has only 3 "
              "fields; entries past 4 are not read");
}

// Names that differ only in case and spacing count as the same for lookup, yet both records stay
// in the list and the lookup gives the lower index.
TEST(StellarAbilityTypes, NamesAlikeAreBothKeptTheFirstFound) {
    LoadResult const result = loadStellar({
        "Name := Storm  Cells",
        "Number of Poss Abilities := 0",
        "Name := storm cells ",
        "Number of Poss Abilities := 0",
    });
    Ruleset const& set = *result.ruleset;
    ASSERT_EQ(set.stellarAbilityTypes.size(), 2u);
    EXPECT_EQ(set.stellarAbilityTypeIndex("STORM CELLS"), 0u);
    EXPECT_EQ(set.stellarAbilityTypeIndex("Storm\tCells"), 0u);
    // Spacing may vary, and a tab does for a space, but it may not vanish: "StormCells" is another
    // name. A failed lookup gives nullopt, not an index.
    EXPECT_EQ(set.stellarAbilityTypeIndex("StormCells"), std::nullopt);
}

}  // namespace
}  // namespace vastrel::ruleset
