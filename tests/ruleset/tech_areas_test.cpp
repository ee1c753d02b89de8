#include "datafile/problems.h"
#include "ruleset/load.h"

#include "memory_game_files.h"
#include "records.h"

#include <gtest/gtest.h>

namespace vastrel::ruleset {
namespace {

using testing::loadTexts;
using testing::section;

using Errors = std::vector<std::string>;

// Gives the loaded rules, with a failed check if there are none. EXPECT is used because the ASSERT
// macros only work in functions that return void. The reference is good only as long as the result
// is, so each test keeps its LoadResult in a named local and never passes a temporary.
Ruleset const& ruleset(LoadResult const& result) {
    EXPECT_TRUE(result.ruleset);
    return *result.ruleset;
}

// Covers the plain fields of an area, including a cost too big for 32 bits and a number with a
// plus sign.
TEST(TechAreas, AllFieldsAreRead) {
    LoadResult const result = loadTexts({{"TechArea.txt", section({
                                                              "Name := Mind Link",
                                                              "Group := Racial",
                                                              "Description := Minds joined.",
                                                              "Maximum Level := 5",
                                                              "Level Cost := 10000000000",
                                                              "Start Level := 1",
                                                              "Raise Level := 2",
                                                              "Racial Area := 3",
                                                              "Unique Area := +4",
                                                              "Can Be Removed := False",
                                                          })}});
    ASSERT_EQ(ruleset(result).techAreas.size(), 1u);
    game::TechArea const& area = ruleset(result).techAreas[0];
    EXPECT_EQ(area.name, "Mind Link");
    EXPECT_EQ(area.group, "Racial");
    EXPECT_EQ(area.description, "Minds joined.");
    EXPECT_EQ(area.maximumLevel, 5);
    // 10000000000 is above 4294967295, the most that 32 bits can hold, so this check fails if the
    // cost is ever narrowed.
    EXPECT_EQ(area.levelCost, 10000000000);
    EXPECT_EQ(area.startLevel, 1);
    EXPECT_EQ(area.raiseLevel, 2);
    EXPECT_EQ(area.racialArea, 3);
    // Written as "+4" in the text; a leading plus sign is accepted.
    EXPECT_EQ(area.uniqueArea, 4);
    EXPECT_FALSE(area.canBeRemoved);
    // The record has no "Number of Tech Req" line. That means no requirements and is not an error,
    // as the next check confirms.
    EXPECT_TRUE(area.requirements.empty());
    EXPECT_TRUE(result.problems.errors.empty());
    EXPECT_TRUE(result.problems.unreadFields.empty());
}

// Alpha requires an area that is defined after it, so names can be turned into indexes only once
// the whole file has been read. Resolving them record by record would report Beta Studies as
// unknown.
TEST(TechAreas, RequirementsMayNameAreasFurtherDown) {
    LoadResult const result = loadTexts({{"TechArea.txt", section({
                                                              "Name := Alpha",
                                                              "Group := G",
                                                              "Maximum Level := 3",
                                                              "Level Cost := 100",
                                                              "Number of Tech Req := 2",
                                                              "Tech Area Req 1 :=   beta    STUDIES ",
                                                              "Tech Level Req 1 := 2",
                                                              "Tech Area Req 2 := Time Travel",
                                                              "Tech Level Req 2 := 1",
                                                              "Name := Beta Studies",
                                                              "Group := G",
                                                              "Maximum Level := 5",
                                                              "Level Cost := 100",
                                                          })}});
    // Index 1 is Beta Studies and 2 is the level. The name was written with extra spaces and other
    // capitals and still matches. The second requirement names no known area and is left out, so
    // the list is shorter than the count of 2.
    std::vector<game::TechRequirement> const expected = {{1, 2}};
    EXPECT_EQ(ruleset(result).techAreas[0].requirements, expected);
    // The message points at the line where Alpha's record starts, not at the requirement's own
    // line.
    Errors const errors = {"TechArea.txt:2 [Alpha]: unknown tech area 'Time Travel'"};
    EXPECT_EQ(result.problems.errors, errors);
}

// A repeated name is an error, but the second record is not dropped. Optics therefore stays at
// index 2, while the name "Physics" leads to index 0, both for a requirement and for
// techAreaIndex.
TEST(TechAreas, DuplicateNamesKeepBothAndTheFirstIsFound) {
    LoadResult const result = loadTexts({{"TechArea.txt", section({
                                                              "Name := Physics",
                                                              "Group := First",
                                                              "Maximum Level := 3",
                                                              "Level Cost := 100",
                                                              "Name := PHYSICS",
                                                              "Group := Second",
                                                              "Maximum Level := 3",
                                                              "Level Cost := 100",
                                                              "Name := Optics",
                                                              "Group := G",
                                                              "Maximum Level := 3",
                                                              "Level Cost := 100",
                                                              "Number of Tech Req := 1",
                                                              "Tech Area Req 1 := physics",
                                                              "Tech Level Req 1 := 1",
                                                          })}});
    Ruleset const& set = ruleset(result);
    ASSERT_EQ(set.techAreas.size(), 3u);
    // Shows that the second record kept its own data and was not merged with the first.
    EXPECT_EQ(set.techAreas[1].group, "Second");
    // Optics asks for "physics" at level 1, which resolves to the first match, index 0, and not to
    // the duplicate at index 1.
    std::vector<game::TechRequirement> const expected = {{0, 1}};
    EXPECT_EQ(set.techAreas[2].requirements, expected);
    Errors const errors = {"TechArea.txt:6: duplicate tech area 'PHYSICS'"};
    EXPECT_EQ(result.problems.errors, errors);
    EXPECT_EQ(set.techAreaIndex("Physics"), 0u);
}

TEST(TechAreas, RecordWithoutNameIsLeftOut) {
    // The group comes first here, so it is the record key and a record may
    // lack a name.
    LoadResult const result = loadTexts({{"TechArea.txt", section({
                                                              "Group := G",
                                                              "Name := One",
                                                              "Maximum Level := 1",
                                                              "Level Cost := 100",
                                                              "Group := Lost",
                                                              "Maximum Level := 9",
                                                              "Group := H",
                                                              "Name := Two",
                                                              "Maximum Level := 2",
                                                              "Level Cost := 200",
                                                          })}});
    Ruleset const& set = ruleset(result);
    // Three records go in and two come out. "Lost" is dropped, so "Two" moves up to index 1; its
    // fields are checked below to show that nothing of the dropped record leaked into it.
    ASSERT_EQ(set.techAreas.size(), 2u);
    EXPECT_EQ(set.techAreas[0].maximumLevel, 1);
    EXPECT_EQ(set.techAreas[1].name, "Two");
    EXPECT_EQ(set.techAreas[1].group, "H");
    EXPECT_EQ(set.techAreas[1].maximumLevel, 2);
    // With no name to show, the brackets hold the value of the record's first field, the group
    // "Lost".
    Errors const errors = {"TechArea.txt:6 [Lost]: record has no Name"};
    EXPECT_EQ(result.problems.errors, errors);
    // The dropped record is given up before its other fields are read, so Group and Maximum Level
    // each count as unread once. For the same reason its absent Level Cost adds no error.
    std::map<std::string, std::int32_t> const unread = {{"TechArea.txt: Group", 1},
                                                        {"TechArea.txt: Maximum Level", 1}};
    EXPECT_EQ(result.problems.unreadFields, unread);
}

// The flag is true unless the file clearly says otherwise. It may be absent, or given as a digit
// or a word in any case; text that is neither is an error and leaves the default.
TEST(TechAreas, CanBeRemoved) {
    struct Case {
        std::string_view line;
        bool expected;
        std::size_t errors;
    };
    // The first row puts a Description where the flag would be, so the flag is absent while the
    // record keeps the same number of lines.
    Case const cases[] = {
        {"Description := absent", true, 0},
        {"Can Be Removed := 0", false, 0},
        {"Can Be Removed := TRUE", true, 0},
        {"Can Be Removed := maybe", true, 1},
    };
    for (Case const& c : cases) {
        LoadResult const result = loadTexts(
            {{"TechArea.txt", section({"Name := A", "Group := G", "Maximum Level := 1", "Level Cost := 1", c.line})}});
        EXPECT_EQ(ruleset(result).techAreas[0].canBeRemoved, c.expected) << c.line;
        EXPECT_EQ(result.problems.errors.size(), c.errors) << c.line;
    }
    // The loop counts errors only, so the faulty value is loaded once more to check the wording.
    LoadResult const maybe = loadTexts({{"TechArea.txt", section({"Name := A", "Group := G", "Maximum Level := 1",
                                                                  "Level Cost := 1", "Can Be Removed := maybe"})}});
    EXPECT_EQ(maybe.problems.errors.at(0), "TechArea.txt:6: 'Can Be Removed' should be True or False, not 'maybe'");
}

// 3000000000 is more than 2147483647, the largest signed 32-bit number. The level becomes 0 rather
// than being clamped or wrapped round, while the larger 9000000000 is fine for the cost.
TEST(TechAreas, NumbersBeyondTheirRange) {
    LoadResult const result = loadTexts({{"TechArea.txt", section({"Name := A", "Group := G",
                                                                   "Maximum Level := 3000000000",
                                                                   "Level Cost := 9000000000"})}});
    game::TechArea const& area = ruleset(result).techAreas[0];
    EXPECT_EQ(area.maximumLevel, 0);
    EXPECT_EQ(area.levelCost, 9000000000);
    Errors const errors = {"TechArea.txt:2 [A]: 'Maximum Level' is out of range"};
    EXPECT_EQ(result.problems.errors, errors);
}

// Group, Maximum Level and Level Cost are required and reported in that order. Other absent fields
// bring no message, and the record is kept.
TEST(TechAreas, MissingRequiredFields) {
    LoadResult const result = loadTexts({{"TechArea.txt", section({"Name := A"})}});
    Errors const errors = {
        "TechArea.txt:2 [A]: missing field 'Group'",
        "TechArea.txt:2 [A]: missing field 'Maximum Level'",
        "TechArea.txt:2 [A]: missing field 'Level Cost'",
    };
    EXPECT_EQ(result.problems.errors, errors);
    // The default must hold for a record with almost nothing in it, since a plain zeroed flag
    // would be false.
    EXPECT_TRUE(ruleset(result).techAreas[0].canBeRemoved);
}

// A requirement that can never be met is still stored as written, level 5 and not cut down to 3.
// It is a warning, so the error list stays empty.
TEST(TechAreas, RequiredLevelBeyondTheAreasMaximumIsWarnedAndKept) {
    LoadResult const result = loadTexts({{"TechArea.txt", section({
                                                              "Name := Basics",
                                                              "Group := G",
                                                              "Maximum Level := 3",
                                                              "Level Cost := 100",
                                                              "Name := Advanced",
                                                              "Group := G",
                                                              "Maximum Level := 9",
                                                              "Level Cost := 100",
                                                              "Number of Tech Req := 2",
                                                              "Tech Area Req 1 := Basics",
                                                              "Tech Level Req 1 := 5",
                                                              "Tech Area Req 2 := Basics",
                                                              "Tech Level Req 2 := 3",
                                                          })}});
    std::vector<game::TechRequirement> const expected = {{0, 5}, {0, 3}};
    EXPECT_EQ(ruleset(result).techAreas[1].requirements, expected);
    // Only the first requirement is warned about. The second asks for level 3, which equals the
    // maximum and is allowed, so the test is for greater than and not for equal.
    Errors const warnings = {"TechArea.txt [Advanced]: requires Basics level 5 but its maximum is 3"};
    EXPECT_EQ(result.problems.warnings, warnings);
    EXPECT_TRUE(result.problems.errors.empty());
}

}  // namespace
}  // namespace vastrel::ruleset
