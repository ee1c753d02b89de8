// The play-by-e-mail commands of vastrel-server: a new game, one processed
// turn, a player's empty orders, the description of a file and the turn
// files of a saved game written again.
#pragma once

#include "core/result.h"
#include "pbem/turn_outcome.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace vastrel::server {

// The arguments after the command's word; the exit code.
[[nodiscard]] int pbemNew(std::span<std::string const> arguments);
[[nodiscard]] int pbemProcess(std::span<std::string const> arguments);
[[nodiscard]] int pbemOrders(std::span<std::string const> arguments);
[[nodiscard]] int pbemInfo(std::span<std::string const> arguments);
[[nodiscard]] int pbemTurnFiles(std::span<std::string const> arguments);

// "Send {path} to empire {n}{, player NAME}." per turn file on standard output.
void printSendLines(std::span<net::WrittenTurnFile const> files, std::span<std::string const> playerNames);

// --turn-files (or the turn-files command's --out) when given, else the game
// file's folder, else ".".
[[nodiscard]] std::filesystem::path turnFilesFolder(std::string const& given, std::filesystem::path const& gamePath);

// The empires of "--reset-passwords", counted from 0: numbers from 1 that fit
// in 32 bits, split at ','; a ',' at the very end adds nothing. The first bad
// piece gives "--reset-passwords: '{}' is not an empire number".
[[nodiscard]] core::Result<std::vector<std::uint32_t>, std::string> parseResetList(std::string const& text);

// "human", "computer" or "neutral".
[[nodiscard]] std::string_view empireKindName(std::uint8_t kind);

}  // namespace vastrel::server
