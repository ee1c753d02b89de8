#pragma once
// A saved game opened from a front screen. Until saved games can be opened
// this seam only says so, and the calling screen shows the reason.

#include "client/classic/front_screen.h"

#include <filesystem>
#include <optional>
#include <string>

namespace vastrel::client::classic {

inline constexpr char const* kOpeningSavedGamesLater = "Opening saved games is not available yet.";

// Nothing when the game was started or another screen shown; otherwise the
// reason it could not be opened.
[[nodiscard]] std::optional<std::string> openSavedGameFromFront(MenuContext& menu, std::filesystem::path const& path,
                                                                FrontScreenFactory returnScreen);

}  // namespace vastrel::client::classic
