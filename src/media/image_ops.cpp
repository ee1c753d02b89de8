/*
 * Crops, turns and checks pictures stored as rows of four-byte pixels. Crop and turn both start
 * from an all-zero result and copy in just the pixels the source can supply, so whatever stays
 * uncopied is already transparent black. Their offsets come from width and height alone, so the
 * source's pixel vector must match those sizes.
 */
#include "media/image.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>

namespace vastrel::client {

namespace {

Image blank(std::int32_t width, std::int32_t height) {
    Image image;
    image.width = width;
    image.height = height;
    // Each factor is widened before multiplying, which keeps the product out of 32-bit arithmetic;
    // a negative side would turn into a huge count, so callers rule it out first.
    image.pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
    return image;
}

std::size_t offsetOf(Image const& image, std::int64_t x, std::int64_t y) {
    return static_cast<std::size_t>(y * image.width + x) * 4;
}

}  // namespace

Image cropImage(Image const& source, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height) {
    if (width <= 0 || height <= 0) return {};
    Image result = blank(width, height);
    // The columns of the result that fall inside the source, the same for
    // every row.
    std::int64_t const fromColumn = std::clamp<std::int64_t>(-std::int64_t{x}, 0, width);
    // With a source 4 wide, x = -2 and width 5, the range is 2 to 5: result columns 2 to 4 take
    // source columns 0 to 2.
    std::int64_t const toColumn = std::clamp<std::int64_t>(std::int64_t{source.width} - x, 0, width);
    if (fromColumn >= toColumn) return result;
    for (std::int64_t i = 0; i < height; ++i) {
        std::int64_t const row = y + i;
        if (row < 0 || row >= source.height) continue;
        std::copy_n(source.pixels.data() + offsetOf(source, x + fromColumn, row),
                    static_cast<std::size_t>(toColumn - fromColumn) * 4,
                    result.pixels.data() + offsetOf(result, fromColumn, i));
    }
    return result;
}

Image rotateImage(Image const& source, double degrees, bool keyed) {
    if (source.empty()) return blank(std::max(source.width, 0), std::max(source.height, 0));
    Image result = blank(source.width, source.height);
    double const theta = degrees * std::numbers::pi / 180.0;
    double const c = std::cos(theta);
    double const s = std::sin(theta);
    double const halfWidth = source.width / 2.0;
    double const halfHeight = source.height / 2.0;
    std::uint8_t* out = result.pixels.data();
    for (std::int32_t i = 0; i < source.height; ++i) {
        double const dy = i + 0.5 - halfHeight;
        for (std::int32_t j = 0; j < source.width; ++j, out += 4) {
            double const dx = j + 0.5 - halfWidth;
            // Goes backwards from the result pixel's centre to the source, so the turn leaves no
            // gaps. At 90 degrees in a 2 by 2 image, the top right pixel has dx 0.5 and dy -0.5,
            // giving column 0, row 0: the top left lands there.
            double const column = std::floor(c * dx + halfWidth + s * dy);
            double const row = std::floor(halfHeight - s * dx + c * dy);
            if (column >= 0 && column < source.width && row >= 0 && row < source.height) {
                std::copy_n(source.pixels.data() +
                                offsetOf(source, static_cast<std::int64_t>(column), static_cast<std::int64_t>(row)),
                            4, out);
            } else if (!keyed) {
                // The colour bytes are still 0 from blank, so setting alpha is enough for opaque
                // black.
                out[3] = 255;
            }
        }
    }
    return result;
}

bool isFullyTransparent(Image const& image) noexcept {
    for (std::size_t alpha = 3; alpha < image.pixels.size(); alpha += 4) {
        if (image.pixels[alpha] != 0) return false;
    }
    return true;
}

}  // namespace vastrel::client
