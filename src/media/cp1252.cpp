/*
 * Converts between Unicode code points and Windows-1252 bytes through one 32-entry table, indexed
 * by byte in one direction and searched in the other.
 */
#include "media/cp1252.h"

#include "core/utf8.h"

namespace vastrel::client {

namespace {

// The code points of bytes 0x80 to 0x9F; 0 where the code page has none.
constexpr char32_t kHighControls[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 0x80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,       // 0x88
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 0x90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,  // 0x98
};

}  // namespace

std::uint8_t toCp1252(char32_t codePoint) noexcept {
    if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF)) return static_cast<std::uint8_t>(codePoint);
    if (codePoint < 0x100) return 0;
    // Code point 0 has already returned above, so the table's empty entries cannot match. U+2122
    // is found at index 25 and gives 0x99.
    for (unsigned i = 0; i < 32; ++i) {
        if (kHighControls[i] == codePoint) return static_cast<std::uint8_t>(0x80 + i);
    }
    return 0;
}

char32_t fromCp1252(std::uint8_t byte) noexcept {
    if (byte < 0x80 || byte >= 0xA0) return byte;
    char32_t const mapped = kHighControls[byte - 0x80];
    return mapped != 0 ? mapped : U'?';
}

std::string cp1252ToUtf8(std::span<std::uint8_t const> bytes) {
    std::string text;
    // A lower bound only: byte 0x80 becomes U+20AC, three bytes in UTF-8, and the string then
    // grows.
    text.reserve(bytes.size());
    for (std::uint8_t const byte : bytes) core::appendUtf8(text, fromCp1252(byte));
    return text;
}

}  // namespace vastrel::client
