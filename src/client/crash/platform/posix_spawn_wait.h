#pragma once
// Starting a program from a signal handler and waiting for it to end.

namespace vastrel::client::platform {

// Starts `program` with `arguments` (null-terminated, the program first),
// the process's environment and no signal blocked, and waits until it ends.
// Nothing is allocated in this process. False when it could not be started.
bool runAndWait(char const* program, char* const* arguments) noexcept;

}  // namespace vastrel::client::platform
