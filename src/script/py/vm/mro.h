#pragma once
// The method resolution order of a class defined in Python: the C3
// linearisation of its bases, so that every class comes before its bases
// and the bases keep the order the class statement gives them.

#include "script/py/objects/object.h"
#include "script/py/objects/word.h"

namespace vastrel::script::py {

class Runtime;

// A tuple: `cls`, then the merged orders of the bases (a tuple of types).
// Empty with TypeError when the bases allow no consistent order.
[[nodiscard]] Word linearise(Runtime& rt, Word cls, Word bases);

}  // namespace vastrel::script::py
