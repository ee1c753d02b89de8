#pragma once
// The few operating-system services the core needs, in one place, so the
// rest of the engine never calls the system directly. Every function here is
// safe to call from a crash handler: none allocates or locks.

#include <cstddef>
#include <cstdint>
#include <filesystem>

namespace vastrel::core::platform {

// A file descriptor on POSIX systems, a HANDLE on Windows; -1 is "none"
// on both (INVALID_HANDLE_VALUE is -1 as a pointer).
using FileHandle = std::intptr_t;
inline constexpr FileHandle kNoFile = -1;

// A path in the system's own spelling, as std::filesystem::path::c_str()
// gives it: bytes on POSIX systems, UTF-16 on Windows.
using NativePath = std::filesystem::path::value_type const*;

// Creates or truncates a file for writing (0644, close-on-exec; not
// inherited by children). Other processes may read, rename or delete it
// while it is open. Returns kNoFile on failure.
FileHandle createFileForWriting(NativePath path) noexcept;
void closeFile(FileHandle file) noexcept;

// Writes all bytes, in calls of at most 2^30 bytes. Stops at the first call
// that fails or writes nothing; returns the number of bytes written.
std::size_t writeAll(FileHandle file, void const* data, std::size_t size) noexcept;

// Standard error as a handle for writeAll (unbuffered).
FileHandle standardError() noexcept;

// Nanoseconds of the system's monotonic clock.
std::int64_t monotonicNanoseconds() noexcept;

}  // namespace vastrel::core::platform
