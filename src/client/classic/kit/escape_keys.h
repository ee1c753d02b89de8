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

}  // namespace vastrel::client::classic
