#pragma once
// The top-level Python modules of one folder of a mod (its rules' scripts/,
// its interface's ui/): what the engine imports, each module's files below
// reached only through it.

#include "mods/package.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::sdk {

// Each <folder><name>.py and each package <folder><name>/__init__.py whose
// name is a Python name, once, in byte order. `folder` ends in '/'.
[[nodiscard]] std::vector<std::string> topModuleNames(std::span<mods::PackageFile const> files,
                                                      std::string_view folder);

}  // namespace vastrel::sdk
