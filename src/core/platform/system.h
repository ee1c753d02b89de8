#pragma once
// What the system says about itself: the text of an error code and the file
// of the running program.

#include <string>

namespace vastrel::core::platform {

// The calling thread's last error code (errno).
[[nodiscard]] int lastErrorCode() noexcept;

// The code lastErrorCode gives for an error number of the system's own
// interface (Windows: GetLastError's and WSAGetLastError's; on POSIX
// systems errno, given back as it is).
[[nodiscard]] int systemErrorCode(unsigned long systemError) noexcept;

// The system's sentence for an error code as it gives it, or empty when it
// has none.
[[nodiscard]] std::string errorMessage(int code);

// The running program's file as the system names it; empty when the system
// cannot tell.
[[nodiscard]] std::string runningExecutableFile();

}  // namespace vastrel::core::platform
