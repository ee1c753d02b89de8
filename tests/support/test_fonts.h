#pragma once
// Raster font files made in memory for tests: FNT resources of version 2.0
// or 3.0 with their header, character table, column-wise bitmaps and face
// name, and the 16-bit Windows modules (.FON) that hold them as font
// resources beside a font directory.

#include "support/test_pictures.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vastrel::test {

struct FontResource {
    std::uint16_t version = 0x0200;  // 0x0200 or 0x0300
    std::uint16_t type = 0;          // bit 0: a vector font
    std::uint16_t points = 10;
    std::uint16_t ascent = 7;
    std::uint16_t internalLeading = 1;
    std::uint8_t italic = 0;
    std::uint16_t weight = 400;
    std::uint16_t height = 9;  // of every glyph
    std::uint8_t firstChar = 'A';
    std::uint8_t lastChar = 'C';
    std::uint8_t defaultChar = 0;
    // Written last, after the bitmaps; without its zero when unterminated.
    std::string face = "Test Face";
    bool terminateFace = true;
    // A character's width in pixels and whether (x, y) is ink; by default
    // each glyph is as wide as its index from firstChar plus 2, with a
    // diagonal of ink.
    std::function<std::uint32_t(std::uint8_t c)> width;
    std::function<bool(std::uint8_t c, std::uint32_t x, std::uint32_t y)> ink;
};

// Where a resource's character table starts, its entries' size, and where
// in an entry the bitmap offset lies.
inline std::size_t fontHeaderSize(std::uint16_t version) { return version == 0x0300 ? 148 : 118; }
inline std::size_t fontEntrySize(std::uint16_t version) { return version == 0x0300 ? 6 : 4; }

inline std::uint32_t defaultGlyphWidth(FontResource const& f, std::uint8_t c) {
    return static_cast<std::uint32_t>(c - f.firstChar) + 2;
}
inline bool defaultInk(std::uint8_t, std::uint32_t x, std::uint32_t y) { return x == y; }

inline std::string fontResource(FontResource const& f) {
    std::size_t const header = fontHeaderSize(f.version);
    std::size_t const entry = fontEntrySize(f.version);
    unsigned const count = f.lastChar >= f.firstChar ? unsigned(f.lastChar - f.firstChar) + 1 : 0;
    auto widthOf = [&](std::uint8_t c) { return f.width ? f.width(c) : defaultGlyphWidth(f, c); };
    auto inkAt = [&](std::uint8_t c, std::uint32_t x, std::uint32_t y) {
        return f.ink ? f.ink(c, x, y) : defaultInk(c, x, y);
    };

    std::string out(header + std::size_t{count} * entry, '\0');
    auto put16 = [&out](std::size_t at, std::uint32_t value) { overwriteLe(out, at, value, 2); };
    auto put32 = [&out](std::size_t at, std::uint32_t value) { overwriteLe(out, at, value, 4); };
    put16(0, f.version);
    put16(66, f.type);
    put16(68, f.points);
    put16(74, f.ascent);
    put16(76, f.internalLeading);
    out[80] = static_cast<char>(f.italic);
    put16(83, f.weight);
    put16(88, f.height);
    out[95] = static_cast<char>(f.firstChar);
    out[96] = static_cast<char>(f.lastChar);
    out[97] = static_cast<char>(f.defaultChar);
    // Each bitmap: columns of eight pixels, each column `height` bytes from
    // the top, bit 7 leftmost.
    for (unsigned i = 0; i < count; ++i) {
        auto const c = static_cast<std::uint8_t>(f.firstChar + i);
        std::uint32_t const width = widthOf(c);
        std::size_t const at = header + i * entry;
        put16(at, width);
        if (f.version == 0x0300) {
            put32(at + 2, static_cast<std::uint32_t>(out.size()));
        } else {
            put16(at + 2, static_cast<std::uint32_t>(out.size()));
        }
        for (std::uint32_t column = 0; column < (width + 7) / 8; ++column) {
            for (std::uint32_t y = 0; y < f.height; ++y) {
                std::uint8_t byte = 0;
                for (std::uint32_t bit = 0; bit < 8; ++bit) {
                    std::uint32_t const x = column * 8 + bit;
                    if (x < width && inkAt(c, x, y)) byte = static_cast<std::uint8_t>(byte | (0x80 >> bit));
                }
                out += static_cast<char>(byte);
            }
        }
    }
    put32(105, static_cast<std::uint32_t>(out.size()));
    out += f.face;
    if (f.terminateFace) out += '\0';
    return out;
}

// The module's layout: the resource table at kFonResourceTable, its first
// type record a font directory with one entry, the second (at
// kFonFontTypeAt) the font resources.
inline constexpr std::size_t kFonResourceTable = 128;
inline constexpr std::size_t kFonFontTypeAt = kFonResourceTable + 2 + 8 + 12;

// A module whose font resources are `resources` in order, each starting at
// a multiple of 2^shift; `entries`, when given, lists the resource each
// font entry names instead (so several may name one).
inline std::string fonModule(std::vector<std::string> const& resources, std::vector<std::size_t> entries = {},
                             std::uint16_t shift = 4) {
    if (entries.empty()) {
        for (std::size_t i = 0; i < resources.size(); ++i) entries.push_back(i);
    }
    std::string out = "MZ";
    out.resize(60, '\0');
    detail::put32le(out, 64);
    out += "NE";
    out.resize(64 + 36, '\0');
    detail::put16le(out, kFonResourceTable - 64);
    out.resize(kFonResourceTable, '\0');
    detail::put16le(out, shift);

    std::size_t const unit = std::size_t{1} << shift;
    std::size_t const tableEnd = kFonFontTypeAt + 8 + 12 * entries.size() + 2;
    auto aligned = [unit](std::size_t at) { return (at + unit - 1) / unit * unit; };
    std::string const directory = "font directory";
    std::size_t at = aligned(tableEnd);
    std::size_t const directoryAt = at;
    at = aligned(at + directory.size());
    std::vector<std::size_t> starts;
    for (std::string const& resource : resources) {
        starts.push_back(at);
        at = aligned(at + resource.size());
    }
    auto entry = [&](std::size_t start, std::size_t size) {
        detail::put16le(out, static_cast<std::uint32_t>(start / unit));
        detail::put16le(out, static_cast<std::uint32_t>((size + unit - 1) / unit));
        detail::put16le(out, 0x1C30);  // flags: moveable, shared, preloaded
        detail::put16le(out, 0x8001);
        detail::put32le(out, 0);
    };
    detail::put16le(out, 0x8007);
    detail::put16le(out, 1);
    detail::put32le(out, 0);
    entry(directoryAt, directory.size());
    detail::put16le(out, 0x8008);
    detail::put16le(out, static_cast<std::uint32_t>(entries.size()));
    detail::put32le(out, 0);
    for (std::size_t index : entries) entry(starts.at(index), resources.at(index).size());
    detail::put16le(out, 0);

    out.resize(directoryAt, '\0');
    out += directory;
    for (std::size_t i = 0; i < resources.size(); ++i) {
        out.resize(starts[i], '\0');
        out += resources[i];
    }
    out.resize(aligned(out.size()), '\0');
    return out;
}

}  // namespace vastrel::test
