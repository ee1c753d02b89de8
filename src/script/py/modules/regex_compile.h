#pragma once
// The compiler of `ure` patterns. It reads the pattern twice, once to size
// the program and once to emit it into a Program on the heap; each pass
// enters its recursive step once for the pattern and once more for every
// parenthesised group, with a step charge per entry.

#include "script/py/vm/budget.h"
#include "script/py/modules/regex_program.h"

#include <span>
#include <string>

namespace vastrel::script::py {
class Heap;
}

namespace vastrel::script::py::regex {

enum class CompileFailure : std::uint8_t {
    None,
    Syntax,       // ValueError with the message
    Budget,       // BudgetExceeded
    NoMemory,     // MemoryError
};

struct CompileResult {
    Program* program = nullptr;
    CompileFailure failure = CompileFailure::None;
    std::string message;
};

// Parenthesised groups may nest this deep.
inline constexpr int kMaxNesting = 200;

// `pattern` holds code points for a str pattern, byte values for bytes.
[[nodiscard]] CompileResult compile(Heap& heap, Budget& budget, std::span<char32_t const> pattern, bool isBytes);

}  // namespace vastrel::script::py::regex
