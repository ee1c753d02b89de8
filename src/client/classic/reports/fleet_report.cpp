// The fleet report: the head, the fleet's movement and supply pool from its
// members, its experience, formation and strategy, one row a member (the
// leader marked) and the orders it follows.

#include "client/classic/reports/report_panels.h"

#include "client/classic/kit/small_widgets.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/reports/report_head.h"
#include "client/classic/reports/sector_list.h"
#include "client/classic/reports/status_icons.h"
#include "client/classic/session/classic_session.h"
#include "client/script/ui_items.h"
#include "client/textures/texture_cache.h"
#include "core/format.h"
#include "game/combat/experience_labels.h"
#include "game/rules/rules.h"

#include <imgui.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

namespace vastrel::client::classic {
namespace {

// Above any movement a vehicle has: the start of the least of them.
constexpr std::int32_t kNoLimit = 1073741824;

// The fleet's totals as the report shows them. The zeros are what a fleet without any findable
// member keeps.
struct FleetFigures {
    std::int32_t movement = 0;
    std::int32_t speed = 0;
    std::int64_t supply = 0;
    std::int64_t storage = 0;
    bool endless = false;
};

// A fleet moves as its slowest member does, so movement and speed are minimums, while supply and
// storage are sums. For example, a member with movement 6 and supply 200 of 500 beside an
// unlimited one with movement 4 gives movement 4 and supply 200 / 500, not endless.
[[nodiscard]] FleetFigures fleetFigures(game::Rules const& rules, game::GameState const& state,
                                        std::vector<game::VehicleId> const& members) {
    FleetFigures figures;
    std::int32_t movement = kNoLimit;
    std::int32_t speed = kNoLimit;
    bool any = false;
    bool allEndless = true;
    for (game::VehicleId const id : members) {
        game::Vehicle const* const member = state.findVehicle(id);
        if (member == nullptr) continue;
        any = true;
        movement = std::min(movement, member->movement);
        speed = std::min(speed, rules.vehicleSpeed(state, *member));
        // Placed after the minimums: a member with unlimited supply still limits the fleet's
        // movement but adds nothing to the pool.
        if (rules.unlimitedSupply(state, *member)) continue;
        allEndless = false;
        // A fighter with limited supply has already cleared the endless mark but adds no supply,
        // so a fleet of only such fighters shows 0 / 0.
        if (rules.vehicleType(state, *member) == game::VehicleType::Fighter) continue;
        figures.supply += member->supply;
        figures.storage += rules.supplyStorage(state, *member);
    }
    // Without this guard an empty fleet would show the huge starting value as its movement and
    // count as endless.
    if (any) {
        figures.movement = movement;
        figures.speed = speed;
        figures.endless = allEndless;
    }
    return figures;
}

}  // namespace

// For callers that keep no texts: the local ones start out unmade, so everything is worked out
// again on each call.
FleetReportClicks drawFleetReport(UiContext& ui, game::FleetId id) {
    FleetReportTexts kept;
    return drawFleetReport(ui, id, kept);
}

// Draws the report in one pass and returns the member clicked, if any. The texts in kept are made
// again only when something they depend on has changed; the pictures, icons and the member lookup
// are done on every draw.
FleetReportClicks drawFleetReport(UiContext& ui, game::FleetId id, FleetReportTexts& kept) {
    FleetReportClicks clicks;
    if (ui.session == nullptr) return clicks;
    ClassicSession const& session = *ui.session;
    game::Rules const& rules = *session.rules;
    game::GameState const& state = session.state;
    game::Fleet const* const fleet = state.fleet(id);
    if (fleet == nullptr) return clicks;
    bool const own = fleet->owner == session.empire;
    // A negative owner id means no owner; the picture set is then empty and the strategy line is
    // left out.
    game::Empire const* const owner = fleet->owner.value < 0 ? nullptr : state.findEmpire(fleet->owner);
    std::string_view const set = owner == nullptr ? std::string_view() : std::string_view(owner->race.style);
    float const s = ui.uiScale();

    // Any one difference remakes all the texts. The address alone would not tell a new session
    // placed where an old one was, so the serial is compared too. The viewer belongs to the key
    // because the order lines are written for that empire.
    if (!kept.made || kept.session != &session || kept.serial != session.serial ||
        kept.changeCounter != session.changeCounter || kept.rules != &rules || kept.viewer != session.empire ||
        kept.fleet != id) {
        kept.session = &session;
        kept.serial = session.serial;
        kept.changeCounter = session.changeCounter;
        kept.rules = &rules;
        kept.viewer = session.empire;
        kept.fleet = id;
        kept.made = true;
        // The figures, the count and the labels are all taken from this list, so it has to be
        // filled first.
        kept.members = fleetMembersInOrder(rules, state, *fleet);
        FleetFigures const figures = fleetFigures(rules, state, kept.members);
        kept.memberCount = core::format("{}", kept.members.size());
        kept.movement = core::format("{} / {}", figures.movement, figures.speed);
        kept.supply =
            figures.endless ? std::string("Endless") : core::format("{} / {}", figures.supply, figures.storage);
        kept.experience = game::combat::experienceLabel(fleet->experience, fleet->experience_tenths);
        game::Vehicle const* const leader = state.fleetLeader(*fleet);
        kept.memberLabels.clear();
        // A member that cannot be found still gets a label, which keeps the labels and members in
        // step for the row index used below.
        for (game::VehicleId const memberId : kept.members) {
            game::Vehicle const* const member = state.findVehicle(memberId);
            std::string label = member == nullptr ? std::string() : member->name;
            // The null test matters: with no leader, a missing member would otherwise compare
            // equal to it and be marked.
            if (member != nullptr && member == leader) label += " (Fleet Leader)";
            // ImGui takes the row's identity from "###" on, so renaming a ship or changing the
            // leader does not alter it. The text is the same for all rows; the pushed member id
            // tells them apart.
            label += "###member";
            kept.memberLabels.push_back(std::move(label));
        }
        kept.orderLines.clear();
        for (game::Order const& order : state.fleetOrders(*fleet)) {
            kept.orderLines.push_back(orderText(state, order, session.empire));
        }
    }

    ReportHead head;
    if (ui.textures != nullptr) head.emblem = ui.textures->raceEmblem(set, true);
    head.keepPlace = false;
    (void)drawReportHead(ui, head, fleet->name);

    ui.image(ui.textures == nullptr ? Picture{} : ui.textures->namedPortrait(set, "Fleet"), ImVec2(110, 110));
    ImGui::SameLine();
    ImGui::BeginGroup();
    ui.labelValue("Ships In Fleet", kept.memberCount, 100);
    ui.labelValue("Movement", kept.movement, 100);
    ImGui::EndGroup();
    // Status icons of the fleet and its ships are shown only to the empire that owns it.
    if (own) ui.statusIconRow(fleetStatusIcons(state, *fleet));
    ui.labelValue("Supply Pool", kept.supply, 110);
    ui.labelValue("Fleet Experience", kept.experience, 110);
    // An index outside the list leaves the line out instead of reading past the end.
    if (fleet->formation >= 0 && static_cast<std::size_t>(fleet->formation) < rules.formations.size())
        ui.labelValue("Formation", rules.formations[static_cast<std::size_t>(fleet->formation)].name, 110);
    if (owner != nullptr && fleet->strategy >= 0 &&
        static_cast<std::size_t>(fleet->strategy) < owner->strategies.size())
        ui.labelValue("Strategy", owner->strategies[static_cast<std::size_t>(fleet->strategy)].name, 110);

    ui.heading("Ships");
    for (std::size_t row = 0; row < kept.members.size(); ++row) {
        game::VehicleId const memberId = kept.members[row];
        // Only ids are kept between draws, so the vehicle is looked up anew and no pointer to it
        // can go stale.
        game::Vehicle const* const member = state.findVehicle(memberId);
        if (member == nullptr) continue;
        ImGui::PushID(memberId.value);
        ui.image(vehiclePicture(ui, *member), ImVec2(36, 36));
        ImGui::SameLine();
        bool const pressed = ImGui::Selectable(kept.memberLabels[row].c_str(), false, 0, ImVec2(0, 36 * s));
        // A left click on another empire's ship is ignored, while the right click below is
        // reported for any fleet.
        if (pressed && own) {
            clicks.clicked = static_cast<std::uint32_t>(memberId.value);
            clicks.wasClicked = true;
        }
        // A Selectable answers to the left button by default, so the right one is tested through
        // hovering.
        if (ImGui::IsItemHovered() && ImGui::IsMouseClicked(ImGuiMouseButton_Right)) {
            clicks.rightClicked = static_cast<std::uint32_t>(memberId.value);
            clicks.wasRightClicked = true;
        }
        // This and the item rectangle below refer to the item drawn last, so no other item may
        // come between them and the Selectable.
        script::recordLastItem(own ? "report:fleet-member" : "report:other");
        if (own)
            ui.drawStatusIcons(ImGui::GetWindowDrawList(), vehicleStatusIcons(rules, state, *member),
                               ImVec2(ImGui::GetItemRectMax().x, ImGui::GetItemRectMin().y));
        ImGui::PopID();
    }

    ui.heading("Orders");
    if (kept.orderLines.empty()) greyText("None");
    // Drawn unformatted, so a percent sign in a line is shown as it is.
    for (std::string const& line : kept.orderLines) ImGui::TextUnformatted(line.data(), line.data() + line.size());
    return clicks;
}

}  // namespace vastrel::client::classic
