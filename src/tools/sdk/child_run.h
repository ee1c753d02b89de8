#pragma once
// What run and bot end with: the program they built an argument list for,
// started without a shell, waited for as long as it runs, its exit code
// passed on.

#include "core/process.h"

#include <string_view>

namespace vastrel::sdktool {

// The child's exit code; 1 when no code can be had. A child that cannot
// start fails with the starter's text followed by `hint` (status 1).
[[nodiscard]] int runAndWait(core::ChildOptions const& options, std::string_view hint = {});

}  // namespace vastrel::sdktool
