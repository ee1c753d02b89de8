// The App's frame loop in a real window of the virtual screen, on a clock,
// a sound and a device of the test's own: the time step of scripted and
// other passes and after a minimised spell, the frame limiter, the frame
// rate, which frame is captured and what a picture that cannot be had does
// to the run, which events reach the mode while a script plays, quit
// requests and the system's request to stop, AltGr, repeated keys, the
// outcomes of events for Dear ImGui's mouse, the window's state for the
// sound, and Dear ImGui's errors failing a script.
#include "frame_fakes.h"

#include "client/app/frame_demand.h"
#include "client/app/no_boxes.h"
#include "client/app/script_log.h"
#include "client/app/stop_request.h"
#include "client/app/vsync_watch.h"
#include "client/input/key_events.h"
#include "client/script/input_script.h"
#include "client/script/sdl_events.h"
#include "client/settings/settings.h"
#include "core/log.h"
#include "sdk/log_lines.h"

#include "support/test_files.h"

#include <SDL3/SDL.h>
#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vastrel::client {
namespace {

namespace fs = std::filesystem;
using fakes::FakeAudio;
using fakes::FakeClock;
using fakes::kMs;
using fakes::pushEvent;
using vastrel::test::TempFolder;

std::string const kClassic = std::string(VASTREL_TEST_DATA) + "/classic";

std::size_t logLinesWith(std::string const& text) {
    std::vector<std::string> const lines = core::recentLogLines();
    return static_cast<std::size_t>(std::count_if(
        lines.begin(), lines.end(), [&](std::string const& line) { return line.find(text) != std::string::npos; }));
}

script::InputScript scriptOf(std::string const& name, std::string const& text) {
    std::vector<learn::Problem> problems;
    std::optional<script::InputScript> made = script::parseInputScript(text, fs::path(name + ".txt"), problems);
    EXPECT_TRUE(made && problems.empty()) << text;
    return made.value_or(script::InputScript{});
}

class FrameLoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        classic::setNoBoxes(true);
        saved_ = settings();
        settings().vsync = true;
        settings().frame_limit = 0;
        settings().show_fps = false;
    }
    void TearDown() override {
        settings() = saved_;
        classic::setNoBoxes(false);
    }

    AppOptions options() const {
        AppOptions made;
        made.classicDir = kClassic;
        made.windowWidth = 640;
        made.windowHeight = 480;
        made.noDialogs = true;
        made.noAudio = true;
        made.vsync = false;
        return made;
    }

    // The whole run, with standard output kept in `out`.
    int runOnce(AppOptions const& given) {
        window = 0;
        DeviceFactories devices;
        devices.opengl = [this](SDL_Window*, gfx::DeviceOptions const&, std::string&) {
            auto made = std::make_unique<fakes::FakeDevice>(captures, device);
            made->refusesVsync = refusesVsync;
            return std::unique_ptr<gfx::Device>(std::move(made));
        };
        App app(std::move(devices), [this](ModeContext const& context, ClassicOptions const& classic,
                                           std::string&, std::int32_t& exitCode) -> std::unique_ptr<Mode> {
            window = SDL_GetWindowID(context.window);
            exitCode = 0;
            return std::make_unique<fakes::TestMode>(classic.probeOn, mode);
        });
        app.useClock(clock);
        app.useAudio(audio);
        if (flags) app.useWindowFlags(flags);
        current = &app;
        testing::internal::CaptureStdout();
        int const exitCode = app.run(given);
        out = testing::internal::GetCapturedStdout();
        current = nullptr;
        return exitCode;
    }

    // The virtual screen now and then refuses a connection for a moment
    // (about one start in a hundred with OpenGL windows): such a run, which
    // ended before anything started, is run again.
    int run(AppOptions const& given) {
        for (int attempt = 1;; ++attempt) {
            std::size_t const refused = logLinesWith("SDL_Init failed: x11 not available");
            int const exitCode = runOnce(given);
            bool const again = window == 0 && logLinesWith("SDL_Init failed: x11 not available") > refused;
            if (!again || attempt == 3) return exitCode;
        }
    }

    // A still start that settles and rests once (a wake ends the rest at
    // once), then the frames of `next`, numbered from 1, moving on each.
    void settleTheStartThen(std::function<bool(int, FrameState const&)> next) {
        startRested = false;
        firstAfterRest = 0;
        clock.onWait = [this](std::uint64_t) { return startRested = true; };
        mode.demand = [this](FrameState const&) { return startRested ? FrameDemand::always() : FrameDemand{}; };
        mode.onUpdate = [this, next = std::move(next)](int update, FrameState const& frame) {
            if (!startRested) {
                clock.now += 100 * kMs;
                return true;
            }
            if (firstAfterRest == 0) firstAfterRest = update;
            return next(update - firstAfterRest + 1, frame);
        };
    }

    // The clock's time at each update, and the gaps between them.
    std::vector<std::uint64_t> gapsBetweenUpdates() const {
        std::vector<std::uint64_t> gaps;
        for (std::size_t at = 1; at < updateTicks.size(); ++at) gaps.push_back(updateTicks[at] - updateTicks[at - 1]);
        return gaps;
    }

    FakeClock clock;
    FakeAudio audio;
    fakes::DeviceLog device;
    fakes::ModeLog mode;
    bool captures = true;
    bool refusesVsync = false;
    WindowFlagsQuery flags;
    App* current = nullptr;
    SDL_WindowID window = 0;
    std::string out;
    std::vector<std::uint64_t> updateTicks;
    bool startRested = false;
    int firstAfterRest = 0;

