#pragma once
// What the Graphics and Controls pages draw alike: their colours, section
// headings, the shared note and the save at the end of a frame.

#include <imgui.h>

#include <string_view>

namespace vastrel::client::pages {

inline constexpr ImVec4 kHeadingColour{0.44f, 0.61f, 1.0f, 1.0f};
inline constexpr ImVec4 kNoteColour{1.0f, 0.85f, 0.45f, 1.0f};
inline constexpr ImVec4 kSuggestionColour{1.0f, 0.7f, 0.4f, 1.0f};

// The width of combo boxes and sliders, before the UI scale.
inline constexpr float kControlWidth = 300;

// Spacing, the heading in the heading colour, a separator line.
void sectionHeading(char const* text);

// A text in a colour, drawn as it is (never as a format).
void colouredText(ImVec4 const& colour, std::string_view text);

// The page state's note in the note colour when there is one, also as a UI
// item under its text, so that scripts can wait for it.
void drawNote(std::string_view note);

// A tooltip with the text while the pointer is over the last item.
void tooltipOver(char const* text);

// The local x where text wraps: `width` points right of the cursor, or the
// right edge of the room left when that comes first.
[[nodiscard]] float wrapAt(float width);

// A check box whose label wraps at wrapAt(`width`) instead of running off
// the page; a click on the label flips it too. The box is recorded under
// the label.
bool wrappedCheckbox(char const* label, bool& value, float width);

// Saves the client settings when the frame changed them; a file that cannot
// be written leaves the change in memory (saveSettings logs why).
void saveWhen(bool changed);

}  // namespace vastrel::client::pages
