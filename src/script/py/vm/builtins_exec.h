#pragma once
// exec, eval and compile, and the built-ins that read the caller's
// namespaces: globals, locals, vars and dir.

#include "script/py/objects/word.h"

#include <string_view>

namespace vastrel::script::py {

class Runtime;

// Parses and compiles source text as a module body, or as one expression
// (eval); the code object, or empty with SyntaxError (or MemoryError) set.
[[nodiscard]] Word compileText(Runtime& rt, std::string_view source, std::string_view fileName, bool expression);

// Adds them to the builtins dict; false when raised.
[[nodiscard]] bool installExecBuiltins(Runtime& rt, Word builtins);

}  // namespace vastrel::script::py