private:
    Settings saved_;
};

// --- Time ----------------------------------------------------------------

TEST_F(FrameLoopTest, ScriptedFramesStepASixtiethWhateverTheyTake) {
    TempFolder folder;
    AppOptions given = options();
    given.screenshot = (folder.path() / "shot.png").string();
    mode.onUpdate = [&](int, FrameState const&) {
        clock.now += 250 * kMs;
        return true;
    };
    EXPECT_EQ(run(given), 0);
    ASSERT_EQ(mode.updates.size(), 10U);
    for (std::size_t at = 0; at < mode.updates.size(); ++at) {
        EXPECT_EQ(mode.updates[at].deltaTime, static_cast<float>(1.0 / 60.0)) << at;
        EXPECT_EQ(mode.imguiSteps[at], static_cast<float>(1.0 / 60.0)) << at;
        EXPECT_NEAR(mode.updates[at].time, static_cast<double>(at + 1) / 60.0, 1e-12) << at;
    }
}

TEST_F(FrameLoopTest, AnUnscriptedStepIsTheTimePassedUpToATenth) {
    std::vector<std::uint64_t> const work = {250 * kMs, 40 * kMs, 100 * kMs + 1, 0};
    mode.onUpdate = [&](int update, FrameState const&) {
        clock.now += work[static_cast<std::size_t>(update - 1)];
        return update < 4;
    };
    EXPECT_EQ(run(options()), 0);
    ASSERT_EQ(mode.updates.size(), 4U);
    // The first step counts from the moment the window was shown.
    EXPECT_EQ(mode.updates[0].deltaTime, 0.0f);
    EXPECT_FLOAT_EQ(mode.updates[1].deltaTime, 0.1f);
    EXPECT_FLOAT_EQ(mode.updates[2].deltaTime, 0.04f);
    EXPECT_FLOAT_EQ(mode.updates[3].deltaTime, 0.1f);
    EXPECT_NEAR(mode.updates[3].time, 0.24, 1e-9);
}

TEST_F(FrameLoopTest, AfterAMinimisedSpellTheStepStartsFromTheLastSleep) {
    // Each pass's sound work takes 5 ms; passes 2 to 4 find the window
    // minimised.
    int pass = 0;
    audio.onUpdate = [&](int number) {
        pass = number;
        clock.now += 5 * kMs;
    };
    flags = [&](SDL_Window* of) {
        SDL_WindowFlags const own = SDL_GetWindowFlags(of);
        return pass >= 2 && pass <= 4 ? own | SDL_WINDOW_MINIMIZED : own;
    };
    mode.frames = 2;
    EXPECT_EQ(run(options()), 0);
    EXPECT_EQ(mode.idles, 3);
    EXPECT_EQ(clock.sleeps, (std::vector<std::uint32_t>{50, 50, 50}));
    ASSERT_EQ(mode.updates.size(), 2U);
    EXPECT_FLOAT_EQ(mode.updates[0].deltaTime, 0.005f);
    // Not the 165 ms since the first pass: 5 ms since the last sleep.
    EXPECT_FLOAT_EQ(mode.updates[1].deltaTime, 0.005f);
    EXPECT_EQ(device.frames, 2);
}

// --- Frame limiter ---------------------------------------------------------

TEST_F(FrameLoopTest, ALimitOfThirtySpacesThePassesWithoutCatchingUp) {
    settings().vsync = false;
    settings().frame_limit = 30;
    // Long after the first deadline (0): the limiter starts from the first
    // pass, not from there.
    clock.now = 10'000 * kMs;
    mode.onUpdate = [&](int update, FrameState const&) {
        updateTicks.push_back(clock.now);
        // Frames take 5 ms; the fifth comes 100 ms late.
        clock.now += (update == 5 ? 100 : 5) * kMs;
        return update < 9;
    };
    EXPECT_EQ(run(options()), 0);
    std::uint64_t const period = 33'333'333;
    // The deadlines start at the first pass's end and move on by whole
    // periods; after the late frame they start again from its end: one pass
    // follows at once and the pace is even again, without a run of frames
    // to make up for the time lost.
    EXPECT_EQ(gapsBetweenUpdates(), (std::vector<std::uint64_t>{5 * kMs, 5 * kMs, period - 5 * kMs, period,
                                                                100 * kMs, 5 * kMs, period - 5 * kMs, period}));
    EXPECT_EQ(clock.preciseSleeps.size(), 5U);
}

