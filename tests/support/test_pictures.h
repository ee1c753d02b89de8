#pragma once
// Small genuine picture files made in memory for tests: uncompressed BMPs,
// PNGs with stored (uncompressed) zlib data, and headers that lie; grey
// throughout, or painted pixel by pixel.

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace vastrel::test {

namespace detail {

inline void put32le(std::string& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}
inline void put16le(std::string& out, std::uint32_t value) {
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>((value >> 8) & 0xFF);
}
inline void put32be(std::string& out, std::uint32_t value) {
    for (int i = 3; i >= 0; --i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

inline std::uint32_t crc32(std::string const& bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (char c : bytes) {
        crc ^= static_cast<std::uint8_t>(c);
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

inline void chunk(std::string& out, std::string const& type, std::string const& data) {
    put32be(out, static_cast<std::uint32_t>(data.size()));
    std::string const body = type + data;
    out += body;
    put32be(out, crc32(body));
}

// The 54 bytes of a 24-bit BMP's headers, for `data` bytes of rows.
inline std::string bmpHeaders(std::uint32_t width, std::uint32_t height, std::uint64_t data) {
    std::string out = "BM";
    detail::put32le(out, static_cast<std::uint32_t>(54 + data));
    detail::put32le(out, 0);
    detail::put32le(out, 54);
    detail::put32le(out, 40);
    detail::put32le(out, width);
    detail::put32le(out, height);
    detail::put16le(out, 1);
    detail::put16le(out, 24);
    detail::put32le(out, 0);
    detail::put32le(out, static_cast<std::uint32_t>(data));
    detail::put32le(out, 2835);
    detail::put32le(out, 2835);
    detail::put32le(out, 0);
    detail::put32le(out, 0);
    return out;
}

inline std::uint64_t bmpRowBytes(std::uint32_t width) { return (24ull * width + 31) / 32 * 4; }

}  // namespace detail

// Overwrites the `count` bytes at `at` with `value`, little-endian: a field
// of a file made here set to what a test needs.
inline void overwriteLe(std::string& bytes, std::size_t at, std::uint32_t value, int count) {
    for (int i = 0; i < count; ++i) bytes[at + std::size_t(i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

// The colour of the pixel at column x, row y counted from the top.
using Rgba = std::array<std::uint8_t, 4>;
using PixelAt = std::function<Rgba(std::uint32_t x, std::uint32_t y)>;

// A 24-bit BMP whose header declares `width` by `height`; with `pixels`
// false the file stops after its headers.
inline std::string bmpPicture(std::uint32_t width, std::uint32_t height, bool pixels = true) {
    std::uint64_t const data = pixels ? detail::bmpRowBytes(width) * height : 0;
    std::string out = detail::bmpHeaders(width, height, data);
    out.append(static_cast<std::size_t>(data), '\x40');
    return out;
}

// A 24-bit BMP of those pixels (their alpha is not stored).
inline std::string paintedBmp(std::uint32_t width, std::uint32_t height, PixelAt const& pixel) {
    std::uint64_t const row = detail::bmpRowBytes(width);
    std::string out = detail::bmpHeaders(width, height, row * height);
    // Rows from the bottom, each pixel blue, green, red.
    for (std::uint32_t y = height; y-- > 0;) {
        std::size_t const start = out.size();
        for (std::uint32_t x = 0; x < width; ++x) {
            Rgba const colour = pixel(x, y);
            out += static_cast<char>(colour[2]);
            out += static_cast<char>(colour[1]);
            out += static_cast<char>(colour[0]);
        }
        out.append(start + static_cast<std::size_t>(row) - out.size(), '\0');
    }
    return out;
}

namespace detail {

// An RGB or RGBA PNG of `raw`: each row a filter byte 0 and its pixels.
inline std::string pngOfRows(std::uint32_t width, std::uint32_t height, bool alpha, std::string const& raw) {
    std::string out = "\x89PNG\r\n\x1A\n";
    std::string header;
    put32be(header, width);
    put32be(header, height);
    header += '\x08';
    header += alpha ? '\x06' : '\x02';
    header.append(3, '\0');
    chunk(out, "IHDR", header);
    // zlib with stored blocks of at most 65535 bytes.
    std::string z = "\x78\x01";
    std::size_t at = 0;
    do {
        std::size_t const size = std::min<std::size_t>(65535, raw.size() - at);
        bool const last = at + size == raw.size();
        z += last ? '\x01' : '\x00';
        detail::put16le(z, static_cast<std::uint32_t>(size));
        detail::put16le(z, static_cast<std::uint32_t>(~size & 0xFFFF));
        z.append(raw, at, size);
        at += size;
    } while (at < raw.size());
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    for (char c : raw) {
        a = (a + static_cast<std::uint8_t>(c)) % 65521;
        b = (b + a) % 65521;
    }
    put32be(z, (b << 16) | a);
    chunk(out, "IDAT", z);
    chunk(out, "IEND", "");
    return out;
}

}  // namespace detail

// An RGB PNG (RGBA with `alpha`) of `width` by `height`, every pixel grey.
inline std::string pngPicture(std::uint32_t width, std::uint32_t height, bool alpha = false) {
    std::string raw;
    for (std::uint32_t y = 0; y < height; ++y) {
        raw += '\0';
        raw.append(std::size_t{width} * (alpha ? 4 : 3), '\x80');
    }
    return detail::pngOfRows(width, height, alpha, raw);
}

// An RGB PNG (RGBA with `alpha`) of those pixels.
inline std::string paintedPng(std::uint32_t width, std::uint32_t height, bool alpha, PixelAt const& pixel) {
    std::string raw;
    for (std::uint32_t y = 0; y < height; ++y) {
        raw += '\0';
        for (std::uint32_t x = 0; x < width; ++x) {
            Rgba const colour = pixel(x, y);
            raw.append(reinterpret_cast<char const*>(colour.data()), alpha ? 4 : 3);
        }
    }
    return detail::pngOfRows(width, height, alpha, raw);
}

}  // namespace vastrel::test
