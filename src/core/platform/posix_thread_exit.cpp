#include "core/platform/thread_exit.h"

namespace vastrel::core::platform {

// The C library runs thread-local destructors before it frees the thread's
// storage.
bool threadLocalsEndBeforeTheirStorage() noexcept { return true; }

}  // namespace vastrel::core::platform
