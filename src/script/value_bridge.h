#pragma once
// Script values and Python objects: the check of a value before it enters
// Python, its conversion, and the conversion of a Python object back into a
// value, with messages that name the path of the offending part ("argument
// 2['orders'][3] is a float; ..."). Each value or object is visited once
// under the depth limit (kMaxValueDepth), so a container holding itself
// cannot loop; the path is one text, its steps appended and taken off again.

#include "script/port/port.h"
#include "script/value.h"

#include <string>

namespace vastrel::script::detail {

// The refusal of a value that may not enter Python (too deep, a text or key
// that is not strict UTF-8), or empty when it may. `path` holds the base
// ("argument 1") and is the same again afterwards.
[[nodiscard]] std::string checkValue(Value const& value, std::string& path);

// A checked value as a Python object: None, True or False, int, str, a new
// list, a new dict in the map's order. Runs in a protected call; empty with
// MemoryError pending when the heap is full.
[[nodiscard]] port::Word toPython(Value const& value);

// A Python object as a value. False with `message` set (the path, a space,
// the words) and `out` untouched when it cannot cross.
[[nodiscard]] bool fromPython(port::Word object, std::string& path, Value& out, std::string& message);

}  // namespace vastrel::script::detail
