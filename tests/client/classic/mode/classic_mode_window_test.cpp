// The classic mode run by the App in a window of the virtual screen, on the
// test installation's pictures and fonts: the intro front screen, the first
// frame of a quick game, the fonts loaded again only for new font files,
// the installed game's normal pointer shown in place of Dear ImGui's
// cursors, and a wrong "--classic-dir", which ends the run before any mode.
// The user folder is one of this run's.
#include "client/app/app.h"
#include "client/app/no_boxes.h"
#include "client/classic/kit/classic_pointers.h"
#include "client/classic/mode/classic_mode.h"
#include "client/classic/mode/classic_mode_object.h"
#include "client/gfx/stored_picture.h"
#include "client/settings/settings.h"
#include "core/text_encoding.h"
#include "support/test_cursors.h"
#include "support/test_files.h"

#include "classic_mode_runs.h"
#include "client/classic/own_user_folder.h"

#include <SDL3/SDL.h>
#include <gtest/gtest.h>
#include <imgui.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vastrel::client {
namespace {

namespace fs = std::filesystem;
using test::installed;
using test::ModeRun;
using test::runClassicMode;

::testing::Environment* const userFolder =
    ::testing::AddGlobalTestEnvironment(new test::OwnUserFolder("classic-mode-window"));

TEST(ClassicModeWindow, StartsOnTheIntroFrontScreen) {
    ModeRun const run = runClassicMode(installed());
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.error, "");
    EXPECT_FALSE(run.gameRan);
    ASSERT_TRUE(run.capture.has_value());
    gfx::test::expectStoredPicture(*run.capture, "classic_mode_intro.png", "client/classic_mode_intro.png");
}

TEST(ClassicModeWindow, AQuickStartShowsTheFirstGameFrame) {
    AppOptions options = installed();
    options.quickStart = true;
    ModeRun const run = runClassicMode(options);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.error, "");
    EXPECT_TRUE(run.gameRan);
    ASSERT_TRUE(run.capture.has_value());
    gfx::test::expectStoredPicture(*run.capture, "classic_mode_quick_start.png",
                                   "client/classic_mode_quick_start.png");
}

// The same font files keep the fonts that are loaded; a mod that brings its
// own medium font has them loaded again, that font from the mod.
TEST(ClassicModeWindow, TheFontsLoadAgainOnlyWhenTheirFilesChange) {
    vastrel::test::TempFolder folder;
    folder.write("type/mod.toml", "[mod]\nid = \"type\"\nname = \"Type\"\nversion = \"1.0\"\napi = 1\n");
    folder.write("type/assets/Fonts/FutMed.fon",
                 vastrel::test::readFile(fs::path(VASTREL_TEST_INSTALLATION) / "Fonts" / "FutMed.fon"));
    fs::path const mod = folder.path() / "type";
    bool loaded = false;
    ModeRun const run = runClassicMode(installed(), [&](ClassicMode& mode) {
        ImFont const* const first = mode.fonts.body;
        std::vector<std::string> const firstFiles = mode.fontFiles;
        ASSERT_NE(first, nullptr);
        ASSERT_EQ(firstFiles.size(), 3u);
        auto load = [&](std::vector<std::string> mods) {
            auto data = loadClassicData(core::pathFromUtf8(mode.classicFolder), mode.modRequest(std::move(mods)),
                                        mode.classicModFolder);
            ASSERT_TRUE(data) << data.error();
            mode.applyData(std::move(data).value());
        };

        load({});
        EXPECT_EQ(mode.fonts.body, first);
        EXPECT_EQ(mode.fontFiles, firstFiles);

        load({core::pathToUtf8(mod)});
        EXPECT_NE(mode.fonts.body, first);
        ASSERT_EQ(mode.fontFiles.size(), 3u);
        EXPECT_TRUE(fs::equivalent(core::pathFromUtf8(mode.fontFiles[0]), mod / "assets" / "Fonts" / "FutMed.fon"))
            << mode.fontFiles[0];
        EXPECT_EQ(mode.fontFiles[1], firstFiles[1]);
        loaded = true;
    });
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(loaded);
}

// A mod's "normal.cur" is the pointer of every frame, and Dear ImGui changes
// the cursor no more; without the file Dear ImGui keeps its cursors.
TEST(ClassicModeWindow, TheInstalledNormalPointerTakesOverFromDearImGuisCursors) {
    vastrel::test::TempFolder folder;
    folder.write("pointers/mod.toml", "[mod]\nid = \"pointers\"\nname = \"Pointers\"\nversion = \"1.0\"\napi = 1\n");
    vastrel::test::CursorPicture picture;
    picture.width = 8;
    picture.height = 8;
    picture.hotspotX = 1;
    picture.hotspotY = 1;
    picture.colour = [](std::uint32_t x, std::uint32_t y) {
        return vastrel::test::Rgba{200, static_cast<std::uint8_t>(x * 30), static_cast<std::uint8_t>(y * 30), 255};
    };
    folder.write("pointers/assets/Pictures/Game/normal.cur", vastrel::test::cursorFile(picture));
    struct Case {
        char const* what;
        bool withFile;
    };
    for (Case const& c : {Case{"with the file", true}, Case{"without it", false}}) {
        SCOPED_TRACE(c.what);
        AppOptions options = installed();
        if (c.withFile) {
            options.mods = {core::pathToUtf8(folder.path() / "pointers")};
            options.modsGiven = true;
        }
        bool inUse = false;
        bool held = false;
        std::vector<bool> normalShown;  // after each frame
        ModeRun const run = runClassicMode(
            options,
            [&](ClassicMode& mode) {
                inUse = mode.classicPointersShown();
                held = (ImGui::GetIO().ConfigFlags & ImGuiConfigFlags_NoMouseCursorChange) != 0;
            },
            [&] {
                SDL_Cursor* const normal = classic::pointers().cursorFor(classic::PointerKind::Normal);
                normalShown.push_back(normal != nullptr && SDL_GetCursor() == normal &&
                                      classic::pointers().isShown(classic::PointerKind::Normal));
            });
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(inUse, c.withFile);
        EXPECT_EQ(held, c.withFile);
        ASSERT_FALSE(normalShown.empty());
        EXPECT_EQ(normalShown.back(), c.withFile);
    }
}

// The App looks for the installation itself before it starts the mode: the
// run ends with the exit code 1 and the mode is never asked for.
TEST(ClassicModeWindow, AWrongClassicFolderEndsTheRunBeforeAnyMode) {
    AppOptions options;
    options.classicDir = (fs::path(VASTREL_BINARY_DIR) / "no-such-game").string();
    ModeRun const run = runClassicMode(options);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_FALSE(run.started);
    EXPECT_FALSE(run.capture.has_value());
}

}  // namespace
}  // namespace vastrel::client
