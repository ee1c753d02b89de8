/*
 * Draws the flat glyph buttons, an outline with a filled triangle or square inside, and handles
 * their input. flatButton lets an invisible Dear ImGui button take the mouse, reads its state,
 * picks a colour from it and hands the item's rectangle to drawGlyphButton, which outlines it
 * through outlineRect before adding the glyph. The two drawing functions need only a draw list and
 * numbers, so they work without any item.
 */
#include "client/classic/kit/classic_palette.h"
#include "client/classic/kit/list_widgets.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>

namespace vastrel::client::classic {

void outlineRect(float u, float r, ImDrawList* drawList, ImVec2 min, ImVec2 max, ImU32 colour) {
    // Only these two fields enter lineThickness: scale 2.5 at 2 pixels per point gives floor(2.5)
    // / 2 = 1 point, two device pixels.
    Painter line;
    line.scale = u;
    line.pixelsPerPoint = r;
    float const k = line.lineThickness();
    if (2 * k >= max.x - min.x || 2 * k >= max.y - min.y) {
        drawList->AddRectFilled(min, max, colour);
        return;
    }
    drawList->AddRectFilled(min, ImVec2(max.x, min.y + k), colour);
    drawList->AddRectFilled(ImVec2(min.x, max.y - k), max, colour);
    // The sides run between the top and bottom strips, so a translucent colour is not laid twice
    // over the corners.
    drawList->AddRectFilled(ImVec2(min.x, min.y + k), ImVec2(min.x + k, max.y - k), colour);
    drawList->AddRectFilled(ImVec2(max.x - k, min.y + k), ImVec2(max.x, max.y - k), colour);
}

void drawGlyphButton(float u, float r, ImDrawList* drawList, ImVec2 min, ImVec2 max, Glyph glyph, ImU32 colour) {
    outlineRect(u, r, drawList, min, max, colour);
    // Flooring keeps the centre and the half extents whole numbers. A 20 by 20 button at (0, 0)
    // has c = (10, 10), a = 6 and d = 3, so Up has its tip at (10, 7) and its base from (4, 13) to
    // (16, 13).
    ImVec2 const c(std::floor((min.x + max.x) / 2), std::floor((min.y + max.y) / 2));
    float const e = std::min(max.x - min.x, max.y - min.y);
    float const a = std::floor(0.3f * e);
    float const d = std::floor(0.18f * e);
    switch (glyph) {
    case Glyph::Up:
        drawList->AddTriangleFilled(ImVec2(c.x, c.y - d), ImVec2(c.x + a, c.y + d), ImVec2(c.x - a, c.y + d), colour);
        break;
    case Glyph::Down:
        drawList->AddTriangleFilled(ImVec2(c.x - a, c.y - d), ImVec2(c.x + a, c.y - d), ImVec2(c.x, c.y + d), colour);
        break;
    case Glyph::Left:
        drawList->AddTriangleFilled(ImVec2(c.x - d, c.y), ImVec2(c.x + d, c.y - a), ImVec2(c.x + d, c.y + a), colour);
        break;
    case Glyph::Right:
        drawList->AddTriangleFilled(ImVec2(c.x + d, c.y), ImVec2(c.x - d, c.y - a), ImVec2(c.x - d, c.y + a), colour);
        break;
    case Glyph::Square:
        drawList->AddRectFilled(ImVec2(c.x - d, c.y - d), ImVec2(c.x + d, c.y + d), colour);
        break;
    }
}

bool flatButton(Painter const& painter, char const* id, Glyph glyph, ImVec2 size, bool enabled) {
    float const s = painter.uiScale();
    ImGui::PushItemFlag(ImGuiItemFlags_ButtonRepeat, true);
    ImGui::BeginDisabled(!enabled);
    bool const pressed = ImGui::InvisibleButton(id, ImVec2(size.x * s, size.y * s));
    // Both queries ask about the last item, so they must come before another one is submitted.
    bool const hovered = ImGui::IsItemHovered();
    bool const held = ImGui::IsItemActive();
    ImGui::EndDisabled();
    ImGui::PopItemFlag();
    // A button held with the mouse dragged off it falls back to the idle colour, since the pressed
    // colour needs both.
    ImU32 const colour = !enabled            ? kDisabledColor
                         : hovered && held   ? kButtonPressedColor
                         : hovered           ? kButtonHoveredColor
                                             : kButtonIdleColor;
    drawGlyphButton(painter.scale, painter.pixelsPerPoint, ImGui::GetWindowDrawList(), ImGui::GetItemRectMin(),
                    ImGui::GetItemRectMax(), glyph, colour);
    return pressed && enabled;
}

}  // namespace vastrel::client::classic
