#pragma once
// Equality of dicts and sets whose keys or values compare in Python: the
// keys are looked up through the tables' key hooks and the values compared
// with Python's ==, where the plain equality of the table library would go
// by identity.

#include "script/py/objects/word.h"

namespace vastrel::script::py {

class Runtime;

// Whether == of the two tables needs Python code (either holds a key or
// value that compares in Python, or a container value).
[[nodiscard]] bool tablesCompareInPython(Word a, Word b) noexcept;

// 1 equal, 0 not, -1 raised.
[[nodiscard]] int tablesEqualInPython(Runtime& rt, Word a, Word b);

}  // namespace vastrel::script::py
