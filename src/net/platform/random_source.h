#pragma once
// The system's source of random bytes, the only one the program draws on.

#include <cstddef>

namespace vastrel::net::platform {

// Fills at most `length` bytes and returns how many, or -1 when the call
// failed (errno EINTR: ask again). Waits until the system's pool is ready
// rather than returning weak bytes.
long systemRandom(void* buffer, std::size_t length, unsigned flags) noexcept;

// The call's name, for the message when it fails.
[[nodiscard]] char const* systemRandomName() noexcept;

}  // namespace vastrel::net::platform
