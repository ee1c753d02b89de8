/*
 * Scrolls a list to a row named by the current reveal request and tags rows as named or other. The
 * caller keeps handledSerial between frames, so one request scrolls at most once and the user can
 * then scroll away freely.
 */
#include "client/classic/kit/ui_context.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>

namespace vastrel::client::classic {

bool UiContext::isNamedItem(std::string_view label) const {
    return revealSerial != 0 && std::find(revealLabels.begin(), revealLabels.end(), label) != revealLabels.end();
}

void UiContext::revealItem(std::string_view label, std::uint64_t& handledSerial) {
    if (revealSerial == 0 || revealSerial == handledSerial || !isNamedItem(label)) return;
    // Marked before the visibility test, so a row already in full view also uses up the request.
    handledSerial = revealSerial;
    ImGuiWindow* window = ImGui::GetCurrentWindow();
    ImRect const item = ImGui::GetCurrentContext()->LastItemData.Rect;
    if (item.Min.y >= window->ClipRect.Min.y && item.Max.y <= window->ClipRect.Max.y) return;
    ImGui::ScrollToRect(window, item, ImGuiScrollFlags_AlwaysCenterY);
}

void UiContext::tagListRow(std::string_view listTag, std::string_view label, std::uint64_t& handledSerial) {
    revealItem(label, handledSerial);
    tagLastItem(listTag, isNamedItem(label) ? "named" : "other");
}

}  // namespace vastrel::client::classic
