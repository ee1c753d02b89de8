#pragma once
// The parser of Python 3.11 source into the syntax tree of ast.h: recursive
// descent over the lexer's tokens, with CPython's messages for the common
// mistakes. Syntax this runtime does not offer (match statements, async and
// await, complex literals, except*) is refused with a message naming it.

#include "script/py/syntax/ast.h"
#include "script/py/syntax/syntax_error.h"

#include <cstddef>
#include <string_view>

namespace vastrel::script::py {

enum class ParseMode : std::uint8_t {
    Module,      // a file or an executed text: statements
    Expression,  // an evaluated text: one expression
};

// C stack the parser may use unless told otherwise: 200 nested parentheses
// take about 450 KiB in an optimised build and four to five times that with
// the address sanitizer's guard zones, well inside a main thread's 8 MiB.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr std::size_t kDefaultParseStackBytes = std::size_t{6} << 20;
#else
inline constexpr std::size_t kDefaultParseStackBytes = std::size_t{2} << 20;
#endif

struct ParseOptions {
    std::string_view fileName = "<exec>";
    ParseMode mode = ParseMode::Module;
    // C stack bytes the parser may use below its entry; beyond them the
    // source is refused as nested too deeply.
    std::size_t stackBytes = kDefaultParseStackBytes;
};

// The tree (a Module or an Expression node), or null with the refusal in
// `issue`: a SyntaxError, IndentationError or TabError with the file name,
// line and column, or a MemoryError when the tree did not fit in the heap.
// The tree lives in `arena`, and its texts partly in `source`.
[[nodiscard]] Node* parse(AstArena& arena, std::string_view source, ParseOptions const& options, SyntaxIssue& issue);

}  // namespace vastrel::script::py
