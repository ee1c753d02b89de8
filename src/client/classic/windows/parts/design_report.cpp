/*
 * Draws the popup for one design and supplies the design's picture and component lines to callers.
 * DesignReportPopup keeps only an index and a request flag: show sets them, and the next draw
 * opens the popup. The design is looked up afresh through shownDesign on every frame, so no
 * pointer into the state outlives a frame. The same lookup stands in front of designPicture, and
 * both rely on it for valid design and hull numbers.
 */
#include "client/classic/windows/parts/design_report.h"

#include "client/classic/kit/ui_context.h"
#include "client/classic/session/classic_session.h"
#include "client/classic/windows/parts/popups.h"
#include "client/classic/windows/parts/widget_colours.h"
#include "client/textures/texture_cache.h"
#include "core/format.h"
#include "game/model/design.h"
#include "game/model/empire.h"
#include "game/queries/design_stats.h"
#include "game/rules/rules.h"

#include <imgui.h>

#include <algorithm>
#include <map>
#include <string_view>

namespace vastrel::client::classic {
namespace {

// In unscaled units: headingThenAmounts multiplies it by the UI scale itself, while labelValue is
// handed it as it is.
constexpr float kValueColumn = 130;

game::Design const* shownDesign(UiContext const& ui, std::int32_t id) {
    if (ui.session == nullptr || id < 0) return nullptr;
    game::GameState const& state = ui.session->state;
    if (static_cast<std::size_t>(id) >= state.designs.size()) return nullptr;
    game::Design const& design = state.designs[static_cast<std::size_t>(id)];
    // A hull outside the data set makes the design count as not shown. drawDesign and
    // designPicture index vehicleSizes by hull without a check of their own and depend on this
    // line.
    if (design.hull < 0 || static_cast<std::size_t>(design.hull) >= ui.session->rules->vehicleSizes.size()) return nullptr;
    return &design;
}

// The amounts at the value column, or past a heading wider than it.
void headingThenAmounts(UiContext& ui, char const* heading, game::Resources const& amounts) {
    float const u = ui.uiScale();
    ImGui::TextColored(colony_colours::kHeading, "%s", heading);
    // At scale 1 a heading 100 wide puts the amounts at 130, the larger of 130 and 108; one 140
    // wide pushes them to 148, so they never overprint it.
    ImGui::SameLine(std::max(kValueColumn * u, ImGui::CalcTextSize(heading).x + 8 * u));
    ui.resourceAmounts(amounts, true);
}

// Expects a design that shownDesign returned, which also means that the session is there.
void drawDesign(UiContext& ui, game::Design const& design) {
    game::Rules const& rules = *ui.session->rules;
    game::GameState const& state = ui.session->state;
    game::Hull const& hull = rules.vehicleSizes[static_cast<std::size_t>(design.hull)];
    // No empire is passed, so the figures are the same whoever owns the design.
    game::DesignStats const stats = game::designStats(rules, nullptr, design.hull, design.entries);

    ui.image(designPicture(ui, design.id), ImVec2(36, 36));
    ImGui::SameLine();
    ImGui::BeginGroup();
    ImGui::TextUnformatted(design.name.c_str());
    if (design.obsolete != 0) {
        ImGui::SameLine();
        ImGui::TextColored(colony_colours::kError, "(Obsolete)");
    }
    ImGui::TextColored(colony_colours::kNotice, "%s", hull.name.c_str());
    ImGui::EndGroup();

    ui.labelValue("Design Type", design.design_type.empty() ? std::string_view("--") : design.design_type, kValueColumn);
    ui.labelValue("Date Created", gameDate(design.created_turn), kValueColumn);
    headingThenAmounts(ui, "Cost", stats.cost);
    headingThenAmounts(ui, "Maintenance Cost", rules.designMaintenance(state, design));
    ui.labelValue("Movement", std::to_string(stats.speed), kValueColumn);
    // Both kinds of shields are shown as one sum, widened to 64 bits before the addition so that
    // it cannot overflow.
    ui.labelValue("Shields", std::to_string(static_cast<std::int64_t>(stats.shields) + stats.phasedShields), kValueColumn);
    ui.labelValue("Cargo Space", std::to_string(stats.cargoSpace), kValueColumn);
    ui.labelValue("Supply Capacity", std::to_string(stats.supplyStorage), kValueColumn);

    ImGui::Spacing();
    ImGui::TextColored(colony_colours::kHeading, "Components");
    for (std::string const& line : designComponentLines(rules, design)) ImGui::TextUnformatted(line.c_str());
}

}  // namespace

Picture designPicture(UiContext const& ui, std::int32_t design) {
    game::Design const* const shown = shownDesign(ui, design);
    if (shown == nullptr || ui.textures == nullptr) return {};
    game::Empire const* const owner = ui.session->state.findEmpire(shown->owner);
    // An owner that is not found gives an empty set name, and the picture is still asked for.
    std::string_view const set = owner != nullptr ? std::string_view(owner->race.style) : std::string_view();
    game::Hull const& hull = ui.session->rules->vehicleSizes[static_cast<std::size_t>(shown->hull)];
    return ui.textures->vehicleMini(set, hull, shown->picture, true, 0);
}

std::vector<std::string> designComponentLines(game::Rules const& rules, game::Design const& design) {
    // Counting goes by name, so different components that share a name fall into one line. Entries
    // Laser, Armor, Laser give "Armor" and "Laser x2".
    std::map<std::string, std::int32_t> counts;  // std::string orders by bytes
    for (game::DesignEntry const& entry : design.entries) {
        if (entry.component < 0 || static_cast<std::size_t>(entry.component) >= rules.components.size()) continue;
        ++counts[rules.components[static_cast<std::size_t>(entry.component)].name];
    }
    std::vector<std::string> lines;
    lines.reserve(counts.size());
    for (auto const& [name, count] : counts) lines.push_back(count > 1 ? core::format("{} x{}", name, count) : name);
    return lines;
}

// Only notes the request. ImGui derives a popup's id from the window and id stack current at the
// call, so OpenPopup has to wait for draw, where the popup is also begun.
void DesignReportPopup::show(std::int32_t shown) {
    design = shown;
    openRequest = true;
}

void DesignReportPopup::draw(UiContext& ui) {
    // ImGui takes the id from the "###" part alone, so the visible title can change without making
    // it another popup.
    char const* const title = "Design Report###designreport";
    if (openRequest) {
        ImGui::OpenPopup(title);
        openRequest = false;
    }
    if (!ui.beginCentredPopup(title, ImVec2(360, 500))) return;
    float const u = ui.uiScale();
    float const spacing = ImGui::GetStyle().ItemSpacing.y;
    // Leaves room below the scrolling body for the Close button and two item spacings, which keeps
    // the button in view however long the component list is.
    ImGui::BeginChild("##body", ImVec2(0, ImGui::GetContentRegionAvail().y - kPopupButtonHeight * u - 2 * spacing));
    if (game::Design const* const shown = shownDesign(ui, design)) {
        drawDesign(ui, *shown);
    } else {
        // Reached when the design stops being valid while the popup is open; the popup stays up
        // until it is closed.
        noLongerKnown();
    }
    // ImGui wants EndChild whatever BeginChild returned, which is why that result is not tested.
    ImGui::EndChild();
    // The false turns off key repeat, so holding Escape counts as one press.
    if (ImGui::Button("Close", ImVec2(-1, kPopupButtonHeight * u)) || ImGui::IsKeyPressed(ImGuiKey_Escape, false))
        ImGui::CloseCurrentPopup();
    ImGui::EndPopup();
}

}  // namespace vastrel::client::classic
