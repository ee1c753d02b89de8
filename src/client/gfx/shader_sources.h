#pragma once
// The source texts of the one 2D shader (shaders/draw.vert, draw.frag),
// carried in the program. They have no version line; VULKAN selects the
// Vulkan forms.

#include <string_view>

namespace vastrel::gfx {

[[nodiscard]] std::string_view vertexShaderSource();
[[nodiscard]] std::string_view fragmentShaderSource();

}  // namespace vastrel::gfx
