#pragma once
// The combat windows drawn as the classic mode draws them, one frame at a
// time, on a Dear ImGui context without a window, over a turn-based game
// of the sample data set whose human's moves meet the battle a test asks:
// the answers the turn receives, the windows the combat windows open, and
// clicks and key presses by name.

#include "client/classic/kit/screen.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/session/classic_session.h"
#include "client/classic/session_fixture.h"
#include "client/script/headless_imgui.h"
#include "client/script/ui_items.h"
#include "support/recorded_item.h"

#include "game/battle/meeting_state.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <initializer_list>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace vastrel::client::classic::testing {

class CombatWindowFrames : public ClassicLiveSession {
protected:
    CombatWindowFrames() {
        ImGui::GetIO().DisplaySize = ImVec2(1024, 768);
        script::setItemRecording(true);
    }
    ~CombatWindowFrames() override { script::setItemRecording(false); }

    void SetUp() override {
        start();
        ui.session = session.get();
        ui.opener = [this](ScreenId id, ScreenArgs args) { opened.emplace_back(id, std::move(args)); };
    }

    // The human's move meets the question; the turn stops at it until the
    // answer comes, which it keeps in `received`.
    void ask(game::BattleQuestion question) {
        asked = std::move(question);
        seams.moves = [this](game::TurnContext& context, game::MoveRequest const&) {
            if (game::BattleAnswer const* const answer = context.takeBattleAnswer()) {
                received = *answer;
                return;
            }
            context.raiseBattleQuestion(asked);
        };
        ASSERT_TRUE(session->submit(moveOrder(ship)).ok);
        ASSERT_TRUE(session->battleQuestion);
    }

    // The proving ground's raiders of empire 0 and cruisers of empire 1,
    // all in one sector.
    [[nodiscard]] game::BattleQuestion meeting(std::uint8_t kind,
                                               game::Location where = game::battletest::kWaiting) const {
        game::GameState state = game::battletest::meetingState(*session->rules);
        for (game::Vehicle& vehicle : state.vehicles) vehicle.location = where;
        game::BattleQuestion question;
        question.kind = kind;
        question.location = where;
        question.humanSides = {game::EmpireId{0}};
        question.stateBefore = std::make_shared<game::GameState const>(std::move(state));
        return question;
    }

    bool frame(Screen& window, float seconds = 1.0f / 60, std::initializer_list<ImGuiKey> keys = {}) {
        ImGuiIO& io = ImGui::GetIO();
        for (ImGuiKey const key : keys) io.AddKeyEvent(key, true);
        ui.beginFrame(ScreenPlacement{}, 1, 0, seconds, 1);
        ImGui::NewFrame();
        ui.currentScreen = kind;
        ui.tagging = true;
        ui.windowTagged = false;
        bool const open = window.draw(ui);
        ui.tagging = false;
        ImGui::Render();
        script::beginItemFrame();
        for (ImGuiKey const key : keys) io.AddKeyEvent(key, false);
        return open;
    }
    // The pointer on the item, then the button down and up, a frame each,
    // `keys` held in the frame of the release. Whether the window stays open.
    bool click(Screen& window, std::string_view item, std::initializer_list<ImGuiKey> keys = {}) {
        script::UiItem const* const found = vastrel::testing::recordedItem(item);
        EXPECT_NE(found, nullptr) << item;
        if (found == nullptr) return true;
        ImGuiIO& io = ImGui::GetIO();
        io.AddMousePosEvent((found->rect.left + found->rect.right) / 2, (found->rect.top + found->rect.bottom) / 2);
        if (!frame(window)) return false;
        io.AddMouseButtonEvent(ImGuiMouseButton_Left, true);
        if (!frame(window)) return false;
        io.AddMouseButtonEvent(ImGuiMouseButton_Left, false);
        bool const open = frame(window, 1.0f / 60, keys);
        io.AddMousePosEvent(-1000, -1000);
        return open;
    }

    [[nodiscard]] static bool drawn(std::string_view text) { return vastrel::testing::recordedItem(text) != nullptr; }
    [[nodiscard]] static bool enabled(std::string_view text) {
        script::UiItem const* const found = vastrel::testing::recordedItem(text);
        return found != nullptr && (found->flags & script::kUiItemDisabled) == 0;
    }
    [[nodiscard]] static bool tagged(std::string_view text) {
        for (script::UiItem const& each : script::recordedTags()) {
            if (each.text == text) return true;
        }
        return false;
    }
    [[nodiscard]] static int itemsCalled(std::string_view text) {
        int count = 0;
        for (script::UiItem const& each : script::recordedItems()) count += each.text == text ? 1 : 0;
        return count;
    }

    script::test::HeadlessImGui imgui;
    UiContext ui;
    ScreenId kind = ScreenId::StrategicCombat;
    game::BattleQuestion asked;
    std::optional<game::BattleAnswer> received;
    std::vector<std::pair<ScreenId, ScreenArgs>> opened;
};

}  // namespace vastrel::client::classic::testing
