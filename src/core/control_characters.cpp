#include "core/control_characters.h"

#include "core/utf8.h"

namespace vastrel::core {
namespace {

// What a byte at the start of a code point needs: nothing (printable ASCII
// or tab), an escape (C0, DEL), or a look at its UTF-8 sequence.
constexpr bool isPlainAscii(unsigned char b) noexcept { return (b >= 0x20 && b < 0x7F) || b == '\t'; }

void appendHex(std::string& out, unsigned value) {
    constexpr char kDigits[] = "0123456789ABCDEF";
    out += "\\x";
    out += kDigits[(value >> 4) & 0xF];
    out += kDigits[value & 0xF];
}

}  // namespace

bool isFreeOfControlCharacters(std::string_view text) noexcept {
    std::size_t i = 0;
    while (i < text.size()) {
        auto const b = static_cast<unsigned char>(text[i]);
        if (isPlainAscii(b)) {
            ++i;
            continue;
        }
        if (b < 0x80) return false;
        DecodedCodePoint const decoded = decodeUtf8(text, i);
        if (!decoded.valid || (decoded.value >= 0x80 && decoded.value <= 0x9F)) return false;
        i += decoded.length;
    }
    return true;
}

void appendEscapingControlCharacters(std::string& out, std::string_view text) {
    if (isFreeOfControlCharacters(text)) {
        out.append(text);
        return;
    }
    std::size_t i = 0;
    while (i < text.size()) {
        auto const b = static_cast<unsigned char>(text[i]);
        if (isPlainAscii(b)) {
            out += text[i++];
            continue;
        }
        if (b < 0x80) {
            appendHex(out, b);
            ++i;
            continue;
        }
        DecodedCodePoint const decoded = decodeUtf8(text, i);
        if (!decoded.valid) {
            // Each byte of a broken sequence on its own, so nothing of it
            // reaches the terminal raw.
            for (std::size_t k = 0; k < decoded.length; ++k)
                appendHex(out, static_cast<unsigned char>(text[i + k]));
        } else if (decoded.value <= 0x9F) {
            appendHex(out, static_cast<unsigned>(decoded.value));
        } else {
            out.append(text.substr(i, decoded.length));
        }
        i += decoded.length;
    }
}

std::string escapeControlCharacters(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    appendEscapingControlCharacters(out, text);
    return out;
}

}  // namespace vastrel::core
