#pragma once
// The client's main function: the crash-message mode, the options from the
// settings, the input scripts and the command line, the log, the crash
// handlers and crash test, the computer players and the host for external
// bots, then the App; afterwards the players and the bot host go, in that
// order. The program's SDL_main is this function over its arguments.

#include <string>
#include <vector>

namespace vastrel::client {

// The exit status of an unattended run (input script, screenshot, no
// screen) that otherwise went well but in which a rules mod's scripts did
// not load or one of its functions failed.
inline constexpr int kRulesFailedExitCode = 4;

// `arguments` as UTF-8, the program first; gives the process's exit code.
[[nodiscard]] int clientMain(std::vector<std::string> const& arguments);

}  // namespace vastrel::client
