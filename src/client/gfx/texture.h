#pragma once
// Textures as the devices hand them out: 32-bit handles to 8-bit RGBA
// pictures (straight alpha, rows from the top).

#include <cstdint>
#include <string>

namespace vastrel::gfx {

// 0 is no texture; a live handle is 1 + its slot in the device's table.
using TextureHandle = std::uint32_t;

// Magnification and minification alike; there are no mipmaps.
enum class TextureFilter : std::int32_t { Linear = 0, Nearest = 1 };

struct TextureDesc {
    std::int32_t width = 0;   // at least 1
    std::int32_t height = 0;  // at least 1
    TextureFilter filter = TextureFilter::Linear;
    std::string label;  // names the texture ("white", a picture's key); not used to draw
};

}  // namespace vastrel::gfx
