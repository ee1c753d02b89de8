#pragma once
// The collector's marking step as trace functions see it. The heap is a row
// of 16-byte granules with one byte each in a side table; marking an object
// sets the mark bit of its first granule and puts the object on a fixed mark
// stack, whose overflow is caught up by a rescan of the heap, so marking
// never recurses on the C stack however deep the object graph is. Long runs
// of words (the items of a big list) go on the stack as one entry and are
// taken a slice at a time, so a wide object does not flood the stack.

#include "script/py/objects/object.h"
#include "script/py/objects/word.h"

#include <cstddef>
#include <cstdint>

namespace vastrel::script::py {

inline constexpr std::size_t kGranuleBytes = 16;

// One side-table byte per granule.
namespace granule {
inline constexpr std::uint8_t kFree = 0;
inline constexpr std::uint8_t kHead = 1;  // the first granule of an object
inline constexpr std::uint8_t kTail = 2;  // a further granule of the object before it
inline constexpr std::uint8_t kKindMask = 3;
inline constexpr std::uint8_t kMark = 4;    // reached by the running collection (heads only)
inline constexpr std::uint8_t kNoScan = 8;  // the object holds no references (heads only)
}  // namespace granule

// Stops the process: a word that should point to an object points inside
// one or into free memory, so the heap can no longer be trusted.
[[noreturn]] void heapCorrupted(void const* where);

class Tracer {
public:
    void visit(Word word) {
        if (word.isObject()) visit(word.asObject());
    }
    void visit(Object const* object);
    // The words must stay where they are until the collection ends (they
    // lie in an object being traced).
    void visitRange(Word const* words, std::size_t count) {
        if (count > kSlice) {
            push(words, count);
            return;
        }
        for (std::size_t i = 0; i < count; ++i) visit(words[i]);
    }

    // An object to trace (count 0), or words still to visit.
    struct Entry {
        void const* first;
        std::size_t count;
    };
    static constexpr std::size_t kSlice = 32;

private:
    friend class Heap;

    void push(void const* first, std::size_t count) {
        if (depth_ < limit_)
            stack_[depth_++] = Entry{first, count};
        else
            overflow_ = true;
    }

    std::uintptr_t area_ = 0;  // the first granule
    std::size_t areaBytes_ = 0;
    std::uint8_t* table_ = nullptr;
    Entry* stack_ = nullptr;
    std::size_t depth_ = 0;
    std::size_t limit_ = 0;
    bool overflow_ = false;
};

inline void Tracer::visit(Object const* object) {
    std::uintptr_t const offset = reinterpret_cast<std::uintptr_t>(object) - area_;
    if (offset >= areaBytes_) return;  // a static object: never collected, refers to no heap object
    std::uint8_t const cell = table_[offset / kGranuleBytes];
    if ((cell & granule::kKindMask) != granule::kHead || offset % kGranuleBytes != 0) heapCorrupted(object);
    if ((cell & granule::kMark) != 0) return;
    table_[offset / kGranuleBytes] = static_cast<std::uint8_t>(cell | granule::kMark);
    if ((cell & granule::kNoScan) != 0) return;
    push(object, 0);
}

}  // namespace vastrel::script::py
