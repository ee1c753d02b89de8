// The status bar in a real window over a new game of the sample data set:
// on the 1024x768 screen, the 800x600 one and widened, held against the
// stored pictures; and an input script that drags the window by the bar's
// strip.
#include "client/classic/kit_scene.h"
#include "client/sample_game.h"

#include "client/classic/main_window/panel_geometry.h"
#include "client/classic/main_window/status_bar.h"
#include "client/classic/session/classic_session.h"
#include "client/input/hit_test.h"

#include <SDL3/SDL.h>
#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_impl_sdl3.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vastrel::client::classic {
namespace {

// The human's game of the sample data set, its turn over here (so that
// "Waiting..." shows where it may) and one store below nothing.
std::unique_ptr<ClassicSession> waitingGame() {
    game::GameState state = testing::sampleGame({testing::kHuman, testing::kComputer}, true);
    game::EmpireId const viewer = testing::firstOfKind(state, testing::kHuman);
    game::Empire& empire = *state.findEmpire(viewer);
    empire.stored = game::Resources{4210, 385, -40};
    state.turn = 15;
    std::unique_ptr<ClassicSession> session = testing::makeSession(std::move(state), viewer);
    session->turnOver = true;
    return session;
}

// The bar drawn for a few frames on a window of that size as the placement
// sets the classic screen in it; the last frame held against the stored
// picture "status_bar_{name}.png".
void expectBarPicture(gfx::Device& device, int width, int height, bool small, Widescreen widescreen,
                      char const* name) {
    std::unique_ptr<ClassicSession> const session = waitingGame();
    test::KitScene scene(device);
    scene.ui.session = session.get();
    scene.placement = screenPlacement(width, height, classicLayout(small), widescreen, false);
    PanelGeometry const geometry =
        panelsFor(classicLayout(small), scene.placement.visibleLeft, scene.placement.visibleRight);
    std::optional<gfx::Capture> const capture =
        gfx::test::captureImGuiFrames(device, width, height, {0.05f, 0.05f, 0.08f, 1}, 3, [&](int frame) {
            scene.beginFrame(frame);
            drawStatusBar(scene.ui, geometry);
            (void)buildHitTestRegions(static_cast<float>(width), static_cast<float>(height), 0, 0, true);
        });
    ASSERT_TRUE(capture);
    std::string const file = std::string("status_bar_") + name + ".png";
    gfx::test::expectStoredPicture(*capture, file, "client/classic/" + file);
}

using StatusBarScene = gfx::test::SizedDeviceTest<1024, 768>;
using SmallStatusBarScene = gfx::test::SizedDeviceTest<800, 600>;
using WideStatusBarScene = gfx::test::SizedDeviceTest<1366, 768>;

TEST_F(StatusBarScene, MatchesTheStoredPicture) {
    expectBarPicture(*device, 1024, 768, false, Widescreen::Classic, "1024");
}

TEST_F(SmallStatusBarScene, MatchesTheStoredPicture) {
    expectBarPicture(*device, 800, 600, true, Widescreen::Classic, "800");
}

TEST_F(WideStatusBarScene, MatchesTheStoredPicture) {
    expectBarPicture(*device, 1366, 768, false, Widescreen::Extended, "wide");
}

// The virtual screen has no window manager to carry out the move the
// windowing library asks for when a press lands on a drag rectangle, so the
// test stands in for it: a press where the frame's installed hit-test
// record answers "drag" moves the window with the pointer until released.
TEST_F(StatusBarScene, AScriptDragsTheWindowByTheStrip) {
    std::unique_ptr<ClassicSession> const session = waitingGame();
    test::KitScene scene(*device);
    scene.ui.session = session.get();
    PanelGeometry const geometry = panelsFor(classicLayout(false), 0, 1024);
    ASSERT_TRUE(ImGui_ImplSDL3_InitForOther(gfx::test::testWindow()));

    std::vector<learn::Problem> problems;
    std::optional<script::InputScript> const script = script::parseInputScript(
        "wait 2\n"
        "expect hit 600,10 drag\n"
        "expect hit 600,200 normal\n"
        "drag at 600,10 to at 720,70\n"
        "wait 2\n",
        "drag.vsc", problems);
    if (!script) ImGui_ImplSDL3_Shutdown();
    ASSERT_TRUE(script.has_value()) << (problems.empty() ? "" : problems[0].text());
    script::ScriptRunner runner(*script, "pictures");
    script::test::TestProbe probe;
    probe.gameRunning = true;

    SDL_Window* const window = gfx::test::testWindow();
    int startX = 0;
    int startY = 0;
    SDL_GetWindowPosition(window, &startX, &startY);
    std::optional<ImVec2> pressedAt;
    bool dragged = false;
    (void)test::runScriptScene(
        *device, scene, runner, probe, "status_bar", 120, [&] { drawStatusBar(scene.ui, geometry); },
        [&] {
            installHitTestRegions(buildHitTestRegions(1024, 768, 0, 0, true));
            ImGuiIO const& io = ImGui::GetIO();
            if (io.MouseClicked[0] && hitTest(io.MousePos.x, io.MousePos.y) == HitTestResult::Drag) {
                pressedAt = io.MousePos;
            }
            if (!io.MouseDown[0]) pressedAt.reset();
            if (pressedAt && (io.MousePos.x != pressedAt->x || io.MousePos.y != pressedAt->y)) {
                SDL_SetWindowPosition(window, startX + static_cast<int>(io.MousePos.x - pressedAt->x),
                                      startY + static_cast<int>(io.MousePos.y - pressedAt->y));
                SDL_SyncWindow(window);
                dragged = true;
            }
        });
    ImGui_ImplSDL3_Shutdown();
    int endX = 0;
    int endY = 0;
    SDL_GetWindowPosition(window, &endX, &endY);
    SDL_SetWindowPosition(window, startX, startY);
    SDL_SyncWindow(window);
    installHitTestRegions({});

    EXPECT_TRUE(runner.finished()) << runner.failureText();
    EXPECT_FALSE(runner.failed()) << runner.failureText();
    EXPECT_TRUE(dragged);
    EXPECT_EQ(endX, startX + 120);
    EXPECT_EQ(endY, startY + 60);
}

}  // namespace
}  // namespace vastrel::client::classic
