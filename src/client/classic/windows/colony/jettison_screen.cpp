/*
 * Lets the player pick cargo from a ship's hold or a colony's store and sends the choice as a
 * single command. Each frame draw() checks again that the source can be jettisoned from and fills
 * the two lists once from it; drawCargoList() then shows each side and moves a clicked line across
 * by the current step. The lists are a copy, so clicks leave the game state alone until OK submits
 * the command. drawCargoList() reads the session without a test and is therefore called only in
 * the branch where draw() found the source valid.
 */
#include "client/classic/windows/colony/jettison_screen.h"

#include "client/classic/kit/dialog.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/reports/report_kit.h"
#include "client/classic/session/classic_session.h"
#include "client/classic/windows/colony/cargo_holders.h"
#include "client/classic/windows/colony/colony_windows.h"
#include "client/classic/windows/parts/list_pictures.h"
#include "client/classic/windows/parts/ship_lists.h"
#include "client/classic/windows/parts/ship_lookups.h"
#include "client/script/ui_items.h"
#include "client/textures/texture_cache.h"
#include "core/format.h"

#include <string>
#include <vector>

namespace vastrel::client::classic {
namespace {

constexpr float kColumnWidth = 190;
constexpr char const* kTitle = "Jettison Cargo###jettison-cargo";

}  // namespace

// A vehicle of -1 stands for none, and only then is the object taken: vehicle 7 with object 12
// leaves planet none. At most one of the two ids is set here, and draw() relies on that order of
// preference by looking for the ship first.
JettisonScreen::JettisonScreen(ScreenArgs const& args)
    : vehicle(args.vehicle), planet(args.vehicle == -1 ? game::ObjectId{args.object} : game::ObjectId::none()) {}

bool JettisonScreen::draw(UiContext& ui) {
    Dialog dialog(ui, kTitle, DialogSize::Standard, kColumnWidth);
    if (!dialog.visible) return true;
    ui.coverWindow();
    bool valid = false;
    if (ui.session != nullptr) {
        // With neither id given, the default colony is used. It is asked for again each frame
        // until one is found, because planet stays none until then.
        if (vehicle.isNone() && planet.isNone()) {
            if (std::optional<game::ObjectId> const home = defaultColony(ui)) planet = *home;
        }
        game::GameState const& state = ui.session->state;
        valid = canJettisonFrom(*ui.session->rules, state, ui.session->empire, vehicle, planet);
        // The cargo is read on the first valid frame only; copying it again later would undo the
        // player's moves between the lists.
        if (valid && !loaded) {
            game::Vehicle const* const ship = state.findVehicle(vehicle);
            lists = cargoItems(ship != nullptr ? ship->cargo : state.findColony(planet)->cargo);
            loaded = true;
        }
    }

    dialog.content();
    if (valid) {
        game::GameState const& state = ui.session->state;
        game::Vehicle const* const ship = state.findVehicle(vehicle);
        std::string const name =
            ship != nullptr ? ship->name : objectName(state, planet.value, ui.session->empire);
        ImGui::TextUnformatted(name.c_str());
        ImVec2 const room = ImGui::GetContentRegionAvail();
        float const spacing = ImGui::GetStyle().ItemSpacing.x;
        // Both lists share the width less one gap: 410 wide with a gap of 10 gives 200 each. The
        // 2.4 text lines left free below them make room for the status line.
        ImVec2 const size((room.x - spacing) / 2, room.y - 2.4F * ImGui::GetTextLineHeightWithSpacing());
        drawCargoList(ui, "##present", "Cargo Present", true, size);
        ImGui::SameLine();
        drawCargoList(ui, "##chosen", "Cargo To Be Jettisoned", false, size);
        status.draw(ui);
    } else {
        ImGui::TextUnformatted("Select one of your ships, bases or colonies first.");
        script::recordLastItem("Select one of your ships, bases or colonies first.");
    }

    dialog.buttons();
    dialog.stepButtons(step, false);
    dialog.emptySlot();
    bool sent = false;
    if (dialog.button("OK", valid && !lists.chosen.empty())) {
        if (std::optional<game::cmd::JettisonCargo> command = jettisonCommand(lists.chosen, vehicle, planet)) {
            // A refused command leaves sent false, so the window stays open with the choice
            // intact.
            sent = status.submit(ui, std::move(*command), "");
        }
    }
    ui.tagWindowItem("ok");
    bool const cancelled = dialog.bottomButton(true, "Cancel");
    designReport.draw(ui);
    return !sent && !cancelled;
}

void JettisonScreen::drawCargoList(UiContext& ui, char const* label, std::string_view title, bool present,
                                   ImVec2 size) {
    ui.beginList(label, title, size);
    game::GameState const& state = ui.session->state;
    // Drawn from this frame's copy: a click changes the lists for the next.
    std::vector<CargoItem> const shown = present ? lists.present : lists.chosen;
    if (shown.empty()) {
        char const* const empty = present ? "No cargo." : "Nothing chosen.";
        ImGui::TextUnformatted(empty);
        script::recordLastItem(empty);
    }
    for (std::size_t position = 0; position < shown.size(); ++position) {
        CargoItem const& item = shown[position];
        ListRowStyle style;
        style.height = 36;
        style.pictureSize = 30;
        std::string name;
        std::string detail;
        Picture picture;
        // The result is null for a negative race and for an id the state does not hold, so both
        // uses below test it.
        game::Empire const* const race = item.race < 0 ? nullptr : state.findEmpire(game::EmpireId{item.race});
        // A negative design marks population: an amount of 5 reads "5M", while a design line reads
        // "1 unit" or "5 units".
        if (item.design < 0) {
            name = raceName(state, item.race) + " Population";
            detail = core::format("{}M", item.amount);
            if (race != nullptr && ui.textures != nullptr) picture = ui.textures->populationIcon(race->race.style);
        } else {
            name = designName(state, item.design);
            detail = core::format("{} unit{}", item.amount, item.amount == 1 ? "" : "s");
            picture = designHullPicture(ui, item.design);
        }
        ListRowResult const row = listRow(ui, static_cast<std::int32_t>(position), picture, name, detail, style);
        script::recordLastItem(name);
        // The position counts in the side of lists that shown was copied from. The item stays
        // valid after the move, since it refers to the copy.
        if (row.clicked) moveCargoItem(lists, present, position, step);
        if (row.rightClicked) {
            if (item.design >= 0) {
                designReport.show(item.design);
            } else if (race != nullptr) {
                ScreenArgs args;
                args.empire = item.race;
                ui.openScreen(ScreenId::RaceReport, std::move(args));
            }
        }
    }
    // Adding 2 skips the leading "##" of the label, so "##present" gives "jettison-cargo:present".
    ui.endList(present ? "Click cargo to jettison it." : "Click a line to keep it.",
               std::string("jettison-cargo:") + (label + 2));
}

std::unique_ptr<Screen> makeJettisonScreen(ScreenId /*id*/, ScreenArgs args) {
    return std::make_unique<JettisonScreen>(args);
}

}  // namespace vastrel::client::classic
