// Any bytes read as a font file, and as one font resource, give fonts whose
// glyphs all have the font's height, at most 256 columns and pixels of 0 or
// 1, one per character of the range, with a glyph for every byte and no
// more than the file may unpack; or no font and a reason.
#include "media/raster_font.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

namespace {

using namespace vastrel::client;

std::uint64_t check(RasterFont const& font) {
    if (font.height < 1 || font.name.size() > 64 || font.lastChar < font.firstChar) std::abort();
    if (font.glyphs.size() != std::size_t(font.lastChar - font.firstChar) + 1) std::abort();
    std::uint64_t unpacked = 0;
    for (RasterGlyph const& glyph : font.glyphs) {
        if (glyph.width < 0 || glyph.width > 256) std::abort();
        if (glyph.pixels.size() != std::size_t(glyph.width) * std::size_t(font.height)) std::abort();
        for (std::uint8_t pixel : glyph.pixels) {
            if (pixel > 1) std::abort();
        }
        unpacked += glyph.pixels.size();
    }
    for (int byte = 0; byte < 256; ++byte) {
        if (font.glyph(static_cast<std::uint8_t>(byte)) == nullptr) std::abort();
    }
    return unpacked;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::span<std::uint8_t const> const bytes(data, size);
    std::string error;
    std::vector<RasterFont> const fonts = readFontModule(bytes, &error);
    if (fonts.empty() && error.empty()) std::abort();
    std::uint64_t unpacked = 0;
    for (RasterFont const& font : fonts) unpacked += check(font);
    if (unpacked > kMaxUnpackedFontBytes) std::abort();

    std::string resourceError;
    std::optional<RasterFont> const font = readFontResource(bytes, &resourceError);
    if (font) {
        if (!resourceError.empty()) std::abort();
        check(*font);
    } else if (resourceError.empty()) {
        std::abort();
    }
    return 0;
}
