/*
 * Keeps one Vulkan window for the whole test program, made on first use, and builds devices of
 * either backend on the window that suits them. A missing window comes back as a null device with
 * the reason in `error`.
 */
#include "vulkan_window.h"

#include "client/gfx/opengl_device.h"
#include "client/gfx/vulkan_device.h"
#include "window_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace vastrel::gfx::test {

SDL_Window* vulkanTestWindow() {
    static SDL_Window* const window = [] {
        // The OpenGL window starts the windowing library and ends it last.
        if (testWindow() == nullptr) return static_cast<SDL_Window*>(nullptr);
        SDL_Window* const made = SDL_CreateWindow("vulkan device test", kWindowWidth, kWindowHeight,
                                                  SDL_WINDOW_VULKAN | SDL_WINDOW_RESIZABLE);
        // The static keeps this null, so later calls return it without another attempt.
        if (made == nullptr) {
            ADD_FAILURE() << "SDL_CreateWindow failed: " << SDL_GetError();
            return made;
        }
        // Exit handlers run in reverse order of registration, so this window goes before the
        // OpenGL window's handler calls SDL_Quit.
        std::atexit([] { SDL_DestroyWindow(vulkanTestWindow()); });
        return made;
    }();
    return window;
}

std::unique_ptr<Device> makeTestDevice(Backend backend, DeviceOptions const& options, std::string& error) {
    if (backend == Backend::Vulkan) {
        SDL_Window* const window = vulkanTestWindow();
        if (window == nullptr) {
            error = "no Vulkan window";
            return nullptr;
        }
        return createVulkanDevice(window, options, error);
    }
    SDL_Window* const window = testWindow();
    if (window == nullptr) {
        error = "no OpenGL window";
        return nullptr;
    }
    return createOpenGLDevice(window, options, error);
}

}  // namespace vastrel::gfx::test
