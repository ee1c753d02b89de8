#pragma once
// The built-in module `json`: dumps/dump and loads/load of ordinary data,
// writing and reading the same text as the reference, with its
// JSONDecodeError messages and positions. A thin Python layer takes the
// keyword arguments; the encoder and the decoder are native.

#include "script/py/objects/word.h"

namespace vastrel::script::py {

class Runtime;

// The module object, registered in sys.modules; empty with the error set.
[[nodiscard]] Word makeJsonModule(Runtime& rt);

}  // namespace vastrel::script::py
