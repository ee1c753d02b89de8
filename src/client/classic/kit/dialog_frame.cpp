/*
 * Draws a dialog's frame straight into a draw list, and the outlines of empty button slots.
 * drawFrame() fills the background first, since later shapes cover earlier ones, then either draws
 * two nested outlines and stops, or lays picture strips down both sides and adds the lines, boxes
 * and title. Positions stay in classic pixels relative to the frame's corner until toScreen()
 * converts them, while line thickness is already in screen units.
 */
#include "client/classic/kit/classic_button.h"
#include "client/classic/kit/classic_layout.h"
#include "client/classic/kit/classic_palette.h"
#include "client/classic/kit/painter.h"
#include "client/classic/kit/ui_context.h"
#include "client/textures/texture_cache.h"

#include <algorithm>
#include <string_view>

namespace vastrel::client::classic {
namespace {

constexpr char const* kFramePicture = "Pictures/Game/Dialogs/MainParts.bmp";
constexpr float kStripWidth = 13;
constexpr float kTopPiece = 57;
constexpr float kMiddleSourceY = 60;
constexpr float kMiddlePiece = 20;
constexpr float kBottomSourceX = 27;
constexpr float kBottomSourceY = 43;
constexpr float kBottomPiece = 43;
constexpr float kTitleSize = 17;

}  // namespace

void Painter::frameStrip(ImDrawList* drawList, ImVec2 frameOrigin, float sourceX, float sourceY, float sourceHeight,
                         float x, float y, float height, bool mirror) const {
    // Without textures, or without the picture below, only the side strips are missing;
    // drawFrame() still draws its lines and boxes.
    if (textures == nullptr) return;
    Picture const strip = textures->region(kFramePicture, static_cast<std::int32_t>(sourceX),
                                           static_cast<std::int32_t>(sourceY), static_cast<std::int32_t>(kStripWidth),
                                           static_cast<std::int32_t>(sourceHeight), false);
    if (strip.empty()) return;
    // Swapping the left and right texture coordinates flips the strip, so one source serves both
    // sides.
    float const left = mirror ? strip.right : strip.left;
    float const right = mirror ? strip.left : strip.right;
    drawList->AddImage(textureRef(strip), toScreen(frameOrigin.x + x, frameOrigin.y + y),
                       toScreen(frameOrigin.x + x + kStripWidth, frameOrigin.y + y + height), ImVec2(left, strip.top),
                       ImVec2(right, strip.bottom));
}

void Painter::drawFrame(ImDrawList* drawList, ClassicRect const& rect, char const* title, float columnWidth,
                        bool contentBox) const {
    float const t = lineThickness();
    // A stroke is centred on its path, so boxes are pulled in by half the thickness to keep it
    // inside their rectangle.
    float const half = t / 2;
    ImVec2 const origin(rect.left, rect.top);
    float const w = rect.right - rect.left;
    float const h = rect.bottom - rect.top;
    auto at = [&](float x, float y) { return toScreen(origin.x + x, origin.y + y); };
    auto box = [&](float x0, float y0, float x1, float y1, ImU32 colour) {
        ImVec2 const min = at(x0, y0);
        ImVec2 const max = at(x1, y1);
        drawList->AddRect(ImVec2(min.x + half, min.y + half), ImVec2(max.x - half, max.y - half), colour, 0, 0, t);
    };

    drawList->AddRectFilled(at(0, 0), at(w, h), kWindowFillColor);
    std::string_view const shown = title != nullptr ? shownLabel(title) : std::string_view();
    // Tests the raw title, while the text drawn at the end is what shownLabel() leaves of it; a
    // title box can therefore stay without text.
    bool const titled = title != nullptr && title[0] != '\0';
    // This plain form ignores contentBox.
    if (!titled && columnWidth <= 0) {
        box(0, 0, w, h, kFrameOuterColor);
        box(3, 3, w - 3, h - 3, kFrameInnerColor);
        return;
    }

    for (bool const mirror : {false, true}) {
        float const x = mirror ? w - kStripWidth : 0;
        frameStrip(drawList, origin, 0, 0, kTopPiece, x, 0, kTopPiece, mirror);
        for (float y = kTopPiece; y < h - kBottomPiece; y += kMiddlePiece) {
            // The last piece is cut in source and target alike, so it isn't squashed. At height
            // 475 the middle runs from 57 to 432: 18 pieces of 20, then one of 15.
            float const piece = std::min(kMiddlePiece, h - kBottomPiece - y);
            frameStrip(drawList, origin, 0, kMiddleSourceY, piece, x, y, piece, mirror);
        }
        frameStrip(drawList, origin, kBottomSourceX, kBottomSourceY, kBottomPiece, x, h - kBottomPiece, kBottomPiece,
                   mirror);
    }
    drawList->AddLine(at(12, 1), at(w - 12, 1), kFrameInnerColor, t);
    drawList->AddLine(at(12, h - 2), at(w - 12, h - 2), kFrameInnerColor, t);

    if (titled) box(10, 4, w - 10, 31, kFrameOuterColor);
    float const top = titled ? 31 : 4;
    if (columnWidth > 0) {
        // The boxes leave a gap of 5. At width 780 with a column of 150 the content box spans 10
        // to 604 and the column box 609 to 770, around the buttons that Dialog::buttons() places
        // from 615 to 765.
        if (contentBox) box(10, top, w - columnWidth - 26, h - 4, kFrameOuterColor);
        box(w - columnWidth - 21, top, w - 10, h - 4, kFrameOuterColor);
    } else if (contentBox) {
        box(10, top, w - 10, h - 4, kFrameOuterColor);
    }

    if (!shown.empty()) {
        ImFont* const font = fonts != nullptr && fonts->button != nullptr ? fonts->button : ImGui::GetFont();
        drawList->AddText(font, kTitleSize * uiScale(), at(17, 11), kTitleTextColor, shown.data(),
                          shown.data() + shown.size());
    }
}

void Painter::emptyBox(ImVec2 size) const {
    float const u = uiScale();
    float const half = lineThickness() / 2;
    ImVec2 const min = ImGui::GetCursorScreenPos();
    ImVec2 const points(size.x * u, size.y * u);
    ImGui::GetWindowDrawList()->AddRect(ImVec2(min.x + half, min.y + half),
                                        ImVec2(min.x + points.x - half, min.y + points.y - half), kDisabledColor, 0, 0,
                                        lineThickness());
    // Draw list shapes take no layout space; the dummy item claims the slot's area in the window.
    ImGui::Dummy(points);
}

}  // namespace vastrel::client::classic
