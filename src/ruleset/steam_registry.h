#pragma once
// Where the Steam client recorded its folder in the Windows registry. The
// reading itself is a function object, so that the search for the classic
// installation can be run with a registry of the caller's making (tests,
// other systems); the system's reader answers nothing where there is no
// registry.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace vastrel::ruleset {

enum class RegistryHive { CurrentUser, LocalMachine };

// A string value (REG_SZ only) of a key as UTF-8; nothing when the key or
// value is absent, of another type, or longer than 1023 UTF-16 units.
using RegistryReader =
    std::function<std::optional<std::string>(RegistryHive hive, std::string_view key, std::string_view value)>;

// The registry of this system; on systems without one it never answers.
[[nodiscard]] RegistryReader systemRegistryReader();

// The first non-empty of: the user's "SteamPath", then the machine's
// "InstallPath" under the 32-bit view, then the machine's own "InstallPath".
[[nodiscard]] std::optional<std::filesystem::path> steamFolderFromRegistry(RegistryReader const& registry);
[[nodiscard]] std::optional<std::filesystem::path> steamFolderFromRegistry();

}  // namespace vastrel::ruleset
