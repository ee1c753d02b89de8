#pragma once
// The heart of a play-by-e-mail turn on the host: the orders of a folder are
// taken in (see orders_intake.h), passwords of release 0.6 move to the new
// ones their players chose, and the game runs forward with the chosen
// orders: one player's turn of a turn-based game, or a whole simultaneous
// turn. The caller loads and checks the game before and saves it after.

#include "core/result.h"
#include "game/codec/saved_game_header.h"
#include "game/model/game_state.h"
#include "net/box_key.h"
#include "pbem/turn_outcome.h"

#include <filesystem>
#include <string>

namespace vastrel::game {
class Rules;
}

namespace vastrel::net {

// The state changes in place. A missing folder is an error ("{}: no such
// directory"), and so is a file the intake stops at (orders_intake.h): the
// caller then saves nothing. Every other file that is not taken becomes a
// warning and the empire plays as if it had sent nothing.
[[nodiscard]] core::Result<PbemTurnOutcome, std::string> runPbemOrders(
    game::Rules const& rules, game::GameState& state, game::SavedGameHeader const& header,
    std::filesystem::path const& folder, BoxKey const& hostBox, bool allowPasswordMigration,
    bool skipBadOrders = false, std::string const& hostKeyFingerprint = {});

}  // namespace vastrel::net
