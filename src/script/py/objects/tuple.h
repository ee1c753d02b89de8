#pragma once
// The tuple object: a fixed row of value words after the header.

#include "script/py/objects/object.h"
#include "script/py/objects/word.h"

#include <cstdint>

namespace vastrel::script::py {

class Heap;

struct Tuple {
    Object header;
    std::uint64_t length;

    [[nodiscard]] Word* items() noexcept { return reinterpret_cast<Word*>(this + 1); }
    [[nodiscard]] Word const* items() const noexcept { return reinterpret_cast<Word const*>(this + 1); }
};

extern Type const tupleType;

[[nodiscard]] inline bool isTuple(Word word) noexcept {
    return word.isObject() && word.asObject()->type == &tupleType;
}
[[nodiscard]] inline Tuple* asTuple(Word word) noexcept { return as<Tuple>(word.asObject()); }

// A tuple of `length` items, all None, to be filled in; null for MemoryError.
[[nodiscard]] Tuple* newTuple(Heap& heap, std::uint64_t length);
// The empty tuple, shared (static).
[[nodiscard]] Word emptyTuple() noexcept;

}  // namespace vastrel::script::py
