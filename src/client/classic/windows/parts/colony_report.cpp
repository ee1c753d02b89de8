/*
 * Runs a report popup from a request to its closing. The show methods set the target and a flag,
 * and the next draw opens the popup, draws the body, tabs and Close button, and passes a clicked
 * link to the nested item report. That report is drawn last, inside the popup, so a link clicked
 * in the body can open it in the same frame.
 */
#include "client/classic/windows/parts/colony_report.h"

#include "client/classic/kit/ui_context.h"
#include "client/classic/reports/report_panels.h"
#include "client/classic/session/classic_session.h"
#include "client/classic/windows/parts/popups.h"
#include "client/classic/windows/parts/widget_colours.h"
#include "game/model/colony.h"
#include "game/rules/rules.h"

#include <imgui.h>

namespace vastrel::client::classic {
namespace {

// Room below the body for the tab row and the Close button, in classic
// pixels.
constexpr float kFooter = 52;

// Whether the report offers a Cargo tab.
bool carriesCargo(UiContext const& ui, ColonyReportPopup const& popup, game::Vehicle const* vehicle) {
    // The session must exist; draw checks it before calling.
    game::Rules const& rules = *ui.session->rules;
    game::GameState const& state = ui.session->state;
    if (popup.planetMode) {
        game::Colony const* const colony = state.findColony(popup.object);
        return colony != nullptr && rules.colonyCargoCapacity(state, *colony) > 0;
    }
    return vehicle != nullptr && rules.cargoCapacity(state, *vehicle) > 0;
}

}  // namespace

void followReportLink(ItemReport& itemReport, ReportLink const& link) {
    if (!link.present) return;
    if (link.kind == report_link::kRace) {
        itemReport.raceReport.empire = game::EmpireId{static_cast<std::int32_t>(link.id)};
        itemReport.raceReport.second = 0;
        itemReport.raceReport.openRequested = true;
        return;
    }
    // Link kinds other than the race are cast as they are, so their numbers must agree with
    // ItemKind.
    itemReport.item = ItemRef{static_cast<ItemKind>(link.kind), link.id, static_cast<std::int32_t>(link.second)};
    itemReport.openRequested = true;
}

// Sets one mode and clears the other, since draw tests planetMode first. The tab goes back to
// Detail because the last one may not suit the new target.
void ColonyReportPopup::showPlanet(game::ObjectId shown) {
    planetMode = true;
    vehicleMode = false;
    object = shown;
    tab = ReportTab::Detail;
    openRequest = true;
}

void ColonyReportPopup::showVehicle(game::VehicleId shown) {
    vehicleMode = true;
    planetMode = false;
    vehicle = shown;
    tab = ReportTab::Detail;
    openRequest = true;
}

void ColonyReportPopup::draw(UiContext& ui) {
    // Dear ImGui makes the id from "###" onwards, so both titles name the same popup.
    char const* const title = planetMode ? "Planet Report###colreport" : "Ship Report###colreport";
    if (openRequest) {
        ImGui::OpenPopup(title);
        openRequest = false;
    }
    if (!ui.beginCentredPopup(title, ImVec2(360, 500))) {
        itemReportWasOpen = false;
        return;
    }
    float const u = ui.uiScale();
    game::Vehicle const* shownVehicle =
        vehicleMode && ui.session != nullptr ? ui.session->state.findVehicle(vehicle) : nullptr;
    // A null pointer from here on leads to the no-longer-known text and no Cargo tab.
    if (shownVehicle != nullptr && shownVehicle->count <= 0) shownVehicle = nullptr;  // destroyed
    bool const known = ui.session != nullptr && (planetMode || shownVehicle != nullptr);

    float const spacing = ImGui::GetStyle().ItemSpacing.y;
    // With 400 pixels left, a scale of 1 and a spacing of 4, the body gets 400 - 52 - 8 = 340.
    ImGui::BeginChild("##body", ImVec2(0, ImGui::GetContentRegionAvail().y - kFooter * u - 2 * spacing));
    ReportLink link;
    if (!known) {
        noLongerKnown();
    } else if (planetMode) {
        link = drawPlanetReport(ui, object, tab, restricted);
    } else {
        link = drawVehicleReport(ui, vehicle, tab, restricted);
    }
    ImGui::EndChild();
    if (known) followReportLink(itemReport, link);
    if (ui.session != nullptr) tab = reportTabs(ui, tab, planetMode, carriesCargo(ui, *this, shownVehicle));

    bool const closeClicked = ImGui::Button("Close", ImVec2(-1, kPopupButtonHeight * u));
    // Escape closes this popup only if no item report is open now or was at the end of the last
    // frame; otherwise one key press would close both.
    bool const escape =
        ImGui::IsKeyPressed(ImGuiKey_Escape, false) && !ItemReport::anyOpen() && !itemReportWasOpen;
    if (closeClicked || escape) ImGui::CloseCurrentPopup();
    itemReport.draw(ui);
    // Read after the item report is drawn, so that one opened in this frame counts in the next.
    itemReportWasOpen = ItemReport::anyOpen();
    ImGui::EndPopup();
}

}  // namespace vastrel::client::classic
