#pragma once
// The signals of a fault, the alternate stacks their handler runs on, and
// the waits of a crash report, on a POSIX system. The rest of the client
// never calls these system services directly.

#include "client/crash/crash_fault.h"

#include <cstddef>

namespace vastrel::client::platform {

// Called on the failing thread with the fault's record and context; its
// answer (whether it wrote a report) changes nothing here.
using FaultFilter = int (*)(FaultPointers const& pointers) noexcept;

// Makes `filter` the handler of SIGSEGV, SIGBUS, SIGILL and SIGFPE, run on
// the thread's alternate signal stack when it has one. When the filter
// returns, the signal's default action is restored and the signal raised
// again, so the process ends as the fault alone would have ended it and its
// exit status names the signal. False when the system refuses one of them.
bool installFaultHandlers(FaultFilter filter) noexcept;

// Gives the calling thread an alternate signal stack of `bytes`, with an
// inaccessible page below it, for the rest of the thread's life: the
// handler of a stack overflow has no stack of its own to run on otherwise.
// False when the system refuses.
bool giveThreadSignalStack(std::size_t bytes) noexcept;

// The calling thread's stack with its guard region (at least one page).
// May allocate (it reads the system's memory map for the main thread): for
// installation, never for the crash path. All zero when the system cannot
// tell.
[[nodiscard]] StackBounds threadStackBounds() noexcept;

// Sleeps for `milliseconds`, resumed after signals; safe in a signal handler.
void sleepMilliseconds(int milliseconds) noexcept;

}  // namespace vastrel::client::platform
