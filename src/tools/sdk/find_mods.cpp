/*
 * Turns the names a user gives into mod packages and widens a set of packages with what it
 * requires. findMod opens an existing path directly and turns to a scan of the mod folders only
 * for a mod id. resolveMods runs findMod on each name, walks the requirements of everything
 * gathered so far, and hands the whole set to mods::orderMods. loadMods takes another road: it
 * passes the names to mods::enableMods and folds the problems into one text.
 */
#include "tools/sdk/find_mods.h"

#include "core/executable.h"
#include "core/text_encoding.h"
#include "core/user_folder.h"
#include "mods/enable.h"
#include "mods/names.h"
#include "tools/sdk/dispatch.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>

namespace vastrel::sdktool {
namespace {

std::filesystem::path cacheFolder() { return mods::modCacheFolder(core::userFolder()); }

mods::Catalog catalogFor(ModFolders const& folders) { return mods::scanModFolders(folders, cacheFolder()); }

bool hasId(std::vector<mods::Package> const& packages, std::string_view id) {
    return std::any_of(packages.begin(), packages.end(),
                       [&](mods::Package const& package) { return package.manifest.id == id; });
}

}  // namespace

ModFolders modFolders(std::string_view modsFolder) {
    ModFolders folders;
    folders.modsFolder =
        modsFolder.empty() ? mods::modsFolder(core::userFolder()) : core::pathFromUtf8(std::string(modsFolder));
    // While bundled mods are disabled, bundledFolder keeps its default value.
    if (bundledModsEnabled) folders.bundledFolder = mods::bundledModsFolder(core::executablePath());
    return folders;
}

PackageResult findMod(std::string_view name, std::string_view modsFolder) {
    std::filesystem::path const path = core::pathFromUtf8(std::string(name));
    std::error_code error;
    // The path is tried first, so a folder in the current directory wins over a catalog mod whose
    // id is spelled the same. symlink_status does not follow links, so even a dangling link counts
    // as existing and goes to readPackage.
    if (std::filesystem::symlink_status(path, error).type() != std::filesystem::file_type::not_found && !error)
        return mods::readPackage(path, cacheFolder());
    // A name that cannot be an id is reported as a missing path, and the folders are not scanned.
    if (!mods::isModId(name)) return PackageResult::failure(fmt::format("{}: no such mod folder or .zip", name));
    ModFolders const folders = modFolders(modsFolder);
    mods::Catalog const catalog = catalogFor(folders);
    if (mods::Package const* found = mods::findPackage(catalog, name)) {
        // The catalog only lists archives; the command uses this one.
        mods::Package package = *found;
        // Unpacking works on a copy because the catalog is const.
        if (auto const unpacked = mods::unpackListed(package); !unpacked) return PackageResult::failure(unpacked.error());
        return PackageResult::success(std::move(package));
    }
    return PackageResult::failure(fmt::format("no mod '{}' in {}", name, mods::modFoldersText(folders)));
}

PackageResult findMod(std::string_view name, Options const& options) {
    return findMod(name, optionValue(options, "mods-dir", ""));
}

PackagesResult resolveMods(std::vector<mods::Package> packages, std::vector<std::string> const& names,
                           std::string_view modsFolder) {
    std::vector<mods::Package> extra;
    std::vector<std::string> errors;
    for (std::string const& name : names) {
        PackageResult found = findMod(name, modsFolder);
        if (found) {
            extra.push_back(std::move(found).value());
        } else {
            // Bad names and failed unpackings are gathered rather than returned at once, so one
            // run reports them together.
            errors.push_back(found.error());
        }
    }

    // Copies: the stack holds what is still to be looked at, the found list
    // owns what the catalog supplied.
    std::vector<mods::Package> stack(packages.begin(), packages.end());
    stack.insert(stack.end(), extra.begin(), extra.end());
    std::vector<mods::Package> dependencies;
    // Filled at the first requirement the known packages do not meet; when there is none, this
    // loop scans no folder.
    std::optional<mods::Catalog> catalog;
    while (!stack.empty()) {
        // Taken out by value before the pop: the loop below pushes onto the same stack, which
        // would invalidate a reference into it.
        mods::Package const top = std::move(stack.back());
        stack.pop_back();
        for (auto const& requirement : top.manifest.requirements) {
            std::string const& id = requirement.modId;
            // This check also ends cycles. If a given A requires B and B requires A, B is added
            // once, and B's own requirement finds A already in packages. Only ids are compared
            // here, not the required version range.
            if (hasId(extra, id) || hasId(packages, id) || hasId(dependencies, id)) continue;
            if (!catalog) catalog.emplace(catalogFor(modFolders(modsFolder)));
            // An id the catalog lacks adds no error here; the set goes on to orderMods without it.
            if (mods::Package const* found = mods::findPackage(*catalog, id)) {
                mods::Package package = *found;
                if (auto const unpacked = mods::unpackListed(package); !unpacked) {
                    errors.push_back(unpacked.error());
                    continue;
                }
                // Recorded as found before it is moved onto the stack, where its own requirements
                // will be looked at.
                dependencies.push_back(package);
                stack.push_back(std::move(package));
            }
        }
    }
    if (!errors.empty()) return PackagesResult::failure(std::move(errors));

    // The candidates go to orderMods as named mods first, then dependencies, then the given
    // packages.
    std::vector<mods::Package> candidates = std::move(extra);
    for (mods::Package& package : dependencies) candidates.push_back(std::move(package));
    for (mods::Package& package : packages) candidates.push_back(std::move(package));
    return mods::orderMods(std::move(candidates));
}

PackagesResult resolveMods(std::vector<mods::Package> packages, Options const& options) {
    std::vector<std::string> names;
    if (auto const found = options.values.find("mod"); found != options.values.end()) names = found->second;
    return resolveMods(std::move(packages), names, optionValue(options, "mods-dir", ""));
}

LoadedModsResult loadMods(std::vector<std::string> const& names, std::string_view modsFolder) {
    mods::EnabledMods enabled = mods::enableMods(mods::EnableRequest{names, modFolders(modsFolder), {}, cacheFolder()});
    if (enabled) return LoadedModsResult::success(std::move(enabled).value());
    std::string text = "the mods could not be loaded:";
    // Each problem gets its own line, indented by two spaces under the heading.
    for (std::string const& problem : enabled.error()) {
        text += "\n  ";
        text += problem;
    }
    return LoadedModsResult::failure(std::move(text));
}

}  // namespace vastrel::sdktool
