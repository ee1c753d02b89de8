// The empire's ten waypoints: the slots with their places, the ships
// ordered to the chosen one and the space yards that send their new ships
// there, the waypoints' numbers on the galaxy map; Set hands a sector pick
// to the main window and the window opens again on the slot afterwards.
#include "client/classic/kit/dialog.h"
#include "client/classic/kit/list_widgets.h"
#include "client/classic/kit/small_widgets.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/reports/report_kit.h"
#include "client/classic/session/classic_session.h"
#include "client/classic/windows/empire/command_status.h"
#include "client/classic/windows/empire/empire_windows.h"
#include "client/classic/windows/empire/map_items.h"
#include "client/classic/windows/empire/waypoint_lists.h"
#include "client/classic/windows/parts/galaxy_map_view.h"
#include "client/classic/windows/parts/ship_popups.h"
#include "client/script/ui_items.h"
#include "core/format.h"
#include "game/commands/records/empire_commands.h"
#include "game/model/empire.h"
#include "game/model/game_state.h"

#include <imgui.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

namespace vastrel::client::classic {
namespace {

constexpr float kColumnWidth = 190;
constexpr ImU32 kRefusalColour = IM_COL32(255, 128, 115, 255);
constexpr std::uint32_t kBorder = 0x4F65A2;

// The Set button's hand-over to the main window: the waypoint given when a
// sector is picked, and the window opened again on its slot whether or not
// one was.
void askForSector(UiContext& ui, std::int32_t slot, std::string name) {
    ClassicSession* const session = ui.session;
    ScreenOpener const opener = ui.opener;
    // Captures the opener and the slot by value, because both outcomes of the pick run it after
    // Set has closed this window, when the screen's own fields can no longer be relied on. The
    // slot travels as args.index, which makeWaypointsScreen turns back into the starting
    // selection.
    auto const reopen = [opener, slot] {
        if (!opener) return;
        ScreenArgs args;
        args.index = slot;
        opener(ScreenId::Waypoints, std::move(args));
    };
    // The prompt has to be built before the next statement moves name into the pick callback.
    ui.pickPrompt = core::format("Set {}: pick a sector", name);
    ui.pickLocation = [session, reopen, slot, name = std::move(name)](game::Location picked) {
        // The whole waypoint is sent, with 1 as its set flag, so a sector picked for a slot
        // already in use moves that waypoint and keeps its name.
        game::cmd::SetWaypoint command;
        command.slot = slot;
        command.waypoint = game::Waypoint{name, picked, 1};
        // A refused place leaves the slot as it was, which the window shows.
        if (session != nullptr) (void)session->submit(command);
        reopen();
    };
    ui.pickCancelled = reopen;
    waypointPickFrame() = ImGui::GetFrameCount();
}

// Holds interface state only: the selected slot, the slot under rename, the last message and two
// popups. The waypoints are read afresh from the session's state in each draw and changes go out
// as SetWaypoint commands, so nothing has to be copied back here after a command.
class WaypointsScreen final : public Screen {
public:
    // draw indexes the waypoint array with this slot without a check of its own, so the caller has
    // to pass one that is in range; makeWaypointsScreen gets it from waypointSlotFromIndex.
    explicit WaypointsScreen(std::int32_t firstSlot) : slot(firstSlot) {}

