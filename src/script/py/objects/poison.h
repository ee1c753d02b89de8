#pragma once
// Marks free heap granules as unreachable memory in AddressSanitizer builds,
// so that a use of a reclaimed object is reported where it happens. In other
// builds these do nothing.

#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
#define VASTREL_HEAP_POISON 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VASTREL_HEAP_POISON 1
#endif
#endif

#if defined(VASTREL_HEAP_POISON)
#include <sanitizer/asan_interface.h>
#endif

namespace vastrel::script::py {

inline void poisonGranules([[maybe_unused]] void const* first, [[maybe_unused]] std::size_t bytes) noexcept {
#if defined(VASTREL_HEAP_POISON)
    ASAN_POISON_MEMORY_REGION(first, bytes);
#endif
}

inline void unpoisonGranules([[maybe_unused]] void const* first, [[maybe_unused]] std::size_t bytes) noexcept {
#if defined(VASTREL_HEAP_POISON)
    ASAN_UNPOISON_MEMORY_REGION(first, bytes);
#endif
}

}  // namespace vastrel::script::py
