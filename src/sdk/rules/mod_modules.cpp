/*
 * Derives a folder's importable top-level module names from the package's file paths.
 */
#include "sdk/rules/mod_modules.h"

#include "mods/names.h"

#include <algorithm>

namespace vastrel::sdk {

std::vector<std::string> topModuleNames(std::span<mods::PackageFile const> files, std::string_view folder) {
    std::vector<std::string> names;
    for (mods::PackageFile const& file : files) {
        std::string_view const path = file.relPath;
        if (!path.starts_with(folder) || !path.ends_with(".py")) continue;
        std::string_view const rest = path.substr(folder.size());
        std::size_t const slash = rest.find('/');
        std::string_view name;
        if (slash == std::string_view::npos) {
            // Cutting three bytes cannot underflow: the folder ends in '/', so the ".py" lies
            // wholly in rest.
            name = rest.substr(0, rest.size() - 3);
        } else if (rest.substr(slash + 1) == "__init__.py") {
            // With folder "scripts/", "scripts/pkg/__init__.py" gives "pkg", while
            // "scripts/pkg/sub/__init__.py" is skipped.
            name = rest.substr(0, slash);
        } else {
            continue;
        }
        // A module a.py beside a package a/ gives the name once.
        if (!mods::isPythonName(name) || std::find(names.begin(), names.end(), name) != names.end()) continue;
        names.emplace_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace vastrel::sdk
