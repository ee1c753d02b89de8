#pragma once
// A colony window's frames on a Dear ImGui context without a window, over a
// game of the benchmarks' own making played by its human empire: the
// session, the UI context and one frame of the window as the classic mode
// draws it.

#include "client/classic/kit/screen.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/session/classic_session.h"
#include "client/sample_game.h"
#include "client/script/headless_imgui.h"

#include <imgui.h>

#include <memory>
#include <utility>

namespace vastrel::client::classic::bench {

struct WindowFrames {
    explicit WindowFrames(game::GameState state) {
        ImGui::GetIO().DisplaySize = ImVec2(1024, 768);
        game::EmpireId const human = testing::firstOfKind(state, testing::kHuman);
        session = testing::makeSession(std::move(state), human);
        ui.session = session.get();
    }

    void frame(Screen& window, ScreenId kind) {
        ui.beginFrame(ScreenPlacement{}, 1, 0, 1.0f / 60, 1);
        ImGui::NewFrame();
        ui.currentScreen = kind;
        (void)window.draw(ui);
        ImGui::Render();
    }

    script::test::HeadlessImGui imgui;
    std::unique_ptr<ClassicSession> session;
    UiContext ui;
};

}  // namespace vastrel::client::classic::bench
