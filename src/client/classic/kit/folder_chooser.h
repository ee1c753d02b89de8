#pragma once
// The "Select Directory" popup of the saved-game list: walk the folders,
// type one, go back to the default one, confirm. Its state is the list's.
// A typed folder is only ever tested as a path and, when it is a folder,
// shown or kept; it never reaches a command.

#include "client/classic/kit/saved_game_list.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::client::classic {

// Draws the popup while it is open; the list window calls it every frame
// right after its "Change Directory" button.
void drawFolderChooser(SavedGameList& list, Painter const& painter);
// Moves the chooser to `folder`, made absolute and normalised, and lists
// its sub-folders.
void showChooserFolder(SavedGameList& list, std::filesystem::path const& folder);
// The typed folder, unchanged, when it is an existing folder; otherwise
// none and the message says so.
[[nodiscard]] std::optional<std::filesystem::path> typedChooserFolder(SavedGameList& list);
[[nodiscard]] bool folderNameLess(std::string_view a, std::string_view b);
// The entries of the drive box: on Windows the drives that exist, elsewhere
// the root, the user's home folder and Vastrel's user folder, each once.
[[nodiscard]] std::vector<std::string> chooserDrives();

}  // namespace vastrel::client::classic
