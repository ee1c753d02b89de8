/*
 * Locates the folder that holds the classic data set, either by checking a folder the player gave
 * or by walking Steam's libraries. steamFolders gathers candidates from the environment, the
 * registry and the usual places, steamLibraryFolders turns them into libraries, and the game
 * folder under each library goes through checkClassicInstall until one passes. The existence tests
 * here use the error-code forms of the filesystem calls, so a path that cannot be examined is
 * passed over like an absent one.
 */
#include "ruleset/classic_install.h"

#include "core/build_platform.h"
#include "core/environment.h"
#include "core/text_encoding.h"
#include "ruleset/file_no_case.h"
#include "ruleset/steam_libraries.h"

#include <array>
#include <utility>
#include <system_error>

namespace vastrel::ruleset {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kGameFolder = "Farcourt Saga Gold";
constexpr std::string_view kFlatpakSteam = ".var/app/com.valvesoftware.Steam/.local/share/Steam";

// Without the error code, a path the system refuses to examine would throw and end the whole
// search; here it counts as missing.
bool entryExists(fs::path const& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

// findFileNoCase hands back the plain joined path when nothing matches, so its result still has to
// be tested for existence.
bool holdsDataSet(fs::path const& folder) {
    return entryExists(findFileNoCase(folder, "Components.txt")) && entryExists(findFileNoCase(folder, "TechArea.txt"));
}

// Falls back in steps: links resolved where possible, else an absolute path with its dots removed,
// else the path as it came. It never fails.
fs::path canonicalForm(fs::path const& path) {
    std::error_code ec;
    fs::path canonical = fs::weakly_canonical(path, ec);
    if (!ec) return canonical;
    fs::path absolute = fs::absolute(path, ec);
    return ec ? path : absolute.lexically_normal();
}

// An empty value would make the folders under it relative to wherever the
// program was started, which is never where Steam lives.
std::optional<std::string> nonEmptyVariable(InstallSearchSystem const& system, char const* name) {
    // Calling an empty std::function throws, so a system without an environment reader counts as
    // one with no variables set.
    if (!system.environment) return std::nullopt;
    std::optional<std::string> value = system.environment(name);
    if (value && value->empty()) return std::nullopt;
    return value;
}

}  // namespace

InstallSearchSystem InstallSearchSystem::current() {
    InstallSearchSystem system;
    system.environment = [](char const* name) { return core::environmentVariable(name); };
    system.registry = systemRegistryReader();
    if constexpr (core::kBuildPlatform == core::Platform::Windows) {
        // The 32-bit program folder first, where the store's client installs
        // itself; the folders the system names, else their usual places.
        for (auto const& [variable, usual] : {std::pair{"ProgramFiles(x86)", "C:/Program Files (x86)"},
                                              std::pair{"ProgramFiles", "C:/Program Files"}}) {
            std::optional<std::string> const folder = core::environmentVariable(variable);
            system.usualSteamFolders.push_back(
                (folder && !folder->empty() ? core::pathFromUtf8(*folder) : fs::path(usual)) / "Steam");
        }
    }
    return system;
}

std::optional<fs::path> checkClassicInstall(fs::path const& folder) {
    // A missing "fcs" needs no special case: the inner lookup yields folder/fcs, the outer one
    // folder/fcs/Data, and that fails holdsDataSet. The folder itself comes first and wins over
    // its subfolders.
    std::array<fs::path, 3> const candidates = {
        folder,
        findFileNoCase(folder, "Data"),
        findFileNoCase(findFileNoCase(folder, "fcs"), "Data"),
    };
    for (fs::path const& candidate : candidates)
        if (holdsDataSet(candidate)) return canonicalForm(candidate);
    return std::nullopt;
}

// Nothing is tested for existence and repeats are kept. With current() on Windows, the folder
// under "ProgramFiles(x86)" can appear twice, once from the variable and once from
// usualSteamFolders.
std::vector<fs::path> steamFolders(InstallSearchSystem const& system) {
    std::vector<fs::path> folders;
    if (auto const home = nonEmptyVariable(system, "HOME")) {
        fs::path const base = core::pathFromUtf8(*home);
        folders.push_back(base / ".local/share/Steam");
        folders.push_back(base / ".steam/steam");
        folders.push_back(base / kFlatpakSteam);
        folders.push_back(base / "Library/Application Support/Steam");
    }
    if (auto const registered = steamFolderFromRegistry(system.registry)) folders.push_back(*registered);
    if (auto const programFiles = nonEmptyVariable(system, "ProgramFiles(x86)"))
        folders.push_back(core::pathFromUtf8(*programFiles) / "Steam");
    folders.insert(folders.end(), system.usualSteamFolders.begin(), system.usualSteamFolders.end());
    return folders;
}

std::optional<fs::path> findClassicInstall(fs::path const& given, InstallSearchSystem const& system) {
    // Returns even when the check fails, so the Steam search below runs only for an empty path.
    if (!given.empty()) return checkClassicInstall(given);
    for (fs::path const& library : steamLibraryFolders(steamFolders(system))) {
        if (auto found = checkClassicInstall(library / "steamapps" / "common" / kGameFolder)) return found;
    }
    return std::nullopt;
}

std::optional<fs::path> findClassicInstall(fs::path const& given) {
    return findClassicInstall(given, InstallSearchSystem::current());
}

}  // namespace vastrel::ruleset
