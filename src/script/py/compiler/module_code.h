#pragma once
// The two ends of the compiled-module cache: source to compiled bytes, and
// compiled bytes back to the code object a module runs. The machine runs
// the loaded code in the module's namespace as it runs freshly compiled
// code; the bytes themselves are opaque to the cache.

#include "script/py/vm/budget.h"
#include "script/py/compiler/code.h"
#include "script/py/compiler/code_format.h"
#include "script/py/objects/rooted.h"
#include "script/py/syntax/syntax_error.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::script::py {

class InternTable;

// Parses and compiles `source` as the module file `path` (the code's file
// name) and appends its compiled bytes to `out`, which starts with room for
// 1,024 bytes. False with the SyntaxError (or MemoryError) in `issue`; `out`
// is then unchanged.
[[nodiscard]] bool compileModuleBytes(Heap& heap, InternTable& interns, Budget& budget, std::string_view source,
                                      std::string_view path, std::vector<std::uint8_t>& out, SyntaxIssue& issue);

// Loads compiled bytes and checks that they hold a module's code (no
// arguments, cells or free names, not a function's or generator's code):
// everything else loadCode refuses is refused too. On Ok `out` is the code
// to run in the module's namespace.
[[nodiscard]] CodeFormatOutcome loadModuleCode(Heap& heap, InternTable& interns, Budget& budget,
                                               std::span<std::uint8_t const> bytes, Rooted<Code>& out,
                                               std::string& message);

}  // namespace vastrel::script::py
