#pragma once
// Slice objects (made by the subscript a[i:j:k]) and slicing of str,
// bytes, list and tuple.

#include "script/py/object.h"
#include "script/py/word.h"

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

// slice.indices; null for other names.
[[nodiscard]] NativeFunction const* findSliceMethod(std::string_view name) noexcept;

// container[slice] for str, bytes, list and tuple; `handled` false for
// other containers.
[[nodiscard]] Word sliceSequence(Runtime& rt, Word container, Word slice, bool& handled);

}  // namespace vastrel::script::py
