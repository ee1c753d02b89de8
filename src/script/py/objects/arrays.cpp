// The runtime's own word and raw arrays on the heap.
#include "script/py/objects/arrays.h"

#include "script/py/vm/tracer.h"

namespace vastrel::script::py {
namespace {

void traceWordArray(Object const* self, Tracer& tracer) {
    auto const* array = as<WordArray>(self);
    tracer.visitRange(array->items(), array->capacity);
}

// Element counts above this cannot be sized without overflow, and no heap
// could hold them anyway.
constexpr std::uint64_t kMaxElements = (std::uint64_t{1} << 60) / sizeof(std::uint64_t);

}  // namespace

Type const wordArrayType{{&typeType}, "word array", 0, nullptr, traceWordArray, {}};
Type const rawArrayType{{&typeType}, "raw array", type_flags::kNoScan, nullptr, nullptr, {}};

WordArray* newWordArray(Heap& heap, std::uint64_t capacity) noexcept {
    if (capacity > kMaxElements) return nullptr;
    WordArray* array = heap.make<WordArray>(&wordArrayType, capacity * sizeof(Word));
    if (array != nullptr) array->capacity = capacity;
    return array;
}

RawArray* newRawArray(Heap& heap, std::uint64_t capacity) noexcept {
    if (capacity > kMaxElements) return nullptr;
    RawArray* array = heap.make<RawArray>(&rawArrayType, capacity * sizeof(std::uint64_t));
    if (array != nullptr) array->capacity = capacity;
    return array;
}

}  // namespace vastrel::script::py
