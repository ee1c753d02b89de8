#pragma once
// The whole run of vastrel-datacheck, apart from the process around it, so
// that tests can run it in memory.

#include "ruleset/classic_install.h"

#include <ostream>
#include <string>
#include <vector>

namespace vastrel::datacheck {

inline constexpr int kExitClean = 0;     // no errors (also after --help)
inline constexpr int kExitErrors = 1;    // the data set has errors, or could not be read at all
inline constexpr int kExitNoDataSet = 2; // usage errors, no data set found

// `arguments` without the program's own name; the installed game is looked
// for through `system` when no folder is given.
[[nodiscard]] int runDataCheck(std::vector<std::string> const& arguments, std::ostream& out, std::ostream& err,
                               ruleset::InstallSearchSystem const& system);

}  // namespace vastrel::datacheck
