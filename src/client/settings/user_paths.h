#pragma once
// The client's user folder and the paths in it. The folder follows the
// core's one rule (VASTREL_USER_DIR, a portable copy, the system folder), so
// the client, the server and the modding tool share host_key.txt and
// known_hosts.txt; the Files page shows how it was chosen with
// core::userFolderKindName.

#include "core/user_folder.h"

#include <filesystem>
#include <string_view>

namespace vastrel::client {

using UserFolderChoice = core::ResolvedUserFolder;

// The system's place for the client's data, the provider the core's rule is
// given: on Linux the console programs' own folder (core::systemUserFolder),
// elsewhere the windowing library's preference path of "Vastrel"; empty
// when there is none.
[[nodiscard]] std::filesystem::path prefFolder();

// The user folder as the rule chooses it now, created (with its parents)
// when missing; a failure to create it is left for the readers and writers
// of its files to meet. Nothing is cached.
[[nodiscard]] UserFolderChoice userFolderChoice();
[[nodiscard]] std::filesystem::path userFolder();

// "settings.toml" in the user folder.
[[nodiscard]] std::filesystem::path settingsPath();

// The folder of saved games: "saves" in the user folder when `configured`
// is empty, else the user folder joined with it (an absolute text stands for
// itself), lexically normalised. Neither checked nor created.
[[nodiscard]] std::filesystem::path savesFolder(std::filesystem::path const& userFolder, std::string_view configured);

}  // namespace vastrel::client
