#pragma once
// When Escape cancels: the menu windows, the setup panels and the pickers of
// the in-game windows all close on it, but only once no field or list took
// the key for itself.

namespace vastrel::client::classic {

// Escape pressed this frame (repeats not counted) with no item active in
// this frame or the previous one.
[[nodiscard]] bool escapeWithNoActiveItem();
// Escape pressed this frame (repeats not counted) with no item active and
// no popup open.
[[nodiscard]] bool cancelKeyPressed();
// Escape pressed this frame (repeats not counted), whatever has the
// keyboard: for a popup whose only field takes the keyboard as it opens.
[[nodiscard]] bool escapePressed();
// This frame's Escape closed something: the three tests above answer false
// for the rest of the frame, so that the window under a popup that closed
// on it keeps open.
void spendEscape();

}  // namespace vastrel::client::classic
