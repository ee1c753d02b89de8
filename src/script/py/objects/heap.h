#pragma once
// The interpreter heap: one block of memory handed over by the caller, cut
// into 16-byte granules, with a side table of one byte per granule and a
// fixed mark stack carved from the same block. Objects never move.
// Allocation is first fit from a rolling cursor, so the same allocations
// give the same offsets on every computer, compiler and build.
//
// Collection is precise mark and sweep. Its roots are exactly: the Rooted
// handles of native code, the registered word ranges of the virtual machine,
// the port's root list, the two root slots and the identity table. Nothing
// scans the C stack, so whether an object survives never depends on what a
// compiler happened to leave there. A collection runs when an allocation
// finds no room (then the allocation is tried once more) and after every
// quarter of the block's size allocated; with the stress switch on, at every
// allocation.
//
// A collection for room walks the whole heap, so it is paid for: a silent
// charge to the budget the runtime hands over, by the work it did. After
// three in a row that each freed too little, the heap counts as full: the
// requests that fail after it are refused at once, without collecting
// again, until enough has been allocated since for a collection to be
// worth it, or until a number of refusals that doubles with every further
// fruitless collection has passed. So a script that catches MemoryError
// and tries again cannot keep the collector running, while one that lets
// go of its data after a MemoryError or two finds the room.

#include "script/py/vm/budget.h"
#include "script/py/objects/identity.h"
#include "script/py/vm/key_hooks.h"
#include "script/py/objects/object.h"
#include "script/py/objects/poison.h"
#include "script/py/objects/root_chain.h"
#include "script/py/vm/tracer.h"
#include "script/py/objects/word.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace vastrel::script::py {

enum class RootSlot : std::uint8_t {
    Exception = 0,  // the exception of the last failed outermost protected call
    Result = 1,     // one object the port keeps for its caller
};

class Heap {
public:
    // Lays the heap out over `bytes` bytes at `block`, which the caller owns
    // and frees after the heap is destroyed. The layout depends on `bytes`
    // alone, never on the block's address.
    Heap(void* block, std::size_t bytes) noexcept;
    ~Heap();
    Heap(Heap const&) = delete;
    Heap& operator=(Heap const&) = delete;

    // A zero-filled object of `bytes` bytes (header included) whose header
    // names `type`; null when it cannot be had even after a collection: the
    // caller raises MemoryError. Anything the caller holds only in plain
    // words may be reclaimed here unless it is rooted.
    [[nodiscard]] Object* allocate(Type const* type, std::size_t bytes) noexcept {
        // The fast path takes the room at the cursor when it is free, which
        // is where the first-fit search would begin anyway.
        if (bytes <= kFastBytes && !stress_ && !collecting_ && sinceCollection_ < collectEvery_) {
            std::size_t const count = bytes <= kGranule ? 1 : (bytes + kGranule - 1) / kGranule;
            std::size_t const first = cursor_;
            if (first + count <= granules_ && isFreeRun(first, count)) return place(type, first, count);
        }
        return allocateSlowly(type, bytes);
    }

    // allocate() for a record type T (standard-layout, Object header first),
    // with `extraBytes` of trailing space.
    template <typename T>
    [[nodiscard]] T* make(Type const* type, std::size_t extraBytes = 0) noexcept;

    void collect() noexcept;

    // Collects to find room for `bytes` more bytes, unless the heap counts
    // as full (above), charging the budget for it; whether it collected.
    bool collectForRoom(std::size_t bytes) noexcept;
    // What a collection for room charges: a unit for every 8 granules it
    // walked, the side table once and again for every rescan, and the
    // granules in use.
    [[nodiscard]] static std::int64_t roomCollectionCharge(std::size_t granules, std::size_t used,
                                                           std::uint64_t rescans) noexcept {
        return static_cast<std::int64_t>((granules * (1 + rescans) + used) / 8);
    }
    // The budget that collections for room are charged to (none: free).
    void setBudget(Budget* budget) noexcept { budget_ = budget; }

