#pragma once
// vastrel-sdk check: one mod's manifest, computer players, rules scripts,
// scenarios, interface files, required mods, data patches and assets, as
// one report of errors and warnings with its summary line.

#include "mods/package.h"
#include "sdk/checks/mod_checks.h"

#include <functional>
#include <span>
#include <string>
#include <vector>

namespace vastrel::sdktool {

// The check of a mod's ui/ folder with the packages it is enabled with.
using InterfaceCheck =
    std::function<sdk::CheckReport(mods::Package const& package, std::span<mods::Package const> enabled)>;

// vastrel-sdk's dispatch installs sdk::checkUiModules; until something is
// installed, and after a null function, the check finds nothing.
void setInterfaceCheck(InterfaceCheck check);

// The whole argument list (program, "check", the rest); the exit status:
// 0 clean or warnings only, 1 errors, 2 usage or no data set.
[[nodiscard]] int cmdCheck(std::vector<std::string> const& arguments);

}  // namespace vastrel::sdktool
