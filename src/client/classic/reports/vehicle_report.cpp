// The vehicle report: the head, then the page of the tab. Another empire's
// vehicle shows its movement and damage only while the viewer's scanners
// reach it, and its supplies, orders and cargo never.

#include "client/classic/reports/report_panels.h"

#include "client/classic/kit/classic_palette.h"
#include "client/classic/kit/small_widgets.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/reports/queue_head.h"
#include "client/classic/reports/report_head.h"
#include "client/classic/reports/report_texts.h"
#include "client/classic/reports/status_icons.h"
#include "client/classic/session/classic_session.h"
#include "client/script/ui_items.h"
#include "client/textures/texture_cache.h"
#include "core/format.h"
#include "game/combat/experience_labels.h"
#include "game/commands/records/command.h"
#include "game/model/queue_target.h"
#include "game/queries/vehicle_queries.h"
#include "game/rules/rules.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace vastrel::client::classic {
namespace {

constexpr ImU32 kBarOutline = IM_COL32(100, 126, 199, 255);
constexpr ImU32 kBarLost = IM_COL32(255, 0, 0, 255);
constexpr ImU32 kBarWhole = IM_COL32(0, 255, 0, 255);
constexpr ImU32 kDestroyedText = IM_COL32(255, 102, 102, 255);

// Bundles what the page functions read while one report is drawn. Its references point straight
// into the session's state, so it is built after any command has been submitted and is not kept
// beyond the draw call.
struct Viewed {
    ClassicSession& session;
    game::Rules const& rules;
    game::GameState const& state;
    game::Vehicle const& vehicle;
    game::Design const* design;  // none when the state lacks it
    bool own;
};

// The result points into the state's design table, so it is good only as long as that table is
// unchanged. Null for a negative index or one at or past the table's end.
[[nodiscard]] game::Design const* designOf(game::GameState const& state, std::int32_t design) noexcept {
    if (design < 0 || static_cast<std::size_t>(design) >= state.designs.size()) return nullptr;
    return &state.designs[static_cast<std::size_t>(design)];
}

// Takes a null design as well, so it can be chained directly onto designOf; a missing design and a
// hull index outside the table both come back as null.
[[nodiscard]] game::Hull const* hullOf(game::Rules const& rules, game::Design const* design) noexcept {
    if (design == nullptr || design->hull < 0 || static_cast<std::size_t>(design->hull) >= rules.vehicleSizes.size())
        return nullptr;
    return &rules.vehicleSizes[static_cast<std::size_t>(design->hull)];
}

// An unknown design gives an empty name, so callers can print the result without a check of their
// own.
[[nodiscard]] std::string designName(game::GameState const& state, std::int32_t design) {
    game::Design const* const found = designOf(state, design);
    return found == nullptr ? std::string() : found->name;
}

[[nodiscard]] std::string hullName(game::Rules const& rules, game::GameState const& state, std::int32_t design) {
    game::Hull const* const hull = hullOf(rules, designOf(state, design));
    return hull == nullptr ? std::string() : hull->name;
}

// Decides whether damage is shown per component: whatever the rules do not class as a unit gets
// the damage line and the component count.
[[nodiscard]] bool isShipOrBase(Viewed const& v) noexcept {
    return !game::isUnit(v.rules.vehicleType(v.state, v.vehicle));
}

// Reading a scanned foreign vehicle shows the viewer its designs: the game
// is told once a turn, until its knowledge holds them for this turn.
void noteDesignsSeen(ClassicSession& session, game::Vehicle const& vehicle) {
    game::GameState const& state = session.state;
    game::Rules const& rules = *session.rules;
    // A negative empire id means there is no viewer to look up; the null it yields ends the
    // function on the next line.
    game::Empire const* const viewer = session.empire.value < 0 ? nullptr : state.findEmpire(session.empire);
    if (viewer == nullptr || !viewer->isHuman() || session.turnOver) return;
    // When turns are not simultaneous, the command is held back until the session may give orders.
    // A simultaneous game skips this test but leaves out units below.
    if (!state.options.simultaneous && !session.canGiveOrders()) return;
    if (!rules.canScanVehicle(state, session.empire, vehicle)) return;
    if (state.options.simultaneous && game::isUnit(rules.vehicleType(state, vehicle))) return;
    for (std::int32_t const design : rules.reportDesigns(state, vehicle)) {
        game::Design const* const found = designOf(state, design);
        // The viewer's own designs and indices the table lacks need no report, so they must not
        // trigger the command.
        if (found == nullptr || found->owner == session.empire) continue;
        std::optional<std::int32_t> const seen = viewer->knowledge.designSeenTurn(design);
        // This is what stops a report that is redrawn every frame from submitting again: once the
        // knowledge carries the current turn for each foreign design, the loop ends without a
        // command.
        if (seen && *seen == static_cast<std::int32_t>(state.turn)) continue;
        (void)session.submit(game::cmd::Command{game::cmd::OpenVehicleReport{vehicle.id}});
        // The command names the vehicle and not the design, so one is enough however many designs
        // are out of date. Leaving at once also matters because submitting may change the state
        // that the loop and the viewer pointer refer to.
        return;
    }
}

// "Damage" with its bar of boxes, and the structure lost as a tooltip.
void damageLine(UiContext& ui, Viewed const& v) {
    float const s = ui.uiScale();
    DamagedComponents const damaged = damagedComponents(v.rules, v.state, v.vehicle);
    ImVec2 const lineStart = ImGui::GetCursorScreenPos();
    ui.labelValue("Damage", core::format("{}/{}", damaged.destroyed, damaged.entries), 110);
    // The rectangle of the item labelValue has just drawn anchors the bar, so this must be read
    // before anything else is drawn.
    ImVec2 const valueMin = ImGui::GetItemRectMin();
    ImVec2 const valueMax = ImGui::GetItemRectMax();
    float const lineTop = valueMin.y;
    float const lineHeight = valueMax.y - valueMin.y;
    float right = valueMax.x;

    DamageCells const cells = damageCells(damaged.destroyed, damaged.entries);
    if (cells.cells > 0) {
        ImDrawList* const draw = ImGui::GetWindowDrawList();
        float const x0 = valueMin.x + 80 * s;
        // Centres the 13-unit-high bar on the text line; rounding down puts its top edge on a
        // whole pixel.
        float const y0 = std::floor(lineTop + (lineHeight - 13 * s) / 2);
        // Each box is 3 wide with a gap of 1, and the frame leaves 2 at either end. Three boxes
        // give a width of 15, with boxes at 2 to 5, 6 to 9 and 10 to 13; the full 15 boxes give
        // 63.
        float const barRight = x0 + static_cast<float>(4 * cells.cells + 3) * s;
        draw->AddRect(ImVec2(x0, y0), ImVec2(barRight, y0 + 13 * s), kBarOutline, 0, 0, std::max(1.0f, s));
        for (std::int32_t i = 0; i < cells.cells; ++i) {
            float const left = x0 + static_cast<float>(4 * i + 2) * s;
            // Lost boxes fill from the left: with cells.red at 2, boxes 0 and 1 are red and the
            // rest green.
            draw->AddRectFilled(ImVec2(left, y0 + 2 * s), ImVec2(left + 3 * s, y0 + 11 * s),
                                i < cells.red ? kBarLost : kBarWhole);
        }
        // The tooltip area must reach the end of the bar, which can lie to the right of the value
        // text.
        right = std::max(right, barRight);
    }
    // The bar goes straight to the draw list and is no ImGui item, so hovering is tested against a
    // rectangle. The window test keeps the tooltip away when another window covers this spot.
    if (ImGui::IsWindowHovered(ImGuiHoveredFlags_ChildWindows) &&
        ImGui::IsMouseHoveringRect(ImVec2(lineStart.x, lineTop), ImVec2(right, lineTop + lineHeight), false)) {
        std::string const text = structureLostText(v.rules, v.state, v.vehicle);
        // The text ends in a percent sign, so it is passed as an argument and not as the format
        // string.
        ImGui::SetTooltip("%s", text.c_str());
    }
}

// What only the owner sees: supplies, experience, fleet, place, building
// and orders.
void ownerLines(UiContext& ui, Viewed const& v) {
    game::Vehicle const& vehicle = v.vehicle;
    ui.labelValue("Supplies",
                  v.rules.unlimitedSupply(v.state, vehicle)
                      ? std::string("Endless")
                      : core::format("{} / {}", vehicle.supply, v.rules.supplyStorage(v.state, vehicle)),
                  110);
    ui.labelValue("Experience", game::combat::experienceLabel(vehicle.experience, vehicle.experience_tenths), 110);
    // A vehicle whose fleet id finds nothing simply gets no Fleet line.
    if (game::Fleet const* const fleet = v.state.fleet(vehicle.fleet)) ui.labelValue("Fleet", fleet->name, 110);
    ui.labelValue("Location", locationName(v.state, vehicle.location, v.session.empire), 110);
    // A vehicle that cannot build at present still shows these lines while its queue holds items.
    if (vehicleCanBuild(v.rules, v.state, vehicle) || !vehicle.queue.items.empty()) {
        ui.labelValue("Under Construction", queueHeadName(v.rules, v.state, vehicle.queue), 140);
        // The queue target carries no object id, only the vehicle's, so the rate is the one for
        // this vehicle's own queue.
        game::Resources const rate =
            v.rules.constructionRate(v.state, vehicle.owner, game::QueueTarget{game::ObjectId::none(), vehicle.id});
        ui.labelValue("Time Remaining", queueTimeRemaining(v.rules, v.state, vehicle.queue, rate), 140);
    }
    ui.heading("Orders");
    if (vehicle.orders.empty()) greyText("None");
    for (game::Order const& order : vehicle.orders) {
        std::string const line = orderText(v.state, order, v.session.empire);
        ImGui::TextUnformatted(line.data(), line.data() + line.size());
    }
    if (vehicle.repeat_orders != 0) greyText("(repeating)");
}

// Draws from what is known of any vehicle to what only its owner sees. A foreign vehicle that
// fails the scan check leaves the function early, so the order of the blocks decides what is
// revealed.
void detailPage(UiContext& ui, Viewed const& v, bool noLinks) {
    game::Vehicle const& vehicle = v.vehicle;
    ui.image(vehiclePortrait(ui, vehicle), ImVec2(110, 110));
    ImGui::SameLine();
    ImGui::BeginGroup();
    // A vehicle with stacks has no single class to name, so the number of its stacks stands in;
    // two stacks read "2 designs".
    ui.labelValue("Class",
                  vehicle.stacks.empty() ? designName(v.state, vehicle.design)
                                         : core::format("{} designs", vehicle.stacks.size()),
                  70);
    ui.labelValue("Size", hullName(v.rules, v.state, vehicle.design), 70);
    if (!v.own && vehicle.owner.value >= 0) {
        game::Empire const* const owner = v.state.findEmpire(vehicle.owner);
        ui.labelValue("Owner", owner == nullptr ? std::string() : owner->name, 70);
    }
    if (vehicle.count > 1) ui.labelValue("Units", core::format("{}", vehicle.count), 70);
    for (game::UnitStack const& stack : vehicle.stacks) {
        ui.labelValue("", core::format("{} x{} ({})", designName(v.state, stack.design), stack.count,
                                       hullName(v.rules, v.state, stack.design)),
                      70);
    }
    if (vehicle.status == game::kVehicleMothballed) ui.labelValue("Status", "Mothballed", 70);
    if (vehicle.status == game::kVehicleCloaked) ui.labelValue("Status", "Cloaked", 70);
    ImGui::EndGroup();

    if (v.own) {
        StatusIcons const icons = vehicleStatusIcons(v.rules, v.state, vehicle);
        ui.statusIconRow(icons);
    } else if (!noLinks && !v.rules.canScanVehicle(v.state, v.session.empire, vehicle)) {
        if (v.rules.scanJammed(v.state, v.session.empire, vehicle)) greyText("Long range scanning being jammed.");
        return;
    }
    // A mothballed vehicle shows neither movement nor damage, but its owner still gets the lines
    // below.
    bool const mothballed = vehicle.status == game::kVehicleMothballed;
    if (!mothballed) {
        ui.labelValue("Movement", core::format("{}/{}", vehicle.movement, v.rules.vehicleSpeed(v.state, vehicle)), 110);
        if (isShipOrBase(v)) damageLine(ui, v);
    }
    if (v.own) ownerLines(ui, v);
}

// One component row: its icon and its mount and name; right-clicked, the
// component's item report.
void componentRow(UiContext& ui, Viewed const& v, game::DesignEntry const& entry, bool destroyed, int row,
                  ReportLink& link) {
    // An entry whose component is outside the table still gets a row, with an empty name and icon
    // 0, so the list keeps one row per design entry.
    std::string name;
    std::int32_t icon = 0;
    if (entry.component >= 0 && static_cast<std::size_t>(entry.component) < v.rules.components.size()) {
        game::Component const& component = v.rules.components[static_cast<std::size_t>(entry.component)];
        name = component.name;
        icon = component.picture;
    }
    // The mount goes in front before the suffix is added, so a destroyed entry reads mount,
    // component, "(destroyed)".
    if (entry.mount >= 0 && static_cast<std::size_t>(entry.mount) < v.rules.mounts.size())
        name = core::format("{} {}", v.rules.mounts[static_cast<std::size_t>(entry.mount)].longName, name);
    if (destroyed) name = core::format("{} (destroyed)", name);

    // A design can hold the same component several times; the row number keeps the ImGui ids of
    // such rows apart.
    ImGui::PushID(row);
    // The group turns icon and text into one item, so the recorded item and the right-click test
    // after EndGroup cover the whole row.
    ImGui::BeginGroup();
    Picture const picture = ui.textures == nullptr ? Picture{} : ui.textures->componentIcon(icon);
    ui.image(picture, ImVec2(24, 24), destroyed ? ImVec4(1, 0.3f, 0.3f, 0.8f) : ImVec4(1, 1, 1, 1));
    ImGui::SameLine();
    if (destroyed) ImGui::PushStyleColor(ImGuiCol_Text, kDestroyedText);
    ImGui::TextUnformatted(name.data(), name.data() + name.size());
    if (destroyed) ImGui::PopStyleColor();
    ImGui::EndGroup();
    script::recordLastItem(name);
    if (ImGui::IsItemHovered() && ImGui::IsMouseClicked(ImGuiMouseButton_Right)) {
        // The casts to unsigned turn an index of -1 into UINT32_MAX, so an entry without a mount
        // passes that value on in the link.
        link = ReportLink{report_link::kComponent, static_cast<std::uint32_t>(entry.component),
                          static_cast<std::uint32_t>(entry.mount), true};
    }
    ImGui::PopID();
}

// Lists design entries, by stack for a vehicle with stacks and otherwise from its single design. A
// right-click in a row is handed back through link.
void compsPage(UiContext& ui, Viewed const& v, ReportLink& link) {
    game::Vehicle const& vehicle = v.vehicle;
    if (isShipOrBase(v)) {
        DamagedComponents const damaged = damagedComponents(v.rules, v.state, vehicle);
        char const* const label = "Damaged Components";
        ImGui::PushStyleColor(ImGuiCol_Text, kLabelColor);
        ImGui::TextUnformatted(label);
        ImGui::PopStyleColor();
        ImVec2 const labelMin = ImGui::GetItemRectMin();
        ImVec2 const labelMax = ImGui::GetItemRectMax();
        script::recordTag(label, labelMin, labelMax);
        std::string const value = core::format("{}/{}", damaged.destroyed, damaged.entries);
        float const s = ui.uiScale();
        // Right-aligns the count to a column 200 units from the label's left edge. At scale 1 a
        // value 30 pixels wide starts at 170, unless the label is so long that the gap of 8 after
        // it pushes the value further right.
        float const x = std::max(labelMin.x + 200 * s - ImGui::CalcTextSize(value.c_str()).x, labelMax.x + 8 * s);
        ImGui::SameLine();
        ImGui::SetCursorScreenPos(ImVec2(x, ImGui::GetCursorScreenPos().y));
        ImGui::TextUnformatted(value.data(), value.data() + value.size());
    }
    // Counts on across all stacks and does not restart for each, because the rows' ImGui ids must
    // differ within the page.
    int row = 0;
    if (!vehicle.stacks.empty()) {
        for (game::UnitStack const& stack : vehicle.stacks) {
            ui.heading(core::format("{} x{}", designName(v.state, stack.design), stack.count));
            game::Design const* const design = designOf(v.state, stack.design);
            if (design == nullptr) continue;
            // Entries of stacks are drawn as intact; no per-component state is asked for here.
            for (game::DesignEntry const& entry : design->entries) componentRow(ui, v, entry, false, row++, link);
        }
        return;
    }
    if (v.design == nullptr) return;
    for (std::size_t i = 0; i < v.design->entries.size(); ++i) {
        // The rules are asked by position in the design's entry list, so i must be the index of
        // the very entry drawn.
        bool const destroyed = !v.rules.componentWorks(v.state, vehicle, i);
        componentRow(ui, v, v.design->entries[i], destroyed, row++, link);
    }
}

}  // namespace

