#pragma once
// The box that tells the user where the crash report is. On POSIX a failed
// process cannot be trusted to drive a window: the program is started again
// with "--crash-message=LOGPATH" and waited for. On Windows the system's
// message box is shown by the failing process itself, from a text made at
// installation.

#include <filesystem>

namespace vastrel::client::platform {

// Prepares, at installation (it may allocate), what showing the box needs.
// False when it cannot be shown (the program's path is unknown, or a text
// does not fit its static storage).
bool prepareCrashBox(std::filesystem::path const& logPath);

// Shows the prepared box and waits until it is closed; nothing when it was
// not prepared. Allocates nothing: it runs on the crash path.
void showCrashBox() noexcept;

}  // namespace vastrel::client::platform
