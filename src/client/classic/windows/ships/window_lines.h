#pragma once
// The lines of text the order and name windows draw between their widgets:
// wrapped at the region's edge, in their colour, and tagged under their text
// so that lessons and input scripts find them.

#include <imgui.h>

#include <string_view>

namespace vastrel::client::classic {

class UiContext;

// Hints and empty-list messages.
inline constexpr ImVec4 kHintColour{0.55F, 0.62F, 0.72F, 1.0F};
inline constexpr ImVec4 kLabelColour{0.4902F, 0.6235F, 1.0F, 1.0F};

void taggedLine(UiContext& ui, std::string_view text, ImVec4 colour);
inline void hintLine(UiContext& ui, std::string_view text) { taggedLine(ui, text, kHintColour); }

}  // namespace vastrel::client::classic
