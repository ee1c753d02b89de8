#pragma once
// The Ground Combat window's shared pieces: how many are open (the strategic
// combat window waits while any is) and what a ground combat shows after a
// number of its turns.

#include "game/model/battle_record.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace vastrel::game {
struct GameState;
}

namespace vastrel::client::classic {

class Dialog;
class UiContext;

// Ground combat windows open in the process; main thread only.
[[nodiscard]] std::int32_t groundCombatWindowsOpen() noexcept;

// A ground combat after `shownTurns` of its turns (0: before the first):
// each troop's strength, and the defender's militia.
struct GroundStrengths {
    std::vector<std::int32_t> attackers;
    std::vector<std::int32_t> defenders;
    std::int32_t militia = 0;
};
[[nodiscard]] GroundStrengths groundStrengths(game::BattleRecord::GroundCombat const& combat,
                                              std::int32_t shownTurns);

// The side "Victorious!" is written beside once every turn is shown: 1 the
// attacker, 0 the defender (when no attacker is left), -1 neither.
[[nodiscard]] int groundVictor(game::BattleRecord::GroundCombat const& combat, GroundStrengths const& last);

// One side's panel at `y` of the dialog: its label and badge, then its
// troop designs (others left out) with their strengths and, when `militia`
// is 0 or more, the militia, on a grid of 14 by 2 cells.
void drawGroundSide(UiContext& ui, Dialog const& dialog, game::GameState const& state, std::string_view label,
                    float y, std::int32_t empire, game::UnitStacks const& troops,
                    std::vector<std::int32_t> const& strengths, std::int32_t militia);

}  // namespace vastrel::client::classic
