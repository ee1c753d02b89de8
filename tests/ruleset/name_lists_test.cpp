// The default strategies, the record-name files (design and colony types)
// and the name lists from which new empires and systems take their names.

#include "ruleset/load.h"

#include "memory_game_files.h"
#include "records.h"

#include <gtest/gtest.h>

namespace vastrel::ruleset {
namespace {

using testing::dataSet;
using testing::loadTexts;
using testing::MemoryGameFiles;
using testing::section;

using Texts = std::vector<std::string>;

// Feeds small in-memory texts to the loader and compares both halves of what comes back: the
// ruleset, and the problems found on the way (errors, warnings, fields nobody read). Strategies
// and the design and colony types are cut into records, so their texts need a data section; the
// name lists also take plain lines. Each test first asserts that a ruleset exists, because the
// lines after it dereference it. Most tests hand over the one or two files they are about, while
// the last builds a whole data set itself so that it can leave one file out.
TEST(DefaultStrategies, EveryOtherFieldIsASettingInFileOrder) {
    LoadResult const result = loadTexts({{"DefaultStrategies.txt", section({
                                                                       "Name := Close In",
                                                                       "Targeting Priority 1 := Nearest",
                                                                       "Drones Per Target := 3",
                                                                       "Targeting Priority 1 := Weakest",
                                                                       "Name := Hold Back",
                                                                   })}});
    ASSERT_TRUE(result.ruleset);
    // The second "Name" opens a new record, but the repeated "Targeting Priority 1" does not. Both
    // of its values stay, in file order, so settings have to be a sequence and not a map keyed by
    // field name. "Name" itself is not among the settings.
    std::vector<game::Strategy> const expected = {
        {"Close In", {{"Targeting Priority 1", "Nearest"}, {"Drones Per Target", "3"}, {"Targeting Priority 1", "Weakest"}}},
        {"Hold Back", {}},
    };
    EXPECT_EQ(result.ruleset->strategies, expected);
    EXPECT_TRUE(result.problems.errors.empty());
    EXPECT_TRUE(result.problems.unreadFields.empty());
}

TEST(DefaultStrategies, ARecordWithoutNameKeepsItsPlace) {
    LoadResult const result = loadTexts({{"DefaultStrategies.txt", section({"Drones Per Target := 3"})}});
    ASSERT_TRUE(result.ruleset);
    // The nameless record stays in the list, so later strategies would keep their positions.
    std::vector<game::Strategy> const expected = {{"", {{"Drones Per Target", "3"}}}};
    EXPECT_EQ(result.ruleset->strategies, expected);
    EXPECT_EQ(result.problems.errors, Texts{"DefaultStrategies.txt:2 [3]: missing field 'Name'"});
}

TEST(RecordNames, DesignAndColonyTypesTakeTheNameOfEachRecord) {
    LoadResult const result = loadTexts({
        {"DefaultDesignTypes.txt", section({"Name := Attack Ship", "Name := Carrier"})},
        {"DefaultColonyTypes.txt", section({"Name := Homeworld", "Name := Mining Colony"})},
    });
    ASSERT_TRUE(result.ruleset);
    // The parentheses keep the preprocessor from splitting the macro arguments at the comma inside
    // the braces; a one-element Texts needs none.
    EXPECT_EQ(result.ruleset->designTypes, (Texts{"Attack Ship", "Carrier"}));
    EXPECT_EQ(result.ruleset->colonyTypes, (Texts{"Homeworld", "Mining Colony"}));
    EXPECT_TRUE(result.problems.errors.empty());
}

TEST(RecordNames, ARecordWithoutNameGivesAnEmptyNameAndItsFieldsAreUnread) {
    LoadResult const result =
        loadTexts({{"DefaultDesignTypes.txt", section({"Kind := Warship", "Role := Escort", "Kind := Scout"})}});
    ASSERT_TRUE(result.ruleset);
    EXPECT_EQ(result.ruleset->designTypes, (Texts{"", ""}));
    Texts const errors = {
        "DefaultDesignTypes.txt:2 [Warship]: missing field 'Name'",
        "DefaultDesignTypes.txt:4 [Scout]: missing field 'Name'",
    };
    EXPECT_EQ(result.problems.errors, errors);
    // Unread fields are counted per file and field name, not per record: "Kind" occurs in both
    // records and gives 2, "Role" in one and gives 1.
    std::map<std::string, std::int32_t> const unread = {
        {"DefaultDesignTypes.txt: Kind", 2},
        {"DefaultDesignTypes.txt: Role", 1},
    };
    EXPECT_EQ(result.problems.unreadFields, unread);
}

TEST(RecordNames, FilesWithoutDataSectionAreErrors) {
    LoadResult const result = loadTexts({{"DefaultColonyTypes.txt", "Homeworld\n"}});
    ASSERT_TRUE(result.ruleset);
    EXPECT_TRUE(result.ruleset->colonyTypes.empty());
    // The message has no line number because it concerns the whole file. A colony type file gets
    // no plain-line reading, unlike the name lists below.
    EXPECT_EQ(result.problems.errors, Texts{"DefaultColonyTypes.txt: no *BEGIN* data section"});
}

TEST(NameLists, PlainLinesAreTrimmedAndBlankOnesSkipped) {
    // The third line holds just a tab and is blank once trimmed; the space inside "Aurelian
    // Concord" stays.
    LoadResult const result = loadTexts({{"EmpireNames.txt", "  Aurelian Concord \n\n\t\nCinder League\n"}});
    ASSERT_TRUE(result.ruleset);
    EXPECT_EQ(result.ruleset->empireNames, (Texts{"Aurelian Concord", "Cinder League"}));
    EXPECT_TRUE(result.problems.errors.empty());
    EXPECT_TRUE(result.problems.warnings.empty());
}

TEST(NameLists, EveryFieldOfEveryRecordWhateverItsName) {
    LoadResult const result = loadTexts({{"EmpireNames.txt", section({
                                                                 "Name := One",
                                                                 "Other := Two",
                                                                 "Third := Three",
                                                                 "Name := Four",
                                                                 "Other := Five",
                                                                 "Fourth := Six",
                                                             })}});
    ASSERT_TRUE(result.ruleset);
    // With a data section the values are the names and the field names are ignored, so where
    // records begin makes no difference to the list.
    EXPECT_EQ(result.ruleset->empireNames, (Texts{"One", "Two", "Three", "Four", "Five", "Six"}));
    EXPECT_TRUE(result.problems.unreadFields.empty());
}

TEST(NameLists, EachFileFillsItsOwnList) {
    struct Case {
        std::string_view file;
        // A pointer to member lets one loop check a different list of the ruleset for each file.
        std::vector<std::string> Ruleset::*list;
    };
    // The list type is spelled out because it cannot be deduced from bare nested braces.
    for (Case const& c : std::initializer_list<Case>{
             {"EmpireNames.txt", &Ruleset::empireNames},
             {"EmpireTypes.txt", &Ruleset::empireTypes},
             {"EmperorNames.txt", &Ruleset::emperorNames},
             {"EmperorTitles.txt", &Ruleset::emperorTitles},
             {"Demeanors.txt", &Ruleset::demeanors},
             {"SystemNames.txt", &Ruleset::systemNames},
             {"RepairPriorities.txt", &Ruleset::repairPriorities},
         }) {
        // "First" appears twice to show that duplicates are kept.
        LoadResult const result = loadTexts({{std::string(c.file), "First\nSecond\nFirst\n"}});
        ASSERT_TRUE(result.ruleset);
        // The file name is streamed because all cases fail on this same line.
        EXPECT_EQ((*result.ruleset).*c.list, (Texts{"First", "Second", "First"})) << c.file;
    }
}

TEST(NameLists, AMissingListIsAWarningAndTheRulesetIsStillMade) {
    std::map<std::string, std::string> files;
    for (DataSetFile const& file : dataSetFiles())
        if (file.name != "SystemNames.txt") files[std::string(file.name)] = std::string(testing::kEmptySection);
    // This must come after the loop, which would otherwise put an empty section in its place.
    files["TechArea.txt"] = std::string(testing::kDefaultTechAreas);
    LoadResult const result = loadRuleset(std::make_shared<MemoryGameFiles const>(files), LoadOptions{});
    ASSERT_TRUE(result.ruleset);
    EXPECT_TRUE(result.ruleset->systemNames.empty());
    EXPECT_TRUE(result.problems.errors.empty());
    // An absent name list leaves its list empty and is reported as a warning, so the errors above
    // stay empty.
    EXPECT_EQ(result.problems.warnings, Texts{"SystemNames.txt: cannot open memory/SystemNames.txt"});
}

}  // namespace
}  // namespace vastrel::ruleset
