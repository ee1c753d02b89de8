#pragma once
// What a crash report knows of a fault: the signal's record, the bounds of
// the failing thread's stack, and the What line made of them.

#include "client/crash/crash_text.h"

#include <cstddef>
#include <cstdint>

namespace vastrel::client {

// The part of the system's record that names the fault.
// - POSIX: `signal` and its `code` (si_code; 0 or less when a process sent
//   the signal); `errorBits` are the processor's page-fault error code
//   (x86-64: 0x2 a write, 0x10 an instruction fetch), read from the
//   interrupted context; `address` is si_addr.
// - Windows: `code` is the exception code and `signal` 0; when the record
//   held at least two parameters `parameters` is 2, `errorBits` the first
//   (0 reading, 1 writing, 8 executing) and `address` the second.
struct FaultRecord {
    int signal = 0;
    std::int64_t code = 0;
    std::uint64_t errorBits = 0;
    std::uintptr_t address = 0;
    int parameters = 0;
};

// A thread's stack, [lowest, highest), with the guard region of
// `guardBytes` right below it. All zero when not known.
struct StackBounds {
    std::uintptr_t lowest = 0;
    std::uintptr_t highest = 0;
    std::size_t guardBytes = 0;
};

// What the fault handler is given: the record and the interrupted processor
// context (a signal handler's ucontext_t, an exception's CONTEXT). Either may
// be absent.
struct FaultPointers {
    FaultRecord const* record = nullptr;
    void* context = nullptr;
};

inline constexpr std::size_t kWhatLineBytes = 128;

// The text after "What: ": the fault's name and, in parentheses, the
// signal's or the exception code ("access violation (SIGSEGV), reading 0x10",
// "access violation (0xc0000005), reading 0x10"); "an unknown fault" without
// a record. On POSIX an access to the guard region below the given stack is
// a stack overflow. Pure: no system call, no allocation. Each system has its
// own half (platform/).
[[nodiscard]] CrashText<kWhatLineBytes> describeFault(FaultRecord const* record, StackBounds const& stack) noexcept;

}  // namespace vastrel::client
