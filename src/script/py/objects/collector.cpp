// The precise mark-and-sweep collection of the interpreter heap.
#include "script/py/objects/arrays.h"
#include "script/py/objects/heap.h"
#include "script/py/objects/poison.h"
#include "script/py/vm/tracer.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace vastrel::script::py {
namespace {

constexpr std::uint64_t kAllOnes = 0x0101010101010101u;
constexpr std::uint64_t kAllMarks = kAllOnes * granule::kMark;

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

    noRunOf_ = ~std::size_t{0};
    sinceCollection_ = 0;
    ++collections_;
    if (hook_ != nullptr) hook_(hookContext_, false);
    collecting_ = false;
}

void Heap::drain(Tracer& tracer) noexcept {
    while (tracer.depth_ > 0) {
        Tracer::Entry const entry = tracer.stack_[--tracer.depth_];
        if (entry.count == 0) {
            traceObject(static_cast<Object const*>(entry.first), tracer);
            continue;
        }
        // One slice now, the rest stays on the stack beneath what it reaches.
        auto const* words = static_cast<Word const*>(entry.first);
        std::size_t const now = entry.count < Tracer::kSlice ? entry.count : Tracer::kSlice;
        if (entry.count > now) tracer.push(words + now, entry.count - now);
        for (std::size_t i = 0; i < now; ++i) tracer.visit(words[i]);
    }
}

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
    constexpr std::uint8_t kMask = granule::kKindMask | granule::kMark | granule::kNoScan;
    for (std::size_t g = 0; g < granules_; ++g) {
        if ((table_[g] & kMask) != (granule::kHead | granule::kMark)) continue;
        traceObject(objectAt(g * kGranule), tracer);
        drain(tracer);
    }
}

// Frees every unmarked object and clears the marks of the others, reading
// only the side table. Walks it eight granules at a time where no object in
// the eight is marked, and granule by granule elsewhere, carrying over
// whether the tails it meets belong to a freed object or a kept one.
void Heap::sweep() noexcept {
    using Owner = SweepOwner;
    Owner owner = Owner::None;
    std::size_t g = 0;
    for (; g + 8 <= granules_; g += 8) {
        std::uint64_t const cells = load8(table_ + g);
        if (cells == 0) {
            owner = Owner::None;
            continue;
        }
        // The middle of a large object that stays.
        if (cells == kAllOnes * granule::kTail && owner == Owner::Kept) continue;
        bool const leadingTail = (table_[g] & granule::kKindMask) == granule::kTail;
        if ((cells & kAllMarks) == 0 && (!leadingTail || owner == Owner::Freed)) {
            // Nothing here survives: every granule in use becomes free.
            std::uint64_t const inUse = (cells | cells >> 1 | cells >> 2 | cells >> 3) & kAllOnes;
            // One bit per byte: their sum lands in the top byte without a
            // population count, which the baseline target lacks.
            usedGranules_ -= static_cast<std::size_t>((inUse * kAllOnes) >> 56);
            std::memset(table_ + g, granule::kFree, 8);
            poisonGranules(objectAt(g * kGranule), 8 * kGranule);
            owner = Owner::Freed;
            continue;
        }
        for (std::size_t i = g; i < g + 8; ++i) sweepGranule(i, owner);
    }
    for (; g < granules_; ++g) sweepGranule(g, owner);
}

void Heap::sweepGranule(std::size_t g, SweepOwner& owner) noexcept {
    std::uint8_t const cell = table_[g];
    switch (cell & granule::kKindMask) {
    case granule::kFree:
        owner = SweepOwner::None;
        return;
    case granule::kHead:
        if ((cell & granule::kMark) != 0) {
            table_[g] = static_cast<std::uint8_t>(cell & ~granule::kMark);
            owner = SweepOwner::Kept;
            return;
        }
        owner = SweepOwner::Freed;
        break;
    case granule::kTail:
        if (owner == SweepOwner::None) heapCorrupted(objectAt(g * kGranule));
        if (owner == SweepOwner::Kept) return;
        break;
    default:
        heapCorrupted(objectAt(g * kGranule));
    }
    table_[g] = granule::kFree;
    --usedGranules_;
    poisonGranules(objectAt(g * kGranule), kGranule);
}

}  // namespace vastrel::script::py
