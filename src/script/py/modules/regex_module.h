#pragma once
// The built-in module `ure`: regular expressions over str and bytes.

#include "script/py/objects/word.h"

#include <string_view>

namespace vastrel::script::py {

class Runtime;

// The module when `name` is "ure" (made on first import); empty with
// nothing raised for any other name, empty with `failed` set when making it
// failed.
[[nodiscard]] Word makeRegexModule(Runtime& rt, std::string_view name, bool& failed);

}  // namespace vastrel::script::py
