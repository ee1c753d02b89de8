#pragma once
// The tactical window's pieces run in the order of its frame, inside a
// window of their own, over a battle of the proving ground the session
// holds: for the tests of the pacing, keys, pickers and notices until the
// window itself draws them.

#include "client/classic/session/tactical_handover.h"
#include "client/classic/settings/classic_settings.h"
#include "client/classic/windows/combat/tactical_combat_screen.h"
#include "client/classic/windows/combat/tactical_keys.h"
#include "client/classic/windows/combat/tactical_ui_state.h"

#include "combat_window_frames.h"

#include "game/battle/meeting_state.h"
#include "game/battle/tactical_battle.h"
#include "game/battle/window_play.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <utility>

namespace vastrel::client::classic::testing {

struct TacticalFrame : Screen {
    bool draw(UiContext& ui) override {
        ImGui::SetNextWindowPos(ImVec2(0, 0));
        ImGui::SetNextWindowSize(ImVec2(1024, 768));
        ImGui::Begin("Tactical pieces", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings);
        bool const open = run(ui);
        ImGui::End();
        return open;
    }

    bool run(UiContext& ui) {
        if (!tactical.windowPace(ui)) return false;
        TacticalBattleHandover& held = *ui.session->tacticalBattle;
        tactical.automaticSteps(*held.battle);
        if (keys) {
            tacticalKeys(ui, tactical, held);
            tacticalPickers(ui, held);
        }
        if (notices) tacticalNotices(ui);
        if (dispatch) dispatchTacticalOrders(held);
        tactical.openGroundCombats(ui, held);
        return tactical.endOfBattle(ui, held);
    }

    TacticalCombatScreen tactical;
    bool keys = true;
    bool notices = true;
    bool dispatch = true;
};

class TacticalFrames : public CombatWindowFrames {
protected:
    TacticalFrames() {
        kind = ScreenId::TacticalCombat;
        classicSettings().fast_tactical_combat = true;
        classicSettings().animate_combat_movement = false;
        classicSettings().center_on_current_ship = true;
    }
    ~TacticalFrames() override {
        resetTacticalUiState(nullptr);
        classicSettings() = before;
    }
    TacticalFrames(TacticalFrames const&) = delete;
    TacticalFrames& operator=(TacticalFrames const&) = delete;

    // The proving ground's raiders of empire 0, played here, and the
    // cruisers of empire 1 in one sector, held by the session after empire
    // 0 ended `phases` phases.
    game::combat::TacticalBattle& hold(std::uint32_t handoverKind, int phases,
                                       std::function<void(game::GameState&)> const& edit = {},
                                       std::optional<game::GameState> base = std::nullopt) {
        game::GameState state = base ? std::move(*base) : game::battletest::meetingState(*session->rules);
        for (game::Vehicle& vehicle : state.vehicles) vehicle.location = game::battletest::kWaiting;
        if (edit) edit(state);
        game::combat::TacticalBattleSetup setup;
        setup.location = game::battletest::kWaiting;
        setup.windowSides = {game::EmpireId{0}};
        TacticalBattleHandover handover;
        handover.kind = handoverKind;
        game::Rules const& rules = battleRules != nullptr ? *battleRules : *session->rules;
        handover.battle = std::make_unique<game::combat::TacticalBattle>(rules, std::move(state), std::move(setup));
        using game::combat::TacticalOrder;
        TacticalOrder const endPhase = game::battletest::windowOrder(TacticalOrder::EndPhase, game::EmpireId{0});
        for (int i = 0; i < phases && handover.battle->ordersWanted(); ++i) {
            EXPECT_EQ(handover.battle->giveOrder(endPhase), "");
        }
        session->beginTacticalBattle(std::move(handover));
        return *session->tacticalBattle->battle;
    }

    // Frames until the playback has caught up; false when it never does or
    // the window closed.
    bool playToTheEnd(TacticalFrame& shown) {
        for (int i = 0; i < 5000; ++i) {
            if (!frame(shown)) return false;
            if (shown.tactical.caughtUp()) return frame(shown);
        }
        return false;
    }

    // A begun battle waiting for empire 0's orders, every event shown.
    game::combat::TacticalBattle& begunAndShown(TacticalFrame& shown) {
        game::combat::TacticalBattle& battle = hold(kHandoverSimulator, 0);
        EXPECT_TRUE(frame(shown));
        shown.tactical.begin(battle);
        EXPECT_TRUE(playToTheEnd(shown));
        EXPECT_TRUE(battle.ordersWanted());
        EXPECT_EQ(battle.sideGivingOrders(), 0);
        return battle;
    }

    // A frame with the keys held, after one that lets the last frame's keys
    // go: Dear ImGui passes a key's release and its next press in two frames.
    bool press(TacticalFrame& shown, std::initializer_list<ImGuiKey> keys) {
        return frame(shown) && frame(shown, 1.0F / 60, keys);
    }

    ClassicSettings const before = classicSettings();
    game::Rules const* battleRules = nullptr;  // the session's when null
};

}  // namespace vastrel::client::classic::testing
