#pragma once
// UTF-8 and UTF-16 code units, decoded and encoded one code point at a time.
// The strict and lenient conversions, the JSON text and the data-set files
// all build on these, so there is one definition of "valid UTF-8" in the
// system: no overlong forms, no encoded surrogates, nothing above U+10FFFF.

#include <cstddef>
#include <string>
#include <string_view>

namespace vastrel::core {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

struct DecodedCodePoint {
    char32_t value;     // the code point; meaningless when !valid
    std::size_t length; // units consumed: the whole sequence, or on failure
                        // the longest prefix that could have started a valid
                        // one (at least 1), so one bad sequence is one error
    bool valid;
};

// Decodes the code point that starts at text[pos] (pos < text.size()).
[[nodiscard]] DecodedCodePoint decodeUtf8(std::string_view text, std::size_t pos) noexcept;
[[nodiscard]] DecodedCodePoint decodeUtf16(std::u16string_view text, std::size_t pos) noexcept;

// Appends the encoding of a valid code point (not a surrogate, <= U+10FFFF).
void appendUtf8(std::string& out, char32_t codePoint);
void appendUtf16(std::u16string& out, char32_t codePoint);

// Number of units the encoding of a valid code point takes.
[[nodiscard]] constexpr std::size_t utf8Length(char32_t c) noexcept {
    return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
}
[[nodiscard]] constexpr std::size_t utf16Length(char32_t c) noexcept { return c < 0x10000 ? 1 : 2; }

// Back from `position` to the first byte of the character it falls in, so a
// text cut there stays whole characters. A position at or past the end is
// returned as it is.
[[nodiscard]] constexpr std::size_t utf8CharacterStart(std::string_view text, std::size_t position) noexcept {
    while (position > 0 && position < text.size() && (static_cast<unsigned char>(text[position]) & 0xC0) == 0x80) {
        --position;
    }
    return position;
}

// True when the whole text is valid UTF-8.
[[nodiscard]] bool isValidUtf8(std::string_view text) noexcept;

}  // namespace vastrel::core
