#pragma once
// How the process's heap treats memory it is given back. The software
// renderers free and take again large buffers every frame; a heap that
// returns them to the system has every page faulted in anew on the next
// frame, which costs more than drawing. Each platform has its own half
// (posix_heap.cpp here).

namespace vastrel::client::platform {

// Freed memory stays with the process for its next use instead of going
// back to the system. Called once, early in the run; nothing where the
// platform's heap has no such choice.
void keepFreedMemory() noexcept;

}  // namespace vastrel::client::platform
