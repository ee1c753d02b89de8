/*
 * Runs the front screens and the game frame by frame under an input script, without the classic
 * mode itself. Each pass of runClassicFrames() lets the script act on what the previous frame
 * published, draws either the current front screen or the game, and then takes any screenshot. A
 * session handed over by a front screen moves into GameFrames, and from the next pass on the game
 * is drawn instead. Windows asked for while drawing are queued and opened at fixed points of
 * GameFrames::frame(). Item recording and the small-screen layout are global switches, so the
 * functions that set them also put them back.
 */
#include "core/text_encoding.h"
#include "support/this_process.h"
#include "main_window_driver.h"

#include "client/classic/front/credits_screen.h"
#include "client/classic/front/learn_front_screen.h"
#include "client/classic/front/game_setup_screen.h"
#include "client/classic/front/intro_screen.h"
#include "client/classic/front/load_game_screen.h"
#include "client/classic/front/mods_screen.h"
#include "client/classic/front/settings_front_screen.h"
#include "client/classic/kit/classic_layout.h"
#include "client/classic/kit/screen_id.h"
#include "client/classic/main_window/panel_geometry.h"
#include "client/classic/main_window/probe_places.h"
#include "client/classic/mode/make_screen.h"
#include "client/gfx/draw_batch.h"
#include "client/gfx/imgui_renderer.h"
#include "client/gfx/imgui_scene.h"
#include "client/gfx/stored_picture.h"
#include "client/gfx/transform.h"
#include "client/input/hit_test.h"
#include "client/script/script_runner.h"
#include "client/script/test_probe.h"
#include "client/script/ui_items.h"
#include "core/format.h"

#include "classic_imgui_context.h"
#include "script_events.h"
#include "script_screenshots.h"

#include <SDL3/SDL.h>
#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_impl_sdl3.h>

#include <algorithm>
#include <cfloat>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <utility>

