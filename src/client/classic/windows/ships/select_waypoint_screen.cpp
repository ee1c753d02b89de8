/*
 * Lists the waypoints an empire has set and turns a click on one into a single command. The
 * constructor's forQueue_ decides the path: pick either rewrites a construction queue's flags or
 * appends a move order for the viewed ship or fleet. The list works with slot numbers from
 * waypointRow through to the command, and draw closes the window only when the submit succeeds.
 */
#include "client/classic/windows/ships/select_waypoint_screen.h"

#include "client/classic/kit/classic_button.h"
#include "client/classic/kit/dialog.h"
#include "client/classic/kit/kit_sounds.h"
#include "client/classic/kit/screen_id.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/session/classic_session.h"
#include "client/classic/windows/parts/order_subject.h"
#include "client/classic/windows/parts/queue_flags.h"
#include "client/classic/windows/parts/queue_texts.h"
#include "client/classic/windows/parts/ship_lookups.h"
#include "client/classic/windows/parts/ship_texts.h"
#include "client/classic/windows/ships/ship_windows.h"
#include "client/classic/windows/ships/view_orders_screen.h"
#include "client/classic/windows/ships/window_lines.h"
#include "core/format.h"
#include "game/actions/order_kind.h"
#include "game/model/empire.h"

#include <imgui.h>

#include <algorithm>
#include <memory>