// Returns what the player clicked, or an empty link. Any command goes out first, then the vehicle
// is looked up for drawing, then head and page are drawn from that one view.
ReportLink drawVehicleReport(UiContext& ui, game::VehicleId id, ReportTab tab, bool noLinks) {
    ReportLink link;
    if (ui.session == nullptr) return link;
    ClassicSession& session = *ui.session;
    if (game::Vehicle const* const foreign = session.state.findVehicle(id);
        foreign != nullptr && foreign->owner != session.empire && foreign->owner.value >= 0)
        noteDesignsSeen(session, *foreign);
    // Looked up again: the command may have run the game on.
    game::Vehicle const* const vehicle = session.state.findVehicle(id);
    // The vehicle can be gone after the command, or the id may never have matched one; nothing is
    // drawn then.
    if (vehicle == nullptr) return link;
    Viewed const v{session,
                   *session.rules,
                   session.state,
                   *vehicle,
                   designOf(session.state, vehicle->design),
                   vehicle->owner == session.empire};

    game::Empire const* const owner = vehicle->owner.value < 0 ? nullptr : v.state.findEmpire(vehicle->owner);
    ReportHead head;
    if (ui.textures != nullptr) head.emblem = ui.textures->raceEmblem(owner == nullptr ? "" : owner->race.style, true);
    // Linking requires an owner, because the race link built on a click reads the owner's id.
    head.linked = tab == ReportTab::Detail && !noLinks && owner != nullptr;
    if (drawReportHead(ui, head, vehicle->name))
        link = ReportLink{report_link::kRace, static_cast<std::uint32_t>(owner->id.value), UINT32_MAX, true};

    // The component page writes to the same link as the head, so a right-click there replaces a
    // race link set in the same frame.
    switch (tab) {
    case ReportTab::Detail:
        detailPage(ui, v, noLinks);
        break;
    case ReportTab::Comps:
    case ReportTab::Facil:
        compsPage(ui, v, link);
        break;
    case ReportTab::Cargo:
        if (v.own)
            ui.cargoList(vehicle->cargo, v.rules.cargoCapacity(v.state, *vehicle));
        else
            greyText("Unknown");
        break;
    case ReportTab::Ability: {
        std::vector<std::string> const lines = vehicleModifierTexts(v.rules, v.state, *vehicle, !noLinks);
        ui.lineList(lines);
        break;
    }
    // A tab without a page of its own shows just the head.
    default:
        break;
    }
    return link;
}

}  // namespace vastrel::client::classic
