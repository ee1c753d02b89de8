#pragma once
// A saved game opened from a front screen: a game that needs other mods goes
// to the screen that says which; any other is opened and started, with its
// history files put back.

#include "client/classic/front/front_screen.h"

#include <filesystem>
#include <optional>
#include <string>

namespace vastrel::client::classic {

// Shown when the menu holds no data set to open a game with.
inline constexpr char const* kNoDataSetToOpen = "No data set is loaded, so no saved game can be opened.";

// Nothing when the game was started or another screen shown; otherwise the
// reason it could not be opened.
[[nodiscard]] std::optional<std::string> openSavedGameFromFront(MenuContext& menu, std::filesystem::path const& path,
                                                                FrontScreenFactory returnScreen);

}  // namespace vastrel::client::classic
