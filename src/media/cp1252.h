#pragma once
// The Windows-1252 byte of a Unicode code point, the bytes in which the
// game's fonts index their glyphs.

#include <cstdint>

namespace vastrel::client {

// Below 128 and 160 to 255 the code point itself; the 27 code points that
// the code page puts at 0x80 to 0x9F their bytes; 0 for every other (U+0080
// to U+009F among them), which the fonts treat as no glyph.
[[nodiscard]] std::uint8_t toCp1252(char32_t codePoint) noexcept;

}  // namespace vastrel::client
