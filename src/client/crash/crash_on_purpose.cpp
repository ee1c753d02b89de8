#include "client/crash/crash_on_purpose.h"

#include <cstdint>
#include <cstdlib>
#include <stdexcept>

namespace vastrel::client {
namespace {

// Kept where the compiler cannot see its value, so that the write below is a
// real store to address 0 rather than code the optimiser replaced.
std::uintptr_t volatile gAddressZero = 0;

// The sanitizers would stop at the null pointer themselves: the test is of
// the fault.
[[gnu::no_sanitize("address", "undefined")]] void writeToAddressZero() {
    *reinterpret_cast<std::int32_t volatile*>(gAddressZero) = 1;
}

}  // namespace

void crashOnPurpose(std::string_view value) {
    if (value == "exception") throw std::runtime_error("a test of the crash report");
    writeToAddressZero();
    std::abort();
}

}  // namespace vastrel::client
