#pragma once
// Texts of the classic files hold one byte per character, the characters
// U+0000 to U+00FF. The engine's texts are UTF-8. Both directions walk a text
// the same way: a well-formed sequence is its code point, a byte that starts
// none is the character of that byte value, and a code point above U+00FF
// cannot be shown and becomes "?".

#include <cstdint>
#include <string>
#include <string_view>

namespace vastrel::classicfile {

// The text as the classic files can hold it, again as UTF-8 (only characters
// up to U+00FF). Each character written as "?" adds one to *unshown when a
// counter is given.
[[nodiscard]] std::string classicText(std::string_view text, std::uint64_t* unshown = nullptr);

// The name under which the conversions of other pieces know it.
[[nodiscard]] inline std::string toClassicText(std::string_view text, std::uint64_t* unshown = nullptr) {
    return classicText(text, unshown);
}

// The single bytes a classic file stores for a text: the same walk as
// classicText, one byte per character.
[[nodiscard]] std::string classicBytes(std::string_view text);

// The single bytes of a classic file as UTF-8: each byte is the character of
// its value. classicBytes gives the bytes back exactly.
[[nodiscard]] std::string textFromClassicBytes(std::string_view bytes);

}  // namespace vastrel::classicfile
