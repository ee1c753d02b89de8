#include "client/app/platform/heap.h"

#include <cstdlib>  // names the C library, which the choice below depends on

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace vastrel::client::platform {

void keepFreedMemory() noexcept {
#if defined(__GLIBC__)
    // Fixed thresholds also stop the heap from moving the mapping bound up
    // and down with the frame's large buffers. 32 MiB is the largest
    // mapping threshold the heap accepts; blocks below it come from the
    // heap and stay there, and the top is trimmed only past 512 MiB free.
    (void)mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    (void)mallopt(M_TRIM_THRESHOLD, 512 * 1024 * 1024);
#endif
}

}  // namespace vastrel::client::platform
