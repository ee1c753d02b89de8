#pragma once
// The folder the saved-game lists open in, shared by the front screens and
// the in-game load window for the life of the program: it follows the
// saved-games folder setting until the user browses elsewhere.

#include <filesystem>

namespace vastrel::client::classic {

// The folder in force, which the lists and their folder chooser read and
// change. Main thread only.
[[nodiscard]] std::filesystem::path& savedGameListFolder();

// The same rule on a given saved-games folder (what the one above is made
// of, apart for tests).
struct SavedGameListFolder {
    std::filesystem::path inForce;
    std::filesystem::path seen;  // the saved-games folder of the previous call

    std::filesystem::path& follow(std::filesystem::path const& savedGames);
};

}  // namespace vastrel::client::classic
