// The help text every --help of vastrel-server prints.
#pragma once

#include <string_view>

namespace vastrel::server {

[[nodiscard]] std::string_view usageText() noexcept;

// The usage text on standard output, flushed.
void printUsage();

}  // namespace vastrel::server
