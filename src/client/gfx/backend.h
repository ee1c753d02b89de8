#pragma once
// The two kinds of graphics device and their names as the log shows them.

#include <cstdint>
#include <string_view>

namespace vastrel::gfx {

enum class Backend : std::int32_t { Vulkan = 0, OpenGL = 1 };

// "Vulkan", "OpenGL", or "?" for a value that is neither.
[[nodiscard]] std::string_view backendName(Backend backend) noexcept;

}  // namespace vastrel::gfx
