#pragma once
// The parser of Python 3.11 source into the syntax tree of ast.h: recursive
// descent over the lexer's tokens, with CPython's messages for the common
// mistakes. Syntax this runtime does not offer (match statements, async and
// await, complex literals, except*) is refused with a message naming it.

#include "script/py/ast.h"
#include "script/py/syntax_error.h"

#include <cstddef>
#include <string_view>

namespace vastrel::script::py {

enum class ParseMode : std::uint8_t {
    Module,      // a file or an executed text: statements
    Expression,  // an evaluated text: one expression
};

struct ParseOptions {
    std::string_view fileName = "<exec>";
    ParseMode mode = ParseMode::Module;
    // C stack bytes the parser may use below its entry.
    std::size_t stackBytes = std::size_t{1} << 20;
};

// The tree (a Module or an Expression node), or null with the refusal in
// `issue`: a SyntaxError, IndentationError or TabError with the file name,
// line and column, or a MemoryError when the tree did not fit in the heap.
// The tree lives in `arena`, and its texts partly in `source`.
[[nodiscard]] Node* parse(AstArena& arena, std::string_view source, ParseOptions const& options, SyntaxIssue& issue);

}  // namespace vastrel::script::py
