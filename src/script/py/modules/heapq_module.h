#pragma once
// The built-in module `uheapq`: binary min-heaps kept in plain lists,
// ordered by `<` alone, with the same sift steps (and so the same list
// layouts) as the reference implementation.

#include "script/py/objects/word.h"

namespace vastrel::script::py {

class Runtime;

// The module object, registered in sys.modules; empty with the error set.
[[nodiscard]] Word makeHeapqModule(Runtime& rt);

}  // namespace vastrel::script::py
