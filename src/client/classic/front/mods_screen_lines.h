#pragma once
// The Mods screen's text lines: wrapped at the pane's edge, drawn as text
// only (mods write these words, never format strings) and recorded for
// lessons and scripts. Private to the sources of the Mods and Other Mods
// screens.

#include <imgui.h>

#include <string_view>

namespace vastrel::client::classic {

inline constexpr ImU32 kModsGrey = IM_COL32(160, 160, 160, 255);
inline constexpr ImU32 kModsRed = IM_COL32(255, 115, 102, 255);
inline constexpr ImU32 kModsAmber = IM_COL32(255, 217, 115, 255);
inline constexpr ImU32 kModsGreen = IM_COL32(115, 229, 128, 255);

// One wrapped line in the colour; the last item is its text.
void modsLine(std::string_view text, ImU32 colour);
// A heading, then on the same line the text; the last item is the text.
void headedLine(std::string_view heading, ImU32 headingColour, std::string_view text, ImU32 colour);
// An empty line of the font's height.
void spacingLine();

}  // namespace vastrel::client::classic
