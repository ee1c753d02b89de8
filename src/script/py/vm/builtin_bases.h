#pragma once
// Classes defined in Python that derive from a built-in type: each instance
// holds the built-in object inside it. A mutable one (list, dict,
// OrderedDict, set, deque) is made empty with the instance and filled by the
// built-in __init__ (called by default, or through super()); an immutable
// one (int, float, str, bytes, tuple, frozenset) is made from the arguments
// by the built-in __new__ (called by default, or through super() or
// X.__new__), and its __init__ leaves it alone. Whatever the class does not define itself goes
// to that object: methods, items, length, iteration, hashing, text forms,
// operators and comparisons.

#include "script/py/objects/object.h"
#include "script/py/objects/word.h"

#include <span>

namespace vastrel::script::py {

class Runtime;
struct NativeFunction;

// Whether Python classes may derive from the built-in type.
[[nodiscard]] bool isDerivableBuiltin(Type const* type) noexcept;

// Whether the built-in's value is fixed once made.
[[nodiscard]] bool isImmutableBuiltin(Type const* type) noexcept;

// The first built-in type along the chain of layout bases (object,
// an exception class, or a derivable built-in).
[[nodiscard]] Type const* builtinLayout(Type const* type) noexcept;

// The built-in object inside an instance of such a class, or empty.
[[nodiscard]] Word builtinBase(Word object) noexcept;

// The value a built-in function takes from an argument: the immutable
// built-in inside an instance of a subclass of str, int, float, bytes,
// tuple or frozenset; anything else as it is.
[[nodiscard]] Word plainValue(Word object) noexcept;

// A fresh empty built-in object for an instance of `type`, or empty (None
// when the class has no built-in base).
[[nodiscard]] Word makeBuiltinInside(Runtime& rt, Type const* type);

// list.__init__ / dict.__init__ on such an instance: replaces the object
// inside with one built from the arguments (nothing for immutable ones).
extern NativeFunction const builtinBaseInitFunction;

// X.__new__(cls, ...) of a derivable built-in X: a new instance of cls with
// the value inside made from the arguments (mutable ones ignore them, as
// their __init__ fills them).
extern NativeFunction const builtinBaseNewFunction;

// Calling a class with an immutable built-in base and no __new__ of its
// own: the instance with its value made from all the arguments.
[[nodiscard]] Word newWithBuiltinValue(Runtime& rt, Word cls, std::span<Word const> arguments, Word keywordNames);

}  // namespace vastrel::script::py
