#pragma once
// The names of play-by-e-mail files: a stem made of the game's name, safe
// in any file system, and the names of an empire's turn and orders files.

#include "game/codec/saved_game_header.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace vastrel::net {

// ASCII letters, digits and '-' are kept; every other byte (each byte of a
// non-ASCII character too) becomes '_'; "game" for an empty name.
[[nodiscard]] std::string fileNameStem(std::string_view name);

// "{stem}_{empire + 1, at least two digits}.turn": Gold Rush! and empire 0
// give "Gold_Rush__01.turn".
[[nodiscard]] std::string turnFileName(game::SavedGameHeader const& header, std::uint32_t empire);

// The same with ".plr": the name of the empire's orders file and draft.
[[nodiscard]] std::string ordersFileName(game::SavedGameHeader const& header, std::uint32_t empire);

}  // namespace vastrel::net
