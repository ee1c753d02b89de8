// The saved-game list window and its folder chooser on a Dear ImGui context
// without a window, over the test installation's pictures and fonts and a
// temporary folder of empty saves: rows and their clicks, the results of
// Cancel and Escape, and the chooser's flow from opening to confirmation.
#include "client/app/ui_fonts.h"
#include "client/classic/kit/classic_fonts.h"
#include "client/classic/kit/folder_chooser.h"
#include "client/classic/kit/painter.h"
#include "client/classic/kit/saved_game_list.h"
#include "client/recording_device.h"
#include "client/script/headless_imgui.h"
#include "client/script/ui_items.h"
#include "client/textures/texture_cache.h"
#include "support/test_files.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vastrel::client::classic {
namespace {

namespace fs = std::filesystem;

// Drives the list and its folder chooser one frame at a time with queued input, then checks the
// numbers drawSavedGameList returns and the state it leaves in `list` and `shown`. click() and
// key() queue events and draw the frames that consume them, while item() finds a target in what
// the frame before recorded. A test therefore draws a frame before its first clickItem(). In the
// results 1 means a row was chosen, 2 a cancel and 0 nothing. Each test gets a new fixture, but
// item recording is a global switch, which the destructor turns off.
class SavedGameWindow : public ::testing::Test {
protected:
    SavedGameWindow()
        : textures(device, MediaFiles(VASTREL_TEST_INSTALLATION)),
          defaults(loadUiFonts(noAssets.path())),
          fonts(loadClassicFonts(defaults, MediaFiles(VASTREL_TEST_INSTALLATION))),
          shown(saves.folder("saves")),
          list("Load Game", "Save Game Name", ".gam", shown, saves.folder("default")) {
        // Dear ImGui needs a display size before its first frame; this one equals the large
        // classic screen, 1024 by 768.
        ImGui::GetIO().DisplaySize = ImVec2(1024, 768);
        painter.textures = &textures;
        painter.fonts = &fonts;
        script::setItemRecording(true);
        saves.write("saves/Alpha.gam", "");
        saves.write("saves/beta.gam", "");
        saves.folder("saves/sub/deeper");
        saves.write("saves/sub/inner.gam", "");
        saves.write("default/Home.gam", "");
    }
    ~SavedGameWindow() override { script::setItemRecording(false); }

    // One frame of the list; its result.
    int frame() {
        ImGui::NewFrame();
        int const result = drawSavedGameList(list, painter, "##load", nullptr);
        ImGui::Render();
        // Called after drawing, so that item() reads the frame just finished and not an unfinished
        // one.
        script::beginItemFrame();
        return result;
    }

    // The middle of the last item recorded under `text` in the last frame.
    std::optional<ImVec2> item(std::string_view text) const {
        std::optional<ImVec2> found;
        // The loop does not stop at the first match: a text recorded twice gives the later item.
        for (script::UiItem const& recorded : script::recordedItems()) {
            if (recorded.text == text) {
                found = ImVec2((recorded.rect.left + recorded.rect.right) / 2,
                               (recorded.rect.top + recorded.rect.bottom) / 2);
            }
        }
        return found;
    }

    // A press and release of `button` at `at`; the results of the frames.
    std::vector<int> click(ImVec2 at, int button = 0) {
        ImGuiIO& io = ImGui::GetIO();
        std::vector<int> results;
        // Queued events take effect in the next NewFrame, so moving, pressing and releasing get a
        // frame each. The fourth frame draws and records what the release brought about, such as
        // an opened chooser.
        io.AddMousePosEvent(at.x, at.y);
        results.push_back(frame());
        io.AddMouseButtonEvent(button, true);
        results.push_back(frame());
        io.AddMouseButtonEvent(button, false);
        results.push_back(frame());
        results.push_back(frame());
        return results;
    }

    std::vector<int> clickItem(std::string_view text, int button = 0) {
        std::optional<ImVec2> const at = item(text);
        // EXPECT and not ASSERT, since ASSERT cannot be used in a function that returns a value.
        // With no such item the test is marked failed and the empty results hold no number.
        EXPECT_TRUE(at) << text;
        return at ? click(*at, button) : std::vector<int>{};
    }

    std::vector<int> key(ImGuiKey which) {
        ImGuiIO& io = ImGui::GetIO();
        std::vector<int> results;
        io.AddKeyEvent(which, true);
        results.push_back(frame());
        io.AddKeyEvent(which, false);
        results.push_back(frame());
        return results;
    }

