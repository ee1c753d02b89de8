#pragma once
// The client's application object: one App per process runs the whole
// client. It finds the classic installation, opens the window and the
// graphics device, sets up Dear ImGui, starts the classic mode and the
// input-script player and recorder, runs the frame loop until the mode or
// the script ends it, reports the script's outcome, and shuts everything
// down in a fixed order. Everything runs on the main thread.

#include "client/app/app_options.h"
#include "client/app/classic_options.h"
#include "client/app/frame_clock.h"
#include "client/app/mode.h"
#include "client/app/ui_fonts.h"
#include "client/app/vsync_watch.h"
#include "client/app/window_fit.h"
#include "client/audiomix/frame_audio.h"
#include "client/gfx/device.h"
#include "client/gfx/draw_batch.h"
#include "client/gfx/imgui_renderer.h"
#include "client/script/input_recorder.h"
#include "client/script/script_runner.h"

#include <cfloat>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct SDL_Window;
union SDL_Event;
using SDL_WindowFlags = std::uint64_t;

namespace vastrel::client {

// Makes a graphics device on a window created for it; nothing, with `error`
// set, when it cannot.
using DeviceFactory = std::function<std::unique_ptr<gfx::Device>(SDL_Window* window,
                                                                 gfx::DeviceOptions const& options,
                                                                 std::string& error)>;

struct DeviceFactories {
    DeviceFactory vulkan;  // empty: the build has no Vulkan device
    DeviceFactory opengl;
};

// How the frame loop reads the window's flags (SDL_GetWindowFlags's form).
using WindowFlagsQuery = std::function<SDL_WindowFlags(SDL_Window* window)>;

// The devices this build has: Vulkan and OpenGL.
[[nodiscard]] DeviceFactories standardDeviceFactories();

// How the App starts its mode (the classic mode's start has this form).
using ModeStarter = std::function<std::unique_ptr<Mode>(ModeContext const& context, ClassicOptions const& options,
                                                        std::string& error, std::int32_t& exitCode)>;

class App;

// How the App runs the classic command line without a player: the
// play-by-e-mail turn of a game file, with no window; the exit code.
// `dataFolder` is the installation's data folder.
using HostRunner = std::function<int(App& app, std::filesystem::path const& dataFolder, ClassicCommandLine& line)>;

// The classic mode's start options from the App's options: the installation
// found, the classic command line and whether an input script plays or the
// run is recorded.
[[nodiscard]] ClassicOptions classicStartOptions(AppOptions const& options, std::string const& classicDir,
                                                 std::optional<ClassicCommandLine> const& commandLine,
                                                 bool scriptedUi);

class App final : public AppControl {
public:
    // The program hands it the classic mode's start and host run; without a
    // starter a run ends with an error, without a host run a command line
    // with no player does.
    explicit App(DeviceFactories devices = standardDeviceFactories(), ModeStarter startMode = {},
                 HostRunner hostRun = {});
    ~App() override;
    App(App const&) = delete;
    App& operator=(App const&) = delete;

    // The whole life of the client; the process's exit code. Once.
    [[nodiscard]] int run(AppOptions const& options);

    // The options run works with (run's first step, also for tests that
    // drive the steps one by one).
    void useOptions(AppOptions const& options) { options_ = options; }
    [[nodiscard]] AppOptions const& options() const noexcept { return options_; }
    // What the frame loop runs on instead of the system's clock, the silent
    // sound and the window's own flags (for tests); each outlives the App.
    void useClock(FrameClock& clock) noexcept { clock_ = &clock; }
    void useAudio(audiomix::FrameAudio& audio) noexcept { audio_ = &audio; }
    void useWindowFlags(WindowFlagsQuery query) { windowFlags_ = std::move(query); }
    // Logs the text at error level and, unless message boxes are suppressed
    // or nobody watches the run (unattendedRun), shows it in an error box
    // titled "Vastrel".
    void fatal(std::string_view text);
    // Window, device, renderer text, minimum window size and draw batch;
    // false after it has reported why. Needs the windowing library's video.
    [[nodiscard]] bool createRenderer();
    // Dear ImGui's context and backends, the fonts and the UI scale.
    void setupImGui();
    // Releases what the start-up made, in order; safe after any part of it.
    void shutdown();
    // The process-wide mixer, opened as the options ask (app_audio.cpp);
    // a sound the tests handed over stays theirs.
    void startAudio();
    void stopAudio();
    // One frame; false ends the loop.
    [[nodiscard]] bool frameLoop();
    // One event: the mode first, then Dear ImGui; may clear `running`.
    script::EventOutcome handleEvent(SDL_Event const& event, bool& running);
    // The window's display scale over its pixel density, within 0.5 to 4;
    // restyles Dear ImGui and tells the mode.
    void updateUiScale();
    // The regions that move and resize a window without a title bar, for
    // the window's size in points; once a frame, after Dear ImGui rendered.
    void updateHitTest(std::int32_t width, std::int32_t height);

    void applyDisplaySettings() override;
    [[nodiscard]] std::vector<FullscreenMode> fullscreenModes() const override;
    [[nodiscard]] std::string rendererInUse() const override { return rendererText_; }
    [[nodiscard]] gfx::Backend backend() const override;
    [[nodiscard]] float fps() const override { return fps_; }
    void minimizeWindow() override;
    void restoreWindow() override;
    void applyTitleBar() override;
    [[nodiscard]] std::string titleBarNotice() const override { return titleBarNotice_; }

