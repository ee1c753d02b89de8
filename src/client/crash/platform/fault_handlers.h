#pragma once
// The system's side of a fault: the handler that hands it to the report,
// what each thread is given so that its stack overflow can be reported, its
// stack's bounds and the waits of a crash report. POSIX (signals and
// alternate stacks) and Windows (the unhandled-exception filter and the
// stack guarantee) each have their half; the rest of the client never calls
// these system services directly.

#include "client/crash/crash_fault.h"

#include <cstddef>

namespace vastrel::client::platform {

// Called on the failing thread with the fault's record and context; its
// answer is 1 when it wrote the report, 0 when it declined.
using FaultFilter = int (*)(FaultPointers const& pointers) noexcept;

// Makes `filter` the handler of the process's faults (SIGSEGV, SIGBUS,
// SIGILL and SIGFPE; on Windows every structured exception nothing handles).
// When the filter returns the process ends as the fault alone would have
// ended it: its exit status names the signal or the exception code. False
// when the system refuses.
bool installFaultHandlers(FaultFilter filter) noexcept;

// Sets aside, for the calling thread, `bytes` of stack on which its stack
// overflow is handled (an alternate signal stack; on Windows the stack
// guarantee of the system's own). Once per thread. False when the system
// refuses.
bool giveThreadCrashStack(std::size_t bytes) noexcept;

// Runs `report` on a thread of its own with a stack of `bytes` and waits
// for it, when `pointers` is a stack overflow that the system hands over on
// the overflowed stack itself (Windows). False when not needed or when the
// thread cannot be started: the caller reports on this thread then.
bool reportOnFreshStack(FaultPointers const& pointers, void (*report)(FaultPointers const*) noexcept,
                        std::size_t bytes) noexcept;

// The calling thread's stack with its guard region (at least one page on
// POSIX). May allocate (it reads the system's memory map for the main
// thread): for installation, never for the crash path. All zero when the
// system cannot tell.
[[nodiscard]] StackBounds threadStackBounds() noexcept;

// Sleeps for `milliseconds`, resumed after signals; safe in a fault handler.
void sleepMilliseconds(int milliseconds) noexcept;

// The system's name in the report's header: "Linux", "Windows".
[[nodiscard]] std::string_view systemName() noexcept;

}  // namespace vastrel::client::platform
