// "Cultures.txt": the percentage points of each culture.

#include "ruleset/load.h"

#include "memory_game_files.h"
#include "records.h"

#include <gtest/gtest.h>

namespace vastrel::ruleset {
namespace {

using testing::loadTexts;
using testing::section;
using Texts = std::vector<std::string>;

// The nine positive percentages run from 1 to 9, each with its own value, so two members swapped
// in the loader fail here. 'Repair' is the one negative value and shows that a minus sign
// survives.
TEST(Cultures, AllFieldsAreRead) {
    LoadResult const result = loadTexts({{"Cultures.txt", section({
                                                              "Name := Mercantile",
                                                              "Description := Everything has a price.",
                                                              "Production := 1",
                                                              "Research := 2",
                                                              "Intelligence := 3",
                                                              "Trade := 4",
                                                              "Space Combat := 5",
                                                              "Ground Combat := 6",
                                                              "Happiness := 7",
                                                              "Maintenance := 8",
                                                              "SY Rate := 9",
                                                              "Repair := -10",
                                                          })}});
    // ASSERT ends the test on a wrong count, before the next line would index an empty vector.
    ASSERT_EQ(result.ruleset->cultures.size(), 1u);
    game::Culture const& c = result.ruleset->cultures[0];
    EXPECT_EQ(c.name, "Mercantile");
    EXPECT_EQ(c.description, "Everything has a price.");
    EXPECT_EQ(c.production, 1);
    EXPECT_EQ(c.research, 2);
    EXPECT_EQ(c.intelligence, 3);
    EXPECT_EQ(c.trade, 4);
    EXPECT_EQ(c.spaceCombat, 5);
    EXPECT_EQ(c.groundCombat, 6);
    EXPECT_EQ(c.happiness, 7);
    EXPECT_EQ(c.maintenance, 8);
    EXPECT_EQ(c.spaceYardRate, 9);
    EXPECT_EQ(c.repair, -10);
    EXPECT_TRUE(result.problems.errors.empty());
    EXPECT_TRUE(result.problems.unreadFields.empty());
}

// Two records in one section differ only in name and in 'Repair'. No blank line parts them: the
// second starts at its own 'Name' line.
TEST(Cultures, MissingRepairIsZeroAndAPlusSignIsAccepted) {
    std::initializer_list<std::string_view> const common = {
        "Production := 0", "Research := 0",  "Intelligence := 0", "Trade := 0", "Space Combat := 0",
        "Ground Combat := 0", "Happiness := 0", "Maintenance := 0", "SY Rate := 0",
    };
    std::string text = "*BEGIN*\nName := Lax\n";
    // The inner parentheses append the line first and hand back 'text' for the line end. Without
    // them the line end would be applied to the string_view, which does not compile.
    for (std::string_view line : common) (text += line) += '\n';
    text += "Name := Keen\n";
    for (std::string_view line : common) (text += line) += '\n';
    text += "Repair := +5\n*END*\n";
    LoadResult const result = loadTexts({{"Cultures.txt", text}});
    ASSERT_EQ(result.ruleset->cultures.size(), 2u);
    EXPECT_EQ(result.ruleset->cultures[0].repair, 0);
    EXPECT_EQ(result.ruleset->cultures[1].repair, 5);
    // A missing 'Repair' is both defaulted to 0 and reported. 'Keen' adds no error, so "+5" reads
    // as a plain 5.
    EXPECT_EQ(result.problems.errors, Texts{"Cultures.txt:2 [Lax]: missing field 'Repair'"});
}

}  // namespace
}  // namespace vastrel::ruleset
