#pragma once
// What a crash report knows of a fault: the signal's record, the bounds of
// the failing thread's stack, and the What line made of them.

#include "client/crash/crash_text.h"

#include <cstddef>
#include <cstdint>

namespace vastrel::client {

// The part of a signal's record that names the fault. `errorBits` are the
// processor's page-fault error code (x86-64: 0x2 a write, 0x10 an
// instruction fetch), read from the interrupted context.
struct FaultRecord {
    int signal = 0;
    int code = 0;  // si_code; 0 or less when a process sent the signal
    std::uint64_t errorBits = 0;
    std::uintptr_t address = 0;  // si_addr
};

// A thread's stack, [lowest, highest), with the guard region of
// `guardBytes` right below it. All zero when not known.
struct StackBounds {
    std::uintptr_t lowest = 0;
    std::uintptr_t highest = 0;
    std::size_t guardBytes = 0;
};

// What the signal handler is given: the record and the interrupted processor
// context (the handler's ucontext_t). Either may be absent.
struct FaultPointers {
    FaultRecord const* record = nullptr;
    void* context = nullptr;
};

inline constexpr std::size_t kWhatLineBytes = 128;

// The text after "What: ": the fault's name and, in parentheses, the
// signal's ("access violation (SIGSEGV), reading 0x10"); "an unknown fault"
// without a record. An access to the guard region below the given stack is a
// stack overflow. Pure: no system call, no allocation.
[[nodiscard]] CrashText<kWhatLineBytes> describeFault(FaultRecord const* record, StackBounds const& stack) noexcept;

}  // namespace vastrel::client
