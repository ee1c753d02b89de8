#include "client/stand_in_settings.h"

#include <imgui.h>

namespace vastrel::client {

void drawStandInSettings(StandInSettings& window, AppControl* app, float scale) {
    if (!window.open) return;
    // Asked before the pages draw: the key that ends a capture is the
    // capture's, not the window's.
    bool const capturing = window.pages.capturing();
    ImGui::SetNextWindowPos(ImVec2(20 * scale, 20 * scale), ImGuiCond_Appearing);
    ImGui::SetNextWindowSize(ImVec2(760 * scale, 560 * scale), ImGuiCond_Appearing);
    bool keepOpen = true;
    if (ImGui::Begin("Settings", &keepOpen, ImGuiWindowFlags_NoCollapse)) {
        if (ImGui::BeginTabBar("##pages")) {
            if (app != nullptr && ImGui::BeginTabItem("Graphics")) {
                drawGraphicsSettingsPage(window.pages, *app, scale);
                ImGui::EndTabItem();
            }
            if (ImGui::BeginTabItem("Controls")) {
                drawControlsSettingsPage(window.pages, scale);
                ImGui::EndTabItem();
            }
            ImGui::EndTabBar();
        }
        if (!capturing && ImGui::IsWindowFocused(ImGuiFocusedFlags_RootAndChildWindows) &&
            ImGui::IsKeyPressed(ImGuiKey_Escape, false)) {
            keepOpen = false;
        }
    }
    ImGui::End();
    if (!keepOpen) window = StandInSettings{};
}

}  // namespace vastrel::client
