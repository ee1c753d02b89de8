#pragma once
// Raster font faces made in memory for the tests of the bitmap font loader
// and of the text fitted with it: every glyph's width and ink from the
// caller, or a face whose every glyph is equally wide.

#include "media/raster_font.h"

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

namespace vastrel::client::test {

struct FaceShape {
    std::string name = "Test Face";
    std::int32_t height = 10;
    std::int32_t ascent = 8;
    std::int32_t internalLeading = 0;
    std::uint8_t firstChar = 32;
    std::uint8_t lastChar = 126;
    std::function<std::int32_t(std::uint8_t c)> width = [](std::uint8_t) { return 5; };
    // By default a frame around the glyph.
    std::function<bool(std::uint8_t c, std::int32_t x, std::int32_t y)> ink;
};

inline RasterFont testFace(FaceShape const& shape) {
    RasterFont face;
    face.name = shape.name;
    face.height = shape.height;
    face.ascent = shape.ascent;
    face.internalLeading = shape.internalLeading;
    face.firstChar = shape.firstChar;
    face.lastChar = shape.lastChar;
    face.defaultChar = static_cast<std::uint8_t>(shape.firstChar <= '?' && '?' <= shape.lastChar ? '?' - shape.firstChar : 0);
    for (unsigned c = shape.firstChar; c <= shape.lastChar; ++c) {
        auto const byte = static_cast<std::uint8_t>(c);
        RasterGlyph glyph;
        glyph.width = shape.width(byte);
        for (std::int32_t y = 0; y < shape.height; ++y) {
            for (std::int32_t x = 0; x < glyph.width; ++x) {
                bool const ink = shape.ink ? shape.ink(byte, x, y)
                                           : x == 0 || y == 0 || x + 1 == glyph.width || y + 1 == shape.height;
                glyph.pixels.push_back(ink ? 1 : 0);
            }
        }
        face.glyphs.push_back(std::move(glyph));
    }
    return face;
}

}  // namespace vastrel::client::test
