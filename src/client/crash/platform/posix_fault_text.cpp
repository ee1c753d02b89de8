/*
 * Words the "What:" line for a POSIX fault from the signal, its code, the address and the stack
 * bounds, for example "access violation (SIGSEGV), writing 0x0". It only reads its arguments and
 * fills a fixed-size text, so it can run inside the fault handler.
 */
#include "client/crash/crash_fault.h"

#include <csignal>

namespace vastrel::client {
namespace {

// x86-64 page-fault error code bits.
constexpr std::uint64_t kWriteBit = 0x2;
constexpr std::uint64_t kInstructionFetchBit = 0x10;

std::string_view signalName(int signal) noexcept {
    switch (signal) {
        case SIGSEGV: return "SIGSEGV";
        case SIGBUS: return "SIGBUS";
        case SIGILL: return "SIGILL";
        case SIGFPE: return "SIGFPE";
        case SIGABRT: return "SIGABRT";
        case SIGTRAP: return "SIGTRAP";
        case SIGSYS: return "SIGSYS";
        // An empty name makes describeFault print the number instead, as in "signal 15".
        default: return {};
    }
}

bool inGuardBelow(StackBounds const& stack, std::uintptr_t address) noexcept {
    // Unknown bounds are all zero and never count as an overflow.
    if (stack.lowest == 0 || stack.highest <= stack.lowest) return false;
    // Clamped at 0, since the unsigned subtraction would wrap round. With `lowest` 0x10000 and a
    // guard of 0x1000, addresses 0xf000 to 0xffff match and 0x10000 does not.
    std::uintptr_t const guardStart = stack.lowest > stack.guardBytes ? stack.lowest - stack.guardBytes : 0;
    return address >= guardStart && address < stack.lowest;
}

}  // namespace

CrashText<kWhatLineBytes> describeFault(FaultRecord const* record, StackBounds const& stack) noexcept {
    CrashText<kWhatLineBytes> text;
    if (record == nullptr) {
        text.append("an unknown fault");
        return text;
    }
    // POSIX: the fault signals by name. A signal that a process sent (kill, raise) carries no fault address.
    bool const fault = record->code > 0;
    bool const access = record->signal == SIGSEGV || record->signal == SIGBUS;
    // A SIGSEGV sent by a process has no address to compare with the guard, so it is reported as
    // an access violation.
    bool const overflow = fault && record->signal == SIGSEGV && inGuardBelow(stack, record->address);

    if (overflow) text.append("stack overflow");
    else if (access) text.append("access violation");
    else if (record->signal == SIGILL) text.append("illegal instruction");
    else if (record->signal == SIGFPE && record->code == FPE_INTDIV) text.append("integer division by zero");
    else text.append("exception");

    text.append(" (");
    if (std::string_view const name = signalName(record->signal); !name.empty()) {
        text.append(name);
    } else {
        text.append("signal ");
        text.appendDecimal(record->signal);
    }
    text.append(")");

    // The address is added only for a real access fault; for an overflow it would merely point
    // into the guard.
    if (access && fault && !overflow) {
        // Tested before the write bit, so an instruction fetch is named as such whatever the other
        // bits say.
        if ((record->errorBits & kInstructionFetchBit) != 0) text.append(", executing ");
        else if ((record->errorBits & kWriteBit) != 0) text.append(", writing ");
        else text.append(", reading ");
        text.appendHex(record->address);
    }
    return text;
}

}  // namespace vastrel::client
