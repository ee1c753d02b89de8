// The App's window services in a real window of the virtual screen, which
// has no window manager: the display settings switching between windowed
// and fullscreen sizes, the title bar taken off (the borderless path, since
// nothing keeps a frame) and put back with their log lines, nothing changed
// while fullscreen, and the regions the frame installs for the window's
// state and the settings.
#include "client/fullscreen_manager.h"
#include "frame_fakes.h"

#include "client/app/no_boxes.h"
#include "client/input/hit_test.h"
#include "client/settings/settings.h"
#include "core/log.h"

#include <SDL3/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace vastrel::client {
namespace {

std::string const kClassic = std::string(VASTREL_TEST_DATA) + "/classic";
std::string const kNoTitleBar =
    "The window has no title bar: the game's top row moves it, its edges resize it (video driver x11)";
std::string const kTitleBarAgain = "The window has its title bar again";

std::size_t logLinesWith(std::string const& text) {
    std::vector<std::string> const lines = core::recentLogLines();
    return static_cast<std::size_t>(std::count_if(
        lines.begin(), lines.end(), [&](std::string const& line) { return line.find(text) != std::string::npos; }));
}

struct Size {
    int width = 0;
    int height = 0;

    friend bool operator==(Size const&, Size const&) = default;
};

Size sizeOf(SDL_Window* window) {
    Size size;
    SDL_GetWindowSize(window, &size.width, &size.height);
    return size;
}

bool borderless(SDL_Window* window) { return (SDL_GetWindowFlags(window) & SDL_WINDOW_BORDERLESS) != 0; }

class AppWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        classic::setNoBoxes(true);
        saved_ = settings();
        settings() = Settings{};
        settings().vsync = false;
    }
    void TearDown() override {
        settings() = saved_;
        classic::setNoBoxes(false);
        installHitTestRegions(HitTestRegions{});
    }

    // A run of the test's mode whose updates call `frame` with their number
    // (from 1), the App and its window, until it gives false. Runs without
    // a screenshot or a script apply the display settings at the start.
    int run(std::function<bool(int update, App& app, SDL_Window* window)> frame) {
        AppOptions options;
        options.classicDir = kClassic;
        options.windowWidth = 640;
        options.windowHeight = 480;
        options.noDialogs = true;
        options.noAudio = true;
        options.vsync = false;
        for (int attempt = 1;; ++attempt) {
            SDL_Window* window = nullptr;
            DeviceFactories devices;
            devices.opengl = [this](SDL_Window*, gfx::DeviceOptions const&, std::string&) {
                return std::unique_ptr<gfx::Device>(std::make_unique<fakes::FakeDevice>(false, device_));
            };
            App app(std::move(devices), [&](ModeContext const& context, ClassicOptions const& classic,
                                            std::string&, std::int32_t& exitCode) -> std::unique_ptr<Mode> {
                window = context.window;
                exitCode = 0;
                return std::make_unique<fakes::TestMode>(classic.probeOn, mode_);
            });
            app.useClock(clock_);
            app.useAudio(audio_);
            if (flags) app.useWindowFlags(flags);
            mode_.onUpdate = [&](int update, FrameState const&) { return frame(update, app, window); };
            std::size_t const refused = logLinesWith("SDL_Init failed: x11 not available");
            testing::internal::CaptureStdout();
            int const exitCode = app.run(options);
            (void)testing::internal::GetCapturedStdout();
            // The virtual screen now and then refuses a connection for a
            // moment: such a run, which started nothing, is run again.
            bool const again = window == nullptr && logLinesWith("SDL_Init failed: x11 not available") > refused;
            if (!again || attempt == 3) return exitCode;
        }
    }

    WindowFlagsQuery flags;

private:
    Settings saved_;
    fakes::FakeClock clock_;
    fakes::FakeAudio audio_;
    fakes::DeviceLog device_;
    fakes::ModeLog mode_;
};

// --- Display mode -----------------------------------------------------------

TEST_F(AppWindowTest, TheDisplaySettingsSwitchBetweenFullscreenAndTheConfiguredSize) {
    test::FullscreenManager const manager;
    ASSERT_EQ(manager.error(), "");
    settings().window_width = 1000;
    settings().window_height = 700;
    std::vector<Size> sizes;
    EXPECT_EQ(run([&](int update, App& app, SDL_Window* window) {
        sizes.push_back(sizeOf(window));
        if (update == 1) {
            settings().display_mode = DisplayMode::Fullscreen;
            app.applyDisplaySettings();
        } else if (update == 2) {
            settings().display_mode = DisplayMode::Windowed;
            app.applyDisplaySettings();
        } else if (update == 3) {
            settings().display_mode = DisplayMode::Borderless;
            app.applyDisplaySettings();
        } else if (update == 4) {
            settings().display_mode = DisplayMode::Windowed;
            app.applyDisplaySettings();
        }
        return update < 5;
    }), 0);
    // The start applied the windowed mode: the configured size, not the
    // one the window was made with.
    ASSERT_EQ(sizes.size(), 5U);
    EXPECT_EQ(sizes[0], (Size{1000, 700}));
    // Exclusive fullscreen without a size of its own takes the desktop's.
    EXPECT_EQ(sizes[1], (Size{1920, 1080}));
    EXPECT_EQ(sizes[2], (Size{1000, 700}));
    EXPECT_EQ(sizes[3], (Size{1920, 1080}));
    EXPECT_EQ(sizes[4], (Size{1000, 700}));
}

