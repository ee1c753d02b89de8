// The loader as a whole: which files it reads in which order, and what a
// data set that lacks files or data sections reports.

#include "ruleset/data_set_files.h"
#include "ruleset/load.h"

#include "memory_game_files.h"
#include "install_folders.h"

#include <gtest/gtest.h>


namespace vastrel::ruleset {
namespace {

namespace fs = std::filesystem;
using testing::kDefaultTechAreas;
using testing::kEmptySection;
using testing::TempFolder;

// The order of this list matters as much as its content: tests below expect problems in list
// order. TechArea.txt stands first because records of other files name tech areas, which are
// turned into indexes while loading.
TEST(DataSetFiles, TwentySevenFilesTwentyRequired) {
    std::span<DataSetFile const> const files = dataSetFiles();
    ASSERT_EQ(files.size(), 27u);
    EXPECT_EQ(files.front().name, "TechArea.txt");
    EXPECT_EQ(files[17].name, "Settings.txt");
    EXPECT_EQ(files.back().name, "RepairPriorities.txt");
    // The required files form one block at the front: indexes 0 to 19 are required and 20 to 26
    // are not. An optional file put in among the first twenty would fail here.
    for (std::size_t i = 0; i < files.size(); ++i) EXPECT_EQ(files[i].required, i < 20) << files[i].name;
}

// Without tech areas the load ends at once. The single error shows that the other absent files are
// not even reported.
TEST(LoadRuleset, FolderWithoutTechAreasIsNoDataSet) {
    TempFolder temp;
    temp.write("Components.txt", kEmptySection);
    LoadResult const result = loadRuleset(temp.path());
    EXPECT_FALSE(result.ruleset);
    std::vector<std::string> const errors = {"TechArea.txt: cannot open " + (temp.path() / "TechArea.txt").string()};
    EXPECT_EQ(result.problems.errors, errors);
    EXPECT_TRUE(result.problems.warnings.empty());
}

// The counterpart of the test above: tech areas alone are enough for a ruleset, and the other
// files are reported one by one. The file name is written in odd case to show that lookup in a
// plain folder ignores case too.
TEST(LoadRuleset, FolderWithOnlyTechAreas) {
    TempFolder temp;
    temp.write("techarea.TXT", kDefaultTechAreas);
    LoadResult const result = loadRuleset(temp.path());
    ASSERT_TRUE(result.ruleset);
    EXPECT_EQ(result.ruleset->techAreas.size(), 2u);
    EXPECT_TRUE(result.ruleset->vehicleSizes.empty());
    EXPECT_EQ(result.ruleset->dataFolder, temp.path().string());
    // Loaded from a bare folder, the ruleset has no game files object to hold on to.
    EXPECT_FALSE(result.ruleset->gameFiles);

    // Builds the expected messages from the file list itself, skipping the first entry, which is
    // present. The wording is the same for both kinds of file; a required one lands in the errors,
    // an optional one in the warnings.
    std::span<DataSetFile const> const files = dataSetFiles();
    std::vector<std::string> errors;
    std::vector<std::string> warnings;
    for (DataSetFile const& file : files.subspan(1)) {
        std::string const message =
            std::string(file.name) + ": cannot open " + (temp.path() / std::string(file.name)).string();
        (file.required ? errors : warnings).push_back(message);
    }
    // Fixed numbers guard the lists derived above: 20 required files less TechArea.txt leave 19
    // errors, and 27 less 20 leave 7 warnings.
    EXPECT_EQ(errors.size(), 19u);
    EXPECT_EQ(warnings.size(), 7u);
    EXPECT_EQ(result.problems.errors, errors);
    EXPECT_EQ(result.problems.warnings, warnings);
}

TEST(LoadRuleset, ThroughGameFilesTheRulesetKeepsThem) {
    std::shared_ptr<GameFiles const> const files = testing::dataSet({});
    LoadResult const result = loadRuleset(files, LoadOptions{});
    ASSERT_TRUE(result.ruleset);
    // Compares pointers, so the ruleset must share the very object passed in and not a copy of it.
    EXPECT_EQ(result.ruleset->gameFiles, files);
    EXPECT_EQ(result.ruleset->dataFolder, "memory/Data");
    EXPECT_TRUE(result.problems.errors.empty());
    EXPECT_TRUE(result.problems.warnings.empty());
}

TEST(LoadRuleset, ThroughGameFilesWithoutTechAreas) {
    // Built directly and not through dataSet, which would put in the default tech areas.
    auto const files = std::make_shared<testing::MemoryGameFiles const>(std::map<std::string, std::string>{});
    LoadResult const result = loadRuleset(files, LoadOptions{});
    EXPECT_FALSE(result.ruleset);
    std::vector<std::string> const errors = {"TechArea.txt: cannot open memory/TechArea.txt"};
    EXPECT_EQ(result.problems.errors, errors);
}

// A null pointer gives an error and no ruleset. Only the number of errors is checked, so the
// wording may change.
TEST(LoadRuleset, NullGameFilesIsRefused) {
    LoadResult const result = loadRuleset(std::shared_ptr<GameFiles const>(), LoadOptions{});
    EXPECT_FALSE(result.ruleset);
    ASSERT_EQ(result.problems.errors.size(), 1u);
}

TEST(LoadRuleset, ModAbilitiesAreKept) {
    LoadOptions options;
    options.modAbilities.push_back({"Warp Sense", game::kModCombineMax, "seers"});
    LoadResult const result = testing::loadTexts({}, options);
    ASSERT_TRUE(result.ruleset);
    ASSERT_EQ(result.ruleset->modAbilities.size(), 1u);
    EXPECT_EQ(result.ruleset->modAbilities[0].name, "Warp Sense");
}

// A record file without a *BEGIN* line yields no records, even if its lines look like fields: the
// Skiff is not loaded. An empty file counts the same. The errors follow the load order, with
// VehicleSize.txt first, and not the alphabetical order of the map that supplies the texts.
TEST(LoadRuleset, RecordFilesWithoutDataSectionAreErrors) {
    LoadResult const result = testing::loadTexts({
        {"VehicleSize.txt", "Name := Skiff\nTonnage := 100\n"},
        {"Settings.txt", "Population Mass := 10\n"},
        {"DefaultColonyTypes.txt", ""},
        // A name list may be a plain list of lines.
        {"EmpireNames.txt", "Aurelian Concord\n"},
    });
    ASSERT_TRUE(result.ruleset);
    EXPECT_TRUE(result.ruleset->vehicleSizes.empty());
    std::vector<std::string> const errors = {
        "VehicleSize.txt: no *BEGIN* data section",
        "Settings.txt: no *BEGIN* data section",
        "DefaultColonyTypes.txt: no *BEGIN* data section",
    };
    EXPECT_EQ(result.problems.errors, errors);
    EXPECT_TRUE(result.problems.warnings.empty());
}

// A tech area file that can be opened but has no data section is a lesser fault than one that is
// absent: the error is reported and the ruleset comes out with an empty list.
TEST(LoadRuleset, TechAreasWithoutDataSectionStillGiveARuleset) {
    LoadResult const result = testing::loadTexts({{"TechArea.txt", "Name := Physics\n"}});
    ASSERT_TRUE(result.ruleset);
    EXPECT_TRUE(result.ruleset->techAreas.empty());
    std::vector<std::string> const errors = {"TechArea.txt: no *BEGIN* data section"};
    EXPECT_EQ(result.problems.errors, errors);
}

TEST(LoadRuleset, AMissingFileDoesNotStopTheFilesAfterIt) {
    TempFolder temp;
    temp.write("TechArea.txt", kDefaultTechAreas);
    temp.write("Components.txt", "*BEGIN*\nName := Hull Patch\nTonnage Space Taken := 10\nTonnage Structure := 5\n"
                                 "Cost Minerals := 1\nCost Organics := 0\nCost Radioactives := 0\n"
                                 "Vehicle Type := Ship\n*END*\n");
    temp.write("PlanetSize.txt", kEmptySection);
    LoadResult const result = loadRuleset(temp.path());
    ASSERT_TRUE(result.ruleset);
    EXPECT_EQ(result.ruleset->components.size(), 1u);
    ASSERT_GE(result.problems.errors.size(), 2u);
    // Errors for absent files come in load order, and a file that is present adds none, so the
    // list starts with VehicleSize.txt and goes on to Facility.txt.
    EXPECT_EQ(result.problems.errors[0], "VehicleSize.txt: cannot open " + (temp.path() / "VehicleSize.txt").string());
    EXPECT_EQ(result.problems.errors[1], "Facility.txt: cannot open " + (temp.path() / "Facility.txt").string());
    EXPECT_EQ(result.problems.errors[2], "RacialTraits.txt: cannot open " + (temp.path() / "RacialTraits.txt").string());
}

// A lone CR does not end a line for the parser, so the *BEGIN* of Formations.txt is never seen on
// a line of its own and the error follows. The warning gives the cause, once for each file however
// many CRs it holds. EmpireNames.txt needs no data section and gets the warning alone.
TEST(LoadRuleset, LinesEndedByCrOnlyAreExplainedOnce) {
    LoadResult const result = testing::loadTexts({
        {"Formations.txt", "*BEGIN*\rName := Arrow\r*END*\r"},
        {"EmpireNames.txt", "Aurelian Concord\rVelt Dominion\r"},
    });
    ASSERT_TRUE(result.ruleset);
    std::vector<std::string> const errors = {"Formations.txt: no *BEGIN* data section"};
    EXPECT_EQ(result.problems.errors, errors);
    std::vector<std::string> const warnings = {"Formations.txt: lines end with CR only",
                                               "EmpireNames.txt: lines end with CR only"};
    EXPECT_EQ(result.problems.warnings, warnings);
}

}  // namespace
}  // namespace vastrel::ruleset
