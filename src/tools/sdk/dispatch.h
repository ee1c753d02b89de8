#pragma once
// What vastrel-sdk does between its command line and a command: the option
// every command shares, the help requests, the data-generator runner and
// the choice of the command.

#include <iosfwd>
#include <string>
#include <vector>

namespace vastrel::sdktool {

// True at start; only the dispatch clears it, on "--no-bundled-mods".
extern bool bundledModsEnabled;

// The whole argument list as UTF-8 (program, command word, the rest); the
// usage and help go to `out`. Returns the exit status.
[[nodiscard]] int runSdk(std::vector<std::string> arguments, std::ostream& out);

}  // namespace vastrel::sdktool
