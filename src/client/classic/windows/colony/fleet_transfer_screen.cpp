/*
 * Shows one sector's loose ships beside its fleets and turns clicks and buttons into fleet
 * commands. Each frame drawTransfer settles the place, rebuilds both lists from the game state,
 * settles the selected fleet, and then draws. Row clicks are only noted in pendingJoin and
 * pendingLeave and carried out after both lists are done, because a command can change the state
 * the rows are read from. For the same reason the selection is kept as an id, and pointers into
 * the state are looked up again after commands. In the simulator the same drawing runs on a
 * sandbox's context, which the destructor closes.
 */
#include "client/classic/windows/colony/fleet_transfer_screen.h"

#include "client/classic/kit/dialog.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/reports/report_kit.h"
#include "client/classic/session/classic_session.h"
#include "client/classic/windows/colony/colony_windows.h"
#include "client/classic/windows/parts/design_lookup.h"
#include "client/classic/windows/parts/list_pictures.h"
#include "client/classic/windows/parts/ship_lists.h"
#include "client/classic/windows/parts/ship_lookups.h"
#include "client/classic/windows/parts/simulator_sandbox.h"
#include "client/classic/windows/parts/vehicle_lists.h"
#include "client/script/ui_items.h"
#include "core/format.h"
#include "game/commands/records/orders_commands.h"
#include "game/commands/records/vehicle_commands.h"
#include "game/model/fleet_name.h"
#include "game/rules/rules.h"

#include <string_view>
#include <utility>

