/*
 * Places a fixed-size panel in the middle of the classic layout and opens a bare ImGui window
 * exactly over it; the rectangle stays in classic units until beginCentredPanel scales it for the
 * screen.
 */
#include "client/classic/windows/combat/centred_panel.h"

#include "client/classic/kit/painter.h"

#include <imgui.h>

namespace vastrel::client::classic {

ClassicRect centredPanelRect(float width, float height) {
    ClassicLayout const& layout = classicLayout(smallScreenLayout());
    // Half the spare width goes on each side: a 300 wide panel on an 800 wide layout runs from 250
    // to 550.
    float const x = (layout.width - width) / 2;
    float const y = (layout.height - height) / 2;
    return ClassicRect{x, y, x + width, y + height};
}

bool beginCentredPanel(Painter const& painter, char const* name, ClassicRect const& rect) {
    float const s = painter.uiScale();
    ImGui::SetNextWindowPos(painter.toScreen(rect.left, rect.top), ImGuiCond_Always);
    ImGui::SetNextWindowSize(ImVec2((rect.right - rect.left) * s, (rect.bottom - rect.top) * s), ImGuiCond_Always);
    ImGuiWindowFlags const flags = ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove |
                                   ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoScrollWithMouse |
                                   ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings |
                                   ImGuiWindowFlags_NoNav | ImGuiWindowFlags_NoBackground | painter.windowFlags;
    // Begin reads both styles, so they are pushed before it and popped straight after, leaving the
    // caller's contents unaffected.
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0);
    bool const shown = ImGui::Begin(name, nullptr, flags);
    ImGui::PopStyleVar(2);
    return shown;
}

}  // namespace vastrel::client::classic
