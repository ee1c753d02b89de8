/*
 * Feeds hand-built fault records to describeFault and compares the whole text it returns, so no
 * signal is ever raised. Each table row sets the signal, its code, the error bits, the address and
 * the stack bounds, and one parameterized test turns the row into a record. The text depends on
 * these together: the same address can read as a stack overflow, a plain write or no address at
 * all.
 */
#include "client/crash/crash_fault.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <limits>
#include <string>

namespace vastrel::client {
namespace {

struct FaultCase {
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores.
    char const* name;
    int signal;
    int code;
    // Selects the verb of an access violation: in the table 0x4 gives reading, 0x6 and 0x7
    // writing, 0x14 and 0x15 executing.
    std::uint64_t errorBits;
    std::uintptr_t address;
    // Lowest address, end and guard size. An empty value means the bounds are unknown, so no
    // address can count as a stack overflow.
    StackBounds stack;
    char const* what;
};

// A stack of one MiB at 0x7f0000100000 with a guard page below it.
constexpr StackBounds kStack{0x7f0000100000, 0x7f0000200000, 0x1000};

class DescribeFault : public ::testing::TestWithParam<FaultCase> {};

TEST_P(DescribeFault, NamesTheFaultAndItsSignal) {
    FaultCase const& c = GetParam();
    // The closing 0 is the parameter count, which only the exception records of the Windows table
    // fill.
    FaultRecord const record{c.signal, c.code, c.errorBits, c.address, 0};
    EXPECT_EQ(describeFault(&record, c.stack).view(), c.what);
}

// The guard runs from 0x7f0000100000 - 0x1000 = 0x7f00000ff000 up to, but not including,
// 0x7f0000100000, so 0x7f00000fefff and 0x7f0000100000 are both ordinary writes. In the row with a
// stack at 0x1000 and a guard of 0x10000, an unsigned subtraction would wrap, yet 0x10 must still
// be an overflow. SentByThread puts its address in the guard to show that the code outranks the
// address. Signals or codes without a wording of their own fall back to "exception", and 63,
// having no name, is printed as a number.
INSTANTIATE_TEST_SUITE_P(
    Table, DescribeFault,
    ::testing::Values(
        FaultCase{"Read16", SIGSEGV, SEGV_MAPERR, 0x4, 0x10, kStack, "access violation (SIGSEGV), reading 0x10"},
        FaultCase{"WriteZero", SIGSEGV, SEGV_MAPERR, 0x6, 0x0, kStack, "access violation (SIGSEGV), writing 0x0"},
        FaultCase{"WriteProtected", SIGSEGV, SEGV_ACCERR, 0x7, 0x5555deadb000, {},
                  "access violation (SIGSEGV), writing 0x5555deadb000"},
        FaultCase{"Execute", SIGSEGV, SEGV_MAPERR, 0x14, 0x10, kStack, "access violation (SIGSEGV), executing 0x10"},
        FaultCase{"ExecuteNotWritable", SIGSEGV, SEGV_ACCERR, 0x15, 0x7f0000000000, kStack,
                  "access violation (SIGSEGV), executing 0x7f0000000000"},
        FaultCase{"HighestAddress", SIGSEGV, SEGV_MAPERR, 0x4, std::numeric_limits<std::uintptr_t>::max(), kStack,
                  "access violation (SIGSEGV), reading 0xffffffffffffffff"},
        FaultCase{"Bus", SIGBUS, BUS_ADRERR, 0x4, 0x7f1234560000, kStack,
                  "access violation (SIGBUS), reading 0x7f1234560000"},
        FaultCase{"BusWrite", SIGBUS, BUS_ADRERR, 0x6, 0x7f1234560000, kStack,
                  "access violation (SIGBUS), writing 0x7f1234560000"},
        // The guard page below the stack, its edges, and around it.
        FaultCase{"GuardTop", SIGSEGV, SEGV_ACCERR, 0x6, 0x7f00000ffff8, kStack, "stack overflow (SIGSEGV)"},
        FaultCase{"GuardBottom", SIGSEGV, SEGV_ACCERR, 0x6, 0x7f00000ff000, kStack, "stack overflow (SIGSEGV)"},
        FaultCase{"BelowGuard", SIGSEGV, SEGV_MAPERR, 0x6, 0x7f00000fefff, kStack,
                  "access violation (SIGSEGV), writing 0x7f00000fefff"},
        FaultCase{"StackItself", SIGSEGV, SEGV_ACCERR, 0x6, 0x7f0000100000, kStack,
                  "access violation (SIGSEGV), writing 0x7f0000100000"},
        FaultCase{"GuardWithoutBounds", SIGSEGV, SEGV_ACCERR, 0x6, 0x7f00000ffff8, {},
                  "access violation (SIGSEGV), writing 0x7f00000ffff8"},
        FaultCase{"GuardOfAStackAtTheBottom", SIGSEGV, SEGV_ACCERR, 0x6, 0x10, {0x1000, 0x2000, 0x10000},
                  "stack overflow (SIGSEGV)"},
        FaultCase{"BusInGuardIsNoOverflow", SIGBUS, BUS_ADRERR, 0x6, 0x7f00000ffff8, kStack,
                  "access violation (SIGBUS), writing 0x7f00000ffff8"},
        // Sent by a process: the record holds no address.
        FaultCase{"SentByKill", SIGSEGV, SI_USER, 0x6, 0x10, kStack, "access violation (SIGSEGV)"},
        FaultCase{"SentByThread", SIGSEGV, SI_TKILL, 0x6, 0x7f00000ffff8, kStack, "access violation (SIGSEGV)"},
        FaultCase{"Illegal", SIGILL, ILL_ILLOPN, 0, 0x401000, kStack, "illegal instruction (SIGILL)"},
        FaultCase{"Privileged", SIGILL, ILL_PRVOPC, 0, 0x401000, kStack, "illegal instruction (SIGILL)"},
        FaultCase{"IntegerDivision", SIGFPE, FPE_INTDIV, 0, 0x401000, kStack, "integer division by zero (SIGFPE)"},
        FaultCase{"FloatDivision", SIGFPE, FPE_FLTDIV, 0, 0x401000, kStack, "exception (SIGFPE)"},
        FaultCase{"IntegerOverflow", SIGFPE, FPE_INTOVF, 0, 0x401000, kStack, "exception (SIGFPE)"},
        FaultCase{"Trap", SIGTRAP, TRAP_BRKPT, 0, 0x401000, kStack, "exception (SIGTRAP)"},
        FaultCase{"UnnamedSignal", 63, 1, 0, 0, kStack, "exception (signal 63)"}),
    [](auto const& info) { return std::string(info.param.name); });

// The record may be null, and valid stack bounds must not change the answer.
TEST(DescribeFault, WithoutARecordItIsAnUnknownFault) {
    EXPECT_EQ(describeFault(nullptr, kStack).view(), "an unknown fault");
}

}  // namespace
}  // namespace vastrel::client
