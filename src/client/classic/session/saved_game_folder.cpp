/*
 * Keeps one path for the whole program and updates it on each call before handing out a reference
 * to it.
 */
#include "client/classic/session/saved_game_folder.h"

#include "client/classic/session/history_files.h"

namespace vastrel::client::classic {

std::filesystem::path& SavedGameListFolder::follow(std::filesystem::path const& savedGames) {
    // An `inForce` that differs from `seen` was changed through the returned reference, so a new
    // setting leaves it alone.
    if (inForce.empty() || (inForce == seen && savedGames != seen)) inForce = savedGames;
    seen = savedGames;
    return inForce;
}

std::filesystem::path& savedGameListFolder() {
    static SavedGameListFolder folder;
    return folder.follow(savedGamesFolder());
}

}  // namespace vastrel::client::classic
