// Laying the heap out over its block, allocation and the port's root list.
#include "script/py/objects/heap.h"

#include "core/environment.h"
#include "script/py/objects/arrays.h"
#include "script/py/objects/poison.h"
#include "script/py/objects/rooted.h"

#include <algorithm>
#include <cstring>

namespace vastrel::script::py {
namespace {

// Room kept for aligning the block, whatever its address, so that the layout
// depends on the block's size alone.
constexpr std::size_t kAlignmentReserve = 16;

// One 0x01 and one 0x80 in every byte, for testing eight table bytes in one step.
constexpr std::uint64_t kOnes = 0x0101010101010101u;
constexpr std::uint64_t kHighs = 0x8080808080808080u;

// memcpy allows a read from any address, as the search may start at a granule that is not a
// multiple of eight.
std::uint64_t load8(std::uint8_t const* bytes) noexcept {
    std::uint64_t word;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

// Nonzero exactly when some byte is zero: 0x00 minus 0x01 borrows and sets the high bit, while
// `~word` rules out bytes that had it already, such as 0x80.
bool hasZeroByte(std::uint64_t word) noexcept { return ((word - kOnes) & ~word & kHighs) != 0; }

}  // namespace

bool Heap::stressDefault() noexcept {
    // The variable is read once, at the first call, and only the exact value "1" turns stress on.
    // The catch keeps an exception from leaving this noexcept function.
    static bool const on = [] {
        try {
            auto const value = core::environmentVariable("VASTREL_GC_STRESS");
            return value.has_value() && *value == "1";
        } catch (...) {
            return false;
        }
    }();
    return on;
}

Heap::Heap(void* block, std::size_t bytes) noexcept : block_(block), blockBytes_(bytes), stress_(stressDefault()) {
    // One mark stack entry per KiB of block, within bounds: 1 MiB gives 1024, 16 KiB is raised to
    // 32 and 8 MiB is cut to 4096.
    std::size_t const stackEntries = std::clamp<std::size_t>(bytes / 1024, 32, 4096);
    std::size_t const stackBytes = stackEntries * sizeof(Tracer::Entry);
    std::size_t const rest = bytes > kAlignmentReserve + stackBytes ? bytes - kAlignmentReserve - stackBytes : 0;
    // One table byte and 16 object bytes per granule, the table rounded up
    // to whole granules so that the first object is aligned.
    std::size_t const granules = rest >= kGranule ? (rest - (kGranule - 1)) / (kGranule + 1) : 0;
    // A missing or too small block leaves the heap with no granules, which the destructor and
    // collectForRoom check for.
    if (granules == 0 || block == nullptr) return;

    std::uintptr_t const base =
        (reinterpret_cast<std::uintptr_t>(block) + (kGranule - 1)) & ~static_cast<std::uintptr_t>(kGranule - 1);
    // With 1000 bytes left, (1000 - 15) / 17 gives 57 granules. Their table takes 64 bytes and the
    // objects 912, together 976.
    std::size_t const tableBytes = (granules + kGranule - 1) & ~(kGranule - 1);
    markStack_ = reinterpret_cast<Tracer::Entry*>(base);
    markStackCapacity_ = markStackLimit_ = stackEntries;
    table_ = reinterpret_cast<std::uint8_t*>(base + stackBytes);
    area_ = base + stackBytes + tableBytes;
    granules_ = granules;
    // Zero has to mean free, because findRun looks for free granules with hasZeroByte.
    std::memset(table_, 0, granules_);
    collectEvery_ = bytes / 4;
    poisonGranules(reinterpret_cast<void const*>(area_), granules_ * kGranule);
}

Heap::~Heap() {
    // Lifts the poison again, since the block outlives the heap and is not released here.
    if (granules_ != 0) unpoisonGranules(reinterpret_cast<void const*>(area_), granules_ * kGranule);
}

void Heap::setMarkStackLimit(std::size_t entries) noexcept {
    // Zero or anything above the capacity restores the full stack.
    markStackLimit_ = entries == 0 || entries > markStackCapacity_ ? markStackCapacity_ : entries;
}

// First fit within [from, to); `count` must be at least 1. It returns the first granule of the
// run, or kNone.
std::size_t Heap::findRun(std::size_t from, std::size_t to, std::size_t count) const noexcept {
    std::size_t g = from;
    while (g + count <= to) {
        if (table_[g] != granule::kFree) {
            // Skip taken granules eight at a time.
            ++g;
            while (g + 8 <= to && !hasZeroByte(load8(table_ + g))) g += 8;
            while (g < to && table_[g] != granule::kFree) ++g;
            continue;
        }
        std::size_t run = 1;
        while (run < count && table_[g + run] == granule::kFree) ++run;
        if (run == count) return g;
        // Granule `g + run` is taken, so the search resumes after it. Wanting 4 with 10 and 11
        // free and 12 taken, it goes on at 13.
        g += run + 1;
    }
    return kNone;
}

std::size_t Heap::findRoom(std::size_t count) noexcept {
    // A search that failed for some count would fail for any larger one too, so `noRunOf_` saves
    // repeating it. This holds only until granules are freed.
    if (count >= noRunOf_) return kNone;
    std::size_t first = findRun(cursor_, granules_, count);
    // The second search reaches past the cursor to catch runs that straddle it. With the cursor at
    // 100 and a count of 3 it ends at 102, so the last start tried is 99.
    if (first == kNone) first = findRun(0, std::min(granules_, cursor_ + count - 1), count);
    if (first == kNone) noRunOf_ = count;
    return first;
}

Object* Heap::allocateSlowly(Type const* type, std::size_t bytes) noexcept {
    bytes = std::max(bytes, sizeof(Object));
    // Nothing may be allocated during a collection, and a request above the capacity could never
    // fit, so neither starts a collection.
    if (collecting_ || bytes > capacity()) {
        failedRequest_ = bytes;
        return nullptr;
    }
    // Rounds up to whole granules: 40 bytes take 3.
    std::size_t const count = (bytes + kGranule - 1) / kGranule;
    bool collected = false;
    if (stress_ || sinceCollection_ >= collectEvery_) {
        collect();
        collected = true;
    }
    std::size_t first = findRoom(count);
    // If a collection has just run, a second one is not tried before giving up.
    if (first == kNone && !collected && collectForRoom(bytes)) first = findRoom(count);
    if (first == kNone) {
        failedRequest_ = bytes;
        return nullptr;
    }
    return place(type, first, count);
}

bool Heap::mayCollectForRoom() noexcept {
    // Few fruitless collections in a row are tolerated freely; after that, requests are refused
    // until enough was allocated or `skip_` refusals have passed.
    if (fruitless_ < kFruitlessBeforeRefusing) return true;
    // Garbage may have piled up again since, or the refusals have run
    // their course.
    if (sinceCollection_ >= capacity() / 64 || refused_ >= skip_) return true;
    ++refused_;
    return false;
}

bool Heap::collectForRoom(std::size_t bytes) noexcept {
    if (collecting_ || granules_ == 0 || !mayCollectForRoom()) return false;
    std::size_t const before = usedGranules_;
    std::uint64_t const rescans = rescans_;
    collect();
    if (budget_ != nullptr) chargeSilent(*budget_, roomCollectionCharge(granules_, before, rescans_ - rescans));
    std::size_t const freed = (before - usedGranules_) * kGranule;
    // A collection is fruitless if it freed less than the request or less than a 64th of the
    // capacity, whichever is larger. One fruitful collection resets the count.
    fruitless_ = freed < std::max(bytes, capacity() / 64) ? fruitless_ + 1 : 0;
    // The refusals double with each further fruitless collection: 1, 2, 4, up to 1024. With
    // `skip_` at 8, eight requests are refused and the ninth may collect.
    skip_ = fruitless_ < kFruitlessBeforeRefusing
                ? 0
                : std::size_t{1} << std::min<std::size_t>(fruitless_ - kFruitlessBeforeRefusing, 10);
    refused_ = 0;
    // True says that a collection ran, not that the request now fits; the caller has to search
    // again.
    return true;
}

bool Heap::isAllocated(Object const* object) const noexcept {
    if (!contains(object)) return false;
    std::uint64_t const offset = offsetOf(object);
    // Only the first granule of an object counts, so a pointer into its middle gives false.
    return offset % kGranule == 0 && (table_[offset / kGranule] & granule::kKindMask) == granule::kHead;
}

std::size_t Heap::sizeOf(Object const* object) const noexcept {
    // The size is counted from the table and so is a multiple of the granule: an object of 40
    // bytes reports 48.
    if (!isAllocated(object)) return 0;
    std::size_t const first = offsetOf(object) / kGranule;
    std::size_t end = first + 1;
    while (end < granules_ && table_[end] == granule::kTail) ++end;
    return (end - first) * kGranule;
}

bool Heap::addRoot(Word word) noexcept {
    WordArray* array = rootList_.isEmpty() ? nullptr : as<WordArray>(rootList_.asObject());
    std::size_t const capacity = array == nullptr ? 0 : array->capacity;
    if (rootCount_ == capacity) {
        // Growing allocates and may collect, so the new word is rooted until it is stored. On
        // failure the old list and count stay as they were.
        RootedWord kept(*this, word);
        WordArray* grown = newWordArray(*this, capacity == 0 ? 4 : capacity * 2);
        if (grown == nullptr) return false;
        if (array != nullptr) std::copy_n(array->items(), rootCount_, grown->items());
        rootList_ = Word::object(&grown->header);
        array = grown;
        word = kept.get();
    }
    // The new root's index is the count before the call; root and setRoot take that index.
    array->items()[rootCount_++] = word;
    return true;
}

Word Heap::root(std::size_t index) const noexcept {
    // An index past the end gives an empty word here, and setRoot ignores it without growing the
    // list.
    if (index >= rootCount_) return Word();
    return as<WordArray>(rootList_.asObject())->items()[index];
}

void Heap::setRoot(std::size_t index, Word word) noexcept {
    if (index < rootCount_) as<WordArray>(rootList_.asObject())->items()[index] = word;
}

}  // namespace vastrel::script::py
