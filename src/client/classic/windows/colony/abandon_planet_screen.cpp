/*
 * Asks the player whether to give up a colony and submits the command on a yes. One screen object
 * walks through steps, and draw shows the box that belongs to the current one. A confirmed first
 * question leads to a refusal message, to a second question about the facilities, or straight to
 * the command. A command that fails ends in the message step as well, with the text of its result.
 * When draw returns false, the window is finished.
 */
#include "client/classic/windows/colony/abandon_planet_screen.h"

#include "client/app/no_boxes.h"
#include "client/classic/kit/message_boxes.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/reports/report_kit.h"
#include "client/classic/session/classic_session.h"
#include "client/classic/windows/colony/colony_windows.h"
#include "client/classic/windows/parts/popups.h"
#include "client/classic/windows/parts/ship_lookups.h"
#include "client/script/ui_items.h"
#include "core/format.h"
#include "game/commands/records/colony_design_commands.h"
#include "game/numbers/saturating.h"
#include "game/rules/rules.h"

#include <imgui.h>

#include <memory>
#include <optional>
#include <utility>

namespace vastrel::client::classic {

// The sum stops at the largest value instead of overflowing; a total that wrapped to a negative
// number would slip under the population limit. A colony without groups counts as 0.
std::int64_t colonyPeople(game::Colony const& colony) noexcept {
    std::int64_t people = 0;
    for (game::PopulationGroup const& group : colony.population) people = game::saturatingAdd(people, group.amount);
    return people;
}

AbandonPlanetScreen::AbandonPlanetScreen(ScreenArgs const& args) : object(args.object) {}

void AbandonPlanetScreen::confirmed(UiContext& ui, game::Colony const& colony, std::string const& name) {
    // The same limit the command holds to, so the window never asks about
    // a colony the command would refuse for its people.
    std::int64_t const limit = ui.session->rules->abandonPopulationLimit();
    // Exactly the limit is still allowed: with a limit of 5, a colony of 5 goes on and one of 6 is
    // refused.
    if (colonyPeople(colony) > limit) {
        message = core::format("{} cannot be abandoned: more than {}M people live there.", name, limit);
        step = Step::Message;
    } else if (colony.facilities.empty()) {
        // With no facilities the second question would be pointless, so the command goes out at
        // once with nothing to scrap.
        submitAbandon(*ui.session, false);
    } else {
        step = Step::Facilities;
    }
}

void AbandonPlanetScreen::submitAbandon(ClassicSession& session, bool scrapFacilities) {
    game::CommandResult result = session.submit(game::cmd::AbandonPlanet{object, scrapFacilities});
    if (result.ok) {
        step = Step::Done;
    } else {
        message = std::move(result.text);
        step = Step::Message;
    }
}

bool AbandonPlanetScreen::draw(UiContext& ui) {
    game::Colony const* const colony = ownColony(ui, object);
    // The colony is looked up again at each draw, since it may be gone by now. The question steps
    // dereference it and so end here without one; the message step needs only its text and may
    // outlive the colony.
    if (colony == nullptr && step != Step::Message) return false;
    std::string const name =
        ui.session == nullptr ? std::string{} : objectName(ui.session->state, object.value, ui.session->empire);

    switch (step) {
    case Step::Ask: {
        // An empty answer means that the player has not chosen yet; it equals neither true nor
        // false, so the box stays. The part after ### is the window's identity, which keeps the
        // three boxes apart under one title.
        std::optional<bool> const answer =
            ui.centredYesNoBox("Abandon Planet###abandon1", core::format("Abandon {}? Its people leave.", name));
        if (answer == false) return false;
        if (answer == true) confirmed(ui, *colony, name);
        break;
    }
    case Step::Facilities: {
        std::size_t const count = colony->facilities.size();
        std::optional<bool> const answer = ui.centredYesNoBox(
            "Abandon Planet###abandon2",
            core::format("Scrap the {} facilit{} on {} first? Scrapping returns part of their cost now; otherwise "
                         "they stay, and the planet stays your colony with nobody living there.",
                         count, count == 1 ? "y" : "ies", name));
        // Tests whether there is an answer, not which one: yes and no both abandon the colony, and
        // the value only decides about scrapping.
        if (answer) submitAbandon(*ui.session, *answer);
        break;
    }
    case Step::Message: {
        // With boxes off nobody could press OK, so the message is logged and the window ends.
        if (noBoxes()) {
            logNoBox("Abandon Planet", message);
            return false;
        }
        if (!ui.beginCentredBox("Abandon Planet###abandon3")) break;
        ImGui::PushTextWrapPos(0.0F);
        ImGui::TextUnformatted(message.data(), message.data() + message.size());
        ImGui::PopTextWrapPos();
        script::recordLastItem(message);
        ImGui::Spacing();
        bool const ok = ImGui::Button("OK", ImVec2(-1, kPopupButtonHeight * ui.uiScale())) || confirmKeys();
        ImGui::End();
        // Returns only after End, which has to close the box begun above.
        if (ok) return false;
        break;
    }
    case Step::Done: break;
    }
    // Read after the switch, so a command accepted during this draw closes the window in the same
    // frame.
    return step != Step::Done;
}

std::unique_ptr<Screen> makeAbandonPlanetScreen(ScreenId, ScreenArgs args) {
    return std::make_unique<AbandonPlanetScreen>(args);
}

}  // namespace vastrel::client::classic
