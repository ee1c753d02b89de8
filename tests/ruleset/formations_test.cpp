// "Formations.txt": fleet formations and their numbered positions.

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

// Position 2 leaves out its 'Type' to show that the field is optional: the design type is empty
// and no error follows. The leader's -1 shows that coordinates may be negative.
TEST(Formations, AllFieldsAreRead) {
    LoadResult const result = loadTexts({{"Formations.txt", section({
                                                                "Name := Arrow",
                                                                "Description := Point first.",
                                                                "Leader Position Xpos := 2",
                                                                "Leader Position Ypos := -1",
                                                                "Leader Design Type := Attack Ship",
                                                                "Number of Positions := 2",
                                                                "Position 1 Xpos := 1",
                                                                "Position 1 Ypos := 0",
                                                                "Position 1 Type := Escort",
                                                                "Position 2 Xpos := 3",
                                                                "Position 2 Ypos := 0",
                                                            })}});
    ASSERT_EQ(result.ruleset->formations.size(), 1u);
    game::Formation const& f = result.ruleset->formations[0];
    EXPECT_EQ(f.name, "Arrow");
    EXPECT_EQ(f.description, "Point first.");
    EXPECT_EQ(f.leaderX, 2);
    EXPECT_EQ(f.leaderY, -1);
    EXPECT_EQ(f.leaderDesignType, "Attack Ship");
    // The size must hold before the positions are indexed. The file numbers positions from 1 and
    // the vector from 0, so 'Position 1' is positions[0].
    ASSERT_EQ(f.positions.size(), 2u);
    EXPECT_EQ(f.positions[0].x, 1);
    EXPECT_EQ(f.positions[0].y, 0);
    EXPECT_EQ(f.positions[0].designType, "Escort");
    EXPECT_EQ(f.positions[1].x, 3);
    EXPECT_EQ(f.positions[1].designType, "");
    EXPECT_TRUE(result.problems.errors.empty());
    EXPECT_TRUE(result.problems.unreadFields.empty());
}

// The count decides how many positions are read, not the fields that are present. With a count of
// 2 the third position is left alone, which is no error but shows up among the unread fields.
TEST(Formations, PositionsBeyondTheCountAreUnread) {
    LoadResult const result = loadTexts({{"Formations.txt", section({
                                                                "Name := Pair",
                                                                "Leader Position Xpos := 0",
                                                                "Leader Position Ypos := 0",
                                                                "Number of Positions := 2",
                                                                "Position 1 Xpos := 1",
                                                                "Position 1 Ypos := 1",
                                                                "Position 2 Xpos := 2",
                                                                "Position 2 Ypos := 2",
                                                                "Position 3 Xpos := 3",
                                                                "Position 3 Ypos := 3",
                                                                "Position 3 Type := Spare",
                                                            })}});
    EXPECT_EQ(result.ruleset->formations.at(0).positions.size(), 2u);
    EXPECT_TRUE(result.problems.errors.empty());
    // The number of the position is part of the field name, so each of the three leftover fields
    // has a key of its own. 'Position 3 Type' is listed too, although a type is optional.
    Unread const unread = {{"Formations.txt: Position 3 Type", 1},
                           {"Formations.txt: Position 3 Xpos", 1},
                           {"Formations.txt: Position 3 Ypos", 1}};
    EXPECT_EQ(result.problems.unreadFields, unread);
}

// 'Position 2 Ypos' is left out between two complete positions. The gap must neither drop position
// 2 nor move position 3 up.
TEST(Formations, AMissingCoordinateIsZero) {
    LoadResult const result = loadTexts({{"Formations.txt", section({
                                                                "Name := Gap",
                                                                "Leader Position Xpos := 0",
                                                                "Leader Position Ypos := 0",
                                                                "Number of Positions := 3",
                                                                "Position 1 Xpos := 1",
                                                                "Position 1 Ypos := 1",
                                                                "Position 2 Xpos := 2",
                                                                "Position 3 Xpos := 3",
                                                                "Position 3 Ypos := 3",
                                                            })}});
    std::vector<game::FormationPosition> const& positions = result.ruleset->formations.at(0).positions;
    ASSERT_EQ(positions.size(), 3u);
    // The coordinate that is present is kept, and the missing one beside it becomes 0.
    EXPECT_EQ(positions[1].x, 2);
    EXPECT_EQ(positions[1].y, 0);
    // Position 3 still has its own 3, so reading went on past the gap.
    EXPECT_EQ(positions[2].y, 3);
    // The message names the field by its number in the file, 2, while the entry itself is
    // positions[1].
    EXPECT_EQ(result.problems.errors, Texts{"Formations.txt:2 [Gap]: missing field 'Position 2 Ypos'"});
}

// A count of 0 or -1 gives a formation of the leader alone, without an error. The event loader
// differs here: it reports a negative 'Num Messages'.
TEST(Formations, NoPositionsForACountOfZeroOrLess) {
    for (std::string_view count : {"0", "-1"}) {
        // Built anew for each count, so the second pass starts without records or problems from
        // the first.
        LoadResult const result = loadTexts({{"Formations.txt", section({
                                                                    "Name := Alone",
                                                                    "Leader Position Xpos := 0",
                                                                    "Leader Position Ypos := 0",
                                                                    "Number of Positions := " + std::string(count),
                                                                })}});
        EXPECT_TRUE(result.ruleset->formations.at(0).positions.empty()) << count;
        EXPECT_TRUE(result.problems.errors.empty()) << count;
    }
}

// The count comes from the file and must not set the amount of memory or work. 900000000 positions
// are announced and one is present, so reading has to be bounded by what the record holds.
TEST(Formations, RequiredFieldsAndAHugeCount) {
    LoadResult const result = loadTexts({{"Formations.txt", section({
                                                                "Description := Unnamed",
                                                                "Number of Positions := 900000000",
                                                                "Position 1 Xpos := 1",
                                                                "Position 1 Ypos := 1",
                                                            })}});
    // The record is kept although its name and both leader coordinates are missing.
    game::Formation const& f = result.ruleset->formations.at(0);
    EXPECT_EQ(f.name, "");
    // The highest position in the record is 1, and reading stops one past it. Position 1 is
    // complete; position 2 is entered with coordinates of 0 and reported as missing. That makes 2
    // entries, whatever the count says.
    EXPECT_EQ(f.positions.size(), 2u);
    // The errors follow the order of reading: name, leader, count, then positions. With 'Name'
    // absent the label is the value of the first field, "Unnamed". The optional types of the
    // leader and of position 2 do not appear. The message about the count comes once, not for each
    // position left out.
    Texts const errors = {
        "Formations.txt:2 [Unnamed]: missing field 'Name'",
        "Formations.txt:2 [Unnamed]: missing field 'Leader Position Xpos'",
        "Formations.txt:2 [Unnamed]: missing field 'Leader Position Ypos'",
        "Formations.txt:2 [Unnamed]: 'Number of Positions' is 900000000, but the record has entries only up to 1; "
        "the rest are not read",
        "Formations.txt:2 [Unnamed]: missing field 'Position 2 Xpos'",
        "Formations.txt:2 [Unnamed]: missing field 'Position 2 Ypos'",
    };
    EXPECT_EQ(result.problems.errors, errors);
}

}  // namespace
}  // namespace vastrel::ruleset
