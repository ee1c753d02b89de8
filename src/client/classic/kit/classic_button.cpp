/*
 * Draws a button by hand over an invisible ImGui item that supplies the input. The item comes
 * first, since its hovered and held state picks the one colour shared by frame and label. Then
 * come the hover grid, the outline and the fitted label, with a tick or check box where the style
 * has one. Sizes arrive in classic pixels and are multiplied by the painter's scale, while
 * `checked` is only displayed and is left to the caller to change.
 */
#include "client/classic/kit/classic_button.h"

#include "client/classic/kit/classic_palette.h"
#include "client/classic/kit/fitted_text.h"
#include "client/classic/kit/painter.h"
#include "client/classic/kit/ui_context.h"
#include "client/script/ui_items.h"
#include "client/textures/texture_cache.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace vastrel::client::classic {
namespace {

constexpr char const* kRowGrid = "Pictures/Game/Dialogs/Rowgrid.bmp";
constexpr float kLabelSize = 17;
constexpr float kCheckSide = 16;
constexpr float kTickSide = 13;
// Length of the toggle's cut corner along both the top and the right edge.
constexpr float kToggleCut = 9;
// A label may reach this far past its button before it counts as not
// fitting.
constexpr float kOverflowSlack = 0.5f;

// The order matters: disabled wins over the rest, and held is tested before hovered because a held
// button is hovered too.
ImU32 buttonColour(bool enabled, bool hovered, bool held) {
    if (!enabled) return kDisabledColor;
    if (held) return kButtonPressedColor;
    return hovered ? kButtonHoveredColor : kButtonIdleColor;
}

// The path runs half a line thickness inside the rectangle, so the stroke's outer edge meets the
// button's edge instead of spilling over it.
void drawOutline(ImDrawList* list, ImVec2 min, ImVec2 max, ButtonStyle style, ImU32 colour, float t, float u) {
    float const h = t / 2;
    if (style != ButtonStyle::Toggle) {
        list->AddRect(ImVec2(min.x + h, min.y + h), ImVec2(max.x - h, max.y - h), colour, 0, 0, t);
        return;
    }
    // Clockwise from the top left; the second and third points are the two ends of the cut corner.
    ImVec2 const corners[] = {
        ImVec2(min.x + h, min.y + h),
        ImVec2(max.x - h - kToggleCut * u, min.y + h),
        ImVec2(max.x - h, min.y + h + kToggleCut * u),
        ImVec2(max.x - h, max.y - h),
        ImVec2(min.x + h, max.y - h),
    };
    list->AddPolyline(corners, 5, colour, ImDrawFlags_Closed, t);
}

void drawTick(Painter const& painter, ImDrawList* list, ImVec2 min, float u) {
    if (painter.textures == nullptr) return;
    Picture const tick = painter.textures->region("Pictures/Game/General.bmp", 191, 0, 13, 13, true);
    if (tick.empty()) return;
    list->AddImage(textureRef(tick), min, ImVec2(min.x + kTickSide * u, min.y + kTickSide * u),
                   ImVec2(tick.left, tick.top), ImVec2(tick.right, tick.bottom));
}

}  // namespace

// The result is a view into the caller's text and lives no longer than it: "Save##2" gives "Save",
// and "##x" gives an empty view.
std::string_view shownLabel(std::string_view label) noexcept {
    std::size_t const hidden = label.find("##");
    return hidden == std::string_view::npos ? label : label.substr(0, hidden);
}

