// The in-game Load Game window and its delete mode on a Dear ImGui context
// without a window, over saved games in a user folder of the test's own:
// loading hands the path to the classic mode, deleting asks first, keeps
// the file on No, Escape or -nd, and says why a file did not go.

#include "client/app/no_boxes.h"
#include "client/classic/captured_log.h"
#include "client/classic/kit/classic_fonts.h"
#include "client/classic/kit/screen.h"
#include "client/classic/session/history_files.h"
#include "client/classic/windows/game/game_windows.h"
#include "client/classic/windows/ship_ui_frames.h"
#include "support/test_files.h"

#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <filesystem>
#include <memory>
#include <string>

namespace vastrel::client::classic {
namespace {

namespace fs = std::filesystem;

class LoadGame : public testing::ShipUiFrames {
protected:
    LoadGame() {
        // The list draws its texts in the classic fonts; Dear ImGui's own
        // stands in for them.
        ImFont* const font = ImGui::GetIO().Fonts->AddFontDefault();
        fonts.body = fonts.medium = fonts.button = fonts.small = font;
        ui.fonts = &fonts;
        vastrel::test::writeFile(saves / "first.gam", "1");
        vastrel::test::writeFile(saves / "second.gam", "2");
    }
    ~LoadGame() override { setNoBoxes(false); }

    // A row clicked, and the question it asks given the frames to take its
    // size.
    void choose(std::string_view row) {
        click(row, body());
        frames(2, body());
    }
    void openWith(std::int32_t index, std::string text = {}) {
        ScreenArgs args;
        args.index = index;
        args.text = std::move(text);
        window = makeLoadGameScreen(ScreenId::LoadGame, std::move(args));
        open = true;
        frames(2, body());
    }
    Body body() {
        return [this] {
            if (open) open = window->draw(ui);
        };
    }
    [[nodiscard]] bool asked() const { return item("Yes") != nullptr; }
    // The title of the list's window, whose id is the same in both modes.
    [[nodiscard]] static std::string shownTitle() {
        ImGuiWindow const* const found = ImGui::FindWindowByName("###files");
        return found != nullptr ? std::string(found->Name) : std::string();
    }

    ClassicFonts fonts;
    vastrel::test::TempFolder user;
    vastrel::test::ScopedVariable userVariable{"VASTREL_USER_DIR", user.path().string()};
    fs::path saves = savedGamesFolder();
    std::unique_ptr<Screen> window;
    bool open = true;
};

TEST_F(LoadGame, AChosenGameIsHandedToTheModeAndTheWindowCloses) {
    for (std::int32_t const index : {-1, 0, 2}) {
        SCOPED_TRACE(index);
        ui.gameToOpen.reset();
        openWith(index);
        EXPECT_EQ(shownTitle(), "Load Game###files");
        click("FIRST", body());
        EXPECT_FALSE(open);
        ASSERT_TRUE(ui.gameToOpen.has_value());
        EXPECT_EQ(*ui.gameToOpen, saves / "first.gam");
        EXPECT_TRUE(fs::exists(saves / "first.gam")) << "the load window never deletes";
    }
}

TEST_F(LoadGame, AGameThatWouldNotOpenComesBackAsTheListsMessage) {
    openWith(-1, "the file is cut short");
    EXPECT_NE(item("Could not load the game: the file is cut short"), nullptr);
}

TEST_F(LoadGame, DeleteAsksAndNoKeepsTheFileAndTheWindow) {
    openWith(1);
    EXPECT_EQ(shownTitle(), "Delete Game###files");
    choose("FIRST");
    EXPECT_TRUE(open);
    EXPECT_FALSE(ui.gameToOpen.has_value());
    EXPECT_NE(item("Delete the saved game \"first\"?"), nullptr);
    click("No", body());
    frames(2, body());
    EXPECT_FALSE(asked());
    EXPECT_TRUE(fs::exists(saves / "first.gam"));
    EXPECT_TRUE(open);

    choose("SECOND");
    EXPECT_NE(item("Delete the saved game \"second\"?"), nullptr) << "the next choice asks for that one";
    click("Yes", body());
    frames(2, body());
    EXPECT_FALSE(fs::exists(saves / "second.gam"));
    EXPECT_TRUE(fs::exists(saves / "first.gam"));
    EXPECT_EQ(item("SECOND"), nullptr) << "the row goes";
    EXPECT_NE(item("FIRST"), nullptr);
    EXPECT_TRUE(open);
}

TEST_F(LoadGame, ASuccessfulDeletionClearsAnEarlierFailure) {
    openWith(1);
    choose("FIRST");
    // Gone before the answer: nothing else is removed in its place.
    fs::remove(saves / "first.gam");
    fs::create_directories(saves / "first.gam");
    click("Yes", body());
    frames(2, body());
    EXPECT_TRUE(fs::is_directory(saves / "first.gam"));
    EXPECT_NE(item("Could not delete: the file is no longer in the list's folder"), nullptr);

    choose("SECOND");
    click("Yes", body());
    frames(2, body());
    EXPECT_FALSE(fs::exists(saves / "second.gam"));
    EXPECT_EQ(item("Could not delete: the file is no longer in the list's folder"), nullptr);
}

TEST_F(LoadGame, EscapeWithTheQuestionOpenKeepsTheWindowAndTheFile) {
    openWith(1);
    choose("FIRST");
    ASSERT_TRUE(asked());
    press(ImGuiKey_Escape, body());
    frames(2, body());
    EXPECT_TRUE(open);
    EXPECT_FALSE(asked());
    EXPECT_TRUE(fs::exists(saves / "first.gam"));
    press(ImGuiKey_Escape, body());
    EXPECT_FALSE(open) << "with no popup open Escape closes the window";
}

TEST_F(LoadGame, WithoutBoxesTheQuestionIsAnsweredNo) {
    setNoBoxes(true);
    testing::CapturedLog log;
    openWith(1);
    choose("FIRST");
    frames(2, body());
    EXPECT_FALSE(asked());
    EXPECT_TRUE(fs::exists(saves / "first.gam"));
    EXPECT_NE(log.text().find("No box (-nd): Delete"), std::string::npos) << log.text();
}

}  // namespace
}  // namespace vastrel::client::classic
