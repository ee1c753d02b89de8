// The Settings front screen in a real window, started by its name through
// the front-screen runner: an input script walks the five pages, gives the
// designs Ctrl+K on the Controls page (settings.toml then holds it), starts
// a capture that Escape cancels without leaving, leaves with Escape, comes
// back on Graphics and leaves through Back. The pages are held against
// stored pictures. Then the window's place on both classic screens, and the
// screen without window services or a data set.
#include "client/classic/front/settings_front_screen.h"
#include "client/gfx/imgui_scene.h"
#include "client/input/key_actions.h"
#include "client/input/mod_keys.h"
#include "client/script/ui_items.h"
#include "client/settings/settings.h"
#include "client/settings/user_paths.h"
#include "support/test_files.h"

#include "client/classic/main_window_driver.h"
#include "client/sample_game.h"
#include "client/settings_page_driver.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace vastrel::client::classic {
namespace {

namespace fs = std::filesystem;
using testing::drawFrontOnce;
using testing::FrontRun;
using testing::FrontScene;
using testing::GameFrames;
using testing::itemNamed;
using testing::RunHooks;
using testing::runClassicFrames;

using SettingsScreen1024 = gfx::test::SizedDeviceTest<1024, 768>;

// Default settings, no mod actions and no settings file before and after,
// in the user folder of this run.
struct FreshSettings {
    // The result of frontSettings is dropped. The call comes before reset, which overwrites the
    // settings in memory and deletes the file at settingsPath().
    FreshSettings() {
        (void)testing::frontSettings();
        reset();
    }
    // Runs on an early return from a failed ASSERT too, so changed keys or mod actions do not
    // reach the next test.
    ~FreshSettings() { reset(); }
    // A copy would reset the shared settings when it was destroyed, possibly in the middle of a
    // test.
    FreshSettings(FreshSettings const&) = delete;
    FreshSettings& operator=(FreshSettings const&) = delete;

    // Clears the settings in memory, the mod key actions and the file, since clearing one leaves
    // the others standing. The error_code overload keeps a failed removal from throwing, which
    // inside the destructor would end the program.
    static void reset() {
        settings() = Settings{};
        setModKeyBindings({});
        std::error_code ignored;
        fs::remove(settingsPath(), ignored);
    }
};

// A change of what the frames showed: the screen and, on the Settings
// screen, its page and whether a key capture was under way.
struct Shown {
    std::string screen;
    // Counts from 0 in the order Graphics, Controls, Sound, Modding, Files; -1 stands for a frame
    // on which another screen was current.
    std::int32_t page = -1;
    bool capturing = false;