bool classicButton(Painter const& painter, std::string_view label, ImVec2 size, ButtonStyle style, bool checked,
                   bool enabled) {
    float const u = painter.uiScale();
    float const t = painter.lineThickness();
    ImVec2 const min = ImGui::GetCursorScreenPos();
    // ImGui asserts on an invisible button with a zero side, so both sides are at least 1.
    ImVec2 const points(std::max(size.x * u, 1.0f), std::max(size.y * u, 1.0f));
    ImVec2 const max(min.x + points.x, min.y + points.y);

    // The whole label is the id, so buttons showing the same text can differ by their "##" suffix.
    ImGui::PushID(label.data(), label.data() + label.size());
    ImGui::BeginDisabled(!enabled);
    bool const pressed = ImGui::InvisibleButton("##classic", points);
    ImGui::EndDisabled();
    ImGui::PopID();
    script::recordLastItem(label);

    bool const hovered = enabled && ImGui::IsItemHovered();
    // An item stays active while the mouse is dragged off it with the button down; asking for
    // hovered as well drops the pressed colour there.
    bool const held = hovered && ImGui::IsItemActive();
    ImU32 const colour = buttonColour(enabled, hovered, held);
    ImDrawList* const list = ImGui::GetWindowDrawList();

    if (hovered && painter.textures != nullptr) {
        // Takes as many sheet pixels as the button has classic pixels, so the grid grows with the
        // interface scale but is not stretched to the button's shape.
        Picture const grid = painter.textures->region(kRowGrid, 0, 0, std::max(static_cast<int>(size.x), 1),
                                                      std::max(static_cast<int>(size.y), 1), false);
        if (!grid.empty()) {
            list->AddImage(textureRef(grid), min, max, ImVec2(grid.left, grid.top), ImVec2(grid.right, grid.bottom));
        }
    }
    drawOutline(list, min, max, style, colour, t, u);

    std::string_view const text = shownLabel(label);
    ImFont* const font = painter.fonts != nullptr && painter.fonts->button != nullptr ? painter.fonts->button
                                                                                      : ImGui::GetFont();
    float const fontSize = kLabelSize * u;
    float const step = std::max(u / 4, 0.25f);
    bool const check = style == ButtonStyle::Check;
    float const side = kCheckSide * u;
    ImVec2 const box(min.x + 4 * u, min.y + (points.y - side) / 2);
    float const checkStart = box.x + side + 3 * u;
    // Only a toggle that is on gives up room: 16 for a tick 13 wide, which leaves a gap of 3
    // before the label.
    float const tickSpace = style == ButtonStyle::Toggle && checked ? kCheckSide * u : 0;
    // With scale and line both 1, a button 100 wide leaves 96 for a plain label and 80 beside a
    // toggle's tick. A check label starts at 4 + 16 + 3 = 23 and has 75.
    float const width = check ? (max.x - t - u) - checkStart : points.x - 2 * t - 2 * u - tickSpace;
    FitResult const fit = fitText(font, fontSize, fontSize, step, text, std::max(width, 1.0f));
    float x = 0;
    float labelOffset = 0;
    if (check) {
        list->AddRect(box, ImVec2(box.x + side, box.y + side), enabled ? kCheckBoxColor : kDisabledColor, 0, 0, t);
        if (checked) {
            float const inset = (side - kTickSide * u) / 2;
            drawTick(painter, list, ImVec2(box.x + inset, box.y + inset), u);
        }
        // Centred on the whole button unless that would run into the box: in a button 100 wide a
        // label of 40 starts at 30, but one of 70 would start at 15 and is moved to 23.
        x = std::max(((min.x + max.x) - fit.measured.x) / 2, checkStart);
    } else {
        // Tick and label are centred as one group: in a width of 100, a label of 40 with a tick
        // puts the tick at 22 and the label at 38.
        x = ((min.x + max.x) - (tickSpace + fit.measured.x)) / 2;
        if (tickSpace > 0) {
            drawTick(painter, list, ImVec2(x, min.y + (points.y - kTickSide * u) / 2), u);
            labelOffset = tickSpace;
        }
    }
    // Worked out in whole classic pixels before scaling, then set 2 lower: a height of 24 and a
    // text height of 17 give 3 + 2 = 5.
    float const y = min.y + u * (std::floor((size.y - fit.measured.y / u) / 2) + 2);
    ImVec2 const at(std::floor(x + labelOffset), std::floor(y));
    list->AddText(font, fit.fontSize, at, colour, fit.text.data(), fit.text.data() + fit.text.size());

    ImVec2 const end(at.x + fit.measured.x, at.y + fit.measured.y);
    bool const doesNotFit = at.x < min.x || end.x > max.x + kOverflowSlack || end.y > max.y + kOverflowSlack;
    script::recordTag(text, at, end, doesNotFit, fit.cut);
    // Asks ImGui again instead of using `hovered`, which is false for a disabled button, so that a
    // cut label can be read there too.
    if (fit.cut && ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenDisabled)) {
        // The precision bounds the print, as the view may lack a terminator, and a percent sign in
        // a label is not taken as a format.
        ImGui::SetTooltip("%.*s", static_cast<int>(text.size()), text.data());
    }
    return enabled && pressed;
}

}  // namespace vastrel::client::classic