    [[nodiscard]] SDL_Window* window() const noexcept { return window_; }
    [[nodiscard]] gfx::Device* device() const noexcept { return device_.get(); }
    [[nodiscard]] std::filesystem::path const& assetsFolder() const noexcept { return assetsDir_; }
    [[nodiscard]] float uiScale() const noexcept { return uiScale_; }

private:
    // The window's flags, through the tests' query when they gave one; none
    // without a window.
    [[nodiscard]] SDL_WindowFlags windowFlags() const;
    // The window of one backend, hidden until the start-up is done; null,
    // with the windowing library's error, when it cannot be made.
    [[nodiscard]] SDL_Window* createWindow(std::uint64_t backendFlag) const;
    // The size the window opens at, and the area it is placed in when the
    // display's usable area made it smaller; logs either change.
    void chooseOpeningSize();
    // The input script's report on standard output; the exit code it leaves.
    [[nodiscard]] int reportScript(int exitCode) const;

    // The frame loop's parts (app_frame_script.cpp, app_frame_captures.cpp).
    void trackWindowState(SDL_Event const& event, std::uint32_t windowId) noexcept;
    void injectScriptEvents(script::ScriptFrame const& work, script::Probe const* probe, std::uint32_t windowId,
                            bool& running);
    void failScriptOnImGuiError(script::Probe const& probe, bool& running);
    // The script fails with `text` for a picture it did not get, and the
    // run ends with 1 whether or not a script plays.
    void screenshotFailed(std::filesystem::path const& picture, std::string const& text,
                          script::Probe const* probe, bool& running);
    void saveScreenshots(std::optional<gfx::Capture> const& capture, script::Probe const* probe, bool& running);
    // The frame's picture on the device (app_frame_kept.cpp): the mode's 2D
    // pass and Dear ImGui's lists, or, when the picture behind Dear ImGui's
    // foreground list stands still, the copy kept of it and that list.
    void drawPicture(gfx::Extent const& extent, bool stillBehindForeground);
    // The rest between inputs (app_frame_rest.cpp): before a pass, the wait
    // for an event or the next frame due; after a drawn frame, when the
    // next one is due.
    void restUntilDue();
    void planRest(bool sawEvents, bool scripted);
    // A frame was shown: what it tells of the vertical sync.
    void frameShown(bool scripted);
    // The frames a second the limiter keeps to this frame; logs the
    // fallback to the display's rate once.
    [[nodiscard]] std::int32_t frameLimitNow(bool scripted);

    // The error box of `fatal`, when the run may show one.
    void showErrorBox(std::string const& text) const;

    DeviceFactories devices_;
    ModeStarter startMode_;
    HostRunner hostRun_;

    // In the order the start-up makes them: the destructor releases the
    // recorder, the script runner and the mode before the Dear ImGui
    // renderer, the draw batch and the device.
    AppOptions options_;
    bool unattended_ = false;  // no box may wait for a click (run's start)
    std::filesystem::path assetsDir_;
    SDL_Window* window_ = nullptr;  // owned; destroyed by shutdown
    WindowSize openingSize_;
    std::optional<ScreenArea> openingArea_;
    std::unique_ptr<gfx::Device> device_;
    std::unique_ptr<gfx::DrawBatch> drawBatch_;
    std::unique_ptr<gfx::ImGuiRenderer> imguiRenderer_;
    // The device holds the picture of the last frame behind the foreground
    // list, as the renderer kept its lists.
    bool pictureKept_ = false;
    bool imguiReady_ = false;
    classic::FontSet fonts_;
    float uiScale_ = 1.0f;
    float fps_ = 0;
    std::uint64_t fpsSince_ = 0;  // nanoseconds
    std::int32_t fpsFrames_ = 0;
    double time_ = 0;                 // seconds, the sum of the frames' steps
    std::uint64_t nextFrameAt_ = 0;   // the frame limiter's deadline, nanoseconds
    std::string rendererText_;
    bool titleBarHidden_ = false;
    std::string titleBarNotice_;
    std::unique_ptr<Mode> mode_;
    std::unique_ptr<script::ScriptRunner> scriptRunner_;
    std::unique_ptr<script::InputRecorder> recorder_;
    std::size_t lastImGuiErrorMark_ = 0;  // the count of Dear ImGui's errors seen last
    std::vector<std::filesystem::path> pendingScreenshots_;
    bool hasFocus_ = true;
    bool minimized_ = false;
    bool hidden_ = false;
    bool occluded_ = false;
    // Where a script last put the mouse; the lowest float for none.
    float scriptMouseX_ = -FLT_MAX;
    float scriptMouseY_ = -FLT_MAX;
    std::uint64_t lastTicks_ = 0;  // nanoseconds
    std::int32_t frameCount_ = 0;
    // The rest between inputs: the tick count the next frame is due at (0:
    // now, the largest value: only at an event), that of the last event or
    // moving picture, and whether anybody could give an input at all.
    std::uint64_t restUntil_ = 0;
    std::uint64_t lastActiveAt_ = 0;
    bool rests_ = false;
    VsyncWatch vsyncWatch_;
    // The loop has rested once or the start has drawn long enough: the watch
    // looks at the frames from then on.
    bool startSettled_ = false;
    bool vsyncFallbackLogged_ = false;

    FrameClock* clock_ = &systemClock();
    audiomix::FrameAudio* audio_ = &silentAudio_;
    audiomix::SilentAudio silentAudio_;
    bool mixerInUse_ = false;
    WindowFlagsQuery windowFlags_;  // empty: the window's own
    std::vector<std::uint8_t> scriptOutcomes_;  // of a frame's injected events, room kept
    bool screenshotFailed_ = false;  // a picture asked for was not written
};

}  // namespace vastrel::client
