/*
 * Answers every request to open a saved game with the same fixed text, using none of its
 * arguments.
 */
#include "client/classic/open_saved_from_front.h"

namespace vastrel::client::classic {

std::optional<std::string> openSavedGameFromFront(MenuContext& /*menu*/, std::filesystem::path const& /*path*/,
                                                  FrontScreenFactory /*returnScreen*/) {
    return std::string(kOpeningSavedGamesLater);
}

}  // namespace vastrel::client::classic
