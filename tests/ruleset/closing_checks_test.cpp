// The references that only the whole data set settles: system types named
// by quadrant types, stellar ability types named by system types, and the
// traits that racial traits require or rule out.

#include "ruleset/load.h"

#include "memory_game_files.h"
#include "records.h"

#include <gtest/gtest.h>

namespace vastrel::ruleset {
namespace {

using testing::loadTexts;
using testing::section;

using Texts = std::vector<std::string>;

// Records are numbered from 0: "Lone Star" is 0, "Twin  Stars" with its two spaces is 1, and "LONE
// STAR" is 2. The last repeats the first when case is ignored, so a result of 2 would mean that
// the later duplicate had won.
std::string const kSystemTypes = section({
    "Name := Lone Star",
    "Number of System Objs := 0",
    "Name := Twin  Stars",
    "Number of System Objs := 0",
    "Name := LONE STAR",
    "Number of System Objs := 0",
});

// Builds a file with one quadrant type. Its name stands on the second line, which is why the
// expected errors say "QuadrantTypes.txt:2" whichever entry is at fault. The names go in as given,
// stray spaces included, and the count line follows from the list, so the two can't disagree.
std::string quadrant(std::initializer_list<std::string_view> names) {
    std::string text = "*BEGIN*\nName := Spiral\nSystem Placement := Random\n";
    text += "Number of System Types := " + std::to_string(names.size()) + "\n";
    int i = 0;
    for (std::string_view name : names) {
        ++i;
        text += "Type " + std::to_string(i) + " Name := " + std::string(name) + "\n";
        // Chances run 10, 20, 30, so an entry can be recognised by its chance. They needn't add up
        // to 100: two names give 30, and the tests expect no error about it.
        text += "Type " + std::to_string(i) + " Chance := " + std::to_string(10 * i) + "\n";
    }
    return text + "*END*\n";
}

// Gives the system type indexes of the first quadrant type in entry order, with -1 for a name that
// wasn't resolved. The caller must have checked that a ruleset exists, since it is dereferenced
// here.
std::vector<std::int32_t> resolvedTypes(LoadResult const& result) {
    std::vector<std::int32_t> types;
    for (game::QuadrantTypeEntry const& entry : result.ruleset->quadrantTypes.at(0).entries)
        types.push_back(entry.systemType);
    return types;
}

TEST(QuadrantSystemTypes, NamesMatchInAnyCaseAndSpacingTheFirstRecordWinning) {
    LoadResult const result = loadTexts(
        {{"SystemTypes.txt", kSystemTypes}, {"QuadrantTypes.txt", quadrant({"twin stars", " Lone   Star "})}});
    ASSERT_TRUE(result.ruleset);
    // "twin stars" meets the record with two spaces, and " Lone   Star " resolves to 0, not to its
    // duplicate at 2.
    EXPECT_EQ(resolvedTypes(result), (std::vector<std::int32_t>{1, 0}));
    EXPECT_TRUE(result.problems.errors.empty());
}

TEST(QuadrantSystemTypes, AnUnknownNameStaysUnresolvedAndTheOthersResolve) {
    LoadResult const result = loadTexts(
        {{"SystemTypes.txt", kSystemTypes}, {"QuadrantTypes.txt", quadrant({"Lone Star", "Nebula", "Twin Stars"})}});
    ASSERT_TRUE(result.ruleset);
    EXPECT_EQ(resolvedTypes(result), (std::vector<std::int32_t>{0, -1, 1}));
    // The unknown entry keeps its place in the list, so the third entry still carries its own
    // chance of 30. Dropping "Nebula" would shift it to second place.
    EXPECT_EQ(result.ruleset->quadrantTypes.at(0).entries.at(2).chance, 30);
    EXPECT_EQ(result.problems.errors, Texts{"QuadrantTypes.txt:2 [Spiral]: unknown system type 'Nebula'"});
}

TEST(QuadrantSystemTypes, WithoutSystemTypesEveryEntryIsReported) {
    // SystemTypes.txt is left out, so no name has anything to match. A ruleset is still expected,
    // with one error for each entry in entry order.
    LoadResult const result = loadTexts({{"QuadrantTypes.txt", quadrant({"Lone Star", "Twin Stars"})}});
    ASSERT_TRUE(result.ruleset);
    EXPECT_EQ(resolvedTypes(result), (std::vector<std::int32_t>{-1, -1}));
    Texts const errors = {
        "QuadrantTypes.txt:2 [Spiral]: unknown system type 'Lone Star'",
        "QuadrantTypes.txt:2 [Spiral]: unknown system type 'Twin Stars'",
    };
    EXPECT_EQ(result.problems.errors, errors);
}

// The two spaces are deliberate input: the tests below refer to this record with different spacing
// and case.
std::string const kStellarAbilityTypes = section({
    "Name := Warp  Point Oddities",
    "Number of Poss Abilities := 0",
});

TEST(SystemTypeStellarAbilities, NoneEmptyAndKnownNamesPass) {
    // Tries three ways to say "no ability": "none", "None" and an empty value. The second object
    // instead names the real record in mixed case with its spaces moved, and must match it.
    LoadResult const result = loadTexts({{"StellarAbilityTypes.txt", kStellarAbilityTypes},
                                         {"SystemTypes.txt", section({
                                                                 "Name := Quiet",
                                                                 "WP Stellar Abil Type := none",
                                                                 "Number of System Objs := 3",
                                                                 "Obj 1 Physical Type := Star",
                                                                 "Obj 1 Position := Ring 1",
                                                                 "Obj 1 Stellar Abil Type := None",
                                                                 "Obj 2 Physical Type := Planet",
                                                                 "Obj 2 Position := Ring 2",
                                                                 "Obj 2 Stellar Abil Type := warp point  ODDITIES",
                                                                 "Obj 3 Physical Type := Planet",
                                                                 "Obj 3 Position := Ring 3",
                                                                 "Obj 3 Stellar Abil Type :=",
                                                             })}});
    ASSERT_TRUE(result.ruleset);
    EXPECT_TRUE(result.problems.errors.empty());
}

TEST(SystemTypeStellarAbilities, EachUnknownNameIsAnErrorNamingTheSystemType) {
    LoadResult const result = loadTexts({{"StellarAbilityTypes.txt", kStellarAbilityTypes},
                                         {"SystemTypes.txt", section({
                                                                 "Name := Haunted",
                                                                 "WP Stellar Abil Type := Ghosts",
                                                                 "Number of System Objs := 2",
                                                                 "Obj 1 Physical Type := Star",
                                                                 "Obj 1 Position := Ring 1",
                                                                 "Obj 1 Stellar Abil Type := Ghosts",
                                                                 "Obj 2 Physical Type := Planet",
                                                                 "Obj 2 Position := Ring 2",
                                                                 "Obj 2 Stellar Abil Type := Warp Point Oddities",
                                                             })}});
    ASSERT_TRUE(result.ruleset);
    // The two equal texts come from two places, the warp point field and the first object. They
    // aren't merged, so a count of errors is a count of bad references. Neither carries a line
    // number; the system type's name is the only pointer.
    Texts const errors = {
        "SystemTypes.txt [Haunted]: unknown stellar ability type 'Ghosts'",
        "SystemTypes.txt [Haunted]: unknown stellar ability type 'Ghosts'",
    };
    EXPECT_EQ(result.problems.errors, errors);
    // The unknown name is kept in the record as it was written, not cleared.
    EXPECT_EQ(result.ruleset->systemTypes.at(0).warpPointStellarAbilityType, "Ghosts");
}

TEST(TraitNames, NamesMatchingNoTraitExactlyAreDroppedWithAWarning) {
    // Unlike system type names, trait names must match letter for letter. "deep sleepers" fails on
    // case and "Deep  Sleepers" on its second space, though both would pass under the looser rule
    // used above.
    LoadResult const result = loadTexts({{"RacialTraits.txt", section({
                                                                  "Name := Deep Sleepers",
                                                                  "Cost := 100",
                                                                  "Trait Type := Reproduction",
                                                                  "Name := Night Eyes",
                                                                  "Cost := 50",
                                                                  "Trait Type := Luck",
                                                                  "Required Trait 1 := deep sleepers",
                                                                  "Required Trait 2 := Deep Sleepers",
                                                                  "Restricted Trait 1 := Deep  Sleepers",
                                                              })}});
    ASSERT_TRUE(result.ruleset);
    game::RacialTrait const& trait = result.ruleset->racialTraits.at(1);
    // The second requirement is the one that survives, and it moves up to the front, so a position
    // in this list isn't the number in the field name.
    EXPECT_EQ(trait.requiredTraits, Texts{"Deep Sleepers"});
    EXPECT_TRUE(trait.restrictedTraits.empty());
    Texts const warnings = {
        "RacialTraits.txt:5 [Night Eyes]: required trait 'deep sleepers' matches no trait spelled exactly so; the "
        "game drops it",
        "RacialTraits.txt:5 [Night Eyes]: restricted trait 'Deep  Sleepers' matches no trait spelled exactly so; "
        "the game drops it",
    };
    EXPECT_EQ(result.problems.warnings, warnings);
}

}  // namespace
}  // namespace vastrel::ruleset
