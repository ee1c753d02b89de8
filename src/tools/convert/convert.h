#pragma once
// The whole run of vastrel-convert, apart from the process around it, so
// that tests can run it in memory.

#include "ruleset/classic_install.h"

#include <ostream>
#include <string>
#include <vector>

namespace vastrel::convert {

inline constexpr int kExitDone = 0;         // also after --help, and --compare without differences
inline constexpr int kExitFileFailed = 1;   // a file could not be read, parsed, checked or written
inline constexpr int kExitUsage = 2;        // usage errors, no data set or one that cannot be read
inline constexpr int kExitDifferences = 3;  // --compare found differences

// `arguments` without the program's own name; the installed game is looked
// for through `system` when no folder is given.
[[nodiscard]] int runConvert(std::vector<std::string> const& arguments, std::ostream& out, std::ostream& err,
                             ruleset::InstallSearchSystem const& system);

}  // namespace vastrel::convert
