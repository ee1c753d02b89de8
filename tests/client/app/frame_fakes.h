#pragma once
// What the frame-loop tests run the App on: a clock that only moves when
// the test or the App's sleeps move it, a sound that notes what the loop
// told it, a device that draws nothing but may capture, and a mode whose
// answers and frames the test sets, with the probe of the front screens and
// a top row that moves a window without a title bar.

#include "client/app/app.h"
#include "client/app/frame_clock.h"
#include "client/app/front_probe.h"
#include "client/audiomix/frame_audio.h"
#include "client/input/hit_test.h"

#include <SDL3/SDL.h>
#include <imgui.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vastrel::client::fakes {

constexpr std::uint64_t kMs = 1'000'000;  // nanoseconds

class FakeClock final : public FrameClock {
public:
    std::uint64_t ticks() override { return now; }
    void sleep(std::uint32_t milliseconds) override {
        sleeps.push_back(milliseconds);
        now += milliseconds * kMs;
    }
    void sleepPrecisely(std::uint64_t nanoseconds) override {
        preciseSleeps.push_back(nanoseconds);
        now += nanoseconds;
    }
    // The time passes, unless the test's hook brings an event first: then
    // the wait ends at once, as the windowing library's does.
    bool waitForEvent(std::uint64_t nanoseconds) override {
        waits.push_back(nanoseconds);
        if (onWait && onWait(nanoseconds)) return true;
        now += nanoseconds;
        return false;
    }

    std::uint64_t now = 0;
    std::vector<std::uint32_t> sleeps;
    std::vector<std::uint64_t> preciseSleeps;
    std::vector<std::uint64_t> waits;
    // Before a wait's time passes; true when an event is there.
    std::function<bool(std::uint64_t nanoseconds)> onWait;
};

class FakeAudio final : public audiomix::FrameAudio {
public:
    void update() override {
        ++updates;
        if (onUpdate) onUpdate(updates);
    }
    void setBackground(bool background) override { backgrounds.push_back(background); }

    int updates = 0;
    std::function<void(int pass)> onUpdate;  // the first call of a pass
    std::vector<bool> backgrounds;
};

// What the tests' device was asked; it outlives the device.
struct DeviceLog {
    int frames = 0;
    std::vector<int> capturedFrames;  // the frames asked to be captured
    std::vector<int> keptFrames;      // the frames whose picture was kept
    std::vector<int> restoredFrames;  // the frames that put the kept one back
    std::vector<std::size_t> indicesDrawn;  // of each frame, by every draw call
};

class FakeDevice final : public gfx::Device {
public:
    FakeDevice(bool captures, DeviceLog& log) : captures_(captures), log_(log) {}

    gfx::Backend backend() const override { return gfx::Backend::OpenGL; }
    std::string const& info() const override { return info_; }
    gfx::TextureHandle createTexture(gfx::TextureDesc const&, std::uint8_t const*) override { return next_++; }
    void updateTexture(gfx::TextureHandle, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                       std::uint8_t const*, std::int32_t) override {}
    void destroyTexture(gfx::TextureHandle) override {}
    std::optional<gfx::Extent> beginFrame(std::array<float, 4> const&) override {
        log_.indicesDrawn.push_back(0);
        return gfx::Extent{4, 2};
    }
    void draw(gfx::DrawList const& list) override { log_.indicesDrawn.back() += list.indices.size(); }
    bool keepFrame() override {
        log_.keptFrames.push_back(log_.frames + 1);
        kept_ = true;
        return true;
    }
    bool restoreKeptFrame() override {
        if (kept_) log_.restoredFrames.push_back(log_.frames + 1);
        return kept_;
    }
    void endFrame() override {
        ++log_.frames;
        if (!requested_) return;
        requested_ = false;
        log_.capturedFrames.push_back(log_.frames);
        if (captures_) capture_ = gfx::Capture{4, 2, std::vector<std::uint8_t>(32, 255)};
    }
    void setVsync(bool) override {}
    bool vsyncRefused() const override { return refusesVsync; }
    void requestCapture() override { requested_ = true; }
    std::optional<gfx::Capture> takeCapture() override { return std::exchange(capture_, std::nullopt); }
    void waitIdle() override {}

    bool refusesVsync = false;

private:
    bool captures_;
    DeviceLog& log_;
    std::string info_ = "fake driver";
    gfx::TextureHandle next_ = 2;
    bool requested_ = false;
    bool kept_ = false;
    std::optional<gfx::Capture> capture_;
};

// What the test's mode does and saw; it outlives the mode.
struct ModeLog {
    // Called in every update with its number (from 1) and the frame; false
    // ends the loop. Without it the loop ends after `frames` updates.
    std::function<bool(int update, FrameState const& frame)> onUpdate;
    int frames = 3;
    std::function<script::EventOutcome(SDL_Event const&)> answer;  // empty: 0 for everything
    bool asksOnQuit = false;
    // What the frame's pictures ask for; empty: every frame.
    std::function<FrameDemand(FrameState const& frame)> demand;

