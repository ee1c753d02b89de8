#pragma once
// The key chords a lesson step may let the player press: "F12", "Ctrl+L",
// "Shift+Ctrl+PageDown".

#include <string_view>

namespace vastrel::learn {

// Any run of the modifiers "Ctrl+", "Shift+" and "Alt+" (in any order, even
// repeated) before one key: "A" to "Z", "0" to "9" or a key name such as
// "Enter", "PageDown" or "F1" to "F12". Case counts.
[[nodiscard]] bool isKeyChord(std::string_view text) noexcept;

}  // namespace vastrel::learn
