// The App's frame loop at its least: the events through the mode and Dear
// ImGui, quit and close requests through the mode, a frame of Dear ImGui
// around the mode's update, and the mode's drawing and Dear ImGui's on the
// device.
#include "client/app.h"

#include "client/script/ui_items.h"

#include <SDL3/SDL.h>
#include <imgui.h>
#include <imgui_impl_sdl3.h>

#include <algorithm>

namespace vastrel::client {
namespace {

// A frame's step never counts more than this, however long it took.
constexpr double kLongestStep = 0.1;
constexpr std::uint32_t kMinimizedSleepMs = 50;

}  // namespace

bool App::frameLoop() {
    bool running = true;
    SDL_Event event;
    while (SDL_PollEvent(&event)) handleEvent(event, running);

    if ((SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED) != 0) {
        mode_->idle();
        SDL_Delay(kMinimizedSleepMs);
        lastTicks_ = SDL_GetTicksNS();
        return running;
    }

    std::uint64_t const ticks = SDL_GetTicksNS();
    double const step = std::min(kLongestStep, static_cast<double>(ticks - lastTicks_) / 1e9);
    lastTicks_ = ticks;
    time_ += step;

    ImGui_ImplSDL3_NewFrame();
    ImGui::NewFrame();
    FrameState frame;
    SDL_GetWindowSizeInPixels(window_, &frame.pixelWidth, &frame.pixelHeight);
    int pointsWidth = 0;
    int pointsHeight = 0;
    SDL_GetWindowSize(window_, &pointsWidth, &pointsHeight);
    frame.pixelScale = pointsWidth < 1 ? 1.0f : static_cast<float>(frame.pixelWidth) / static_cast<float>(pointsWidth);
    frame.uiScale = uiScale_;
    frame.time = time_;
    frame.deltaTime = static_cast<float>(step);
    if (!mode_->update(frame)) running = false;
    script::beginItemFrame();
    ImGui::Render();

    std::optional<gfx::Extent> const extent = device_->beginFrame(mode_->clearColour());
    if (!extent) return running;
    mode_->draw(*drawBatch_, static_cast<std::int32_t>(extent->width), static_cast<std::int32_t>(extent->height));
    imguiRenderer_->render(ImGui::GetDrawData());
    ++frameCount_;
    device_->endFrame();
    return running;
}

script::EventOutcome App::handleEvent(SDL_Event const& event, bool& running) {
    script::EventOutcome const outcome = mode_->handleEvent(event);
    if (outcome == script::EventOutcome::GameWithPointer) {
        ImGui::GetIO().AddMousePosEvent(-FLT_MAX, -FLT_MAX);
    } else if (outcome == script::EventOutcome::Interface) {
        ImGui_ImplSDL3_ProcessEvent(&event);
    }
    bool const ownWindow = event.type >= SDL_EVENT_WINDOW_FIRST && event.type <= SDL_EVENT_WINDOW_LAST &&
                           event.window.windowID == SDL_GetWindowID(window_);
    if (event.type == SDL_EVENT_QUIT || (event.type == SDL_EVENT_WINDOW_CLOSE_REQUESTED && ownWindow)) {
        if (!mode_->onQuitRequest()) running = false;
    }
    if (event.type == SDL_EVENT_WINDOW_DISPLAY_SCALE_CHANGED) updateUiScale();
    if (event.type == SDL_EVENT_WINDOW_LEAVE_FULLSCREEN && ownWindow) applyTitleBar();
    return outcome;
}

}  // namespace vastrel::client
