#pragma once
// The built-in modules `sys`, `io` and `builtins`. `builtins` is a module
// over the interpreter's builtins dict itself, so `builtins.X = ...` writes
// into the dict every name lookup falls back to. Nothing here reaches the
// file system, the environment, the clock or the process: output goes to
// the runtime's output and `sys.exit` only raises SystemExit.

#include "script/py/objects/word.h"

#include <string_view>

namespace vastrel::script::py {

class Runtime;

// The module for `sys`, `io` or `builtins`, made on first import; empty
// with nothing raised for other names, empty with the error pending when
// making it failed (`failed` set).
[[nodiscard]] Word makeLibraryModule(Runtime& rt, std::string_view name, bool& failed);

// Writes text to a file-like object (its write method), or to the
// runtime's output when `file` is None or sys.stdout / sys.stderr.
[[nodiscard]] bool writeToFile(Runtime& rt, Word file, std::string_view text);

}  // namespace vastrel::script::py
