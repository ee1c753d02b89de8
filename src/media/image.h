#pragma once
// A decoded picture and the operations the texture cache sizes its textures
// with: an area-weighted resize, a crop and a turn about the centre.

#include <cstdint>
#include <vector>

namespace vastrel::client {

// Width x height pixels of R, G, B, A bytes (straight alpha), rows from the
// top without padding. Width or height 0 with no pixels is the empty image.
struct Image {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::vector<std::uint8_t> pixels;

    [[nodiscard]] bool empty() const noexcept { return width <= 0 || height <= 0; }
};

// The image made `width` by `height`: each result pixel averages the source
// pixels it covers by area, colour weighted by alpha (a transparent pixel
// lends no colour to its neighbours), alpha the plain area average, rounded
// half away from zero. Empty for a size below 1 or an empty source.
[[nodiscard]] Image resampleImage(Image const& source, std::int32_t width, std::int32_t height);

// `width` by `height` pixels of the source from (x, y); what lies outside
// the source is transparent black. No pixels for a size below 1.
[[nodiscard]] Image cropImage(Image const& source, std::int32_t x, std::int32_t y, std::int32_t width,
                              std::int32_t height);

// The source turned clockwise on screen by `degrees` about its centre, same
// size, nearest pixel. Corners no source pixel covers are transparent when
// `keyed`, opaque black otherwise.
[[nodiscard]] Image rotateImage(Image const& source, double degrees, bool keyed);

// Whether every pixel's alpha is 0 (so also for the empty image).
[[nodiscard]] bool isFullyTransparent(Image const& image) noexcept;

}  // namespace vastrel::client
