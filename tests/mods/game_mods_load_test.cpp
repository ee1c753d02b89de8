// A saved game's mods found again and loaded: the rules they make agree
// with the game.
#include "game/ai/data/field_reads.h"
#include "game/rules/rules.h"
#include "mods/enable.h"
#include "mods/load_data_set.h"
#include "mods/mod_identity.h"
#include "ruleset/load.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace vastrel::mods {
namespace {

namespace fs = std::filesystem;

fs::path const kSample = fs::path(VASTREL_TEST_DATA) / "classic";

TEST(GameMods, TheModsOfAGameLoadIntoRulesThatAgreeWithIt) {
    test::TempFolder temp;
    // The two mods differ in kind: calm patches the demeanors, while look brings just an interface
    // file, so a mod that changes no rules is covered as well.
    temp.write("Mods/calm/mod.toml", "[mod]\nid = \"calm\"\nname = \"Calm\"\nversion = \"1.2\"\napi = 1\n");
    temp.write("Mods/calm/data/p.toml", "[demeanors]\nadd = ['Calm']\n");
    temp.write("Mods/look/mod.toml", "[mod]\nid = \"look\"\nname = \"Look\"\nversion = \"1.0\"\napi = 1\n");
    temp.write("Mods/look/ui/panel.toml", "[panel]\n");
    ModFolders const folders{temp.path() / "Mods", {}};
    fs::path const cache = temp.path() / "cache";

    // look is asked for before calm, against the order of their ids, so the package checks at the
    // end can tell the requested order from a sorted one.
    EnableRequest request{{"look", "calm"}, folders, {}, cache};
    EnabledMods const enabled = enableMods(request);
    ASSERT_TRUE(enabled) << ::testing::PrintToString(enabled.error());
    std::vector<ModRef> const gameMods = modRefs(enabled.value());

    // Just the references are handed over here, not the packages found above, so the mods have to
    // be found in the folders again.
    EnabledMods const again = enableGameMods(gameMods, folders, cache);
    ASSERT_TRUE(again) << ::testing::PrintToString(again.error());
    LoadedDataSet loaded = loadDataSet(kSample, {}, again.value(), nullptr, game::ai::aiFieldsNotRead);
    ASSERT_TRUE(loaded.ruleset) << ::testing::PrintToString(loaded.problems.errors);
    // The ruleset is moved out of loaded, so from here on everything is checked through rules.
    game::Rules const rules(std::move(*loaded.ruleset), kSample);
    EXPECT_TRUE(rules.modDifferences(gameMods, "the saved game").empty())
        << ::testing::PrintToString(rules.modDifferences(gameMods, "the saved game"));
    EXPECT_NE(std::find(rules.demeanors.begin(), rules.demeanors.end(), "Calm"), rules.demeanors.end());

    std::span<Package const> const packages = enabledPackages(rules);
    ASSERT_EQ(packages.size(), 2U);
    EXPECT_EQ(packages[0].manifest.id, "look");
    EXPECT_EQ(packages[1].manifest.id, "calm");
    game::Rules const plain(std::move(*ruleset::loadRuleset(ruleset::makeInstallGameFiles(kSample, {}), {}).ruleset),
                            kSample);
    // Rules read straight from the installation, with no mods laid over it, give an empty span.
    EXPECT_TRUE(enabledPackages(plain).empty());
}

}  // namespace
}  // namespace vastrel::mods