namespace vastrel::client::classic {
namespace {

// Layout units, scaled by uiScale when drawn; it is also the least height the list may shrink to.
constexpr float kRowHeight = 24;
constexpr float kButtonHeight = 26;
// The middle sector of a system's 13 by 13 grid.
constexpr std::uint8_t kCentreSector = 6;

}  // namespace

std::optional<std::string> waypointRow(game::GameState const& state, game::EmpireId empire, std::int32_t slot) {
    game::Empire const* const owner = state.findEmpire(empire);
    if (owner == nullptr || slot < 0 || static_cast<std::size_t>(slot) >= owner->waypoints.size()) return std::nullopt;
    game::Waypoint const& waypoint = owner->waypoints[static_cast<std::size_t>(slot)];
    if (waypoint.set == 0) return std::nullopt;
    // A waypoint without a known system is still listed, with empty brackets: slot 0 named "Rally"
    // reads "1 - Rally ()".
    game::System const* const system =
        waypoint.location.system.value < 0 ? nullptr : state.findSystem(waypoint.location.system);
    return core::format("{} - {} ({})", slot + 1, waypoint.name, system == nullptr ? std::string() : system->name);
}

game::Order moveToWaypointOrder(std::int32_t slot) noexcept {
    game::Order order;
    order.kind = game::orderKindValue(game::OrderKind::MoveToWaypoint);
    // The location names no system; the waypoint itself travels as the slot in amount, counted
    // from 0, while the row shows it counted from 1.
    order.location = game::Location{game::SystemId::none(), game::Sector{kCentreSector, kCentreSector}};
    order.amount = slot;
    return order;
}

bool SelectWaypointScreen::pick(UiContext const& ui, std::int32_t slot) {
    if (forQueue_) {
        QueueRef ref;
        if (ownVehicle(ui, game::VehicleId{vehicle_}) != nullptr) {
            ref = QueueRef{game::ObjectId::none(), game::VehicleId{vehicle_}};
        } else if (vehicle_ == -1 && ownColony(ui, game::ObjectId{object_}) != nullptr) {
            ref = QueueRef{game::ObjectId{object_}, game::VehicleId::none()};
        }
        game::ConstructionQueue const* const queue =
            ui.session == nullptr || (ref.vehicle.isNone() && ref.planet.isNone())
                ? nullptr
                : findQueue(ui.session->state, ui.session->empire, ref);
        // One answer for several cases: no session, no own vehicle or colony, or no queue found
        // for it.
        if (queue == nullptr) {
            status_.setError("That construction queue is not yours.");
            return false;
        }
        return status_.submit(ui, moveToFlags(ref, *queue, slot), "");
    }
    OrderSubject const subject = viewedSubject(ui, vehicle_, fleet_);
    if (subject.isEmpty() || ui.session == nullptr) {
        status_.setError("No ship to give the order to.");
        return false;
    }
    // The order is built from the state as it is at the click, so it follows the orders the
    // subject has by then.
    return status_.submit(ui, appendOrderCommand(ui.session->state, subject, moveToWaypointOrder(slot)), "");
}

bool SelectWaypointScreen::draw(UiContext& ui) {
    std::string const title = std::string(screenDisplayName(ScreenId::SelectWaypoint)) + "###" +
                              std::string(screenSlug(ScreenId::SelectWaypoint));
    Dialog dialog(ui, title.c_str(), DialogSize::Portrait, 0);
    if (!dialog.visible) return dialog.keepOpen;
    ui.coverWindow();
    dialog.content();
    float const s = ui.uiScale();

    if (forQueue_) {
        hintLine(ui, "New vehicles from this queue will move to the waypoint you pick.");
    } else if (OrderSubject const subject = viewedSubject(ui, vehicle_, fleet_); !subject.isEmpty()) {
        hintLine(ui, core::format("Move {} to:", subjectName(ui, subject)));
    }

    // What remains after the button and two lines of text: 400 free, a button of 26, lines of 20
    // and spacing of 4 leave 330.
    float const height = ImGui::GetContentRegionAvail().y - kButtonHeight * s -
                         2 * ImGui::GetTextLineHeightWithSpacing() - ImGui::GetStyle().ItemSpacing.y;
    ImGui::PushTextWrapPos(0.0F);  // for the hint under the list
    ui.beginList("##waypoints", "Waypoints", ImVec2(0, std::max(height, kRowHeight * s)));
    // The click is only noted here and acted on at the end of draw, so the list, wrap position and
    // buttons are all closed off before the window can return.
    std::optional<std::int32_t> picked;
    bool anySet = false;
    // Unset slots are skipped but keep their numbers: with slots 0 and 4 set, the rows start with
    // "1" and "5", and a click on the second picks 4.
    for (std::int32_t slot = 0; static_cast<std::size_t>(slot) < game::kWaypointCount && ui.session != nullptr; ++slot) {
        std::optional<std::string> const row = waypointRow(ui.session->state, ui.session->empire, slot);
        if (!row) continue;
        anySet = true;
        ImGui::PushID(slot);
        if (ImGui::Selectable(row->c_str(), false, ImGuiSelectableFlags_None, ImVec2(0, kRowHeight * s))) picked = slot;
        ImGui::PopID();
    }
    if (!anySet) {
        hintLine(ui, "No waypoints yet. Set one with Alt+1..Alt+0 and a click on a sector, or in Empire Status -> "
                     "Waypoints.");
    }
    ui.endList("Click a waypoint to choose it.");
    ImGui::PopTextWrapPos();
    status_.draw(ui);

    float const bottom = ImGui::GetWindowHeight() - kButtonHeight * s - ImGui::GetStyle().WindowPadding.y;
    ImGui::SetCursorPosY(std::max(ImGui::GetCursorPosY(), bottom));
    bool const cancel =
        classicButton(dialog.painter, "Cancel", ImVec2(ImGui::GetContentRegionAvail().x / s, kButtonHeight));
    bool const escape = ImGui::IsKeyPressed(ImGuiKey_Escape, false) &&
                        ImGui::IsWindowFocused(ImGuiFocusedFlags_RootAndChildWindows);
    // Tested before the pick, so cancelling in the same frame as a click sends nothing.
    if (cancel || escape) {
        playKitSound("close");
        return false;
    }
    // The status line was drawn earlier in this frame, so a refusal from pick shows on the next
    // one.
    if (picked && pick(ui, *picked)) return false;
    return dialog.keepOpen;
}

std::unique_ptr<Screen> makeSelectWaypointScreen(ScreenId, ScreenArgs args) {
    return std::make_unique<SelectWaypointScreen>(args);
}

}  // namespace vastrel::client::classic
