#pragma once
// The stack walk of a crash report. POSIX: the C library's
// backtrace, the modules through the dynamic loader; Windows: the unwind
// data of each module and the system's module list. Nothing here allocates
// once primeStackWalk has run, so it may run in a signal handler.

#include "client/crash/crash_fault.h"

#include <cstddef>
#include <cstdint>

namespace vastrel::client::platform {

// Loads what the walk needs (the C library loads its unwinder on the first
// walk), so that nothing is loaded at crash time.
void primeStackWalk() noexcept;

// Room for a module's path converted from the system's UTF-16 (Windows).
inline constexpr std::size_t kModulePathBytes = 260;

struct ModuleLocation {
    char const* file = nullptr;  // the path the loader knows it by
    std::uintptr_t base = 0;     // the address it is loaded at
    // The program itself, whose path the loader takes from the command
    // line's first argument: a report shows the name kept at installation.
    bool mainProgram = false;
    // Where a system that names modules in UTF-16 puts the path `file`
    // points to; empty when it does not convert or fit.
    char converted[kModulePathBytes] = {};
};

// The loaded module that holds `address`; false when it lies in none.
bool moduleOf(std::uintptr_t address, ModuleLocation& out) noexcept;

// Up to `capacity` code addresses of the stack, innermost first: of the
// interrupted code when `signalContext` (a signal handler's ucontext_t, an
// exception's CONTEXT) is given, else beginning with the caller of this function. An interrupted address outside every
// module (a call through a bad function pointer) has no unwind data: it is
// taken as a leaf whose return address lies at the stack pointer, read only
// when it lies within `stack`; the context is changed in place to resume the
// walk there (the process ends after a report, so nothing resumes from it).
// A walk that faults on a broken frame stops there with what it found.
[[nodiscard]] std::size_t stackFrames(void* signalContext, StackBounds const& stack, std::uintptr_t* frames,
                                      std::size_t capacity) noexcept;

// Called first by the fault handler: when a walk of this thread faulted,
// resumes that walk's end and does not return (POSIX; the Windows walk
// reads only memory it checked).
void leaveFaultedWalk() noexcept;

}  // namespace vastrel::client::platform
