#pragma once
// The window tests' stand-in for the classic mode: front screens shown one
// at a time through the front runner and, once a screen hands a game over
// (or a test hands one in), the game: the main window drawn over the
// session every frame, then the in-game windows opened through the UI
// context, bottom to top, the main window covered while any is open. An
// input script drives the frames under the virtual screen; each of its
// screenshots is held against a stored picture. Test-only: the main window
// tests run on it until the classic mode itself runs them.

#include "client/app/ui_fonts.h"
#include "client/classic/front/front_runner.h"
#include "client/classic/front/front_screen.h"
#include "client/classic/kit/classic_fonts.h"
#include "client/classic/kit/classic_layout.h"
#include "client/classic/kit/screen.h"
#include "client/classic/kit/screen_placement.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/main_window/main_window.h"
#include "client/classic/main_window/probe_places.h"
#include "client/classic/session/classic_session.h"
#include "client/classic/settings/classic_settings.h"
#include "client/gfx/device.h"
#include "client/script/test_probe.h"
#include "client/script/ui_items.h"
#include "client/textures/texture_cache.h"
#include "learn/library.h"
#include "support/test_files.h"

#include <imgui.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vastrel::client::classic::testing {

// The classic preferences of a user folder of this run, so that no
// player's own file counts.
ClassicSettings& frontSettings();

// The test installation's pictures and fonts, on a window of that size as
// the placement sets the classic screen in it.
struct FrontScene {
    FrontScene(gfx::Device& device, int width, int height, Widescreen widescreen);
    ~FrontScene();
    FrontScene(FrontScene const&) = delete;
    FrontScene& operator=(FrontScene const&) = delete;

    // The front screens' context of the frame.
    [[nodiscard]] MenuContext menu(int frame);

    TextureCache textures;
    ImGuiContext* context;
    vastrel::test::TempFolder noAssets;
    FontSet defaults;
    ClassicFonts fonts;
    ScreenPlacement placement;
    learn::Library const* learning = nullptr;
    LearningContent const* learningContent = nullptr;  // holds `learning`
    std::shared_ptr<game::Rules const> rules;  // none: no data set
    AppControl* app = nullptr;
};

// A game as the classic mode runs one.
struct GameFrames {
    struct OpenWindow {
        ScreenId id;
        std::unique_ptr<Screen> screen;
    };

    // A fresh main window over the session with its starting selection, and
    // the opener the in-game windows open through.
    void start(std::unique_ptr<ClassicSession> handed);
    // One frame: the session's update, the requests other windows left for
    // the main window, the main window, the open windows, then the requests
    // the main window left (End Turn last).
    void frame();
    [[nodiscard]] bool covered() const noexcept { return !windows.empty(); }
    // The windows asked for since the last call opened, each replacing an
    // open one of its kind.
    void openWaiting();

    // The run fills in the pictures, the fonts and the session; a test may
    // set the rest (the lesson and scenario flags, the program window).
    UiContext ui;
    // The main window's 2D layer (the starmap, the galaxy panel, the frame
    // pictures) drawn under its panels, as the classic mode does.
    bool drawMap = false;
    // The pictures the game draws with; the scene's when none is given.
    TextureCache* pictures = nullptr;
    // Drawn right after the main window each frame, where the classic mode
    // draws its status bars.
    std::function<void(UiContext&)> overMain;
    std::unique_ptr<ClassicSession> session;
    MainWindow main;
    std::vector<OpenWindow> windows;
    std::vector<std::pair<ScreenId, ScreenArgs>> opening;
    int lessonPanelRequests = 0;
    int endTurnRequests = 0;  // each carried out through the session's End Turn
};

// The stand-in's probe: the main window of the game answers the sector and
// system targets and names the place under a point through the classic
// mode's own place queries; the rest as the script tests' probe.
class MainWindowProbe : public script::test::TestProbe {
public:
    explicit MainWindowProbe(GameFrames const& game) : game_(&game) {}

    std::vector<script::Rect> sectorAreas(script::Target const& target, std::string& error) const override;
    std::vector<script::Rect> systemAreas(script::Target const& target, std::string& error) const override;
    // "sector:X,Y", else "system:ID", only while the game shows no window.
    std::string placeAt(script::Point point) const override;

private:
    [[nodiscard]] LayoutInWindow placed() const;

    GameFrames const* game_;
};

struct FrontRun {
    int exitCode = 1;
    std::vector<std::string> screens;  // each change of screen; "game" once a game runs
    std::vector<std::string> pictures;
};

// What a test does around the frames: before each frame is drawn, and
// after it (with its number); at most `frames` frames.
struct RunHooks {
    std::function<void(int)> beforeFrame;
    std::function<void(int)> afterFrame;
    int frames = 400;
};

// The script's frames: its events through Dear ImGui's SDL3 backend, the
// front runner's screen or the game, until the script ends, fails or a
// screen asks to quit. Screenshots are held against
// "{pictureStem}_{name}.png".
FrontRun runClassicFrames(gfx::Device& device, FrontScene& scene, FrontRunner& fronts, GameFrames& game,
                          std::string const& scriptText, std::string const& pictureStem, RunHooks const& hooks = {});

// "at X,Y" of the centre of a sector on the 1024 by 768 classic screen, or
// on the 800 by 600 one when `small`, for the scripts' clicks.
std::string sectorPoint(game::Sector sector, bool small = false);

// The item of that text among `items`; nothing when there is none.
std::optional<script::UiItem> itemNamed(std::vector<script::UiItem> const& items, std::string_view text);

// One frame of the screen with the classic screen (the 800x600 one when
// `small`) at scale 1 in the window's corner, and that notice: the items it
// recorded.
std::vector<script::UiItem> drawFrontOnce(gfx::Device& device, FrontScene& scene, FrontScreen& screen, bool small,
                                          std::string const& notice = {});

// The front screens from the title screen on, with that notice.
FrontRun runFrontScreens(gfx::Device& device, FrontScene& scene, std::string const& scriptText,
                         std::string const& pictureStem, std::string const& notice = {});

}  // namespace vastrel::client::classic::testing
