#pragma once
// What the classic mode's own boxes share: where a point of the classic
// screen lies in the window, their window flags, their widths under the
// text size, the turn's progress, and whether any popup is open. Internal to the classic mode's
// files.

#include "client/classic/mode/classic_mode_object.h"

#include <imgui.h>

#include <algorithm>
#include <cstdint>
#include <optional>

namespace vastrel::client {

// A point of the classic screen in window points.
inline ImVec2 screenPoint(ClassicViewport const& viewport, float x, float y) {
    return ImVec2(viewport.originX + x * viewport.scale, viewport.originY + y * viewport.scale);
}

inline constexpr ImGuiWindowFlags kBoxFlags = ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove |
                                              ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_AlwaysAutoResize |
                                              ImGuiWindowFlags_NoNav;
inline constexpr ImGuiWindowFlags kFixedBoxFlags = kBoxFlags & ~ImGuiWindowFlags_AlwaysAutoResize;

// A larger text size widens a box; a smaller one never narrows it.
inline float widened(float width, float textScale) { return width * std::max(1.0f, textScale); }

// The share of a turn job done, 0 to 1; 0 while the job names no total.
inline float progressFraction(std::uint32_t done, std::uint32_t total) {
    if (total == 0) return 0;
    return std::clamp(static_cast<float>(done) / static_cast<float>(total), 0.0f, 1.0f);
}

// A box centred on the classic screen, `width` classic pixels wide but
// widened by the text size, its height following the content.
void placeCentredBox(ClassicViewport const& viewport, float width, float textScale);

// "Yes" and "No" side by side, each half the width and at least 28 classic
// pixels high, or the yes/no keys: the answer, none while there is none.
[[nodiscard]] std::optional<bool> yesNoButtons(float scale);

inline bool anyPopupOpen() {
    return ImGui::IsPopupOpen("", ImGuiPopupFlags_AnyPopupId | ImGuiPopupFlags_AnyPopupLevel);
}

}  // namespace vastrel::client
