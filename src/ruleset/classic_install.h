#pragma once
// Finding the player's installed copy of the classic game. The engine ships
// none of its files and reads the installation in place: either the folder
// the player names, or one found through Steam's library folders.

#include "ruleset/steam_registry.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vastrel::ruleset {

// What the search asks of the system, replaceable so that the search order
// can be checked without touching the real environment or registry.
struct InstallSearchSystem {
    // An environment variable as UTF-8; nothing when unset.
    std::function<std::optional<std::string>(char const* name)> environment;
    RegistryReader registry;
    // Steam's usual folders on this system, tried after the registry's.
    std::vector<std::filesystem::path> usualSteamFolders;

    // This process's environment, this system's registry and folders.
    [[nodiscard]] static InstallSearchSystem current();
};

// The folder holding the data-set files if `folder` is an installation: the
// folder itself, its Data folder or the Data folder of its "fcs" folder (any
// letter case), each qualifying when it holds both "Components.txt" and
// "TechArea.txt". The answer is weakly canonical.
[[nodiscard]] std::optional<std::filesystem::path> checkClassicInstall(std::filesystem::path const& folder);

// The Steam folders to search, in order: four under HOME, the registry's,
// the one under "ProgramFiles(x86)", then the usual ones.
[[nodiscard]] std::vector<std::filesystem::path> steamFolders(InstallSearchSystem const& system);

// With a folder given, only that folder is checked: a wrong folder named by
// the player is never replaced by one found elsewhere. Without one, every
// Steam library is tried for the game's folder. Nothing when not found.
[[nodiscard]] std::optional<std::filesystem::path> findClassicInstall(std::filesystem::path const& given,
                                                                     InstallSearchSystem const& system);
[[nodiscard]] std::optional<std::filesystem::path> findClassicInstall(std::filesystem::path const& given);

}  // namespace vastrel::ruleset
