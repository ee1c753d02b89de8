#pragma once
// Where the running program lives, and what the system's programs are called.

#include "core/build_platform.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace vastrel::core {

// The folder that holds the running program (not the program file); empty
// when the system gives no name for it. Programs find files beside themselves
// with it.
[[nodiscard]] std::filesystem::path executablePath();

// The file name of one of the system's programs, given its base name
// ("vastrel"): with ".exe" on Windows, as it is elsewhere.
[[nodiscard]] std::string executableNameFor(Platform platform, std::string_view baseName);
[[nodiscard]] std::string executableName(std::string_view baseName);

}  // namespace vastrel::core
