#pragma once
// Thread-local objects are ended whole when their thread ends.
//
// With MinGW-w64's thread-local storage a variable's storage and the list
// of destructors to run for it are two thread keys, and a thread's keys are
// ended in the order they were made. The storage's key is usually made
// first, so a thread-local vector would be destroyed after its memory had
// gone back to the heap: its destructor frees pointers read from freed
// memory, and the heap is damaged. The Windows half makes the destructors'
// key first, before anything else runs; every program links it (see
// cmake/VastrelOptions.cmake). POSIX systems end thread-local objects before
// their storage, as the language asks.

namespace vastrel::core::platform {

// True when thread-local objects are destroyed before their storage is
// freed on this system (on Windows: once the program has arranged it).
[[nodiscard]] bool threadLocalsEndBeforeTheirStorage() noexcept;

}  // namespace vastrel::core::platform
