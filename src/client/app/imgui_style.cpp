/*
 * Builds the current context's style in layers: library defaults, the dark colours, our sizes, our
 * palette and finally the scale. Each layer overwrites part of the one before, so the order
 * matters. Sizes are written for scale 1, and the scaling at the end multiplies whatever stands by
 * then.
 */
#include "client/app/imgui_style.h"

#include <imgui.h>

namespace vastrel::client::classic {
namespace {

// Naming the slot beside its value frees the table from the order of Dear ImGui's enumeration and
// lets it leave slots out.
struct StyleColour {
    ImGuiCol colour;
    ImVec4 value;
};

// Shared by the marks and the active or hovered grips below, so that one change recolours them
// together.
constexpr ImVec4 kAccent{0.30f, 0.78f, 0.90f, 1.00f};

// Components are red, green, blue and alpha from 0 to 1. A slot not listed, such as
// ImGuiCol_TableRowBg, keeps its colour from StyleColorsDark.
constexpr StyleColour kColours[] = {
    {ImGuiCol_Text, {0.86f, 0.91f, 0.96f, 1.00f}},
    {ImGuiCol_TextDisabled, {0.47f, 0.55f, 0.64f, 1.00f}},
    {ImGuiCol_WindowBg, {0.045f, 0.065f, 0.10f, 0.94f}},
    {ImGuiCol_ChildBg, {0.0f, 0.0f, 0.0f, 0.0f}},
    {ImGuiCol_PopupBg, {0.05f, 0.075f, 0.11f, 0.97f}},
    {ImGuiCol_Border, {0.22f, 0.40f, 0.55f, 0.55f}},
    {ImGuiCol_FrameBg, {0.10f, 0.15f, 0.21f, 1.00f}},
    {ImGuiCol_FrameBgHovered, {0.14f, 0.22f, 0.30f, 1.00f}},
    {ImGuiCol_FrameBgActive, {0.18f, 0.28f, 0.38f, 1.00f}},
    {ImGuiCol_TitleBg, {0.06f, 0.10f, 0.15f, 1.00f}},
    {ImGuiCol_TitleBgActive, {0.08f, 0.17f, 0.25f, 1.00f}},
    {ImGuiCol_TitleBgCollapsed, {0.05f, 0.08f, 0.12f, 0.90f}},
    {ImGuiCol_MenuBarBg, {0.06f, 0.09f, 0.14f, 1.00f}},
    {ImGuiCol_ScrollbarBg, {0.03f, 0.05f, 0.08f, 0.60f}},
    {ImGuiCol_ScrollbarGrab, {0.18f, 0.30f, 0.40f, 1.00f}},
    {ImGuiCol_ScrollbarGrabHovered, {0.24f, 0.40f, 0.52f, 1.00f}},
    {ImGuiCol_ScrollbarGrabActive, kAccent},
    {ImGuiCol_CheckMark, kAccent},
    {ImGuiCol_SliderGrab, {0.26f, 0.60f, 0.72f, 1.00f}},
    {ImGuiCol_SliderGrabActive, kAccent},
    {ImGuiCol_Button, {0.12f, 0.25f, 0.34f, 1.00f}},
    {ImGuiCol_ButtonHovered, {0.18f, 0.37f, 0.48f, 1.00f}},
    {ImGuiCol_ButtonActive, {0.24f, 0.48f, 0.62f, 1.00f}},
    {ImGuiCol_Header, {0.12f, 0.26f, 0.36f, 0.75f}},
    {ImGuiCol_HeaderHovered, {0.18f, 0.36f, 0.48f, 0.85f}},
    {ImGuiCol_HeaderActive, {0.22f, 0.44f, 0.58f, 1.00f}},
    {ImGuiCol_Separator, {0.20f, 0.34f, 0.46f, 0.60f}},
    {ImGuiCol_SeparatorHovered, kAccent},
    {ImGuiCol_SeparatorActive, kAccent},
    {ImGuiCol_ResizeGrip, {0.20f, 0.40f, 0.52f, 0.40f}},
    {ImGuiCol_ResizeGripHovered, {0.26f, 0.55f, 0.70f, 0.70f}},
    {ImGuiCol_ResizeGripActive, kAccent},
    {ImGuiCol_TabHovered, {0.18f, 0.36f, 0.48f, 1.00f}},
    {ImGuiCol_Tab, {0.09f, 0.17f, 0.24f, 1.00f}},
    {ImGuiCol_TabSelected, {0.14f, 0.29f, 0.40f, 1.00f}},
    {ImGuiCol_PlotHistogram, kAccent},
    {ImGuiCol_PlotHistogramHovered, {0.50f, 0.90f, 1.00f, 1.00f}},
    {ImGuiCol_TableHeaderBg, {0.08f, 0.15f, 0.21f, 1.00f}},
    {ImGuiCol_TableBorderStrong, {0.20f, 0.34f, 0.46f, 0.70f}},
    {ImGuiCol_TableBorderLight, {0.16f, 0.26f, 0.36f, 0.50f}},
    {ImGuiCol_TableRowBgAlt, {1.00f, 1.00f, 1.00f, 0.025f}},
    {ImGuiCol_TextSelectedBg, {0.26f, 0.60f, 0.72f, 0.35f}},
    {ImGuiCol_NavCursor, kAccent},
    {ImGuiCol_ModalWindowDimBg, {0.0f, 0.0f, 0.0f, 0.55f}},
};

}  // namespace

void applyImGuiStyle(float scale) {
    ImGuiStyle& style = ImGui::GetStyle();
    // Starting from a fresh style undoes the previous scaling. Without it, sizes not set below,
    // such as IndentSpacing, would be multiplied again on each call: two calls at 1.5 would make
    // them about 2.25 times as large.
    style = ImGuiStyle();
    ImGui::StyleColorsDark(&style);

    // Stays unscaled here, because ScaleAllSizes leaves fonts alone; FontScaleDpi enlarges it, so
    // a scale of 1.5 gives 24.
    style.FontSizeBase = 16.0f;
    style.WindowPadding = ImVec2(12, 10);
    style.WindowRounding = 5;
    style.WindowBorderSize = 1;
    // A fraction of the free room rather than a size: the title sits almost at the left and is
    // centred vertically.
    style.WindowTitleAlign = ImVec2(0.02f, 0.5f);
    style.ChildRounding = 4;
    style.PopupRounding = 4;
    style.FramePadding = ImVec2(8, 4);
    style.FrameRounding = 3;
    style.FrameBorderSize = 0;
    style.ItemSpacing = ImVec2(8, 6);
    style.ItemInnerSpacing = ImVec2(6, 4);
    style.CellPadding = ImVec2(6, 3);
    style.ScrollbarSize = 12;
    style.ScrollbarRounding = 4;
    style.GrabRounding = 3;
    style.TabRounding = 3;
    style.SeparatorTextBorderSize = 1;

    for (StyleColour const& entry : kColours) style.Colors[entry.colour] = entry.value;

    // Has to follow all the sizes above, since one set later would stay unscaled. Results are cut
    // to whole pixels: at 1.25 the window padding of 12 by 10 becomes 15 by 12.
    style.ScaleAllSizes(scale);
    style.FontScaleDpi = scale;
}

}  // namespace vastrel::client::classic