    std::vector<SDL_Event> events;
    std::vector<FrameState> updates;
    std::vector<float> imguiSteps;
    int quitRequests = 0;
    int idles = 0;
    int rescales = 0;
};

class TestMode final : public Mode {
public:
    // `probeOn`: as the classic mode, a probe only for scripts and recordings.
    TestMode(bool probeOn, ModeLog& log) : probeOn_(probeOn), log_(log) {}

    script::EventOutcome handleEvent(SDL_Event const& event) override {
        log_.events.push_back(event);
        return log_.answer ? log_.answer(event) : script::EventOutcome::Interface;
    }
    std::int32_t exitCode() const override { return 0; }
    bool onQuitRequest() override {
        ++log_.quitRequests;
        return log_.asksOnQuit;
    }
    bool update(FrameState const& frame) override {
        log_.updates.push_back(frame);
        log_.imguiSteps.push_back(ImGui::GetIO().DeltaTime);
        addDragRegion({0, 0}, {ImGui::GetIO().DisplaySize.x, kTopRow});
        int const number = static_cast<int>(log_.updates.size());
        if (log_.onUpdate) return log_.onUpdate(number, frame);
        return number < log_.frames;
    }
    void draw(gfx::DrawBatch&, std::int32_t, std::int32_t) override {}
    FrameDemand frameDemand() override {
        if (!log_.demand || log_.updates.empty()) return FrameDemand::always();
        return log_.demand(log_.updates.back());
    }
    void idle() override { ++log_.idles; }
    void rescale() override { ++log_.rescales; }
    std::array<float, 4> clearColour() const override { return {0, 0, 0, 1}; }
    script::Probe const* probe() const override { return probeOn_ ? &probe_ : nullptr; }

private:
    static constexpr float kTopRow = 36;

    bool probeOn_;
    ModeLog& log_;
    FrontProbe probe_;
};

// Events the test's mode pushes for the next pass, as the windowing library
// would queue them.
inline void pushEvent(SDL_Event event) { SDL_PushEvent(&event); }

// What marks a window event as the test's own, in a field the state events
// leave at 0.
inline constexpr Sint32 kTestsOwnWindowEvent = 0x7e57;

inline SDL_Event windowEvent(SDL_EventType type, SDL_WindowID window) {
    SDL_Event event{};
    event.type = type;
    event.window.windowID = window;
    event.window.data1 = kTestsOwnWindowEvent;
    return event;
}

// On a desktop other programs share (under Wine every program of a prefix
// shares one), their windows take this one's focus and give it back
// whenever they open: while one of these is alive, the focus and sight
// events the system sends are dropped, queued ones at once, and only the
// test's own reach the loop.
class OwnWindowStatesOnly {
public:
    OwnWindowStatesOnly() { SDL_SetEventFilter(&keep, nullptr); }
    ~OwnWindowStatesOnly() { SDL_SetEventFilter(nullptr, nullptr); }
    OwnWindowStatesOnly(OwnWindowStatesOnly const&) = delete;
    OwnWindowStatesOnly& operator=(OwnWindowStatesOnly const&) = delete;

private:
    static bool SDLCALL keep(void*, SDL_Event* event) {
        switch (event->type) {
        case SDL_EVENT_WINDOW_SHOWN:
        case SDL_EVENT_WINDOW_HIDDEN:
        case SDL_EVENT_WINDOW_EXPOSED:
        case SDL_EVENT_WINDOW_OCCLUDED:
        case SDL_EVENT_WINDOW_MINIMIZED:
        case SDL_EVENT_WINDOW_MAXIMIZED:
        case SDL_EVENT_WINDOW_RESTORED:
        case SDL_EVENT_WINDOW_FOCUS_GAINED:
        case SDL_EVENT_WINDOW_FOCUS_LOST: return event->window.data1 == kTestsOwnWindowEvent;
        default: return true;
        }
    }
};

inline SDL_Event keyEvent(SDL_Keycode key, SDL_Keymod modifiers, bool repeat, SDL_WindowID window) {
    SDL_Event event{};
    event.type = SDL_EVENT_KEY_DOWN;
    event.key.windowID = window;
    event.key.key = key;
    event.key.scancode = SDL_GetScancodeFromKey(key, nullptr);
    event.key.mod = modifiers;
    event.key.down = true;
    event.key.repeat = repeat;
    return event;
}

inline SDL_Event mouseMotion(float x, float y, SDL_WindowID window) {
    SDL_Event event{};
    event.type = SDL_EVENT_MOUSE_MOTION;
    event.motion.windowID = window;
    event.motion.x = x;
    event.motion.y = y;
    return event;
}

}  // namespace vastrel::client::fakes
