#pragma once
// The built-in module `array`: typed arrays of numbers (b B h H i I l L q Q
// f d) that check every stored value against the type's range and turn
// into and from bytes with the pinned 64-bit Linux item sizes. Written in
// Python over the struct packers.

#include "script/py/objects/word.h"

namespace vastrel::script::py {

class Runtime;

// The module object, registered in sys.modules; empty with the error set.
[[nodiscard]] Word makeArrayModule(Runtime& rt);

}  // namespace vastrel::script::py
