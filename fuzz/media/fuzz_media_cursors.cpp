// Any bytes read as a cursor or icon file give a picture of 1 to 256 by 1 to
// 256 pixels with its hotspot inside, or a reason. Without a 32-bit alpha
// channel every pixel is opaque or transparent black.
#include "media/cursor_file.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

namespace {

using namespace vastrel::client;

void check(CursorImage const& image, std::span<std::uint8_t const> bytes) {
    if (image.width < 1 || image.width > 256 || image.height < 1 || image.height > 256) std::abort();
    if (image.pixels.size() != std::size_t(image.width) * std::size_t(image.height) * 4) std::abort();
    if (image.hotspotX < 0 || image.hotspotX >= image.width || image.hotspotY < 0 || image.hotspotY >= image.height) {
        std::abort();
    }
    std::size_t const header = bytes[18] | bytes[19] << 8 | bytes[20] << 16 | std::size_t(bytes[21]) << 24;
    bool const trueAlpha = (bytes[header + 14] | bytes[header + 15] << 8) == 32;
    if (trueAlpha) return;
    for (std::size_t at = 0; at < image.pixels.size(); at += 4) {
        std::uint8_t const alpha = image.pixels[at + 3];
        if (alpha == 255) continue;
        if (alpha != 0 || image.pixels[at] != 0 || image.pixels[at + 1] != 0 || image.pixels[at + 2] != 0) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::span<std::uint8_t const> const bytes(data, size);
    std::string error;
    std::optional<CursorImage> const image = readCursor(bytes, &error);
    if (!image) {
        if (error.empty()) std::abort();
        return 0;
    }
    if (!error.empty()) std::abort();
    check(*image, bytes);
    return 0;
}