namespace vastrel::client::classic {
namespace {

constexpr float kColumnWidth = 190;
constexpr char const* kTitle = "Fleet Transfer###fleet-transfer";
// Fleets and their members are rows of one list, so their ids must not meet: fleet 7 becomes row
// 1000007 while vehicle 7 stays row 7. This holds as long as vehicle ids stay below the base.
constexpr std::int32_t kFleetRowBase = 1000000;  // fleet rows apart from vehicle rows

// The view points into the design's name inside the state, so it has to be used before a command
// changes that state. A ship whose design is not found gives an empty view.
std::string_view designOf(game::GameState const& state, game::Vehicle const& ship) {
    game::Design const* const design = designAt(state, ship.design);
    return design == nullptr ? std::string_view{} : std::string_view{design->name};
}

std::string designClass(game::GameState const& state, game::Vehicle const& ship) {
    return core::format("{} Class", designOf(state, ship));
}

// A count of 1 with "joined" gives "1 vehicle joined the fleet."; 3 with "left" gives "3 vehicles
// left the fleet."
std::string countText(std::int32_t count, std::string_view verb) {
    return core::format("{} vehicle{} {} the fleet.", count, count == 1 ? "" : "s", verb);
}

// The formation's name, then ", " and the strategy's when both name one.
std::string fleetDetail(game::Rules const& rules, game::Empire const* owner, game::Fleet const& fleet) {
    std::string detail;
    // An index below zero or past the end of the rules' table means no formation is named, and
    // that part of the text is left out.
    if (fleet.formation >= 0 && static_cast<std::size_t>(fleet.formation) < rules.formations.size()) {
        detail = rules.formations[static_cast<std::size_t>(fleet.formation)].name;
    }
    if (owner != nullptr && fleet.strategy >= 0 && static_cast<std::size_t>(fleet.strategy) < owner->strategies.size()) {
        // The comma depends on the first part: a fleet with only a strategy shows its name alone.
        if (!detail.empty()) detail += ", ";
        detail += owner->strategies[static_cast<std::size_t>(fleet.strategy)].name;
    }
    return detail;
}

// A wrapped line input scripts and lessons find by its text.
void shownLine(std::string_view text) {
    ImGui::TextWrapped("%.*s", static_cast<int>(text.size()), text.data());
    script::recordLastItem(text);
}

}  // namespace

FleetTransferScreen::FleetTransferScreen(ScreenArgs const& args)
    : vehicle(args.vehicle), fleet(args.fleet), sandbox(args.text == "simulator") {}

FleetTransferScreen::~FleetTransferScreen() {
    // The sandbox lives as long as the window, not for one frame, so it is closed here and only by
    // a window that was opened on it.
    if (sandbox) closeSimulatorSandbox();
}

bool FleetTransferScreen::draw(UiContext& ui) {
    if (!sandbox) return drawTransfer(ui);
    // The lambda must draw with the inner context it is handed; using the outer one would show and
    // command the real session in place of the sandbox.
    return drawInSimulatorSandbox(ui, [this](UiContext& inner) { return drawTransfer(inner); });
}

void FleetTransferScreen::settleLocation(UiContext const& ui) {
    // Once a place is found it stays for the window's life, even if the ship moves on. Until then
    // the search is repeated each frame, so a window opened with no ships fills in when the empire
    // gets one.
    if (location.has_value() || ui.session == nullptr) return;
    game::GameState const& state = ui.session->state;
    if (ownVehicle(ui, vehicle) == nullptr) {
        // A vehicle that is not the empire's own is dropped first, so the fleet and then the
        // default can supply another.
        vehicle = game::VehicleId::none();
        game::Fleet const* const given = state.fleet(fleet);
        if (given != nullptr && given->owner == ui.session->empire && !given->members.empty()) {
            vehicle = given->chosen_leader.isSome() ? given->chosen_leader : given->members.front();
        }
        if (vehicle.isNone() || given == nullptr) vehicle = defaultVehicle(ui);
    }
    // Looked up again because the id may have just been replaced. Only a ship of the empire sets
    // the place, and a fleet id from the arguments is kept over the ship's own fleet.
    if (game::Vehicle const* const own = ownVehicle(ui, vehicle)) {
        location = own->location;
        if (fleet.isNone()) fleet = own->fleet;
    }
}

// Runs each frame before drawing, which is how the selection recovers after a fleet is disbanded.
// With fleets 4 and 9 listed, a selected 9 stays, a selected 7 becomes 4, and an empty list
// selects none.
void FleetTransferScreen::settleFleet(std::span<game::FleetId const> listed) {
    for (game::FleetId const each : listed) {
        if (each == fleet) return;
    }
    fleet = listed.empty() ? game::FleetId::none() : listed.front();
}

void FleetTransferScreen::join(UiContext& ui, game::VehicleId ship) {
    game::GameState const& state = ui.session->state;
    if (state.fleet(fleet) == nullptr) {
        status.setError("Create a fleet first, or select one on the right.");
        return;
    }
    game::Vehicle const* const joining = state.findVehicle(ship);
    if (joining == nullptr) return;
    // The rules are asked first so that the player sees their reason; on a refusal no command is
    // given.
    if (std::optional<std::string> refusal = ui.session->rules->canJoinFleet(state, *joining)) {
        status.setError(std::move(*refusal));
        return;
    }
    // The name is copied before the command, since carrying it out may move or change the ship
    // record the pointer leads to.
    std::string const name = joining->name;
    status.submit(ui, game::cmd::JoinFleet{fleet, ship}, core::format("{} joined the fleet.", name));
}

void FleetTransferScreen::leave(UiContext& ui, game::VehicleId ship) {
    game::Vehicle const* const leaving = ui.session->state.findVehicle(ship);
    if (leaving == nullptr) return;
    // Copied for the same reason as in join().
    std::string const name = leaving->name;
    status.submit(ui, game::cmd::LeaveFleet{ship}, core::format("{} left the fleet.", name));
}

// Has no test of its own for the selected fleet: the Add All button is enabled only when one
// exists.
void FleetTransferScreen::addAll(UiContext& ui, std::span<game::VehicleId const> ships) {
    std::int32_t joined = 0;
    for (game::VehicleId const ship : ships) {
        // Each ship is looked up anew and asked about against the current state, because the joins
        // before it may have changed both. One that is gone or refused is skipped and the rest go
        // on.
        game::Vehicle const* const joining = ui.session->state.findVehicle(ship);
        if (joining == nullptr) continue;
        if (std::optional<std::string> refusal = ui.session->rules->canJoinFleet(ui.session->state, *joining)) {
            status.setError(std::move(*refusal));
            continue;
        }
        if (status.submit(ui, game::cmd::JoinFleet{fleet, ship}, "")) ++joined;
    }
    // Set last, so with 5 ships of which 2 are refused the closing message is "3 vehicles joined
    // the fleet." With none joined, no count is set.
    if (joined > 0) status.setStatus(countText(joined, "joined"));
}

void FleetTransferScreen::removeAll(UiContext& ui) {
    game::Fleet const* const selected = ui.session->state.fleet(fleet);
    if (selected == nullptr) return;
    std::int32_t left = 0;
    for (game::VehicleId const member : ui.session->state.fleetMembers(*selected)) {
        if (status.submit(ui, game::cmd::LeaveFleet{member}, "")) ++left;
    }
    if (left > 0) status.setStatus(countText(left, "left"));
}

void FleetTransferScreen::createFleet(UiContext& ui, std::string const& name) {
    if (!location.has_value()) return;
    // Read before the command, because creating the fleet uses this id up. If it is 12, the new
    // fleet is looked for as fleet 12 afterwards.
    game::FleetId const next{ui.session->state.next_fleet_id};
    if (!status.submit(ui, game::cmd::CreateFleet{name, {}, *location}, "")) return;
    game::Fleet const* const made = ui.session->state.fleet(next);
    // An accepted command alone does not prove that this id is the new fleet. The selection moves
    // only when the fleet is there and belongs to the empire; otherwise the old one stays.
    if (made != nullptr && made->owner == ui.session->empire) {
        fleet = next;
        status.setStatus(core::format("{} created.", made->name));
    }
}

void FleetTransferScreen::rename(UiContext& ui, std::string const& name) {
    // The same command renames other things too, so every target except the fleet is filled with
    // its "none" value.
    status.submit(ui, game::cmd::Rename{game::VehicleId::none(), fleet, game::cmd::kNoIndex, game::ObjectId::none(), name},
                  "");
}

// The command carries both settings at once, so the one not picked is filled from the fleet as it
// stands. Picking formation 3 for a fleet with strategy 1 sends 3 and 1.
void FleetTransferScreen::setOptions(UiContext& ui, std::optional<std::size_t> formation,
                                     std::optional<std::size_t> strategy) {
    game::Fleet const* const selected = ui.session->state.fleet(fleet);
    if (selected == nullptr) return;
    game::cmd::SetFleetOptions command;
    command.fleet = fleet;
    command.formation = static_cast<std::uint32_t>(formation.value_or(static_cast<std::size_t>(selected->formation)));
    command.strategy = static_cast<std::uint32_t>(strategy.value_or(static_cast<std::size_t>(selected->strategy)));
    status.submit(ui, command, "");
}

void FleetTransferScreen::disband(UiContext& ui) {
    // The selected id is left as it is; settleFleet moves it to the first listed fleet on the next
    // frame.
    status.submit(ui, game::cmd::DisbandFleet{fleet}, "Fleet disbanded.");
}

void FleetTransferScreen::disbandEmptyFleets(UiContext& ui) const {
    if (ui.session == nullptr) return;
    // The ids are collected first, since disbanding changes the list of fleets being walked. This
    // covers the empire's empty fleets everywhere, not only those of the sector shown.
    std::vector<game::FleetId> empty;
    for (game::Fleet const& each : ui.session->state.fleets) {
        if (each.owner == ui.session->empire && ui.session->state.fleetMembers(each).empty()) empty.push_back(each.id);
    }
    for (game::FleetId const id : empty) (void)ui.session->submit(game::cmd::DisbandFleet{id});
}

bool FleetTransferScreen::drawTransfer(UiContext& ui) {
    settleLocation(ui);
    // Both lists hold ids, not pointers, so they can still be used after commands given later in
    // the frame. A ship or fleet that has gone by then is found missing and skipped.
    std::vector<game::VehicleId> loose;
    std::vector<game::FleetId> fleets;
    if (location.has_value() && ui.session != nullptr) {
        ClassicSession const& session = *ui.session;
        loose = fleetJoinCandidates(*session.rules, session.state, session.empire, *location);
        fleets = fleetsAt(session.state, session.empire, *location);
        settleFleet(fleets);
    }

    Dialog dialog(ui, kTitle, DialogSize::Standard, kColumnWidth);
    if (!dialog.visible) return dialog.keepOpen;
    ui.coverWindow();
    dialog.content();
    if (location.has_value() && ui.session != nullptr) {
        std::string const place = locationName(ui.session->state, *location, ui.session->empire);
        std::string const line = core::format("Location: {}", place);
        shownLine(line);
        ImVec2 const room = ImGui::GetContentRegionAvail();
        // Each list takes half the width less the gap between them, and 4.4 text lines stay free
        // below for the status line.
        ImVec2 const size((room.x - ImGui::GetStyle().ItemSpacing.x) / 2,
                          room.y - 4.4F * ImGui::GetTextLineHeightWithSpacing());
        drawLooseList(ui, loose, size);
        ImGui::SameLine();
        drawFleetList(ui, fleets, size);
        // The exchange empties the pending id before acting on it, so one click gives one command
        // and is not repeated on the next frame.
        if (std::optional<game::VehicleId> const ship = std::exchange(pendingJoin, std::nullopt)) join(ui, *ship);
        if (std::optional<game::VehicleId> const ship = std::exchange(pendingLeave, std::nullopt)) leave(ui, *ship);
        status.draw(ui);
    } else {
        shownLine("You have no ships.");
    }

    dialog.buttons();
    game::GameState const* const state = ui.session == nullptr ? nullptr : &ui.session->state;
    // Stays null without a session or a selected fleet. The buttons below are enabled by this
    // pointer, and their bodies dereference it on that strength.
    game::Fleet const* selected = state == nullptr ? nullptr : state->fleet(fleet);
    bool const anyFormation = ui.session != nullptr && !ui.session->rules->formations.empty();
    game::Empire const* const owner = state == nullptr ? nullptr : state->findEmpire(ui.session->empire);
    bool const anyStrategy = owner != nullptr && owner->strategies.size() > 0;

    if (dialog.button("Create Fleet", location.has_value() && state != nullptr)) {
        // The prompt opens with a name proposed by the game; nothing is created until drawPopups
        // gets the answer.
        newFleetPrompt.open("Create Fleet", "Name of the new fleet. It starts empty: click ships to put them in it.",
                            game::fleetName(*state, ui.session->empire));
    }
    ui.tagArea("fleet-transfer:create-fleet", ImGui::GetItemRectMin(), ImGui::GetItemRectMax());
    if (dialog.button("Formation", selected != nullptr && anyFormation)) {
        std::vector<Picker::Item> entries;
        for (auto const& formation : ui.session->rules->formations) entries.push_back({formation.name, formation.description, true, {}});
        formationPicker.open("Formation", std::move(entries), selected->formation);
    }
    if (dialog.button("Strategy", selected != nullptr && anyStrategy)) {
        std::vector<Picker::Item> entries;
        for (game::Strategy const& strategy : owner->strategies) entries.push_back({strategy.name, {}, true, {}});
        strategyPicker.open("Strategy", std::move(entries), selected->strategy);
    }
    dialog.emptySlot();
    if (dialog.button("Existing Fleets")) {
        ScreenArgs args;
        // The text tells the ships window how it was opened.
        args.text = "view";
        ui.openScreen(ScreenId::Ships, std::move(args));
    }
    dialog.emptySlot();
    if (dialog.button("Add All", !loose.empty() && selected != nullptr)) {
        addAll(ui, loose);
        // Each command may change the state's list of fleets (a live game
        // goes on with it), which moves the fleet found before them.
        selected = state->fleet(fleet);
    }
    bool const anyMember = selected != nullptr && !state->fleetMembers(*selected).empty();
    if (dialog.button("Remove All", anyMember)) {
        removeAll(ui);
        selected = state->fleet(fleet);
    }
    if (dialog.button("Disband Fleet", selected != nullptr)) disband(ui);
    // Fetched again so that Rename Fleet is already disabled in the frame in which the fleet was
    // disbanded, and does not read a record that is gone.
    selected = state == nullptr ? nullptr : state->fleet(fleet);
    if (dialog.button("Rename Fleet", selected != nullptr)) {
        renamePrompt.open("Rename Fleet", "New name of the fleet:", selected->name);
    }
    if (dialog.closeButton()) {
        // Closing by key skips the clean-up, so fleets that are still empty survive it; closing
        // with the button removes them.
        if (!dialog.closedByKey) disbandEmptyFleets(ui);
        return false;
    }
    drawPopups(ui);
    return dialog.keepOpen;
}

void FleetTransferScreen::drawLooseList(UiContext& ui, std::span<game::VehicleId const> loose, ImVec2 size) {
    game::GameState const& state = ui.session->state;
    ui.beginList("##loose", "Vehicles in sector", size);
    if (loose.empty()) shownLine("No ship here is outside a fleet.");
    for (game::VehicleId const id : loose) {
        game::Vehicle const* const ship = state.findVehicle(id);
        if (ship == nullptr) continue;
        ListRowStyle style;
        style.height = 36;
        style.pictureSize = 30;
        // Marks the ship the window was opened for or settled on, not the last one clicked.
        style.selected = id == vehicle;
        ListRowResult const row =
            listRow(ui, id.value, vehiclePicture(ui, *ship), ship->name, designClass(state, *ship), style);
        script::recordLastItem(ship->name);
        // The tag depends on the ship's design, not on its own name: a ship of the design being
        // asked for is tagged "named" and the others "other".
        ui.tagLastItem("fleet-transfer:ships", ui.isNamedItem(designOf(state, *ship)) ? "named" : "other");
        // Only noted here: joining now would change the state while the remaining rows are still
        // being read from it.
        if (row.clicked) pendingJoin = id;
        if (row.rightClicked) report.openVehicle(id);
    }
    ui.endList("Click a ship to put it in the selected fleet.", "fleet-transfer:ships");
}

void FleetTransferScreen::drawFleetList(UiContext& ui, std::span<game::FleetId const> fleets, ImVec2 size) {
    game::GameState const& state = ui.session->state;
    game::Empire const* const owner = state.findEmpire(ui.session->empire);
    ui.beginList("##fleets", "Fleets in sector", size);
    for (game::FleetId const id : fleets) {
        game::Fleet const* const each = state.fleet(id);
        if (each == nullptr) continue;
        ListRowStyle style;
        style.height = 36;
        style.pictureSize = 30;
        style.status = id == fleet ? 2 : 1;
        // Taken before this row's click is known, so a newly clicked fleet shows as selected from
        // the next frame.
        style.selected = id == fleet;
        ListRowResult const row = listRow(ui, kFleetRowBase + id.value, fleetPicture(ui), each->name,
                                          fleetDetail(*ui.session->rules, owner, *each), style);
        script::recordLastItem(each->name);
        if (row.clicked) fleet = id;
        // In the sandbox a right click on a fleet does nothing, while ship reports still open
        // there.
        if (row.rightClicked && !sandbox) report.openFleet(id);
        game::Vehicle const* const leader = state.fleetLeader(*each);
        // The mark is for a leader picked by hand. When none was chosen, no member is marked,
        // whatever fleetLeader returns.
        bool const chosen = each->chosen_leader.isSome();
        for (game::VehicleId const memberId : state.fleetMembers(*each)) {
            game::Vehicle const* const member = state.findVehicle(memberId);
            if (member == nullptr) continue;
            ListRowStyle memberStyle;
            memberStyle.height = 32;
            memberStyle.pictureSize = 26;
            memberStyle.indent = 26;
            std::string name = member->name;
            if (chosen && leader == member) name += "  (leader)";
            ListRowResult const click =
                listRow(ui, memberId.value, vehiclePicture(ui, *member), name, designClass(state, *member), memberStyle);
            script::recordLastItem(name);
            if (click.clicked) pendingLeave = memberId;
            if (click.rightClicked) report.openVehicle(memberId);
        }
    }
    if (fleets.empty()) shownLine("No fleets here. Use Create Fleet.");
    // Looked up after the rows, so the hint already speaks of a fleet clicked in this frame.
    game::Fleet const* const selected = state.fleet(fleet);
    if (selected != nullptr && state.fleetMembers(*selected).empty()) {
        shownLine(core::format("{} is empty: click ships on the left to put them in it.", selected->name));
    }
    ui.endList("Click a fleet to select it; click a member to take it out.", "fleet-transfer:fleets");
}

// Each popup gives a value only in the frame in which it is answered. The answer goes to the fleet
// selected at that moment, as the popups do not keep the id they were opened for.
void FleetTransferScreen::drawPopups(UiContext& ui) {
    if (std::optional<std::string> const name = newFleetPrompt.draw(ui)) createFleet(ui, *name);
    if (std::optional<std::string> const name = renamePrompt.draw(ui)) rename(ui, *name);
    // The missing value tells setOptions to keep the fleet's current strategy; the next line does
    // the reverse.
    if (std::optional<std::size_t> const chosen = formationPicker.draw(ui)) setOptions(ui, *chosen, std::nullopt);
    if (std::optional<std::size_t> const chosen = strategyPicker.draw(ui)) setOptions(ui, std::nullopt, *chosen);
    report.draw(ui);
}

std::unique_ptr<Screen> makeFleetTransferScreen(ScreenId /*id*/, ScreenArgs args) {
    return std::make_unique<FleetTransferScreen>(args);
}

}  // namespace vastrel::client::classic
