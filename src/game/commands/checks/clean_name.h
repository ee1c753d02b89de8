#pragma once
// The one tidy-up of a name that a player typed (a design, a fleet, a ship, a
// queue or colony type...). Names travel in saved games, turn files and over
// the network and are shown in fixed-width lists, so every command that takes
// a name stores it through here.

#include <cstddef>
#include <string>
#include <string_view>

namespace vastrel::game {

inline constexpr std::size_t kCleanNameMaxBytes = 128;

// Drops control characters (below 32, and 127) and byte sequences that are
// not valid UTF-8, trims spaces at both ends and cuts the text to at most
// kCleanNameMaxBytes bytes without splitting a character.
[[nodiscard]] std::string cleanName(std::string_view text);

}  // namespace vastrel::game
