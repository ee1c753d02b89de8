/*
 * Checks loading a data set with mod packages laid over an installation. The tests build packages
 * in temporary folders or read a sample one, pass them through loadDataSet, and look at the
 * ruleset, the overlay of game files it was read from, and the problems found on the way. A load
 * without packages serves as the measure for what a mod must leave unchanged. The ruleset can be
 * missing while the overlay is there, so tests assert it before they look inside.
 */
#include "mods/load_data_set.h"

#include "game/ai/data/field_reads.h"
#include "game/codec/data_set_identity.h"
#include "game/rules/rules.h"
#include "mods/mod_identity.h"
#include "overlay_support.h"
#include "ruleset/load.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace vastrel::mods {
namespace {

namespace fs = std::filesystem;
using Problems = std::vector<std::string>;
using testing::makeMod;

fs::path const kSample = fs::path(VASTREL_TEST_DATA) / "classic";
fs::path const kSampleMods = fs::path(VASTREL_TEST_DATA) / "mods";

// Keeps the remaining arguments the same for the tests that use it, so their results differ by the
// packages and the root alone.
LoadedDataSet load(std::vector<Package> const& packages, fs::path const& root = kSample) {
    return loadDataSet(root, {}, packages, nullptr, game::ai::aiFieldsNotRead);
}

TEST(LoadDataSet, WithoutModsItIsTheInstallation) {
    LoadedDataSet const loaded = load({});
    // This load goes around loadDataSet altogether, which makes it an independent measure for the
    // result above.
    ruleset::LoadResult const plain = ruleset::loadRuleset(ruleset::makeInstallGameFiles(kSample, {}), {});
    ASSERT_TRUE(loaded.ruleset);
    ASSERT_TRUE(plain.ruleset);
    EXPECT_EQ(loaded.problems.errors, plain.problems.errors);
    EXPECT_EQ(loaded.problems.warnings, plain.problems.warnings);
    EXPECT_EQ(loaded.problems.unreadFields, plain.problems.unreadFields);
    EXPECT_TRUE(loaded.problems.unreadModFields.empty());
    EXPECT_EQ(loaded.ruleset->components.size(), plain.ruleset->components.size());
    EXPECT_EQ(loaded.ruleset->techAreas.size(), plain.ruleset->techAreas.size());
    EXPECT_EQ(loaded.ruleset->racialTraits.size(), plain.ruleset->racialTraits.size());
    EXPECT_EQ(loaded.ruleset->systemNames, plain.ruleset->systemNames);
    EXPECT_TRUE(loaded.ruleset->mods.empty());
    ASSERT_NE(loaded.gameData, nullptr);
    // The mods' part of the identity follows the '|', so without packages nothing comes after it.
    EXPECT_TRUE(loaded.gameData->identity().ends_with("|")) << loaded.gameData->identity();
    // Compares pointers: the ruleset must hold the very overlay that is returned, not an equal
    // one.
    EXPECT_EQ(loaded.ruleset->gameFiles, loaded.gameData);
}

TEST(LoadDataSet, AnUnreadableModFileComesFirstAndTheGamesFileIsRead) {
    test::TempFolder temp;
    Package const a = makeMod(temp, "a", {{"data/Components.txt", "*BEGIN*\nName := Gone\n*END*\n"}});
    // The file is deleted after the package was made, so the package itself is valid and the
    // failure shows up when the data set is loaded.
    fs::remove(temp.path() / "mod-a" / "data" / "Components.txt");
    LoadedDataSet const loaded = load({a});
    ASSERT_FALSE(loaded.problems.errors.empty());
    EXPECT_TRUE(loaded.problems.errors.front().starts_with("mod a: data/Components.txt: "))
        << loaded.problems.errors.front();
    ASSERT_TRUE(loaded.ruleset);
    LoadedDataSet const plain = load({});
    // The mod's file held a single record, 'Gone', so a count equal to the plain load shows that
    // the installation's file was read in its place.
    EXPECT_EQ(loaded.ruleset->components.size(), plain.ruleset->components.size());
    // The mod still counts as enabled although its file could not be read. The span views the one
    // package without copying it.
    EXPECT_EQ(loaded.ruleset->mods, modRefs(std::span<Package const>(&a, 1)));
}

TEST(LoadDataSet, AnIntelligenceProjectTypeIsListedOnceInItsFirstSpelling) {
    test::TempFolder temp;
    // The manifests carry the declarations, so they are written whole.
    auto manifest = [&](std::string const& id, std::string const& type) {
        fs::path const folder = temp.path() / ("intel-" + id);
        test::writeFile(folder / "mod.toml", "[mod]\nid = \"" + id + "\"\nname = \"" + id +
                                                 "\"\nversion = \"1.0\"\napi = 1\n[[rules.intel_projects]]\n"
                                                 "type = \"" + type + "\"\n");
        auto read = readPackage(folder, temp.path() / "cache");
        EXPECT_TRUE(read) << (read ? "" : read.error());
        // A failed read is recorded above, and an empty package lets the test run on without
        // touching a missing value.
        return read ? std::move(read).value() : Package{};
    };
    // The second type differs from the first in case and in a doubled space, and is still taken
    // for the same project. The third is a different one and stays.
    std::vector<Package> const packages{manifest("one", "Mod - Data Theft"), manifest("two", "mod -  DATA theft"),
                                        manifest("three", "Mod - Sabotage")};
    LoadedDataSet const loaded = load(packages);
    ASSERT_TRUE(loaded.ruleset);
    EXPECT_EQ(loaded.ruleset->modIntelProjects, (Problems{"Mod - Data Theft", "Mod - Sabotage"}));
    // Dropping a repeated project type does not drop its mod: 'two' added nothing to the list but
    // keeps its place.
    EXPECT_EQ(loaded.ruleset->mods.size(), 3U);
    EXPECT_EQ(loaded.ruleset->mods[1].id, "two");
}

TEST(LoadDataSet, FieldsTheModsWroteButNothingReadsAreExplained) {
    test::TempFolder temp;
    // The mod's own Components.txt carries a field the loader does not
    // read, so its name is one the table's files use.
    std::string components = test::readFile(kSample / "Data" / "Components.txt");
    // Finds the end of the record's name line. If the name is absent, the inner search gives npos,
    // the outer one started there gives npos too, and so the one assertion covers both cases.
    std::size_t const first = components.find('\n', components.find("Name := Command Deck"));
    ASSERT_NE(first, std::string::npos);
    components.insert(first + 1, "Flavor Text := Plain\r\n");
    // Replaced whole, never patched: the mod's own file, not checked.
    std::string const aiFile = "*BEGIN*\nFleets Num Divisions := 1\nFleets Bogus := 1\n*END*\n";
    std::string const patch = R"([[components.change]]
name = 'Command Deck'
set = { 'Flavor Text' = 'Loud', 'Flavour Txt' = 'Loud' }

[[ai.fleets.change]]
files = ['default']
set = { 'Fleets Div 1 Num Fleets' = 3, 'Fleets Num Divsions' = 2 }
)";
    Package const a = makeMod(temp, "a", {{"data/p.toml", patch},
                                          {"data/Components.txt", components},
                                          {"data/pictures/races/Whole/Whole_AI_Fleets.txt", aiFile}});
    LoadedDataSet const loaded = load({a});
    ASSERT_TRUE(loaded.ruleset);
    Problems const expected{
        "mod a, data/p.toml:3: Components.txt [Command Deck]: components records have no field 'Flavour Txt' "
        "(check the spelling)",
        "mod a, data/p.toml:7: Ai/Default_AI_Fleets.txt []: ai.fleets records have no field 'Fleets Num Divsions' "
        "(check the spelling)"};
    // Other errors are left out of the comparison. Those with 'past the end' are let through
    // although none is expected, so one about the division field set to 3 would fail the test.
    Problems found;
    std::copy_if(loaded.problems.errors.begin(), loaded.problems.errors.end(), std::back_inserter(found),
                 [](std::string const& e) { return e.find("records have no field") != std::string::npos ||
                                                   e.find("past the end") != std::string::npos; });
    EXPECT_EQ(found, expected) << ::testing::PrintToString(loaded.problems.errors);
    auto const listed = std::find_if(loaded.problems.unreadModFields.begin(), loaded.problems.unreadModFields.end(),
                                     [](datafile::UnreadModField const& f) { return f.field == "Fleets Num Divsions"; });
    ASSERT_NE(listed, loaded.problems.unreadModFields.end());
    EXPECT_EQ(listed->file, "Ai/Default_AI_Fleets.txt");
    // The record is empty, as are the brackets in the message, since the change names a file and
    // no record.
    EXPECT_EQ(listed->record, "");
    EXPECT_EQ(listed->mod, "mod a, data/p.toml:7");
    // What the readers do read is neither reported nor listed.
    EXPECT_EQ(std::count_if(loaded.problems.unreadModFields.begin(), loaded.problems.unreadModFields.end(),
                            [](datafile::UnreadModField const& f) { return f.file.find("AI_Fleets") != std::string::npos; }),
              1);
}

