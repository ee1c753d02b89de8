// The App's frame loop: the rest while nothing is due, the input script's
// work, the events through the mode and Dear ImGui, the time step, a frame
// of Dear ImGui around the mode's update, the frame limiter, and the mode's
// drawing and Dear ImGui's on the device with the frame's screenshots. A
// steady frame allocates nothing of its own.
#include "client/app/app.h"

#include "client/app/frame_demand.h"
#include "client/app/script_log.h"
#include "client/app/stop_request.h"
#include "client/input/key_events.h"
#include "client/input/key_presses.h"
#include "client/script/sdl_events.h"
#include "client/script/ui_items.h"
#include "client/settings/settings.h"
#include "core/log.h"
#include "core/text_encoding.h"

#include <SDL3/SDL.h>
#include <imgui.h>
#include <imgui_impl_sdl3.h>

#include <algorithm>
#include <cstdio>

namespace vastrel::client {
namespace {

// A frame's step never counts more than this, however long it took.
constexpr double kLongestStep = 0.1;
// Script and screenshot runs advance by this fixed step whatever the machine's speed, so 60 frames
// are one second of UI time.
constexpr double kScriptedStep = 1.0 / 60.0;
constexpr std::uint32_t kMinimizedSleepMs = 50;
constexpr std::uint64_t kFpsWindowNs = 500'000'000;
constexpr ImU32 kFpsColour = IM_COL32(255, 230, 120, 230);

bool isWindowEvent(SDL_Event const& event) noexcept {
    return event.type >= SDL_EVENT_WINDOW_FIRST && event.type <= SDL_EVENT_WINDOW_LAST;
}

}  // namespace

bool App::frameLoop() {
    // The rest comes first, and it stops waiting when a stop request arrives, so the test below
    // sees the request before another frame is begun.
    restUntilDue();
    // The system's request to end is no question for the player: a log-out
    // or shut-down does not wait for an answer.
    if (char const* const why = stopRequested()) {
        core::logInfo("{} asked Vastrel to end: it ends now", why);
        return false;
    }
    bool running = true;
    // A recording without a script is not scripted here: it runs on real time and follows real
    // window events.
    bool const scripted = !options_.screenshot.empty() || scriptRunner_ != nullptr;
    audio_->update();
    script::Probe const* const probe = mode_->probe();

    // Stays empty when no script plays or the mode has no probe.
    script::ScriptFrame work;
    if (scriptRunner_) {
        if (probe == nullptr) {
            core::logError("This mode cannot play input scripts");
            running = false;
        } else {
            // The script's step is taken before the event queue is read, but its events go in
            // after the real ones have been drained. The pictures it asks for wait in
            // pendingScreenshots_ until this frame has been drawn.
            work = scriptRunner_->step(*probe);
            for (std::string const& line : work.lines) logScriptLine(line);
            pendingScreenshots_.clear();
            for (std::filesystem::path& picture : work.screenshots) pendingScreenshots_.push_back(std::move(picture));
        }
    }
    // The frame is recorded before its events, with the UI time as it stood before this frame's
    // step is added.
    if (probe != nullptr && recorder_) recorder_->recordFrame(*probe, time_);

    SDL_WindowID const windowId = SDL_GetWindowID(window_);
    // Must run before the events are read: handleEvent notes this frame's repeated keys afresh.
    clearRepeatedKeys();
    SDL_Event event;
    bool sawEvents = false;
    while (SDL_PollEvent(&event)) {
        sawEvents = true;
        bool const input = script::isInputEvent(event);
        // Real input does not reach the game while a script plays.
        if (scriptRunner_ && input) continue;
        if (probe != nullptr && recorder_ && input) recorder_->recordEvent(event, *probe, time_);
        handleEvent(event, running);
        // In a scripted run the tracked flags keep their values, so another window taking the
        // focus does not count as going to the background.
        if (!scripted) trackWindowState(event, windowId);
    }
    if (scriptRunner_) injectScriptEvents(work, probe, windowId, running);

    SDL_WindowFlags const flags = windowFlags();
    // A script run follows no window events, but a window it hid or
    // minimised itself is away all the same.
    bool const away = (flags & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) != 0;
    audio_->setBackground(away || !(hasFocus_ && !minimized_ && !hidden_ && !occluded_));
    // A minimised window skips the whole Dear ImGui frame and the drawing. Taking the ticks anew
    // after the sleep keeps the time away out of the next step, and time_ stands still meanwhile.
    if ((flags & SDL_WINDOW_MINIMIZED) != 0) {
        vsyncWatch_.interrupt();
        mode_->idle();
        clock_->sleep(kMinimizedSleepMs);
        lastTicks_ = clock_->ticks();
        return running;
    }

    std::uint64_t const ticks = clock_->ticks();
    // The ticks are unsigned, so a clock that has not moved on gives 0 instead of a huge
    // difference. A rest is not in it either, as restUntilDue moved lastTicks_ along.
    std::uint64_t const passed = ticks > lastTicks_ ? ticks - lastTicks_ : 0;
    // A frame after 16 ms steps 0.016 s, one after 250 ms steps 0.1 s.
    double const step = scripted ? kScriptedStep : std::min(kLongestStep, static_cast<double>(passed) / 1e9);
    lastTicks_ = ticks;
    time_ += step;

    ImGui_ImplSDL3_NewFrame();
    ImGuiIO& io = ImGui::GetIO();
    // These values must go in between the backend's new frame, which sets the real time step and
    // may report the real mouse, and ImGui::NewFrame, which uses them. A position of -FLT_MAX
    // means no mouse.
    if (scripted) {
        io.DeltaTime = static_cast<float>(step);
        if (scriptRunner_) {
            io.AddMousePosEvent(scriptMouseX_, scriptMouseY_);
        } else {
            io.AddMousePosEvent(-FLT_MAX, -FLT_MAX);
        }
    }
    ImGui::NewFrame();
    Settings const& chosen = settings();
    // Set after NewFrame has handled this frame's clicks, so a changed setting counts from the
    // next frame.
    io.MouseDoubleClickTime = chosen.double_click_seconds;

    if (actionPressed(chosen.keys, KeyAction::ToggleFullscreen)) {
        // The display mode of the settings stays as it is.
        SDL_SetWindowFullscreen(window_, (flags & SDL_WINDOW_FULLSCREEN) == 0);
    }

    ++fpsFrames_;
    // The rate is averaged over at least half a second: 30 frames in 500 ms give 60.
    if (ticks - fpsSince_ >= kFpsWindowNs) {
        fps_ = static_cast<float>(static_cast<double>(fpsFrames_) * 1e9 / static_cast<double>(ticks - fpsSince_));
        fpsFrames_ = 0;
        fpsSince_ = ticks;
    }
    if (chosen.show_fps) {
        char text[32];
        std::snprintf(text, sizeof text, "%.0f fps", static_cast<double>(fps_));
        ImGui::GetForegroundDrawList()->AddText(ImVec2(6, 4), kFpsColour, text);
    }

    FrameState frame;
    SDL_GetWindowSizeInPixels(window_, &frame.pixelWidth, &frame.pixelHeight);
    int pointsWidth = 0;
    int pointsHeight = 0;
    SDL_GetWindowSize(window_, &pointsWidth, &pointsHeight);
    // 2560 pixels over 1280 points give 2; a window without width gives 1 instead of a division by
    // zero.
    frame.pixelScale = pointsWidth < 1 ? 1.0f : static_cast<float>(frame.pixelWidth) / static_cast<float>(pointsWidth);
    frame.uiScale = uiScale_;
    frame.time = time_;
    frame.deltaTime = static_cast<float>(step);
    // A mode that wants to end still gets this frame rendered and shown; the loop stops with the
    // value returned at the end.
    if (!mode_->update(frame)) running = false;
    bool const stillBehind = takeStillBehindForeground();
    script::beginItemFrame();
    ImGui::Render();
    script::markCoveredItems();
    updateHitTest(pointsWidth, pointsHeight);
    if (probe != nullptr && scriptRunner_) failScriptOnImGuiError(*probe, running);

    nextFrameAt_ = paceFrame(*clock_, nextFrameAt_, frameLimitNow(scripted), false);

    std::optional<gfx::Extent> const extent = device_->beginFrame(mode_->clearColour());
    // Without a picture to draw on, the frame is not counted towards captureFrame and no rest is
    // planned, so the next pass tries again at once.
    if (!extent) return running;
    drawPicture(*extent, stillBehind);
    ++frameCount_;
    bool endsAfterThisFrame = false;
    // frameCount_ counts drawn frames from 1, so a captureFrame of 3 takes the third. With a
    // script playing, the pictures come from the script instead.
    if (!scriptRunner_ && !options_.screenshot.empty() && frameCount_ == options_.captureFrame) {
        pendingScreenshots_.push_back(core::pathFromUtf8(options_.screenshot));
        endsAfterThisFrame = true;
    }
    if (pendingScreenshots_.empty()) {
        device_->endFrame();
        frameShown(scripted);
        planRest(sawEvents, scripted);
        return running;
    }
    // The capture is requested before the frame ends and taken after it. Such a frame neither
    // plans a rest nor feeds the vertical sync watch.
    device_->requestCapture();
    device_->endFrame();
    saveScreenshots(device_->takeCapture(), probe, running);
    if (endsAfterThisFrame) running = false;
    pendingScreenshots_.clear();
    return running;
}

// Works on a copy because the key modifiers may be changed. `running` is only ever cleared here,
// never set, so an earlier wish to end survives later events.
script::EventOutcome App::handleEvent(SDL_Event const& given, bool& running) {
    SDL_Event event = given;
    bool const isKey = event.type == SDL_EVENT_KEY_DOWN || event.type == SDL_EVENT_KEY_UP;
    // AltGr counts as right Alt for the mode and for Dear ImGui alike.
    if (isKey) event.key.mod = altGrAsRightAlt(event.key.mod);

    script::EventOutcome const outcome = mode_->handleEvent(event);
    // When the game takes the event together with the pointer, Dear ImGui is told the mouse is
    // gone, so that nothing of it stays hovered. For other outcomes than these two it hears
    // nothing.
    if (outcome == script::EventOutcome::GameWithPointer) {
        ImGui::GetIO().AddMousePosEvent(-FLT_MAX, -FLT_MAX);
    } else if (outcome == script::EventOutcome::Interface) {
        ImGui_ImplSDL3_ProcessEvent(&event);
        if (event.type == SDL_EVENT_KEY_DOWN && event.key.repeat) noteRepeatedKey(script::imguiKeyOf(event.key));
    }

    bool const ownWindow = isWindowEvent(event) && event.window.windowID == SDL_GetWindowID(window_);
    if (event.type == SDL_EVENT_QUIT || (event.type == SDL_EVENT_WINDOW_CLOSE_REQUESTED && ownWindow)) {
        // A mode that returns true keeps the client running, for instance while it deals with the
        // request itself.
        if (!mode_->onQuitRequest()) running = false;
    }
    if (event.type == SDL_EVENT_WINDOW_DISPLAY_SCALE_CHANGED) updateUiScale();
    if (event.type == SDL_EVENT_WINDOW_LEAVE_FULLSCREEN && ownWindow) applyTitleBar();
    return outcome;
}

// Keeps the four flags from which frameLoop decides whether the sound is in the background; events
// of other windows are ignored.
void App::trackWindowState(SDL_Event const& event, std::uint32_t windowId) noexcept {
    if (!isWindowEvent(event) || event.window.windowID != windowId) return;
    switch (event.type) {
    case SDL_EVENT_WINDOW_SHOWN:
        minimized_ = false;
        hidden_ = false;
        break;
    case SDL_EVENT_WINDOW_HIDDEN: hidden_ = true; break;
    case SDL_EVENT_WINDOW_EXPOSED: occluded_ = false; break;
    case SDL_EVENT_WINDOW_MINIMIZED: minimized_ = true; break;
    case SDL_EVENT_WINDOW_MAXIMIZED:
    case SDL_EVENT_WINDOW_RESTORED: minimized_ = false; break;
    case SDL_EVENT_WINDOW_FOCUS_GAINED: hasFocus_ = true; break;
    case SDL_EVENT_WINDOW_FOCUS_LOST: hasFocus_ = false; break;
    case SDL_EVENT_WINDOW_OCCLUDED: occluded_ = true; break;
    default: break;
    }
}

}  // namespace vastrel::client