TEST_F(FrameLoopTest, VerticalSyncTurnsTheLimitOff) {
    settings().vsync = true;
    settings().frame_limit = 30;
    settleTheStartThen([&](int update, FrameState const&) {
        updateTicks.push_back(clock.now);
        clock.now += 5 * kMs;
        return update < 4;
    });
    EXPECT_EQ(run(options()), 0);
    EXPECT_TRUE(clock.preciseSleeps.empty());
    EXPECT_EQ(gapsBetweenUpdates(), (std::vector<std::uint64_t>{5 * kMs, 5 * kMs, 5 * kMs}));
}

// The display's refresh rate as the App reads it: 60 when unknown.
std::int32_t displayRate(SDL_WindowID window) {
    SDL_DisplayMode const* const shown = SDL_GetCurrentDisplayMode(SDL_GetDisplayForWindow(SDL_GetWindowFromID(window)));
    if (shown == nullptr || shown->refresh_rate < 1) return 60;
    return static_cast<std::int32_t>(std::lround(shown->refresh_rate));
}

TEST_F(FrameLoopTest, WhereTheDeviceRefusesVerticalSyncTheDisplaysRateOrThePlayersLimitHolds) {
    struct Case {
        char const* what;
        std::int32_t playerLimit;  // 0: the display's rate
    };
    for (Case const& c : {Case{"no limit of the player's", 0}, Case{"the player's limit of 30", 30}}) {
        SCOPED_TRACE(c.what);
        sdk::testing::LogSince const log;
        settings().vsync = true;
        settings().frame_limit = c.playerLimit;
        refusesVsync = true;
        clock = FakeClock{};
        updateTicks.clear();
        mode = fakes::ModeLog{};
        std::int32_t rate = 0;
        mode.onUpdate = [&](int update, FrameState const&) {
            if (update == 1) rate = c.playerLimit > 0 ? c.playerLimit : displayRate(window);
            updateTicks.push_back(clock.now);
            clock.now += 5 * kMs;
            return update < 6;
        };
        EXPECT_EQ(run(options()), 0);
        ASSERT_GT(rate, 0);
        std::uint64_t const period = 1'000'000'000ULL / static_cast<std::uint64_t>(rate);
        std::vector<std::uint64_t> const gaps = gapsBetweenUpdates();
        ASSERT_EQ(gaps.size(), 5U);
        // The first deadline is the first pass's end; the pace is even from
        // there.
        for (std::size_t at = 2; at < gaps.size(); ++at) EXPECT_EQ(gaps[at], period) << at;
        EXPECT_EQ(log.count(core::format("Vertical sync is not available here: frames are limited to {} a second", rate)),
                  1U);
    }
}

