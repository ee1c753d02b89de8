#pragma once
// Where Python wants an integer or a number and is given an instance of a
// class defined in Python: __index__ for indexes, slices, ranges and the
// integer builtins, __int__ and __float__ for int() and float(). Built-in
// values pass through untouched, so callers keep their own fast paths and
// their own error messages.

#include "script/py/objects/object.h"
#include "script/py/objects/word.h"

#include <cstdint>
#include <string_view>

namespace vastrel::script::py {

class Runtime;

// Whether the value may stand for an integer through Python code.
[[nodiscard]] inline bool mayHaveIndex(Word value) noexcept {
    return value.isObject() && value.asObject()->type->has(type_flags::kHeapType);
}

// The int an instance's __index__ gives (or the int inside an int
// subclass); the value itself when it is no such instance or its class has
// no __index__ (nothing raised: the caller raises its own TypeError). Empty
// when __index__ raised or returned something other than an int.
[[nodiscard]] Word indexOrSame(Runtime& rt, Word value);

// What an integer argument is once __index__ has run: an int that fits 64
// bits (in `out`), a bigger int, something else, or nothing (raised).
// `value` becomes what __index__ gave.
enum class IntegerShape : std::uint8_t { Small, Big, Other, Raised };
[[nodiscard]] IntegerShape integerShape(Runtime& rt, Word& value, std::int64_t& out);

// An integer argument that fits 64 bits: an int, a bool, or anything with
// __index__; false with CPython's TypeError otherwise.
[[nodiscard]] bool integerArgument(Runtime& rt, Word value, std::int64_t& out);

// A size or position argument of a method that CPython reads as a C
// ssize_t (list.insert and pop, split's maxsplit, replace's count): as
// above, but an int beyond 64 bits raises OverflowError.
[[nodiscard]] bool ssizeArgument(Runtime& rt, Word value, std::int64_t& out);

// The same for an argument CPython reads as a C int (expandtabs' tabsize):
// OverflowError beyond 32 bits.
[[nodiscard]] bool cIntArgument(Runtime& rt, Word value, std::int64_t& out);

// A slice bound or a search bound (list.index's start and stop): as above,
// but an int beyond 64 bits clamps far outside any length, and anything
// else raises TypeError with `message`.
[[nodiscard]] bool sliceIndexArgument(Runtime& rt, Word value, std::int64_t& out, std::string_view message);

// int(x) and float(x) for an instance of a class defined in Python:
// __int__ or __float__, then __index__, then the built-in value inside.
[[nodiscard]] Word intOfInstance(Runtime& rt, Word value);
[[nodiscard]] Word floatOfInstance(Runtime& rt, Word value);

// round() and abs() of an instance through __round__ and __abs__, with
// `handled` set. Without them, `handled` stays false and the caller goes on
// with what comes back: the built-in value inside, or the instance itself
// (for its own TypeError).
[[nodiscard]] Word roundOfInstance(Runtime& rt, Word value, Word ndigits, bool& handled);
[[nodiscard]] Word absOfInstance(Runtime& rt, Word value, bool& handled);

// divmod() where either operand is an instance: __divmod__, then the right
// operand's __rdivmod__, then the built-in values inside.
[[nodiscard]] Word divmodOfInstances(Runtime& rt, Word left, Word right);

}  // namespace vastrel::script::py
