#pragma once
// Caches in front of the slow parts of attribute access on classes defined
// in Python: the walk along a class's resolution order for a name, and the
// interning of the special-method names the machine looks for on every
// operation. An entry is valid for one heap between two collections (so a
// freed and reused address can never hit) and for one version of all
// classes: creating a class or changing any class's attributes bumps the
// version and so drops every cached lookup.

#include "script/py/object.h"
#include "script/py/word.h"

#include <string_view>

namespace vastrel::script::py {

class Heap;
class Runtime;

// Called whenever a class is made or its namespace changes.
void classesChanged() noexcept;

// The cached result of looking `name` up along `type`'s order: true with
// `value` (empty for "absent") on a hit.
[[nodiscard]] bool cachedLookup(Heap const& heap, Type const* type, Word name, Word& value) noexcept;
void rememberLookup(Heap const& heap, Type const* type, Word name, Word value) noexcept;

// The interned str for a name given as a string literal (its address is the
// key); empty with the exception set when interning failed.
[[nodiscard]] Word specialName(Runtime& rt, std::string_view literal);

}  // namespace vastrel::script::py
