#include "client/app/platform/heap.h"

namespace vastrel::client::platform {

// The system's heap keeps freed blocks for the process (its low-fragmentation
// heap is on by default) and offers no threshold to set.
void keepFreedMemory() noexcept {}

}  // namespace vastrel::client::platform
