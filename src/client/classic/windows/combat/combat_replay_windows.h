#pragma once
// The makers of the combat replay window and its options window, for the
// window registry (client/classic/mode/make_screen.cpp); each is defined
// with its window.

#include "client/classic/kit/screen.h"

#include <memory>

namespace vastrel::client::classic {

// `args.index`: the battle of the last turn to replay, from 0; the last
// one for -1 or an index the turn did not have.
[[nodiscard]] std::unique_ptr<Screen> makeCombatReplayScreen(ScreenId id, ScreenArgs args);
[[nodiscard]] std::unique_ptr<Screen> makeCombatReplayOptionsScreen(ScreenId id, ScreenArgs args);

}  // namespace vastrel::client::classic
