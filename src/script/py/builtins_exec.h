#pragma once
// exec, eval and compile, and the built-ins that read the caller's
// namespaces: globals, locals, vars and dir.

#include "script/py/word.h"

namespace vastrel::script::py {

class Runtime;

// Adds them to the builtins dict; false when raised.
[[nodiscard]] bool installExecBuiltins(Runtime& rt, Word builtins);

}  // namespace vastrel::script::py
