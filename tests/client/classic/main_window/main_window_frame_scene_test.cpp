// The main window in a real window over a game of the sample data set, run
// by the tests' stand-in for the classic mode: the empty frame with its
// status bar and buttons on the classic screen and widened, held against
// stored pictures; the status buttons' requests; an in-game window of the
// registry covering the main window; and a list shown over it, chosen
// into the next list and cancelled with Escape.
#include "client/classic/main_window_driver.h"
#include "client/classic/session/classic_scenario.h"
#include "client/classic/session_harness.h"
#include "client/sample_game.h"

#include "client/app/mode.h"
#include "client/classic/kit/kit_sounds.h"
#include "client/classic/main_window/main_window.h"
#include "client/classic/main_window/panel_geometry.h"
#include "client/gfx/imgui_scene.h"
#include "client/script/ui_items.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vastrel::client::classic {
namespace {

using testing::FrontRun;
using testing::FrontScene;
using testing::GameFrames;
using testing::RunHooks;

// The human's game of the sample data set, the human at the screen.
std::unique_ptr<ClassicSession> humansGame() {
    // The viewer is looked up and the turn set while the state is still here; the session takes it
    // by move on the last line.
    game::GameState state = testing::sampleGame({testing::kHuman, testing::kComputer}, true);
    game::EmpireId const viewer = testing::firstOfKind(state, testing::kHuman);
    state.turn = 15;
    return testing::makeSession(std::move(state), viewer);
}

// The program window's services, counting the minimise requests.
class CountingApp final : public AppControl {
public:
    // All the overrides except minimizeWindow do nothing or give a fixed answer, so the count is
    // the one thing a test can learn from this class.
    void applyDisplaySettings() override {}
    [[nodiscard]] std::vector<FullscreenMode> fullscreenModes() const override { return {}; }
    [[nodiscard]] std::string rendererInUse() const override { return {}; }
    [[nodiscard]] gfx::Backend backend() const override { return gfx::Backend::OpenGL; }
    [[nodiscard]] float fps() const override { return 60; }
    void minimizeWindow() override { ++minimized; }
    void applyTitleBar() override {}
    [[nodiscard]] std::string titleBarNotice() const override { return {}; }

