#pragma once
// The Controls page's table of keys: every built-in action under its group's
// heading, then the mods' actions under their mod's name, each with a button
// per slot that starts that slot's capture.

#include "client/input/key_actions.h"
#include "client/settings/settings.h"
#include "client/settings_pages/settings_pages.h"

#include <optional>
#include <string_view>

namespace vastrel::client {

// The binding in force of the mod action with that id (its choice, else
// its suggestion when free), over the run's mod actions; nothing when none
// has the id.
[[nodiscard]] std::optional<KeyBinding> resolvedModBinding(Settings const& settings, std::string_view id);

// The table "##keys" for one frame, filling the rest of the page. A button
// pressed moves the capture to its slot.
void drawKeyTable(SettingsPageState& state, Settings const& settings, float scale);

}  // namespace vastrel::client
