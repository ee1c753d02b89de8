#pragma once
// A player's click on an item the last frame recorded for scripts, on a
// Dear ImGui context without a window: the item found by its text, then
// the mouse moved there, pressed and let go over three frames.

#include "client/script/ui_items.h"

#include <imgui.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::client::classic::testing {

// The centre of the last recorded item or tag of that text, or of a label
// that is the text followed by "##" and an id.
inline std::optional<ImVec2> recordedItemCentre(std::string_view text) {
    std::optional<ImVec2> centre;
    std::string const named = std::string(text) + "##";
    for (std::vector<script::UiItem> const* items : {&script::recordedItems(), &script::recordedTags()}) {
        for (script::UiItem const& item : *items) {
            if (item.text == text || item.text.starts_with(named)) {
                centre = ImVec2((item.rect.left + item.rect.right) / 2, (item.rect.top + item.rect.bottom) / 2);
            }
        }
    }
    return centre;
}

// The left button pressed and let go there, each step a frame of its own.
inline void clickOver(ImVec2 point, std::function<void()> const& frame) {
    ImGuiIO& io = ImGui::GetIO();
    io.AddMousePosEvent(point.x, point.y);
    frame();
    io.AddMouseButtonEvent(0, true);
    frame();
    io.AddMouseButtonEvent(0, false);
    frame();
}

}  // namespace vastrel::client::classic::testing
