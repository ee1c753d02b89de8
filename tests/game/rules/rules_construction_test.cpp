/*
 * Checks what constructing Rules derives from a rule set: parsed ability lists beside each table,
 * the population modifier table read from settings, and the install folder, game files and race
 * presets. Ability lists run parallel to their tables, so a record's position finds both. The game
 * file tests cover the ways a folder argument and the files a rule set was loaded from can
 * combine.
 */
#include "rules_fixture.h"

#include "game/codec/validation.h"
#include "ruleset/game_files.h"
#include "support/test_files.h"

namespace vastrel::game {
namespace {

using testing::ability;
using testing::component;
using testing::facility;
using testing::makeRules;

TEST(RulesConstruction, ParsesTheAbilitiesOfEveryRecordInTableOrder) {
    ruleset::Ruleset ruleset;
    // Two components of one name: still one list per record.
    ruleset.components = {component("Cargo Pod", 1, {}, {ability("Cargo Storage", "50")}),
                          component("Cargo Pod", 1, {}, {ability("none", "1"), ability("Cargo Storage", "70")})};
    ruleset.facilities = {facility("Yard", 1, 1, {}, {ability("Space Yard", "1", "500")})};
    // Vehicle size 0 gets no abilities but must still have an empty list, because lists are found
    // by record position and leaving it out would shift size 1.
    ruleset.vehicleSizes.resize(2);
    ruleset.vehicleSizes[1].abilities = {ability("Standard Ship Movement", "+3")};
    ruleset.systemTypes.resize(1);
    ruleset.systemTypes[0].abilities = {ability("", "1")};
    auto const rules = makeRules(std::move(ruleset));

    // ASSERT stops the test when a size is wrong, since the indexing that follows would otherwise
    // read past the end.
    ASSERT_EQ(rules->componentAbilities.size(), 2u);
    ASSERT_EQ(rules->componentAbilities[0].size(), 1u);
    EXPECT_EQ(rules->componentAbilities[0][0].value1, 50);
    // The "none" entry is dropped.
    ASSERT_EQ(rules->componentAbilities[1].size(), 1u);
    EXPECT_EQ(rules->componentAbilities[1][0].value1, 70);
    ASSERT_EQ(rules->facilityAbilities.size(), 1u);
    EXPECT_EQ(rules->facilityAbilities[0][0].type, AbilityType::SpaceYard);
    ASSERT_EQ(rules->vehicleSizeAbilities.size(), 2u);
    EXPECT_TRUE(rules->vehicleSizeAbilities[0].empty());
    EXPECT_EQ(rules->vehicleSizeAbilities[1][0].value1, 3);
    ASSERT_EQ(rules->systemTypeAbilities.size(), 1u);
    EXPECT_TRUE(rules->systemTypeAbilities[0].empty());
}

TEST(RulesConstruction, KeepsTheSampleTablesAndTheirParsedAbilities) {
    ruleset::Ruleset copy = testing::sampleRuleset();
    // Counted before the move, since copy gives its tables up to makeRules.
    std::size_t const components = copy.components.size();
    auto const rules = makeRules(std::move(copy));
    EXPECT_EQ(rules->componentAbilities.size(), components);
    EXPECT_EQ(rules->facilityAbilities.size(), rules->facilities.size());
    EXPECT_EQ(rules->vehicleSizeAbilities.size(), rules->vehicleSizes.size());
    EXPECT_EQ(rules->systemTypeAbilities.size(), rules->systemTypes.size());
    EXPECT_NE(rules->findComponent(rules->components.front().name), nullptr);

    DataSetSizes const sizes = rules->dataSetSizes();
    EXPECT_EQ(sizes.components, components);
    EXPECT_EQ(sizes.tech_areas, rules->techAreas.size());
    EXPECT_EQ(sizes.mounts, rules->mounts.size());
}

TEST(RulesConstruction, RecordsByPositionAnswerNullBeyondTheirTables) {
    ruleset::Ruleset ruleset;
    ruleset.components = {component("Armor", 1)};
    auto const rules = makeRules(std::move(ruleset));
    EXPECT_NE(rules->component(0), nullptr);
    EXPECT_EQ(rules->component(1), nullptr);
    EXPECT_EQ(rules->component(static_cast<std::uint32_t>(-1)), nullptr);
    EXPECT_EQ(rules->facility(0), nullptr);
    EXPECT_EQ(rules->vehicleSize(0), nullptr);
    EXPECT_EQ(rules->mount(0), nullptr);
    EXPECT_EQ(rules->techArea(0), nullptr);
    // Beyond a table the ability lists come back empty instead of null, so a caller can loop over
    // them without a check.
    EXPECT_TRUE(rules->abilitiesOfComponent(7).empty());
    EXPECT_TRUE(rules->abilitiesOfFacility(0).empty());
    EXPECT_TRUE(rules->abilitiesOfVehicleSize(0).empty());
    EXPECT_TRUE(rules->abilitiesOfSystemType(0).empty());
}

struct ModifierCase {
    // Becomes part of the test's name through the lambda below; GoogleTest needs such names to be
    // unique and free of spaces.
    char const* name;
    std::vector<std::pair<char const*, char const*>> settings;
    // Rows hold the population amount, the production percent and the SY rate percent, in that
    // order.
    std::vector<PopulationModifier> expected;
};

class PopulationModifiers : public ::testing::TestWithParam<ModifierCase> {};

TEST_P(PopulationModifiers, AreReadInNumberOrderWithTheirFallbacks) {
    ruleset::Ruleset ruleset;
    for (auto const& [name, value] : GetParam().settings) ruleset.settings.set(name, value);
    EXPECT_EQ(makeRules(std::move(ruleset))->populationModifierTable, GetParam().expected);
}

// The count sets the table's length; zero, a negative number or text gives an empty table.
// Settings number the rows from 1, so Pop Modifier 2 fills index 1, and an absent value falls back
// to amount 0 or percent 100. Rows are not sorted by amount: 900 stays before 100. A percent of
// "half" is no number and reads as 100. In HugePercents, 4294967396 is 2^32 + 100, so wrapping to
// 32 bits would yield a plausible 100 where the limit is expected.
INSTANTIATE_TEST_SUITE_P(
    Settings, PopulationModifiers,
    ::testing::Values(
        ModifierCase{"Absent", {}, {}},
        ModifierCase{"Zero", {{"Number Of Population Modifiers", "0"}}, {}},
        ModifierCase{"Negative", {{"Number Of Population Modifiers", "-4"}}, {}},
        ModifierCase{"NotANumber", {{"Number Of Population Modifiers", "three"}}, {}},
        ModifierCase{"OnlyOneAmountSet",
                     {{"Number Of Population Modifiers", "3"}, {"Pop Modifier 2 Population Amount", "500"}},
                     {{0, 100, 100}, {500, 100, 100}, {0, 100, 100}}},
        ModifierCase{"EveryValueSetUnsorted",
                     {{"Number Of Population Modifiers", "2"},
                      {"Pop Modifier 1 Population Amount", "900"},
                      {"Pop Modifier 1 Production Modifier Percent", "+120"},
                      {"Pop Modifier 1 SY Rate Modifier Percent", "80"},
                      {"Pop Modifier 2 Population Amount", "100"},
                      {"Pop Modifier 2 Production Modifier Percent", "half"},
                      {"Pop Modifier 2 SY Rate Modifier Percent", "50"}},
                     {{900, 120, 80}, {100, 100, 50}}},
        // Percents beyond 32 bits are held at the range's ends, never wrapped.
        ModifierCase{"HugePercents",
                     {{"Number Of Population Modifiers", "1"},
                      {"Pop Modifier 1 Production Modifier Percent", "4294967396"},
                      {"Pop Modifier 1 SY Rate Modifier Percent", "-4294967396"}},
                     {{0, 2147483647, -2147483647 - 1}}}),
    [](auto const& info) { return std::string(info.param.name); });

TEST(PopulationModifiers, AWildCountReadsTenThousand) {
    ruleset::Ruleset ruleset;
    // Rows need no settings of their own to exist: the count is cut to 10,000 and alone decides
    // the size.
    ruleset.settings.set("Number Of Population Modifiers", "20000");
    EXPECT_EQ(makeRules(std::move(ruleset))->populationModifierTable.size(), 10'000u);
}

TEST(PopulationModifiers, SampleDataSet) {
    auto const rules = makeRules(testing::sampleRuleset());
    ASSERT_EQ(rules->populationModifierTable.size(), 4u);
    EXPECT_EQ(rules->populationModifierTable[0], (PopulationModifier{100, 50, 50}));
    EXPECT_EQ(rules->populationModifierTable[1], (PopulationModifier{500, 75, 75}));
}

TEST(RulesGameFiles, WithoutFilesOrFolderThereAreNoRacePresets) {
    auto const rules = makeRules(ruleset::Ruleset{});
    EXPECT_TRUE(rules->installFolder.empty());
    // Null means that no installation is known; a folder that was given but does not exist still
    // yields a non-null gameFiles, as a later test shows.
    EXPECT_EQ(rules->gameFiles, nullptr);
    EXPECT_TRUE(rules->racePresets.empty());
}

TEST(RulesGameFiles, AnEmptyFolderTakesTheRootOfTheGameFilesAndKeepsThem) {
    auto const files = ruleset::makeInstallGameFiles(testing::kSampleInstall, {});
    ruleset::LoadResult loaded = ruleset::loadRuleset(files, {});
    // The rule set is dereferenced and moved from next, so the test must stop here if loading
    // failed.
    ASSERT_TRUE(loaded.ruleset);
    // The loaded rule set brings its files along. With an empty folder argument Rules keeps that
    // same object, as the pointer comparison shows, and takes its root as the install folder.
    Rules const rules(std::move(*loaded.ruleset), {});
    EXPECT_EQ(rules.installFolder, files->root());
    EXPECT_EQ(rules.gameFiles, files);

    // Ordinary races first, each folder in byte order, then neutral ones.
    std::vector<std::string> names;
    for (RacePreset const& preset : rules.racePresets) names.push_back(preset.folder);
    // Drifters would come first in plain byte order; it stands last because it is neutral.
    EXPECT_EQ(names, (std::vector<std::string>{"Korvane", "Thessari", "Ulmari", "Drifters"}));
    EXPECT_TRUE(rules.racePresets.back().neutral);
}

TEST(RulesGameFiles, AnotherFolderReplacesTheGameFilesByThatInstallation) {
    auto const files = ruleset::makeInstallGameFiles(testing::kSampleInstall, {});
    ruleset::LoadResult loaded = ruleset::loadRuleset(files, {});
    ASSERT_TRUE(loaded.ruleset);
    test::TempFolder other;
    // The folder given takes precedence over the files the rule set was loaded from. Race presets
    // are then read from the new folder, which holds none, so the sample's four must not appear.
    Rules const rules(std::move(*loaded.ruleset), other.path());
    EXPECT_EQ(rules.installFolder, other.path());
    ASSERT_NE(rules.gameFiles, nullptr);
    EXPECT_NE(rules.gameFiles, files);
    EXPECT_EQ(rules.gameFiles->root(), other.path());
    EXPECT_TRUE(rules.racePresets.empty());
}

TEST(RulesGameFiles, AMissingFolderGivesNoRacePresets) {
    test::TempFolder temp;
    // The path is never created. Construction must still succeed and treat the folder as one
    // without presets.
    Rules const rules(ruleset::Ruleset{}, temp.path() / "gone");
    ASSERT_NE(rules.gameFiles, nullptr);
    EXPECT_TRUE(rules.racePresets.empty());
}

TEST(RulesGameFiles, AFolderWithoutGameFilesReadsItsRacePresets) {
    Rules const rules(testing::sampleRuleset(), testing::kSampleInstall);
    ASSERT_NE(rules.gameFiles, nullptr);
    EXPECT_EQ(rules.gameFiles->root(), testing::kSampleInstall);
    // These are as many presets as the test with loaded files lists by name, here reached through
    // the folder argument alone.
    EXPECT_EQ(rules.racePresets.size(), 4u);
}

}  // namespace
}  // namespace vastrel::game
