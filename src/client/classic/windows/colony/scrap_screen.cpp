/*
 * Works out what the Scrap window acts on and gives the commands for it. Each frame findPlace
 * looks for the place until it has one, and settle then checks the colony and both selections
 * against the game state, so the later steps start from ids that still hold. An action reaches act
 * at once or after confirmThenAct has asked, and act passes it to scrapFacilities or
 * actOnVehicles. A retrofit goes another way: offerRetrofits fills the picker, and the design
 * picked there goes to actOnVehicles. Both submit one command per item through the status line and
 * then sum up the successes there.
 */
#include "client/classic/windows/colony/scrap_screen.h"

#include "client/classic/kit/ui_context.h"
#include "client/classic/session/classic_session.h"
#include "client/classic/windows/colony/colony_windows.h"
#include "client/classic/windows/parts/design_lookup.h"
#include "client/classic/windows/parts/ship_lookups.h"
#include "client/classic/windows/parts/vehicle_lists.h"
#include "core/format.h"
#include "game/commands/records/vehicle_commands.h"
#include "game/model/empire.h"
#include "game/rules/rules.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <memory>
#include <utility>

namespace vastrel::client::classic {
namespace {

// Two wordings of one result: `simultaneous` follows "will", since the action is still to come,
// while `turnBased` directly follows the count. The table's rows must keep the order of the enum,
// because vehicleActionResult indexes it by value.
struct ActionWords {
    char const* simultaneous;
    char const* turnBased;
};

// By game::VehicleAction.
constexpr ActionWords kActionWords[game::kVehicleActionCount] = {
    {"be scrapped", "scrapped"},         {"be analyzed", "analyzed"},
    {"be mothballed", "mothballed"},     {"be unmothballed", "back in service"},
    {"be retrofitted", "retrofitted"},   {"self-destruct", "destroyed"},
    {"be fired on", "destroyed"},
};

// ScrapFacilities comes out as FireOn too, so a caller must sort that code out first, as act does.
game::VehicleAction actionOf(ScrapCode code) {
    switch (code) {
    case ScrapCode::Scrap: return game::VehicleAction::Scrap;
    case ScrapCode::Analyze: return game::VehicleAction::Analyze;
    case ScrapCode::Mothball: return game::VehicleAction::Mothball;
    case ScrapCode::Unmothball: return game::VehicleAction::Unmothball;
    case ScrapCode::SelfDestruct: return game::VehicleAction::SelfDestruct;
    case ScrapCode::FireOn:
    case ScrapCode::ScrapFacilities: break;
    }
    return game::VehicleAction::FireOn;
}

// `design` matters to a retrofit alone, where a negative value becomes kNoIndex instead of
// wrapping to a huge index. Mothball and Unmothball share one command and differ in its flag.
// FireOn leaves the switch, so every path returns a command.
game::cmd::Command commandOf(game::VehicleAction action, game::VehicleId vehicle, std::int32_t design) {
    switch (action) {
    case game::VehicleAction::Scrap: return game::cmd::Scrap{vehicle, game::ObjectId::none(), -1, {}, false};
    case game::VehicleAction::Analyze: return game::cmd::Analyze{vehicle};
    case game::VehicleAction::Mothball: return game::cmd::Mothball{vehicle, true};
    case game::VehicleAction::Unmothball: return game::cmd::Mothball{vehicle, false};
    case game::VehicleAction::Retrofit:
        return game::cmd::Retrofit{vehicle, design < 0 ? game::cmd::kNoIndex : static_cast<std::uint32_t>(design), {}};
    case game::VehicleAction::SelfDestruct: return game::cmd::SelfDestruct{vehicle};
    case game::VehicleAction::FireOn: break;
    }
    return game::cmd::FireOn{vehicle};
}

// Used both to build the list and to prune the selection, so a vehicle cannot stay selected once
// it no longer qualifies for the list.
bool inScrapList(game::Vehicle const& vehicle, game::EmpireId empire, game::Location const& place) {
    return game::isScrapWindowVehicle(vehicle, empire) && vehicle.location == place;
}

}  // namespace

std::string countText(std::int64_t count, std::string_view singular, std::string_view plural) {
    return core::format("{} {}", count, count == 1 ? singular : plural);
}

// One vehicle scrapped in a simultaneous game gives "1 vehicle will be scrapped when it first acts
// this turn."; three in a turn-based one give "3 vehicles scrapped." An action outside the table
// takes the words of its first row.
std::string vehicleActionResult(game::VehicleAction action, std::int64_t count, bool simultaneous) {
    auto const index = static_cast<std::size_t>(action);
    ActionWords const words = index < std::size(kActionWords) ? kActionWords[index] : kActionWords[0];
    std::string const counted = countText(count, "vehicle", "vehicles");
    if (!simultaneous) return core::format("{} {}.", counted, words.turnBased);
    bool const one = count == 1;
    return core::format("{} will {} when {} first {} this turn.", counted, words.simultaneous, one ? "it" : "they",
                        one ? "acts" : "act");
}

// The facilities mode set here is provisional: settle turns it off if the place has no colony of
// the empire. With either id given, the location argument is ignored and findPlace derives the
// place from the id.
ScrapScreen::ScrapScreen(ScreenArgs const& args)
    : object(args.object), vehicle(args.vehicle), facilitiesMode(args.text == "facilities" && args.object != -1) {
    if (args.object == -1 && args.vehicle == -1 && args.location) location = args.location;
}

// Once set, the place is kept even if the vehicle that gave it moves away or is lost.
void ScrapScreen::findPlace(UiContext const& ui) {
    if (location || ui.session == nullptr) return;
    game::GameState const& state = ui.session->state;
    if (game::Vehicle const* const own = ownVehicle(ui, vehicle)) {
        location = own->location;
    } else if (ownColony(ui, object) != nullptr) {
        location = state.findObject(object)->location();
    } else if (game::Vehicle const* const first = ownVehicle(ui, defaultVehicle(ui))) {
        location = first->location;
    }
}

// Needs the place, so it runs after findPlace. A colony that is not among those at the place gives
// way to the first one there.
void ScrapScreen::settle(UiContext const& ui) {
    if (!location || ui.session == nullptr) {
        facilitiesMode = false;
        return;
    }
    std::vector<game::ObjectId> const colonies = ownColoniesAt(ui, *location);
    if (colonies.empty()) {
        facilitiesMode = false;
    } else if (std::find(colonies.begin(), colonies.end(), object) == colonies.end()) {
        object = colonies.front();
    }
    game::GameState const& state = ui.session->state;
    std::erase_if(selectedVehicles, [&](game::VehicleId id) {
        game::Vehicle const* const found = state.findVehicle(id);
        return found == nullptr || !inScrapList(*found, ui.session->empire, *location);
    });
    if (game::Colony const* const colony = colonies.empty() ? nullptr : ownColony(ui, object)) {
        auto const count = static_cast<std::int64_t>(colony->facilities.size());
        // Slots are indexes into the colony's facilities, so a shrunken list invalidates the high
        // ones: with 5 facilities left, slot 4 stays and slot 5 goes.
        std::erase_if(selectedSlots, [count](std::int64_t slot) { return slot < 0 || slot >= count; });
    }
}

std::vector<game::VehicleId> ScrapScreen::listedVehicles(UiContext const& ui) const {
    std::vector<game::VehicleId> listed;
    if (!location || ui.session == nullptr) return listed;
    for (game::Vehicle const* const each : ownVehiclesIn(ui, *location)) {
        if (inScrapList(*each, ui.session->empire, *location)) listed.push_back(each->id);
    }
    sortScrapVehicles(*ui.session->rules, ui.session->state, listed, sortByClass);
    return listed;
}

// Walks the list, not the selection, so the result has list order: with A, B, C listed and C
// picked before A, it returns A, C. offerRetrofits relies on this for its first vehicle.
std::vector<game::VehicleId> ScrapScreen::chosenVehicles(UiContext const& ui) const {
    std::vector<game::VehicleId> chosen;
    for (game::VehicleId const id : listedVehicles(ui)) {
        if (std::find(selectedVehicles.begin(), selectedVehicles.end(), id) != selectedVehicles.end()) {
            chosen.push_back(id);
        }
    }
    return chosen;
}

void ScrapScreen::setSortByClass(bool byClass) {
    // Pressing the order already in force must not cost the player the selection.
    if (byClass == sortByClass) return;
    sortByClass = byClass;
    selectedVehicles.clear();
}

void ScrapScreen::confirmThenAct(UiContext& ui, ScrapCode code, std::string_view question) {
    game::Empire const* const empire = ui.session == nullptr ? nullptr : ui.session->state.findEmpire(ui.session->empire);
    if (empire == nullptr || empire->interface_settings.confirm_scrap == 0) {
        act(ui, code);
        return;
    }
    // The action is held until the popup is confirmed; draw then calls act with it. The vehicles
    // are not held, so the selection at that later moment is what gets acted on.
    pendingAction = code;
    confirm.open("Confirm Action", question);
}

void ScrapScreen::act(UiContext& ui, ScrapCode code) {
    if (code == ScrapCode::ScrapFacilities) {
        scrapFacilities(ui);
    } else {
        actOnVehicles(ui, actionOf(code), -1);
    }
}

void ScrapScreen::actOnVehicles(UiContext& ui, game::VehicleAction action, std::int32_t design) {
    if (ui.session == nullptr) return;
    std::int64_t done = 0;
    std::optional<std::string> firstRefusal;
    // chosenVehicles returns its own vector, so the loop does not depend on the game state or the
    // selection staying unchanged while commands run.
    for (game::VehicleId const id : chosenVehicles(ui)) {
        if (status.submit(ui, commandOf(action, id, design), "")) {
            ++done;
        } else if (!firstRefusal) {
            // Copied at once, because the next submit may overwrite the status text.
            firstRefusal = status.text;
        }
    }
    // A single success hides the refusals: of three vehicles with one refused, the text counts
    // two. A refusal is shown only when nothing succeeded.
    if (done > 0) {
        status.setStatus(vehicleActionResult(action, done, ui.session->state.options.simultaneous));
    } else if (firstRefusal) {
        status.setError(std::move(*firstRefusal));
    }
}

void ScrapScreen::scrapFacilities(UiContext& ui) {
    if (ownColony(ui, object) == nullptr) return;
    std::vector<std::int64_t> slots = selectedSlots;
    // Highest first, so that a facility list closing up behind a scrapped slot cannot shift those
    // still to come: taking slot 1 before slot 4 would leave the latter's facility at 3.
    std::sort(slots.begin(), slots.end(), std::greater<>());
    std::int64_t done = 0;
    for (std::int64_t const slot : slots) {
        game::cmd::Scrap command{game::VehicleId::none(), object, static_cast<std::int32_t>(slot), {}, false};
        if (status.submit(ui, command, "")) ++done;
    }
    // Cleared even after refusals, since the old indexes may now point at other facilities. With
    // no success at all, the status stays as the last submit left it.
    selectedSlots.clear();
    if (done > 0) status.setStatus(core::format("{} facilit{} scrapped.", done, done == 1 ? "y" : "ies"));
}

// The first chosen vehicle alone decides which designs are offered, yet the design picked is later
// tried on every chosen vehicle. An empty offer still opens the picker, which then says that no
// design fits.
void ScrapScreen::offerRetrofits(UiContext const& ui) {
    retrofitChoices.clear();
    std::vector<game::VehicleId> const chosen = chosenVehicles(ui);
    if (chosen.empty() || ui.session == nullptr) return;
    game::GameState const& state = ui.session->state;
    game::Rules const& rules = *ui.session->rules;
    game::Vehicle const* const first = state.findVehicle(chosen.front());
    if (first == nullptr) return;
    for (RetrofitOffer& offer : retrofitDesigns(rules, state, ui.session->empire, *first)) {
        RetrofitChoice choice{offer.design, {}, offer.cost, std::move(offer.refusal)};
        if (game::Design const* const design = designAt(state, offer.design)) {
            // A design with a hull index outside the rules keeps its row, with the size left
            // blank.
            if (design->hull >= 0 && static_cast<std::size_t>(design->hull) < rules.vehicleSizes.size()) {
                game::Hull const& hull = rules.vehicleSizes[static_cast<std::size_t>(design->hull)];
                choice.size = hull.shortName.empty() ? hull.name : hull.shortName;
            }
        }
        retrofitChoices.push_back(std::move(choice));
    }
    pickerRequest = true;
}

std::unique_ptr<Screen> makeScrapScreen(ScreenId, ScreenArgs args) { return std::make_unique<ScrapScreen>(args); }

}  // namespace vastrel::client::classic
