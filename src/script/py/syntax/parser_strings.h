#pragma once
// Literals of the parser: numbers in every base, and adjacent string tokens
// joined into one constant or, with f-strings among them, into a JoinedStr
// whose fields are parsed by the caller's callback at their place in the
// source.

#include "script/py/syntax/ast.h"
#include "script/py/syntax/token.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace vastrel::script::py {

// Fills a Constant from a number token; false with a message, or with an
// empty message when the arena is full.
[[nodiscard]] bool decodeNumber(std::string_view text, Node& node, AstArena& arena, std::string& error);

struct StringParts {
    AstArena& arena;
    std::string_view source;
    std::span<Token const> tokens;
};

struct StringResult {
    Node* node = nullptr;
    bool outOfMemory = false;
    std::string message;
    std::uint32_t line = 0, byteCol = 0;
    bool atNextToken = false;  // the refusal points at the token after the strings
};

// Parses the expression of source[start, end), which begins on `line`
// whose first byte is at `lineStart`; it refuses by throwing the parser's
// own refusal.
using FieldParser = std::function<Node*(std::size_t start, std::size_t end, std::uint32_t line, std::size_t lineStart)>;

[[nodiscard]] StringResult joinStrings(StringParts const& parts, FieldParser const& parseField);

}  // namespace vastrel::script::py