TEST_F(AppWindowTest, TheDisplaysModesAreListed) {
    std::vector<FullscreenMode> modes;
    EXPECT_EQ(run([&](int, App& app, SDL_Window*) {
        modes = app.fullscreenModes();
        return false;
    }), 0);
    ASSERT_FALSE(modes.empty());
    EXPECT_EQ(modes.front().width, 1920);
    EXPECT_EQ(modes.front().height, 1080);
}

// --- Title bar ----------------------------------------------------------------

TEST_F(AppWindowTest, TheTitleBarComesOffAndBackWithItsLines) {
    settings().hide_title_bar = true;
    std::size_t const hidden = logLinesWith(kNoTitleBar);
    std::size_t const shown = logLinesWith(kTitleBarAgain);
    EXPECT_EQ(run([&](int update, App& app, SDL_Window* window) {
        if (update == 1) {
            // The start took it off: nothing keeps a frame on this screen.
            EXPECT_TRUE(borderless(window));
            EXPECT_EQ(app.titleBarNotice(), "");
            EXPECT_EQ(logLinesWith(kNoTitleBar), hidden + 1);
            settings().hide_title_bar = false;
            app.applyTitleBar();
            EXPECT_FALSE(borderless(window));
            EXPECT_EQ(logLinesWith(kTitleBarAgain), shown + 1);
            // Off again, with the title bar on: nothing to say.
            app.applyTitleBar();
            EXPECT_EQ(logLinesWith(kTitleBarAgain), shown + 1);
            settings().hide_title_bar = true;
            app.applyTitleBar();
            EXPECT_TRUE(borderless(window));
            EXPECT_EQ(logLinesWith(kNoTitleBar), hidden + 2);
        }
        return update < 2;
    }), 0);
}

TEST_F(AppWindowTest, ATitleBarNeverTakenOffIsNotPutBack) {
    std::size_t const shown = logLinesWith(kTitleBarAgain);
    EXPECT_EQ(run([&](int, App& app, SDL_Window* window) {
        app.applyTitleBar();
        EXPECT_FALSE(borderless(window));
        return false;
    }), 0);
    EXPECT_EQ(logLinesWith(kTitleBarAgain), shown);
}

TEST_F(AppWindowTest, WhileFullscreenTheTitleBarIsLeftAlone) {
    settings().hide_title_bar = true;
    flags = [](SDL_Window* of) { return SDL_GetWindowFlags(of) | SDL_WINDOW_FULLSCREEN; };
    std::size_t const hidden = logLinesWith(kNoTitleBar);
    EXPECT_EQ(run([&](int, App& app, SDL_Window* window) {
        app.applyTitleBar();
        EXPECT_FALSE(borderless(window));
        return false;
    }), 0);
    EXPECT_EQ(logLinesWith(kNoTitleBar), hidden);
}

// --- Regions ------------------------------------------------------------------------

TEST_F(AppWindowTest, TheFrameInstallsRegionsForTheWindowsStateAndTheSettings) {
    settings().display_mode = DisplayMode::Windowed;
    settings().window_width = 800;
    settings().window_height = 600;
    SDL_WindowFlags extra = 0;
    flags = [&](SDL_Window* of) { return SDL_GetWindowFlags(of) | extra; };
    EXPECT_EQ(run([&](int update, App&, SDL_Window*) {
        // Each update sees the record of the frame before.
        switch (update) {
        case 1: settings().hide_title_bar = true; break;
        case 2:
            EXPECT_EQ(hitTestName(hitTest(300, 10)), "drag") << "the mode's top row";
            EXPECT_EQ(hitTestName(hitTest(2, 300)), "resize-left");
            EXPECT_EQ(hitTestName(hitTest(797, 597)), "resize-bottom-right");
            EXPECT_EQ(hitTestName(hitTest(300, 300)), "normal");
            EXPECT_EQ(hitTestName(hitTest(800, 10)), "normal");
            extra = SDL_WINDOW_MAXIMIZED;
            break;
        case 3:
            // Maximised: no resize edges, the row still drags.
            EXPECT_EQ(hitTestName(hitTest(2, 10)), "drag");
            EXPECT_EQ(hitTestName(hitTest(2, 300)), "normal");
            extra = SDL_WINDOW_FULLSCREEN;
            break;
        case 4:
            EXPECT_EQ(hitTestName(hitTest(300, 10)), "normal") << "fullscreen";
            EXPECT_EQ(hitTestName(hitTest(2, 300)), "normal");
            extra = 0;
            settings().hide_title_bar = false;
            break;
        case 5: EXPECT_EQ(hitTestName(hitTest(300, 10)), "normal") << "the title bar shown"; break;
        default: break;
        }
        return update < 5;
    }), 0);
}

}  // namespace
}  // namespace vastrel::client
