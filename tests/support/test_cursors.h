#pragma once
// Cursor (.cur) and icon (.ico) files made in memory for tests: one image,
// an uncompressed bitmap with its palette, colour rows and mask, every
// field of the container as the caller sets it.

#include "support/test_pictures.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vastrel::test {

struct CursorPicture {
    std::uint16_t type = 2;  // 2 cursor, 1 icon
    std::uint16_t hotspotX = 0;  // a cursor's; an icon stores planes here
    std::uint16_t hotspotY = 0;
    std::uint32_t width = 16;
    std::uint32_t height = 16;  // the picture's rows; the header stores twice as many
    std::uint16_t bitsPerPixel = 32;
    std::uint32_t compression = 0;
    std::uint32_t headerSize = 40;  // the header is padded with zeros beyond 40
    // Written blue, green, red, 0 for 8 bits or fewer. `coloursUsed` as
    // stored (0 means 2 to the power of the bits); the palette's size when
    // unset.
    std::vector<Rgba> palette;
    std::optional<std::uint32_t> coloursUsed;
    // The palette index of a pixel (8 bits or fewer), or its colour (24 and
    // 32 bits; alpha is stored in 32), x and y counted from the top left.
    std::function<std::uint32_t(std::uint32_t x, std::uint32_t y)> index;
    PixelAt colour;
    // Mask bit 1 (transparent, or inverting over colour); none when unset.
    std::function<bool(std::uint32_t x, std::uint32_t y)> masked;
    // The directory's size of the image; its true size when unset.
    std::optional<std::uint32_t> bytesInResource;
};

// The image's offset in every file cursorFile writes.
inline constexpr std::size_t kCursorImageAt = 22;

inline std::string cursorFile(CursorPicture const& c) {
    std::uint64_t const colourRow = (std::uint64_t{c.width} * c.bitsPerPixel + 31) / 32 * 4;
    std::uint64_t const maskRow = (std::uint64_t{c.width} + 31) / 32 * 4;
    std::string image;
    detail::put32le(image, c.headerSize);
    detail::put32le(image, c.width);
    detail::put32le(image, c.height * 2);
    detail::put16le(image, 1);
    detail::put16le(image, c.bitsPerPixel);
    detail::put32le(image, c.compression);
    image.append(12, '\0');  // image size and resolution
    detail::put32le(image, c.coloursUsed.value_or(static_cast<std::uint32_t>(c.palette.size())));
    detail::put32le(image, 0);
    if (c.headerSize > 40) image.append(c.headerSize - 40, '\0');
    for (Rgba const& entry : c.palette) {
        image += static_cast<char>(entry[2]);
        image += static_cast<char>(entry[1]);
        image += static_cast<char>(entry[0]);
        image += '\0';
    }
    // Both bitmaps store the bottom row first.
    for (std::uint32_t y = c.height; y-- > 0;) {
        std::string row(colourRow, '\0');
        for (std::uint32_t x = 0; x < c.width; ++x) {
            if (c.bitsPerPixel <= 8) {
                std::uint32_t const value = c.index ? c.index(x, y) : 0;
                std::uint64_t const bit = std::uint64_t{x} * c.bitsPerPixel;
                unsigned const shift = 8 - c.bitsPerPixel - static_cast<unsigned>(bit % 8);
                row[bit / 8] = static_cast<char>(static_cast<std::uint8_t>(row[bit / 8]) | (value << shift));
            } else {
                Rgba const colour = c.colour ? c.colour(x, y) : Rgba{0, 0, 0, 0};
                std::size_t const at = std::size_t{x} * (c.bitsPerPixel / 8);
                row[at] = static_cast<char>(colour[2]);
                row[at + 1] = static_cast<char>(colour[1]);
                row[at + 2] = static_cast<char>(colour[0]);
                if (c.bitsPerPixel == 32) row[at + 3] = static_cast<char>(colour[3]);
            }
        }
        image += row;
    }
    for (std::uint32_t y = c.height; y-- > 0;) {
        std::string row(maskRow, '\0');
        for (std::uint32_t x = 0; x < c.width; ++x) {
            if (c.masked && c.masked(x, y)) row[x / 8] = static_cast<char>(row[x / 8] | (0x80 >> (x % 8)));
        }
        image += row;
    }

    std::string out;
    detail::put16le(out, 0);
    detail::put16le(out, c.type);
    detail::put16le(out, 1);
    out += static_cast<char>(c.width & 0xFF);
    out += static_cast<char>(c.height & 0xFF);
    out += static_cast<char>(c.palette.size() & 0xFF);
    out += '\0';
    detail::put16le(out, c.hotspotX);
    detail::put16le(out, c.hotspotY);
    detail::put32le(out, c.bytesInResource.value_or(static_cast<std::uint32_t>(image.size())));
    detail::put32le(out, static_cast<std::uint32_t>(kCursorImageAt));
    return out + image;
}

}  // namespace vastrel::test
