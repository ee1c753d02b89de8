#pragma once
// A colony window drawn as the classic mode draws it, one frame at a time,
// on a Dear ImGui context without a window, over a small simultaneous game
// of the sample data set: the window's kind current and its tags recorded,
// clicks on recorded items by name (Shift held when asked), and what a
// frame showed read back from the recorded items.

#include "client/classic/kit/screen.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/session/classic_session.h"
#include "client/sample_game.h"
#include "client/script/headless_imgui.h"
#include "client/script/ui_items.h"
#include "support/recorded_item.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <memory>
#include <string_view>

namespace vastrel::client::classic::testing {

class ScreenFrames : public ::testing::Test {
protected:
    explicit ScreenFrames(ScreenId kind) : kind_(kind) {
        ImGui::GetIO().DisplaySize = ImVec2(1024, 768);
        script::setItemRecording(true);
        ui.session = session.get();
    }
    ~ScreenFrames() override { script::setItemRecording(false); }

    bool frame(Screen& window) {
        ui.beginFrame(ScreenPlacement{}, 1, 0, 1.0f / 60, 1);
        ImGui::NewFrame();
        ui.currentScreen = kind_;
        ui.tagging = true;
        ui.windowTagged = false;
        bool const open = window.draw(ui);
        ui.tagging = false;
        ImGui::Render();
        script::beginItemFrame();
        return open;
    }
    // The pointer on the item, then the button down and up, a frame each;
    // with `shift` the key is held throughout and let go a frame later.
    // Whether the window stays open after the frame of the release.
    bool click(Screen& window, std::string_view item, bool shift = false) {
        script::UiItem const* const found = vastrel::testing::recordedItem(item);
        EXPECT_NE(found, nullptr) << item;
        if (found == nullptr) return true;
        ImGuiIO& io = ImGui::GetIO();
        io.AddMousePosEvent((found->rect.left + found->rect.right) / 2, (found->rect.top + found->rect.bottom) / 2);
        if (shift) io.AddKeyEvent(ImGuiMod_Shift, true);
        frame(window);
        io.AddMouseButtonEvent(ImGuiMouseButton_Left, true);
        frame(window);
        io.AddMouseButtonEvent(ImGuiMouseButton_Left, false);
        bool const open = frame(window);
        if (shift) {
            io.AddKeyEvent(ImGuiMod_Shift, false);
            frame(window);
        }
        return open;
    }
    [[nodiscard]] static bool shown(std::string_view text) { return vastrel::testing::recordedItem(text) != nullptr; }

    script::test::HeadlessImGui imgui;
    std::unique_ptr<ClassicSession> session = makeSession(sampleGame({kHuman, kComputer}, true), game::EmpireId{0});
    UiContext ui;

private:
    ScreenId kind_;
};

}  // namespace vastrel::client::classic::testing
