// One FNT resource read into a font, and the glyph lookup.
#include "media/raster_font.h"

#include "core/format.h"
#include "media/byte_fields.h"
#include "media/reader_errors.h"

namespace vastrel::client {

namespace {

// The version word at the start of a resource, major number in the high byte.
constexpr std::uint32_t kVersion2 = 0x0200;
constexpr std::uint32_t kVersion3 = 0x0300;
constexpr std::size_t kMaxFaceName = 64;
constexpr std::int32_t kMaxGlyphWidth = 256;

// Lets a reader store its reason and return in one statement; a reason already in `error` stays.
std::optional<RasterFont> fail(std::string* error, std::string_view text) {
    keepFirstError(error, text);
    return std::nullopt;
}

// Where a glyph's bitmap lies, kept from the checking pass to the unpacking one.
struct GlyphPlace {
    std::int32_t width = 0;
    std::uint64_t offset = 0;
};

// Does no range checks of its own; readFontResource must have found the whole bitmap inside the
// data. With width 10 and height 8, pixel x = 9, y = 3 comes from bit 6 of the byte at offset + 8
// + 3 and lands at index 3 * 10 + 9 = 39.
RasterGlyph unpack(ByteFields const& data, GlyphPlace const& place, std::int32_t height) {
    RasterGlyph glyph;
    glyph.width = place.width;
    glyph.pixels.resize(std::size_t(place.width) * std::size_t(height));
    // Columns of eight pixels, each a run of `height` bytes from the top;
    // bit 7 is the leftmost pixel.
    for (std::int32_t x = 0; x < place.width; ++x) {
        std::uint64_t const column = place.offset + std::uint64_t(x / 8) * std::uint64_t(height);
        unsigned const bit = 7 - static_cast<unsigned>(x % 8);
        for (std::int32_t y = 0; y < height; ++y) {
            glyph.pixels[std::size_t(y) * std::size_t(place.width) + std::size_t(x)] =
                static_cast<std::uint8_t>((data.u8(column + std::uint64_t(y)) >> bit) & 1u);
        }
    }
    return glyph;
}

}  // namespace

RasterGlyph const* RasterFont::glyph(std::uint8_t byte) const noexcept {
    if (glyphs.empty()) return nullptr;
    // The list's size is tested too, as the fields are public and need not agree with it.
    if (byte >= firstChar && byte <= lastChar && std::size_t(byte - firstChar) < glyphs.size()) {
        return &glyphs[byte - firstChar];
    }
    // The default counts from firstChar: with firstChar 32 and defaultChar 31, byte 200 gives
    // glyph 31, which is character 63, '?'.
    return defaultChar < glyphs.size() ? &glyphs[defaultChar] : &glyphs.front();
}

std::optional<RasterFont> readFontResource(std::span<std::uint8_t const> bytes, std::string* error) {
    // A font read alone gets a full budget of its own.
    FontBudget budget;
    return readFontResource(bytes, error, budget);
}

std::optional<RasterFont> readFontResource(std::span<std::uint8_t const> bytes, std::string* error,
                                           FontBudget& budget) {
    ByteFields const data(bytes);
    // Fewer than two bytes count as version 0 and fail below as unsupported.
    std::uint32_t const version = data.size() >= 2 ? data.u16(0) : 0;
    if (version != kVersion2 && version != kVersion3) {
        return fail(error, core::format("unsupported font version 0x{:04x}", version));
    }
    // The character table starts right after the header. Its entries are a 16-bit width and an
    // offset, of 16 bits in version 2 and 32 in version 3.
    std::uint64_t const headerSize = version == kVersion2 ? 118 : 148;
    std::uint64_t const entrySize = version == kVersion2 ? 4 : 6;
    // Covers every fixed field read below, the last being the four bytes at 105.
    if (data.size() < headerSize) return fail(error, "font header is truncated");
    if (data.u16(66) & 1u) return fail(error, "vector fonts are not supported");

    RasterFont font;
    font.points = static_cast<std::int32_t>(data.u16(68));
    font.ascent = static_cast<std::int32_t>(data.u16(74));
    font.internalLeading = static_cast<std::int32_t>(data.u16(76));
    font.italic = data.u8(80) != 0;
    font.weight = static_cast<std::int32_t>(data.u16(83));
    font.height = static_cast<std::int32_t>(data.u16(88));
    font.firstChar = data.u8(95);
    font.lastChar = data.u8(96);
    font.defaultChar = data.u8(97);
    if (font.height == 0 || font.lastChar < font.firstChar) return fail(error, "font has no glyphs");

    std::uint64_t const face = data.u32(105);
    // An offset past the end leaves the name empty; a name without a closing zero stops at the
    // data's end or at 64 bytes.
    for (std::uint64_t at = face; at < data.size() && data.u8(at) != 0 && font.name.size() < kMaxFaceName; ++at) {
        font.name += static_cast<char>(data.u8(at));
    }

    // Every glyph is placed and checked before any is unpacked, so a font
    // that fails or does not fit the budget costs no pixels.
    std::vector<GlyphPlace> places;
    std::uint64_t cost = sizeof(RasterFont) + font.name.size();
    // The counter is wider than a byte, so the loop also ends when lastChar is 255.
    for (unsigned c = font.firstChar; c <= font.lastChar; ++c) {
        std::uint64_t const entry = headerSize + std::uint64_t(c - font.firstChar) * entrySize;
        if (entry + entrySize > data.size()) return fail(error, "character table is truncated");
        GlyphPlace place;
        place.width = static_cast<std::int32_t>(data.u16(entry));
        place.offset = version == kVersion2 ? data.u16(entry + 2) : data.u32(entry + 2);
        std::uint64_t const columns = (std::uint64_t(place.width) + 7) / 8;
        std::uint64_t const bitmap = columns * std::uint64_t(font.height);
        // The offset is tested before it is subtracted, so the difference cannot wrap. A glyph 10
        // wide and 8 high needs 2 columns of 8 bytes, 16 in all, yet costs 80 bytes of pixels once
        // unpacked.
        if (place.width > kMaxGlyphWidth || place.offset > data.size() || bitmap > data.size() - place.offset) {
            return fail(error, core::format("glyph {} lies outside the font", c));
        }
        places.push_back(place);
        cost += sizeof(RasterGlyph) + std::uint64_t(place.width) * std::uint64_t(font.height);
    }
    // On refusal `left` stays as it was and `spent` tells the caller why this font failed.
    if (cost > budget.left) {
        budget.spent = true;
        return fail(error, "the font file is too large");
    }
    budget.left -= cost;

    font.glyphs.reserve(places.size());
    for (GlyphPlace const& place : places) font.glyphs.push_back(unpack(data, place, font.height));
    return font;
}

}  // namespace vastrel::client
