#pragma once
// Slice objects (made by the subscript a[i:j:k]), slicing of str, bytes,
// list and tuple, and assigning to and deleting slices of lists.

#include "script/py/objects/object.h"
#include "script/py/objects/word.h"

#include <cstdint>
#include <string_view>

namespace vastrel::script::py {

class Runtime;
struct NativeFunction;

struct Slice {
    Object header;
    Word start;
    Word stop;
    Word step;
};

extern Type const sliceType;

[[nodiscard]] inline bool isSlice(Word w) noexcept { return w.isObject() && w.asObject()->type == &sliceType; }

// Empty when raised.
[[nodiscard]] Word makeSlice(Runtime& rt, Word start, Word stop, Word step);

// The indices a slice picks from a sequence of `length`, as slice.indices
// gives them, and how many there are; false when raised. `stop`, when
// given, receives the clamped stop.
[[nodiscard]] bool sliceIndices(Runtime& rt, Word slice, std::int64_t length, std::int64_t& start, std::int64_t& step,
                                std::int64_t& count, std::int64_t* stop = nullptr);

// list[slice] = value, and del list[slice] when `value` is empty, as
// CPython does them; false when raised.
[[nodiscard]] bool assignListSlice(Runtime& rt, Word list, Word slice, Word value);

// slice.indices; null for other names.
[[nodiscard]] NativeFunction const* findSliceMethod(std::string_view name) noexcept;

// container[slice] for str, bytes, list and tuple; `handled` false for
// other containers.
[[nodiscard]] Word sliceSequence(Runtime& rt, Word container, Word slice, bool& handled);

}  // namespace vastrel::script::py
