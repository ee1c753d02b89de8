#pragma once
// Watching, ending and releasing a started child (see posix_spawn.h), and
// reading the parent's environment.
//
// A child stays a zombie until released, even once its exit is known: while
// it does, its process id (and so its process group id) cannot be taken by
// another process, and ending its group cannot reach a stranger.

#include <optional>
#include <string>
#include <vector>

namespace vastrel::core::platform {

// The exit code of a child that has ended, without reaping it; no value while
// it runs or when the system cannot say. A child ended by a signal reports
// 128 plus the signal's number, as the shell does.
[[nodiscard]] std::optional<int> exitCodeIfEnded(int pid);

// Waits until the child ends, at most `timeoutMs` milliseconds (for ever when
// negative), and returns its exit code; no value when the time ran out or the
// wait failed. `pidFd` may be -1 (the wait then polls).
[[nodiscard]] std::optional<int> waitForExit(int pid, int pidFd, int timeoutMs);

// Kills the child's whole process group (or the child alone when it has none)
// with SIGKILL. Call only before release.
void killChild(int pid, bool ownGroup) noexcept;

// Reaps the child if it has ended and closes its wait descriptor.
void releaseChild(int pid, int pidFd) noexcept;

// The parent's environment as "NAME=value" entries, in the system's order.
[[nodiscard]] std::vector<std::string> environmentEntries();

}  // namespace vastrel::core::platform
