// "QuadrantTypes.txt": how systems are spread and how likely each system
// type is; system type names are resolved once every file is read.

#include "ruleset/load.h"

#include "memory_game_files.h"
#include "records.h"

#include <gtest/gtest.h>

namespace vastrel::ruleset {
namespace {

using testing::loadTexts;
using testing::section;
using Texts = std::vector<std::string>;

// Supplies the system types that the quadrant tests refer to, with "Lone Star" at index 0 and
// "Nebula" at index 1. Quadrant records name system types in numbered fields, and the loader turns
// each name into an index into the system type list, so most tests load both files together. The
// tests check the resolved indices and chances, then what is reported when a count, a name or a
// whole entry is absent. Errors from reading the fields come before those from resolving names,
// and the expected lists depend on that order.
std::string const kSystemTypes = section({
    "Name := Lone Star",
    "Number of System Objs := 0",
    "Name := Nebula",
    "Number of System Objs := 0",
});

// The entries name the system types in the opposite order to their file, so an index that merely
// followed the entry number would fail.
TEST(QuadrantTypes, AllFieldsAreRead) {
    LoadResult const result = loadTexts({{"SystemTypes.txt", kSystemTypes},
                                         {"QuadrantTypes.txt", section({
                                                                   "Name := Clustered",
                                                                   "Description := Stars in knots.",
                                                                   "Min Dist Between Systems := 3",
                                                                   "System Placement := Clusters",
                                                                   "Max Warp Points per Sys := 4",
                                                                   "Min Angle Between WP := 45",
                                                                   "Number of System Types := 2",
                                                                   "Type 1 Name := Nebula",
                                                                   "Type 1 Chance := 15",
                                                                   "Type 2 Name := lone star",
                                                                   "Type 2 Chance := 0",
                                                               })}});
    ASSERT_EQ(result.ruleset->quadrantTypes.size(), 1u);
    game::QuadrantType const& q = result.ruleset->quadrantTypes[0];
    EXPECT_EQ(q.name, "Clustered");
    EXPECT_EQ(q.description, "Stars in knots.");
    EXPECT_EQ(q.minDistanceBetweenSystems, 3);
    EXPECT_EQ(q.systemPlacement, "Clusters");
    EXPECT_EQ(q.maxWarpPointsPerSystem, 4);
    EXPECT_EQ(q.minAngleBetweenWarpPoints, 45);
    ASSERT_EQ(q.entries.size(), 2u);
    // "Nebula" is the second system type, hence 1.
    EXPECT_EQ(q.entries[0].systemType, 1);
    EXPECT_EQ(q.entries[0].chance, 15);
    // "lone star" finds "Lone Star" at index 0, so names are matched without regard to case.
    EXPECT_EQ(q.entries[1].systemType, 0);
    // A chance of 0 is a valid value and does not drop the entry.
    EXPECT_EQ(q.entries[1].chance, 0);
    EXPECT_TRUE(result.problems.errors.empty());
    EXPECT_TRUE(result.problems.unreadFields.empty());
}

TEST(QuadrantTypes, OptionalNumbersDefaultToZeroThePlacementIsRequired) {
    LoadResult const result =
        loadTexts({{"QuadrantTypes.txt", section({"Name := Plain", "Number of System Types := 0"})}});
    game::QuadrantType const& q = result.ruleset->quadrantTypes.at(0);
    EXPECT_EQ(q.minDistanceBetweenSystems, 0);
    EXPECT_EQ(q.maxWarpPointsPerSystem, 0);
    EXPECT_EQ(q.minAngleBetweenWarpPoints, 0);
    EXPECT_TRUE(q.entries.empty());
    // The absent description, distances and angle are not reported, so the placement is the one
    // required field this record lacks.
    EXPECT_EQ(result.problems.errors, Texts{"QuadrantTypes.txt:2 [Plain]: missing field 'System Placement'"});
}

TEST(QuadrantTypes, AMissingCountGivesNoEntries) {
    LoadResult const result = loadTexts({{"SystemTypes.txt", kSystemTypes},
                                         {"QuadrantTypes.txt", section({
                                                                   "Name := Countless",
                                                                   "System Placement := Random",
                                                                   "Type 1 Name := Nebula",
                                                               })}});
    // Without a count no numbered field is looked at, even though "Type 1 Name" is there.
    EXPECT_TRUE(result.ruleset->quadrantTypes.at(0).entries.empty());
    EXPECT_EQ(result.problems.errors,
              Texts{"QuadrantTypes.txt:2 [Countless]: missing field 'Number of System Types'"});
    // The entry's name was never asked for, so it turns up as unread, which is the second hint
    // that the count is absent.
    std::map<std::string, std::int32_t> const unread = {{"QuadrantTypes.txt: Type 1 Name", 1}};
    EXPECT_EQ(result.problems.unreadFields, unread);
}

TEST(QuadrantTypes, AnEntryWithoutNameIsUnknownUnlessASystemTypeHasNoName) {
    // The count says 2, but the second entry has a chance and no name. The same text is loaded
    // twice below, against different system types.
    std::string const quadrant = section({
        "Name := Holey",
        "System Placement := Random",
        "Number of System Types := 2",
        "Type 1 Name := Nebula",
        "Type 1 Chance := 5",
        "Type 2 Chance := 7",
    });
    LoadResult const unnamed = loadTexts({{"SystemTypes.txt", kSystemTypes}, {"QuadrantTypes.txt", quadrant}});
    game::QuadrantType const& q = unnamed.ruleset->quadrantTypes.at(0);
    ASSERT_EQ(q.entries.size(), 2u);
    // -1 marks a name that matches no system type. The entry stays with its chance of 7, so code
    // that uses the index has to test for -1 first.
    EXPECT_EQ(q.entries[1].systemType, -1);
    EXPECT_EQ(q.entries[1].chance, 7);
    // One gap gives two errors: the absent field is reported when the record is read, and its
    // empty name when names are resolved.
    Texts const errors = {
        "QuadrantTypes.txt:2 [Holey]: missing field 'Type 2 Name'",
        "QuadrantTypes.txt:2 [Holey]: unknown system type ''",
    };
    EXPECT_EQ(unnamed.problems.errors, errors);

    std::string const systemTypes = section({
        "Name := Nebula",
        "Number of System Objs := 0",
        "Name :=",
        "Number of System Objs := 0",
    });
    LoadResult const resolved = loadTexts({{"SystemTypes.txt", systemTypes}, {"QuadrantTypes.txt", quadrant}});
    // The absent name is read as empty and matches the empty name of the second system type, so it
    // resolves to 1. Just the error about the absent field remains.
    EXPECT_EQ(resolved.ruleset->quadrantTypes.at(0).entries.at(1).systemType, 1);
    EXPECT_EQ(resolved.problems.errors, Texts{"QuadrantTypes.txt:2 [Holey]: missing field 'Type 2 Name'"});
}

TEST(QuadrantTypes, ACountFarBeyondTheFieldsReadsOnlyWhatIsThere) {
    // The count is the largest signed 32-bit number, so a loader that trusted it would try to make
    // over two thousand million entries.
    LoadResult const result = loadTexts({{"SystemTypes.txt", kSystemTypes},
                                         {"QuadrantTypes.txt", section({
                                                                   "Name := Greedy",
                                                                   "System Placement := Random",
                                                                   "Number of System Types := 2147483647",
                                                                   "Type 1 Name := Nebula",
                                                                   "Type 1 Chance := 5",
                                                               })}});
    // Reading stops one past the highest entry written: entry 1 is there, entry 2 is tried and
    // found absent, which makes two.
    EXPECT_EQ(result.ruleset->quadrantTypes.at(0).entries.size(), 2u);
    // First comes the note on the count, then one error for each field that entry 2 lacks, and
    // after the reading the empty name that resolves to nothing.
    Texts const errors = {
        "QuadrantTypes.txt:2 [Greedy]: 'Number of System Types' is 2147483647, but the record has entries only up to "
        "1; the rest are not read",
        "QuadrantTypes.txt:2 [Greedy]: missing field 'Type 2 Name'",
        "QuadrantTypes.txt:2 [Greedy]: missing field 'Type 2 Chance'",
        "QuadrantTypes.txt:2 [Greedy]: unknown system type ''",
    };
    EXPECT_EQ(result.problems.errors, errors);
}

TEST(QuadrantTypes, NamesAlikeAreBothKeptAndEachResolvesItsOwnEntries) {
    LoadResult const result = loadTexts({{"SystemTypes.txt", kSystemTypes},
                                         {"QuadrantTypes.txt", section({
                                                                   "Name := Dense",
                                                                   "System Placement := Random",
                                                                   "Number of System Types := 1",
                                                                   "Type 1 Name := Nebula",
                                                                   "Type 1 Chance := 5",
                                                                   "Name := dense",
                                                                   "System Placement := Random",
                                                                   "Number of System Types := 1",
                                                                   "Type 1 Name := Lone Star",
                                                                   "Type 1 Chance := 9",
                                                               })}});
    // Both quadrants are kept although their names differ just in case.
    std::vector<game::QuadrantType> const& quadrants = result.ruleset->quadrantTypes;
    ASSERT_EQ(quadrants.size(), 2u);
    // The indices differ, 1 for "Nebula" and 0 for "Lone Star". If entries were resolved through a
    // lookup by quadrant name, one record could get the other's result.
    EXPECT_EQ(quadrants[0].entries.at(0).systemType, 1);
    EXPECT_EQ(quadrants[1].entries.at(0).systemType, 0);
    EXPECT_EQ(quadrants[1].entries.at(0).chance, 9);
    EXPECT_TRUE(result.problems.errors.empty());
}

}  // namespace
}  // namespace vastrel::ruleset
