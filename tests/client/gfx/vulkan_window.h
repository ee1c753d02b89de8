#pragma once
// The Vulkan device's window tests: one window made for Vulkan per test
// program, of the OpenGL test window's size, beside it on the same virtual
// screen; and a device on it of either backend.

#include "client/gfx/device.h"

#include <SDL3/SDL.h>

#include <memory>
#include <string>

namespace vastrel::gfx::test {

SDL_Window* vulkanTestWindow();

// A device of `backend` on its test window.
std::unique_ptr<Device> makeTestDevice(Backend backend, DeviceOptions const& options, std::string& error);

}  // namespace vastrel::gfx::test
