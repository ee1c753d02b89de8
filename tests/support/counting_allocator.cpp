/*
 * Puts the program's operator new and delete on malloc and free, counting requests on the way. The
 * throwing forms pass through failIfDue, which can make a chosen one fail, and turn a null block
 * into std::bad_alloc; the nothrow forms go straight to the OrNull helpers. Plain and over-aligned
 * blocks are laid out differently, so each form of delete must match its form of new.
 */
#include "support/counting_allocator.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace {

// Raised before malloc runs, so a request that malloc refuses counts too. Relaxed order is enough
// for a bare tally that publishes no other data.
std::atomic<std::uint64_t> allocations{0};
thread_local std::uint64_t threadAllocations = 0;

void* allocateOrNull(std::size_t size) noexcept {
    allocations.fetch_add(1, std::memory_order_relaxed);
    ++threadAllocations;
    // malloc(0) may return null, which allocate would take for a failure.
    return std::malloc(size == 0 ? 1 : size);
}

// Over-aligned blocks come from malloc too, the block's own start kept just
// below the aligned address (not every C library has aligned_alloc).
void* allocateAlignedOrNull(std::size_t size, std::align_val_t alignment) noexcept {
    allocations.fetch_add(1, std::memory_order_relaxed);
    ++threadAllocations;
    auto const align = static_cast<std::size_t>(alignment);
    // The extra bytes cover the saved pointer and the worst rounding. With 8-byte pointers,
    // alignment 32 and a block at 1008, start is 1016, the result 1024, and the block's address is
    // kept at 1016.
    void* const block = std::malloc(size + align + sizeof(void*));
    if (block == nullptr) return nullptr;
    auto const start = reinterpret_cast<std::uintptr_t>(block) + sizeof(void*);
    auto* const aligned = reinterpret_cast<void**>((start + align - 1) / align * align);
    aligned[-1] = block;
    return aligned;
}

void freeAligned(void* p) noexcept {
    // Deleting null is allowed, and there is no saved pointer below it to read.
    if (p != nullptr) std::free(static_cast<void**>(p)[-1]);
}

std::atomic<long> failAfter{0};

void failIfDue() {
    // fetch_sub returns the old value: set to 3, it yields 3, 2, 1, and the third call throws,
    // leaving 0, which is off. Of threads racing past the first test, only the one that gets 1
    // throws.
    if (failAfter.load(std::memory_order_relaxed) > 0 && failAfter.fetch_sub(1) == 1) throw std::bad_alloc();
}

void* allocate(std::size_t size) {
    // Comes before the counting, so a failure forced here is in neither count.
    failIfDue();
    if (void* const p = allocateOrNull(size)) return p;
    throw std::bad_alloc();
}

void* allocateAligned(std::size_t size, std::align_val_t alignment) {
    failIfDue();
    if (void* const p = allocateAlignedOrNull(size, alignment)) return p;
    throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void* operator new(std::size_t size, std::align_val_t alignment) { return allocateAligned(size, alignment); }
void* operator new[](std::size_t size, std::align_val_t alignment) { return allocateAligned(size, alignment); }
// The nothrow forms too (the standard library's temporary buffers use
// them): every block the program frees must have come from malloc here.
void* operator new(std::size_t size, std::nothrow_t const&) noexcept { return allocateOrNull(size); }
void* operator new[](std::size_t size, std::nothrow_t const&) noexcept { return allocateOrNull(size); }
void* operator new(std::size_t size, std::align_val_t alignment, std::nothrow_t const&) noexcept {
    return allocateAlignedOrNull(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment, std::nothrow_t const&) noexcept {
    return allocateAlignedOrNull(size, alignment);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { freeAligned(p); }
void operator delete[](void* p, std::align_val_t) noexcept { freeAligned(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { freeAligned(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { freeAligned(p); }
void operator delete(void* p, std::nothrow_t const&) noexcept { std::free(p); }
void operator delete[](void* p, std::nothrow_t const&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, std::nothrow_t const&) noexcept { freeAligned(p); }
void operator delete[](void* p, std::align_val_t, std::nothrow_t const&) noexcept { freeAligned(p); }

namespace vastrel::test {

std::uint64_t allocationCount() noexcept { return allocations.load(std::memory_order_relaxed); }

std::uint64_t threadAllocationCount() noexcept { return threadAllocations; }

// Replaces whatever was left of an earlier countdown.
void failAllocationAfter(long n) noexcept { failAfter.store(n, std::memory_order_relaxed); }

}  // namespace vastrel::test
