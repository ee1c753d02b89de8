#pragma once
// From the names a user gives (a mod folder, a .zip, a mod id) to mod
// packages, over the engine's catalog of the mods folder and the mods that
// come with the program.

#include "core/result.h"
#include "mods/catalog.h"
#include "mods/package.h"
#include "tools/sdk/options.h"

#include <string>
#include <string_view>
#include <vector>

namespace vastrel::sdktool {

using ModFolders = mods::ModFolders;
using PackageResult = core::Result<mods::Package, std::string>;
using PackagesResult = core::Result<std::vector<mods::Package>, std::vector<std::string>>;
using LoadedModsResult = core::Result<std::vector<mods::Package>, std::string>;

// The given folder or the user folder's Mods; the bundled folder only while
// bundled mods are enabled.
[[nodiscard]] ModFolders modFolders(std::string_view modsFolder);

// Anything that exists at the name is opened as a package; otherwise a mod
// id is looked up in the catalog.
[[nodiscard]] PackageResult findMod(std::string_view name, Options const& options);
[[nodiscard]] PackageResult findMod(std::string_view name, std::string_view modsFolder);

// The given packages, those named with --mod and what they all require,
// in load order.
[[nodiscard]] PackagesResult resolveMods(std::vector<mods::Package> packages, Options const& options);
[[nodiscard]] PackagesResult resolveMods(std::vector<mods::Package> packages, std::vector<std::string> const& names,
                                         std::string_view modsFolder);

// The engine's own enabling of a requested list.
[[nodiscard]] LoadedModsResult loadMods(std::vector<std::string> const& names, std::string_view modsFolder);

}  // namespace vastrel::sdktool
