#pragma once
// The "Other Mods" screen: a saved game played with other mods that change
// the game than those in force. It lists the differences and offers to read
// the data set again with the game's own mods (or with none) and then load
// the game, to open the Mods screen, or to go back. Nothing is read before
// its first frame, and coming back from the Mods screen makes a new one, so
// that the check runs again with the mods then in force.

#include "client/classic/front/front_screen.h"

#include <filesystem>
#include <memory>

namespace vastrel::client::classic {

// Cancel goes to the screen the factory makes (empty: the title screen).
[[nodiscard]] std::unique_ptr<FrontScreen> makeSavedGameModsScreen(std::filesystem::path path,
                                                                   FrontScreenFactory returnScreen);

}  // namespace vastrel::client::classic
