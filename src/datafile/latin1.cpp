/*
 * Converts between ISO 8859-1 and UTF-8 by appending to a caller's string, with a shortcut for
 * pure ASCII, which is the same in both. The way to UTF-8 loses nothing, as each byte is a code
 * point up to U+00FF. The way back writes a question mark for what does not fit.
 */
#include "datafile/latin1.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace vastrel::datafile {

// Eight bytes at a time: this check runs over every text of a data set.
bool isAscii(std::string_view bytes) noexcept {
    std::size_t i = 0;
    // Gathers the bits of all bytes, so the loop needs no branch per word and one test at the end
    // decides. Empty input counts as ASCII.
    std::uint64_t high = 0;
    for (; i + 8 <= bytes.size(); i += 8) {
        std::uint64_t word;
        // Copied because the text need not be aligned for a 64-bit read.
        std::memcpy(&word, bytes.data() + i, 8);
        high |= word;
    }
    for (; i < bytes.size(); ++i) high |= static_cast<unsigned char>(bytes[i]);
    return (high & 0x8080808080808080ULL) == 0;
}

void appendFromLatin1(std::string& out, std::string_view bytes) {
    // Nearly every data-set text is plain ASCII: copy it in one go.
    if (isAscii(bytes)) {
        out.append(bytes);
        return;
    }
    // Room for the worst case, in which every byte becomes two.
    out.reserve(out.size() + bytes.size() * 2);
    for (char c : bytes) {
        auto const b = static_cast<unsigned char>(c);
        if (b < 0x80) {
            out.push_back(c);
        } else {
            // E9 becomes C3 A9.
            out.push_back(static_cast<char>(0xC0 | (b >> 6)));
            out.push_back(static_cast<char>(0x80 | (b & 0x3F)));
        }
    }
}

std::string fromLatin1(std::string_view bytes) {
    std::string out;
    appendFromLatin1(out, bytes);
    return out;
}

void appendToLatin1(std::string& out, std::string_view text) {
    if (isAscii(text)) {
        out.append(text);
        return;
    }
    std::size_t i = 0;
    while (i < text.size()) {
        auto const b = static_cast<unsigned char>(text[i]);
        if (b < 0x80) {
            out.push_back(text[i]);
            ++i;
            continue;
        }
        if ((b == 0xC2 || b == 0xC3) && i + 1 < text.size()) {
            auto const next = static_cast<unsigned char>(text[i + 1]);
            if (next >= 0x80 && next <= 0xBF) {
                // The lead's low two bits become the top two of the result: C3 A9 gives 0xC0 |
                // 0x29 = E9.
                out.push_back(static_cast<char>(((b & 3) << 6) | (next & 0x3F)));
                i += 2;
                continue;
            }
        }
        out.push_back('?');
        std::size_t const length = b >= 0xC0 && b <= 0xDF   ? 2
                                   : b >= 0xE0 && b <= 0xEF ? 3
                                   : b >= 0xF0 && b <= 0xF7 ? 4
                                                            : 1;
        // Skips the whole sequence, so E2 82 AC leaves one question mark, not three; the minimum
        // stops a cut-off sequence at the end of the text.
        i += std::min(length, text.size() - i);
    }
}

std::string toLatin1(std::string_view text) {
    std::string out;
    // Enough for any text, as each output byte uses up at least one input byte.
    out.reserve(text.size());
    appendToLatin1(out, text);
    return out;
}

}  // namespace vastrel::datafile
