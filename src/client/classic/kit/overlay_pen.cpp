/*
 * Draws the map overlay's texts, boxes and dots, turning classic coordinates into screen points
 * through its own copy of the painter. width and text both choose their font through face, so a
 * measured text matches the drawn one up to rounding. The draw list is fetched once at
 * construction, and the painter holds for one frame, so a pen should be made anew each frame.
 */
#include "client/classic/kit/overlay_pen.h"

#include "client/script/ui_items.h"

#include <cfloat>
#include <cmath>

namespace vastrel::client::classic {

OverlayPen::OverlayPen(Painter const& painter) : painter_(painter), list_(ImGui::GetBackgroundDrawList()) {}

OverlayPen::Face OverlayPen::face(OverlayFace which) const {
    ClassicFonts const* const fonts = painter_.fonts;
    // A missing font falls back to Dear ImGui's current one, so face gives the callers a font to
    // measure and draw with.
    auto const pick = [](ImFont* font) { return font != nullptr ? font : ImGui::GetFont(); };
    switch (which) {
    case OverlayFace::Button:
        return {pick(fonts != nullptr ? fonts->button : nullptr), 17};
    case OverlayFace::Medium:
        return {pick(fonts != nullptr ? fonts->medium : nullptr), 13};
    case OverlayFace::Small:
        return {pick(fonts != nullptr ? fonts->small : nullptr), 10};
    case OverlayFace::Marker:
        if (fonts != nullptr && fonts->tiny != nullptr) return {fonts->tiny, 8};
        return {pick(fonts != nullptr ? fonts->small : nullptr), 10};
    }
    return {ImGui::GetFont(), 10};
}

std::int32_t OverlayPen::width(OverlayFace which, std::string_view text) const {
    Face const chosen = face(which);
    // A scale of zero or less would break the division below, so 1 is used instead.
    float const scale = painter_.uiScale() > 0 ? painter_.uiScale() : 1;
    ImVec2 const size =
        chosen.font->CalcTextSizeA(chosen.size * scale, FLT_MAX, 0, text.data(), text.data() + text.size());
    // Measured at display size and then scaled back: at scale 1.5 a text 45 points wide counts as
    // 30 classic pixels.
    return static_cast<std::int32_t>(std::lround(size.x / scale));
}

void OverlayPen::text(OverlayFace which, float x, float y, ImU32 colour, std::string_view text) const {
    if (text.empty()) return;
    Face const chosen = face(which);
    float const points = chosen.size * painter_.uiScale();
    ImVec2 const at = painter_.toScreen(x, y);
    list_->AddText(chosen.font, points, at, colour, text.data(), text.data() + text.size());
    // Measured in points, not through width, so that the tag covers the text as drawn without
    // rounding to classic pixels.
    ImVec2 const size = chosen.font->CalcTextSizeA(points, FLT_MAX, 0, text.data(), text.data() + text.size());
    script::recordTag(text, at, ImVec2(at.x + size.x, at.y + size.y));
}

void OverlayPen::box(float left, float top, float right, float bottom, ImU32 colour) const {
    list_->AddRectFilled(painter_.toScreen(left, top), painter_.toScreen(right, bottom), colour);
}

void OverlayPen::dot(std::int32_t x, std::int32_t y, ImU32 colour) const {
    auto const fx = static_cast<float>(x);
    auto const fy = static_cast<float>(y);
    // The dot at (3, 4) fills the square from (3, 4) to (4, 5) and so grows with the scale.
    box(fx, fy, fx + 1, fy + 1, colour);
}

}  // namespace vastrel::client::classic
