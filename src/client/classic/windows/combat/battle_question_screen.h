#pragma once
// The strategic and ground combat windows as far as a turn needs them: opened
// for the waiting battle question (kWaitingSpaceBattle, kWaitingGroundBattle)
// the window answers it with no empire fighting tactically and closes, so
// that a turn with a battle always goes on; opened for anything else it is
// the kind's placeholder.

#include "client/classic/kit/screen.h"

#include <memory>

namespace vastrel::client::classic {

[[nodiscard]] std::unique_ptr<Screen> makeBattleQuestionScreen(ScreenId id, ScreenArgs args);

}  // namespace vastrel::client::classic
