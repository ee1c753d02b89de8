// The App's window services for the mode and the settings pages: the
// display mode and vertical sync of the settings, the display's modes,
// minimising, and the system's title bar taken off or put back.
#include "client/app/app.h"

#include "client/app/fullscreen_size.h"
#include "client/app/window_hit_test.h"
#include "client/app/window_fit.h"
#include "client/settings/settings.h"
#include "core/log.h"

#include <SDL3/SDL.h>

namespace vastrel::client {
namespace {

std::string_view videoDriverName() {
    char const* const name = SDL_GetCurrentVideoDriver();
    return name != nullptr ? std::string_view(name) : std::string_view("?");
}

// Exclusive fullscreen on the display's mode closest to the size asked for,
// or on the desktop's own mode when the display offers none near it.
void chooseExclusiveMode(SDL_Window* window, Settings const& chosen) {
    SDL_DisplayID const display = SDL_GetDisplayForWindow(window);
    SDL_DisplayMode const* const desktopMode = display != 0 ? SDL_GetDesktopDisplayMode(display) : nullptr;
    std::optional<WindowSize> desktop;
    if (desktopMode != nullptr) desktop = WindowSize{desktopMode->w, desktopMode->h};
    WindowSize const size = exclusiveFullscreenSize(chosen, desktop);
    SDL_DisplayMode closest{};
    bool const found = display != 0 && SDL_GetClosestFullscreenDisplayMode(display, size.width, size.height,
                                                                           chosen.fullscreen_refresh, true, &closest);
    SDL_SetWindowFullscreenMode(window, found ? &closest : nullptr);
}

}  // namespace

SDL_WindowFlags App::windowFlags() const {
    if (window_ == nullptr) return 0;
    return windowFlags_ ? windowFlags_(window_) : SDL_GetWindowFlags(window_);
}

void App::applyDisplaySettings() {
    Settings const& chosen = settings();
    if (device_) device_->setVsync(chosen.vsync);
    // The frames show anew whether the display's refresh paces them.
    vsyncWatch_.restart();
    if (window_ == nullptr) return;
    switch (chosen.display_mode) {
    case DisplayMode::Windowed:
        // The configured size, not the one the window had before fullscreen.
        SDL_SetWindowFullscreen(window_, false);
        {
            std::optional<ScreenArea> const usable = usableArea(SDL_GetDisplayForWindow(window_));
            std::optional<WindowSize> area;
            if (usable) area = WindowSize{usable->width, usable->height};
            WindowSize const size = fittedWindowSize({chosen.window_width, chosen.window_height},
                                                     options_.windowSizeGiven, area);
            SDL_SetWindowSize(window_, size.width, size.height);
        }
        break;
    case DisplayMode::Borderless:
        SDL_SetWindowFullscreenMode(window_, nullptr);
        SDL_SetWindowFullscreen(window_, true);
        break;
    case DisplayMode::Fullscreen:
        chooseExclusiveMode(window_, chosen);
        SDL_SetWindowFullscreen(window_, true);
        break;
    }
    // Whether the wait runs out is the library's matter: the App waits once.
    SDL_SyncWindow(window_);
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

void App::restoreWindow() {
    if (window_ != nullptr && (windowFlags() & SDL_WINDOW_MINIMIZED) != 0) SDL_RestoreWindow(window_);
}

void App::applyTitleBar() {
    // Fullscreen has no title bar to take off; leaving it calls this again.
    if (window_ == nullptr || (windowFlags() & SDL_WINDOW_FULLSCREEN) != 0) return;
    titleBarNotice_.clear();
    if (!settings().hide_title_bar) {
        if (titleBarHidden_) SDL_SetWindowHitTest(window_, nullptr, nullptr);
        titleBarHidden_ = false;
        if ((windowFlags() & SDL_WINDOW_BORDERLESS) != 0) {
            SDL_SetWindowBordered(window_, true);
            core::logInfo("The window has its title bar again");
        }
        return;
    }
    if (!titleBarHidden_ && !SDL_SetWindowHitTest(window_, windowHitTest, nullptr)) {
        titleBarNotice_ = "This system cannot move a window by the game's own top row, so the window keeps its "
                          "title bar.";
        core::logWarn("Hiding the title bar: the video driver {} cannot let the game move the window ({}); the title "
                      "bar stays",
                      videoDriverName(), SDL_GetError());
        return;
    }
    titleBarHidden_ = true;
    SDL_SetWindowBordered(window_, false);
    if ((windowFlags() & SDL_WINDOW_BORDERLESS) == 0) {
        SDL_SetWindowHitTest(window_, nullptr, nullptr);
        titleBarHidden_ = false;
        titleBarNotice_ = "This system cannot take the title bar off the window.";
        core::logWarn("Hiding the title bar: the video driver {} cannot take it off the window", videoDriverName());
        return;
    }
    SDL_SyncWindow(window_);
    int top = 0;
    // Sizes that cannot be read count as no frame kept.
    if (SDL_GetWindowBordersSize(window_, &top, nullptr, nullptr, nullptr) && top > 0) {
        titleBarNotice_ = "The desktop kept a title bar on the window. The game's top row moves the window as well.";
        core::logInfo("Hiding the title bar: the window manager kept a frame of {} pixels at the top (video driver {})",
                      top, videoDriverName());
        return;
    }
    core::logInfo("The window has no title bar: the game's top row moves it, its edges resize it (video driver {})",
                  videoDriverName());
}

}  // namespace vastrel::client
