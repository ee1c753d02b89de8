/*
 * Builds the line that says what happened from a fault record: a name, the code in hexadecimal
 * and, for memory faults, the kind of access and the address. Names come from a fixed table, and
 * the stack bounds play no part here.
 */
#include "client/crash/crash_fault.h"

#include <cstdint>
#include <string_view>

namespace vastrel::client {
namespace {

struct ExceptionName {
    std::uint32_t code;
    std::string_view name;
};

// Windows: the structured exceptions by code.
constexpr ExceptionName kNames[] = {
    {0x20474343u, "C++ exception (GCC)"},  // the code of the unwinder the program's exceptions use
    {0xC0000005u, "access violation"},
    {0xC0000006u, "page error"},
    {0xC000001Du, "illegal instruction"},
    {0xC000008Cu, "array bounds exceeded"},
    {0xC0000094u, "integer division by zero"},
    {0xC0000096u, "privileged instruction"},
    {0xC00000FDu, "stack overflow"},
    {0xE06D7363u, "C++ exception (Visual C++)"},
};

constexpr std::uint32_t kAccessViolation = 0xC0000005u;
constexpr std::uint32_t kPageError = 0xC0000006u;

// The kind of access in an access violation's first parameter.
constexpr std::uint64_t kReading = 0;
constexpr std::uint64_t kExecuting = 8;

}  // namespace

CrashText<kWhatLineBytes> describeFault(FaultRecord const* record, StackBounds const&) noexcept {
    CrashText<kWhatLineBytes> text;
    if (record == nullptr) {
        text.append("an unknown fault");
        return text;
    }
    // The record holds 64 bits; cut back to 32 to compare with the table's codes.
    auto const code = static_cast<std::uint32_t>(record->code);
    // Kept for a code without a row in the table; the hexadecimal code that follows still
    // identifies it.
    std::string_view name = "exception";
    for (ExceptionName const& known : kNames)
        if (known.code == code) name = known.name;
    text.append(name);
    text.append(" (");
    text.appendHex(code);
    text.append(")");
    // Needs both parameters, since one gives the access and the other the address. With
    // 0xC0000005, errorBits 0 reads, 8 executes, and another value such as 1 counts as writing.
    if ((code == kAccessViolation || code == kPageError) && record->parameters >= 2) {
        if (record->errorBits == kReading) text.append(", reading ");
        else if (record->errorBits == kExecuting) text.append(", executing ");
        else text.append(", writing ");
        text.appendHex(record->address);
    }
    return text;
}

}  // namespace vastrel::client
