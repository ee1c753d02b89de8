/*
 * Wraps a Dear ImGui modal in two style pushes that stay in force while the caller draws its
 * contents. They are made before the popup begins and taken back by the end function, or at once
 * when the popup is not open. A caller therefore ends only a popup that reported true.
 */
#include "client/classic/kit/centred_popup.h"

#include "client/classic/kit/classic_layout.h"
#include "client/classic/kit/classic_palette.h"
#include "client/classic/kit/list_widgets.h"
#include "client/classic/kit/painter.h"

#include <imgui.h>

namespace vastrel::client::classic {
namespace {

// Must equal the number of style variables pushed below, since both ways out pop this many.
constexpr int kStyleCount = 2;
constexpr ImGuiWindowFlags kFlags = ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove |
                                    ImGuiWindowFlags_NoCollapse;

}  // namespace

bool beginCentredPopup(Painter const& painter, char const* title, float width) {
    ClassicLayout const& layout = classicLayout(smallScreenLayout());
    float const s = painter.uiScale();
    // The pivot of one half on both axes places the window's centre, not its corner, on the point,
    // so the automatic height needs no reckoning here.
    ImGui::SetNextWindowPos(painter.toScreen(layout.width * 0.5f, layout.height * 0.5f), ImGuiCond_Always,
                            ImVec2(0.5f, 0.5f));
    // A height of 0 leaves ImGui to fit the window to its contents.
    ImGui::SetNextWindowSize(ImVec2(width * s, 0), ImGuiCond_Always);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(10 * s, 10 * s));
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(6 * s, 4 * s));
    if (ImGui::BeginPopupModal(title, nullptr, kFlags)) {
        ImVec2 const min = ImGui::GetWindowPos();
        ImVec2 const size = ImGui::GetWindowSize();
        outlineRect(painter.scale, painter.pixelsPerPoint, ImGui::GetWindowDrawList(), min,
                    ImVec2(min.x + size.x, min.y + size.y), kFrameInnerColor);
        return true;
    }
    // ImGui wants no EndPopup after a false begin, but the styles were already pushed and would
    // leak into later windows.
    ImGui::PopStyleVar(kStyleCount);
    return false;
}

void endCentredPopup() {
    ImGui::EndPopup();
    ImGui::PopStyleVar(kStyleCount);
}

}  // namespace vastrel::client::classic
