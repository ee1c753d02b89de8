// The front screens in a real window, run as the classic mode will run
// them: the title screen on the test installation's pictures at 1024x768
// and widened at 1600x900, held against stored pictures, an input script
// that opens the placeholder screens and comes back, and "Quit Game", which
// ends the run with exit code 0; then the title screen's layout on the
// small classic screen and the menu window's placement.
#include "client/classic/classic_layout.h"
#include "client/classic/classic_settings.h"
#include "client/classic/front_placeholder.h"
#include "client/classic/front_runner.h"
#include "client/classic/intro_screen.h"
#include "client/classic/menu_window.h"
#include "client/classic/screen_placement.h"
#include "client/gfx/imgui_renderer.h"
#include "client/gfx/imgui_scene.h"
#include "client/gfx/stored_picture.h"
#include "client/script/script_runner.h"
#include "client/script/sdl_events.h"
#include "client/script/test_probe.h"
#include "client/script/ui_items.h"
#include "client/texture_cache.h"
#include "client/ui_fonts.h"
#include "learn/library.h"
#include "support/test_files.h"

#include "classic_imgui_context.h"
#include "script_events.h"

#include <SDL3/SDL.h>
#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_impl_sdl3.h>

#include <algorithm>
#include <cfloat>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vastrel::client::classic {
namespace {

// The classic preferences of a user folder of this run, so that no
// player's own file counts.
ClassicSettings& frontSettings() {
    // Both statics are built once, on the first call, and the folder comes first because the
    // initialiser below reads its path. They live to the end of the program, so every test in the
    // process shares one settings object, and a field one test changes keeps its value for the
    // next.
    static test::TempFolder folder;
    // The variable has to be set before classicSettings() is called here, so both steps sit in one
    // initialiser that runs a single time.
    static ClassicSettings& settings = []() -> ClassicSettings& {
        ::setenv("VASTREL_USER_DIR", folder.path().c_str(), 1);
        return classicSettings();
    }();
    return settings;
}

using testing::classicContext;

// The test installation's pictures and fonts, and the menu context of a
// window of that size.
struct FrontScene {
    // Members are initialised in the order they are declared, not as listed here: the context is
    // made before any font is loaded, noAssets exists before its path is read, and fonts comes
    // after the defaults it falls back on. Keep that order when adding a member.
    FrontScene(gfx::Device& device, int width, int height, Widescreen widescreen)
        : textures(device, MediaFiles(VASTREL_TEST_INSTALLATION)),
          context(classicContext()),
          defaults(loadUiFonts(noAssets.path())),
          fonts(loadClassicFonts(defaults, MediaFiles(VASTREL_TEST_INSTALLATION))),
          placement(screenPlacement(width, height, classicLayout(smallScreenLayout()), widescreen, false)) {
        textures.setFilter(gfx::TextureFilter::Nearest);
        // Called for its effect alone: the user folder is in place before a screen of this scene
        // is drawn.
        frontSettings();
    }
    // The body runs before the members are destroyed, so the context goes first, while the
    // textures and font sets still exist. Copying is deleted because two copies would destroy the
    // same context twice.
    ~FrontScene() { ImGui::DestroyContext(context); }
    FrontScene(FrontScene const&) = delete;
    FrontScene& operator=(FrontScene const&) = delete;

    // Built anew for each frame. It holds pointers to the scene's textures, fonts and library, so
    // it must not outlive the scene.
    [[nodiscard]] MenuContext menu(int frame) {
        MenuContext made;
        made.textures = &textures;
        made.fonts = &fonts;
        made.scale = placement.scale;
        made.originX = placement.originX;
        made.originY = placement.originY;
        made.visibleLeft = placement.visibleLeft;
        made.visibleRight = placement.visibleRight;
        // Time comes from the frame number and not from a clock: frame 30 is always 0.5 seconds.
        // Anything animated by it looks the same in each run, which the stored pictures depend on.
        made.time = frame / 60.0;
        made.learning = learning;
        return made;
    }