    bool draw(UiContext& ui) override {
        if (ui.session == nullptr) return false;
        game::GameState const& state = ui.session->state;
        game::Empire const* const empire = state.findEmpire(ui.session->empire);
        if (empire == nullptr) return false;
        Dialog dialog(ui, "Waypoints###waypoints", DialogSize::Standard, kColumnWidth);
        if (!dialog.visible) return dialog.keepOpen;
        ui.coverWindow();
        float const s = ui.uiScale();
        game::Waypoint const& chosen = empire->waypoints[static_cast<std::size_t>(slot)];
        bool const chosenSet = chosen.set != 0;

        dialog.content();
        ImGui::BeginChild("##left", ImVec2(330 * s, ImGui::GetContentRegionAvail().y));
        ui.heading("Waypoints");
        slotTable(ui, *empire);
        ImGui::Spacing();
        ui.heading("Ships heading there");
        shipRows(ui, dialog, *empire, chosenSet);
        ui.heading("Space yards sending new ships there");
        yardRows(dialog, state, chosenSet);
        ImGui::EndChild();
        ImGui::SameLine();
        ImGui::BeginGroup();
        std::string const note =
            chosenSet ? core::format("{}: {}", waypointName(chosen, slot),
                                     locationName(state, chosen.location, ui.session->empire))
                      : std::string("Set places a waypoint on a sector you pick in the main window.");
        // The map leaves room for the note under it, wrapped to the map's
        // width, and for a refusal line.
        float const noteHeight =
            ImGui::CalcTextSize(note.c_str(), nullptr, false, ImGui::GetContentRegionAvail().x).y +
            ImGui::GetTextLineHeightWithSpacing() + ImGui::GetStyle().ItemSpacing.y;
        // noteHeight is in screen pixels already, so the lower bound is scaled to match: at a
        // scale of 1.5 at least 36 pixels stay free under the map.
        mapOf(ui, *empire, chosenSet, std::max(24 * s, noteHeight));
        if (chosenSet) {
            ImGui::PushTextWrapPos(0);
            ImGui::TextUnformatted(note.c_str());
            ImGui::PopTextWrapPos();
        } else {
            greyWrappedText(note);
        }
        if (!status.empty()) {
            ImGui::TextColored(ImGui::ColorConvertU32ToFloat4(kRefusalColour), "%s", status.c_str());
            script::recordLastItem("error:" + status);
        }
        ImGui::EndGroup();

        dialog.buttons();
        bool const set = dialog.button("Set");
        // A slot in use keeps its stored name when it is placed again; an unset one is named by
        // its number, so slot 4 becomes "Waypoint 5".
        if (set) askForSector(ui, slot, chosenSet ? chosen.name : core::format("Waypoint {}", slot + 1));
        if (dialog.button("Delete", chosenSet)) {
            submitCommand(status, *ui.session, game::cmd::SetWaypoint{slot, std::nullopt});
        }
        if (dialog.button("Rename", chosenSet)) {
            // The slot is noted apart from the selection, because the prompt is answered in a
            // later frame and the name must go to the slot the prompt spoke of.
            renaming = slot;
            namePrompt.open("Rename Waypoint", core::format("The new name of waypoint {}:", slot + 1), "");
        }
        bool const closed = dialog.closeButton();
        // Drawn after Close, so that the Escape that closes a popup leaves
        // the window open.
        if (std::optional<std::string> const name = namePrompt.draw(ui)) rename(ui, *empire, *name);
        reportPopup.draw(ui);
        // Set closes the window as Close does, since the sector is picked in the main window;
        // askForSector's callbacks bring this one back.
        return !closed && !set;
    }

private:
    void slotTable(UiContext& ui, game::Empire const& empire) {
        ImGuiTableFlags const flags = ImGuiTableFlags_RowBg | ImGuiTableFlags_BordersInnerH;
        if (!ImGui::BeginTable("##wps", 2, flags)) return;
        ImGui::TableSetupColumn("Waypoint", ImGuiTableColumnFlags_WidthStretch, 1.2F);
        ImGui::TableSetupColumn("Location", ImGuiTableColumnFlags_WidthStretch, 1.0F);
        ImGui::TableHeadersRow();
        for (std::int32_t i = 0; i < static_cast<std::int32_t>(empire.waypoints.size()); ++i) {
            game::Waypoint const& waypoint = empire.waypoints[static_cast<std::size_t>(i)];
            bool const isSet = waypoint.set != 0;
            ImGui::PushID(i);
            ImGui::TableNextRow();
            ImGui::TableSetColumnIndex(0);
            // The number shown counts from 1: index 2 reads "3 - " and its name, or "3 - " alone
            // when the slot is not set.
            std::string const label = core::format("{} - {}", i + 1, isSet ? waypointName(waypoint, i) : std::string());
            if (ImGui::Selectable(label.c_str(), i == slot, ImGuiSelectableFlags_SpanAllColumns)) slot = i;
            ImGui::TableSetColumnIndex(1);
            if (isSet) {
                ImGui::TextUnformatted(locationName(ui.session->state, waypoint.location, ui.session->empire).c_str());
            } else {
                greyText("(not set)");
            }
            ImGui::PopID();
        }
        ImGui::EndTable();
    }

