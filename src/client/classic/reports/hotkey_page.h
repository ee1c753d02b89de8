#pragma once
// The Hotkeys topic of the Help window: the game's keys in six groups. Keys
// no setting changes are fixed rows; the rest are read from the bindings
// each time, so a key rebound in the Settings window shows here at once.

#include "client/input/key_actions.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vastrel::client::classic {

class UiContext;

using HotkeyRow = std::pair<std::string, std::string>;  // keys, action

// The groups' names, in their order; a group's number is its place here.
inline constexpr std::array<std::string_view, 6> kHotkeyGroups{
    "All Windows",          "Main Window - Commands",  "Main Window - Orders 1",
    "Main Window - Orders 2", "Main Window - Selection", "Tactical Combat",
};

// The rows of group `group` (0 to 5) under `bindings`, top to bottom; none
// for any other number. The bound order actions are split over the two
// order groups, the larger half first.
[[nodiscard]] std::vector<HotkeyRow> hotkeyGroupRows(int group, KeyBindings const& bindings);
// The same under the client settings' current bindings.
[[nodiscard]] std::vector<HotkeyRow> hotkeyGroupRows(int group);

// The group's name and its two-column table into the current window (the
// Help window's details pane).
void drawHotkeyPage(UiContext& ui, int group);

}  // namespace vastrel::client::classic
