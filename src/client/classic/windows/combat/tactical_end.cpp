// The end of a tactical battle: "Combat Complete" and the battle handed
// back to the session.

#include "client/classic/kit/message_boxes.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/session/classic_session.h"
#include "client/classic/session/tactical_handover.h"
#include "client/classic/windows/combat/tactical_combat_screen.h"
#include "client/classic/windows/parts/popups.h"
#include "client/classic/windows/parts/simulator_flags.h"

#include <utility>

namespace vastrel::client::classic {

bool combatCompletePopup(UiContext& ui) {
    constexpr char const* kPopup = "Combat Complete##tactical";
    // The function is called every frame while the popup is wanted, so it is opened only if it is
    // not open yet.
    if (!ImGui::IsPopupOpen(kPopup)) ImGui::OpenPopup(kPopup);
    centreNextPopup(ui, ImVec2(260, 110));
    constexpr ImGuiWindowFlags kFixed =
        ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings;
    if (!ImGui::BeginPopupModal(kPopup, nullptr, kFixed)) return false;
    float const u = ui.uiScale();
    ImGui::TextUnformatted("Combat Complete");
    // The button is 26 high and starts 36 above the lower edge, which leaves 10 below it, all
    // scaled by u.
    ImGui::SetCursorPosY(ImGui::GetWindowHeight() - 36 * u);
    bool confirmed = ImGui::Button("OK", ImVec2(ImGui::GetContentRegionAvail().x, 26 * u));
    if (!confirmed && confirmKeys()) confirmed = true;
    // Has to happen between the popup's begin and end calls, since it closes the popup being
    // drawn.
    if (confirmed) ImGui::CloseCurrentPopup();
    ImGui::EndPopup();
    return confirmed;
}

// The kind is passed by value, so it can still be read after the session has finished the battle
// it came from.
void closeTacticalBattle(UiContext& ui, std::uint32_t kind) {
    if (ui.session != nullptr) ui.session->finishTacticalBattle();
    if (kind != kHandoverSimulator) return;
    if (reopenDesignsAfterSimulation()) {
        // The accessor returns a reference. Clearing the flag before opening makes the design
        // window come back once per simulation.
        reopenDesignsAfterSimulation() = false;
        ui.openScreen(ScreenId::Designs, ScreenArgs{});
    }
    ScreenArgs again;
    again.text = "again";
    ui.openScreen(ScreenId::CombatSimulator, std::move(again));
}

}  // namespace vastrel::client::classic
