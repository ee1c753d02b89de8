#pragma once
// What the App and its modes see of each other: the window services the App
// offers (AppControl), the base of the client's modes as the App drives them
// frame by frame (Mode), what a frame tells the mode (FrameState) and what a
// mode is made with (ModeContext).

#include "client/app/frame_demand.h"
#include "client/app/ui_fonts.h"
#include "client/gfx/backend.h"
#include "client/gfx/device.h"
#include "client/gfx/draw_batch.h"
#include "client/script/probe.h"
#include "client/script/script_event.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct SDL_Window;
union SDL_Event;

namespace vastrel::client {

// One display mode.
struct FullscreenMode {
    std::int32_t width = 0;   // pixels
    std::int32_t height = 0;  // pixels
    float refreshRate = 0;    // Hz

    friend bool operator==(FullscreenMode const&, FullscreenMode const&) = default;
};

// The App's window services as the mode and the settings pages see them.
class AppControl {
public:
    virtual ~AppControl() = default;

    // The client settings' vertical sync and display mode, then the title bar.
    virtual void applyDisplaySettings() = 0;
    // The modes of the display that shows the window, largest first.
    [[nodiscard]] virtual std::vector<FullscreenMode> fullscreenModes() const = 0;
    // "Backend: driver".
    [[nodiscard]] virtual std::string rendererInUse() const = 0;
    [[nodiscard]] virtual gfx::Backend backend() const = 0;
    [[nodiscard]] virtual float fps() const = 0;
    virtual void minimizeWindow() = 0;
    // Brings a minimised window back; nothing for one that is not.
    virtual void restoreWindow() {}
    // Takes the system's title bar off the window or puts it back, as the
    // settings say.
    virtual void applyTitleBar() = 0;
    // What the last title-bar change left for the settings page.
    [[nodiscard]] virtual std::string titleBarNotice() const = 0;

protected:
    AppControl() = default;
    AppControl(AppControl const&) = default;
    AppControl& operator=(AppControl const&) = default;
};

// What Mode::update is told of the frame.
struct FrameState {
    std::int32_t pixelWidth = 0;
    std::int32_t pixelHeight = 0;
    float pixelScale = 1;  // pixels per window point
    float uiScale = 1;
    double time = 0;       // seconds, this frame's step included
    float deltaTime = 0;   // this frame's step in seconds
};

// What a mode is made with; the App outlives the mode, so the mode may keep
// the pointers.
struct ModeContext {
    SDL_Window* window = nullptr;
    gfx::Device* device = nullptr;
    classic::FontSet const* fonts = nullptr;
    std::string assetsDir;  // UTF-8
    std::string rendererText;
    AppControl* app = nullptr;
};

// The base of the client's modes. Everything runs on the main thread.
class Mode {
public:
    virtual ~Mode() = default;

    // Before Dear ImGui sees the event.
    [[nodiscard]] virtual script::EventOutcome handleEvent(SDL_Event const& event) = 0;
    // Once, after the frame loop.
    [[nodiscard]] virtual std::int32_t exitCode() const = 0;
    // A quit or close request: true when the mode keeps the program running
    // (it asks the player first).
    [[nodiscard]] virtual bool onQuitRequest() = 0;
    // Inside the Dear ImGui frame; false ends the frame loop.
    [[nodiscard]] virtual bool update(FrameState const& frame) = 0;
    // The frame's 2D drawing, before Dear ImGui's. Not called for a frame
    // that puts back the picture kept of an earlier one
    // (stillBehindForeground, frame_demand.h).
    virtual void draw(gfx::DrawBatch& batch, std::int32_t width, std::int32_t height) = 0;
    // After the frame's drawing: what its pictures ask of the frames until
    // the next input (frame_demand.h). A mode that says nothing is drawn
    // every frame.
    [[nodiscard]] virtual FrameDemand frameDemand() { return FrameDemand::always(); }
    // In place of the frame while the window is minimised.
    virtual void idle() = 0;
    // After the UI scale or Dear ImGui's style was set anew.
    virtual void rescale() = 0;
    // Straight RGBA.
    [[nodiscard]] virtual std::array<float, 4> clearColour() const = 0;
    // The probe of input scripts and recordings; null when there is none.
    [[nodiscard]] virtual script::Probe const* probe() const = 0;

protected:
    Mode() = default;
    Mode(Mode const&) = default;
    Mode& operator=(Mode const&) = default;
};

}  // namespace vastrel::client
