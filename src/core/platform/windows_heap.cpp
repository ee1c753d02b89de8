// The heap of the program's new and delete on Windows. The system's heap,
// which the C runtime's malloc takes its blocks from, spends far longer
// on each of the many small blocks a turn or a frame asks for than the
// C library of a POSIX system does; mimalloc keeps them per thread, in
// pages of like sizes. Only C++'s allocations move: what malloc hands out
// stays the C runtime's, so a block is always freed by the heap it came
// from. This file is found by the linker for the operators themselves,
// before the C++ runtime's own: it must define every form of them, as a
// program that replaces them (the tests' counting allocator) defines its
// own in their place.
#include <mimalloc.h>

#include <cstddef>
#include <new>

namespace {

[[noreturn]] void outOfMemory() { throw std::bad_alloc(); }

void* allocate(std::size_t size) {
    if (void* const block = mi_malloc(size)) return block;
    outOfMemory();
}

void* allocateAligned(std::size_t size, std::align_val_t alignment) {
    if (void* const block = mi_malloc_aligned(size, static_cast<std::size_t>(alignment))) return block;
    outOfMemory();
}

}  // namespace

void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void* operator new(std::size_t size, std::align_val_t alignment) { return allocateAligned(size, alignment); }
void* operator new[](std::size_t size, std::align_val_t alignment) { return allocateAligned(size, alignment); }
void* operator new(std::size_t size, std::nothrow_t const&) noexcept { return mi_malloc(size); }
void* operator new[](std::size_t size, std::nothrow_t const&) noexcept { return mi_malloc(size); }
void* operator new(std::size_t size, std::align_val_t alignment, std::nothrow_t const&) noexcept {
    return mi_malloc_aligned(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment, std::nothrow_t const&) noexcept {
    return mi_malloc_aligned(size, static_cast<std::size_t>(alignment));
}
void operator delete(void* block) noexcept { mi_free(block); }
void operator delete[](void* block) noexcept { mi_free(block); }
void operator delete(void* block, std::size_t) noexcept { mi_free(block); }
void operator delete[](void* block, std::size_t) noexcept { mi_free(block); }
void operator delete(void* block, std::align_val_t) noexcept { mi_free(block); }
void operator delete[](void* block, std::align_val_t) noexcept { mi_free(block); }
void operator delete(void* block, std::size_t, std::align_val_t) noexcept { mi_free(block); }
void operator delete[](void* block, std::size_t, std::align_val_t) noexcept { mi_free(block); }
void operator delete(void* block, std::nothrow_t const&) noexcept { mi_free(block); }
void operator delete[](void* block, std::nothrow_t const&) noexcept { mi_free(block); }
void operator delete(void* block, std::align_val_t, std::nothrow_t const&) noexcept { mi_free(block); }
void operator delete[](void* block, std::align_val_t, std::nothrow_t const&) noexcept { mi_free(block); }
