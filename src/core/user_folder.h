#pragma once
// Which folder holds the user's files (settings, saved games, logs, mods,
// history, keys). In order of precedence: the folder named by
// VASTREL_USER_DIR; "userdata" beside the program of a portable copy (one
// with "portable.txt" beside it); the system's place for per-user data.

#include "core/build_platform.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace vastrel::core {

enum class UserFolderKind : std::uint8_t { EnvironmentVariable = 0, Portable = 1, System = 2 };

struct ResolvedUserFolder {
    std::filesystem::path path;  // never checked for existence here
    UserFolderKind kind = UserFolderKind::System;

    friend bool operator==(ResolvedUserFolder const&, ResolvedUserFolder const&) = default;
};

// Gives the system's user-data folder, or the empty path when it has none.
using SystemFolderProvider = std::function<std::filesystem::path()>;

// Reads an environment variable by name; no value when it is not set.
using EnvironmentReader = std::function<std::optional<std::string>(std::string_view name)>;

// The choice itself, from the value of VASTREL_USER_DIR, the program folder
// and the provider. An empty VASTREL_USER_DIR counts as unset; a set one is
// used as given (not created, checked or made absolute). With no system
// folder, the choice falls back to "userdata" in the current folder.
[[nodiscard]] ResolvedUserFolder chooseUserFolder(std::optional<std::string> const& environmentValue,
                                                  std::filesystem::path const& programFolder,
                                                  SystemFolderProvider const& provider);

// The choice from this process's environment and program folder. Nothing is
// cached: a change of portability shows at the next call.
[[nodiscard]] ResolvedUserFolder resolveUserFolder(SystemFolderProvider const& provider);

// The console programs' user folder (not created here).
[[nodiscard]] std::filesystem::path userFolder();

// The system's place for per-user data on this build, joined with "Vastrel";
// empty when the variables it needs are unset or empty.
[[nodiscard]] std::filesystem::path systemUserFolder();

// The same for any platform, reading variables through `reader` (an empty
// reader finds none): APPDATA on Windows; HOME/Library/Application Support on
// macOS; XDG_DATA_HOME, else HOME/.local/share, on Linux.
[[nodiscard]] std::filesystem::path systemUserFolderFor(Platform platform, EnvironmentReader const& reader);

// "VASTREL_USER_DIR", "portable" or "system" ("?" for any other value), as
// the Settings window's Files page shows how the folder was chosen.
[[nodiscard]] std::string_view userFolderKindName(UserFolderKind kind) noexcept;

}  // namespace vastrel::core
