// vastrel-server: the dispatch of the command line to its commands.
#pragma once

#include <span>
#include <string>

namespace vastrel::server {

// The arguments after the program's name; the exit code.
[[nodiscard]] int run(std::span<std::string const> arguments);

[[nodiscard]] int runPasswordVerifier(std::span<std::string const> arguments);

// Installs the default computer players, runs, and turns a password key
// that cannot be computed into exit code 1.
[[nodiscard]] int serverMain(std::span<std::string const> arguments);

// Exit codes shared by every command.
inline constexpr int kExitDone = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitCannotStart = 2;

}  // namespace vastrel::server
