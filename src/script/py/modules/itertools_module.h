#pragma once
// uitertools: the iterators behind the standard library's itertools, as
// native objects with the sequences, laziness and texts of its Python
// definitions. Each takes the items of the iterators it reads through
// nextItem, so every item read pays its step charge, and every item it
// gives pays the reader's.

#include "script/py/objects/word.h"

namespace vastrel::script::py {

class Runtime;

[[nodiscard]] Word makeItertoolsModule(Runtime& rt);

}  // namespace vastrel::script::py
