#pragma once
// The exception classes beyond the interpreter's own (the OS errors, the
// warnings, the rarer errors of CPython's hierarchy), the attributes and
// methods every exception has beyond args (__traceback__, with_traceback,
// add_note, attributes set on instances of the built-in classes,
// SystemExit.code), and the traceback objects __traceback__ gives.

#include "script/py/objects/object.h"
#include "script/py/objects/word.h"

#include <span>
#include <string_view>

namespace vastrel::script::py {

class Runtime;
struct NativeFunction;

extern Type const osErrorType;
extern Type const unicodeTranslateErrorType;
extern Type const warningType;
extern Type const tracebackType;

// The classes of this file, for the builtins.
[[nodiscard]] std::span<Type const* const> moreExceptionTypes() noexcept;

// Raises SystemExit with the code (None for none).
Word raiseSystemExit(Runtime& rt, Word code);

// __traceback__, code (SystemExit), errno and strerror (OSError) of an
// exception; `found` false for other names.
[[nodiscard]] Word moreExceptionAttribute(Runtime& rt, Word exception, std::string_view name, bool& found);

// The attribute dict of an exception, made when it has none yet; empty
// with MemoryError raised.
[[nodiscard]] Word exceptionDict(Runtime& rt, Word exception);

// with_traceback and add_note, for exceptions; null for other names.
[[nodiscard]] NativeFunction const* findExceptionMethod(std::string_view name) noexcept;

}  // namespace vastrel::script::py