    TextureCache textures;
    ImGuiContext* context;
    test::TempFolder noAssets;
    FontSet defaults;
    ClassicFonts fonts;
    ScreenPlacement placement;
    // Not owned. A test that sets it must keep the library alive for as long as frames are drawn.
    learn::Library const* learning = nullptr;
};

// The slug of the placeholder shown, or "intro".
std::string shown(FrontScreen const* screen) {
    // A dynamic_cast of a null pointer gives null, so no screen at all reads as "other", as does a
    // screen of a further type.
    if (auto const* placeholder = dynamic_cast<FrontPlaceholder const*>(screen)) return placeholder->slug();
    return dynamic_cast<IntroScreen const*>(screen) != nullptr ? "intro" : "other";
}

struct FrontRun {
    // Starts as a failure, so a run that returns early, on a script that does not parse, cannot
    // pass a check for exit code 0.
    int exitCode = 1;
    std::vector<std::string> screens;  // each change of screen
    std::vector<std::string> pictures;
};

// The small front-screen runner of the tests: the title screen first, the
// script's events through Dear ImGui's SDL3 backend, the requests carried
// out after each draw, until the script ends or a screen asks to quit.
FrontRun runFrontScreens(gfx::Device& device, FrontScene& scene, std::string const& scriptText,
                    std::string const& pictureStem, std::string const& notice = {}) {
    FrontRun run;
    ImGuiIO& io = ImGui::GetIO();
    EXPECT_TRUE(ImGui_ImplSDL3_InitForOther(gfx::test::testWindow()));
    script::setItemRecording(true);
    std::vector<learn::Problem> problems;
    std::optional<script::InputScript> const script = script::parseInputScript(scriptText, "front.vsc", problems);
    // EXPECT is used throughout, with a return or break by hand, because the ASSERT macros need a
    // function that returns void.
    EXPECT_TRUE(script.has_value()) << (problems.empty() ? "" : problems[0].text());
    if (!script) return run;
    script::ScriptRunner runner(*script, "pictures");
    script::test::TestProbe probe;
    probe.gameRunning = true;
    FrontRunner fronts(makeFrontScreen(FrontId::Intro));
    fronts.notice = notice;
    gfx::ImGuiRenderer renderer;
    renderer.init(device);
    SDL_WindowID const id = SDL_GetWindowID(gfx::test::testWindow());
    // Dear ImGui takes -FLT_MAX as "no mouse", so nothing is hovered until the script moves the
    // pointer. The position is kept outside the loop and is sent again every frame.
    ImVec2 pointer(-FLT_MAX, -FLT_MAX);
    run.screens.push_back(shown(fronts.current()));
    // The bound of 400 frames ends a run in which no screen asks to quit; the scripts therefore
    // finish with "Quit Game".
    for (int frame = 0; frame < 400 && !runner.failed() && !fronts.quitRequested(); ++frame) {
        // The step comes before this frame is drawn, so the script can only find items that
        // earlier frames recorded. That is why the scripts wait a few frames before a click and
        // after each change of screen.
        script::ScriptFrame const work = runner.step(probe);
        testing::sendScriptEvents(runner, work, id, pointer);

        std::optional<gfx::Extent> const extent = device.beginFrame({0, 0, 0, 1});
        EXPECT_TRUE(extent);
        if (!extent) break;
        // The SDL3 backend's own NewFrame is not called here, so the display size and the mouse
        // position are supplied by hand, and the real pointer is not polled.
        io.DisplaySize = ImVec2(static_cast<float>(extent->width), static_cast<float>(extent->height));
        io.AddMousePosEvent(pointer.x, pointer.y);
        ImGui::NewFrame();
        ImGui::PushFont(scene.fonts.body, 13 * scene.placement.scale);
        fronts.frame(scene.menu(frame));
        ImGui::PopFont();
        // Comes after the drawing, and closes this frame's list of items so that the next step can
        // look them up.
        script::beginItemFrame();
        ImGui::Render();
        renderer.render(ImGui::GetDrawData());
        // The capture must be asked for before endFrame and can be taken only after it.
        if (!work.screenshots.empty()) device.requestCapture();
        device.endFrame();
        for (std::filesystem::path const& picture : work.screenshots) {
            std::optional<gfx::Capture> const capture = device.takeCapture();
            EXPECT_TRUE(capture) << picture;
            if (!capture) continue;
            // The name joins the run's stem and the script's: "front_title_1024" and "screenshot
            // title" give front_title_1024_title.png.
            std::string const name = pictureStem + "_" + picture.stem().string() + ".png";
            gfx::test::expectStoredPicture(*capture, name, "client/classic/" + name);
            // Listed only once a capture was there to compare, so a test that checks this list
            // also proves that the screenshot step was reached.
            run.pictures.push_back(picture.stem().string());
        }
        // Read after the frame, since a click may have replaced the screen during it. Frames that
        // stay on the same screen add nothing.
        if (shown(fronts.current()) != run.screens.back()) run.screens.push_back(shown(fronts.current()));
    }
    // The renderer and the backend both belong to the current context, so they are shut down here,
    // before the scene's destructor destroys it.
    renderer.shutdown();
    script::setItemRecording(false);
    ImGui_ImplSDL3_Shutdown();
    EXPECT_FALSE(runner.failed()) << runner.failureText();
    run.exitCode = fronts.exitCode();
    return run;
}

// The title is captured before the click, while the screen is still up. The last wait gives the
// click frames in which to take effect; the loop stops as soon as the quit is requested.
constexpr char const* kShowAndQuit =
    "wait 4\n"
    "screenshot title\n"
    "click item \"Quit Game\"\n"
    "wait 3\n";

using TitleScreen1024 = gfx::test::SizedDeviceTest<1024, 768>;

using TitleScreen1600 = gfx::test::SizedDeviceTest<1600, 900>;

TEST_F(TitleScreen1024, ShowsTheMenuAndTheTutorialHintAndQuits) {
    FrontScene scene(*device, 1024, 768, Widescreen::Classic);
    learn::Library library;
    // One empty tutorial is enough to make the library non-empty.
    library.tutorials.emplace_back();
    scene.learning = &library;
    // The settings are shared by the tests, so a saved game named by another test could change the
    // picture.
    frontSettings().last_saved.clear();
    FrontRun const run = runFrontScreens(*device, scene, kShowAndQuit, "front_title_1024");
    EXPECT_EQ(run.pictures, (std::vector<std::string>{"title"}));
    EXPECT_EQ(run.exitCode, 0);
}

TEST_F(TitleScreen1600, WidensTheStripShowsTheNoticeAndQuits) {
    FrontScene scene(*device, 1600, 900, Widescreen::Extended);
    // A negative left edge shows that the visible area reaches past the menu's origin. A 4:3 area
    // 900 high is 1200 wide, which leaves 400 pixels of this window to spare. Without the widening
    // the picture would test nothing new, so the test stops here.
    ASSERT_LT(scene.placement.visibleLeft, 0);
    FrontRun const run = runFrontScreens(*device, scene, kShowAndQuit, "front_title_1600",
                                    "Your mods could not be loaded: Vastrel started without them (see Mods).");
    EXPECT_EQ(run.pictures, (std::vector<std::string>{"title"}));
    EXPECT_EQ(run.exitCode, 0);
}

TEST_F(TitleScreen1024, ThePlaceholdersOpenAndBackReturnsToTheTitle) {
    FrontScene scene(*device, 1024, 768, Widescreen::Classic);
    FrontRun const run = runFrontScreens(*device, scene,
                                    "wait 3\n"
                                    "click item \"New Game\"\n"
                                    "wait 3\n"
                                    "screenshot setup\n"
                                    "click item \"Back\"\n"
                                    "wait 3\n"
                                    "click item \"Tutorial\"\n"
                                    "wait 3\n"
                                    "click item \"Back\"\n"
                                    "wait 3\n"
                                    "click item \"Mods\"\n"
                                    "wait 3\n"
                                    "click item \"mods:close\"\n"
                                    "wait 3\n"
                                    "click item \"Quit Game\"\n"
                                    "wait 3\n",
                                    "front_placeholder");
    // Each way back adds another "intro", so three visits make seven entries. The slugs differ
    // from the button texts: "New Game" opens "gamesetup" and "Tutorial" opens "learn". Quitting
    // changes no screen and adds none.
    EXPECT_EQ(run.screens,
              (std::vector<std::string>{"intro", "gamesetup", "intro", "learn", "intro", "mods", "intro"}));
    EXPECT_EQ(run.exitCode, 0);
}

// The recorded item of that text in the last frame.
std::optional<script::UiItem> itemNamed(std::string_view text) {
    for (script::UiItem const& item : script::recordedItems()) {
        // The first match wins, and it is returned as a copy, so it stays valid when the next
        // frame records anew.
        if (script::itemCalled(item, text)) return item;
    }
    return std::nullopt;
}

// One frame of the title screen with a menu context on the classic screen
// at scale 1, its items recorded.
void drawTitleOnce(gfx::Device& device, FrontScene& scene, IntroScreen& intro, std::string const& notice) {
    // Left on at the end, so that the caller can read the items; the caller switches it off.
    script::setItemRecording(true);
    std::optional<gfx::Capture> const capture =
        gfx::test::captureImGuiFrames(device, 1024, 768, {0, 0, 0, 1}, 1, [&](int frame) {
            MenuContext menu = scene.menu(frame);
            // Overrides the scene's placement, so that one menu unit is one pixel and the recorded
            // rectangles can be compared with plain layout numbers.
            menu.scale = 1;
            menu.originX = 0;
            menu.originY = 0;
            menu.visibleLeft = 0;
            menu.visibleRight = 800;
            menu.notice = notice;
            // menu() leaves these callbacks unset, and no FrontRunner takes part here, so they are
            // given bodies that do nothing.
            menu.showFront = [](FrontId) {};
            menu.quit = [] {};
            intro.draw(menu);
            script::beginItemFrame();
        });
    EXPECT_TRUE(capture);
}

TEST_F(TitleScreen1024, TheSmallLayoutMovesAllButTheExtrasUp) {
    FrontScene scene(*device, 1024, 768, Widescreen::Classic);
    frontSettings().last_saved.clear();
    IntroScreen intro;
    intro.resumeError = "The game could not be opened.";
    struct Seen {
        script::UiItem quickStart;
        script::UiItem resume;
        script::UiItem extras;
        script::UiItem notice;
    };
    auto const look = [&](bool small) {
        // The flag is global. It is set only around the drawing and put back at once, so that
        // later tests find the large layout.
        setSmallScreenLayout(small);
        drawTitleOnce(*device, scene, intro, "Your mods could not be loaded.");
        setSmallScreenLayout(false);
        Seen seen;
        for (auto [text, into] : {std::pair{"Quick Start", &seen.quickStart}, std::pair{"Resume Game", &seen.resume},
                                  std::pair{"Multiplayer", &seen.extras}, std::pair{"intro-error", &seen.notice}}) {
            std::optional<script::UiItem> const item = itemNamed(text);
            EXPECT_TRUE(item) << text;
            // A missing item fails the check above and leaves its default value, so the remaining
            // items are still examined.
            if (item) *into = *item;
        }
        // itemNamed stops at the first match, so a second box would go unnoticed without this
        // count.
        EXPECT_EQ(std::count_if(script::recordedItems().begin(), script::recordedItems().end(),
                                [](script::UiItem const& item) { return item.text == "intro-error"; }),
                  1);
        return seen;
    };
    Seen const large = look(false);
    Seen const small = look(true);
    script::setItemRecording(false);
    // 168 is the difference between the layouts' heights, 768 - 600. Large minus small is positive
    // because the small layout's items lie higher.
    EXPECT_FLOAT_EQ(large.quickStart.rect.top - small.quickStart.rect.top, 168);
    EXPECT_FLOAT_EQ(large.notice.rect.top - small.notice.rect.top, 168);
    EXPECT_FLOAT_EQ(large.extras.rect.top, small.extras.rect.top);
    EXPECT_FLOAT_EQ(large.quickStart.rect.left, 12);
    // The mode's notice and the resume error: two lines in one box.
    EXPECT_GT((large.notice.rect.bottom - large.notice.rect.top), 2 * 13.0f);
    // With last_saved cleared there is no game to resume: the item is still drawn and recorded,
    // but disabled.
    EXPECT_NE(large.resume.flags & script::kUiItemDisabled, 0U);
}

TEST_F(TitleScreen1024, TheMenuWindowsTitleSitsAtTheMenusCorner) {
    FrontScene scene(*device, 1024, 768, Widescreen::Classic);
    std::optional<ImVec2> title;
    std::optional<gfx::Capture> const capture =
        gfx::test::captureImGuiFrames(*device, 1024, 768, {0, 0, 0, 1}, 2, [&](int frame) {
            MenuContext menu = scene.menu(frame);
            MenuWindow window(menu, "Game Setup###gamesetup", "Game Setup", MenuDecoration::StarPlanet);
            // Set again in each of the two frames, so the value checked is that of the last frame
            // in which the window was open.
            if (window.open) title = window.toScreen(ImVec2(1, 1));
        });
    ASSERT_TRUE(capture);
    ASSERT_TRUE(title);
    Painter const painter = scene.menu(0).painter();
    // The point (1, 1) of the window is expected at (113, 85) of the menu, which puts the window's
    // corner at (112, 84). Both sides go through the same placement, so the check does not depend
    // on the scale.
    EXPECT_FLOAT_EQ(title->x, painter.toScreen(113, 85).x);
    EXPECT_FLOAT_EQ(title->y, painter.toScreen(113, 85).y);
}

}  // namespace
}  // namespace vastrel::client::classic
