// The page tabs, classic buttons, arrows, the bottom strip's buttons and
// status line of a menu window.
#include "client/classic/front/menu_window.h"
#include "client/classic/kit/classic_button.h"
#include "client/classic/kit/classic_palette.h"
#include "client/classic/kit/escape_keys.h"
#include "client/classic/kit/list_widgets.h"
#include "client/script/ui_items.h"

#include <imgui_internal.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <string>

namespace vastrel::client::classic {
namespace {

// Draws and reads the clickable parts of a menu window: tabs on the left, heading-font buttons,
// arrows and the status line. Positions come in menu units, and uiScaleOf gives the window points
// per unit for sizes handed straight to ImGui. Nothing is kept between frames here: each call
// draws its control and returns whether it was clicked in that frame, so the caller must call it
// every frame inside the open window. The two strip buttons and the status line have fixed places
// that leave room for each other.
float uiScaleOf(MenuContext const& context) { return context.scale / context.pixelsPerPoint; }

}  // namespace

// The slot fixes the place: slot 0 starts at y 22, slot 2 at 22 + 30 * 2 = 82. A click on the tab
// that is already current is reported too.
bool MenuWindow::pageTab(int slot, std::string_view label, bool current) const {
    float const s = uiScaleOf(context);
    float const top = 22 + 30 * static_cast<float>(slot);
    // PushID wants a zero-terminated string, which a string_view does not promise, so the label is
    // copied.
    std::string const name(label);
    ImGui::PushID(name.c_str());
    setCursor(ImVec2(2, top));
    bool const clicked = ImGui::InvisibleButton("##page", ImVec2(203 * s, 26 * s));
    bool const hovered = ImGui::IsItemHovered();
    bool const held = hovered && ImGui::IsItemActive();
    script::recordLastItem(label);
    ImGui::PopID();
    // Drawn before the edge and the text, which would otherwise be covered by the patch.
    if (hovered || current) rowgridPatch(ImVec2(3, top + 1), ImVec2(204, top + 25));

    ImDrawList* const list = ImGui::GetWindowDrawList();
    // The edge is a whole number of device pixels, at least one: at scale 2.5 it is 2 pixels.
    // Insetting the points by half of that keeps the stroke inside the tab.
    float const w = std::max(std::floor(context.scale), 1.0f) / context.pixelsPerPoint;
    float const h = w / 2;
    ImVec2 const lt = toScreen(ImVec2(2, top));
    ImVec2 const rb = toScreen(ImVec2(205, top + 26));
    ImVec2 const points[] = {ImVec2(lt.x + h, lt.y + h), ImVec2(rb.x - 9 * s, lt.y + h), ImVec2(rb.x - h, lt.y + 9 * s),
                             ImVec2(rb.x - h, rb.y - h), ImVec2(lt.x + h, rb.y - h)};
    ImU32 const edge = held ? kButtonPressedColor : hovered ? kButtonHoveredColor : kButtonIdleColor;
    list->AddPolyline(points, 5, edge, ImDrawFlags_Closed, w);

    ImFont* const heading = font(FontKind::Heading);
    float const size = fontSize(FontKind::Heading);
    ImVec2 const extent = heading->CalcTextSizeA(size, FLT_MAX, 0, label.data(), label.data() + label.size());
    float const y = std::floor((lt.y + rb.y) / 2 - extent.y / 2) + s;
    float x = std::floor((lt.x + rb.x - extent.x) / 2);
    if (current) {
        // Icon and label are centred as one group. The icon takes 13 units, with its centre 6.5
        // from the left, and 4 more units separate it from the label.
        x = std::floor((lt.x + rb.x - extent.x - 17 * s) / 2);
        // The group's left is a window point; the icon takes menu units.
        onOffIcon(ImVec2((x - toScreen(ImVec2(0, 0)).x) / s + 6.5f, top + 13), true, true);
        x += 17 * s;
    }
    list->AddText(heading, size, ImVec2(x, y), held ? kButtonPressedColor : kButtonHoveredColor, label.data(),
                  label.data() + label.size());
    return clicked;
}

// Both corners belong to the button, hence the + 1: from 496 to 644 it is 149 units wide.
bool MenuWindow::button(ImVec2 a, ImVec2 b, std::string_view label, bool enabled) const {
    setCursor(a);
    ImGui::PushFont(font(FontKind::Heading), fontSize(FontKind::Heading));
    bool const clicked = classicButton(context.painter(), label, ImVec2(b.x - a.x + 1, b.y - a.y + 1),
                                       ButtonStyle::Plain, false, enabled);
    ImGui::PopFont();
    return clicked;
}

bool MenuWindow::actionButton(std::string_view label, bool enabled) const {
    return button(ImVec2(496, 562), ImVec2(496 + 148, 562 + 25), label, enabled);
}

bool MenuWindow::cancelButton() const {
    bool const clicked = button(ImVec2(649, 562), ImVec2(649 + 148, 562 + 25), "Cancel", true);
    // The button is drawn before the key is asked, so it appears in the frame of the key press as
    // well.
    return clicked || cancelKeyPressed();
}

void MenuWindow::statusText(std::string_view line, ImVec4 colour) const {
    if (line.empty()) return;
    float const s = uiScaleOf(context);
    // Wraps after 272 units, at 216 + 272 = 488, short of the action button at 496.
    ImGui::GetWindowDrawList()->AddText(font(FontKind::Small), fontSize(FontKind::Small), toScreen(ImVec2(216, 555)),
                                        ImGui::ColorConvertFloat4ToU32(colour), line.data(),
                                        line.data() + line.size(), 272 * s);
}

bool MenuWindow::downArrow(char const* id, ImVec2 p, bool enabled) const {
    setCursor(p);
    return flatButton(context.painter(), id, Glyph::Down, ImVec2(20, 20), enabled);
}

bool MenuWindow::upDownArrow(char const* id, ImVec2 p, bool up, bool enabled) const {
    setCursor(p);
    return flatButton(context.painter(), id, up ? Glyph::Up : Glyph::Down, ImVec2(24, 24), enabled);
}

// Here b lies just outside the arrow, unlike in button(), so the size is the plain difference.
bool MenuWindow::leftRightArrow(char const* id, ImVec2 a, ImVec2 b, bool left, bool enabled) const {
    setCursor(a);
    return flatButton(context.painter(), id, left ? Glyph::Left : Glyph::Right, ImVec2(b.x - a.x, b.y - a.y),
                      enabled);
}

}  // namespace vastrel::client::classic
