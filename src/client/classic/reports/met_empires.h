#pragma once
// The other empires the player's empire knows of, as the windows that list
// empires to choose from offer them.

#include "game/model/ids.h"

#include <vector>

namespace vastrel::client::classic {

class UiContext;

// The other living empires the session's empire has met, in empire order;
// none without a session.
[[nodiscard]] std::vector<game::EmpireId> metEmpires(UiContext const& ui);

}  // namespace vastrel::client::classic
