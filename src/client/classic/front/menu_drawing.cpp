// Text, outlines, pictures and icons placed in menu units.
#include "client/classic/front/menu_window.h"
#include "client/classic/kit/classic_fonts.h"
#include "client/classic/kit/classic_palette.h"
#include "client/classic/kit/fitted_text.h"
#include "client/classic/kit/list_widgets.h"
#include "client/classic/kit/ui_context.h"
#include "client/textures/texture_cache.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstddef>

namespace vastrel::client::classic {
namespace {

// Places text, outlines and pictures given in menu units on the draw list of the current ImGui
// window. Each position goes through toScreen, and lengths are multiplied by scale /
// pixelsPerPoint; measurements are divided by it again, so callers can go on reckoning in menu
// units. The text methods share font, fontSize and raiseOf, which keeps drawn and measured text in
// agreement. Pictures come from the texture cache, and most drawing has a plain shape to fall back
// on when the picture is empty. menuIcon, rowgridFill and the context's own onOffIcon differ in
// taking window points.
constexpr char const* kGeneral = "Pictures/Game/General.bmp";
constexpr ImU32 kMissingPicture = IM_COL32(4, 8, 20, 255);
constexpr ImU32 kOnFallback = kTickOnColor;
constexpr ImU32 kOffFallback = IM_COL32(60, 90, 200, 255);
// Multiplied with the picture's colours, so a disabled icon shows at 110 / 255, about 43 percent,
// of its opacity.
constexpr ImU32 kDisabledTint = IM_COL32(255, 255, 255, 110);

// How many menu units text starts above the point it was asked for: body text placed at y 100 is
// drawn from y 97. Methods that draw text themselves must subtract this too, or their lines sit
// lower than those of text().
float raiseOf(FontKind kind) {
    switch (kind) {
    case FontKind::Body: return 3;
    case FontKind::Small: return 2;
    case FontKind::Heading: return 0;
    }
    return 0;
}

// The two icons lie side by side, the off one at x 178 and the on one at 178 + 13 = 191. Without a
// cache the picture is empty, which callers have to test before drawing.
Picture onOffPicture(TextureCache* textures, bool on) {
    if (textures == nullptr) return {};
    return textures->region(kGeneral, on ? 191 : 178, 0, 13, 13, true);
}

}  // namespace

void MenuWindow::setCursor(ImVec2 point) const {
    ImGui::SetCursorScreenPos(toScreen(point));
}

// A missing small font gives way to the body font, and if that is missing too, or no fonts are
// set, ImGui's current font is used. Callers can therefore use the result without a null test.
ImFont* MenuWindow::font(FontKind kind) const noexcept {
    ClassicFonts const* const fonts = context.fonts;
    ImFont* chosen = nullptr;
    if (fonts != nullptr) {
        switch (kind) {
        case FontKind::Body: chosen = fonts->body; break;
        case FontKind::Small: chosen = fonts->small != nullptr ? fonts->small : fonts->body; break;
        case FontKind::Heading: chosen = fonts->button; break;
        }
    }
    return chosen != nullptr ? chosen : ImGui::GetFont();
}

// Window points, whichever font was found: at scale 3 and 2 pixels per point, body text is 13 *
// 1.5 = 19.5 points.
float MenuWindow::fontSize(FontKind kind) const noexcept {
    float const s = context.scale / context.pixelsPerPoint;
    switch (kind) {
    case FontKind::Body: return 13 * s;
    case FontKind::Small: return 10 * s;
    case FontKind::Heading: return 17 * s;
    }
    return 13 * s;
}

void MenuWindow::text(ImVec2 p, std::string_view line, std::uint32_t rgb, FontKind kind) const {
    ImGui::GetWindowDrawList()->AddText(font(kind), fontSize(kind), toScreen(ImVec2(p.x, p.y - raiseOf(kind))),
                                        menuColour(rgb), line.data(), line.data() + line.size());
}

// The width is in menu units. The smallest size is 80 percent rounded down: body text of 13 points
// may shrink to 10.
void MenuWindow::fittedText(ImVec2 p, std::string_view line, float width, std::uint32_t rgb, FontKind kind) const {
    float const s = context.scale / context.pixelsPerPoint;
    float const size = fontSize(kind);
    // A little smaller first, as the kit's labels do, then cut with an
    // ellipsis and shown whole while hovered.
    FitResult const fitted = fitText(font(kind), size, std::floor(size * 0.8F), std::max(s / 4, 0.25F), line, width * s);
    ImVec2 const at = toScreen(ImVec2(p.x, p.y - raiseOf(kind)));
    ImGui::GetWindowDrawList()->AddText(font(kind), fitted.fontSize, at, menuColour(rgb), fitted.text.data(),
                                        fitted.text.data() + fitted.text.size());
    // The hover area is the full width allowed, not just the cut text, and is as tall as the text
    // after fitting.
    if (fitted.cut && ImGui::IsWindowHovered() &&
        ImGui::IsMouseHoveringRect(at, ImVec2(at.x + width * s, at.y + fitted.measured.y))) {
        // The length is passed because the view need not end in a zero, and the fixed format keeps
        // percent signs in the text from being read as formatting.
        ImGui::SetTooltip("%.*s", static_cast<int>(line.size()), line.data());
    }
}

// Each head may reach up to one space before the next, and the last up to the same distance before
// right. With heads at 10 and 60, right at 100 and a space of 3, the widths are 47 and 37. The
// heads must come in order from left to right, or a width turns negative.
void MenuWindow::columnHeads(float top, std::span<ColumnHead const> heads, float right, std::uint32_t rgb) const {
    float const gap = textWidth(" ");
    for (std::size_t i = 0; i < heads.size(); ++i) {
        float const end = i + 1 < heads.size() ? heads[i + 1].left : right;
        fittedText(ImVec2(heads[i].left, top), heads[i].text, end - heads[i].left - gap, rgb);
    }
}

// Here p.x is the right edge of the text. The same kind must serve for measuring and drawing, or
// the edge shifts.
void MenuWindow::textRight(ImVec2 p, std::string_view line, std::uint32_t rgb, FontKind kind) const {
    text(ImVec2(p.x - textWidth(line, kind), p.y), line, rgb, kind);
}

// Measured in window points at the drawn size, then divided back, so the result can be added to
// menu coordinates.
float MenuWindow::textWidth(std::string_view line, FontKind kind) const {
    float const s = context.scale / context.pixelsPerPoint;
    return font(kind)->CalcTextSizeA(fontSize(kind), FLT_MAX, 0, line.data(), line.data() + line.size()).x / s;
}

// Returns the height in menu units, for placing what follows below: two body lines at 1.5 points
// per unit measure 39 points and return 26. The raise is not part of that height.
float MenuWindow::wrappedText(ImVec2 p, std::string_view line, float wrapWidth, std::uint32_t rgb,
                              FontKind kind) const {
    float const s = context.scale / context.pixelsPerPoint;
    ImFont* const chosen = font(kind);
    float const size = fontSize(kind);
    ImGui::GetWindowDrawList()->AddText(chosen, size, toScreen(ImVec2(p.x, p.y - raiseOf(kind))), menuColour(rgb),
                                        line.data(), line.data() + line.size(), wrapWidth * s);
    return chosen->CalcTextSizeA(size, FLT_MAX, wrapWidth * s, line.data(), line.data() + line.size()).y / s;
}

void MenuWindow::outline(ImVec2 a, ImVec2 b, std::uint32_t rgb) const {
    // Filled edges, not a stroked rectangle: a stroke is centred half a
    // pixel off and blurs over two device pixels.
    outlineRect(context.scale, context.pixelsPerPoint, ImGui::GetWindowDrawList(), toScreen(a),
                toScreen(ImVec2(b.x + 1, b.y + 1)), menuColour(rgb));
}

// Unlike in outline(), b is the outer corner here. An empty picture leaves a dark area when framed
// and nothing at all when not.
void MenuWindow::picture(Picture const& shown, ImVec2 a, ImVec2 b, bool framed) const {
    ImDrawList* const list = ImGui::GetWindowDrawList();
    if (!shown.empty()) {
        list->AddImage(textureRef(shown), toScreen(a), toScreen(b), ImVec2(shown.left, shown.top),
                       ImVec2(shown.right, shown.bottom));
    } else if (framed) {
        list->AddRectFilled(toScreen(a), toScreen(b), kMissingPicture);
    }
    // Comes last so that the frame lies over the picture's edge.
    if (framed) outlineAlong(a, b, kFrameInnerColor);
}

// c is the centre in menu units; the picture reaches 6.5 units to each side, which matches its 13
// pixels.
void MenuWindow::onOffIcon(ImVec2 c, bool on, bool enabled) const {
    ImDrawList* const list = ImGui::GetWindowDrawList();
    Picture const icon = onOffPicture(context.textures, on);
    if (icon.empty()) {
        float const s = context.scale / context.pixelsPerPoint;
        list->AddCircleFilled(toScreen(c), 5 * s, on ? kOnFallback : kOffFallback);
        return;
    }
    list->AddImage(textureRef(icon), toScreen(ImVec2(c.x - 6.5f, c.y - 6.5f)), toScreen(ImVec2(c.x + 6.5f, c.y + 6.5f)),
                   ImVec2(icon.left, icon.top), ImVec2(icon.right, icon.bottom),
                   enabled ? IM_COL32_WHITE : kDisabledTint);
}

// The icon of the lists and check boxes: nothing without the picture.
void menuIcon(MenuWindow const& window, ImVec2 a, ImVec2 b, bool on, bool enabled) {
    // The corners are window points already and go to the draw list without toScreen.
    Picture const icon = onOffPicture(window.context.textures, on);
    if (icon.empty()) return;
    ImGui::GetWindowDrawList()->AddImage(textureRef(icon), a, b, ImVec2(icon.left, icon.top),
                                         ImVec2(icon.right, icon.bottom), enabled ? IM_COL32_WHITE : kDisabledTint);
}

// Cuts a region with one pixel per menu unit, so the pattern keeps its grain instead of stretching
// with the row: 300 points at 1.5 points per unit take 200 pixels. The lower bound of 1 keeps a
// very thin area from asking for an empty region.
void rowgridFill(MenuContext const& context, ImDrawList* drawList, ImVec2 min, ImVec2 max) {
    float const s = context.scale / context.pixelsPerPoint;
    Picture const grid =
        context.textures != nullptr
            ? context.textures->region("Pictures/Game/Dialogs/Rowgrid.bmp", 0, 0,
                                       std::max(static_cast<int>((max.x - min.x) / s), 1),
                                       std::max(static_cast<int>((max.y - min.y) / s), 1), false)
            : Picture{};
    if (grid.empty()) {
        drawList->AddRectFilled(min, max, IM_COL32(30, 40, 80, 255));
        return;
    }
    drawList->AddImage(textureRef(grid), min, max, ImVec2(grid.left, grid.top), ImVec2(grid.right, grid.bottom));
}

// For callers with a draw list of their own: the centre is in window points, and only the 6.5 unit
// reach is scaled.
void MenuContext::onOffIcon(ImDrawList* drawList, ImVec2 centre, bool on) const {
    float const s = scale / pixelsPerPoint;
    Picture const icon = onOffPicture(textures, on);
    if (icon.empty()) {
        drawList->AddCircleFilled(centre, 5 * s, on ? kOnFallback : kOffFallback);
        return;
    }
    drawList->AddImage(textureRef(icon), ImVec2(centre.x - 6.5f * s, centre.y - 6.5f * s),
                       ImVec2(centre.x + 6.5f * s, centre.y + 6.5f * s), ImVec2(icon.left, icon.top),
                       ImVec2(icon.right, icon.bottom));
}

}  // namespace vastrel::client::classic
