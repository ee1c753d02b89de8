/*
 * Gathers shapes into shared vertex, index and command arrays and hands them to the device as one
 * DrawList on submit. begin sets the transform, frame size and pixel size that later shapes rely
 * on, so it comes first. A run of shapes with one texture shares a command, and a change of
 * texture opens another. Lines, discs, rings and glows are quads too, told apart by their
 * coordinates, mode and param.
 */
#include "client/gfx/draw_batch.h"

#include <algorithm>
#include <cmath>

namespace vastrel::gfx {
namespace {

// These tables follow the corner order of cornersOf: (x0, y0), (x1, y0), (x1, y1), (x0, y1).
constexpr std::array<Point, 4> kSolidCoordinates{{{0, 0}, {1, 0}, {1, 1}, {0, 1}}};
// Runs from -1 to 1 both ways, so the centre is (0, 0) and a distance of 1 is the radius.
constexpr std::array<Point, 4> kDiscCoordinates{{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}};
// The first coordinate runs along the line, the second from -1 to 1 across it.
constexpr std::array<Point, 4> kLineCoordinates{{{0, -1}, {1, -1}, {1, 1}, {0, 1}}};

std::uint8_t packChannel(float channel) noexcept {
    // Written as a negation so that a NaN gives 0 as well, instead of reaching the integer cast.
    if (!(channel > 0)) return 0;
    // Adding 0.5 rounds to the nearest step: 0.5 becomes 127.5 + 0.5 = 128, and values above 1 end
    // at 255.
    return static_cast<std::uint8_t>(std::min(channel, 1.0f) * 255.0f + 0.5f);
}

std::array<Point, 4> cornersOf(Rect const& rect) noexcept {
    return {{{rect.x0, rect.y0}, {rect.x1, rect.y0}, {rect.x1, rect.y1}, {rect.x0, rect.y1}}};
}

}  // namespace

PackedColour packColour(Colour const& colour) noexcept {
    return {packChannel(colour[0]), packChannel(colour[1]), packChannel(colour[2]), packChannel(colour[3])};
}

void DrawBatch::begin(std::array<float, 16> const& transform, Extent extent, float uiScale) {
    transform_ = transform;
    extent_ = extent;
    // The size of one screen pixel in the units of the points: a uiScale of 2 gives 0.5. Zero, a
    // negative scale or a NaN gives 1.
    pixel_ = uiScale > 0 ? 1.0f / uiScale : 1.0f;
    texture_ = 0;
    vertices_.clear();
    indices_.clear();
    commands_.clear();
}

// The transform, extent and chosen texture outlive the submit, so drawing can go on without
// another begin.
void DrawBatch::submit() {
    if (!indices_.empty()) device_->draw(DrawList{transform_, vertices_, indices_, commands_});
    vertices_.clear();
    indices_.clear();
    commands_.clear();
}

void DrawBatch::openCommand(TextureHandle texture) {
    DrawCommand command;
    command.texture = texture;
    command.firstIndex = static_cast<std::uint32_t>(indices_.size());
    command.clipWidth = extent_.width;
    command.clipHeight = extent_.height;
    commands_.push_back(command);
}

// texture_ remembers the choice for the time after a submit, when no command is left to hold it.
void DrawBatch::setTexture(TextureHandle texture) {
    if (commands_.empty()) {
        texture_ = texture;
        openCommand(texture);
        return;
    }
    DrawCommand& last = commands_.back();
    if (last.texture == texture) return;
    texture_ = texture;
    // A command without indices takes the new texture, so no empty command is left behind.
    if (last.indexCount == 0) {
        last.texture = texture;
    } else {
        openCommand(texture);
    }
}

void DrawBatch::addQuad(std::array<Point, 4> const& corners, std::array<Point, 4> const& coordinates,
                        PackedColour colour, VertexMode mode, float param) {
    // Lines, discs, rings and glows choose no texture, so they may be the first shape after begin
    // or submit; otherwise they join the last command, whatever its texture.
    if (commands_.empty()) openCommand(texture_);
    // One growth check a quad rather than one an element: tens of thousands
    // of quads a frame.
    std::size_t const base = vertices_.size();
    vertices_.resize(base + 4);
    Vertex* const vertex = vertices_.data() + base;
    float const modeValue = static_cast<float>(mode);
    for (std::size_t corner = 0; corner < 4; ++corner) {
        vertex[corner] = Vertex{corners[corner].x, corners[corner].y, coordinates[corner].x,
                                coordinates[corner].y, colour, modeValue, param};
    }
    std::size_t const first = indices_.size();
    indices_.resize(first + 6);
    std::uint32_t* const index = indices_.data() + first;
    // Two triangles share the diagonal from corner 0 to corner 2: a quad at base 4 gets 4, 5, 6
    // and 4, 6, 7.
    auto const b = static_cast<std::uint32_t>(base);
    index[0] = b;
    index[1] = b + 1;
    index[2] = b + 2;
    index[3] = b;
    index[4] = b + 2;
    index[5] = b + 3;
    commands_.back().indexCount += 6;
}

void DrawBatch::fillRect(Rect const& rect, Colour const& colour) {
    setTexture(0);
    addQuad(cornersOf(rect), kSolidCoordinates, packColour(colour), VertexMode::Textured, 0);
}

// Each side is centred on the rectangle's edge, so half the thickness lies outside it.
void DrawBatch::strokeRect(Rect const& rect, float thickness, Colour const& colour) {
    line({rect.x0, rect.y0}, {rect.x1, rect.y0}, thickness, colour);
    line({rect.x1, rect.y0}, {rect.x1, rect.y1}, thickness, colour);
    line({rect.x1, rect.y1}, {rect.x0, rect.y1}, thickness, colour);
    line({rect.x0, rect.y1}, {rect.x0, rect.y0}, thickness, colour);
}

void DrawBatch::line(Point from, Point to, float thickness, Colour const& colour) {
    float const dx = to.x - from.x;
    float const dy = to.y - from.y;
    float const lengthSquared = dx * dx + dy * dy;
    // A line without length has no direction, and the division below would be by zero.
    if (lengthSquared == 0) return;
    float const length = std::sqrt(lengthSquared);
    float const ux = dx / length;
    float const uy = dy / length;
    // Thickness counts in screen pixels, with 0.75 pixel added on each side: thickness 2 at
    // uiScale 2 gives (1 + 0.75) x 0.5 = 0.875 units. Each end reaches half a pixel further too.
    float const half = (thickness * 0.5f + 0.75f) * pixel_;
    float const ext = 0.5f * pixel_;
    float const nx = -uy * half;
    float const ny = ux * half;
    Point const a{from.x - ux * ext, from.y - uy * ext};
    Point const b{to.x + ux * ext, to.y + uy * ext};
    addQuad({{{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}}},
            kLineCoordinates, packColour(colour), VertexMode::Line, 0);
}

void DrawBatch::dashedLine(Point from, Point to, float thickness, float dash, float gap, Colour const& colour) {
    float const dx = to.x - from.x;
    float const dy = to.y - from.y;
    float const lengthSquared = dx * dx + dy * dy;
    float const step = (dash + gap) * pixel_;
    // The negated comparison also turns away a NaN step.
    if (lengthSquared == 0 || !(step > 0)) return;
    float const length = std::sqrt(lengthSquared);
    float const ux = dx / length;
    float const uy = dy / length;
    float const dashLength = dash * pixel_;
    float t = 0;
    do {
        // The last dash is cut at the line's end: with length 9, dash 4, gap 2 and uiScale 1, the
        // dashes run 0 to 4 and 6 to 9.
        float const end = std::min(length, t + dashLength);
        line({from.x + ux * t, from.y + uy * t}, {from.x + ux * end, from.y + uy * end}, thickness, colour);
        float const next = t + step;
        // A step too small to move t any more on a long line would never end.
        if (!(next > t)) break;
        t = next;
    } while (t < length);
}

void DrawBatch::image(TextureHandle texture, Rect const& rect, Rect const& uv, Colour const& tint) {
    imageQuad(texture, cornersOf(rect), uv, tint);
}

// Corners must come in the order of cornersOf, since each is paired with the corner of `uv` at the
// same place; they need not form an upright rectangle.
void DrawBatch::imageQuad(TextureHandle texture, std::array<Point, 4> const& corners, Rect const& uv,
                          Colour const& tint) {
    setTexture(texture);
    addQuad(corners, cornersOf(uv), packColour(tint), VertexMode::Textured, 0);
}

void DrawBatch::fillTriangle(Point a, Point b, Point c, Colour const& colour) {
    std::array<Point, 3> const points{a, b, c};
    fillConvex(points, colour);
}

// Draws a fan from the first point, which fits convex outlines only: five points give triangles
// 0-1-2, 0-2-3 and 0-3-4. setTexture comes first because it also ensures there is a command to
// count the indices in.
void DrawBatch::fillConvex(std::span<Point const> points, Colour const& colour) {
    if (points.size() < 3) return;
    setTexture(0);
    auto const base = static_cast<std::uint32_t>(vertices_.size());
    PackedColour const packed = packColour(colour);
    for (Point const& point : points) vertices_.push_back(Vertex{point.x, point.y, 0.5f, 0.5f, packed, 0, 0});
    auto const count = static_cast<std::uint32_t>(points.size());
    for (std::uint32_t i = 1; i + 1 < count; ++i) {
        for (std::uint32_t const index : {base, base + i, base + i + 1}) indices_.push_back(index);
        commands_.back().indexCount += 3;
    }
}

void DrawBatch::addCentredSquare(Point centre, float radius, PackedColour colour, VertexMode mode, float param) {
    addQuad({{{centre.x - radius, centre.y - radius},
              {centre.x + radius, centre.y - radius},
              {centre.x + radius, centre.y + radius},
              {centre.x - radius, centre.y + radius}}},
            kDiscCoordinates, colour, mode, param);
}

void DrawBatch::fillDisc(Point centre, float radius, Colour const& colour) {
    addCentredSquare(centre, radius, packColour(colour), VertexMode::Disc, 0);
}

void DrawBatch::ring(Point centre, float radius, float thickness, Colour const& colour) {
    float const halfWidth = thickness * 0.5f * pixel_;
    float const edge = 0.5f * pixel_;
    // The radius is in the points' units, the thickness in screen pixels. Radius 10, thickness 2
    // and uiScale 1 give outer 11.5 and inner 9.5, so param is about 0.826.
    float const outer = radius + halfWidth + edge;
    // A ring thicker than its radius allows would get a negative inner edge; it is held at 0.
    float const inner = std::max(radius - halfWidth + edge, 0.0f);
    // The constant first: a ratio that is not a number gives it too.
    addCentredSquare(centre, outer, packColour(colour), VertexMode::Disc, std::max(0.001f, inner / outer));
}

void DrawBatch::glow(Point centre, float radius, Colour const& colour, float falloff) {
    addCentredSquare(centre, radius, packColour(colour), VertexMode::Glow, falloff);
}

}  // namespace vastrel::gfx
