/*
 * Writes text at points given in classic pixels from a dialog's corner, into the current window's
 * draw list and without moving the layout cursor. textAt() fits the text when it is given a room
 * and otherwise draws it whole; textAtRight() measures the text and passes textAt() the matching
 * left end.
 */
#include "client/classic/kit/dialog.h"
#include "client/classic/kit/fitted_text.h"
#include "client/classic/kit/ui_context.h"
#include "client/script/ui_items.h"

#include <imgui.h>

#include <cfloat>
#include <cmath>

namespace vastrel::client::classic {
namespace {

ImVec2 textSize(ImFont* font, float points, std::string_view text) {
    return font->CalcTextSizeA(points, FLT_MAX, 0, text.data(), text.data() + text.size());
}

}  // namespace

void UiContext::textAt(Dialog const& dialog, ImFont* font, float size, float yOffset, ImVec2 point, ImU32 colour,
                       std::string_view text, float room) {
    if (font == nullptr) font = ImGui::GetFont();
    float const points = size * uiScale();
    ImVec2 const at = dialog.painter.toScreen(dialog.rect.left + point.x, dialog.rect.top + point.y + yOffset);
    if (room > 0) {
        (void)drawFittedText(dialog.painter, ImGui::GetWindowDrawList(), font, size,
                             ImVec2(std::floor(at.x), std::floor(at.y)), room * uiScale(), colour, text, 0, 0, false);
        // drawFittedText() has already recorded the text, so going on would draw and record it
        // twice.
        return;
    }
    ImGui::GetWindowDrawList()->AddText(font, points, ImVec2(std::floor(at.x), std::floor(at.y)), colour, text.data(),
                                        text.data() + text.size());
    // The measuring below serves only the record, so it is skipped while recording is off.
    if (!script::itemRecordingOn()) return;
    ImVec2 const measured = textSize(font, points, text);
    script::recordTag(text, at, ImVec2(at.x + measured.x, at.y + measured.y));
}

void UiContext::textAtRight(Dialog const& dialog, ImFont* font, float size, float yOffset, ImVec2 point,
                            ImU32 colour, std::string_view text) {
    ImFont* const measuring = font != nullptr ? font : ImGui::GetFont();
    float const u = uiScale();
    float const width = textSize(measuring, size * u, text).x;
    // The width is in screen units and textAt() scales its point again, hence the division: 90 at
    // a scale of 1.5 is 60 classic pixels, so a right end at 200 starts at 140.
    textAt(dialog, font, size, yOffset, ImVec2(point.x - width / u, point.y), colour, text);
}

}  // namespace vastrel::client::classic
