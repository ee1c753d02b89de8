#pragma once
// The colours every classic window draws with, as Dear ImGui colours
// (opaque unless said otherwise).

#include <imgui.h>

namespace vastrel::client::classic {

// Labels (labelValue, the combat status labels).
inline constexpr ImU32 kLabelColor = IM_COL32(125, 159, 255, 255);
inline constexpr ImU32 kHeadingColor = IM_COL32(192, 192, 192, 255);
inline constexpr ImU32 kGreyTextColor = IM_COL32(160, 160, 160, 255);
// The window frame's outer line, title box, content and button-column
// boxes; its inner lines; its fill.
inline constexpr ImU32 kFrameOuterColor = IM_COL32(79, 101, 162, 255);
inline constexpr ImU32 kFrameInnerColor = IM_COL32(100, 126, 199, 255);
inline constexpr ImU32 kWindowFillColor = IM_COL32(0, 0, 0, 255);
// Dialog titles and status values.
inline constexpr ImU32 kTitleTextColor = IM_COL32(255, 255, 255, 255);
// A classic button's frame and label.
inline constexpr ImU32 kButtonIdleColor = IM_COL32(97, 123, 194, 255);
inline constexpr ImU32 kButtonHoveredColor = IM_COL32(108, 138, 220, 255);
inline constexpr ImU32 kButtonPressedColor = IM_COL32(125, 159, 255, 255);
// A disabled button's frame and label, and an empty slot's outline.
inline constexpr ImU32 kDisabledColor = IM_COL32(45, 45, 45, 255);
inline constexpr ImU32 kCheckBoxColor = IM_COL32(160, 160, 160, 255);
// Drawn in place of a missing tick picture.
inline constexpr ImU32 kTickOnColor = IM_COL32(80, 220, 90, 255);
inline constexpr ImU32 kTickOffColor = IM_COL32(90, 90, 90, 255);
inline constexpr ImU32 kMineralsColor = IM_COL32(70, 101, 204, 255);
inline constexpr ImU32 kOrganicsColor = IM_COL32(0, 128, 0, 255);
inline constexpr ImU32 kRadioactivesColor = IM_COL32(255, 0, 0, 255);
inline constexpr ImU32 kUnknownEmpireColor = IM_COL32(200, 200, 200, 255);
// Marks the current empire in the combat status strip.
inline constexpr ImU32 kCurrentEmpireColor = IM_COL32(255, 255, 0, 255);

}  // namespace vastrel::client::classic
