#pragma once
// The generic operations the machine applies to any values: truth, text
// forms, arithmetic and comparison, items, attributes, iteration and
// length. Each knows the built-in kinds directly and otherwise asks the
// type's slots. Failures set the runtime's pending exception and return an
// empty word (or -1 for the ones that return a number).

#include "script/py/objects/object.h"
#include "script/py/objects/word.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace vastrel::script::py {

class Runtime;

// 1 true, 0 false, -1 raised.
[[nodiscard]] int truth(Runtime& rt, Word value);

// The name of the value's type ("int", "str", "ValueError").
[[nodiscard]] std::string_view typeName(Word value) noexcept;

// Appends repr() (or str() with `asStr`) of the value; false when raised.
[[nodiscard]] bool appendText(Runtime& rt, Word value, bool asStr, std::string& out, int depth = 0);
[[nodiscard]] Word reprOf(Runtime& rt, Word value);
[[nodiscard]] Word strOf(Runtime& rt, Word value);

[[nodiscard]] Word unaryOperation(Runtime& rt, UnaryOp op, Word operand);
[[nodiscard]] Word binaryOperation(Runtime& rt, BinaryOp op, bool inPlace, Word left, Word right);
// Raises CPython's TypeError for operands no slot takes ("for +=" in
// the in-place forms); returns the empty word.
Word raiseUnsupportedOperands(Runtime& rt, BinaryOp op, bool inPlace, Word left, Word right);
[[nodiscard]] Word compareOperation(Runtime& rt, CompareOp op, Word left, Word right);
// 1 equal, 0 not, -1 raised.
[[nodiscard]] int equalValues(Runtime& rt, Word left, Word right);
// 1 contained, 0 not, -1 raised.
[[nodiscard]] int containsValue(Runtime& rt, Word container, Word item);

[[nodiscard]] Word getItem(Runtime& rt, Word container, Word key);
// An empty value deletes; false when raised.
[[nodiscard]] bool setItem(Runtime& rt, Word container, Word key, Word value);

[[nodiscard]] Word getAttribute(Runtime& rt, Word object, Word name);
// The lookup without a class's own __getattribute__ (what
// object.__getattribute__ and type.__getattribute__ do).
[[nodiscard]] Word genericGetAttribute(Runtime& rt, Word object, Word name);
[[nodiscard]] bool setAttribute(Runtime& rt, Word object, Word name, Word value);
// The method of a built-in type's instance, as genericGetAttribute would
// find it (null when it would find something else first, or nothing).
// Nothing on that way charges the budget, so going straight to it changes
// no charge.
struct NativeFunction;
[[nodiscard]] NativeFunction const* resolveNativeMethod(Type const* type, std::string_view attribute) noexcept;

[[nodiscard]] Word getIterator(Runtime& rt, Word iterable);
// The next item, the unbound marker at the end, or empty when raised. Takes
// the step charge of an iterator step.
[[nodiscard]] Word nextItem(Runtime& rt, Word iterator);

// len(); -1 when raised.
[[nodiscard]] std::int64_t lengthOf(Runtime& rt, Word value);

// Whether the value is an instance of the type (or of a subtype).
[[nodiscard]] bool isInstance(Word value, Type const* type) noexcept;

}  // namespace vastrel::script::py
