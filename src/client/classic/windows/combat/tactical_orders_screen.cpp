// The Tactical Combat Orders window: a column of buttons, each giving an
// order, opening a window or arming what the tactical combat window then
// completes with the next click on the map or with its picker. Any button
// closes it; the battle judges every order.

#include "client/classic/kit/classic_button.h"
#include "client/classic/kit/classic_layout.h"
#include "client/classic/kit/kit_sounds.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/session/classic_session.h"
#include "client/classic/session/tactical_handover.h"
#include "client/classic/windows/combat/centred_panel.h"
#include "client/classic/windows/combat/combat_windows.h"
#include "client/classic/windows/combat/tactical_queries.h"
#include "client/classic/windows/combat/tactical_ui_state.h"
#include "game/battle/tactical_battle.h"

#include <imgui.h>

#include <array>
#include <memory>

namespace vastrel::client::classic {
namespace {

using game::combat::TacticalOrder;

constexpr float kWidth = 326;
constexpr float kHeight = 350;
constexpr ImVec2 kButtonSize(306, 30);

// What a press does runs once the window has ended: the held battle is the
// frame's, the side the one read as the frame began.
struct OrdersButton {
    char const* label;
    void (*action)(UiContext&, TacticalBattleHandover const&, std::int32_t);
};

constexpr std::array<OrdersButton, 11> kButtons{{
    {"Launch Units",
     [](UiContext& ui, TacticalBattleHandover const&, std::int32_t) {
         ui.openScreen(ScreenId::TacticalLaunch, ScreenArgs{});
     }},
    {"Launch Fighters in Groups",
     [](UiContext&, TacticalBattleHandover const&, std::int32_t) { tacticalUiState().picker = 1; }},
    {"Drop Troops", [](UiContext&, TacticalBattleHandover const& held, std::int32_t) { dropTroops(held); }},
    {"Ram Ship", [](UiContext&, TacticalBattleHandover const&, std::int32_t) { tacticalUiState().clickMode = 1; }},
    {"Capture Ship",
     [](UiContext&, TacticalBattleHandover const&, std::int32_t) { tacticalUiState().clickMode = 2; }},
    {"Resolve Combat", [](UiContext&, TacticalBattleHandover const&, std::int32_t) { tacticalUiState().picker = 5; }},
    {"Set Group Leader",
     [](UiContext&, TacticalBattleHandover const&, std::int32_t) { tacticalUiState().picker = 2; }},
    {"Set Group Member",
     [](UiContext&, TacticalBattleHandover const&, std::int32_t) { tacticalUiState().picker = 3; }},
    {"Clear Group Assignment",
     [](UiContext&, TacticalBattleHandover const& held, std::int32_t) { clearGroupOfSelected(held); }},
    {"Clear All Group Assignments",
     [](UiContext&, TacticalBattleHandover const&, std::int32_t side) {
         queueTacticalOrder(defaultTacticalOrder(TacticalOrder::ClearAllGroups, side));
     }},
    {"Cancel", [](UiContext&, TacticalBattleHandover const&, std::int32_t) {}},
}};

class TacticalOrdersScreen final : public Screen {
public:
    bool draw(UiContext& ui) override {
        TacticalBattleHandover* const held = ui.session != nullptr ? ui.session->tacticalBattle.get() : nullptr;
        if (held == nullptr || !held->battle) return false;
        resetTacticalUiState(held);
        std::int32_t const side = held->battle->sideGivingOrders();

        Painter const painter = ui.painter();
        float const s = painter.uiScale();
        ClassicRect const area = centredPanelRect(kWidth, kHeight);
        float const x = area.left;
        float const y = area.top;
        bool const shown = beginCentredPanel(painter, "Tactical Combat Orders", area);
        OrdersButton const* chosen = nullptr;
        if (shown) {
            if (ImGui::IsWindowAppearing() && !ui.behindTopWindow) ImGui::SetWindowFocus();
            ImVec2 const corner = ImGui::GetWindowPos();
            ImVec2 const size = ImGui::GetWindowSize();
            ui.tagWindow(corner, ImVec2(corner.x + size.x, corner.y + size.y));
            painter.drawFrame(ImGui::GetWindowDrawList(), ClassicRect{x, y, x + kWidth, y + kHeight}, nullptr, 0,
                              false);
            float top = 10;
            for (OrdersButton const& each : kButtons) {
                ImGui::SetCursorScreenPos(ImVec2(corner.x + 10 * s, corner.y + top * s));
                top += 30;
                if (!classicButton(painter, each.label, kButtonSize)) continue;
                playKitSound("button");
                chosen = &each;
            }
        }
        ImGui::End();
        // After the window: an opened window lands above this one, and a
        // refusal reaches the notice line the tactical window shows.
        if (chosen != nullptr) chosen->action(ui, *held, side);
        dispatchTacticalOrders(*held);
        return chosen == nullptr;
    }
};

}  // namespace

std::unique_ptr<Screen> makeTacticalOrdersScreen(ScreenId /*id*/, ScreenArgs /*args*/) {
    return std::make_unique<TacticalOrdersScreen>();
}

}  // namespace vastrel::client::classic
