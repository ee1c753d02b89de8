#pragma once
// The one 2D shader as SPIR-V for the Vulkan device, compiled from
// shaders/draw.vert and draw.frag when the program is built. Copied into
// words, since the embedded bytes need not be aligned for them.

#include <cstdint>
#include <vector>

namespace vastrel::gfx {

[[nodiscard]] std::vector<std::uint32_t> vertexSpirv();
[[nodiscard]] std::vector<std::uint32_t> fragmentSpirv();

}  // namespace vastrel::gfx
