#pragma once
// The colours of the colony windows' widgets, as Dear ImGui takes them.

#include <imgui.h>

namespace vastrel::client::classic::colony_colours {

// Refusals and failures; "(Obsolete)".
inline constexpr ImVec4 kError{1.0F, 0.55F, 0.35F, 1.0F};
// Plain status texts, "No longer known", a design's hull name.
inline constexpr ImVec4 kNotice{0.55F, 0.62F, 0.72F, 1.0F};
// The design report's headings.
inline constexpr ImVec4 kHeading{0.44F, 0.61F, 1.0F, 1.0F};

inline constexpr ImU32 kMapBackground = IM_COL32(2, 5, 12, 255);
inline constexpr ImU32 kMapBorder = IM_COL32(44, 79, 158, 255);
inline constexpr ImU32 kMapGrid = IM_COL32(16, 34, 74, 204);
inline constexpr ImU32 kMapWarpLine = IM_COL32(72, 104, 168, 229);
inline constexpr ImU32 kExploredSystem = IM_COL32(200, 208, 220, 255);
inline constexpr ImU32 kUnexploredSystem = IM_COL32(80, 88, 102, 255);
// The selected system's ring and dot; the ring's alpha pulses.
inline constexpr ImU32 kSelection = IM_COL32(255, 208, 64, 255);

}  // namespace vastrel::client::classic::colony_colours

namespace vastrel::client::classic {

// "No longer known" in the notice colour, recorded as a UI item for input
// scripts.
void noLongerKnown();

}  // namespace vastrel::client::classic
