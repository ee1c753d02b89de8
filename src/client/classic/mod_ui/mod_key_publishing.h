#pragma once
// The mods' keyboard actions: which the enabled mods offer (their orders,
// then their panels and empire pages that suggest a key, mod by mod in load
// order), published once per build of the mods' interface for the Controls
// page and the main window, with each suggested key that cannot be used
// written to the log; and whether an action's key went down this frame.
// Main thread only.

#include "client/input/mod_key_action.h"

#include <string_view>
#include <vector>

namespace vastrel::game {
class Rules;
}

namespace vastrel::client::classic {

// The actions of the rules' enabled mods, in load order.
[[nodiscard]] std::vector<ModKeyAction> modKeyActions(game::Rules const& rules);

// Brings the published actions up to date with the rules' mods; cheap when
// nothing changed, so callers may call it every frame. Each build of the
// mods' interface publishes once and logs the unused suggestions again.
void publishModKeyActions(game::Rules const& rules);

// The key (or the alternative) of the first published action with that id
// went down in this frame. The bindings are worked out once a frame, so a
// key changed on the Controls page counts from the next one. Needs a Dear
// ImGui frame.
[[nodiscard]] bool modKeyActionPressed(std::string_view id);

}  // namespace vastrel::client::classic
