#pragma once
// Bitmap fonts of one byte per pixel, read from raster font resources (FNT
// 2.0 and 3.0), alone or inside the 16-bit Windows modules (.FON) that
// carry them, and the small font built in for when none can be read.
// Fonts come from mods too: every offset and count is checked against the
// bytes, and what a file may unpack is bounded.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace vastrel::client {

struct RasterGlyph {
    std::int32_t width = 0;
    // height x width bytes, 1 for ink and 0 for none, rows from the top.
    std::vector<std::uint8_t> pixels;
};

struct RasterFont {
    std::string name;  // the face name as stored, at most 64 bytes
    std::int32_t height = 0;  // of every glyph, in pixels
    std::int32_t ascent = 0;  // from the top of the cell to the baseline
    std::int32_t internalLeading = 0;
    std::int32_t points = 0;
    std::int32_t weight = 0;
    bool italic = false;
    std::uint8_t firstChar = 0;
    std::uint8_t lastChar = 0;
    // The glyph shown for a byte outside the range, counted from firstChar.
    std::uint8_t defaultChar = 0;
    std::vector<RasterGlyph> glyphs;  // firstChar to lastChar

    // The glyph of a Windows-1252 byte: its own, else the default one (the
    // first glyph when that index lies past the list); none without glyphs.
    [[nodiscard]] RasterGlyph const* glyph(std::uint8_t byte) const noexcept;
};

// What one file may unpack into glyphs, records included: every character
// of a font may name one bitmap and every resource entry one resource, so
// a small file could otherwise ask for gigabytes. Far above any real font.
inline constexpr std::uint64_t kMaxUnpackedFontBytes = std::uint64_t{64} << 20;

// The fonts of a file read whole (at most kMaxCursorOrFontFileBytes), in
// resource order; empty on failure, with "cannot open {path}" or "cannot
// read {path}" when it cannot be read.
[[nodiscard]] std::vector<RasterFont> loadFontFile(std::filesystem::path const& path, std::string* error = nullptr);

// A bare FNT resource (its one font) or a 16-bit Windows module (its font
// resources, type 0x8008, in order). A damaged resource is passed over and
// its reason kept, if it is the first; past kMaxUnpackedFontBytes the
// reading stops with "the font file is too large", keeping the fonts read
// before. Empty when nothing was read, with the first reason in `error`
// (keepFirstError).
[[nodiscard]] std::vector<RasterFont> readFontModule(std::span<std::uint8_t const> bytes,
                                                     std::string* error = nullptr);

// One FNT resource; a single bad glyph fails it whole.
[[nodiscard]] std::optional<RasterFont> readFontResource(std::span<std::uint8_t const> bytes,
                                                         std::string* error = nullptr);

// What is left of the bytes the fonts of one file may unpack.
struct FontBudget {
    std::uint64_t left = kMaxUnpackedFontBytes;
    bool spent = false;  // a resource asked for more than was left
};

// readFontResource charging what it unpacks to `budget`; a resource that
// needs more than is left fails with "the font file is too large".
[[nodiscard]] std::optional<RasterFont> readFontResource(std::span<std::uint8_t const> bytes, std::string* error,
                                                         FontBudget& budget);

// "Vastrel Tiny": 8 pixels high, characters 32 to 126, '?' for the rest.
[[nodiscard]] RasterFont const& fallbackFont();

}  // namespace vastrel::client
