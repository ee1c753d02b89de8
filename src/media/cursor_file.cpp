#include "media/cursor_file.h"

#include "core/format.h"
#include "media/byte_fields.h"
#include "media/reader_errors.h"

#include <algorithm>

namespace vastrel::client {

namespace {

constexpr std::uint64_t kDirectoryEnd = 22;  // the header and the first entry
constexpr std::uint64_t kInfoHeaderBytes = 40;

std::optional<CursorImage> fail(std::string* error, std::string_view text) {
    keepFirstError(error, text);
    return std::nullopt;
}

bool supportedDepth(std::uint32_t bits) { return bits == 1 || bits == 4 || bits == 8 || bits == 24 || bits == 32; }

// Where the parts of the image lie; sums in 64 bits, so a header size near
// 2^32 cannot wrap past the size checks.
struct Layout {
    std::int32_t width = 0;
    std::int32_t rows = 0;
    std::uint32_t bits = 0;
    std::uint64_t palette = 0;  // offsets in the file
    std::uint64_t colour = 0;
    std::uint64_t mask = 0;
    std::uint64_t colourRow = 0;  // bytes per stored row
    std::uint64_t maskRow = 0;
};

void colourAt(ByteFields const& file, Layout const& image, std::uint64_t row, std::int32_t x, std::uint8_t* out) {
    std::uint64_t const start = image.colour + row * image.colourRow;
    if (image.bits <= 8) {
        std::uint64_t const bit = std::uint64_t(x) * image.bits;
        unsigned const shift = 8 - image.bits - static_cast<unsigned>(bit % 8);
        unsigned const index = (file.u8(start + bit / 8) >> shift) & ((1u << image.bits) - 1);
        // The index is not held to the palette: what lies there is read,
        // zeros past the end of the file.
        std::uint64_t const entry = image.palette + 4 * std::uint64_t{index};
        out[0] = file.u8(entry + 2);
        out[1] = file.u8(entry + 1);
        out[2] = file.u8(entry);
        out[3] = 255;
        return;
    }
    std::uint64_t const at = start + std::uint64_t(x) * (image.bits / 8);
    out[0] = file.u8(at + 2);
    out[1] = file.u8(at + 1);
    out[2] = file.u8(at);
    out[3] = image.bits == 32 ? file.u8(at + 3) : 255;
}

bool maskedAt(ByteFields const& file, Layout const& image, std::uint64_t row, std::int32_t x) {
    std::uint8_t const byte = file.u8(image.mask + row * image.maskRow + std::uint64_t(x) / 8);
    return (byte >> (7 - x % 8)) & 1u;
}

CursorImage decode(ByteFields const& file, Layout const& image) {
    CursorImage out;
    out.width = image.width;
    out.height = image.rows;
    out.pixels.resize(std::size_t(image.width) * std::size_t(image.rows) * 4);
    for (std::int32_t r = 0; r < image.rows; ++r) {
        std::uint64_t const stored = std::uint64_t(image.rows - 1 - r);
        for (std::int32_t x = 0; x < image.width; ++x) {
            colourAt(file, image, stored, x, &out.pixels[(std::size_t(r) * std::size_t(image.width) + x) * 4]);
        }
    }
    // A 32-bit image that uses its alpha channel needs no mask; one whose
    // alpha bytes are all 0 was made for the mask alone.
    if (image.bits == 32) {
        for (std::size_t at = 3; at < out.pixels.size(); at += 4) {
            if (out.pixels[at] != 0) return out;
        }
    }
    for (std::int32_t r = 0; r < image.rows; ++r) {
        std::uint64_t const stored = std::uint64_t(image.rows - 1 - r);
        for (std::int32_t x = 0; x < image.width; ++x) {
            std::uint8_t* const pixel = &out.pixels[(std::size_t(r) * std::size_t(image.width) + x) * 4];
            pixel[3] = 255;
            if (!maskedAt(file, image, stored, x)) continue;
            // Masked black is transparent; masked colour would invert the
            // screen, which a system cursor cannot, so it shows as black.
            bool const black = pixel[0] == 0 && pixel[1] == 0 && pixel[2] == 0;
            pixel[0] = pixel[1] = pixel[2] = 0;
            if (black) pixel[3] = 0;
        }
    }
    return out;
}

}  // namespace

std::optional<CursorImage> loadCursorFile(std::filesystem::path const& path, std::string* error) {
    std::optional<std::vector<std::uint8_t>> const bytes = readCursorOrFontFile(path, error);
    if (!bytes) return std::nullopt;
    return readCursor(*bytes, error);
}

std::optional<CursorImage> readCursor(std::span<std::uint8_t const> bytes, std::string* error) {
    ByteFields const file(bytes);
    std::uint32_t const type = file.u16(2);
    if (file.size() < 6 || file.u16(0) != 0 || (type != 1 && type != 2)) {
        return fail(error, "not a cursor or icon file");
    }
    if (file.size() < kDirectoryEnd || file.u16(4) == 0) return fail(error, "the file holds no image");
    std::uint64_t const start = file.u32(18);
    if (start > file.size() || file.size() - start < kInfoHeaderBytes) {
        return fail(error, "the image lies outside the file");
    }
    if (file.u8(start) == 0x89 && file.u8(start + 1) == 0x50) {
        return fail(error, "PNG-compressed cursors are not supported");
    }

    std::uint64_t const headerSize = file.u32(start);
    auto const width = static_cast<std::int32_t>(file.u32(start + 4));
    auto const storedHeight = static_cast<std::int32_t>(file.u32(start + 8));
    if (headerSize < kInfoHeaderBytes || width < 1 || width > 256 || storedHeight <= 0 || storedHeight % 2 != 0 ||
        storedHeight > 512) {
        return fail(error, "bad image header");
    }
    std::uint32_t const bits = file.u16(start + 14);
    std::uint32_t const compression = file.u32(start + 16);
    if (compression != 0 || !supportedDepth(bits)) {
        return fail(error, core::format("unsupported image ({} bits per pixel, compression {})", bits, compression));
    }

    Layout image;
    image.width = width;
    image.rows = storedHeight / 2;
    image.bits = bits;
    std::uint64_t entries = 0;
    if (bits <= 8) {
        std::uint32_t const used = file.u32(start + 32);
        entries = used != 0 ? used : std::uint64_t{1} << bits;
    }
    image.colourRow = (std::uint64_t(width) * bits + 31) / 32 * 4;
    image.maskRow = (std::uint64_t(width) + 31) / 32 * 4;
    std::uint64_t const total =
        headerSize + 4 * entries + std::uint64_t(image.rows) * (image.colourRow + image.maskRow);
    // The directory's size may fall a little short of the image in files
    // that writers padded differently; that much is let through.
    std::uint64_t const declared = file.u32(14);
    if (entries > 256 || total > file.size() - start || (declared != 0 && total > declared + 3)) {
        return fail(error, "the image is truncated");
    }
    image.palette = start + headerSize;
    image.colour = image.palette + 4 * entries;
    image.mask = image.colour + std::uint64_t(image.rows) * image.colourRow;

    CursorImage out = decode(file, image);
    if (type == 2) {
        out.hotspotX = std::min(static_cast<std::int32_t>(file.u16(10)), out.width - 1);
        out.hotspotY = std::min(static_cast<std::int32_t>(file.u16(12)), out.height - 1);
    }
    return out;
}

}  // namespace vastrel::client
