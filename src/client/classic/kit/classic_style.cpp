/*
 * Writes fixed sizes and colours into the current Dear ImGui style, so an ImGui context must exist
 * first. Values are assigned, not multiplied, so running it twice gives the same result as once.
 * Fields and colour slots not named here keep what the style held before.
 */
#include "client/classic/kit/classic_style.h"

#include <imgui.h>

#include <initializer_list>

namespace vastrel::client::classic {
namespace {

// Channels run from 0 to 255 while ImGui wants 0 to 1: 79 becomes about 0.31. Alpha is given as 0
// to 1 already and isn't divided.
constexpr ImVec4 rgb(int red, int green, int blue, float alpha = 1.0f) {
    return ImVec4(static_cast<float>(red) / 255, static_cast<float>(green) / 255, static_cast<float>(blue) / 255,
                  alpha);
}

}  // namespace

void applyClassicStyle() {
    ImGuiStyle& style = ImGui::GetStyle();
    style.WindowPadding = ImVec2(8, 6);
    style.WindowRounding = 0;
    style.WindowBorderSize = 1;
    style.WindowTitleAlign = ImVec2(0, 0.5f);
    style.ChildRounding = 0;
    style.ChildBorderSize = 1;
    style.PopupRounding = 0;
    style.PopupBorderSize = 1;
    style.FramePadding = ImVec2(4, 2);
    style.FrameRounding = 0;
    style.FrameBorderSize = 1;
    style.ItemSpacing = ImVec2(6, 2);
    style.CellPadding = ImVec2(4, 1);
    style.ScrollbarSize = 14;
    style.ScrollbarRounding = 0;
    style.GrabRounding = 0;
    style.TabRounding = 0;

    ImVec4* const colors = style.Colors;
    ImVec4 const black = rgb(0, 0, 0);
    ImVec4 const clear = rgb(0, 0, 0, 0);
    // Three blues from dark to light; a scrollbar grab steps through them at rest, hovered and
    // dragged.
    ImVec4 const frameBlue = rgb(79, 101, 162);
    ImVec4 const buttonBlue = rgb(97, 123, 194);
    ImVec4 const labelBlue = rgb(125, 159, 255);
    colors[ImGuiCol_Text] = rgb(255, 255, 255);
    colors[ImGuiCol_TextDisabled] = rgb(96, 96, 96);
    // Buttons and input frames share the window's black at rest, so their one-pixel border is what
    // sets them apart.
    for (ImGuiCol const col : {ImGuiCol_WindowBg, ImGuiCol_PopupBg, ImGuiCol_FrameBg, ImGuiCol_TitleBg,
                               ImGuiCol_TitleBgActive, ImGuiCol_TitleBgCollapsed, ImGuiCol_MenuBarBg,
                               ImGuiCol_ScrollbarBg, ImGuiCol_Button, ImGuiCol_Tab, ImGuiCol_TableHeaderBg}) {
        colors[col] = black;
    }
    // Zero alpha lets the window's background show through child areas and leaves table rows
    // without stripes.
    for (ImGuiCol const col : {ImGuiCol_ChildBg, ImGuiCol_BorderShadow, ImGuiCol_TableRowBg, ImGuiCol_TableRowBgAlt}) {
        colors[col] = clear;
    }
    for (ImGuiCol const col : {ImGuiCol_Border, ImGuiCol_ScrollbarGrab, ImGuiCol_Separator,
                               ImGuiCol_TableBorderStrong}) {
        colors[col] = frameBlue;
    }
    // The frame blue at half strength, so inner table lines are fainter than the outer ones.
    colors[ImGuiCol_TableBorderLight] = rgb(79, 101, 162, 0.5f);
    colors[ImGuiCol_FrameBgHovered] = rgb(10, 20, 48);
    colors[ImGuiCol_FrameBgActive] = rgb(16, 28, 64);
    for (ImGuiCol const col : {ImGuiCol_ScrollbarGrabHovered, ImGuiCol_SliderGrab, ImGuiCol_SeparatorHovered,
                               ImGuiCol_SeparatorActive, ImGuiCol_NavCursor}) {
        colors[col] = buttonBlue;
    }
    colors[ImGuiCol_ScrollbarGrabActive] = labelBlue;
    colors[ImGuiCol_SliderGrabActive] = labelBlue;
    colors[ImGuiCol_CheckMark] = rgb(64, 224, 64);
    colors[ImGuiCol_ButtonHovered] = rgb(12, 24, 56);
    colors[ImGuiCol_ButtonActive] = rgb(24, 40, 90);
    colors[ImGuiCol_Header] = rgb(26, 44, 100);
    colors[ImGuiCol_HeaderHovered] = rgb(18, 32, 80);
    colors[ImGuiCol_HeaderActive] = rgb(34, 58, 122);
    colors[ImGuiCol_TabHovered] = rgb(18, 32, 80);
    colors[ImGuiCol_TabSelected] = rgb(26, 44, 100);
    colors[ImGuiCol_TextSelectedBg] = rgb(42, 60, 128);
    // Black at 0.35 over whatever lies behind a modal leaves it 65% of its brightness.
    colors[ImGuiCol_ModalWindowDimBg] = rgb(0, 0, 0, 0.35f);
}

}  // namespace vastrel::client::classic
