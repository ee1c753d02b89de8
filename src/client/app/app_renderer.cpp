// The App's choice of graphics device: Vulkan unless OpenGL is asked for,
// falling back to OpenGL when the choice is automatic, each on a window made
// for it.
#include "client/app/app.h"

#include "client/app/window_fit.h"
#include "client/gfx/opengl_device.h"
#include "client/gfx/vulkan_device.h"
#include "core/log.h"

#include <SDL3/SDL.h>

namespace vastrel::client {
namespace {

// The remaining value of AppOptions::renderer, 0, has no name here: the code below treats whatever
// is neither of these two as automatic.
constexpr std::int32_t kRendererVulkan = 1;
constexpr std::int32_t kRendererOpenGL = 2;

// SDL reads these attributes while it creates an OpenGL window and its context, so they must be
// set before createWindow is called with SDL_WINDOW_OPENGL.
void setOpenGLAttributes(bool validation) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS,
                        SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG | (validation ? SDL_GL_CONTEXT_DEBUG_FLAG : 0));
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // Depth and stencil sizes are minimums: zero asks for neither buffer, though a driver may
    // still provide one.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
}

std::string noDriverMessage(std::string const& vulkanError, std::string const& openglError) {
    std::string text =
        "Vastrel found no graphics driver to draw with. It needs Vulkan 1.3 or OpenGL 3.3.\n\n"
        "Install the current driver for your graphics card from its maker (NVIDIA, AMD or Intel). The basic "
        "display driver that comes with Windows has no OpenGL 3.3, and a Remote Desktop session may have none "
        "either.\n";
    // The Vulkan error is empty when Vulkan was not tried, and then its line is left out. The
    // OpenGL line is always there.
    if (!vulkanError.empty()) text += "\nVulkan: " + vulkanError;
    text += "\nOpenGL: " + openglError;
    return text;
}

}  // namespace

// createRenderer tests each factory before calling it, so a set with one of them empty is valid. A
// factory reports failure by an empty device and puts the reason in `error`.
DeviceFactories standardDeviceFactories() {
    DeviceFactories factories;
    factories.vulkan = [](SDL_Window* window, gfx::DeviceOptions const& options, std::string& error) {
        return gfx::createVulkanDevice(window, options, error);
    };
    factories.opengl = [](SDL_Window* window, gfx::DeviceOptions const& options, std::string& error) {
        return gfx::createOpenGLDevice(window, options, error);
    };
    return factories;
}

// Needs the size from chooseOpeningSize. The window starts hidden, so one that createRenderer
// destroys after a failed Vulkan attempt never appears. Null means failure, with the reason in
// SDL_GetError.
SDL_Window* App::createWindow(std::uint64_t backendFlag) const {
    SDL_WindowFlags flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIGH_PIXEL_DENSITY | backendFlag;
    if (options_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN;
    SDL_Window* const window = SDL_CreateWindow("Vastrel", openingSize_.width, openingSize_.height, flags);
    // Centres within the area, counting from its origin: an area starting at y 40 and 680 high
    // puts a window 600 high at y 40 + 80 / 2 = 80. Without an area the position is left to SDL.
    if (window != nullptr && openingArea_) {
        SDL_SetWindowPosition(window, openingArea_->x + (openingArea_->width - openingSize_.width) / 2,
                              openingArea_->y + (openingArea_->height - openingSize_.height) / 2);
    }
    return window;
}

void App::chooseOpeningSize() {
    WindowSize const wanted{options_.windowWidth, options_.windowHeight};
    std::optional<ScreenArea> const usable = usableArea(SDL_GetPrimaryDisplay());
    std::optional<WindowSize> area;
    if (usable) area = WindowSize{usable->width, usable->height};
    openingSize_ = fittedWindowSize(wanted, options_.windowSizeGiven, area);
    openingArea_.reset();
    // One reduced side is enough: 1600x900 fitted to 1600x860 is also placed within the area.
    if (openingSize_.width < wanted.width || openingSize_.height < wanted.height) {
        core::logInfo("The window of {}x{} is larger than the display's usable area of {}x{}: it opens at {}x{}",
                      wanted.width, wanted.height, area->width, area->height, openingSize_.width,
                      openingSize_.height);
        // Placed within the area: centred on the whole display, a window
        // as wide as the area would reach under its panels.
        openingArea_ = usable;
    }
    // This tests the size asked for, not the fitted one, so it is independent of the check above
    // and both messages can appear.
    if (wanted.width < kSmallestWindow.width || wanted.height < kSmallestWindow.height) {
        core::logInfo("The window size {}x{} is below the smallest, {}x{}: the window opens at {}x{}", wanted.width,
                      wanted.height, kSmallestWindow.width, kSmallestWindow.height, openingSize_.width,
                      openingSize_.height);
    }
}

// On true, window_, device_ and drawBatch_ are all set. Each false return comes after fatal has
// been given the reason.
bool App::createRenderer() {
    gfx::DeviceOptions const deviceOptions{options_.vsync, options_.validation};
    chooseOpeningSize();
    std::string vulkanError;
    if (options_.renderer != kRendererOpenGL) {
        if (!devices_.vulkan) {
            // A build without the Vulkan device (the tests' own factories)
            // goes on with OpenGL, silently when the choice is automatic.
            if (options_.renderer == kRendererVulkan) {
                core::logWarn("Vulkan unavailable (this build has no Vulkan device); falling back to OpenGL");
            }
        } else {
            std::string error;
            window_ = createWindow(SDL_WINDOW_VULKAN);
            if (window_ == nullptr) {
                error = SDL_GetError();
            } else {
                device_ = devices_.vulkan(window_, deviceOptions, error);
                if (!device_) {
                    // The window was made with the Vulkan flag and cannot serve OpenGL, so it goes
                    // before the fallback creates its own.
                    SDL_DestroyWindow(window_);
                    window_ = nullptr;
                }
            }
            // Covers a failed window and a failed device alike. An explicit choice of Vulkan ends
            // here, while the automatic one keeps the error so that noDriverMessage can show both
            // reasons if OpenGL fails too.
            if (!device_) {
                if (options_.renderer == kRendererVulkan) {
                    fatal("Vulkan renderer unavailable: " + error);
                    return false;
                }
                core::logWarn("Vulkan unavailable ({}); falling back to OpenGL", error);
                vulkanError = error;
            }
        }
    }
    // Reached without a device when OpenGL was asked for, when there is no Vulkan factory, or when
    // the automatic choice failed on Vulkan.
    if (!device_) {
        setOpenGLAttributes(options_.validation);
        window_ = createWindow(SDL_WINDOW_OPENGL);
        if (window_ == nullptr) {
            fatal(core::format("Could not create a window: {}", SDL_GetError()));
            return false;
        }
        std::string error;
        if (devices_.opengl) device_ = devices_.opengl(window_, deviceOptions, error);
        if (!device_) {
            fatal(noDriverMessage(vulkanError, error));
            return false;
        }
    }
    rendererText_ = core::format("{}: {}", gfx::backendName(device_->backend()), device_->info());
    core::logInfo("Renderer: {}", rendererText_);
    SDL_SetWindowMinimumSize(window_, kSmallestWindow.width, kSmallestWindow.height);
    // The batch is built on the device, so it can only be made once one of the two attempts has
    // succeeded.
    drawBatch_ = std::make_unique<gfx::DrawBatch>(*device_);
    return true;
}

}  // namespace vastrel::client
