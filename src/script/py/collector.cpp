// The precise mark-and-sweep collection of the interpreter heap.
#include "script/py/arrays.h"
#include "script/py/heap.h"
#include "script/py/poison.h"
#include "script/py/tracer.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace vastrel::script::py {
namespace {

// Frees interpreter objects that nothing reaches any more. Heap::collect marks from the roots,
// then walks the granule table and releases every cell run whose head is unmarked. Marking goes
// through a Tracer with a bounded stack, which drain empties by running the trace function of each
// object's type. If that stack overflows, rescan goes over the marked objects again until a pass
// loses nothing. Sweeping has to come last, because it clears the marks and takes an unmarked head
// for a dead object.
constexpr std::uint64_t kAllTails = 0x0202020202020202u;

std::uint64_t load8(std::uint8_t const* bytes) noexcept {
    std::uint64_t word;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

void traceObject(Object const* object, Tracer& tracer) {
    Type const* type = object->type;
    tracer.visit(&type->header);  // a heap class lives while it has instances
    if (type->trace != nullptr) type->trace(object, tracer);
}

}  // namespace

void heapCorrupted(void const* where) {
    std::fprintf(stderr, "Vastrel script runtime: the interpreter heap is corrupted (a reference to %p)\n", where);
    std::abort();
}

void Heap::collect() noexcept {
    if (collecting_ || granules_ == 0) return;
    collecting_ = true;
    if (hook_ != nullptr) hook_(hookContext_, true);

    Tracer tracer;
    tracer.area_ = area_;
    tracer.areaBytes_ = granules_ * kGranule;
    tracer.table_ = table_;
    tracer.stack_ = markStack_;
    tracer.limit_ = markStackLimit_;
    markRoots(tracer);
    while (tracer.overflow_) {
        tracer.overflow_ = false;
        ++rescans_;
        rescan(tracer);
    }
    sweep();

    sinceCollection_ = 0;
    ++collections_;
    // collecting_ is still true here, so a collect() called from the hook returns at once instead
    // of starting a nested pass.
    if (hook_ != nullptr) hook_(hookContext_, false);
    collecting_ = false;
}

void Heap::drain(Tracer& tracer) noexcept {
    while (tracer.depth_ > 0) traceObject(tracer.stack_[--tracer.depth_], tracer);
}

// Each root is drained before the next is visited, so the stack holds the pending work of few
// roots at a time and overflows less readily.
void Heap::markRoots(Tracer& tracer) noexcept {
    for (RootLink const* link = handles_.next; link != &handles_; link = link->next) {
        tracer.visit(link->word);
        drain(tracer);
    }
    for (RangeLink const* link = ranges_.next; link != &ranges_; link = link->next) {
        for (std::size_t i = 0; i < link->count; ++i) {
            tracer.visit(link->first[i]);
            drain(tracer);
        }
    }
    tracer.visit(rootList_);
    drain(tracer);
    for (Word const word : slots_) {
        tracer.visit(word);
        drain(tracer);
    }
    // The identity table's arrays, and every heap object that has a number.
    tracer.visit(identities_.keys);
    tracer.visit(identities_.values);
    if (identities_.capacity != 0) {
        std::uint64_t const* keys = as<RawArray>(identities_.keys.asObject())->items();
        for (std::uint64_t i = 0; i < identities_.capacity; ++i) {
            // A heap object's key is its byte offset plus 1, so the low bit marks it: key 33
            // stands for the object at offset 32.
            if ((keys[i] & 1u) == 0) continue;  // empty, or a static object
            tracer.visit(objectAt(keys[i] - 1));
            drain(tracer);
        }
    }
}

// Traces every marked object again when the mark stack overflowed, which
// catches up the objects whose references were not followed; repeated by the
// caller until a pass completes without overflow.
void Heap::rescan(Tracer& tracer) noexcept {
    // Including kNoScan in the mask makes the comparison below fail for objects flagged with it,
    // so only marked heads that need scanning are traced.
    constexpr std::uint8_t kMask = granule::kKindMask | granule::kMark | granule::kNoScan;
    for (std::size_t g = 0; g < granules_; ++g) {
        if ((table_[g] & kMask) != (granule::kHead | granule::kMark)) continue;
        traceObject(objectAt(g * kGranule), tracer);
        drain(tracer);
    }
}

void Heap::sweep() noexcept {
    std::size_t g = 0;
    while (g < granules_) {
        std::uint8_t const cell = table_[g];
        if (cell == granule::kFree) {
            ++g;
            while (g + 8 <= granules_ && load8(table_ + g) == 0) g += 8;
            continue;
        }
        if ((cell & granule::kKindMask) != granule::kHead) heapCorrupted(objectAt(g * kGranule));
        // The run ends at the first cell that is not a tail; eight equal bytes are compared at
        // once, so byte order does not matter.
        std::size_t end = g + 1;
        while (end + 8 <= granules_ && load8(table_ + end) == kAllTails) end += 8;
        while (end < granules_ && table_[end] == granule::kTail) ++end;
        if ((cell & granule::kMark) != 0) {
            table_[g] = static_cast<std::uint8_t>(cell & ~granule::kMark);
        } else {
            // A head at 3 with tails 4 to 6 gives end 7, so four granules become free.
            std::memset(table_ + g, granule::kFree, end - g);
            usedGranules_ -= end - g;
            poisonGranules(objectAt(g * kGranule), (end - g) * kGranule);
        }
        g = end;
    }
}

}  // namespace vastrel::script::py
