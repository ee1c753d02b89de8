#pragma once
// Generators seen from outside: throw() and close() with their delegation
// through `yield from`, the step of a `yield from` over any iterator, the
// generator methods, and the generator's repr.

#include "script/py/objects/object.h"
#include "script/py/objects/word.h"

#include <string_view>

namespace vastrel::script::py {

class Runtime;
struct NativeFunction;

// Raises `exception` (an instance, kept rooted by the caller) where the
// generator stopped; an inner iterator of a `yield from` it waits on gets it
// first. What the generator yields next, or what it returns with `finished`
// set; empty with the exception set.
[[nodiscard]] Word generatorThrow(Runtime& rt, Word generator, Word exception, bool& finished);
// Throws GeneratorExit in and expects the generator to end: None, or empty
// with the exception set.
[[nodiscard]] Word generatorClose(Runtime& rt, Word generator);
// One step of `yield from` over `inner`: the value it yields, or with
// `finished` the value it returned; empty with the exception set.
[[nodiscard]] Word yieldFromStep(Runtime& rt, Word inner, Word sent, bool& finished);
// Raises StopIteration carrying `value` (none for None).
Word raiseStopIterationWith(Runtime& rt, Word value);
// The value a StopIteration carries (its first argument, or None).
[[nodiscard]] Word stopIterationValue(Word exception) noexcept;

// send, throw, close, __next__ and __iter__ by name; null for others.
[[nodiscard]] NativeFunction const* findGeneratorMethod(std::string_view name) noexcept;
// "<generator object 'NAME' at 0xID>".
[[nodiscard]] Word generatorRepr(Runtime& rt, Word generator);
[[nodiscard]] Word generatorAttribute(Runtime& rt, Word generator, Word name);

}  // namespace vastrel::script::py
