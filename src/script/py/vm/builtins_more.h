#pragma once
// The rest of the builtins module: sorted, min, max, the names of the
// exception classes scripts may meet, Ellipsis, exit and quit, __import__,
// __build_class__, slice and exec and its kin (builtins_exec.cpp).

#include "script/py/objects/object.h"
#include "script/py/objects/word.h"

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
// start, stop and step of a slice.
[[nodiscard]] Word sliceAttribute(Runtime& rt, Word slice, Word name);

// Attributes of a built-in type that its record does not answer itself:
// __base__, and its methods as unbound descriptors (str.lower); `found`
// false for other names.
[[nodiscard]] Word builtinTypeAttribute(Runtime& rt, Type const* type, std::string_view name, bool& found);

}  // namespace vastrel::script::py
