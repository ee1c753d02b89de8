/*
 * Re-encodes texts between UTF-8 and the classic single-byte form. One shared walk reads the UTF-8
 * and hands characters no higher than U+00FF to a callback, which classicText appends as UTF-8 and
 * classicBytes as single bytes, so both make the same substitutions. textFromClassicBytes needs no
 * walk, since there each byte is a character.
 */
#include "classicfile/classic_text.h"

#include "core/utf8.h"

namespace vastrel::classicfile {

namespace {

constexpr char32_t kLastShown = 0xFF;

// Calls emit(character) for each character of the text, with '?' for the
// characters above U+00FF, and returns how many those were.
template <typename Emit>
std::uint64_t walkClassic(std::string_view text, Emit&& emit) {
    std::uint64_t unshown = 0;
    std::size_t position = 0;
    while (position < text.size()) {
        auto const byte = static_cast<unsigned char>(text[position]);
        if (byte < 0x80) {
            emit(static_cast<char32_t>(byte));
            ++position;
            continue;
        }
        core::DecodedCodePoint const decoded = core::decodeUtf8(text, position);
        if (!decoded.valid) {
            // Moving on by a single byte keeps a broken sequence from stalling the loop: a lone
            // 0xE9 comes out as U+00E9.
            emit(static_cast<char32_t>(byte));
            ++position;
        } else if (decoded.value > kLastShown) {
            emit(U'?');
            ++unshown;
            position += decoded.length;
        } else {
            emit(decoded.value);
            position += decoded.length;
        }
    }
    return unshown;
}

}  // namespace

std::string classicText(std::string_view text, std::uint64_t* unshown) {
    std::string out;
    out.reserve(text.size());
    std::uint64_t const count = walkClassic(text, [&](char32_t c) { core::appendUtf8(out, c); });
    if (unshown != nullptr) *unshown += count;
    return out;
}

std::string classicBytes(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    // The narrowing loses nothing, because the walk emits no character above U+00FF.
    walkClassic(text, [&](char32_t c) { out.push_back(static_cast<char>(static_cast<unsigned char>(c))); });
    return out;
}

std::string textFromClassicBytes(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (char const c : bytes) core::appendUtf8(out, static_cast<char32_t>(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace vastrel::classicfile