namespace vastrel::client::classic::testing {
namespace {

// The front screen shown, "intro", "loadgame", "settings", "credits" and so
// on, or "game" once a game runs.
std::string shown(FrontRunner const& fronts, GameFrames const& game) {
    // The session is asked first because the front runner still exists after its game was taken,
    // and its screen no longer counts then.
    if (game.session) return "game";
    FrontScreen const* const screen = fronts.current();
    if (learnFrontText(screen)) return "learn";
    if (gameSetupInitialPage(screen)) return "gamesetup";
    if (dynamic_cast<IntroScreen const*>(screen) != nullptr) return "intro";
    if (dynamic_cast<LoadGameScreen const*>(screen) != nullptr) return "loadgame";
    if (dynamic_cast<ModsScreen const*>(screen) != nullptr) return "mods";
    if (dynamic_cast<SettingsFrontScreen const*>(screen) != nullptr) return "settings";
    return dynamic_cast<CreditsScreen const*>(screen) != nullptr ? "credits" : "other";
}

// The frame's tag areas and open windows as the script finds its "tag"
// targets and expects windows.
void publishFrame(GameFrames const& game, script::test::TestProbe& probe) {
    // Emptied and filled again each frame, so that a script can't hit a tag or expect a window
    // that is no longer drawn.
    probe.tagged.clear();
    for (TagRecord const& tag : game.ui.tags) {
        probe.tagged.emplace_back(tag.text, script::Rect{tag.min.x, tag.min.y, tag.max.x, tag.max.y});
    }
    probe.windows.clear();
    for (GameFrames::OpenWindow const& open : game.windows) probe.windows.emplace_back(screenSlug(open.id));
}

}  // namespace

ClassicSettings& frontSettings() {
    static vastrel::test::TempFolder folder;
    // The variable has to be set before classicSettings() is called here, since that call is what
    // should see the temporary folder. Both statics are made once, so each caller shares one
    // folder and one settings object for the whole run.
    static ClassicSettings& settings = []() -> ClassicSettings& {
        vastrel::test::setVariable("VASTREL_USER_DIR", vastrel::core::pathToUtf8(folder.path()));
        return classicSettings();
    }();
    return settings;
}

// Members are built in the order the header declares them, and that order matters: the Dear ImGui
// context comes before the fonts loaded into it, noAssets before defaults, which takes its path,
// and defaults before the classic fonts made from it.
FrontScene::FrontScene(gfx::Device& device, int width, int height, Widescreen widescreen)
    : textures(device, MediaFiles(VASTREL_TEST_INSTALLATION)),
      context(classicContext()),
      defaults(loadUiFonts(noAssets.path())),
      fonts(loadClassicFonts(defaults, MediaFiles(VASTREL_TEST_INSTALLATION))),
      placement(screenPlacement(width, height, classicLayout(smallScreenLayout()), widescreen, false)) {
    textures.setFilter(gfx::TextureFilter::Nearest);
    frontSettings();
}

FrontScene::~FrontScene() { ImGui::DestroyContext(context); }

// The context points into the scene, at its textures and fonts, so the scene must outlive it.
MenuContext FrontScene::menu(int frame) {
    MenuContext made;
    made.textures = &textures;
    made.fonts = &fonts;
    made.scale = placement.scale;
    made.originX = placement.originX;
    made.originY = placement.originY;
    made.visibleLeft = placement.visibleLeft;
    made.visibleRight = placement.visibleRight;
    // Time follows the frame number and not the clock, so frame 30 is at half a second on any
    // machine and animations match their stored pictures.
    made.time = frame / 60.0;
    made.learning = learning;
    made.learningContent = learningContent;
    made.rules = rules;
    made.app = app;
    return made;
}

// Takes the session by value, so a caller may pass this object's own `session`, as
// runClassicFrames() does. The opener keeps `this`, so the object must stay where it is after the
// call, and ui.session is set before the starting selection, which gets the session through `ui`.
void GameFrames::start(std::unique_ptr<ClassicSession> handed) {
    session = std::move(handed);
    windows.clear();
    main = MainWindow{};
    ui.session = session.get();
    // Kept until no window is being drawn, so that one opened by a window
    // never replaces that window under its own draw.
    ui.opener = [this](ScreenId id, ScreenArgs args) { opening.emplace_back(id, std::move(args)); };
    main.startingSelection(ui);
}

void GameFrames::openWaiting() {
    // The queue is emptied before the loop, so a request made while a screen is being built waits
    // for the next call and doesn't disturb the iteration. With A and B open, a request for A
    // drops the old A and puts the new one on top: B, A. If makeScreen() returns null, the old
    // window is gone all the same.
    for (auto& [id, args] : std::exchange(opening, {})) {
        std::erase_if(windows, [id](OpenWindow const& open) { return open.id == id; });
        if (std::unique_ptr<Screen> made = makeScreen(id, std::move(args))) {
            windows.push_back(OpenWindow{id, std::move(made)});
        }
    }
}

void GameFrames::frame() {
    session->update();
    ui.session = session.get();
    ui.behindTopWindow = covered();
    // Requests that the windows left in the last frame take effect before the main window is
    // drawn.
    main.applyRequests(ui);
    main.draw(ui, covered());
    if (overMain) overMain(ui);
    // Windows the main window has just asked for open here and are drawn in this same frame. Those
    // asked for by a window open after the loop and are first drawn in the next one.
    openWaiting();
    for (std::size_t i = 0; i < windows.size(); ++i) {
        ui.currentScreen = windows[i].id;
        ui.behindTopWindow = i + 1 < windows.size();
        script::UiScope const scope(screenSlug(windows[i].id));
        // A window that returns false is only emptied here and erased after the loop, so the
        // indexes and the size behind behindTopWindow hold for the whole pass.
        if (!windows[i].screen->draw(ui)) windows[i].screen.reset();
    }
    std::erase_if(windows, [](OpenWindow const& open) { return open.screen == nullptr; });
    ui.behindTopWindow = false;
    // Turned into a window request ahead of the second openWaiting(), so the scenario text is open
    // by the end of this frame.
    if (ui.openScenarioText) ui.openScreen(ScreenId::ScenarioText, ScreenArgs{});
    openWaiting();
    ui.openScenarioText = false;
    if (ui.toggleLessonPanel) ++lessonPanelRequests;
    ui.toggleLessonPanel = false;
    // The flag is cleared as it is read, so one request ends one turn. This comes last, when no
    // window is still being drawn from the state that End Turn changes.
    if (std::exchange(ui.endTurnRequested, false)) {
        ++endTurnRequests;
        session->endTurn();
    }
}

FrontRun runClassicFrames(gfx::Device& device, FrontScene& scene, FrontRunner& fronts, GameFrames& game,
                          std::string const& scriptText, std::string const& pictureStem, RunHooks const& hooks) {
    FrontRun run;
    ImGuiIO& io = ImGui::GetIO();
    EXPECT_TRUE(ImGui_ImplSDL3_InitForOther(gfx::test::testWindow()));
    script::setItemRecording(true);
    std::vector<learn::Problem> problems;
    std::optional<script::InputScript> const script = script::parseInputScript(scriptText, "classic.vsc", problems);
    EXPECT_TRUE(script.has_value()) << (problems.empty() ? "" : problems[0].text());
    // EXPECT_TRUE doesn't leave the function, so a script that fails to parse returns here, after
    // undoing the two things started so far. The run then keeps its exit code of 1 and lists no
    // screens.
    if (!script) {
        script::setItemRecording(false);
        ImGui_ImplSDL3_Shutdown();
        return run;
    }
    script::ScriptRunner runner(*script, "pictures");
    MainWindowProbe probe(game);
    probe.gameRunning = true;
    probe.scale = scene.placement.scale;
    probe.origin = script::Point{scene.placement.originX, scene.placement.originY};
    game.ui.textures = game.pictures != nullptr ? game.pictures : &scene.textures;
    game.ui.fonts = &scene.fonts;
    // A session handed in by the test goes through start() as well, to get its main window, opener
    // and selection. The pictures and fonts are set in `ui` before that.
    if (game.session) game.start(std::move(game.session));
    gfx::ImGuiRenderer renderer;
    renderer.init(device);
    gfx::DrawBatch batch(device);
    SDL_WindowID const id = SDL_GetWindowID(gfx::test::testWindow());
    // Dear ImGui takes this position as no mouse at all, so nothing is hovered until the script
    // moves the pointer.
    ImVec2 pointer(-FLT_MAX, -FLT_MAX);
    run.screens.push_back(shown(fronts, game));
    for (int frame = 0; frame < hooks.frames && !runner.failed() && !runner.finished() && !fronts.quitRequested();
         ++frame) {
        // The probe still holds the areas of the previous frame, so a target must have been drawn
        // once before the script can find it.
        script::ScriptFrame const work = runner.step(probe);
        sendScriptEvents(runner, work, id, pointer);

        std::optional<gfx::Extent> const extent = device.beginFrame({0, 0, 0, 1});
        EXPECT_TRUE(extent);
        // Breaks rather than returns, so that the shutdown calls below still run.
        if (!extent) break;
        io.DisplaySize = ImVec2(static_cast<float>(extent->width), static_cast<float>(extent->height));
        io.AddMousePosEvent(pointer.x, pointer.y);
        if (hooks.beforeFrame) hooks.beforeFrame(frame);
        ImGui::NewFrame();
        ImGui::PushFont(scene.fonts.body, 13 * scene.placement.scale);
        if (game.session) {
            game.ui.beginFrame(scene.placement, 1, frame / 60.0, 1.0f / 60, 1);
            if (game.drawMap) {
                // Classic pixels over the whole window.
                ScreenPlacement const& at = scene.placement;
                // With a scale of 1.5 and an originX of 192 in a window 1920 wide, the left edge
                // is at -128 and 1280 classic pixels span the window, which puts classic x 0 at
                // window pixel 192.
                batch.begin(gfx::orthographicTransform(-at.originX / at.scale, -at.originY / at.scale,
                                                       io.DisplaySize.x / at.scale, io.DisplaySize.y / at.scale),
                            *extent, at.scale);
                game.main.draw2D(batch, game.ui);
                batch.submit();
            }
            game.frame();
            publishFrame(game, probe);
            (void)buildHitTestRegions(io.DisplaySize.x, io.DisplaySize.y, 0, 0, true);
        } else {
            fronts.frame(scene.menu(frame));
            // The game is first drawn in the next pass, but shown() already reports "game" at the
            // end of this one.
            if (fronts.session() != nullptr) game.start(fronts.takeSession());
        }
        ImGui::PopFont();
        testing::endScriptFrame(device, renderer, work, pictureStem, run.pictures);
        // Only changes are added, so going from the intro to the settings and back lists "intro"
        // twice. The entry made before the loop keeps back() valid.
        if (shown(fronts, game) != run.screens.back()) run.screens.push_back(shown(fronts, game));
        if (hooks.afterFrame) hooks.afterFrame(frame);
    }
    renderer.shutdown();
    script::setItemRecording(false);
    ImGui_ImplSDL3_Shutdown();
    EXPECT_FALSE(runner.failed()) << runner.failureText();
    run.exitCode = fronts.exitCode();
    return run;
}

std::vector<script::Rect> MainWindowProbe::sectorAreas(script::Target const& target, std::string& error) const {
    return sectorAreasIn(game_->main, game_->ui, placed(), target.text, error);
}

std::vector<script::Rect> MainWindowProbe::systemAreas(script::Target const& target, std::string& error) const {
    return systemAreasIn(game_->main, game_->ui, placed(), target.text, error);
}

std::string MainWindowProbe::placeAt(script::Point point) const {
    // An open window covers the main window, so a point then names no place there; the same goes
    // for a run still on its front screens.
    if (!game_->session || !game_->windows.empty()) return {};
    return mainPlaceAt(game_->main, game_->ui, placed(), point);
}

LayoutInWindow MainWindowProbe::placed() const { return LayoutInWindow{windowScale(), origin.x, origin.y}; }

std::string sectorPoint(game::Sector sector, bool small) {
    ClassicLayout const& layout = classicLayout(small);
    PanelGeometry const geometry = panelsFor(layout, 0, layout.width);
    // Half a sector is added to reach the centre: with a grid origin of 10 and a sectorSize of 20,
    // sector 3 gives 10 + 3.5 * 20 = 80. The result is in classic pixels, cut to whole numbers.
    float const x = geometry.gridOrigin.x + (static_cast<float>(sector.x) + 0.5F) * geometry.sectorSize;
    float const y = geometry.gridOrigin.y + (static_cast<float>(sector.y) + 0.5F) * geometry.sectorSize;
    return core::format("at {},{}", static_cast<int>(x), static_cast<int>(y));
}

std::optional<script::UiItem> itemNamed(std::vector<script::UiItem> const& items, std::string_view text) {
    for (script::UiItem const& item : items) {
        // The first match wins when several items share a text, and a copy is returned, so it
        // stays valid after the list is gone.
        if (script::itemCalled(item, text)) return item;
    }
    return std::nullopt;
}

std::vector<script::UiItem> drawFrontOnce(gfx::Device& device, FrontScene& scene, FrontScreen& screen, bool small,
                                          std::string const& notice) {
    setSmallScreenLayout(small);
    script::setItemRecording(true);
    std::vector<script::UiItem> items;
    std::optional<gfx::Capture> const capture =
        gfx::test::captureImGuiFrames(device, 1024, 768, {0, 0, 0, 1}, 1, [&](int frame) {
            // The scene's own placement is overridden, so item positions come out in classic
            // pixels whatever window size the scene was made for.
            MenuContext menu = scene.menu(frame);
            menu.scale = 1;
            menu.originX = 0;
            menu.originY = 0;
            menu.visibleLeft = 0;
            menu.visibleRight = classicLayout(small).width;
            menu.notice = notice;
            // A screen that asks for another one or for quitting gets a call that does nothing,
            // and stays the screen drawn.
            menu.showFront = [](FrontId) {};
            menu.quit = [] {};
            screen.draw(menu);
            // The items are read only after the next item frame has begun, and copied out because
            // recording is switched off below.
            script::beginItemFrame();
            items = script::recordedItems();
        });
    EXPECT_TRUE(capture);
    script::setItemRecording(false);
    setSmallScreenLayout(false);
    return items;
}

FrontRun runFrontScreens(gfx::Device& device, FrontScene& scene, std::string const& scriptText,
                         std::string const& pictureStem, std::string const& notice) {
    FrontRunner fronts(makeFrontScreen(FrontId::Intro));
    fronts.notice = notice;
    // Starts without a session, so the run begins on the front screens. It lives only as long as
    // this call, and drawMap stays false, so a game reached from here is drawn without its 2D
    // layer.
    GameFrames game;
    return runClassicFrames(device, scene, fronts, game, scriptText, pictureStem);
}

}  // namespace vastrel::client::classic::testing
