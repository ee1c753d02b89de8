#pragma once
// The built-in module `struct`: packing values into bytes and back by a
// format string. Native ("@") sizes, alignment and byte order are pinned
// to those of 64-bit Linux, so packed bytes are the same on every
// computer.

#include "script/py/objects/word.h"

namespace vastrel::script::py {

class Runtime;

// The module object, registered in sys.modules; empty with the error set.
[[nodiscard]] Word makeStructModule(Runtime& rt);

}  // namespace vastrel::script::py
