#pragma once
// The operations of instances of classes defined in Python: each slot of
// their type looks the matching special method (__add__, __len__, __eq__,
// ...) up along the class's resolution order and calls it, with Python's
// rules for reflected operands and NotImplemented.

#include "script/py/objects/object.h"
#include "script/py/objects/word.h"

#include <span>
#include <string>

namespace vastrel::script::py {

class Runtime;

extern Type const notImplementedType;
// The NotImplemented singleton.
[[nodiscard]] Word notImplemented() noexcept;
[[nodiscard]] inline bool isNotImplemented(Word w) noexcept { return w == notImplemented(); }

// The slots every class defined in Python gives its instances.
extern TypeSlots const instanceSlots;

// Binary operators and comparisons where either operand is an instance of
// a class defined in Python.
[[nodiscard]] Word instanceBinary(Runtime& rt, BinaryOp op, bool inPlace, Word left, Word right);
[[nodiscard]] Word instanceCompare(Runtime& rt, CompareOp op, Word left, Word right);

// format(value, spec) through the class's __format__; `handled` false when
// the class has none. `spec` may be empty (no spec).
[[nodiscard]] Word instanceFormat(Runtime& rt, Word value, Word spec, bool& handled);

// Calls the special method `name` (a string literal) of the instance's
// class with up to three arguments; `found` false (and nothing raised)
// when the class has none.
[[nodiscard]] Word callSpecialMethod(Runtime& rt, Word self, std::string_view name, bool& found,
                                     std::span<Word const> arguments = {});

// Cls[key] through the class's __class_getitem__.
[[nodiscard]] Word classGetItem(Runtime& rt, Word cls, Word key);

// "<Name object at 0xHEX>" with the type's own name, from the object's
// identity: the same on every computer.
[[nodiscard]] bool appendDefaultRepr(Runtime& rt, Word object, std::string& out);

// NotImplemented, property, classmethod, staticmethod, issubclass,
// getattr, setattr, delattr, hasattr, callable and hash.
[[nodiscard]] bool installClassBuiltins(Runtime& rt, Word builtins);

}  // namespace vastrel::script::py
