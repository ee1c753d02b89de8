/*
 * Draws the two holder lists and turns a click on a cargo line into one transfer. Each pass of
 * drawTransfer rebuilds the lists from the current state, repairs the selections against them, and
 * then draws the lists, the step buttons and the popups. drawHolderList remembers a clicked line
 * and hands it to transfer after its rows are done; transfer checks the move, submits it and
 * reports what arrived on the status line. With the sandbox flag set the same body runs on the
 * context that drawInSimulatorSandbox passes in, and the destructor closes that sandbox.
 */
#include "client/classic/windows/colony/cargo_transfer_screen.h"

#include "client/classic/kit/dialog.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/reports/report_kit.h"
#include "client/classic/session/classic_session.h"
#include "client/classic/windows/colony/colony_windows.h"
#include "client/classic/windows/parts/list_pictures.h"
#include "client/classic/windows/parts/ship_lists.h"
#include "client/classic/windows/parts/ship_lookups.h"
#include "client/classic/windows/parts/simulator_sandbox.h"
#include "client/script/ui_items.h"
#include "client/textures/texture_cache.h"
#include "core/format.h"
#include "game/rules/rules.h"

#include <algorithm>
#include <string>
#include <vector>

namespace vastrel::client::classic {
namespace {

constexpr float kColumnWidth = 190;
// Dear ImGui takes the part after ### as the window's identity and does not show it, so the
// visible title can be reworded without the window losing its remembered state.
constexpr char const* kTitle = "Transfer Cargo###cargo-transfer";
constexpr std::string_view kNoDestination = "Select a different destination in the other list first.";

bool isSandboxText(std::string_view text) { return text == "simulator"; }

}  // namespace

CargoTransferScreen::CargoTransferScreen(ScreenArgs const& args) : sandbox(isSandboxText(args.text)) {
    // -1 means no vehicle was given. The object is then taken as it is, even when it is -1 too;
    // cargoPlace later replaces a source that matches nothing of the empire's.
    source = args.vehicle != -1 ? CargoHolder{game::VehicleId{args.vehicle}, game::ObjectId::none()}
                                : CargoHolder{game::VehicleId::none(), game::ObjectId{args.object}};
}

CargoTransferScreen::~CargoTransferScreen() {
    // Tied to the screen's lifetime rather than to the Close button, so the sandbox is closed
    // however the screen goes away.
    if (sandbox) closeSimulatorSandbox();
}

bool CargoTransferScreen::draw(UiContext& ui) {
    if (!sandbox) return drawTransfer(ui);
    // The body must use the inner context and not the captured window's one, since the session to
    // read and to send commands to comes from it.
    return drawInSimulatorSandbox(ui, [this](UiContext& inner) { return drawTransfer(inner); });
}

bool CargoTransferScreen::drawTransfer(UiContext& ui) {
    // Null in two cases: an ordinary window, and a sandbox window without a cargo set-up. The
    // second goes through the ordinary path below, with a location and two lists by fleet, on the
    // sandbox's context.
    SimulatorCargoSandbox const* const cargoSandbox = sandbox ? simulatorCargoSandbox() : nullptr;
    if (cargoSandbox == nullptr && ui.session != nullptr) {
        // Looked up until something is found and then kept, so the window stays on its sector.
        // origin is copied after cargoPlace has settled the source: it decides the split of the
        // lists from then on, while source follows the clicks. Splitting by source instead would
        // reshuffle the lists whenever another holder was picked.
        if (!location) {
            location = cargoPlace(ui, source);
            if (location) origin = source;
        }
        if (!stepLoaded) {
            if (game::Empire const* const empire = ui.session->state.findEmpire(ui.session->empire)) {
                // The stored step is read once, so that later choices are not overwritten. The cap
                // keeps a stored value above the last step from selecting a button that does not
                // exist.
                step = std::min<int>(empire->interface_settings.cargo_step, kStepAll);
            }
        }
    }
    stepLoaded = true;

    HolderLists lists;
    if (cargoSandbox != nullptr) {
        lists = sandboxHolders(*cargoSandbox);
    } else if (location) {
        lists = cargoHolders(ui, *location, origin);
    }
    // Has to come before the lists are drawn, because a holder selected in the last pass may have
    // left the sector or the empire since.
    keepSelections(lists, source, destination, cargoSandbox != nullptr);

    Dialog dialog(ui, kTitle, DialogSize::Standard, kColumnWidth);
    if (!dialog.visible) return true;
    ui.coverWindow();
    dialog.content();
    if (cargoSandbox == nullptr) {
        if (!location || ui.session == nullptr) {
            ImGui::TextUnformatted("You have nothing that can carry cargo.");
            script::recordLastItem("You have nothing that can carry cargo.");
        } else {
            std::string const where = locationName(ui.session->state, *location, ui.session->empire);
            ImGui::Text("Location: %s", where.c_str());
        }
    }
    if (cargoSandbox != nullptr || location) {
        ImVec2 const room = ImGui::GetContentRegionAvail();
        float const spacing = ImGui::GetStyle().ItemSpacing.x;
        // Two equal columns with one spacing between them: 408 wide with a spacing of 8 gives 200
        // each. The height leaves 4.4 text lines below the lists for what is drawn next.
        ImVec2 const size((room.x - spacing) / 2, room.y - 4.4F * ImGui::GetTextLineHeightWithSpacing());
        // The two calls swap source and destination: each list changes its own selection and sends
        // clicked cargo to the selection of the other.
        drawHolderList(ui, "##from", "Cargo From", lists.from, source, destination, size, cargoSandbox);
        ImGui::SameLine();
        drawHolderList(ui, "##to", cargoSandbox != nullptr ? "Storehouse" : "Cargo To", lists.to, destination, source,
                       size, cargoSandbox);
    }
    status.draw(ui);

    dialog.buttons();
    // The buttons work on a copy, so step changes just when the choice is accepted.
    int chosen = step;
    if (dialog.stepButtons(chosen, true)) {
        // In the cargo set-up, or with no game, the step lives in the window alone and no command
        // is sent.
        if (cargoSandbox != nullptr || ui.session == nullptr) {
            step = chosen;
        } else if (game::Empire const* const empire = ui.session->state.findEmpire(ui.session->empire)) {
            // The command carries the whole options record, so one field is changed on a copy and
            // the rest goes back as it was. Choosing the stored step again gives an equal record
            // and skips the command.
            game::InterfaceOptions options = empire->interface_settings;
            options.cargo_step = static_cast<std::uint8_t>(chosen);
            // A refused step leaves the window as it was.
            if (options == empire->interface_settings ||
                status.submit(ui, game::cmd::SetInterfaceOptions{options}, "")) {
                step = chosen;
            }
        }
    }
    dialog.emptySlot();
    // The answer is held back so that the report and the notice are still drawn in the pass in
    // which Close is pressed.
    bool const closing = dialog.closeButton();
    report.draw(ui);
    notice.draw(ui);
    return !closing;
}

void CargoTransferScreen::drawHolderList(UiContext& ui, char const* label, std::string_view title,
                                         std::span<CargoHolder const> holders, CargoHolder& selection,
                                         CargoHolder const& target, ImVec2 size,
                                         SimulatorCargoSandbox const* cargoSandbox) {
    ui.beginList(label, title, size);
    if (ui.session != nullptr) {
        game::Rules const& rules = *ui.session->rules;
        game::GameState const& state = ui.session->state;
        // Turns people into weight on the cargo lines: with a mass of 5, 10M people read "10M
        // (50kT)".
        std::int64_t const personMass = rules.settings.integer("Population Mass", 5);
        // A click moves cargo, which changes what the rows show: it is
        // carried out once the list is drawn.
        std::optional<std::pair<CargoHolder, CargoItem>> clickedItem;
        for (std::size_t position = 0; position < holders.size(); ++position) {
            CargoHolder const& holder = holders[position];
            // The holder's position scopes the ids beneath it. The holder's own row uses 0 and its
            // cargo lines count from 100, so the same numbers recur under the next holder without
            // clashing.
            ImGui::PushID(static_cast<int>(position));
            ListRowStyle style;
            style.height = 36;
            style.pictureSize = 30;
            style.status = holder == selection ? 2 : 1;
            style.selected = holder == selection;
            game::Vehicle const* const vehicle = ownVehicle(ui, holder.vehicle);
            game::Colony const* const colony = vehicle == nullptr ? ownColony(ui, holder.object) : nullptr;
            game::Object const* const object = state.findObject(holder.object);
            std::string const objectTitle =
                object == nullptr ? std::string() : objectName(state, holder.object.value, ui.session->empire);
            bool drawn = true;
            ListRowResult row;
            // A sandbox object without a colony would match neither branch below and get no row,
            // so it is caught first and shown as holding nothing.
            if (cargoSandbox != nullptr && vehicle == nullptr && object != nullptr &&
                state.findColony(holder.object) == nullptr) {
                row = listRow(ui, 0, objectPictureOf(ui, holder.object), objectTitle, "holds nothing", style);
            } else if (vehicle != nullptr) {
                std::string const detail = core::format("{}kT / {}kT", rules.cargoUsed(state, vehicle->cargo),
                                                        rules.cargoCapacity(state, *vehicle));
                row = listRow(ui, 0, vehicleListPicture(ui, *vehicle), vehicle->name, detail, style);
                if (row.rightClicked) report.openVehicle(vehicle->id);
            } else if (colony != nullptr) {
                std::int64_t people = 0;
                for (game::PopulationGroup const& group : colony->population) people += group.amount;
                std::string const detail = core::format(
                    "{}kT / {}kT, population {}M / {}M", rules.cargoUsed(state, colony->cargo),
                    rules.colonyCargoCapacity(state, *colony), people, rules.maxPopulation(state, *colony));
                row = listRow(ui, 0, objectPictureOf(ui, holder.object), objectTitle, detail, style);
                if (row.rightClicked) report.openObject(holder.object);
            } else {
                // The holder is no longer an own vehicle or colony. It gets no row, and
                // cargoItemsOf finds nothing for it either, so no cargo lines appear without a
                // heading.
                drawn = false;
            }
            if (drawn) {
                std::string_view const rowName = vehicle != nullptr ? std::string_view(vehicle->name) : objectTitle;
                if (!rowName.empty()) script::recordLastItem(rowName);
                // selection refers to the window's source or destination, so a click in the left
                // list is already the target when the right list is drawn in the same pass.
                if (row.clicked) selection = holder;
            }
            std::vector<CargoItem> const items = cargoItemsOf(ui, holder);
            for (std::size_t line = 0; line < items.size(); ++line) {
                CargoItem const& item = items[line];
                ListRowStyle lineStyle;
                lineStyle.height = 32;
                lineStyle.pictureSize = 26;
                lineStyle.indent = 26;
                std::string name;
                std::string detail;
                Picture picture;
                if (item.design < 0) {
                    name = raceName(state, item.race) + " Population";
                    detail = core::format("{}M ({}kT)", item.amount, item.amount * personMass);
                    game::Empire const* const race = state.findEmpire(game::EmpireId{item.race});
                    if (race != nullptr && ui.textures != nullptr) picture = ui.textures->populationIcon(race->race.style);
                } else {
                    name = designName(state, item.design);
                    std::int64_t size = 1;
                    if (static_cast<std::size_t>(item.design) < state.designs.size()) {
                        // A unit counts as at least 1kT, also for a design index beyond the
                        // state's list. Three units with a hull size of 20 read "3 units (60kT)",
                        // with a hull size of 0 "3 units (3kT)".
                        size = std::max(1, rules.hullSize(state.designs[static_cast<std::size_t>(item.design)]));
                    }
                    detail = core::format("{} unit{} ({}kT)", item.amount, item.amount == 1 ? "" : "s",
                                          item.amount * size);
                    picture = designHullPicture(ui, item.design);
                }
                ListRowResult const clicked =
                    listRow(ui, static_cast<std::int32_t>(100 + line), picture, name, detail, lineStyle);
                script::recordLastItem(name);
                // Holder and item are copied, because the items vector ends with this turn of the
                // loop and the move happens after it.
                if (clicked.clicked) clickedItem = std::pair(holder, item);
            }
            ImGui::PopID();
        }
        if (holders.empty()) {
            char const* const empty = cargoSandbox != nullptr ? "There is no Storehouse: you have no colony to copy."
                                                              : "Nothing here can hold cargo.";
            ImGui::PushTextWrapPos(0);
            ImGui::TextUnformatted(empty);
            ImGui::PopTextWrapPos();
            script::recordLastItem(empty);
        }
        if (clickedItem) transfer(ui, clickedItem->first, clickedItem->second, target);
    }
    // Skips the two # characters of the label, so "##from" gives the tag "cargo-transfer:from".
    std::string const tag = std::string("cargo-transfer:") + (label + 2);
    ui.endList("Click cargo to send it to the holder picked in the other list.", tag);
}

// Needs a running session, which the caller has tested. Both early refusals return before any
// command is sent.
void CargoTransferScreen::transfer(UiContext& ui, CargoHolder const& from, CargoItem const& item,
                                   CargoHolder const& to) {
    // Covers the empty destination that keepSelections leaves when the other list offers nothing.
    if (to.isNone() || to == from) {
        status.setError(std::string(kNoDestination));
        return;
    }
    game::GameState const& state = ui.session->state;
    game::Colony const* const colony = state.findColony(from.object);
    // The plague test looks at the giving side. A vehicle as source has no object, so it finds no
    // colony here and passes.
    if (colony != nullptr && colony->plague_level > 0) {
        notice.open(core::format("Nothing can be taken from {}: the planet is quarantined by plague.",
                                 objectName(state, from.object.value, ui.session->empire)),
                    "Transfer Cargo");
        return;
    }
    std::int64_t const amount = stepAmount(step, item.amount);
    // The amount that arrived is measured rather than assumed: the destination's line is read
    // before and after the command, which must have taken effect when submit returns. With 40
    // before and 47 after, the text reports 7 even if the step asked for 10. A kind the
    // destination did not hold counts as 0 before.
    std::int64_t const before = amountOfKind(cargoItemsOf(ui, to), item);
    if (!status.submit(ui, transferCommand(from, to, item, amount), "")) return;
    std::int64_t const after = amountOfKind(cargoItemsOf(ui, to), item);
    status.setStatus(movedText(ui.session->state, item, after - before));
}

std::unique_ptr<Screen> makeCargoTransferScreen(ScreenId /*id*/, ScreenArgs args) {
    return std::make_unique<CargoTransferScreen>(args);
}

}  // namespace vastrel::client::classic
