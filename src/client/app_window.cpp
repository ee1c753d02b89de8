// The App's window services for the mode and the settings pages.
#include "client/app.h"

#include "client/settings.h"

#include <SDL3/SDL.h>

namespace vastrel::client {

void App::applyDisplaySettings() {
    // So far the vertical sync; the display mode and the title bar keep the
    // window as it was created.
    if (device_) device_->setVsync(settings().vsync);
    applyTitleBar();
}

std::vector<FullscreenMode> App::fullscreenModes() const {
    std::vector<FullscreenMode> modes;
    if (window_ == nullptr) return modes;
    SDL_DisplayID const display = SDL_GetDisplayForWindow(window_);
    int count = 0;
    SDL_DisplayMode** const list = display != 0 ? SDL_GetFullscreenDisplayModes(display, &count) : nullptr;
    if (list == nullptr) return modes;
    for (int index = 0; index < count; ++index) {
        modes.push_back({list[index]->w, list[index]->h, list[index]->refresh_rate});
    }
    SDL_free(list);
    return modes;
}

gfx::Backend App::backend() const { return device_ ? device_->backend() : gfx::Backend::OpenGL; }

void App::minimizeWindow() {
    if (window_ != nullptr) SDL_MinimizeWindow(window_);
}

void App::applyTitleBar() {
    // The window keeps the system's title bar until the game can move and
    // resize a window without one.
}

}  // namespace vastrel::client
