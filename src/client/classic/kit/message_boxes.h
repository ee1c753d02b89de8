#pragma once
// The boxes of the classic windows and the no-box mode around the "-nd"
// flag (client/app/no_boxes.h): while it is on, a box is a log line instead and
// a popup asked to open is noted as suppressed, so that its window takes
// the path of the box being dismissed. And the keys boxes and dialogs
// answer to, as the classic game read them. Main thread only.

#include <optional>
#include <string_view>

namespace vastrel::client::classic {

// "No box (-nd): " with the title, ": " when both are non-empty, and the
// text, at info level.
void logNoBox(std::string_view title, std::string_view text);

// Opens the Dear ImGui popup `id`; with no boxes logs it and notes its id
// (in the current id stack) as suppressed instead.
void openBox(char const* id);

// True once for a popup that openBox suppressed, looked up in the current
// id stack; false for any other.
[[nodiscard]] bool takeSuppressedBox(char const* id);

// Y yes; N, Escape or Enter no; nothing on the current window's first
// frame or while a text field takes the keyboard. No key repeats.
[[nodiscard]] std::optional<bool> yesNoKeys();
// "Yes" and "No" side by side over the available width, `height` points
// high, or their keys (yesNoKeys): the answer in the frame it is given, No
// when both come at once. Every yes/no box of the in-game windows answers
// through it.
[[nodiscard]] std::optional<bool> yesNoButtons(float height);
// Escape or Enter, but not on the current window's first frame or while a
// text field takes the keyboard.
[[nodiscard]] bool confirmKeys();
// T true (tactical), S false (strategic); nothing on the current window's
// first frame.
[[nodiscard]] std::optional<bool> choiceKeys();

}  // namespace vastrel::client::classic
