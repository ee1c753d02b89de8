#include "core/platform/thread_exit.h"

#include <atomic>
#include <cxxabi.h>

namespace vastrel::core::platform {
namespace {

std::atomic<bool> gArranged{false};

void nothingToEnd(void*) noexcept {}

// Registering one thread-local destructor makes the runtime's key for them;
// done before any other constructor runs, it is made before the key of the
// thread-local storage, so it is ended first when a thread ends.
struct DestructorKeyFirst {
    DestructorKeyFirst() noexcept {
        static char anchor = 0;
        gArranged.store(__cxxabiv1::__cxa_thread_atexit(&nothingToEnd, &anchor, nullptr) == 0,
                        std::memory_order_release);
    }
};

__attribute__((init_priority(101))) DestructorKeyFirst const gDestructorKeyFirst;

}  // namespace

bool threadLocalsEndBeforeTheirStorage() noexcept { return gArranged.load(std::memory_order_acquire); }

}  // namespace vastrel::core::platform

// Named by the linker for every program (cmake/VastrelOptions.cmake), so
// that this file is linked in although nothing calls into it.
extern "C" {
int vastrelThreadExitOrder = 0;
}
