/*
 * Checks a capture's size and pixel count, then has stb_image_write encode it as a PNG.
 */
#include "client/gfx/capture_png.h"

#include <stb_image_write.h>

#include <cstddef>
#include <limits>

namespace vastrel::gfx {

bool writeCapturePng(std::string const& path, Capture const& capture) {
    if (capture.width <= 0 || capture.height <= 0) return false;
    // The writer's stride is an int.
    if (capture.width > std::numeric_limits<int>::max() / 4) return false;
    // Multiplied as std::size_t because an int can be too small: 30000 x 30000 x 4 is
    // 3,600,000,000.
    std::size_t const bytes = static_cast<std::size_t>(capture.width) * static_cast<std::size_t>(capture.height) * 4;
    if (capture.pixels.size() < bytes) return false;
    return stbi_write_png(path.c_str(), capture.width, capture.height, 4, capture.pixels.data(), capture.width * 4) !=
           0;
}

}  // namespace vastrel::gfx
