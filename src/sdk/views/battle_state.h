#pragma once
// The combat state a tactical script is shown for its side's phase of a
// round: where the battle is, the round, the order of the sides' phases,
// every piece with its figures and weapons, and the planets and obstacles.
//
// The battle keeps no sight of its own per side, so a cloaked piece of
// another owner is shown blanked to the asking side: it keeps its place in
// the list (orders name pieces by index), its "id", "kind", "alive" and
// "cloaked" (true), and nothing else: "type" and the ids are null, the
// links to other pieces ("leader", "group", "formation", "seek_target",
// "launcher", "carrier", "drone_target") -1, "position" {"x": -1, "y": -1},
// off the map, and the figures zero, false or empty. It has no "objects"
// entry. A game whose computer players see everything shows every piece
// whole.

#include "game/model/ids.h"
#include "game/turn/piece_view.h"
#include "script/value.h"

#include <cstddef>

namespace vastrel::sdk {

struct BattleStateFor {
    game::EmpireId side;         // the empire whose phase it is
    bool seesEverything = false;  // GameOptions::ai_sees_everything
};

// {"location", "round", "rounds_max", "phase_order", "pieces", "objects"}.
[[nodiscard]] script::Value encodeBattleState(game::combat::TacticalView const& view, BattleStateFor asking);

// The 42-key piece map of the piece at `index`.
[[nodiscard]] script::Value encodeBattlePiece(std::size_t index, game::combat::PieceView const& piece);
// The same map with only "id", "kind", "alive" and "cloaked" told.
[[nodiscard]] script::Value encodeHiddenBattlePiece(std::size_t index, game::combat::PieceView const& piece);

}  // namespace vastrel::sdk
