/*
 * Loads "Facility.txt" from texts held in memory and compares both the resulting table and the
 * list of problems. Two tests pass a single record through loadTexts; the last one fills in the
 * whole data set and calls loadRuleset itself, so that it can leave a file out. In all three a
 * fault in the data is collected in the result while the ruleset is still built. The error lists
 * are compared whole and in order, so a new check in the loader can change them.
 */
#include "ruleset/load.h"

#include "memory_game_files.h"
#include "records.h"

#include <gtest/gtest.h>

namespace vastrel::ruleset {
namespace {

using testing::loadTexts;
using testing::section;

TEST(Facilities, AllFieldsAreRead) {
    LoadResult const result = loadTexts({{"Facility.txt", section({
                                                              "Name := Mineral Bore II",
                                                              "Description := Drills.",
                                                              "Facility Group := Resources",
                                                              "Facility Family := 2",
                                                              "Roman Numeral := 2",
                                                              "Restrictions := Only On   Rock, whatever that means",
                                                              "Pic Num := 7",
                                                              "Cost Minerals := 800",
                                                              "Cost Organics := 0",
                                                              "Cost Radioactives := 100",
                                                              "Number of Tech Req := 1",
                                                              "Tech Area Req 1 := Physics",
                                                              "Tech Level Req 1 := 3",
                                                              "Number of Abilities := 1",
                                                              "Ability 1 Type := Resource Generation - Minerals",
                                                              "Ability 1 Descr := Minerals per turn.",
                                                              "Ability 1 Val 1 := 1000",
                                                              "Ability 1 Val 2 := 0",
                                                          })}});
    ASSERT_EQ(result.ruleset->facilities.size(), 1u);
    game::Facility const& f = result.ruleset->facilities[0];
    EXPECT_EQ(f.name, "Mineral Bore II");
    EXPECT_EQ(f.description, "Drills.");
    EXPECT_EQ(f.group, "Resources");
    EXPECT_EQ(f.family, 2);
    EXPECT_EQ(f.romanNumeral, 2);
    // Restrictions are free text: the run of three spaces is kept and the words are not checked
    // against a list.
    EXPECT_EQ(f.restrictions, "Only On   Rock, whatever that means");
    EXPECT_EQ(f.picture, 7);
    EXPECT_EQ(f.costMinerals, 800);
    EXPECT_EQ(f.costOrganics, 0);
    EXPECT_EQ(f.costRadioactives, 100);
    // A requirement holds the number of the tech area, not its name: 'Physics' resolves to 0, and
    // 3 is the level. A changed order of the tech areas would change the first number.
    std::vector<game::TechRequirement> const requirements = {{0, 3}};
    EXPECT_EQ(f.requirements, requirements);
    // The size is asserted first, since the next line indexes the vector.
    ASSERT_EQ(f.abilities.size(), 1u);
    EXPECT_EQ(f.abilities[0].value1Number(), 1000);
    EXPECT_TRUE(result.problems.errors.empty());
    EXPECT_TRUE(result.problems.unreadFields.empty());
}

// Shows three outcomes for a cost. "lots" is not a number and gives 0 with an error, "+5" gives 5,
// and the absent 'Cost Radioactives' is reported as missing.
TEST(Facilities, MissingAndMalformedCosts) {
    LoadResult const result = loadTexts({{"Facility.txt", section({"Name := Statue", "Cost Minerals := lots",
                                                                   "Cost Organics := +5"})}});
    game::Facility const& f = result.ruleset->facilities.at(0);
    EXPECT_EQ(f.costMinerals, 0);
    EXPECT_EQ(f.costOrganics, 5);
    // The two messages are placed differently. A malformed value cites its own line: '*BEGIN*' is
    // 1, 'Name' 2, 'Cost Minerals' 3. A missing field has no line, so the record's first line and
    // its label stand in.
    std::vector<std::string> const errors = {
        "Facility.txt:3: 'Cost Minerals' should be a whole number, not 'lots'",
        "Facility.txt:2 [Statue]: missing field 'Cost Radioactives'",
    };
    EXPECT_EQ(result.problems.errors, errors);
}

TEST(Facilities, UnreadableFileLeavesTheTableEmptyAndLoadingGoesOn) {
    std::map<std::string, std::string> texts;
    // Every file of the data set gets an empty section first, so that the files changed below are
    // the only ones that can add an error.
    for (DataSetFile const& file : dataSetFiles()) texts[std::string(file.name)] = std::string(testing::kEmptySection);
    texts["TechArea.txt"] = std::string(testing::kDefaultTechAreas);
    // Removing the key makes the file absent, which is another case than a file without a data
    // section, set up on the next line.
    texts.erase("Facility.txt");
    texts["PlanetSize.txt"] = "no section";
    LoadResult const result =
        loadRuleset(std::make_shared<testing::MemoryGameFiles const>(std::move(texts)), LoadOptions{});
    // Stops here if no ruleset was built, since the next line dereferences the pointer.
    ASSERT_TRUE(result.ruleset);
    EXPECT_TRUE(result.ruleset->facilities.empty());
    // Both faults are listed, so the first unreadable file did not end the load.
    std::vector<std::string> const errors = {
        "Facility.txt: cannot open memory/Facility.txt",
        "PlanetSize.txt: no *BEGIN* data section",
    };
    EXPECT_EQ(result.problems.errors, errors);
}

}  // namespace
}  // namespace vastrel::ruleset
