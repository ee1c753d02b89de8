/*
 * Decodes and encodes one code point at a time: the decoders check their input strictly, while the
 * encoders rely on the caller to pass a valid code point. A failed decode gives value 0 and a
 * length of at least 1, so a loop that adds the length moves on even over bad input. The validator
 * is such a loop, ending at the first failure. No state is kept between calls.
 */
#include "core/utf8.h"

namespace vastrel::core {

DecodedCodePoint decodeUtf8(std::string_view text, std::size_t pos) noexcept {
    auto const byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char const lead = byte(pos);
    if (lead < 0x80) return {lead, 1, true};

    std::size_t need;
    char32_t value;
    // The allowed range of the second byte excludes overlong forms (E0, F0),
    // surrogates (ED) and values above U+10FFFF (F4) at the first step, so a
    // bad sequence is cut where it first goes wrong.
    unsigned char low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        need = 1;
        value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        need = 2;
        value = lead & 0x0F;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        need = 3;
        value = lead & 0x07;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        // Lands here for a continuation byte without a lead, for C0 and C1, which could only begin
        // overlong forms of ASCII, and for F5 and up, which lie beyond U+10FFFF.
        return {0, 1, false};
    }
    std::size_t i = pos + 1;
    for (std::size_t k = 0; k < need; ++k, ++i) {
        if (i >= text.size()) return {0, i - pos, false};
        unsigned char const b = byte(i);
        // The offending byte is not counted: E2 82 41 fails with length 2, so 41 is decoded next
        // as a character of its own.
        if (b < low || b > high) return {0, i - pos, false};
        // Only the second byte has a narrowed range; later ones may be anything from 80 to BF.
        low = 0x80;
        high = 0xBF;
        // E2 82 AC builds up as 0x2, 0x82, 0x20AC.
        value = (value << 6) | (b & 0x3F);
    }
    return {value, need + 1, true};
}

DecodedCodePoint decodeUtf16(std::u16string_view text, std::size_t pos) noexcept {
    char16_t const unit = text[pos];
    if (unit < 0xD800 || unit > 0xDFFF) return {unit, 1, true};
    if (unit >= 0xDC00) return {0, 1, false};
    if (pos + 1 >= text.size()) return {0, 1, false};
    char16_t const trail = text[pos + 1];
    // Only the high surrogate is consumed, as the unit after it may be valid by itself.
    if (trail < 0xDC00 || trail > 0xDFFF) return {0, 1, false};
    // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
    return {0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (trail - 0xDC00), 2, true};
}

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

void appendUtf16(std::u16string& out, char32_t c) {
    if (c < 0x10000) {
        out += static_cast<char16_t>(c);
    } else {
        // Leaves at most 20 bits, ten for each surrogate: 0x1F600 becomes 0xF600, split into 0x3D
        // and 0x200, hence D83D DE00.
        c -= 0x10000;
        out += static_cast<char16_t>(0xD800 + (c >> 10));
        out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
    }
}

bool isValidUtf8(std::string_view text) noexcept {
    for (std::size_t pos = 0; pos < text.size();) {
        // ASCII runs dominate real texts; skip them without decoding.
        if (static_cast<unsigned char>(text[pos]) < 0x80) {
            ++pos;
            continue;
        }
        DecodedCodePoint const d = decodeUtf8(text, pos);
        if (!d.valid) return false;
        pos += d.length;
    }
    return true;
}

}  // namespace vastrel::core