    // heapUsed: bytes of the granules that objects occupy.
    [[nodiscard]] std::size_t used() const noexcept { return usedGranules_ * kGranule; }
    // Bytes the objects may occupy in all.
    [[nodiscard]] std::size_t capacity() const noexcept { return granules_ * kGranule; }
    // Bytes not occupied now (not all of it need be in one piece).
    [[nodiscard]] std::size_t freeBytes() const noexcept { return (granules_ - usedGranules_) * kGranule; }
    [[nodiscard]] std::size_t blockBytes() const noexcept { return blockBytes_; }
    // The size of the last request that failed.
    [[nodiscard]] std::size_t failedRequest() const noexcept { return failedRequest_; }
    [[nodiscard]] std::uint64_t collections() const noexcept { return collections_; }
    // Rescans of the heap after the mark stack overflowed.
    [[nodiscard]] std::uint64_t rescans() const noexcept { return rescans_; }

    // Whether `object` lies on this heap (else it is static).
    [[nodiscard]] bool contains(Object const* object) const noexcept {
        return reinterpret_cast<std::uintptr_t>(object) - area_ < granules_ * kGranule;
    }
    // Byte offset of a heap object from the first granule.
    [[nodiscard]] std::uint64_t offsetOf(Object const* object) const noexcept {
        return reinterpret_cast<std::uintptr_t>(object) - area_;
    }
    [[nodiscard]] Object* objectAt(std::uint64_t offset) const noexcept {
        return reinterpret_cast<Object*>(area_ + offset);
    }
    // Whether an object starts at `object` now (tests and checks).
    [[nodiscard]] bool isAllocated(Object const* object) const noexcept;
    // Bytes of the granules a heap object occupies.
    [[nodiscard]] std::size_t sizeOf(Object const* object) const noexcept;

    // The stress switch: a collection at every allocation. It starts as the
    // process-wide default, on when VASTREL_GC_STRESS is set to 1.
    void setStress(bool on) noexcept { stress_ = on; }
    [[nodiscard]] bool stress() const noexcept { return stress_; }
    [[nodiscard]] static bool stressDefault() noexcept;

    // Called with true before and false after every collection (the
    // benchmark times pauses with it).
    using CollectionHook = void (*)(void* context, bool starting);
    void setCollectionHook(CollectionHook hook, void* context) noexcept {
        hook_ = hook;
        hookContext_ = context;
    }

    // Limits the mark stack to fewer entries than it has, to reach the
    // overflow path in tests; 0 restores the full stack.
    void setMarkStackLimit(std::size_t entries) noexcept;
    [[nodiscard]] std::size_t markStackCapacity() const noexcept { return markStackCapacity_; }

    // The port's root list: a growable array on the heap that doubles as it
    // grows. addRoot is false when it cannot grow (MemoryError).
    [[nodiscard]] bool addRoot(Word word) noexcept;
    [[nodiscard]] std::size_t rootCount() const noexcept { return rootCount_; }
    [[nodiscard]] Word root(std::size_t index) const noexcept;
    void setRoot(std::size_t index, Word word) noexcept;
    // The array object holding the list, or empty.
    [[nodiscard]] Word rootListArray() const noexcept { return rootList_; }

    [[nodiscard]] Word slot(RootSlot which) const noexcept { return slots_[static_cast<std::size_t>(which)]; }
    void setSlot(RootSlot which, Word word) noexcept { slots_[static_cast<std::size_t>(which)] = word; }

    [[nodiscard]] IdentityTable& identities() noexcept { return identities_; }
    [[nodiscard]] IdentityTable const& identities() const noexcept { return identities_; }

    // How the tables reach the interpreter for keys with a __hash__ or
    // __eq__ defined in Python; null hooks until a runtime sets them.
    void setKeyHooks(KeyHooks const* hooks, void* context) noexcept {
        keyHooks_ = hooks;
        keyHooksContext_ = context;
    }
    [[nodiscard]] KeyHooks const* keyHooks() const noexcept { return keyHooks_; }
    [[nodiscard]] void* keyHooksContext() const noexcept { return keyHooksContext_; }

private:
    template <typename T>
    friend class Rooted;
    friend class RootedWord;
    friend class RootRange;

    static constexpr std::size_t kGranule = kGranuleBytes;
    static constexpr std::size_t kNone = ~std::size_t{0};

    static constexpr std::size_t kFastBytes = 4 * kGranule;

