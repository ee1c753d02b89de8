// Tuples.
#include "script/py/objects/tuple.h"

#include "script/py/objects/heap.h"
#include "script/py/vm/tracer.h"

namespace vastrel::script::py {
namespace {

// Builds tuples whose items lie straight after the header, and gives the collector a trace
// function that visits exactly those `length` words.
void traceTuple(Object const* self, Tracer& tracer) {
    auto const* tuple = as<Tuple>(self);
    tracer.visitRange(tuple->items(), tuple->length);
}

constexpr std::uint64_t kMaxItems = (std::uint64_t{1} << 60) / sizeof(Word);

Tuple const theEmptyTuple{{&tupleType}, 0};

}  // namespace

Type const tupleType{{&typeType}, "tuple", type_flags::kBaseType, nullptr, traceTuple, {}};

Tuple* newTuple(Heap& heap, std::uint64_t length) {
    // Tested before the multiplication: with at most 2^57 items of 8 bytes, the byte count stays
    // at or below 2^60 and cannot wrap.
    if (length > kMaxItems) return nullptr;
    Tuple* tuple = heap.make<Tuple>(&tupleType, length * sizeof(Word));
    if (tuple == nullptr) return nullptr;
    tuple->length = length;
    Word* items = tuple->items();
    for (std::uint64_t i = 0; i < length; ++i) items[i] = Word::none();
    return tuple;
}

Word emptyTuple() noexcept { return Word::object(&theEmptyTuple.header); }

}  // namespace vastrel::script::py
