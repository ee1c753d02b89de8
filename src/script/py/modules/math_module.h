#pragma once
// The built-in module `umath`: the software math library offered to
// scripts, with the usual names, constants and errors.

#include "script/py/objects/word.h"

#include <string_view>

namespace vastrel::script::py {

class Runtime;

// The module object for a built-in module name, made on first import;
// empty with nothing raised when the name is not a built-in module, empty
// with the error pending when making it failed (`failed` set).
[[nodiscard]] Word makeNativeModule(Runtime& rt, std::string_view name, bool& failed);

}  // namespace vastrel::script::py
