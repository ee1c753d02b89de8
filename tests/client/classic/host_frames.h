#pragma once
// Frames of a window's widgets on a Dear ImGui context without a window,
// over a small simultaneous game of the sample data set, keyboard
// navigation on as the client runs: the body is drawn inside a full-screen
// host window, as a window draws its popups, and the mouse and keys reach it
// as events between frames. What a frame drew is read back from the
// recorded UI items.

#include "client/classic/kit/ui_context.h"
#include "client/classic/session/classic_session.h"
#include "client/sample_game.h"
#include "client/script/headless_imgui.h"
#include "client/script/ui_items.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <functional>
#include <memory>

namespace vastrel::client::classic::testing {

class HostFrames : public ::testing::Test {
protected:
    using Body = std::function<void()>;

    HostFrames() {
        ImGui::GetIO().DisplaySize = ImVec2(1024, 768);
        ImGui::GetIO().ConfigFlags |= ImGuiConfigFlags_NavEnableKeyboard;
        script::setItemRecording(true);
        ui.session = session.get();
    }
    ~HostFrames() override { script::setItemRecording(false); }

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
    // The key down in one frame and up in the next.
    void press(ImGuiKey key, Body const& body) {
        ImGui::GetIO().AddKeyEvent(key, true);
        frame(body);
        ImGui::GetIO().AddKeyEvent(key, false);
        frame(body);
    }
    // The pointer at the point, then a button down and up, a frame each.
    void click(ImVec2 at, Body const& body, int button = ImGuiMouseButton_Left) {
        ImGuiIO& io = ImGui::GetIO();
        io.AddMousePosEvent(at.x, at.y);
        frame(body);
        io.AddMouseButtonEvent(button, true);
        frame(body);
        io.AddMouseButtonEvent(button, false);
        frame(body);
    }

    script::test::HeadlessImGui imgui;
    std::unique_ptr<ClassicSession> session = makeSession(sampleGame({kHuman, kComputer}, true), game::EmpireId{0});
    UiContext ui;
};

}  // namespace vastrel::client::classic::testing
