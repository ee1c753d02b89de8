/*
 * Converts between UTF-8 and UTF-16 one code point at a time. The strict pair serves paths: a
 * caller can measure with a null buffer, allocate, then call again to write, and bad input throws.
 * The lenient functions build a string and put a replacement character where the input is invalid.
 */
#include "core/text_encoding.h"

#include "core/utf8.h"

#include <system_error>

namespace vastrel::core {
namespace {

// The system conversion calls of a UTF-16 platform count in signed 32 bits.
constexpr std::size_t kMaxUnits = std::size_t{1} << 31;

}  // namespace

void throwPathError(char const* message) {
    throw std::filesystem::filesystem_error(message, std::make_error_code(std::errc::illegal_byte_sequence));
}

std::size_t utf8ToWide(std::string_view text, char16_t* out, std::size_t capacity) {
    if (text.empty()) return 0;
    if (text.size() >= kMaxUnits || capacity >= kMaxUnits) throwPathError("path too long");
    std::size_t units = 0;
    for (std::size_t pos = 0; pos < text.size();) {
        DecodedCodePoint const d = decodeUtf8(text, pos);
        if (!d.valid) throwPathError("a narrow path that is not UTF-8");
        pos += d.length;
        std::size_t const n = utf16Length(d.value);
        if (out != nullptr) {
            // Checked for the whole code point before writing, so a surrogate pair is never cut in
            // half.
            if (units + n > capacity) throwPathError("a narrow path that is not UTF-8");
            if (n == 1) {
                out[units] = static_cast<char16_t>(d.value);
            } else {
                // For U+1F600, v is 0xF600; its upper bits, 0x3D, give 0xD83D and its lower ten,
                // 0x200, give 0xDE00.
                char32_t const v = d.value - 0x10000;
                out[units] = static_cast<char16_t>(0xD800 + (v >> 10));
                out[units + 1] = static_cast<char16_t>(0xDC00 + (v & 0x3FF));
            }
        }
        units += n;
    }
    return units;
}

std::size_t wideToUtf8(std::u16string_view text, char* out, std::size_t capacity) {
    if (text.empty()) return 0;
    if (text.size() >= kMaxUnits || capacity >= kMaxUnits) throwPathError("path too long");
    std::size_t bytes = 0;
    std::string encoded;
    for (std::size_t pos = 0; pos < text.size();) {
        DecodedCodePoint const d = decodeUtf16(text, pos);
        if (!d.valid) throwPathError("a path that is not valid UTF-16");
        pos += d.length;
        std::size_t const n = utf8Length(d.value);
        if (out != nullptr) {
            if (bytes + n > capacity) throwPathError("a path that is not valid UTF-16");
            // One string is reused for each code point, which spares a new one per round.
            encoded.clear();
            appendUtf8(encoded, d.value);
            encoded.copy(out + bytes, n);
        }
        bytes += n;
    }
    return bytes;
}

std::string narrowToUtf8(char16_t const* units, std::size_t count) {
    if (units == nullptr || count == 0) return {};
    return narrowToUtf8(std::u16string_view(units, count));
}

std::string narrowToUtf8(std::u16string_view units) {
    std::string out;
    // Only a first guess: a single unit can need three bytes, so the string may still grow.
    out.reserve(units.size());
    for (std::size_t pos = 0; pos < units.size();) {
        DecodedCodePoint const d = decodeUtf16(units, pos);
        appendUtf8(out, d.valid ? d.value : kReplacementCharacter);
        // Invalid input must advance too, so the loop relies on a length of at least 1 from the
        // decoder.
        pos += d.length;
    }
    return out;
}

std::u16string widenUtf8(std::string_view text) {
    std::u16string out;
    // Enough for valid text: one to three bytes make one unit, and four bytes make two.
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        DecodedCodePoint const d = decodeUtf8(text, pos);
        appendUtf16(out, d.valid ? d.value : kReplacementCharacter);
        pos += d.length;
    }
    return out;
}

}  // namespace vastrel::core
