#include "client/stand_in_settings.h"

#include "client/script/ui_items.h"

#include <imgui.h>

namespace vastrel::client {
namespace {

// Dear ImGui names a tab to its hook before the tab is an item, so scripts
// find the tabs through the registry.
bool pageTab(char const* label) {
    bool const open = ImGui::BeginTabItem(label);
    script::recordLastItem(label);
    return open;
}

}  // namespace

void drawStandInSettings(StandInSettings& window, AppControl* app, float scale) {
    if (!window.open) return;
    // Asked before the pages draw: the key that ends a capture is the
    // capture's, not the window's.
    bool const capturing = window.pages.capturing();
    // All of the screen but a margin, over the stand-in's own window.
    float const margin = 20 * scale;
    ImVec2 const screen = ImGui::GetIO().DisplaySize;
    ImGui::SetNextWindowPos(ImVec2(margin, margin), ImGuiCond_Appearing);
    ImGui::SetNextWindowSize(ImVec2(screen.x - 2 * margin, screen.y - 2 * margin), ImGuiCond_Appearing);
    ImGui::SetNextWindowBgAlpha(1.0f);
    bool keepOpen = true;
    if (ImGui::Begin("Settings", &keepOpen, ImGuiWindowFlags_NoCollapse)) {
        if (ImGui::BeginTabBar("##pages")) {
            if (app != nullptr && pageTab("Graphics")) {
                drawGraphicsSettingsPage(window.pages, *app, scale);
                ImGui::EndTabItem();
            }
            if (pageTab("Controls")) {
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