    // Lists the ships ordered to the selected slot. "None" depends on the rows really drawn, so it
    // also appears when the slot is not set or when no listed id finds its vehicle.
    void shipRows(UiContext& ui, Dialog const& dialog, game::Empire const& empire, bool chosenSet) {
        float const s = ui.uiScale();
        beginRows(dialog.painter, "##ships", ImVec2(ImGui::GetContentRegionAvail().x, 130 * s), 16);
        bool any = false;
        if (chosenSet) {
            for (game::VehicleId const id : shipsHeadingTo(ui.session->state, empire.id, slot)) {
                game::Vehicle const* const vehicle = ui.session->state.findVehicle(id);
                if (vehicle == nullptr) continue;
                any = true;
                // The id tells apart ships that share a name, which ImGui would otherwise treat as
                // one row.
                ImGui::PushID(id.value);
                ui.image(vehiclePicture(ui, *vehicle), ImVec2(18, 18));
                ImGui::SameLine();
                ImGui::Selectable(vehicle->name.c_str());
                if (ImGui::IsItemClicked(ImGuiMouseButton_Right)) reportPopup.openVehicle(id);
                ImGui::PopID();
            }
        }
        if (!any) greyText("None");
        endRows(dialog.painter);
    }

    void yardRows(Dialog const& dialog, game::GameState const& state, bool chosenSet) const {
        beginRows(dialog.painter, "##yards", ImVec2(0, 0), 16);
        // An unset slot is not looked up at all; its empty list leads to the same "None" as a slot
        // no yard sends to.
        std::vector<std::string> const yards =
            chosenSet ? yardsSendingTo(state, dialog.ui->session->empire, slot) : std::vector<std::string>{};
        for (std::string const& yard : yards) ImGui::TextUnformatted(yard.c_str());
        if (yards.empty()) greyText("None");
        endRows(dialog.painter);
    }

    void mapOf(UiContext& ui, game::Empire const& empire, bool chosenSet, float below) const {
        float const s = ui.uiScale();
        GalaxyMapViewOptions options;
        options.overlay = GalaxyMapOverlay::Presence;
        options.showNames = true;
        // Only a set slot has a location worth marking; the number labels are added for the whole
        // empire either way.
        if (chosenSet) options.marked.push_back(empire.waypoints[static_cast<std::size_t>(slot)].location.system);
        options.labels = waypointLabels(empire);
        options.borderColor = kBorder;
        options.showWarpLines = true;
        ImVec2 const room = ImGui::GetContentRegionAvail();
        // The view takes its size before interface scaling, so the free pixels are divided by the
        // scale: with 600 high, 60 kept below and a scale of 1.5 the map is asked for 360, and the
        // tagged area multiplies that back to 540.
        ImVec2 const size(room.x / s, (room.y - below) / s);
        // Taken before the map is drawn, since drawing moves the cursor and the tagged area needs
        // the map's top left corner.
        ImVec2 const at = ImGui::GetCursorScreenPos();
        (void)galaxyMapView(ui, "##map", size, options);
        ui.tagArea("waypoints:map", at, ImVec2(at.x + size.x * s, at.y + size.y * s));
        recordMapSystems(ui, "waypoints", at, size);
    }

    void rename(UiContext& ui, game::Empire const& empire, std::string const& name) {
        // A copy of the slot's present waypoint, so the command carries its location and set flag
        // along with the new name.
        game::Waypoint waypoint = empire.waypoints[static_cast<std::size_t>(renaming)];
        // A slot deleted while the prompt was open has nothing to rename.
        if (waypoint.set == 0) return;
        waypoint.name = name;
        submitCommand(status, *ui.session, game::cmd::SetWaypoint{renaming, std::move(waypoint)});
    }

    std::int32_t slot = 0;
    std::int32_t renaming = 0;  // the slot the prompt renames
    std::string status;
    NamePrompt namePrompt;
    ReportPopup reportPopup;
};

}  // namespace

std::unique_ptr<Screen> makeWaypointsScreen(ScreenId, ScreenArgs args) {
    return std::make_unique<WaypointsScreen>(waypointSlotFromIndex(args.index));
}

}  // namespace vastrel::client::classic