TEST(LoadDataSet, ALoaderFailureKeepsTheOverlay) {
    test::TempFolder temp;
    fs::path const root = temp.folder("game");
    // The test deletes a table, so it works on a copy and leaves the shared sample as it is.
    test::copyFolder(kSample, root);
    fs::remove(root / "Data" / "TechArea.txt");
    Package const a = makeMod(temp, "a", {{"data/p.toml", "[demeanors]\nadd = ['Calm']\n"}});
    LoadedDataSet const loaded = load({a}, root);
    EXPECT_FALSE(loaded.problems.errors.empty());
    EXPECT_FALSE(loaded.ruleset);
    // The overlay is set even without a ruleset, so a caller can still ask which packages were in
    // use.
    ASSERT_NE(loaded.gameData, nullptr);
    EXPECT_EQ(loaded.gameData->packages().size(), 1U);
}

TEST(LoadDataSet, TheRulesOfASampleModNameIt) {
    auto read = readPackage(kSampleMods / "onefolder" / "fleet", {});
    ASSERT_TRUE(read) << read.error();
    std::vector<Package> const packages{std::move(read).value()};
    LoadedDataSet loaded = load(packages);
    ASSERT_TRUE(loaded.ruleset) << ::testing::PrintToString(loaded.problems.errors);
    EXPECT_EQ(loaded.ruleset->mods, modRefs(packages));
    game::Rules const rules(std::move(*loaded.ruleset), kSample);
    // Compared with a game that has no mods, the one enabled mod makes exactly one difference,
    // which must name it.
    std::vector<std::string> const differences = rules.modDifferences({}, "the game");
    ASSERT_EQ(differences.size(), 1U);
    EXPECT_NE(differences[0].find("fleet"), std::string::npos) << differences[0];
    EXPECT_NE(game::dataSetIdentity(rules).find("+1 mod"), std::string::npos) << game::dataSetIdentity(rules);
}

}  // namespace
}  // namespace vastrel::mods
