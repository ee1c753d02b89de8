#pragma once
// The tokens the lexer hands the parser. Texts are views into the source,
// which outlives the parse.

#include <cstdint>
#include <string_view>

namespace vastrel::script::py {

enum class Tok : std::uint8_t { EndMarker, Name, Number, String, Newline, Indent, Dedent, Op };

struct Token {
    Tok kind = Tok::EndMarker;
    std::uint32_t line = 0, col = 0, endLine = 0, endCol = 0;  // columns in bytes from 0
    std::uint32_t offset = 0;                                  // of the first byte in the source
    std::string_view text;

    [[nodiscard]] bool is(Tok k, std::string_view t) const noexcept { return kind == k && text == t; }
    [[nodiscard]] bool isOp(std::string_view t) const noexcept { return kind == Tok::Op && text == t; }
    [[nodiscard]] bool isKeyword(std::string_view t) const noexcept { return kind == Tok::Name && text == t; }
};

// Reserved words, which are never names.
[[nodiscard]] bool isReservedWord(std::string_view text) noexcept;

}  // namespace vastrel::script::py
