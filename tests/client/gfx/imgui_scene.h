#pragma once
// Window tests that draw a scene of Dear ImGui on the test window at a size
// of their own (`SizedDeviceTest`): the frames drawn through the renderer
// backend with the last one captured.

#include "client/gfx/window_fixture.h"

#include <array>
#include <functional>
#include <optional>

namespace vastrel::gfx::test {

// `frames` frames on the current Dear ImGui context, cleared to `clear`,
// each built by `build(frame)` between NewFrame and Render; the capture of
// the last. Checks that the frames have the window's size.
std::optional<Capture> captureImGuiFrames(Device& device, int width, int height, std::array<float, 4> const& clear,
                                          int frames, std::function<void(int frame)> const& build);

}  // namespace vastrel::gfx::test