    bool chooserOpen() const {
        // With these flags Dear ImGui ignores the empty name and reports a popup of any name at
        // any depth.
        return ImGui::IsPopupOpen("", ImGuiPopupFlags_AnyPopupId | ImGuiPopupFlags_AnyPopupLevel);
    }

    static bool has(std::vector<int> const& results, int result) {
        return std::find(results.begin(), results.end(), result) != results.end();
    }

    // Members are built from here downwards: the context comes before all that uses Dear ImGui,
    // and the folders before the fonts and the list made from them.
    script::test::HeadlessImGui imgui;
    test::RecordingDevice device;
    TextureCache textures;
    vastrel::test::TempFolder noAssets;
    vastrel::test::TempFolder saves;
    FontSet defaults;
    ClassicFonts fonts;
    Painter painter;
    // The list works on this very path: confirming the chooser changes it, and a test may set it
    // directly. It must be declared before `list`.
    fs::path shown;
    SavedGameList list;
};

TEST_F(SavedGameWindow, RowsAreReadOnceAndAClickChoosesOne) {
    frame();
    EXPECT_TRUE(list.scanned);
    // Rows are recorded in capitals, while chosenName keeps the file's own case, as "beta" below.
    ASSERT_TRUE(item("ALPHA"));
    ASSERT_TRUE(item("BETA"));
    std::vector<int> const results = clickItem("BETA");
    EXPECT_TRUE(has(results, 1));
    EXPECT_FALSE(has(results, 2));
    EXPECT_EQ(list.chosenPath, shown / "beta.gam");
    EXPECT_EQ(list.chosenName, "beta");
}

TEST_F(SavedGameWindow, AnEmptyFolderShowsNoRowsAndAClickNowhereIsNothing) {
    shown = saves.folder("empty");
    // A frame reads the folder only while this is false, so a test that changes the folder or its
    // files clears it.
    list.scanned = false;
    frame();
    EXPECT_TRUE(list.rows.empty());
    EXPECT_FALSE(item("ALPHA"));
    for (int result : click(ImVec2(512, 300))) EXPECT_EQ(result, 0);
}

TEST_F(SavedGameWindow, CancelAndEscapeCancelButNotAnEscapeWhileARowIsHeld) {
    frame();
    EXPECT_TRUE(has(clickItem("Cancel"), 2));
    EXPECT_TRUE(has(key(ImGuiKey_Escape), 2));

    // Escape while a row is held down is the row's, not the list's.
    std::optional<ImVec2> const row = item("ALPHA");
    ASSERT_TRUE(row);
    ImGuiIO& io = ImGui::GetIO();
    io.AddMousePosEvent(row->x, row->y);
    frame();
    io.AddMouseButtonEvent(0, true);
    frame();
    io.AddKeyEvent(ImGuiKey_Escape, true);
    EXPECT_NE(frame(), 2);
    io.AddKeyEvent(ImGuiKey_Escape, false);
    io.AddMouseButtonEvent(0, false);
    frame();
    frame();
}

TEST_F(SavedGameWindow, TheChooserWalksFoldersRefusesAMissingOneAndConfirms) {
    frame();
    clickItem("Change Directory");
    ASSERT_TRUE(chooserOpen());
    EXPECT_EQ(list.chooserFolder, shown);
    // Only direct sub-folders are listed, after the way up: neither the saves nor "deeper" inside
    // "sub" appear.
    EXPECT_EQ(list.folderNames, (std::vector<std::string>{"..", "sub"}));

    // A right click enters a folder.
    clickItem("sub", 1);
    EXPECT_EQ(list.chooserFolder, shown / "sub");
    EXPECT_EQ(list.typedText, (shown / "sub").string());

    // A missing folder, by Enter with no field being edited and by OK.
    std::string const missing = (saves.path() / "missing").string();
    // Set behind the field's back, so that Enter is handled by the chooser itself. All results
    // stay 0, as the chooser's keys are not the list's.
    list.typedText = missing;
    for (int result : key(ImGuiKey_Enter)) EXPECT_EQ(result, 0);
    EXPECT_EQ(list.message, "There is no such folder.");
    EXPECT_TRUE(item("There is no such folder."));
    EXPECT_TRUE(chooserOpen());
    // Cleared, so that the next message can only come from OK.
    list.message.clear();
    clickItem("OK");
    EXPECT_EQ(list.message, "There is no such folder.");
    EXPECT_TRUE(chooserOpen());
    // A refused folder changes neither the chooser's folder nor the list's.
    EXPECT_EQ(list.chooserFolder, shown / "sub");
    EXPECT_EQ(shown, saves.path() / "saves");

    // Enter in the field itself.
    list.message.clear();
    clickItem("##folder");
    for (int result : key(ImGuiKey_Enter)) EXPECT_EQ(result, 0);
    EXPECT_EQ(list.message, "There is no such folder.");
    EXPECT_TRUE(chooserOpen());

    // Escape closes the chooser alone.
    for (int result : key(ImGuiKey_Escape)) EXPECT_EQ(result, 0);
    EXPECT_FALSE(chooserOpen());
    EXPECT_EQ(shown, saves.path() / "saves");

    // Default, then OK: the list reads the default folder.
    clickItem("Change Directory");
    ASSERT_TRUE(chooserOpen());
    EXPECT_EQ(list.chooserFolder, shown);
    // A leftover status, to show that confirming a folder clears it.
    list.status = "Could not load the game: broken";
    clickItem("Default");
    EXPECT_EQ(list.chooserFolder, saves.path() / "default");
    // Default moves only the chooser; the list's folder follows at OK.
    EXPECT_EQ(shown, saves.path() / "saves");
    clickItem("OK");
    EXPECT_FALSE(chooserOpen());
    EXPECT_EQ(shown, saves.path() / "default");
    EXPECT_TRUE(list.status.empty());
    // The frames inside clickItem() have already read the new folder, so the rows can be checked
    // at once.
    EXPECT_TRUE(list.scanned);
    ASSERT_EQ(list.rows.size(), 1u);
    EXPECT_EQ(list.rows[0].name, "Home");
}

TEST_F(SavedGameWindow, ATypedRelativeFolderIsKeptRelative) {
    fs::path const before = fs::current_path();
    // The current folder belongs to the whole process. It is changed so that "saves/sub" exists
    // when OK looks for it, and put back before the checks.
    fs::current_path(saves.path());
    frame();
    clickItem("Change Directory");
    list.typedText = "saves/sub";
    clickItem("OK");
    fs::current_path(before);
    EXPECT_FALSE(chooserOpen());
    EXPECT_EQ(shown, fs::path("saves/sub"));
}

TEST_F(SavedGameWindow, AFrameMakesOnlyTheRowsInView) {
    frame();
    list.rows.clear();
    // `scanned` stays true after the first frame, so these rows are not replaced by the folder's
    // two saves.
    for (int i = 0; i < 20000; ++i) list.rows.push_back(SavedGameRow{shown / "x.gam", "row " + std::to_string(i), {}, {}});
    frame();
    std::size_t drawn = 0;
    for (script::UiItem const& recorded : script::recordedItems()) drawn += recorded.text.starts_with("ROW ") ? 1 : 0;
    // 382 pixels of 32-pixel rows, and the clipper's first row.
    EXPECT_GE(drawn, 12u);
    // 382 / 32 is 11.9, so twelve rows are at least partly in view.
    EXPECT_LE(drawn, 14u);
    EXPECT_TRUE(item("ROW 0"));
    EXPECT_FALSE(item("ROW 19999"));
}

TEST_F(SavedGameWindow, TheHeadsSortByDateAndByName) {
    // An hour apart by an explicit time, as files written one after the other could share theirs.
    fs::last_write_time(shown / "Alpha.gam", fs::last_write_time(shown / "beta.gam") - std::chrono::hours(1));
    list.scanned = false;
    frame();
    EXPECT_EQ(list.rows.front().name, "Alpha");
    // The head's place inside the list window plus the window's corner at (302, 124).
    ImVec2 const date = painter.toScreen(302 + 250, 46 + 124);
    click(date);
    // The clicked key moves to the front and the name stays behind it to settle equal dates. Dates
    // run newest first, so "beta" leads.
    EXPECT_EQ(list.sortKeys, (std::vector<SortKey>{SortKey::Date, SortKey::Name}));
    EXPECT_EQ(list.rows.front().name, "beta");
    click(painter.toScreen(102 + 302, 46 + 124));
    EXPECT_EQ(list.rows.front().name, "Alpha");
}

}  // namespace
}  // namespace vastrel::client::classic
