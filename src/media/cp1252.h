#pragma once
// The Windows-1252 code page both ways over one table: the byte of a Unicode
// code point, in which the game's fonts index their glyphs, and the code
// point of a byte, in which the game's own text files are written.

#include <cstdint>
#include <span>
#include <string>

namespace vastrel::client {

// Below 128 and 160 to 255 the code point itself; the 27 code points that
// the code page puts at 0x80 to 0x9F their bytes; 0 for every other (U+0080
// to U+009F among them), which the fonts treat as no glyph.
[[nodiscard]] std::uint8_t toCp1252(char32_t codePoint) noexcept;

// The code point of a byte: itself below 128 and from 160, the code page's
// own for 0x80 to 0x9F, and '?' for the five bytes it leaves unassigned
// (0x81, 0x8D, 0x8F, 0x90, 0x9D).
[[nodiscard]] char32_t fromCp1252(std::uint8_t byte) noexcept;

// The bytes decoded byte by byte as UTF-8 text.
[[nodiscard]] std::string cp1252ToUtf8(std::span<std::uint8_t const> bytes);

}  // namespace vastrel::client
