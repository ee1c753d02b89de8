/*
 * Runs describeFault over records that carry a Windows exception code in place of a signal, and
 * compares the full text. The code picks the wording and is repeated in lowercase hex, while the
 * parameters add the kind of access and the address only for codes that describe one.
 */
#include "client/crash/crash_fault.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace vastrel::client {
namespace {

struct ExceptionCase {
    char const* name;
    std::uint32_t code;
    // With 0 here the access and address mean nothing: the text must end after the code, not claim
    // "reading 0x0".
    int parameters;
    // 0 is worded as reading and 8 as executing; another value, such as 1 or 3, counts as writing.
    std::uint64_t access;  // the first parameter
    std::uintptr_t address;
    char const* what;
};

class DescribeException : public ::testing::TestWithParam<ExceptionCase> {};

TEST_P(DescribeException, NamesTheExceptionAndItsCode) {
    ExceptionCase const& c = GetParam();
    // Signal 0 leaves the exception code to decide the text, and the empty stack bounds below play
    // no part in these cases.
    FaultRecord const record{0, c.code, c.access, c.address, c.parameters};
    EXPECT_EQ(describeFault(&record, {}).view(), c.what);
}

// The StackOverflow row passes two parameters and an address on purpose, so a check of the
// parameter count alone would wrongly append "writing 0x1000".
INSTANTIATE_TEST_SUITE_P(
    Table, DescribeException,
    ::testing::Values(
        ExceptionCase{"Read16", 0xC0000005u, 2, 0, 0x10, "access violation (0xc0000005), reading 0x10"},
        ExceptionCase{"WriteZero", 0xC0000005u, 2, 1, 0x0, "access violation (0xc0000005), writing 0x0"},
        ExceptionCase{"Execute", 0xC0000005u, 2, 8, 0x7ff6deadb000,
                      "access violation (0xc0000005), executing 0x7ff6deadb000"},
        ExceptionCase{"OtherAccessIsAWrite", 0xC0000005u, 2, 3, 0x20, "access violation (0xc0000005), writing 0x20"},
        ExceptionCase{"PageError", 0xC0000006u, 2, 0, 0x4000, "page error (0xc0000006), reading 0x4000"},
        ExceptionCase{"AccessWithoutParameters", 0xC0000005u, 0, 0, 0, "access violation (0xc0000005)"},
        ExceptionCase{"IllegalInstruction", 0xC000001Du, 0, 0, 0, "illegal instruction (0xc000001d)"},
        ExceptionCase{"ArrayBounds", 0xC000008Cu, 0, 0, 0, "array bounds exceeded (0xc000008c)"},
        ExceptionCase{"DivideByZero", 0xC0000094u, 0, 0, 0, "integer division by zero (0xc0000094)"},
        ExceptionCase{"Privileged", 0xC0000096u, 0, 0, 0, "privileged instruction (0xc0000096)"},
        // Parameters of a code that is no access say nothing of one.
        ExceptionCase{"StackOverflow", 0xC00000FDu, 2, 1, 0x1000, "stack overflow (0xc00000fd)"},
        ExceptionCase{"GccException", 0x20474343u, 0, 0, 0, "C++ exception (GCC) (0x20474343)"},
        ExceptionCase{"OtherCompilersException", 0xE06D7363u, 0, 0, 0, "C++ exception (Visual C++) (0xe06d7363)"},
        ExceptionCase{"Unknown", 0x40010005u, 0, 0, 0, "exception (0x40010005)"}),
    [](::testing::TestParamInfo<ExceptionCase> const& info) { return std::string(info.param.name); });

TEST(DescribeException, WithoutARecordTheFaultIsUnknown) {
    EXPECT_EQ(describeFault(nullptr, {}).view(), "an unknown fault");
}

}  // namespace
}  // namespace vastrel::client
