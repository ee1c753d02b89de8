#pragma once
// The argument value a rules mod's hook functions get: one map per hook
// point, its keys in a fixed order. Things are given by id, which scripts
// look up when they run; the destroyed vehicle, the battle and the message
// are written in full, since they may be gone by then. Building never fails.

#include "game/turn/rules_hooks.h"
#include "game/turn/turn_context.h"
#include "script/value.h"
#include "sdk/views/perspective.h"

namespace vastrel::sdk {

// `wholeView` writes the destroyed vehicle; it must see the whole game.
[[nodiscard]] script::Value hookArgumentsValue(Perspective const& wholeView, game::TurnContext const& context,
                                               game::RulesHook hook, game::RulesHookArgs const& args);

}  // namespace vastrel::sdk