TEST_F(FrameLoopTest, FramesThatComeFasterThanTheDisplayMeanNoVerticalSync) {
    sdk::testing::LogSince const log;
    settings().vsync = true;
    std::int32_t rate = 0;
    int const measured = VsyncWatch::kFrames + 1;
    settleTheStartThen([&](int update, FrameState const&) {
        if (update == 1) rate = displayRate(window);
        updateTicks.push_back(clock.now);
        clock.now += 2 * kMs;
        return update < measured + 5;
    });
    EXPECT_EQ(run(options()), 0);
    std::vector<std::uint64_t> const gaps = gapsBetweenUpdates();
    ASSERT_EQ(gaps.size(), static_cast<std::size_t>(measured + 4));
    // Back to back while the frames are measured, then at the display's rate.
    for (int at = 0; at < measured - 1; ++at) EXPECT_EQ(gaps[static_cast<std::size_t>(at)], 2 * kMs) << at;
    EXPECT_EQ(gaps.back(), 1'000'000'000ULL / static_cast<std::uint64_t>(rate));
    EXPECT_EQ(log.count("Vertical sync is not available here"), 1U);
}

// The start, drawn only while it settles, is not measured: frames drawn back
// to back for the watch would come several times faster than a still
// screen shows.
TEST_F(FrameLoopTest, TheStartKeepsToTheDisplaysRateUntilItHasRested) {
    sdk::testing::LogSince const log;
    settings().vsync = true;
    settings().frame_limit = 30;
    std::int32_t rate = 0;
    mode.onUpdate = [&](int update, FrameState const&) {
        if (update == 1) rate = displayRate(window);
        updateTicks.push_back(clock.now);
        clock.now += 2 * kMs;
        return update < VsyncWatch::kFrames + 6;
    };
    EXPECT_EQ(run(options()), 0);
    ASSERT_GT(rate, 0);
    std::vector<std::uint64_t> const gaps = gapsBetweenUpdates();
    ASSERT_EQ(gaps.size(), static_cast<std::size_t>(VsyncWatch::kFrames + 5));
    for (std::size_t at = 2; at < gaps.size(); ++at) {
        EXPECT_EQ(gaps[at], 1'000'000'000ULL / static_cast<std::uint64_t>(rate)) << at;
    }
    // The display's rate, not the player's limit, which vertical sync lifts;
    // and nothing was found missing.
    EXPECT_EQ(log.count("Vertical sync is not available here"), 0U);
}

// --- The rest between inputs ---------------------------------------------------

SDL_Event leftClick(float x, float y, SDL_WindowID window) {
    SDL_Event event{};
    event.type = SDL_EVENT_MOUSE_BUTTON_DOWN;
    event.button.windowID = window;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.down = true;
    event.button.clicks = 1;
    event.button.x = x;
    event.button.y = y;
    return event;
}

bool sawClick(fakes::ModeLog const& log) {
    return std::any_of(log.events.begin(), log.events.end(),
                       [](SDL_Event const& event) { return event.type == SDL_EVENT_MOUSE_BUTTON_DOWN; });
}

TEST_F(FrameLoopTest, AStillScreenRestsUntilAClickAndDrawsItAtOnce) {
    settings().vsync = false;
    mode.demand = [](FrameState const&) { return FrameDemand{}; };
    std::uint64_t clickAt = 0;
    clock.onWait = [&](std::uint64_t) {
        if (clock.now < 3000 * kMs) return false;
        clickAt = clock.now;
        pushEvent(leftClick(20, 20, window));
        return true;
    };
    mode.onUpdate = [&](int, FrameState const&) {
        updateTicks.push_back(clock.now);
        clock.now += 5 * kMs;
        return clickAt == 0;
    };
    EXPECT_EQ(run(options()), 0);
    ASSERT_NE(clickAt, 0U);
    ASSERT_GE(updateTicks.size(), 2U);
    // Frames for a little while after the start, then none until the click,
    // whose frame is drawn as it comes.
    EXPECT_LT(updateTicks[updateTicks.size() - 2], 1500 * kMs);
    EXPECT_EQ(updateTicks.back(), clickAt);
    EXPECT_LT(updateTicks.size(), 300U);
    EXPECT_TRUE(sawClick(mode));
    // The rest is waited for in slices, each looking for the system's
    // request to stop.
    EXPECT_FALSE(clock.waits.empty());
    for (std::uint64_t const wait : clock.waits) EXPECT_LE(wait, 100 * kMs);
    // The UI time went on through the rest; the step counts the frame only.
    FrameState const& woken = mode.updates.back();
    EXPECT_NEAR(woken.time, static_cast<double>(clickAt) / 1e9, 0.006);
    EXPECT_LE(woken.deltaTime, 0.0051f);
}

TEST_F(FrameLoopTest, AMovingPictureIsDrawnToItsEndAndATimerBringsOneFrameWhenDue) {
    settings().vsync = false;
    mode.demand = [](FrameState const&) { return FrameDemand{.animateUntil = 1.0, .redrawAt = 3.0}; };
    mode.onUpdate = [&](int, FrameState const& frame) {
        updateTicks.push_back(clock.now);
        clock.now += 5 * kMs;
        return frame.time < 3.0;
    };
    EXPECT_EQ(run(options()), 0);
    ASSERT_GE(mode.updates.size(), 2U);
    // Every 5 ms up to the end of the moves and a little after, then the
    // timer's frame alone.
    std::vector<std::uint64_t> const gaps = gapsBetweenUpdates();
    std::size_t const last = gaps.size() - 1;
    for (std::size_t at = 0; at < last; ++at) EXPECT_EQ(gaps[at], 5 * kMs) << at;
    EXPECT_GE(updateTicks[last], 1000 * kMs);
    EXPECT_LT(updateTicks[last], 1700 * kMs);
    EXPECT_GE(mode.updates.back().time, 3.0);
    EXPECT_LT(mode.updates.back().time, 3.006);
}

// A screen whose picture stands still behind a moving part in front: the
// frame that draws it whole keeps it on the device, the frames after it put
// the copy back and draw the front alone, until the still part changes
// (drawn whole and kept again) or the screen no longer says it stands still.
TEST_F(FrameLoopTest, APictureStillBehindTheForegroundIsKeptAndPutBack) {
    settings().vsync = false;
    mode.onUpdate = [&](int update, FrameState const&) {
        clock.now += 5 * kMs;
        ImU32 const still = update < 4 ? IM_COL32(10, 20, 30, 255) : IM_COL32(40, 50, 60, 255);
        ImGui::GetBackgroundDrawList()->AddRectFilled(ImVec2(0, 0), ImVec2(100, 100), still);
        ImGui::GetForegroundDrawList()->AddRectFilled(ImVec2(10, 10), ImVec2(20, 20),
                                                      IM_COL32(255, 208, 64, 40 * update));
        if (update < 6) stillBehindForeground();
        return update < 7;
    };
    EXPECT_EQ(run(options()), 0);
    ASSERT_EQ(device.frames, 7);
    EXPECT_EQ(device.keptFrames, (std::vector<int>{1, 4}));
    EXPECT_EQ(device.restoredFrames, (std::vector<int>{2, 3, 5}));
    // A frame put back draws the front's rectangle alone.
    ASSERT_EQ(device.indicesDrawn.size(), 7U);
    EXPECT_EQ(device.indicesDrawn[1], 6U);
    EXPECT_GT(device.indicesDrawn[0], device.indicesDrawn[1]);
    EXPECT_EQ(device.indicesDrawn[6], device.indicesDrawn[0]);
}

TEST_F(FrameLoopTest, ARunNobodyWatchesNeverRests) {
    TempFolder folder;
    AppOptions given = options();
    given.screenshot = (folder.path() / "shot.png").string();
    mode.demand = [](FrameState const&) { return FrameDemand{}; };
    mode.onUpdate = [&](int, FrameState const&) {
        clock.now += 250 * kMs;
        return true;
    };
    EXPECT_EQ(run(given), 0);
    EXPECT_EQ(mode.updates.size(), 10U);
    EXPECT_TRUE(clock.waits.empty());
}

TEST_F(FrameLoopTest, TheSystemsRequestToStopEndsARest) {
    sdk::testing::LogSince const log;
    mode.demand = [](FrameState const&) { return FrameDemand{}; };
    clock.onWait = [&](std::uint64_t) {
        if (clock.now >= 2000 * kMs) requestStop("SIGTERM");
        return false;
    };
    mode.onUpdate = [&](int, FrameState const&) {
        clock.now += 5 * kMs;
        return true;
    };
    EXPECT_EQ(run(options()), 0);
    clearStopRequest();
    // Within a slice of the rest.
    EXPECT_LE(clock.now, 2200 * kMs);
    EXPECT_EQ(log.count("SIGTERM asked Vastrel to end: it ends now"), 1U);
}

// --- Frame rate ----------------------------------------------------------------

TEST_F(FrameLoopTest, TheFrameRateIsAveragedOverHalfSeconds) {
    settings().show_fps = true;
    std::vector<float> rates;
    std::vector<int> overlayVertices;
    mode.onUpdate = [&](int update, FrameState const&) {
        rates.push_back(current->fps());
        overlayVertices.push_back(ImGui::GetForegroundDrawList()->VtxBuffer.Size);
        clock.now += 50 * kMs;
        return update < 21;
    };
    EXPECT_EQ(run(options()), 0);
    ASSERT_EQ(rates.size(), 21U);
    // Passes at 0, 50, ... ms: the eleventh, at 500 ms, ends the first
    // window of 11 frames; the next window holds ten.
    for (std::size_t at = 0; at < 10; ++at) EXPECT_EQ(rates[at], 0.0f) << at;
    EXPECT_FLOAT_EQ(rates[10], 22.0f);
    EXPECT_FLOAT_EQ(rates[19], 22.0f);
    EXPECT_FLOAT_EQ(rates[20], 20.0f);
    EXPECT_GT(overlayVertices.front(), 0);
}

// --- Captures --------------------------------------------------------------------

struct CaptureCase {
    char const* name;
    std::int32_t captureFrame;
    char const* script;  // empty: none
    bool deviceCaptures;
    bool writable;
    int exitCode;
    std::vector<int> capturedFrames;
    int framesDrawn;
    char const* logLine;
};

class Captures : public FrameLoopTest, public ::testing::WithParamInterface<CaptureCase> {};

TEST_P(Captures, TakeTheFrameAskedForAndFailTheRunWithoutIt) {
    CaptureCase const& c = GetParam();
    TempFolder folder;
    AppOptions given = options();
    // A file where the folder should be makes the picture unwritable.
    vastrel::test::writeFile(folder.path() / "not-a-folder", "");
    fs::path const shot = (c.writable ? folder.path() : folder.path() / "not-a-folder") / "shot.png";
    given.screenshot = shot.string();
    given.captureFrame = c.captureFrame;
    if (*c.script != '\0') {
        given.inputScript = scriptOf("five", c.script);
        given.scriptOutputDir = (folder.path() / "pictures").string();
    }
    captures = c.deviceCaptures;
    mode.frames = 100;
    EXPECT_EQ(run(given), c.exitCode) << out;
    EXPECT_EQ(device.capturedFrames, c.capturedFrames);
    EXPECT_EQ(device.frames, c.framesDrawn);
    std::string line = c.logLine;
    if (std::size_t const at = line.find("{}"); at != std::string::npos) line.replace(at, 2, shot.string());
    EXPECT_EQ(logLinesWith(line), 1U) << line;
    EXPECT_EQ(fs::exists(shot), c.writable && c.deviceCaptures);
}

INSTANTIATE_TEST_SUITE_P(
    FrameLoop, Captures,
    ::testing::Values(
        CaptureCase{"TheTenthByDefault", 10, "", true, true, 0, {10}, 10, "info ] Saved screenshot {} (4x2)"},
        CaptureCase{"TheFrameOfTheCommandLine", 7, "", true, true, 0, {7}, 7, "info ] Saved screenshot {} (4x2)"},
        // A script of five frames ends the run with its last, frame 7 or not.
        CaptureCase{"TheScriptsLastFrame", 7, "wait 4\n", true, true, 0, {5}, 5, "info ] Saved screenshot {} (4x2)"},
        CaptureCase{"ADeviceThatCannotCapture", 10, "", false, true, 1, {10}, 10,
                    "error] Screenshot capture is not supported by this backend/surface"},
        CaptureCase{"AnUnwritablePath", 10, "", true, false, 1, {10}, 10, "error] Could not write {}"}),
    [](::testing::TestParamInfo<CaptureCase> const& info) { return std::string(info.param.name); });

TEST_F(FrameLoopTest, AScriptsPictureThatCannotBeWrittenFailsTheScript) {
    TempFolder folder;
    vastrel::test::writeFile(folder.path() / "not-a-folder", "");
    AppOptions given = options();
    given.inputScript = scriptOf("shots", "log starting\nscreenshot shot\n");
    fs::path const pictures = folder.path() / "not-a-folder" / "pictures";
    given.scriptOutputDir = pictures.string();
    mode.frames = 100;
    EXPECT_EQ(run(given), 1);
    std::string const path = (pictures / "shot.png").string();
    EXPECT_EQ(out, "input-script shots: FAILED\nline 2: screenshot shot: Could not write " + path +
                       "\n  screen front; no lesson; no turn; no window open\n  picture: " +
                       (pictures / "shots-failure.png").string() + "\n");
    EXPECT_EQ(logLinesWith("error] FAILED line 2: screenshot shot: Could not write " + path), 1U);
    EXPECT_EQ(logLinesWith("info ] script screen front; no lesson"), 0U);
    EXPECT_EQ(logLinesWith("error]   screen front; no lesson; no turn; no window open"), 1U);
    EXPECT_EQ(logLinesWith("info ] script: starting"), 1U);
}

// --- Script lines ------------------------------------------------------------------

TEST(ScriptLines, FailuresStandAloneAndTheRestFollowScript) {
    struct Case {
        char const* line;
        char const* logged;
    };
    for (Case const c : {Case{"FAILED line 3: click item Save: no item",
                              "error] FAILED line 3: click item Save: no item"},
                         Case{"FAILED", "error] FAILED"},
                         Case{"the designs window opened", "info ] script: the designs window opened"},
                         Case{"  screen front; no lesson", "info ] script screen front; no lesson"},
                         Case{" one blank", "info ] script:  one blank"}}) {
        logScriptLine(c.line);
        std::vector<std::string> const lines = core::recentLogLines();
        ASSERT_FALSE(lines.empty());
        EXPECT_TRUE(lines.back().ends_with(c.logged)) << lines.back();
    }
}

// --- Events ----------------------------------------------------------------------

bool sawEvent(fakes::ModeLog const& mode, std::uint32_t type) {
    return std::any_of(mode.events.begin(), mode.events.end(),
                       [&](SDL_Event const& event) { return event.type == type; });
}

TEST_F(FrameLoopTest, RealInputIsDroppedWhileAScriptPlaysButACloseRequestPasses) {
    AppOptions given = options();
    given.inputScript = scriptOf("long", "wait 50\n");
    mode.frames = 100;
    mode.onUpdate = [&](int update, FrameState const&) {
        if (update == 2) {
            pushEvent(fakes::keyEvent(SDLK_A, SDL_KMOD_NONE, false, window));
            pushEvent(fakes::mouseMotion(20, 30, window));
        }
        if (update == 4) pushEvent(fakes::windowEvent(SDL_EVENT_WINDOW_CLOSE_REQUESTED, window));
        return true;
    };
    EXPECT_EQ(run(given), 1);
    EXPECT_FALSE(sawEvent(mode, SDL_EVENT_KEY_DOWN));
    EXPECT_FALSE(sawEvent(mode, SDL_EVENT_MOUSE_MOTION));
    EXPECT_TRUE(sawEvent(mode, SDL_EVENT_WINDOW_CLOSE_REQUESTED));
    EXPECT_EQ(mode.quitRequests, 1);
    // The pass that had the request still ran its frame.
    EXPECT_EQ(mode.updates.size(), 5U);
    EXPECT_EQ(out, "input-script long: FAILED\nthe game quit before the script ended\n");
}

TEST_F(FrameLoopTest, AQuitEndsTheLoopUnlessTheModeAsksFirst) {
    for (bool const asks : {false, true}) {
        SCOPED_TRACE(asks);
        mode = fakes::ModeLog{};
        mode.asksOnQuit = asks;
        mode.onUpdate = [&](int update, FrameState const&) {
            if (update == 2) {
                SDL_Event quit{};
                quit.type = SDL_EVENT_QUIT;
                pushEvent(quit);
            }
            if (update == 3) {
                // Another window's close request is not the App's.
                pushEvent(fakes::windowEvent(SDL_EVENT_WINDOW_CLOSE_REQUESTED, window + 1000));
            }
            return update < 6;
        };
        EXPECT_EQ(run(options()), 0);
        EXPECT_EQ(mode.quitRequests, 1);
        EXPECT_EQ(mode.updates.size(), asks ? 6U : 3U);
    }
}

TEST_F(FrameLoopTest, TheSystemsRequestToStopEndsTheLoopWithoutAskingTheMode) {
    sdk::testing::LogSince const log;
    mode = fakes::ModeLog{};
    mode.asksOnQuit = true;
    mode.onUpdate = [&](int update, FrameState const&) {
        if (update == 2) requestStop("SIGTERM");
        return update < 6;
    };
    EXPECT_EQ(run(options()), 0);
    clearStopRequest();
    EXPECT_EQ(mode.quitRequests, 0);
    EXPECT_EQ(mode.updates.size(), 2U);
    EXPECT_EQ(log.count("SIGTERM asked Vastrel to end: it ends now"), 1U);
}

TEST_F(FrameLoopTest, KeysReachTheModeWithAltGrAsRightAltAndRepeatsAreNoted) {
    std::vector<bool> repeated;
    mode.onUpdate = [&](int update, FrameState const&) {
        if (update == 1) {
            pushEvent(fakes::keyEvent(SDLK_Q, SDL_KMOD_MODE, false, window));
            pushEvent(fakes::keyEvent(SDLK_B, SDL_KMOD_NONE, true, window));
        }
        SDL_Event const held = fakes::keyEvent(SDLK_B, SDL_KMOD_NONE, true, window);
        repeated.push_back(keyRepeatedThisFrame(script::imguiKeyOf(held.key)));
        return update < 3;
    };
    EXPECT_EQ(run(options()), 0);
    auto const key = std::find_if(mode.events.begin(), mode.events.end(), [](SDL_Event const& event) {
        return event.type == SDL_EVENT_KEY_DOWN && event.key.key == SDLK_Q;
    });
    ASSERT_NE(key, mode.events.end());
    EXPECT_EQ(key->key.mod, SDL_KMOD_MODE | SDL_KMOD_RALT);
    // Noted in the frame of the repeat only.
    EXPECT_EQ(repeated, (std::vector<bool>{false, true, false}));
}

TEST_F(FrameLoopTest, TheOutcomeDecidesWhatDearImGuiHearsOfTheMouse) {
    struct Case {
        script::EventOutcome outcome;
        bool queued;
        float x;
    };
    std::vector<Case> const cases = {{script::EventOutcome::Interface, true, 30},
                                     {script::EventOutcome::Game, false, 0},
                                     {script::EventOutcome::GameWithPointer, true, -FLT_MAX}};
    script::EventOutcome answer = script::EventOutcome::Interface;
    mode.answer = [&](SDL_Event const&) { return answer; };
    mode.onUpdate = [&](int, FrameState const&) {
        ImGuiContext& context = *ImGui::GetCurrentContext();
        for (Case const& c : cases) {
            answer = c.outcome;
            int const before = context.InputEventsQueue.Size;
            bool running = true;
            EXPECT_EQ(current->handleEvent(fakes::mouseMotion(30, 40, window), running), c.outcome);
            EXPECT_TRUE(running);
            ImGuiInputEvent const* last =
                context.InputEventsQueue.Size > before ? &context.InputEventsQueue.back() : nullptr;
            EXPECT_EQ(last != nullptr, c.queued) << static_cast<int>(c.outcome);
            if (last != nullptr && c.queued) {
                EXPECT_EQ(last->Type, ImGuiInputEventType_MousePos);
                EXPECT_EQ(last->MousePos.PosX, c.x);
            }
        }
        answer = script::EventOutcome::Interface;
        return false;
    };
    EXPECT_EQ(run(options()), 0);
}

TEST_F(FrameLoopTest, AScriptsMouseStaysUnlessTheGameTakesThePointer) {
    for (script::EventOutcome const outcome : {script::EventOutcome::Interface, script::EventOutcome::Game,
                                               script::EventOutcome::GameWithPointer}) {
        SCOPED_TRACE(static_cast<int>(outcome));
        mode = fakes::ModeLog{};
        mode.frames = 100;
        mode.answer = [&](SDL_Event const& event) {
            return event.type == SDL_EVENT_MOUSE_BUTTON_DOWN || event.type == SDL_EVENT_MOUSE_BUTTON_UP ||
                           event.type == SDL_EVENT_MOUSE_MOTION
                       ? outcome
                       : script::EventOutcome::Interface;
        };
        std::vector<ImVec2> mice;
        mode.onUpdate = [&](int, FrameState const&) {
            mice.push_back(ImGui::GetIO().MousePos);
            return true;
        };
        AppOptions given = options();
        given.inputScript = scriptOf("click", "click at 300,200\nwait 2\n");
        EXPECT_EQ(run(given), 0) << out;
        ASSERT_FALSE(mice.empty());
        ImVec2 const last = mice.back();
        if (outcome == script::EventOutcome::Interface) {
            EXPECT_EQ(last.x, 300);
            EXPECT_EQ(last.y, 200);
        } else {
            // The script's mouse was never anywhere the interface saw.
            EXPECT_EQ(last.x, -FLT_MAX);
            EXPECT_EQ(last.y, -FLT_MAX);
        }
    }
}

TEST_F(FrameLoopTest, TheWindowsStateTellsTheSoundWhetherTheGameIsInTheBackground) {
    std::optional<fakes::OwnWindowStatesOnly> ownStates;
    mode.onUpdate = [&](int update, FrameState const&) {
        if (!ownStates) ownStates.emplace();
        if (update == 1) pushEvent(fakes::windowEvent(SDL_EVENT_WINDOW_FOCUS_LOST, window));
        if (update == 2) pushEvent(fakes::windowEvent(SDL_EVENT_WINDOW_FOCUS_GAINED, window));
        if (update == 3) pushEvent(fakes::windowEvent(SDL_EVENT_WINDOW_OCCLUDED, window));
        if (update == 4) pushEvent(fakes::windowEvent(SDL_EVENT_WINDOW_EXPOSED, window));
        // Another window's state is not the game's.
        if (update == 5) pushEvent(fakes::windowEvent(SDL_EVENT_WINDOW_HIDDEN, window + 1000));
        return update < 6;
    };
    EXPECT_EQ(run(options()), 0);
    ownStates.reset();
    EXPECT_EQ(audio.updates, 6);
    EXPECT_EQ(audio.backgrounds, (std::vector<bool>{false, true, false, true, false, false}));
}

TEST_F(FrameLoopTest, ADisplayScaleChangeRestylesAndTellsTheMode) {
    mode.onUpdate = [&](int update, FrameState const&) {
        if (update == 1) pushEvent(fakes::windowEvent(SDL_EVENT_WINDOW_DISPLAY_SCALE_CHANGED, window));
        return update < 3;
    };
    EXPECT_EQ(run(options()), 0);
    EXPECT_EQ(mode.rescales, 1);
}

// --- Dear ImGui's errors ---------------------------------------------------------------

TEST_F(FrameLoopTest, ADearImGuiErrorFailsTheScriptWithAPicture) {
    TempFolder folder;
    AppOptions given = options();
    given.inputScript = scriptOf("unbalanced", "wait 10\n");
    given.scriptOutputDir = folder.path().string();
    mode.frames = 100;
    // A window begun and never ended; a name of its own for each run, since
    // each error is reported once a process.
    static int runs = 0;
    std::string const name = "Left open by the frame-loop test " + std::to_string(++runs);
    mode.onUpdate = [&](int update, FrameState const&) {
        if (update == 3) ImGui::Begin(name.c_str());
        return true;
    };
    EXPECT_EQ(run(given), 1);
    EXPECT_EQ(mode.updates.size(), 3U);
    EXPECT_TRUE(out.starts_with("input-script unbalanced: FAILED\nline 1: wait 10: Dear ImGui reported an error: "
                                "In window '" + name + "': "))
        << out;
    EXPECT_EQ(device.capturedFrames, std::vector<int>{3});
    EXPECT_TRUE(fs::exists(folder.path() / "unbalanced-failure.png"));
}

}  // namespace
}  // namespace vastrel::client
