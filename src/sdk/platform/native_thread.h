#pragma once
// A native thread whose stack size the caller chooses, which the standard
// library's threads cannot do. The stack is reserved at once and committed
// only as it is touched.

#include <cstddef>
#include <cstdint>

namespace vastrel::sdk::platform {

struct NativeThread {
    std::uintptr_t handle = 0;
    bool started = false;
};

using ThreadEntry = void (*)(void* argument);

// False when the system would not start the thread.
[[nodiscard]] bool startNativeThread(NativeThread& thread, std::size_t stackBytes, ThreadEntry entry,
                                     void* argument) noexcept;
// Waits without a time limit for the thread to end and releases it.
void joinNativeThread(NativeThread& thread) noexcept;

}  // namespace vastrel::sdk::platform
