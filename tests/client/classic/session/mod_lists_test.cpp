// The Mods windows' rows over a selection of hand-made packages, the word
// match that ties problem texts to mods, and what saved games of the sample
// data set ask of the mods, with and without the sample fleet mod enabled.

#include "client/classic/session/mod_lists.h"

#include "client/sample_game.h"
#include "game/ai/data/field_reads.h"
#include "game/codec/data_set_identity.h"
#include "game/codec/saved_game.h"
#include "game/rules/rules.h"
#include "mods/load_data_set.h"
#include "mods/mod_identity.h"
#include "mods/package.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace vastrel::client::classic {
namespace {

namespace fs = std::filesystem;
using Texts = std::vector<std::string>;
using namespace testing;  // the sample game and rules

TEST(ContainsWord, AnIdMatchesOnlyAsAWholeWord) {
    struct Case {
        char const* text;
        bool found;
    };
    // A match is refused when a small letter, a digit or a hyphen touches it. Capitals do not
    // count, so "Xword.wordY" matches. A dot after the id is a full stop if the text ends there or
    // a blank follows, but in "word.word.x" and "word.word.." it continues the word. The last row
    // shows that a refused match does not end the search: the second occurrence is found.
    for (Case const c : {
             Case{"mod word.word needs more", true},
             Case{"word.word", true},
             Case{"needs word.word. Then more", true},
             Case{"needs word.word.", true},
             Case{"(word.word)", true},
             Case{"Xword.wordY", true},
             Case{"word.word2 is newer", false},
             Case{"word.words is another", false},
             Case{"pre-word.word is another", false},
             Case{"aword.word is another", false},
             Case{"word.word.x is another", false},
             Case{"word.word.. twice", false},
             Case{"word.wor", false},
             Case{"the-word.word and word.word too", true},
         }) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(containsWord(c.text, "word.word"), c.found);
    }
}

// Fills in just the id and the name, which are what the row tests compare.
mods::Package package(std::string id, std::string name) {
    mods::Package made;
    made.manifest.id = std::move(id);
    made.manifest.name = std::move(name);
    return made;
}

// A row reduced to values. ModRow points to its package, and a missing mod has a null pointer, so
// the comparison keeps whether there is a package instead of its address.
struct RowText {
    std::string id;
    bool hasPackage;
    bool enabled;
    std::int32_t position;
    friend bool operator==(RowText const&, RowText const&) = default;
};

// GoogleTest finds this by its name and argument type and uses it in failure messages; a missing
// mod prints as "gone (missing) on 0".
void PrintTo(RowText const& row, std::ostream* out) {
    *out << row.id << (row.hasPackage ? "" : " (missing)") << (row.enabled ? " on " : " off ") << row.position;
}

std::vector<RowText> rowTexts(mods::Selection const& selection) {
    std::vector<RowText> texts;
    for (ModRow const& row : modRows(selection)) {
        if (row.package != nullptr) {
            // Checked here because RowText drops the pointer: a row that pointed to another mod's
            // package would otherwise go unnoticed.
            EXPECT_EQ(row.package->manifest.id, row.id);
        }
        texts.push_back(RowText{row.id, row.package != nullptr, row.enabled, row.position});
    }
    return texts;
}

TEST(ModRows, ChosenInLoadOrderThenMissingThenTheOthersByName) {
    mods::Catalog catalog;
    // Listed out of order on purpose: "zeta" stands before "b" and "y" before "x", so rows left in
    // catalog order would fail.
    for (auto const& [id, name] : std::vector<std::pair<char const*, char const*>>{
             {"a", "Alpha"},
             {"zeta", "beta Long"},
             {"b", "Beta"},   // "beta" before "beta long"
             {"nameless", ""},  // sorts by its id
             {"y", "Same"},
             {"x", "same"},   // equal names by id
             {"c", "Gamma"},
         }) {
        catalog.packages.push_back(package(id, name));
    }
    mods::Selection selection;
    // The second "c" adds no row. "gone" has no package, so it takes no load position and "a" is
    // number 2, not 3; its row follows the chosen mods, still enabled, with position 0. The others
    // sort by name without regard to case: Beta, beta Long, nameless, then the two called "same"
    // by id.
    selection.reset(std::move(catalog), {"c", "gone", "a", "c"});
    EXPECT_EQ(rowTexts(selection), (std::vector<RowText>{
                                       {"c", true, true, 1},
                                       {"a", true, true, 2},
                                       {"gone", false, true, 0},
                                       {"b", true, false, 0},
                                       {"zeta", true, false, 0},
                                       {"nameless", true, false, 0},
                                       {"x", true, false, 0},
                                       {"y", true, false, 0},
                                   }));
    // After these four calls "gone" has no row, "c" has moved one place down behind "a", and
    // "nameless", newly enabled, joins the end of the load order as number 3.
    selection.toggle("gone");
    selection.move("c", 1);
    selection.removeMissing("gone");
    selection.toggle("nameless");
    EXPECT_EQ(rowTexts(selection), (std::vector<RowText>{
                                       {"a", true, true, 1},
                                       {"c", true, true, 2},
                                       {"nameless", true, true, 3},
                                       {"b", true, false, 0},
                                       {"zeta", true, false, 0},
                                       {"x", true, false, 0},
                                       {"y", true, false, 0},
                                   }));
}

