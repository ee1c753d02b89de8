#pragma once
// Steam keeps games in library folders, which need not lie under the Steam
// folder itself; each Steam folder lists them in
// "steamapps/libraryfolders.vdf".

#include <filesystem>
#include <string_view>
#include <vector>

namespace vastrel::ruleset {

// The "path" values of a library list, one per line at most, in order, with
// the file's doubled backslashes made "/". Nothing else of the file's
// structure is needed.
[[nodiscard]] std::vector<std::filesystem::path> libraryFoldersInVdf(std::string_view text);

// The Steam folders themselves, then, Steam folder by Steam folder, the
// libraries their lists name. A list that cannot be read adds nothing.
[[nodiscard]] std::vector<std::filesystem::path> steamLibraryFolders(
    std::vector<std::filesystem::path> const& steamFolders);

}  // namespace vastrel::ruleset
