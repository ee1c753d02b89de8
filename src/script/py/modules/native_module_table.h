#pragma once
// Builds a built-in module object from a table of native functions: the
// shared shape of the interpreter's small native modules.

#include "script/py/objects/word.h"

#include <cstddef>
#include <span>
#include <string_view>

namespace vastrel::script::py {

class Runtime;
struct NativeFunction;

// A module named `name` holding `functions` under their own names,
// registered in sys.modules; empty with the error set. `globals` receives
// the module dict (rooted by the module) for further entries.
[[nodiscard]] Word makeTableModule(Runtime& rt, std::string_view name, std::span<NativeFunction const* const> functions,
                                   Word* globals = nullptr);

// Stores one more entry in a module dict; false with the error set.
[[nodiscard]] bool setModuleEntry(Runtime& rt, Word globals, std::string_view key, Word value);

// The keyword names tuple's length (0 for none).
[[nodiscard]] std::size_t keywordCountOf(Word names) noexcept;

}  // namespace vastrel::script::py
