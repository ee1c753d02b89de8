#pragma once
// Binding a call's arguments to the parameters of a Python function.

#include "script/py/objects/word.h"

#include <cstddef>

namespace vastrel::script::py {

class Runtime;

// Fills the function's parameters in `fast` (cleared words) from the
// positional arguments and then the keyword ones named by `keywordNames`
// (a tuple of str, or empty), with defaults, *args and **kwargs; false with
// TypeError raised as the reference interpreter words it. The caller keeps
// the function and the arguments alive (the frame's words are roots).
[[nodiscard]] bool bindArguments(Runtime& rt, Word function, Word const* arguments, std::size_t count,
                                 Word keywordNames, Word* fast);

}  // namespace vastrel::script::py
