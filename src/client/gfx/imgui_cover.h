#pragma once
// What a Dear ImGui window in front hides: a window whose background is one
// opaque rectangle of the atlas's white pixel (no rounding, full alpha)
// paints every pixel inside it, so the triangles of the lists drawn before
// it that lie wholly inside need not be sent to the device.

#include <cstdint>
#include <optional>

struct ImDrawList;

namespace vastrel::gfx {

// A rectangle in Dear ImGui's display coordinates.
struct CoverRect {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;
};

// The rectangle the list's first triangles paint opaquely, cut to their
// command's clip and shrunk by a pixel on every side so that no pixel a
// covered triangle reaches is left to the rasteriser's edge rules; none
// unless the list starts with such a rectangle. `atlas` is the texture of
// the white pixel at `whiteU`, `whiteV`.
[[nodiscard]] std::optional<CoverRect> opaqueCover(ImDrawList const& list, std::uint64_t atlas, float whiteU,
                                                   float whiteV);

// Whether the bounds lie within the rectangle.
[[nodiscard]] inline bool covers(CoverRect const& cover, float left, float top, float right, float bottom) noexcept {
    return left >= cover.left && top >= cover.top && right <= cover.right && bottom <= cover.bottom;
}

}  // namespace vastrel::gfx
