#pragma once
// The host writes the turn files of a game's new turn: one signed file for
// each empire whose player must act now, its view sealed to the empire's
// password. A turn-based game whose computer players are still to play is
// first played on to the next human's turn, and that advance is saved to the
// game file before any turn file exists, so that the files always show a
// game the host holds.

#include "core/result.h"
#include "game/codec/saved_game_header.h"
#include "game/model/game_state.h"
#include "net/box_key.h"
#include "net/signing_key.h"
#include "pbem/turn_outcome.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vastrel::game {
class Rules;
}

namespace vastrel::net {

struct TurnFilesWritten {
    std::vector<WrittenTurnFile> files;  // in the order written
    // Empires whose views went out in the clear for an old password, and
    // empires that got no file because their password must be reset.
    std::vector<std::string> warnings;
};

// Who gets a turn file, in empire order: none in a game that is over; every
// living human empire in a simultaneous game; in a turn-based game the
// empire whose player turn is under way, when it is a living human.
[[nodiscard]] std::vector<std::uint32_t> turnFileEmpires(game::GameState const& state);

// The refusal when the game's turn files already in the folder were signed
// with another key than `pbemSigning`: new files signed with this one would
// be refused by every player's game, which trusts the game's first key. The
// host has then most likely left out its --host-key. None when no file of
// the game is there or every one is this key's.
[[nodiscard]] std::optional<std::string> turnFilesOfAnotherKey(game::SavedGameHeader const& header,
                                                               std::size_t empireCount,
                                                               std::filesystem::path const& folder,
                                                               SigningKey const& pbemSigning);

// Loads the game (checked against the data set), brings it up to date, plays
// a turn-based game on to its next human player and saves that, then writes
// each turn file atomically into the folder. An empire without a password
// gets its view in the clear; one with a password of release 0.6 only when
// `allowPasswordMigration` (and a warning says so); any other password that
// has no key gets no file and a warning. Errors are those of the load, the
// save or the write that failed; files written before a failure stay.
// Turn files of the game signed with another key stop it before anything
// is written (turnFilesOfAnotherKey).
[[nodiscard]] core::Result<TurnFilesWritten, std::string> writeTurnFiles(game::Rules const& rules,
                                                                         std::filesystem::path const& gamePath,
                                                                         std::filesystem::path const& folder,
                                                                         BoxKey const& pbemBox,
                                                                         SigningKey const& pbemSigning,
                                                                         bool allowPasswordMigration);

}  // namespace vastrel::net
