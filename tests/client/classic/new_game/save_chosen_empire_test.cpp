// Save To File of the Game Setup screen: which empire is saved, when its
// designs go with it, and what the screen shows afterwards.

#include "client/classic/new_game/save_chosen_empire.h"

#include "client/classic/new_game/empire_files.h"
#include "core/text_encoding.h"
#include "game/rules/rules.h"
#include "support/test_files.h"

#include "empire_file_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace vastrel::client::classic {
namespace {

namespace fs = std::filesystem;

// Runs saveChosenEmpire on a list of two empires with a temporary folder as the root, then
// compares the EmpireSaveState it fills with the file it leaves in empiresFolder. The row is
// picked through state.saveRow before the call; the return value tells whether that row existed,
// while state.failed and state.message carry the outcome of the write. Both empires start as
// computer players with a typed password and one design, so a test can see what the saved copy
// drops or changes.
class SaveChosenEmpire : public ::testing::Test {
protected:
    SaveChosenEmpire() {
        game::Design design;
        design.name = "Picket";
        for (std::string name : {"Veln", "Orion"}) {
            game::EmpireSetup& empire = empires.emplace_back();
            empire.name = name;
            empire.kind = game::kEmpireComputer;
            empire.password = "typed";
            empire.designs = {design};
        }
    }

    // The designs of the file saved for the row, read back.
    std::size_t designsSaved(std::string_view answer, bool option) {
        // A fresh state for every call, so nothing carries over from the answer before. Row 1 is
        // Orion, and repeated calls write the same Orion.toml: after "Yes" with the option the
        // file holds 1 design, and the following "No" must bring it back to 0.
        EmpireSaveState state;
        state.saveRow = 1;
        EXPECT_TRUE(saveChosenEmpire(state, *rules, empires, answer, option, folder.path()));
        EXPECT_FALSE(state.failed) << state.message;
        EXPECT_EQ(state.saved->designs.size(), loadEmpireFile(*rules, empiresFolder(folder.path()) / "Orion.toml").value().setup.designs.size());
        return state.saved->designs.size();
    }

    std::unique_ptr<game::Rules const> rules = testing::empireFileRules();
    std::vector<game::EmpireSetup> empires;
    test::TempFolder folder;
};

TEST_F(SaveChosenEmpire, DesignsGoOnlyWithYesAndTheOption) {
    EXPECT_EQ(designsSaved("Yes", false), 0U);
    EXPECT_EQ(designsSaved("Yes", true), 1U);
    EXPECT_EQ(designsSaved("No", true), 0U);
    EXPECT_EQ(designsSaved("No", false), 0U);
}

TEST_F(SaveChosenEmpire, TheChosenRowIsSavedAndThePopupIsSetUp) {
    EmpireSaveState state;
    state.saveRow = 1;
    // Filled beforehand so that the check for an empty exportResult shows the save clearing it.
    state.exportResult = "result of an earlier export";
    ASSERT_TRUE(saveChosenEmpire(state, *rules, empires, "No", true, folder.path()));
    fs::path const written = empiresFolder(folder.path()) / "Orion.toml";
    EXPECT_EQ(state.message, "Saved to " + core::pathToUtf8(written));
    EXPECT_FALSE(state.failed);
    EXPECT_EQ(state.exportFileName, "Orion");
    EXPECT_EQ(state.exportResult, "");
    ASSERT_TRUE(state.saved);
    // The answer "No" wins over the option being on, so the expected copy is the one made with
    // false.
    EXPECT_EQ(*state.saved, empireForFile(empires[1], false));
    EXPECT_EQ(state.saved->password, "");
    EXPECT_EQ(state.saved->kind, game::kEmpireHuman);
    EXPECT_EQ(empires[1].password, "typed");  // the list is left as it was
    EXPECT_EQ(loadEmpireFile(*rules, written).value().setup.name, "Orion");
}

TEST_F(SaveChosenEmpire, AnEmpireNamedByItsPresetIsSavedUnderThatName) {
    empires[0].name.clear();
    // With no name of its own the empire takes the preset's, "Zorvani Hegemony". The file name has
    // an underscore for the space, while exportFileName and the name inside the file keep the
    // space.
    empires[0].preset = "Zorvani";
    EmpireSaveState state;
    state.saveRow = 0;
    ASSERT_TRUE(saveChosenEmpire(state, *rules, empires, "No", false, folder.path()));
    fs::path const written = empiresFolder(folder.path()) / "Zorvani_Hegemony.toml";
    EXPECT_EQ(state.message, "Saved to " + core::pathToUtf8(written));
    EXPECT_EQ(state.exportFileName, "Zorvani Hegemony");
    EmpireFileLoad const loaded = loadEmpireFile(*rules, written);
    ASSERT_TRUE(loaded) << loaded.error();
    EXPECT_EQ(loaded.value().setup.name, "Zorvani Hegemony");
    EXPECT_EQ(loaded.value().setup.preset, "Zorvani");
}

TEST_F(SaveChosenEmpire, AFailedSaveIsShownAsAnError) {
    // A plain file already holds the name of the empires folder, so creating that folder fails.
    fs::path const blocker = folder.write("empires", "a file where the folder should be");
    EmpireSaveState state;
    state.saveRow = 0;
    ASSERT_TRUE(saveChosenEmpire(state, *rules, empires, "Yes", true, folder.path()));
    EXPECT_TRUE(state.failed);
    EXPECT_TRUE(state.message.starts_with("Cannot create " + core::pathToUtf8(blocker) + ": ")) << state.message;
    // The call still returns true because row 0 exists: the export name and the saved copy,
    // designs included, are filled even when nothing reached the disk.
    EXPECT_EQ(state.exportFileName, "Veln");
    ASSERT_TRUE(state.saved);
    EXPECT_EQ(state.saved->designs.size(), 1U);
}

TEST_F(SaveChosenEmpire, ARowNoLongerListedDoesNothing) {
    // The list has rows 0 and 1, so 2 is the first row past its end and -1 lies below it.
    for (std::int32_t const row : {-1, 2, 40}) {
        EmpireSaveState state;
        state.saveRow = row;
        state.message = "before";
        EmpireSaveState const before = state;
        EXPECT_FALSE(saveChosenEmpire(state, *rules, empires, "Yes", true, folder.path()));
        EXPECT_EQ(state, before);
    }
    EXPECT_FALSE(fs::exists(empiresFolder(folder.path())));
}

}  // namespace
}  // namespace vastrel::client::classic