    [[nodiscard]] Object* allocateSlowly(Type const* type, std::size_t bytes) noexcept;
    // Whether a request that found no room may collect (see above).
    [[nodiscard]] bool mayCollectForRoom() noexcept;
    [[nodiscard]] bool isFreeRun(std::size_t first, std::size_t count) const noexcept {
        for (std::size_t i = 0; i < count; ++i)
            if (table_[first + i] != granule::kFree) return false;
        return true;
    }
    [[nodiscard]] Object* place(Type const* type, std::size_t first, std::size_t count) noexcept;
    [[nodiscard]] std::size_t findRun(std::size_t from, std::size_t to, std::size_t count) const noexcept;
    [[nodiscard]] std::size_t findRoom(std::size_t count) noexcept;
    void claim(std::size_t first, std::size_t count, bool noScan) noexcept {
        table_[first] = static_cast<std::uint8_t>(granule::kHead | (noScan ? granule::kNoScan : 0));
        void* memory = reinterpret_cast<void*>(area_ + first * kGranule);
        unpoisonGranules(memory, count * kGranule);
        if (count <= 4) {
            // Most objects are this small; spare them two library calls.
            auto* words = static_cast<std::uint64_t*>(memory);
            for (std::size_t i = 1; i < count; ++i) table_[first + i] = granule::kTail;
            for (std::size_t i = 0; i < 2 * count; ++i) words[i] = 0;
        } else {
            std::memset(table_ + first + 1, granule::kTail, count - 1);
            std::memset(memory, 0, count * kGranule);
        }
        cursor_ = first + count == granules_ ? 0 : first + count;
        usedGranules_ += count;
        sinceCollection_ += count * kGranule;
    }

    void markRoots(Tracer& tracer) noexcept;
    void drain(Tracer& tracer) noexcept;
    void rescan(Tracer& tracer) noexcept;
    void sweep() noexcept;
    // Whom the tails met next belong to, while sweeping.
    enum class SweepOwner : std::uint8_t { None, Freed, Kept };
    void sweepGranule(std::size_t g, SweepOwner& owner) noexcept;

    void* block_ = nullptr;
    std::size_t blockBytes_ = 0;
    std::uintptr_t area_ = 0;
    std::size_t granules_ = 0;
    std::uint8_t* table_ = nullptr;
    Tracer::Entry* markStack_ = nullptr;
    std::size_t markStackCapacity_ = 0;
    std::size_t markStackLimit_ = 0;

    std::size_t cursor_ = 0;
    std::size_t usedGranules_ = 0;
    std::size_t collectEvery_ = 0;  // bytes
    std::size_t sinceCollection_ = 0;
    std::size_t failedRequest_ = 0;
    std::uint64_t collections_ = 0;
    std::uint64_t rescans_ = 0;
    bool stress_ = false;
    bool collecting_ = false;
    // Collections for room in a row that freed too little; from the third
    // on, requests are refused without collecting, `skip_` of them before
    // the next try.
    static constexpr std::size_t kFruitlessBeforeRefusing = 3;
    std::size_t fruitless_ = 0;
    std::size_t skip_ = 0;
    std::size_t refused_ = 0;
    // No free run of this many granules is left: only a collection frees
    // any, so requests as large fail without a search until then.
    std::size_t noRunOf_ = ~std::size_t{0};
    Budget* budget_ = nullptr;
    CollectionHook hook_ = nullptr;
    void* hookContext_ = nullptr;

    RootLink handles_;
    RangeLink ranges_;
    Word rootList_;
    std::size_t rootCount_ = 0;
    Word slots_[2];
    IdentityTable identities_;
    KeyHooks const* keyHooks_ = nullptr;
    void* keyHooksContext_ = nullptr;
};

inline Object* Heap::place(Type const* type, std::size_t first, std::size_t count) noexcept {
    // A heap class must be reached through its instances, so only static
    // types may spare theirs from being looked into.
    bool const noScan = type->has(type_flags::kNoScan) && !contains(&type->header);
    claim(first, count, noScan);
    Object* object = objectAt(first * kGranule);
    object->type = type;
    return object;
}

template <typename T>
T* Heap::make(Type const* type, std::size_t extraBytes) noexcept {
    static_assert(std::is_standard_layout_v<T> && std::is_trivially_destructible_v<T>);
    Object* object = allocate(type, sizeof(T) + extraBytes);
    if (object == nullptr) return nullptr;
    return as<T>(object);
}

}  // namespace vastrel::script::py
