#pragma once
// The 2D drawing of one frame of the classic screens and the star map:
// solid rectangles, pictures, lines, outlines, triangles, convex polygons,
// antialiased discs and rings and glows, gathered into one DrawList that is
// cut into commands only where the texture changes, and drawn with one call
// of the device per submit.
//
// Each frame: begin, the shapes, submit (more than once when the caller
// wants layers drawn in between). Positions are in the units of the
// transform given to begin; thicknesses and dash lengths are in framebuffer
// pixels. The arrays keep their room from frame to frame, so a steady frame
// allocates nothing. Main thread only.

#include "client/gfx/device.h"
#include "client/gfx/draw_list.h"
#include "client/gfx/texture.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace vastrel::gfx {

struct Point {
    float x = 0;
    float y = 0;
};

// By two corners; taken round as (x0, y0), (x1, y0), (x1, y1), (x0, y1). As a
// texture-coordinate rectangle: (uMin, vMin, uMax, vMax).
struct Rect {
    float x0 = 0;
    float y0 = 0;
    float x1 = 0;
    float y1 = 0;
};

// Straight-alpha R, G, B, A from 0 to 1.
using Colour = std::array<float, 4>;
using PackedColour = std::array<std::uint8_t, 4>;

// Each channel to a byte, rounded: below 0 gives 0, above 1 gives 255, and
// a channel that is not a number gives 0.
[[nodiscard]] PackedColour packColour(Colour const& colour) noexcept;

class DrawBatch {
public:
    // The device outlives the batch.
    explicit DrawBatch(Device& device) noexcept : device_(&device) {}

    // Starts a frame: the transform of the list, the framebuffer's size
    // (every command's clip rectangle) and the UI scale (one framebuffer
    // pixel is 1 / scale units; a scale that is not positive counts as 1).
    void begin(std::array<float, 16> const& transform, Extent extent, float uiScale);
    // Draws what was added since begin or the last submit, when anything
    // was, and empties the batch.
    void submit();

    // Makes the next shapes draw with the texture, opening a command only
    // when the texture changes and the last command has drawn something.
    void setTexture(TextureHandle texture);
    // Four vertices and two triangles into the last command (corners taken
    // round in order).
    void addQuad(std::array<Point, 4> const& corners, std::array<Point, 4> const& coordinates, PackedColour colour,
                 VertexMode mode, float param);

    void fillRect(Rect const& rect, Colour const& colour);
    // The four edges as lines: top, right, bottom, left.
    void strokeRect(Rect const& rect, float thickness, Colour const& colour);
    // A band 0.75 pixel wider than the line on each side for its
    // antialiased edge, and half a pixel longer at each end.
    void line(Point from, Point to, float thickness, Colour const& colour);
    // Dashes of `dash` pixels with gaps of `gap` pixels from `from`; the last
    // is cut at `to`.
    void dashedLine(Point from, Point to, float thickness, float dash, float gap, Colour const& colour);
    void image(TextureHandle texture, Rect const& rect, Rect const& uv, Colour const& tint);
    // A picture on any four corners (turned pictures), the texture's
    // top-left corner on the first.
    void imageQuad(TextureHandle texture, std::array<Point, 4> const& corners, Rect const& uv, Colour const& tint);
    void fillTriangle(Point a, Point b, Point c, Colour const& colour);
    // The points of a convex polygon in order, as a fan from the first.
    void fillConvex(std::span<Point const> points, Colour const& colour);
    void fillDisc(Point centre, float radius, Colour const& colour);
    // A circle outline `thickness` pixels wide centred on the radius.
    void ring(Point centre, float radius, float thickness, Colour const& colour);
    // Added light falling off from the centre with the exponent.
    void glow(Point centre, float radius, Colour const& colour, float falloff);

    // What the batch holds since begin or the last submit.
    [[nodiscard]] std::span<Vertex const> vertices() const noexcept { return vertices_; }
    [[nodiscard]] std::span<std::uint32_t const> indices() const noexcept { return indices_; }
    [[nodiscard]] std::span<DrawCommand const> commands() const noexcept { return commands_; }
    // One framebuffer pixel in the batch's units.
    [[nodiscard]] float pixel() const noexcept { return pixel_; }

private:
    void openCommand(TextureHandle texture);
    // The square of half-side `radius` round the centre with the shape
    // coordinates of discs.
    void addCentredSquare(Point centre, float radius, PackedColour colour, VertexMode mode, float param);

    Device* device_;
    std::array<float, 16> transform_{};
    Extent extent_;
    float pixel_ = 1;
    TextureHandle texture_ = 0;
    std::vector<Vertex> vertices_;
    std::vector<std::uint32_t> indices_;
    std::vector<DrawCommand> commands_;
};

}  // namespace vastrel::gfx
