#pragma once
// Plain arrays on the interpreter heap for the runtime's own bookkeeping
// (the port's root list, the identity table): a header, a capacity, then the
// elements. Word arrays are traced element by element; raw arrays hold
// numbers only and are never looked into.

#include "script/py/objects/heap.h"
#include "script/py/objects/object.h"
#include "script/py/objects/word.h"

#include <cstddef>
#include <cstdint>

namespace vastrel::script::py {

struct WordArray {
    Object header;
    std::uint64_t capacity;

    [[nodiscard]] Word* items() noexcept { return reinterpret_cast<Word*>(this + 1); }
    [[nodiscard]] Word const* items() const noexcept { return reinterpret_cast<Word const*>(this + 1); }
};

struct RawArray {
    Object header;
    std::uint64_t capacity;

    [[nodiscard]] std::uint64_t* items() noexcept { return reinterpret_cast<std::uint64_t*>(this + 1); }
    [[nodiscard]] std::uint64_t const* items() const noexcept {
        return reinterpret_cast<std::uint64_t const*>(this + 1);
    }
};

extern Type const wordArrayType;
extern Type const rawArrayType;

// A zero-filled array of `capacity` elements, or null (MemoryError); the
// capacity is refused before any allocation when its size would not fit in
// memory at all.
[[nodiscard]] WordArray* newWordArray(Heap& heap, std::uint64_t capacity) noexcept;
[[nodiscard]] RawArray* newRawArray(Heap& heap, std::uint64_t capacity) noexcept;

}  // namespace vastrel::script::py
