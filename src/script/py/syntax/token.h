#pragma once
// The tokens the lexer hands the parser. Texts are views into the source,
// which outlives the parse.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace vastrel::script::py {

enum class Tok : std::uint8_t { EndMarker, Name, Number, String, Newline, Indent, Dedent, Op };

// Up to three bytes of an operator packed into one number, so that the
// parser's many operator tests compare numbers.
[[nodiscard]] constexpr std::uint32_t packOp(std::string_view t) noexcept {
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < t.size() && i < 3; ++i) v |= static_cast<std::uint32_t>(static_cast<unsigned char>(t[i])) << (8 * i);
    return v;
}

// A name of up to eight bytes packed into one number (reserved words are
// no longer), for the same reason; longer names pack to all ones.
[[nodiscard]] constexpr std::uint64_t packWord(std::string_view t) noexcept {
    if (t.size() > 8) return ~std::uint64_t{0};
    std::uint64_t v = 0;
    for (std::size_t i = 0; i < t.size(); ++i) v |= static_cast<std::uint64_t>(static_cast<unsigned char>(t[i])) << (8 * i);
    return v;
}

struct Token {
    Tok kind = Tok::EndMarker;
    std::uint32_t op = 0;    // packOp(text) for operators
    std::uint64_t word = 0;  // packWord(text) for names
    std::uint32_t line = 0, col = 0, endLine = 0, endCol = 0;  // columns in bytes from 0
    std::uint32_t offset = 0;                                  // of the first byte in the source
    std::string_view text;

    [[nodiscard]] bool is(Tok k, std::string_view t) const noexcept { return kind == k && text == t; }
    [[nodiscard]] bool isOp(std::string_view t) const noexcept { return kind == Tok::Op && op == packOp(t); }
    [[nodiscard]] bool isKeyword(std::string_view t) const noexcept { return kind == Tok::Name && word == packWord(t); }
};

// Reserved words, which are never names.
[[nodiscard]] bool isReservedWord(std::string_view text) noexcept;

}  // namespace vastrel::script::py
