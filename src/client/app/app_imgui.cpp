// Dear ImGui in the App: its context, the SDL3 platform backend, the
// program's fonts, style and error hooks, and the renderer backend over the
// device.
#include "client/app/app.h"

#include "client/app/imgui_errors.h"
#include "client/app/imgui_style.h"
#include "core/log.h"

#include <SDL3/SDL.h>
#include <imgui.h>
#include <imgui_impl_sdl3.h>

#include <algorithm>

namespace vastrel::client {

// The client is written against Dear ImGui 1.92: its font loader and
// texture interfaces are those of that release.
static_assert(IMGUI_VERSION_NUM / 100 == 192, "the client needs Dear ImGui 1.92");

void App::setupImGui() {
    IMGUI_CHECKVERSION();
    core::logInfo("Dear ImGui {}", IMGUI_VERSION);
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.ConfigFlags |= ImGuiConfigFlags_NavEnableKeyboard;
    classic::installImGuiErrorHooks(io);
    ImGui_ImplSDL3_InitForOther(window_);
    fonts_ = classic::loadUiFonts(assetsDir_);
    updateUiScale();
    imguiRenderer_ = std::make_unique<gfx::ImGuiRenderer>();
    imguiRenderer_->init(*device_);
    imguiReady_ = true;
}

void App::updateUiScale() {
    float const density = SDL_GetWindowPixelDensity(window_);
    float const displayScale = SDL_GetWindowDisplayScale(window_);
    uiScale_ = density > 0 && displayScale > 0 ? std::clamp(displayScale / density, 0.5f, 4.0f) : 1.0f;
    classic::applyImGuiStyle(uiScale_);
    if (mode_) mode_->rescale();
}

}  // namespace vastrel::client
