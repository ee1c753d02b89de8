// The frame loop's rest between inputs, and the limit it keeps to while it
// draws. A still screen is not drawn again: after a drawn frame the loop
// waits in the windowing library's event wait until an event comes or the
// next frame is due (a picture that moves, a timer of the mode, Dear
// ImGui's caret). A run nobody watches (an input script, a screenshot, a
// recording, no screen) never rests: it has no person to wait for.
#include "client/app/app.h"

#include "client/app/stop_request.h"
#include "client/settings/settings.h"
#include "core/log.h"

#include <SDL3/SDL.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace vastrel::client {
namespace {

constexpr std::uint64_t kNoTimer = std::numeric_limits<std::uint64_t>::max();
// After an event or a moving picture every frame is drawn a little longer:
// Dear ImGui settles its layout over a frame or two, shows its tooltips
// after a delay, and what the end of a move brings up is drawn whole.
constexpr std::uint64_t kSettleNs = 600'000'000;
// The longest single wait: the system's request to stop and the music's
// per-frame work are looked at this often while the loop rests.
constexpr std::uint64_t kRestSliceNs = 100'000'000;
// Dear ImGui's caret: on for 0.8 s and off for 0.4 s, a short while on
// after each keystroke.
constexpr float kCaretCycle = 1.2f;
constexpr float kCaretOn = 0.8f;
constexpr double kCaretMargin = 0.01;
constexpr double kUnknownRefreshHz = 60;
// A start that moves on and on without a rest is watched from this UI time.
constexpr double kLongestStart = 2.0;

// Seconds to the active text field's next caret change, when one blinks.
std::optional<double> caretChangeIn() {
    ImGuiContext const* const context = ImGui::GetCurrentContext();
    if (context == nullptr) return std::nullopt;
    ImGuiContext const& g = *context;
    if (!g.IO.ConfigInputTextCursorBlink || g.InputTextState.ID == 0 || g.InputTextState.ID != g.ActiveId) {
        return std::nullopt;
    }
    float const anim = g.InputTextState.CursorAnim;
    float wait = 0;
    if (anim <= 0) {
        wait = kCaretOn - anim;
    } else {
        float const phase = std::fmod(anim, kCaretCycle);
        wait = phase <= kCaretOn ? kCaretOn - phase : kCaretCycle - phase;
    }
    return static_cast<double>(wait) + kCaretMargin;
}

double displayRefreshHz(SDL_Window* window) {
    if (window == nullptr) return 0;
    SDL_DisplayMode const* const mode = SDL_GetCurrentDisplayMode(SDL_GetDisplayForWindow(window));
    return mode != nullptr ? static_cast<double>(mode->refresh_rate) : 0.0;
}

}  // namespace

// The UI time goes on through a rest, so that the mode's timers come due,
// but the next frame's step counts only the frame: nothing moved meanwhile.
void App::restUntilDue() {
    if (restUntil_ == 0) return;
    vsyncWatch_.interrupt();
    std::uint64_t const start = clock_->ticks();
    std::uint64_t now = start;
    while (stopRequested() == nullptr && now < restUntil_) {
        if (clock_->waitForEvent(std::min(restUntil_ - now, kRestSliceNs))) break;
        audio_->update();
        now = clock_->ticks();
    }
    now = clock_->ticks();
    std::uint64_t const rested = now > start ? now - start : 0;
    time_ += static_cast<double>(rested) / 1e9;
    lastTicks_ += rested;
    restUntil_ = 0;
    startSettled_ = true;
}

void App::planRest(bool sawEvents, bool scripted) {
    FrameDemand const demand = mode_->frameDemand();
    std::uint64_t const now = clock_->ticks();
    restUntil_ = 0;
    if (!rests_ || scripted) return;
    // A held button repeats (scroll arrows) or drags without new events.
    bool const held = ImGui::GetCurrentContext() != nullptr && ImGui::IsAnyMouseDown();
    if (sawEvents || held || demand.animateUntil > time_) lastActiveAt_ = now;
    if (now - std::min(now, lastActiveAt_) < kSettleNs) return;
    double wait = std::numeric_limits<double>::infinity();
    // A time gone by was this frame's.
    if (demand.redrawAt > time_) wait = demand.redrawAt - time_;
    if (std::optional<double> const caret = caretChangeIn()) wait = std::min(wait, *caret);
    if (wait <= 0) return;
    restUntil_ = std::isinf(wait) ? kNoTimer : now + static_cast<std::uint64_t>(wait * 1e9);
}

void App::frameShown(bool scripted) {
    if (time_ >= kLongestStart) startSettled_ = true;
    if (vsyncWatch_.decided() || !rests_ || scripted || !settings().vsync || !startSettled_) return;
    double hz = displayRefreshHz(window_);
    if (!(hz >= 1)) hz = kUnknownRefreshHz;
    vsyncWatch_.frameEnded(clock_->ticks(), static_cast<std::uint64_t>(1e9 / hz));
}

std::int32_t App::frameLimitNow(bool scripted) {
    Settings const& chosen = settings();
    FrameLimitFacts facts;
    facts.playerLimit = chosen.frame_limit;
    facts.vsyncAsked = chosen.vsync;
    // The start's frames, drawn only while it settles, keep to the display's
    // rate until the watch has seen otherwise: run free for the watch, they
    // would be drawn several times faster than a still title screen shows.
    bool missing = false;
    bool unsure = false;
    // A run nobody watches draws as fast as it can, as it always did.
    if (chosen.vsync && rests_ && !scripted && device_) {
        missing = device_->vsyncRefused() || vsyncWatch_.missing();
        unsure = !vsyncWatch_.decided() && !startSettled_;
    }
    facts.vsyncMissing = missing || unsure;
    // Vertical sync that works would keep them to that rate, not the
    // player's limit.
    if (unsure && !missing) facts.playerLimit = 0;
    if (!facts.vsyncMissing) return frameLimit(facts);
    facts.displayHz = static_cast<float>(displayRefreshHz(window_));
    std::int32_t const limit = frameLimit(facts);
    if (missing && !vsyncFallbackLogged_) {
        vsyncFallbackLogged_ = true;
        core::logInfo("Vertical sync is not available here: frames are limited to {} a second", limit);
    }
    return limit;
}

}  // namespace vastrel::client
