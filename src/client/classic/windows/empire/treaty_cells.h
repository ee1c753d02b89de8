#pragma once
// The text of one cell of the Treaty Grid: the row empire's treaty toward
// the column empire as the viewer may know it.

#include "game/model/ids.h"

#include <string>

namespace vastrel::game {
struct GameState;
}

namespace vastrel::client::classic {

// The treaty's code, with " (D, S)" after Sub and Pro when the row empire
// is the master and " (S, D)" when it is the subordinate; empty on the
// diagonal, for ids that name no empire, without contact, for None or an
// unknown treaty, and for a pair whose treaty the viewer may not see.
[[nodiscard]] std::string treatyCellText(game::GameState const& state, game::EmpireId viewer, game::EmpireId row,
                                         game::EmpireId column);

}  // namespace vastrel::client::classic
