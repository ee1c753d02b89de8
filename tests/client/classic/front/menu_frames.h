#pragma once
// Frames of a menu window on a Dear ImGui context without a window, for
// the tests of its widgets and panels: the content drawn by the test, the
// items it recorded read back, clicks and keys sent between frames.

#include "client/classic/front/front_screen.h"
#include "client/classic/front/menu_window.h"
#include "client/script/headless_imgui.h"
#include "client/script/ui_items.h"
#include "support/recorded_item.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <algorithm>
#include <functional>
#include <string_view>

namespace vastrel::client::classic::testing {

class MenuFrames : public ::testing::Test {
protected:
    MenuFrames() { script::setItemRecording(true); }
    ~MenuFrames() override { script::setItemRecording(false); }

    // One frame; what `draw` returned.
    bool frame(std::function<bool(MenuWindow&)> const& draw) {
        ImGui::NewFrame();
        bool result = false;
        {
            MenuWindow window(menu, "##menutest", "Test", MenuDecoration::None);
            if (window.open) result = draw(window);
        }
        ImGui::Render();
        script::beginItemFrame();
        return result;
    }

    // Moves to the recorded item's centre and clicks it over three frames;
    // whether any of them returned true.
    bool click(std::string_view text, std::function<bool(MenuWindow&)> const& draw) {
        script::UiItem const* const found = item(text);
        EXPECT_NE(found, nullptr) << text;
        if (found == nullptr) return false;
        ImGuiIO& io = ImGui::GetIO();
        io.AddMousePosEvent((found->rect.left + found->rect.right) / 2, (found->rect.top + found->rect.bottom) / 2);
        bool result = frame(draw);
        io.AddMouseButtonEvent(0, true);
        result = frame(draw) || result;
        io.AddMouseButtonEvent(0, false);
        result = frame(draw) || result;
        return result;
    }

    // The key pressed in one frame and let go in the next.
    bool press(ImGuiKey key, std::function<bool(MenuWindow&)> const& draw) {
        ImGui::GetIO().AddKeyEvent(key, true);
        bool const result = frame(draw);
        ImGui::GetIO().AddKeyEvent(key, false);
        return frame(draw) || result;
    }

    // The text typed into the focused field, a frame for it.
    bool type(char const* text, std::function<bool(MenuWindow&)> const& draw) {
        ImGui::GetIO().AddInputCharactersUTF8(text);
        return frame(draw);
    }

    static script::UiItem const* item(std::string_view text) {
        return vastrel::testing::recordedItem(text);
    }

    script::test::HeadlessImGui imgui;
    MenuContext menu;
};

}  // namespace vastrel::client::classic::testing
