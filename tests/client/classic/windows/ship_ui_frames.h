/*
 * Lets tests work the interface by item name: item() looks the name up among the recorded items,
 * centreOf() turns it into a point, and click() presses there. The item must have been drawn
 * before it can be found.
 */
#pragma once
// The ship windows' lists, popups and type list in the host frames of the
// window widgets' tests, with what they click and type by name.

#include "client/classic/host_frames.h"
#include "client/script/ui_items.h"
#include "support/recorded_item.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <string_view>
#include <vector>

namespace vastrel::client::classic::testing {

class ShipUiFrames : public HostFrames {
protected:
    using HostFrames::click;

    void frames(int count, Body const& body) {
        for (int i = 0; i < count; ++i) frame(body);
    }
    void click(std::string_view item, Body const& body, int button = ImGuiMouseButton_Left) {
        click(centreOf(item), body, button);
    }
    // The characters are queued in ImGui's input and read by the frame drawn here, so a text field
    // must already have the focus.
    void type(char const* text, Body const& body) {
        ImGui::GetIO().AddInputCharactersUTF8(text);
        frame(body);
    }

    [[nodiscard]] static script::UiItem const* item(std::string_view text) {
        return vastrel::testing::recordedItem(text);
    }
    [[nodiscard]] static std::vector<script::UiItem> itemsCalled(std::string_view text) {
        std::vector<script::UiItem> found;
        for (script::UiItem const& each : script::recordedItems())
            if (each.text == text) found.push_back(each);
        return found;
    }
    // Also false for an item that is not there, so a false result alone does not prove that it
    // exists.
    [[nodiscard]] static bool disabled(std::string_view text) {
        script::UiItem const* const found = item(text);
        return found != nullptr && (found->flags & script::kUiItemDisabled) != 0;
    }
    // A missing item fails the test but does not stop it; the caller goes on with the point (0,
    // 0).
    [[nodiscard]] static ImVec2 centreOf(std::string_view text) {
        script::UiItem const* const found = item(text);
        EXPECT_NE(found, nullptr) << "no item " << text;
        if (found == nullptr) return {};
        return ImVec2((found->rect.left + found->rect.right) / 2, (found->rect.top + found->rect.bottom) / 2);
    }
};

}  // namespace vastrel::client::classic::testing