// Saved games of the sample data set, against the plain rules and against
// rules with the sample fleet mod.
class SavedGameModsTest : public ::testing::Test {
protected:
    // The folder that holds the package, not the package itself, so it can also serve as a mods
    // folder.
    static fs::path fleetFolder() { return fs::path(VASTREL_TEST_DATA) / "mods" / "onefolder"; }

    void SetUp() override {
        auto read = mods::readPackage(fleetFolder() / "fleet", {});
        ASSERT_TRUE(read) << read.error();
        fleet.push_back(std::move(read).value());
        mods::LoadedDataSet loaded = mods::loadDataSet(kSampleInstall, {}, fleet, nullptr, game::ai::aiFieldsNotRead);
        // The rule set is optional and is dereferenced on the next line, so a failed load has to
        // stop here, with its errors shown.
        ASSERT_TRUE(loaded.ruleset) << ::testing::PrintToString(loaded.problems.errors);
        fleetRules = std::make_unique<game::Rules>(std::move(*loaded.ruleset), kSampleInstall);
        // An empty folder: until a test points this elsewhere, no recorded mod can be found.
        record.modsFolder = temp.folder("Mods");
        record.cacheFolder = temp.path() / "cache";
    }

    // Writes a game that records the given mods and returns its path.
    fs::path save(char const* name, std::vector<mods::ModRef> recorded) {
        game::GameState state = sampleGame({kHuman, kComputer}, true);
        state.mods = std::move(recorded);
        fs::path const path = temp.path() / name;
        game::SavedGameHeader header;
        header.gameName = name;
        // The identity is that of the plain sample rules even for games that record the fleet mod,
        // so the saved games differ in their mods and not in their data set.
        header.dataSet = game::dataSetIdentity(*sharedSampleRules());
        auto const saved = game::saveGameFile(path, state, header);
        EXPECT_TRUE(saved) << saved.error();
        return path;
    }

    test::TempFolder temp;
    std::vector<mods::Package> fleet;
    std::unique_ptr<game::Rules> fleetRules;
    SessionMods record;
};

// No value means that there is nothing to ask, not that the game can be loaded: a broken file and
// a missing one give the same answer as mods that match.
TEST_F(SavedGameModsTest, TheModsInUseOrAnUnreadableHeaderAskForNothing) {
    std::vector<mods::ModRef> const fleetRefs = mods::modRefs(fleet);
    EXPECT_FALSE(savedGameMods(save("plain.gam", {}), *sharedSampleRules(), record).has_value());
    EXPECT_FALSE(savedGameMods(save("fleet.gam", fleetRefs), *fleetRules, record).has_value());
    fs::path const broken = temp.path() / "broken.gam";
    test::writeFile(broken, "not a saved game");
    EXPECT_FALSE(savedGameMods(broken, *fleetRules, record).has_value());
    EXPECT_FALSE(savedGameMods(temp.path() / "nowhere.gam", *fleetRules, record).has_value());
}

TEST_F(SavedGameModsTest, AGameWithoutModsUnderRulesModsNeedsThemOff) {
    // The reverse of a missing mod: the rules have a mod that the game does not record. The
    // differences say so, while the lists of mods to enable and of problems stay empty.
    std::optional<SavedGameModNeeds> const needs = savedGameMods(save("plain.gam", {}), *fleetRules, record);
    ASSERT_TRUE(needs);
    EXPECT_EQ(needs->differences, fleetRules->modDifferences({}, "the game"));
    EXPECT_FALSE(needs->differences.empty());
    EXPECT_TRUE(needs->recordedMods.empty());
    EXPECT_TRUE(needs->ids.empty());
    EXPECT_TRUE(needs->problems.empty());
}

TEST_F(SavedGameModsTest, TheGamesModsAreFoundOrWhyNotIsSaid) {
    std::vector<mods::ModRef> const fleetRefs = mods::modRefs(fleet);
    fs::path const fleetGame = save("fleet.gam", fleetRefs);
    // The game needs the fleet mod, but the mods folder is empty. The recorded mod is still
    // reported, no id can be offered, and one problem text names the mod.
    std::optional<SavedGameModNeeds> const missing = savedGameMods(fleetGame, *sharedSampleRules(), record);
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->differences, sharedSampleRules()->modDifferences(fleetRefs, "the game"));
    EXPECT_EQ(missing->recordedMods, fleetRefs);
    EXPECT_TRUE(missing->ids.empty());
    ASSERT_EQ(missing->problems.size(), 1U);
    EXPECT_TRUE(containsWord(missing->problems[0], "fleet")) << missing->problems[0];

    // Only the mods folder changes. The rules are still without the mod, so there is still a need
    // to report, but now with the id to enable and no problem.
    record.modsFolder = fleetFolder();
    std::optional<SavedGameModNeeds> const found = savedGameMods(fleetGame, *sharedSampleRules(), record);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->ids, (Texts{"fleet"}));
    EXPECT_TRUE(found->problems.empty());
}

}  // namespace
}  // namespace vastrel::client::classic
