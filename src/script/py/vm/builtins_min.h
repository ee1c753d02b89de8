#pragma once
// The first built-in functions and methods of the runtime (print, len,
// range, isinstance, repr, int, str, list, tuple, dict, and the most used
// list, dict and str methods), the method lookup of built-in types and the
// calls of built-in types. The rest of the builtins module is in
// builtins_more.h.

#include "script/py/objects/object.h"
#include "script/py/objects/word.h"

#include <span>
#include <string_view>

namespace vastrel::script::py {

class Runtime;
struct NativeFunction;

// Fills the builtins dict; false when the heap ran out.
[[nodiscard]] bool installBuiltins(Runtime& rt, Word builtins);

// The method of a built-in type by name, or null.
[[nodiscard]] NativeFunction const* findMethod(Type const* type, std::string_view name) noexcept;

// Calls a type object (int(...), ValueError(...)); empty when raised.
[[nodiscard]] Word callType(Runtime& rt, Type const* type, std::span<Word const> arguments, Word keywordNames);

}  // namespace vastrel::script::py
