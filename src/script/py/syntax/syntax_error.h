#pragma once
// A refusal of the lexer or parser: what CPython would raise (SyntaxError,
// IndentationError, TabError) or a MemoryError when the tree did not fit in
// the heap, with the place it points at.

#include <cstdint>
#include <string>
#include <string_view>

namespace vastrel::script::py {

enum class SyntaxErrorKind : std::uint8_t { Syntax, Indentation, Tab, Memory };

struct SyntaxIssue {
    SyntaxErrorKind kind = SyntaxErrorKind::Syntax;
    std::string message;
    std::string fileName;
    std::uint32_t line = 0;    // from 1
    std::uint32_t column = 0;  // from 1, in code points, as SyntaxError.offset

    [[nodiscard]] std::string_view kindName() const noexcept {
        switch (kind) {
        case SyntaxErrorKind::Syntax: return "SyntaxError";
        case SyntaxErrorKind::Indentation: return "IndentationError";
        case SyntaxErrorKind::Tab: return "TabError";
        case SyntaxErrorKind::Memory: return "MemoryError";
        }
        return "SyntaxError";
    }
};

}  // namespace vastrel::script::py
