#pragma once
// Saved games (.gam): a "VSTLSAVE" container whose payload is the header,
// then the state as a whole "VSTLSTAT" container of its own in a byte block.
// The header can be read without the state, for load lists, the mod checks
// and hosts that look before they load.

#include "core/result.h"
#include "game/codec/saved_game_header.h"
#include "game/codec/validation.h"
#include "game/model/game_state.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace vastrel::game {

class Rules;

struct SavedGame {
    GameState state;
    SavedGameHeader header;
};

// The bytes of a saved game of format 11. The header's turn, empire names
// and mods are taken from the state, so that they always agree with it. Fails
// rather than give a file no reader would take back, when the header or the
// state holds a text above 16 MiB or a list of more than 2^32 - 1 entries.
[[nodiscard]] core::Result<std::vector<std::uint8_t>, std::string> encodeSavedGame(GameState const& state,
                                                                                   SavedGameHeader const& header);
// The same, readable by its owner only: a game whose file holds every
// player's password verifier and orders, such as a play-by-e-mail host's.
[[nodiscard]] core::Result<std::monostate, std::string> savePrivateGameFile(std::filesystem::path const& path,
                                                                            GameState const& state,
                                                                            SavedGameHeader const& header);

// The state and header of a saved game of format 7 to 12, the header's
// format set to the container's; else the container's message or "the saved
// game is corrupt: {}". With a data set, the state is also checked against
// its table sizes, as every state that the engine's rules will read must be.
[[nodiscard]] core::Result<SavedGame, std::string> decodeSavedGame(std::span<std::uint8_t const> bytes);
[[nodiscard]] core::Result<SavedGame, std::string> decodeSavedGame(std::span<std::uint8_t const> bytes,
                                                                   DataSetSizes const& dataSet);

// Encodes and replaces the file whole (through a ".tmp" file): either the
// new file is there or the old one is left as it was. Messages begin with
// the path.
[[nodiscard]] core::Result<std::monostate, std::string> saveGameFile(std::filesystem::path const& path,
                                                                     GameState const& state,
                                                                     SavedGameHeader const& header);

// Reads (at most 1 GiB) and decodes a saved-game file, then empties every
// empire's per-turn lists and tidies the fleets. Older formats are not
// upgraded here: the caller runs upgradeOldState with the header's format.
[[nodiscard]] core::Result<SavedGame, std::string> loadSavedGame(std::filesystem::path const& path);
[[nodiscard]] core::Result<SavedGame, std::string> loadSavedGame(std::filesystem::path const& path,
                                                                 DataSetSizes const& dataSet);

// The header alone. The whole file is read and its checksum tested, but
// nothing after the header is decoded.
[[nodiscard]] core::Result<SavedGameHeader, std::string> readSavedGameHeader(std::filesystem::path const& path);

// Brings a state read from a file of format 10 or older to what format 11
// holds: the planet-size byte of Construct Planet orders becomes the 1-based
// index of the planet size to build. Nothing happens for format 11 or later.
// A state loaded or received to be played then needs
// Rules::refreshColonyDetection as well (colonies whose facilities no longer
// cloak them, and the contacts that brings).
void upgradeOldState(Rules const& rules, GameState& state, std::uint32_t format);

}  // namespace vastrel::game
