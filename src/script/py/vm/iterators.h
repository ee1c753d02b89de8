#pragma once
// The iterator objects of the builtins (enumerate, zip, map, filter,
// reversed, the sequence fallback over __getitem__, iter(callable,
// sentinel)), the builtins that make or drain iterators, and the iterator
// protocol of instances of classes defined in Python.

#include "script/py/objects/object.h"
#include "script/py/objects/word.h"

#include <string_view>

namespace vastrel::script::py {

class Runtime;
struct NativeFunction;

extern Type const enumerateType;
extern Type const zipType;
extern Type const mapType;
extern Type const filterType;
extern Type const reversedType;
extern Type const getItemIteratorType;
extern Type const callableIteratorType;

// Adds iter, next, enumerate, zip, map, filter, reversed, sum, any and all
// to the builtins; false when the heap ran out.
[[nodiscard]] bool installIterationBuiltins(Runtime& rt, Word builtins);

// __iter__ of the built-in iterables and __next__ of the built-in
// iterators; null for other names and types.
[[nodiscard]] NativeFunction const* findIterationMethod(Type const* type, std::string_view name) noexcept;

// Whether next() accepts the value.
[[nodiscard]] bool isIterator(Runtime& rt, Word value);

// `item in container` by walking the container's iterator (generators,
// iterators, classes with __iter__ or __getitem__): 1, 0, -1 raised, or -2
// when the container cannot be iterated.
[[nodiscard]] int containsByIteration(Runtime& rt, Word container, Word item);

// For instances of classes defined in Python: the iterator __iter__ gives,
// else the sequence fallback when the class has __getitem__. `found` false
// when the class has neither.
[[nodiscard]] Word iterateInstance(Runtime& rt, Word object, bool& found);
// __next__ of an instance: its item, or the unbound marker when it raised
// StopIteration. `found` false when the class has no __next__.
[[nodiscard]] Word nextOfInstance(Runtime& rt, Word object, bool& found);

}  // namespace vastrel::script::py
