#pragma once
// What the system says about itself: the text of an error code, the local
// time and the file of the running program.

#include <ctime>
#include <optional>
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

// `time` in the calendar of the user's time zone; nothing when the system
// cannot tell. Safe from any thread.
[[nodiscard]] std::optional<std::tm> localCalendarTime(std::time_t time) noexcept;

// The running program's file as the system names it; empty when the system
// cannot tell.
[[nodiscard]] std::string runningExecutableFile();

}  // namespace vastrel::core::platform
