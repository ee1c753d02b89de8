#include "client/classic/windows/parts/item_report.h"

#include "client/classic/kit/ui_context.h"
#include "client/classic/session/classic_session.h"
#include "game/model/empire.h"
#include "game/names/model_names.h"
#include "game/rules/rules.h"

#include <imgui.h>

namespace vastrel::client::classic {
namespace {

constexpr char const* kItemPopup = "##itemreport";
constexpr char const* kRacePopup = "##racereport";
constexpr ImVec4 kGrey{160 / 255.0F, 160 / 255.0F, 160 / 255.0F, 1};
constexpr std::uint32_t kTreaties = 10;

template <typename Table>
std::string nameIn(Table const& table, std::uint32_t index) {
    return index < table.size() ? table[index].name : std::string();
}

// A click on the popup, or Escape, which is the popup's first of all the
// windows under it.
bool closeAsked() {
    bool const clicked = ImGui::IsMouseClicked(ImGuiMouseButton_Left) &&
                         ImGui::IsWindowHovered(ImGuiHoveredFlags_ChildWindows | ImGuiHoveredFlags_AllowWhenBlockedByPopup);
    return clicked || ImGui::IsKeyPressed(ImGuiKey_Escape, false);
}

void drawRaceReport(UiContext& ui, RaceReportRequest& request) {
    if (request.openRequested) {
        ImGui::OpenPopup(kRacePopup);
        request.openRequested = false;
    }
    if (!ImGui::BeginPopup(kRacePopup, ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoSavedSettings)) return;
    game::Empire const* const empire = ui.session != nullptr ? ui.session->state.findEmpire(request.empire) : nullptr;
    if (empire != nullptr) {
        ImGui::TextUnformatted(empire->race.name.c_str());
    } else {
        ImGui::TextColored(kGrey, "Nothing selected");
    }
    ImGui::Separator();
    ImGui::TextColored(kGrey, "Click to close");
    if (closeAsked()) ImGui::CloseCurrentPopup();
    ImGui::EndPopup();
}

}  // namespace

std::string itemName(UiContext const& ui, ItemRef const& item) {
    if (ui.session == nullptr || ui.session->rules == nullptr) return {};
    game::Rules const& rules = *ui.session->rules;
    switch (item.kind) {
    case ItemKind::Component: {
        std::string const name = nameIn(rules.components, item.index);
        if (name.empty() || item.mount < 0 || static_cast<std::size_t>(item.mount) >= rules.mounts.size()) return name;
        game::Mount const& mount = rules.mounts[static_cast<std::size_t>(item.mount)];
        return (mount.shortName.empty() ? mount.longName : mount.shortName) + " " + name;
    }
    case ItemKind::Facility:
        return nameIn(rules.facilities, item.index);
    case ItemKind::Hull:
        return nameIn(rules.vehicleSizes, item.index);
    case ItemKind::TechArea:
        return nameIn(rules.techAreas, item.index);
    case ItemKind::IntelProject:
        return nameIn(rules.intelProjects, item.index);
    case ItemKind::Treaty:
        return item.index < kTreaties ? std::string(game::treatyName(static_cast<game::Treaty>(item.index))) : std::string();
    case ItemKind::Formation:
        return nameIn(rules.formations, item.index);
    default:
        return {};
    }
}

void ItemReport::show(ItemRef const& shown) {
    if (shown.kind == ItemKind::Race) {
        raceReport.empire = game::EmpireId{static_cast<std::int32_t>(shown.index)};
        raceReport.second = 0;
        raceReport.openRequested = true;
        return;
    }
    item = shown;
    openRequested = true;
}

void ItemReport::drawBody(UiContext& ui, ItemRef const& shown, ItemReportMode /*mode*/) {
    std::string const name = itemName(ui, shown);
    if (name.empty()) {
        ImGui::TextColored(kGrey, "Nothing selected");
        return;
    }
    ImGui::PushTextWrapPos(0.0F);
    ImGui::TextUnformatted(name.c_str());
    ImGui::PopTextWrapPos();
}

void ItemReport::draw(UiContext& ui) {
    if (openRequested) {
        ImGui::OpenPopup(kItemPopup);
        openRequested = false;
    }
    float const u = ui.uiScale();
    ImGui::SetNextWindowSizeConstraints(ImVec2(340 * u, 60 * u), ImVec2(340 * u, 720 * u));
    if (ImGui::BeginPopup(kItemPopup, ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoSavedSettings)) {
        drawBody(ui, item, ItemReportMode::Popup);
        ImGui::Separator();
        ImGui::TextColored(kGrey, "Click to close");
        if (closeAsked()) ImGui::CloseCurrentPopup();
        ImGui::EndPopup();
    }
    drawRaceReport(ui, raceReport);
}

bool ItemReport::anyOpen() { return isItemReportOpen(); }

bool isItemReportOpen() { return ImGui::IsPopupOpen(kItemPopup) || ImGui::IsPopupOpen(kRacePopup); }

}  // namespace vastrel::client::classic
