// The Save Game window over a small game of the sample data set, on a Dear
// ImGui context without a window, with a user folder of the test's own: the
// name rules, the default name, the overwrite question in another letter
// case, a save that fails over an old one, the folder popup, the history
// copies and the classic export's button and message.

#include "client/classic/windows/game/save_game_screen.h"

#include "client/app/no_boxes.h"
#include "client/classic/captured_log.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/session/classic_session.h"
#include "client/classic/session/history_files.h"
#include "client/classic/session/saved_game_open.h"
#include "client/classic/windows/ship_ui_frames.h"
#include "client/sample_game.h"
#include "core/text_encoding.h"
#include "game/model/empire.h"
#include "support/test_files.h"

#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace vastrel::client::classic {
namespace {

namespace fs = std::filesystem;

class SaveGame : public testing::ShipUiFrames {
protected:
    ~SaveGame() override { setNoBoxes(false); }

    Body body() {
        return [this] {
            if (open) open = window.draw(ui);
        };
    }
    // Draws a whole frame to find out, so asking also moves the window on by one. The second Begin
    // joins the window through its "###save-game" id, because IsPopupOpen works out the popup's id
    // inside the current window.
    [[nodiscard]] bool popupOpen(char const* id) {
        bool shown = false;
        frame([&] {
            if (open) open = window.draw(ui);
            ImGui::Begin("Save Game###save-game");
            shown = ImGui::IsPopupOpen(id);
            ImGui::End();
        });
        return shown;
    }
    // The modifier goes down before the key and comes up after it, so the field sees a shortcut
    // such as Ctrl+A and not a typed letter. The second frame handles the release.
    void pressKeys(ImGuiKey modifier, ImGuiKey key) {
        ImGuiIO& io = ImGui::GetIO();
        io.AddKeyEvent(modifier, true);
        io.AddKeyEvent(key, true);
        frame(body());
        io.AddKeyEvent(key, false);
        io.AddKeyEvent(modifier, false);
        frame(body());
    }
    // The name set as if the player had typed it: a field being edited keeps
    // its own copy, so the keyboard is taken from it first.
    void setName(std::string text) {
        frame([] { ImGui::ClearActiveID(); });
        window.name = std::move(text);
    }
    [[nodiscard]] std::string defaultName() const {
        return session->state.findEmpire(session->empire)->name + " " + gameDate(session->state.turn);
    }
    // Names whatever lies in the folder, subfolders included. A directory is listed in no fixed
    // order, so the names are sorted before they are compared.
    [[nodiscard]] static std::vector<std::string> namesIn(fs::path const& folder) {
        std::vector<std::string> names;
        for (fs::directory_entry const& entry : fs::directory_iterator(folder)) {
            names.push_back(core::pathToUtf8(entry.path().filename()));
        }
        std::sort(names.begin(), names.end());
        return names;
    }
    // Opens the file as a saved game, which shows more than that it exists: a half-written one
    // would fail here.
    [[nodiscard]] bool readable(fs::path const& path) const {
        return openSavedGame(session->rules, path, nullptr).ok();
    }

