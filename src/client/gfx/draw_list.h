#pragma once
// What a device draws: indexed triangle lists of one vertex format, cut into
// commands that each name a texture and a clip rectangle.

#include "client/gfx/texture.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace vastrel::gfx {

// What the shader does with a vertex's colour and coordinates.
enum class VertexMode : std::int32_t {
    Textured = 0,
    Disc = 1,  // a disc or ring: u, v run from -1 to 1 across it
    Glow = 2,  // added light falling off from the centre
    Line = 3,  // v runs from -1 to 1 across the line
};

// The layout the GPU reads (28 bytes): position, texture or shape
// coordinate, straight-alpha colour as bytes R, G, B, A, then the mode and
// its parameter as floats (for a disc the inner radius as a fraction of the
// outer one, 0 when filled; for a glow the falloff exponent).
struct Vertex {
    float x = 0;
    float y = 0;
    float u = 0;
    float v = 0;
    std::array<std::uint8_t, 4> colour{};
    float mode = 0;
    float param = 0;
};
static_assert(sizeof(Vertex) == 28);
static_assert(offsetof(Vertex, u) == 8);
static_assert(offsetof(Vertex, colour) == 16);
static_assert(offsetof(Vertex, mode) == 20);
static_assert(offsetof(Vertex, param) == 24);

// A run of a list's indices drawn with one texture inside one clip
// rectangle (framebuffer pixels, origin at the top left). indexCount 0
// draws nothing; vertexOffset is added to every index of the run.
struct DrawCommand {
    TextureHandle texture = 0;
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
    std::int32_t vertexOffset = 0;
    std::int32_t clipX = 0;
    std::int32_t clipY = 0;
    std::uint32_t clipWidth = 0;
    std::uint32_t clipHeight = 0;
};

// One call's worth of drawing. The transform is a 4x4 matrix stored column
// by column that maps vertex positions to clip space with y pointing down
// (the frame's top edge at y = -1). The device reads the spans during the
// call and keeps nothing.
struct DrawList {
    std::array<float, 16> transform{};
    std::span<Vertex const> vertices;
    std::span<std::uint32_t const> indices;  // three per triangle
    std::span<DrawCommand const> commands;
};

}  // namespace vastrel::gfx
