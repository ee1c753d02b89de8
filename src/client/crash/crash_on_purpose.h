#pragma once
// The crash of the crash test (VASTREL_CRASH_TEST).

#include <string_view>

namespace vastrel::client {

// "exception" throws a std::runtime_error ("a test of the crash report")
// that nothing catches; any other value writes to address 0. Never returns.
[[noreturn]] void crashOnPurpose(std::string_view value);

}  // namespace vastrel::client
