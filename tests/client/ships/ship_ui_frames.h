#pragma once
// Frames of the ship windows' lists, popups and type list on a Dear ImGui
// context without a window, over a small game of the sample data set: the
// body is drawn inside a full-screen host window, as a window draws its
// popups, and the mouse, keys and typing reach it as events between frames.
// What a frame drew is read back from the recorded UI items.

#include "client/classic/classic_session.h"
#include "client/classic/sample_game.h"
#include "client/classic/ui_context.h"
#include "client/script/headless_imgui.h"
#include "client/script/ui_items.h"
#include "support/recorded_item.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::client::classic::testing {

class ShipUiFrames : public ::testing::Test {
protected:
    using Body = std::function<void()>;

    ShipUiFrames() {
        ImGui::GetIO().DisplaySize = ImVec2(1024, 768);
        script::setItemRecording(true);
        ui.session = session.get();
    }
    ~ShipUiFrames() override { script::setItemRecording(false); }

    void frame(Body const& body) {
        ImGui::NewFrame();
        ImGui::SetNextWindowPos(ImVec2(0, 0));
        ImGui::SetNextWindowSize(ImVec2(1024, 768));
        ImGui::Begin("Host", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings);
        body();
        ImGui::End();
        ImGui::Render();
        script::beginItemFrame();
    }
    void frames(int count, Body const& body) {
        for (int i = 0; i < count; ++i) frame(body);
    }
    // A press and release of a mouse button at the point, a frame each.
    void click(ImVec2 at, Body const& body, int button = ImGuiMouseButton_Left) {
        ImGuiIO& io = ImGui::GetIO();
        io.AddMousePosEvent(at.x, at.y);
        frame(body);
        io.AddMouseButtonEvent(button, true);
        frame(body);
        io.AddMouseButtonEvent(button, false);
        frame(body);
    }
    void click(std::string_view item, Body const& body, int button = ImGuiMouseButton_Left) {
        click(centreOf(item), body, button);
    }
    void press(ImGuiKey key, Body const& body) {
        ImGui::GetIO().AddKeyEvent(key, true);
        frame(body);
        ImGui::GetIO().AddKeyEvent(key, false);
        frame(body);
    }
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
    [[nodiscard]] static bool disabled(std::string_view text) {
        script::UiItem const* const found = item(text);
        return found != nullptr && (found->flags & script::kUiItemDisabled) != 0;
    }
    [[nodiscard]] static ImVec2 centreOf(std::string_view text) {
        script::UiItem const* const found = item(text);
        EXPECT_NE(found, nullptr) << "no item " << text;
        if (found == nullptr) return {};
        return ImVec2((found->rect.left + found->rect.right) / 2, (found->rect.top + found->rect.bottom) / 2);
    }

    script::test::HeadlessImGui imgui;
    std::unique_ptr<ClassicSession> session = makeSession(sampleGame({kHuman, kComputer}, true), game::EmpireId{0});
    UiContext ui;
};

}  // namespace vastrel::client::classic::testing