    // The order matters: the variable needs the folder's path, and savedGamesFolder is to be asked
    // once the variable points there. Otherwise the saves would land in the player's own folder.
    vastrel::test::TempFolder user;
    vastrel::test::ScopedVariable userVariable{"VASTREL_USER_DIR", user.path().string()};
    fs::path saves = savedGamesFolder();
    SaveGameScreen window{""};
    bool open = true;
};

TEST_F(SaveGame, NamesThatNameADeviceOrEndInADotAreRefused) {
    struct Case {
        char const* name;
        bool accepted;
    };
    // Windows reserves device names in any letter case and with any extension, so "lpt1.x" is
    // refused as well as "CON". The reserved numbers run from 1 to 9, so COM0 and LPT10 are
    // ordinary names. Spaces around a name are cut off, and "  padded  " becomes padded.gam.
    for (Case const& each : {Case{"CON", false}, Case{"con", false}, Case{"lpt1.x", false}, Case{"name.", false},
                             Case{"a/b", false}, Case{"..", false}, Case{"COM0", true}, Case{"LPT10", true},
                             Case{"  padded  ", true}}) {
        SCOPED_TRACE(each.name);
        window.name = each.name;
        SaveGameScreen::Asked const asked = window.startSave(*session);
        EXPECT_EQ(asked, each.accepted ? SaveGameScreen::Asked::Nothing : SaveGameScreen::Asked::InvalidName);
        EXPECT_EQ(window.error, "") << "a refused name writes nothing and fails nothing";
    }
    EXPECT_EQ(namesIn(saves), (std::vector<std::string>{"COM0.gam", "LPT10.gam", "padded.gam"}));
    EXPECT_TRUE(readable(saves / "padded.gam"));
    EXPECT_EQ(window.savedAs, "padded");

    // The same rule once more through the Save button, where the refusal opens a box and leaves
    // the window open behind it.
    setName("CON");
    frames(2, body());
    click("Save", body());
    EXPECT_TRUE(popupOpen(kInvalidNameBox));
    EXPECT_NE(item(kInvalidFileName), nullptr);
    click("OK", body());
    EXPECT_FALSE(popupOpen(kInvalidNameBox));
    EXPECT_TRUE(open);
}

TEST_F(SaveGame, WithoutBoxesAnInvalidNameIsLogged) {
    setNoBoxes(true);
    testing::CapturedLog log;
    window.name = "nul";
    frames(2, body());
    click("Save", body());
    frames(2, body());
    EXPECT_FALSE(popupOpen(kInvalidNameBox));
    // The log carries the message the box would have shown, so under -nd the refusal is not lost.
    EXPECT_NE(log.text().find("No box (-nd): Error: Invalid File Name."), std::string::npos) << log.text();
}

TEST_F(SaveGame, SpacesOnlyKeepSaveDisabledAndAnEmptiedFieldTakesTheDefaultAgain) {
    frames(2, body());
    EXPECT_EQ(window.name, defaultName());
    EXPECT_FALSE(disabled("Save"));

    // The field has the keyboard from the first frame.
    pressKeys(ImGuiMod_Ctrl, ImGuiKey_A);
    // Three spaces are not an empty field, so the default name does not come back, yet nothing is
    // left of them to save under.
    type("   ", body());
    EXPECT_EQ(window.name, "   ");
    frame(body());
    EXPECT_TRUE(disabled("Save"));
    // Enter saves as the button does, so it has to respect the disabled state too.
    press(ImGuiKey_Enter, body());
    frames(2, body());
    EXPECT_FALSE(popupOpen(kInvalidNameBox));
    EXPECT_TRUE(namesIn(saves).empty());
    EXPECT_TRUE(open);

    setName("x");
    frames(2, body());
    click("##name", body());
    // Selecting all and deleting empties the field, which brings the default name back. Enter then
    // saves under it without the player typing a thing.
    pressKeys(ImGuiMod_Ctrl, ImGuiKey_A);
    press(ImGuiKey_Backspace, body());
    EXPECT_EQ(window.name, defaultName()) << "refilled in the frame after it was emptied";
    press(ImGuiKey_Enter, body());
    EXPECT_EQ(namesIn(saves), (std::vector<std::string>{defaultName() + ".gam"}));
    EXPECT_EQ(window.savedAs, defaultName());
    EXPECT_TRUE(open);
}

TEST_F(SaveGame, ANameInAnotherLetterCaseReplacesThatFileAfterTheQuestion) {
    // The file differs from the name set below only in letter case. Where the file system ignores
    // case they are one file, so the question has to come there and elsewhere alike.
    vastrel::test::writeFile(saves / "Old Save.gam", "old");
    window.name = "old save";
    frames(2, body());
    click("Save", body());
    EXPECT_TRUE(popupOpen(kOverwriteBox));
    EXPECT_NE(item("A saved game named \"old save\" exists. Replace it?"), nullptr);
    click("No", body());
    frames(2, body());
    EXPECT_FALSE(popupOpen(kOverwriteBox));
    EXPECT_FALSE(popupOpen(kInvalidNameBox));
    EXPECT_EQ(vastrel::test::readFile(saves / "Old Save.gam"), "old") << "No writes nothing";
    EXPECT_TRUE(window.savedAs.empty());

    click("Save", body());
    EXPECT_TRUE(popupOpen(kOverwriteBox));
    click("Yes", body());
    frame(body());
    // The old file keeps its spelling on disk and no second one appears beside it, while savedAs
    // keeps the name as it was typed.
    EXPECT_EQ(namesIn(saves), (std::vector<std::string>{"Old Save.gam"}));
    EXPECT_TRUE(readable(saves / "Old Save.gam"));
    EXPECT_EQ(window.savedAs, "old save");
    EXPECT_NE(item("result:saved"), nullptr);
}

TEST_F(SaveGame, TheListIsNewestFirstAndAClickedRowLendsItsName) {
    vastrel::test::writeFile(saves / "older.gam", "1");
    vastrel::test::writeFile(saves / "newer.gam", "2");
    vastrel::test::writeFile(saves / "notes.txt", "not a save");
    auto const now = fs::file_time_type::clock::now();
    // The times are set by hand, one and two hours back, because files written in the same moment
    // might not sort reliably.
    fs::last_write_time(saves / "older.gam", now - std::chrono::hours(2));
    fs::last_write_time(saves / "newer.gam", now - std::chrono::hours(1));
    frames(2, body());
    // Three files were written and two are listed: notes.txt has another extension.
    ASSERT_EQ(window.files.size(), 2U);
    EXPECT_EQ(window.files[0].name, "newer");
    EXPECT_EQ(window.files[1].name, "older");
    click("older", body());
    EXPECT_EQ(window.name, "older");
    click("Save", body());
    EXPECT_TRUE(popupOpen(kOverwriteBox));
}

TEST_F(SaveGame, AFailedSaveOverAnOldOneKeepsItAndClearsTheLastSavedAs) {
    // A save that succeeds comes first, so that savedAs holds something for the failed one to
    // clear.
    window.name = "first";
    frames(2, body());
    click("Save", body());
    EXPECT_EQ(window.savedAs, "first");

    std::string const old = "the bytes of an earlier save";
    vastrel::test::writeFile(saves / "keep.gam", old);
    // The mode bits stop every user but the superuser; a folder where the
    // new file is first written stops the superuser too.
    fs::create_directories(saves / "keep.gam.tmp");
    fs::permissions(saves, fs::perms::owner_read | fs::perms::owner_exec);
    setName("keep");
    // With the file already there, startSave just reports that the question is due. The save is
    // then called directly, as the answer Yes would do.
    EXPECT_EQ(window.startSave(*session), SaveGameScreen::Asked::Overwrite);
    window.save(*session, window.targetOf("keep"), "keep");
    // The rights come back before the checks, so that the old file can be read and the temporary
    // folder removed even if one fails.
    fs::permissions(saves, fs::perms::owner_all);
    EXPECT_EQ(window.error.rfind("Could not save: ", 0), 0U) << window.error;
    EXPECT_TRUE(window.savedAs.empty());
    EXPECT_EQ(vastrel::test::readFile(saves / "keep.gam"), old);
    frame(body());
    EXPECT_NE(item("result:failed"), nullptr);
    EXPECT_EQ(item("result:saved"), nullptr);
}

TEST_F(SaveGame, ALocalSaveTakesTheHistoryFilesAlong) {
    vastrel::test::writeFile(historyFolder() / "plr_1_stats.txt", "turn 1\r\n");
    window.name = "with history";
    EXPECT_EQ(window.startSave(*session), SaveGameScreen::Asked::Nothing);
    // The copy's name is the save's name, an underscore and the history file's own name, which
    // keeps the copies of different saves apart.
    EXPECT_EQ(vastrel::test::readFile(saves / "with history_plr_1_stats.txt"), "turn 1\r\n");
}

TEST_F(SaveGame, ChangeFolderTakesOnlyAFolderThatExists) {
    fs::path const other = user.folder("other saves");
    vastrel::test::writeFile(other / "there.gam", "x");
    frames(2, body());
    click("Change Folder", body());
    EXPECT_TRUE(popupOpen(kChangeFolderPopup));
    EXPECT_EQ(window.folderEdit, core::pathToUtf8(saves));

    // The field has the keyboard as the popup opens.
    pressKeys(ImGuiMod_Ctrl, ImGuiKey_A);
    type(core::pathToUtf8(user.path() / "missing").c_str(), body());
    click("OK##folder", body());
    EXPECT_TRUE(popupOpen(kChangeFolderPopup));
    // A wrong path leaves the popup open with its error, so the player can correct it, and the
    // folder in use does not change.
    EXPECT_EQ(window.folderError, kNoSuchFolder);
    EXPECT_EQ(window.folder, saves);
    EXPECT_FALSE(fs::exists(user.path() / "missing")) << "a typed folder is never made";

    // Default fills the edit field again and leaves the popup open; the folder is taken on
    // confirming.
    click("Default##folder", body());
    EXPECT_EQ(window.folderEdit, core::pathToUtf8(saves));
    click("##savefolder", body());
    pressKeys(ImGuiMod_Ctrl, ImGuiKey_A);
    type(core::pathToUtf8(other).c_str(), body());
    press(ImGuiKey_Enter, body());
    EXPECT_FALSE(popupOpen(kChangeFolderPopup));
    EXPECT_EQ(window.folder, other);
    // The list is read again from the new folder, so the overwrite question is about the files the
    // player now sees.
    ASSERT_EQ(window.files.size(), 1U);
    EXPECT_EQ(window.files[0].name, "there");
    EXPECT_NE(item("Saving in " + core::pathToUtf8(other)), nullptr);

    setName("elsewhere");
    EXPECT_EQ(window.startSave(*session), SaveGameScreen::Asked::Nothing);
    EXPECT_TRUE(readable(other / "elsewhere.gam"));
}

TEST(ClassicSaveName, KeepsTheClassicCharactersAndCutsTheEnds) {
    struct Case {
        char const* typed;
        char const* kept;
    };
    // Characters outside the classic set are dropped, not replaced: "a/b:c\\d" becomes "abcd". An
    // accented letter is two bytes in UTF-8 and both go, which leaves "t x". Spaces and dots are
    // cut from the ends until neither is left, so "  a_b-c. . " ends as "a_b-c" and ".." as
    // nothing.
    for (Case const& each : {Case{"My Game (2)", "My Game (2)"}, Case{"  a_b-c. . ", "a_b-c"}, Case{"a/b:c\\d", "abcd"},
                             Case{"***", ""}, Case{"\xC3\xA9t\xC3\xA9 x", "t x"}, Case{"..", ""}}) {
        SCOPED_TRACE(each.typed);
        EXPECT_EQ(classicSaveName(each.typed), each.kept);
    }
}

TEST_F(SaveGame, SaveForFcSagaNeedsAClassicNameAndALocalOrHotseatGame) {
    // Three stars leave an empty classic name, so the button has nothing to save under.
    window.name = "***";
    frames(2, body());
    EXPECT_TRUE(disabled("Save for FC Saga"));
    setName("plain");
    frames(2, body());
    EXPECT_FALSE(disabled("Save for FC Saga"));
    for (SessionMode const mode : {SessionMode::Network, SessionMode::PlayByEmail}) {
        session->mode = mode;
        frames(2, body());
        EXPECT_TRUE(disabled("Save for FC Saga"));
    }
    session->mode = SessionMode::Hotseat;
    frames(2, body());
    EXPECT_FALSE(disabled("Save for FC Saga"));
}

TEST_F(SaveGame, AClassicSaveEndsItsMessageWithWhatWasNotCarriedOver) {
    window.name = "Classic: one";
    frames(2, body());
    click("Save for FC Saga", body());
    EXPECT_TRUE(popupOpen(kClassicSavePopup));
    // The colon is dropped from the suggested name, and the file saved below carries the shortened
    // one.
    EXPECT_EQ(window.classicName, "Classic one");
    EXPECT_EQ(window.classicFolder, core::pathToUtf8(saves / "Farcourt Saga"));
    click("Save##classicsave", body());
    frame(body());
    fs::path const target = saves / "Farcourt Saga" / "Classic one.gam";
    ASSERT_TRUE(window.classicSaved) << window.classicMessage;
    EXPECT_TRUE(fs::exists(target));
    // rfind from position 0 can match only at the start, so this checks the beginning of the
    // message.
    EXPECT_EQ(window.classicMessage.rfind("Saved as " + core::pathToUtf8(target) + ". ", 0), 0U);
    EXPECT_TRUE(window.classicMessage.ends_with("Not carried over:")) << window.classicMessage;
    EXPECT_NE(item("result:saved"), nullptr);
    // The popup stays up after the save and now finds its own file, so saving again is announced
    // as a replacement.
    EXPECT_NE(item("Classic one.gam exists and will be replaced."), nullptr);
    // The one entry is the subfolder of the classic saves; no .gam file was added beside it.
    EXPECT_TRUE(namesIn(saves).size() == 1U) << "the engine's saves stay as they were";

    session->mode = SessionMode::Network;
    // Called directly because the button is disabled in a network game. The refusal must also
    // clear the success flag and the notes of the save before, or the window would show them under
    // the new message.
    window.saveClassic(*session, {});
    EXPECT_FALSE(window.classicSaved);
    EXPECT_EQ(window.classicMessage.rfind("Not saved: Only a local or hotseat game", 0), 0U) << window.classicMessage;
    EXPECT_TRUE(window.classicNotes.empty());
}

}  // namespace
}  // namespace vastrel::client::classic
