#pragma once
// The other empires the player's empire knows of, as the windows that list
// empires to choose from offer them.

#include "game/model/ids.h"

#include <vector>

namespace vastrel::game {
struct GameState;
}

namespace vastrel::client::classic {

class UiContext;

// The other living empires `empire` is in contact with, in empire order;
// none for an empire the state lacks.
[[nodiscard]] std::vector<game::EmpireId> empiresInContact(game::GameState const& state, game::EmpireId empire);

// empiresInContact of the session's empire; none without a session.
[[nodiscard]] std::vector<game::EmpireId> metEmpires(UiContext const& ui);

}  // namespace vastrel::client::classic