    int minimized = 0;
};

// A game handed straight to the stand-in, run with the script.
FrontRun runGame(gfx::Device& device, FrontScene& scene, GameFrames& game, std::string const& script,
                 std::string const& stem, RunHooks const& hooks = {}) {
    // The runner needs some front screen, but the session is in place before the first frame, so
    // the Intro screen is never recorded among the screens of the run. The caller owns the
    // GameFrames and can read the window's state after the run.
    FrontRunner fronts(makeFrontScreen(FrontId::Intro));
    game.session = humansGame();
    return testing::runClassicFrames(device, scene, fronts, game, script, stem, hooks);
}

// The recorded item of that label in the last frame.
std::optional<script::UiItem> itemNamed(std::string_view text) {
    // The first match wins, and it is returned as a copy, so a hook can keep it after later frames
    // have recorded their own items.
    for (script::UiItem const& item : script::recordedItems()) {
        if (script::itemCalled(item, text)) return item;
    }
    return std::nullopt;
}

ChoiceList::Choice choice(std::string label, std::function<void()> action, bool current = false,
                          std::string description = {}) {
    // Filling the fields one by one leaves those not named here, such as picture, at their
    // defaults.
    ChoiceList::Choice made;
    made.label = std::move(label);
    made.action = std::move(action);
    made.current = current;
    made.description = std::move(description);
    return made;
}

using MainWindowScene = gfx::test::SizedDeviceTest<1024, 768>;
using WideMainWindowScene = gfx::test::SizedDeviceTest<1600, 900>;

TEST_F(MainWindowScene, TheEmptyFrameMatchesTheStoredPicture) {
    FrontScene scene(*device, 1024, 768, Widescreen::Classic);
    GameFrames game;
    game.ui.scenarioTextAvailable = true;
    FrontRun const run = runGame(*device, scene, game, "wait 4\nscreenshot frame\n", "main_window_1024");
    // One entry for the whole run: the game was there from the start, and no front screen came
    // before it.
    EXPECT_EQ(run.screens, std::vector<std::string>{"game"});
    EXPECT_EQ(run.pictures, std::vector<std::string>{"frame"});
    // The homeworld is selected from the first frame.
    EXPECT_FALSE(game.main.shownSystem.isNone());
    EXPECT_TRUE(game.main.object.has_value());
}

TEST_F(WideMainWindowScene, TheStatusButtonsFollowTheWidenedRightEdge) {
    FrontScene scene(*device, 1600, 900, Widescreen::Extended);
    // On a screen that is not widened the right edge would be the classic one, and the positions
    // below would prove nothing about following it.
    ASSERT_GT(scene.placement.visibleRight, 1024);
    GameFrames game;
    game.ui.lessonRunning = true;
    std::optional<script::UiItem> minimize;
    std::optional<script::UiItem> lesson;
    RunHooks hooks;
    // Each frame overwrites both values, so after the run they hold the items of the last frame,
    // or nothing if that frame did not draw them.
    hooks.afterFrame = [&](int) {
        minimize = itemNamed("##minimize");
        lesson = itemNamed("##lesson");
    };
    FrontRun const run = runGame(*device, scene, game, "wait 4\nscreenshot frame\n", "main_window_1600", hooks);
    EXPECT_EQ(run.pictures, std::vector<std::string>{"frame"});
    ASSERT_TRUE(minimize);
    ASSERT_TRUE(lesson);
    Painter const painter = game.ui.painter();
    // The buttons are measured from 11 units inside the visible edge. A visibleRight of 1200 gives
    // 1189 here: minimise then runs from 1167 to 1187, a square of 20 units, and the lesson button
    // starts at 1147, 20 units further left. The painter turns these layout units into screen
    // pixels for the comparison.
    float const right = scene.placement.visibleRight - 11;
    EXPECT_NEAR(minimize->rect.left, painter.toScreen(right - 22, 7).x, 0.01);
    EXPECT_NEAR(minimize->rect.right, painter.toScreen(right - 2, 27).x, 0.01);
    EXPECT_NEAR(minimize->rect.top, painter.toScreen(0, 7).y, 0.01);
    EXPECT_NEAR(lesson->rect.left, painter.toScreen(right - 42, 7).x, 0.01);
}

TEST_F(MainWindowScene, TheStatusButtonsRaiseTheirRequests) {
    struct Case {
        char const* what;
        bool lesson;
        bool scenario;
        char const* button;
        char const* tag;  // tagged over the second button; none for none
    };
    // The first case sets both flags: a running lesson takes the second button's place even when a
    // scenario text is available.
    std::vector<Case> const cases{
        {"in a lesson the lesson panel", true, true, "##lesson", "status:lesson"},
        {"in a scenario its text", false, true, "##scenario", "status:scenario"},
        {"otherwise minimise alone", false, false, "##minimize", nullptr},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        FrontScene scene(*device, 1024, 768, Widescreen::Classic);
        CountingApp app;
        GameFrames game;
        // The context keeps a bare pointer, so the app has to outlive the run.
        game.ui.app = &app;
        game.ui.lessonRunning = c.lesson;
        game.ui.scenarioTextAvailable = c.scenario;
        // A scenario of one page, for its window to show.
        ClassicScenario scenario;
        scenario.pages.emplace_back();
        game.ui.scenario = c.scenario ? &scenario : nullptr;
        std::vector<std::string> sounds;
        setKitSoundListener([&sounds](std::string_view name) { sounds.emplace_back(name); });
        bool tagged = false;
        bool secondDrawn = false;
        RunHooks hooks;
        hooks.afterFrame = [&](int) {
            // Both flags stay set once any frame has set them, as a later frame may draw something
            // else. The null check has to come first, because comparing a string with a null
            // pointer is undefined.
            for (TagRecord const& tag : game.ui.tags) tagged = tagged || (c.tag != nullptr && tag.text == c.tag);
            secondDrawn = secondDrawn || itemNamed("##lesson") || itemNamed("##scenario");
        };
        // After its own button each case presses minimise. In the third case both clicks land on
        // minimise, which is why two requests are expected there and one in the others.
        std::string const script =
            std::string("wait 2\nclick item \"") + c.button + "\"\nwait 2\nclick item \"##minimize\"\nwait 2\n";
        (void)runGame(*device, scene, game, script, "main_window_buttons", hooks);
        // The listener holds a reference to this case's sounds, so it is taken away before the
        // vector goes out of scope.
        setKitSoundListener({});
        EXPECT_EQ(tagged, c.tag != nullptr);
        EXPECT_EQ(secondDrawn, c.lesson || c.scenario);
        EXPECT_EQ(game.lessonPanelRequests, c.lesson ? 1 : 0);
        // back() needs a window to be there, so emptiness is asked first.
        bool const scenarioOpen = !game.windows.empty() && game.windows.back().id == ScreenId::ScenarioText;
        EXPECT_EQ(scenarioOpen, !c.lesson && c.scenario);
        // The second button sounds once. Minimise makes no sound, as the third case shows: two
        // clicks and an empty list.
        EXPECT_EQ(sounds, c.lesson || c.scenario ? std::vector<std::string>{"button"} : std::vector<std::string>{});
        // The scenario's window lies clear of the buttons, which stay
        // pressable beside it.
        EXPECT_EQ(app.minimized, c.lesson || c.scenario ? 1 : 2);
    }
}

TEST_F(MainWindowScene, AnInGameWindowCoversTheMainWindowAndStopsTheMap) {
    FrontScene scene(*device, 1024, 768, Widescreen::Classic);
    GameFrames game;
    std::vector<bool> covered;  // a window was open as the frame was drawn
    std::vector<bool> mapRan;
    std::vector<bool> locked;
    std::vector<std::size_t> coveredRects;
    RunHooks hooks;
    hooks.beforeFrame = [&](int frame) {
        // The window is opened before covered() is read below, so the entry for this frame tells
        // the state the frame is drawn in.
        if (frame == 3) {
            game.ui.openScreen(ScreenId::EmpireStatus, ScreenArgs{});
            game.openWaiting();
        }
        covered.push_back(game.covered());
    };
    // These values are set by drawing, so they are read after the frame, while covered is read
    // before it. Each hook adds one entry a frame, which lets the vectors be compared index by
    // index.
    hooks.afterFrame = [&](int) {
        mapRan.push_back(game.main.mapInputRan);
        locked.push_back(game.main.panelsLocked);
        coveredRects.push_back(game.ui.coveredRects.size());
    };
    (void)runGame(*device, scene, game,
                  "wait 6\n"
                  "expect window empire-status\n"
                  "screenshot window\n"
                  "click item \"Close\"\n"
                  "wait 3\n",
                  "main_window_covered", hooks);
    EXPECT_TRUE(game.windows.empty());
    // The loop below indexes all the vectors by one frame number, so a difference in length has to
    // end the test here.
    ASSERT_EQ(covered.size(), mapRan.size());
    // A lower bound, so the test does not depend on how many frames the script needs to find and
    // click the Close item.
    EXPECT_GE(std::count(covered.begin(), covered.end(), true), 4);
    ASSERT_FALSE(covered.empty());
    EXPECT_FALSE(covered.back());
    for (std::size_t frame = 0; frame < mapRan.size(); ++frame) {
        SCOPED_TRACE(frame);
        EXPECT_EQ(mapRan[frame], !covered[frame]);
        EXPECT_EQ(locked[frame], covered[frame]);
        // The window covers its own rectangle.
        EXPECT_EQ(coveredRects[frame], covered[frame] ? 1u : 0u);
    }
}

TEST_F(MainWindowScene, AListIsChosenIntoTheNextWithoutAGapAndEscapeCancelsIt) {
    FrontScene scene(*device, 1024, 768, Widescreen::Classic);
    GameFrames game;
    int strategies = 0;
    int cancelled = 0;
    // Each call builds a fresh list. Both counters are captured by reference, so they must live
    // until the run has ended.
    auto const strategyList = [&] {
        ChoiceList next;
        next.title = "Select Strategy";
        next.choices.push_back(choice("Cautious", [&strategies] { ++strategies; }));
        next.choices.push_back(choice("Bold", [&strategies] { ++strategies; }));
        next.onCancel = [&cancelled] { ++cancelled; };
        return next;
    };
    std::optional<game::ObjectId> selectedBefore;
    std::uint64_t serialBefore = 0;
    RunHooks hooks;
    hooks.beforeFrame = [&](int frame) {
        // The list is put up once. Doing so on later frames would bring it back after it had been
        // chosen from or cancelled.
        if (frame != 2) return;
        selectedBefore = game.main.object;
        serialBefore = game.main.selectionSerial;
        ChoiceList first;
        first.title = "Select Formation";
        first.prompt = "Home Guard";
        // The three rows differ in kind, so the stored picture covers each: one without an action,
        // one marked as current with a description, and one with a picture.
        first.choices.push_back(choice("Formations", {}));
        // This action assigns a new list to the member that held its own list. Whatever runs an
        // action must therefore not clear choiceList afterwards, or the second list would be lost.
        first.choices.push_back(
            choice("Line", [&game, strategyList] { game.main.choiceList = strategyList(); }, true, "Side by side"));
        ChoiceList::Choice wedge = choice("Wedge", [] {});
        wedge.picture = scene.textures.region("Pictures/Game/Buttons/Close.bmp", 40, 0, 20, 20, false);
        first.choices.push_back(wedge);
        first.onCancel = [&cancelled] { ++cancelled; };
        game.main.choiceList = std::move(first);
    };
    std::vector<std::string> titles;  // the list shown after each frame; empty for none
    std::vector<bool> locked;
    std::vector<bool> mapRan;
    hooks.afterFrame = [&](int) {
        // An empty string stands for no list, which works because both lists here have titles.
        titles.push_back(game.main.choiceList ? game.main.choiceList->title : "");
        locked.push_back(game.main.panelsLocked);
        mapRan.push_back(game.main.mapInputRan);
    };
    std::vector<std::string> sounds;
    setKitSoundListener([&sounds](std::string_view name) { sounds.emplace_back(name); });
    FrontRun const run = runGame(*device, scene, game,
                                 "wait 4\n"
                                 "screenshot first\n"
                                 "click item \"Line\"\n"
                                 "wait 2\n"
                                 "key Escape\n"
                                 "wait 2\n",
                                 "main_window_list", hooks);
    setKitSoundListener({});
    EXPECT_EQ(run.pictures, std::vector<std::string>{"first"});
    // From its first frame to Escape a list stands every frame: the second
    // follows the first with no frame between.
    auto const first = std::ranges::find(titles, "Select Formation");
    auto const second = std::ranges::find(titles, "Select Strategy");
    ASSERT_NE(first, titles.end());
    ASSERT_NE(second, titles.end());
    // The range stops before the first "Select Strategy". A frame without a list between the two
    // would leave an empty title in it and fail the check.
    EXPECT_TRUE(std::all_of(first, second, [](std::string const& title) { return title == "Select Formation"; }));
    // The search starts at the second list, since the frames before the first list have empty
    // titles too.
    auto const gone = std::find(second, titles.end(), "");
    ASSERT_NE(gone, titles.end());
    EXPECT_TRUE(std::all_of(gone, titles.end(), [](std::string const& title) { return title.empty(); }));
    EXPECT_EQ(strategies, 0);
    // Both lists count into the same variable, so 1 means that Escape cancelled the second and
    // that choosing "Line" did not cancel the first.
    EXPECT_EQ(cancelled, 1);
    // One sound comes from choosing "Line" and one from Escape.
    EXPECT_EQ(sounds, (std::vector<std::string>{"close", "close"}));
    // Escape took the list, not the selection.
    EXPECT_EQ(game.main.object, selectedBefore);
    // The object alone could be the same after being dropped and selected again, so the serial is
    // compared as well.
    EXPECT_EQ(game.main.selectionSerial, serialBefore);
    // While a list stands the panels are locked and the map takes nothing.
    for (std::size_t frame = 0; frame < titles.size(); ++frame) {
        SCOPED_TRACE(frame);
        // Titles are noted after a frame, but the locks are decided while it is drawn. On the
        // frame that takes the list away the title is already empty and the panels are still
        // locked, so the frame before is looked at too: if frame 8 ends with a list and frame 9
        // without, frame 9 counts as shown.
        bool const shown = !titles[frame].empty() || (frame > 0 && !titles[frame - 1].empty());
        EXPECT_EQ(locked[frame], shown);
        EXPECT_EQ(mapRan[frame], !shown);
    }
}

// A front screen that hands its game over on its second frame, as the
// screens that start games do.
class HandingOver final : public FrontScreen {
public:
    explicit HandingOver(std::unique_ptr<ClassicSession> game) : game_(std::move(game)) {}
    void draw(MenuContext& menu) override {
        // The count goes up on every draw and matches 2 once, so the moved-out session is never
        // handed over twice. If startGame is not set on that frame, the game stays here.
        if (++frames_ == 2 && menu.startGame) menu.startGame(std::move(game_));
    }

private:
    std::unique_ptr<ClassicSession> game_;
    int frames_ = 0;
};

TEST_F(MainWindowScene, AGameTheHarnessPlayedIsHandedOverByAFrontScreenAndDrawn) {
    std::unique_ptr<ClassicSession> played = humansGame();
    testing::PlayedGame seen;
    testing::watchGame(*played, seen);
    std::int32_t const turn = played->state.turn;
    ASSERT_TRUE(testing::playRound(*played, seen));
    ASSERT_GT(played->state.turn, turn);
    // Noted before the session is moved away, so the test can tell that the very same object
    // arrives and not a rebuilt one.
    ClassicSession const* const handed = played.get();

    FrontScene scene(*device, 1024, 768, Widescreen::Classic);
    FrontRunner fronts(std::make_unique<HandingOver>(std::move(played)));
    GameFrames game;
    bool dated = false;  // the status bar drew the game's date
    RunHooks hooks;
    hooks.afterFrame = [&](int) {
        // It is enough that one frame drew the date; the flag stays set from then on.
        for (TagRecord const& tag : game.ui.tags) dated = dated || tag.text == "status:date";
    };
    FrontRun const run =
        testing::runClassicFrames(*device, scene, fronts, game, "wait 5\n", "main_window_handed", hooks);
    // The handing screen goes by "other" and is listed once, although it draws two frames.
    EXPECT_EQ(run.screens, (std::vector<std::string>{"other", "game"}));
    ASSERT_EQ(game.session.get(), handed);
    EXPECT_FALSE(game.main.shownSystem.isNone());
    EXPECT_TRUE(dated);
    EXPECT_FALSE(game.main.sectorList.empty());
}

}  // namespace
}  // namespace vastrel::client::classic
