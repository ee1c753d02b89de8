#pragma once
// Classes defined in Python that derive from list or dict: each instance
// holds the built-in object inside it, made empty with the instance and
// filled by the built-in __init__ (called by default, or through super()).
// Whatever the class does not define itself goes to that object: methods,
// items, length, iteration, text forms and comparisons.

#include "script/py/object.h"
#include "script/py/word.h"

#include <span>

namespace vastrel::script::py {

class Runtime;
struct NativeFunction;

// Whether Python classes may derive from the built-in type.
[[nodiscard]] bool isDerivableBuiltin(Type const* type) noexcept;

// The first built-in type along the chain of layout bases (object,
// an exception class, list or dict).
[[nodiscard]] Type const* builtinLayout(Type const* type) noexcept;

// The built-in object inside an instance of such a class, or empty.
[[nodiscard]] Word builtinBase(Word object) noexcept;

// A fresh empty built-in object for an instance of `type`, or empty (None
// when the class has no built-in base).
[[nodiscard]] Word makeBuiltinInside(Runtime& rt, Type const* type);

// list.__init__ / dict.__init__ on such an instance: replaces the object
// inside with one built from the arguments.
extern NativeFunction const builtinBaseInitFunction;

}  // namespace vastrel::script::py
