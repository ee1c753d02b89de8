#pragma once
// The rest of the builtins module: sorted, min, max, the names of the
// exception classes scripts may meet, Ellipsis, exit and quit, __import__,
// __build_class__, slice and exec and its kin (builtins_exec.cpp).

#include "script/py/object.h"
#include "script/py/word.h"

#include <span>

namespace vastrel::script::py {

class Runtime;

// Adds them to the builtins dict; false when raised.
[[nodiscard]] bool installMoreBuiltins(Runtime& rt, Word builtins);

// Calls of the types this part owns (slice); `handled` false for others.
[[nodiscard]] Word callMoreTypes(Runtime& rt, Type const* type, std::span<Word const> arguments, Word keywordNames,
                                 bool& handled);

// The text forms "slice(1, 5, None)" and "Ellipsis".
[[nodiscard]] Word sliceRepr(Runtime& rt, Word slice);
[[nodiscard]] Word ellipsisRepr(Runtime& rt, Word ellipsis);

}  // namespace vastrel::script::py
