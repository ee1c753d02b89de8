/*
 * Sets up a two-player session and feeds the Help window mouse and text input through Dear ImGui's
 * event queue. A test calls open first, then draws at least one frame, because clicks and lookups
 * work from the items that drawing records. Drawing and clicking return whether the window is
 * still open. Item recording is a switch outside the fixture, turned on when it is built and off
 * when it goes.
 */
#pragma once
// A small game of the sample data set on a Dear ImGui context without a
// window, and the Help window drawn in it one frame at a time as the
// classic mode draws it, with clicks on recorded items.

#include "client/classic/kit/screen.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/session/classic_session.h"
#include "client/classic/windows/help/help_screen.h"
#include "client/classic/windows/help/help_windows.h"
#include "client/sample_game.h"
#include "client/script/headless_imgui.h"
#include "client/script/ui_items.h"
#include "game/model/empire.h"
#include "support/recorded_item.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <memory>
#include <string>
#include <string_view>

namespace vastrel::client::classic::helptest {

class HelpGame : public ::testing::Test {
protected:
    HelpGame() {
        // Dear ImGui needs a display size before its first NewFrame.
        ImGui::GetIO().DisplaySize = ImVec2(1024, 768);
        script::setItemRecording(true);
        ui.session = session.get();
        // Every item of the sample known unless a test says otherwise.
        empire().research.tech_levels.assign(rules().techAreas.size(), 20);
    }
    ~HelpGame() override { script::setItemRecording(false); }

    [[nodiscard]] game::Rules const& rules() const { return *session->rules; }
    [[nodiscard]] game::GameState& state() { return session->state; }
    [[nodiscard]] game::Empire& empire() { return *state().findEmpire(session->empire); }

    void open(std::string text, std::int32_t index = -1) {
        ScreenArgs args;
        args.text = std::move(text);
        args.index = index;
        std::unique_ptr<Screen> made = makeHelpScreen(ScreenId::Help, std::move(args));
        // Tests need the concrete type, as chosen() reads its selection and topic. A screen of
        // another type gives null and fails the check below.
        window.reset(dynamic_cast<HelpScreen*>(made.release()));
        ASSERT_NE(window, nullptr);
    }
    bool frame() {
        ui.beginFrame(ScreenPlacement{}, 1, 0, 1.0F / 60, 1);
        ImGui::NewFrame();
        ui.currentScreen = ScreenId::Help;
        // Tagging is on only while the window draws.
        ui.tagging = true;
        ui.windowTagged = false;
        bool const open = window->draw(ui);
        ui.tagging = false;
        ImGui::Render();
        script::beginItemFrame();
        return open;
    }
    bool settle() {
        bool const open = frame();
        // frame() stands first so that the second frame runs even when the first closed the
        // window; clickAt keeps the same order.
        return frame() && open;
    }
    bool clickAt(ImVec2 point, ImGuiMouseButton button = ImGuiMouseButton_Left) {
        ImGuiIO& io = ImGui::GetIO();
        io.AddMousePosEvent(point.x, point.y);
        // The pointer rests over the item for two frames before the press, and press and release
        // each get a frame of their own.
        bool open = settle();
        io.AddMouseButtonEvent(button, true);
        open = frame() && open;
        io.AddMouseButtonEvent(button, false);
        open = frame() && open;
        // What the click changed shows in the next frame.
        return frame() && open;
    }
    bool click(std::string_view item, ImGuiMouseButton button = ImGuiMouseButton_Left) {
        script::UiItem const* const found = vastrel::testing::recordedItem(item);
        EXPECT_NE(found, nullptr) << item;
        // EXPECT_NE does not stop the test, so a missing item is reported and the window counts as
        // open.
        if (found == nullptr) return true;
        return clickAt(ImVec2((found->rect.left + found->rect.right) / 2, (found->rect.top + found->rect.bottom) / 2),
                       button);
    }
    // The click gives the find field the focus, without which the characters would not reach it.
    void type(char const* text) {
        (void)click("find");
        ImGui::GetIO().AddInputCharactersUTF8(text);
        (void)settle();
    }
    [[nodiscard]] static bool shown(std::string_view text) { return vastrel::testing::recordedItem(text) != nullptr; }
    // The window holds one selection per topic; this is the current topic's.
    [[nodiscard]] HelpItem const& chosen() const {
        return window->selection[static_cast<std::size_t>(window->topic)];
    }

    // Declared first, so the context exists before the constructor's body uses it and is destroyed
    // after the window.
    script::test::HeadlessImGui imgui;
    std::unique_ptr<ClassicSession> session =
        testing::makeSession(testing::sampleGame({testing::kHuman, testing::kComputer}, true), game::EmpireId{0});
    UiContext ui;
    std::unique_ptr<HelpScreen> window;
};

}  // namespace vastrel::client::classic::helptest