    // Comparing all three fields lets the recorder drop repeated states and lets a test compare
    // the whole sequence at once.
    friend bool operator==(Shown const&, Shown const&) = default;
};

struct SettingsRun {
    FrontRun run;
    std::vector<Shown> shown;
};

// The script over the runner started on "settings"; `each` runs after
// every frame.
SettingsRun runSettings(gfx::Device& device, FrontScene& scene, std::string const& script, std::string const& stem,
                        std::function<void()> const& each = {}) {
    // The runner, the game frames and the result live in this function, and the hook refers to
    // them; that holds because the frames have all run when runClassicFrames returns.
    FrontRunner fronts(frontScreenByName("settings"));
    EXPECT_NE(dynamic_cast<SettingsFrontScreen*>(fronts.current()), nullptr);
    GameFrames game;
    SettingsRun result;
    RunHooks hooks;
    hooks.afterFrame = [&](int) {
        Shown now;
        // The current screen is looked up anew on each call, because leaving and coming back
        // replaces it and an older pointer would dangle.
        if (auto const* screen = dynamic_cast<SettingsFrontScreen const*>(fronts.current())) {
            now = Shown{"settings", screen->page, screen->pageState.capturing()};
        } else {
            now.screen = "elsewhere";
        }
        // Adds an entry just when the state differs from the last one. Three frames on Graphics
        // give a single {"settings", 0, false}, so the script's waits can change length without
        // changing the expected list.
        if (result.shown.empty() || result.shown.back() != now) result.shown.push_back(now);
        // Comes after the state was recorded and may be empty, in which case calling it would
        // throw.
        if (each) each();
    };
    result.run = runClassicFrames(device, scene, fronts, game, script, stem, hooks);
    return result;
}

TEST_F(SettingsScreen1024, AScriptWalksThePagesRebindsAKeyAndLeavesTwice) {
    // Declared before the scene, so the settings are at their defaults when the scene is made and
    // are reset after it is gone.
    FreshSettings fresh;
    test::FakeApp app;
    FrontScene scene(*device, 1024, 768, Widescreen::Classic);
    // The scene keeps a pointer, so the app is declared earlier and outlives it.
    scene.app = &app;
    scene.rules = testing::sharedSampleRules();
    // Clicking F3 starts a capture and Ctrl+K ends it with a new binding; the long text clicked
    // next is the message that "Scrap facilities" lost that key. Clicking Ctrl+K starts a second
    // capture, which the first Escape ends, while the later Escape on Files, with no capture under
    // way, leaves the screen. The second visit begins from the intro's Settings item.
    SettingsRun const run = runSettings(*device, scene,
                                        "wait 3\n"
                                        "screenshot graphics\n"
                                        "click item Controls\n"
                                        "wait 3\n"
                                        "click item F3\n"
                                        "key Ctrl+K\n"
                                        "click item \"Ctrl+K was also used by \\\"Scrap facilities\\\"; that "
                                        "binding was removed.\"\n"
                                        "screenshot controls\n"
                                        "click item Ctrl+K\n"
                                        "wait 2\n"
                                        "key Escape\n"
                                        "wait 2\n"
                                        "click item Sound\n"
                                        "wait 2\n"
                                        "screenshot sound\n"
                                        "click item Modding\n"
                                        "wait 2\n"
                                        "screenshot modding\n"
                                        "click item Files\n"
                                        "wait 2\n"
                                        "key Escape\n"
                                        "wait 3\n"
                                        "click item Settings\n"
                                        "wait 3\n"
                                        "click item settings:close\n"
                                        "wait 3\n",
                                        "settings_front");
    EXPECT_EQ(run.run.pictures, (std::vector<std::string>{"graphics", "controls", "sound", "modding"}));
    // Both ways out lead to the intro. The first Escape adds no entry here, which shows that it
    // ended the capture without closing the screen.
    EXPECT_EQ(run.run.screens, (std::vector<std::string>{"settings", "intro", "settings", "intro"}));
    // The capture Escape ended stayed on the Controls page; the screen made
    // anew starts on Graphics.
    EXPECT_EQ(run.shown, (std::vector<Shown>{{"settings", 0, false},
                                             {"settings", 1, false},
                                             {"settings", 1, true},
                                             {"settings", 1, false},
                                             {"settings", 1, true},
                                             {"settings", 1, false},
                                             {"settings", 2, false},
                                             {"settings", 3, false},
                                             {"settings", 4, false},
                                             {"elsewhere", -1, false},
                                             {"settings", 0, false},
                                             {"elsewhere", -1, false}}));
    // The first flag of the chord is Ctrl. This checks the settings in memory, and the lines below
    // check that the change also reached the file.
    EXPECT_EQ(settings().keys[KeyAction::Designs].primary, (KeyChord{ImGuiKey_K, true, false, false}));
    std::string const saved = vastrel::test::readFile(settingsPath());
    EXPECT_NE(saved.find("designs = [ 'Ctrl+K', '(none)' ]"), std::string::npos) << saved;
    // Each action has two places for keys. Taking Ctrl+K away leaves "Scrap facilities" with both
    // empty, and that loss must be saved along with the new binding.
    EXPECT_NE(saved.find("scrap_facilities = [ '(none)', '(none)' ]"), std::string::npos) << saved;
}

TEST_F(SettingsScreen1024, WithoutWindowServicesOrRulesTheGraphicsPageIsEmptyAndModKeysStay) {
    FreshSettings fresh;
    // The action suggests F11, which "Empire status" already uses, so the Controls page has to
    // list it with a note instead of giving it the key.
    std::vector<ModKeyAction> const actions{{"ledger:panel:ledger", "Ledger", "Show or hide the panel Ledger", "F11"}};
    // Must follow FreshSettings, whose reset empties the list of mod actions.
    setModKeyBindings(actions);
    // Neither `app` nor `rules` is set on this scene, unlike in the test above; that is the case
    // under test.
    FrontScene scene(*device, 1024, 768, Widescreen::Classic);
    bool graphicsDrawn = false;
    bool modActionListed = false;
    SettingsRun const run = runSettings(*device, scene,
                                        "wait 3\n"
                                        "click item Controls\n"
                                        "wait 3\n"
                                        "click item Files\n"
                                        "wait 3\n"
                                        "click item Back\n"
                                        "wait 3\n",
                                        "settings_bare", [&] {
                                            std::vector<script::UiItem> const& items = script::recordedItems();
                                            // Gathered with |= over the frames: one frame showing
                                            // the button is enough to fail the test, and one frame
                                            // listing the mod action is enough to pass it,
                                            // whichever page is open at the end.
                                            graphicsDrawn |= itemNamed(items, "Apply display").has_value();
                                            modActionListed |=
                                                itemNamed(items, "Suggests F11: not used, F11 is the key of "
                                                                 "Empire status.")
                                                    .has_value();
                                        });
    EXPECT_EQ(run.run.screens, (std::vector<std::string>{"settings", "intro"}));
    EXPECT_FALSE(graphicsDrawn);
    EXPECT_TRUE(modActionListed);
    // The form with four iterators compares lengths too, so an action dropped or added by the
    // screen fails as well as a changed one.
    EXPECT_TRUE(std::equal(actions.begin(), actions.end(), modKeyBindings().begin(), modKeyBindings().end()));
}

TEST_F(SettingsScreen1024, TheWindowIsCentredOnBothClassicScreens) {
    FreshSettings fresh;
    FrontScene scene(*device, 1024, 768, Widescreen::Classic);
    struct Case {
        bool small;
        float left;
        float top;
    };
    // With equal margins, 1024 - 2 * 122 = 780 and 768 - 2 * 146 = 476 give the window's size. The
    // same size with margins of 10 and 62 fills 800 by 600, the small screen.
    for (Case const c : {Case{false, 122, 146}, Case{true, 10, 62}}) {
        // A new screen for each case, so no position or page carries over from the other size.
        SettingsFrontScreen screen;
        // Held by value, so the item stays valid after the list returned by drawFrontOnce is gone.
        std::optional<script::UiItem> const window =
            itemNamed(drawFrontOnce(*device, scene, screen, c.small), "window:settings");
        // Stops before the lines below read through an empty optional.
        ASSERT_TRUE(window) << c.small;
        EXPECT_FLOAT_EQ(window->rect.left, c.left) << c.small;
        EXPECT_FLOAT_EQ(window->rect.top, c.top) << c.small;
        EXPECT_FLOAT_EQ(window->rect.right - window->rect.left, kSettingsWindowWidth);
        EXPECT_FLOAT_EQ(window->rect.bottom - window->rect.top, kSettingsWindowHeight);
    }
}

}  // namespace
}  // namespace vastrel::client::classic
