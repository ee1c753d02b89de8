// What an order button or key does with the present selection: which of the
// 39 orders it may be given, and each order run at once: a pick, a window,
// a list, an order given, or one of the toggles. Every command goes through
// the session; what the engine answers is what the window shows.

#include "client/classic/kit/kit_sounds.h"
#include "client/classic/kit/screen.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/main_window/main_window.h"
#include "client/classic/main_window/order_lists.h"
#include "client/classic/session/classic_session.h"
#include "core/format.h"
#include "game/abilities/ability_totals.h"
#include "game/actions/order_kind.h"
#include "game/commands/records/command.h"
#include "game/model/empire.h"
#include "game/model/galaxy.h"
#include "game/model/game_state.h"
#include "game/rules/rules.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace vastrel::client::classic {
namespace {

using game::OrderKind;

// Amount is the index some orders need: a waypoint slot, a place among a design's entries, or a
// place among a colony's facilities. Orders that need no index leave it at 0.
game::Order orderOf(OrderKind kind, std::int32_t amount = 0) {
    game::Order order = blankOrder(game::orderKindValue(kind));
    order.amount = amount;
    return order;
}

// Either ability is enough. chooseComponent and chooseFacility use this to decide which rows their
// lists get.
bool emergency(game::AbilityList abilities) {
    return game::hasAbility(abilities, game::AbilityType::EmergencyResupply) ||
           game::hasAbility(abilities, game::AbilityType::EmergencyEnergy);
}


}  // namespace

// Gathers the facts about the selection into a summary and works the answer out again only when
// one of them differs from the last call. Without a session or rules the answer is empty and the
// remembered one is left alone.
OrderAvailability MainWindow::availableOrders(UiContext const& ui) const {
    if (ui.session == nullptr || ui.session->rules == nullptr) return {};
    ClassicSession const& session = *ui.session;
    game::GameState const& state = session.state;
    SelectionSummary summary;
    summary.tags = tags;
    if (vehicle) summary.vehicle = *vehicle;
    if (fleet) summary.fleet = *fleet;
    // A chosen vehicle outranks the object: with one, planet and otherSelected keep their
    // defaults, whatever object holds.
    if (!vehicle) {
        if (object) {
            game::Object const* const found = state.findObject(*object);
            // Asteroid fields are handled as planets. An id the state does not find ends up as
            // otherSelected, like any other kind of object.
            bool const planetLike = found != nullptr && (found->kind == game::kObjectPlanet ||
                                                         found->kind == game::kObjectAsteroidField);
            if (planetLike) {
                summary.planet = *object;
            } else {
                summary.otherSelected = true;
            }
        } else {
            summary.otherSelected = listShown || shownSystem.isSome();
        }
    }
    summary.turnBased = !state.options.simultaneous;
    // In a simultaneous game only turnOver closes the orders. A turn-based game also closes them
    // while the session cannot give orders.
    summary.closed = session.turnOver || (summary.turnBased && !session.canGiveOrders());
    // Every input of the answer must be compared here and stored below. A new summary field left
    // out of either place would let a stale answer through after only that field had changed.
    if (ordersAsked && ordersAsked->session == &session && ordersAsked->serial == session.serial &&
        ordersAsked->changeCounter == session.changeCounter && std::ranges::equal(ordersAsked->tags, summary.tags) &&
        ordersAsked->vehicle == summary.vehicle && ordersAsked->fleet == summary.fleet &&
        ordersAsked->planet == summary.planet && ordersAsked->otherSelected == summary.otherSelected &&
        ordersAsked->closed == summary.closed && ordersAsked->turnBased == summary.turnBased) {
        return ordersAsked->answer;
    }
    // One record is kept and overwritten, so going back and forth between two selections works the
    // answer out on each change.
    if (!ordersAsked) ordersAsked.emplace();
    OrdersAsked& asked = *ordersAsked;
    asked.session = &session;
    asked.serial = session.serial;
    asked.changeCounter = session.changeCounter;
    // The tags are copied element by element, so the next call compares with the selection as it
    // was now, even if the window's own tags have changed since.
    asked.tags.assign(summary.tags.begin(), summary.tags.end());
    asked.vehicle = summary.vehicle;
    asked.fleet = summary.fleet;
    asked.planet = summary.planet;
    asked.otherSelected = summary.otherSelected;
    asked.closed = summary.closed;
    asked.turnBased = summary.turnBased;
    // Counts only the calls that got past the remembered answer, so it shows whether the
    // comparison above does its work.
    ++ordersWorkedOut;
    asked.answer = ordersFromFacts(orderFacts(*session.rules, state, session.empire, summary));
    return asked.answer;
}

// Runs the order, then tells the session whom it concerned: the tags, else the vehicle, else a
// colony of the player's own empire. With three ships tagged, Minister clears the tags while it
// runs, yet noteTouched still gets all three ids. It is told even if the order only opened a
// window or began a pick.
void MainWindow::pressOrder(UiContext& ui, OrderId id) {
    // Taken before the order runs: it may clear the tags.
    std::vector<game::VehicleId> vehicles;
    std::vector<game::ObjectId> planets;
    if (!tags.empty()) {
        vehicles = tags;
    } else if (vehicle) {
        vehicles.push_back(*vehicle);
    } else if (object && ui.session != nullptr) {
        game::Colony const* const colony = ui.session->state.findColony(*object);
        if (colony != nullptr && colony->owner == ui.session->empire) planets.push_back(*object);
    }
    runOrderNow(ui, id);
    if (ui.session != nullptr) ui.session->noteTouched(vehicles, planets);
}

// Names one subject for the window. A chosen vehicle wins over the object, except that Rename
// passes the fleet when one is selected. With nothing chosen the window opens with empty
// arguments.
void MainWindow::openOrderWindow(UiContext& ui, ScreenId id) {
    ScreenArgs args;
    if (game::Vehicle const* const chosen = selectedVehicle(ui)) {
        if (id == ScreenId::Rename && fleet) {
            args.fleet = fleet->value;
        } else {
            args.vehicle = chosen->id.value;
        }
    } else if (object) {
        args.object = object->value;
    }
    ui.openScreen(id, std::move(args));
}

// The sound comes first, so it is heard even when no command follows. The command then goes to the
// first that applies: a colony with no vehicle or tags selected, the tags, the fleet, the single
// vehicle.
void MainWindow::setCloak(UiContext& ui, bool on) {
    playKitSound(on ? "cloakon" : "cloakoff");
    if (ui.session == nullptr) return;
    if (object && !vehicle && tags.empty() && ui.session->state.findColony(*object) != nullptr) {
        submitShown(*this, ui, game::cmd::CloakColony{*object, on});
        return;
    }
    game::cmd::CloakVehicles command;
    command.cloak = on;
    if (!tags.empty()) {
        // The command must take the tags before clearTags, or it would be sent with no vehicles.
        command.vehicles = tags;
        clearTags();
    } else if (fleet) {
        command.fleet = *fleet;
    } else if (vehicle) {
        command.vehicles = {*vehicle};
    } else {
        return;
    }
    submitShown(*this, ui, command);
}

namespace {

// Each receiver's minister flag turned over; refusals are not shown.
void toggleMinister(MainWindow& window, UiContext& ui) {
    // Used without a test for null, as in the helpers below: runOrderNow has already returned if
    // there is no session.
    ClassicSession& session = *ui.session;
    game::GameState const& state = session.state;
    // All commands are built before the first is sent. Each new flag is thus worked out from the
    // state as it was at the press, and no pointer into the state is used after a submit may have
    // changed it.
    std::vector<game::cmd::SetMinister> commands;
    // Each command names one receiver; the other two ids are passed empty.
    auto flagFor = [](game::VehicleId vehicle, game::ObjectId planet, bool on, game::FleetId fleet) {
        game::cmd::SetMinister command;
        command.vehicle = vehicle;
        command.planet = planet;
        command.on = on;
        command.fleet = fleet;
        return command;
    };
    // Each tagged ship is turned over from its own flag, so a mixed selection stays mixed: flags 0
    // and 1 become on and off. Ids the state no longer finds are passed over.
    if (!window.tags.empty()) {
        for (game::VehicleId const id : window.tags) {
            if (game::Vehicle const* const tagged = state.findVehicle(id)) {
                commands.push_back(flagFor(id, {}, tagged->minister == 0, {}));
            }
        }
        window.clearTags();
    } else if (game::Fleet const* const fleet = window.fleet ? state.fleet(*window.fleet) : nullptr) {
        commands.push_back(flagFor({}, {}, fleet->minister == 0, fleet->id));
    } else if (game::Vehicle const* const chosen = window.selectedVehicle(ui)) {
        commands.push_back(flagFor(chosen->id, {}, chosen->minister == 0, {}));
    } else if (game::Colony const* const colony = window.selectedColony(ui)) {
        commands.push_back(flagFor({}, *window.object, colony->minister == 0, {}));
    }
    for (game::cmd::SetMinister const& command : commands) (void)session.submit(command);
}

// The first order of the first target alone decides the direction. No targets, an empty list, or a
// Sentry standing further back all lead to giving the order.
void toggleSentry(MainWindow& window, UiContext& ui) {
    std::vector<MainWindow::OrderTarget> const targets = window.orderTargets(ui);
    game::OrderList const first =
        targets.empty() ? game::OrderList{} : presentOrders(ui.session->state, targets.front(), false).first;
    if (!first.empty() && game::isOrderKind(first.front().kind, OrderKind::Sentry)) {
        // The same call as ClearOrders, so whatever is queued behind the Sentry goes too.
        window.setOrders(ui, {}, false);
    } else {
        window.giveOrder(ui, orderOf(OrderKind::Sentry));
    }
}

void toggleRepeat(MainWindow& window, UiContext& ui) {
    if (!window.tags.empty()) {
        window.orderTagged(ui, {}, false, true);
        return;
    }
    if (window.orderTargets(ui).empty()) return;
    // The orders are read only to be handed back unchanged, because setOrders takes the list and
    // the flag together; an empty list here would clear the orders.
    auto [orders, repeat] = window.currentOrders(ui);
    window.setOrders(ui, orders, !repeat);
}

// Used when ships are tagged; otherwise MoveToWaypoint opens a window. The label counts from one
// and the order from zero: slot 2 reads "3 - " and its name, and gives amount 2.
void chooseWaypoint(MainWindow& window, UiContext& ui) {
    ChoiceList list;
    list.title = "Select Waypoint";
    if (game::Empire const* const empire = ui.session->state.findEmpire(ui.session->empire)) {
        for (std::size_t slot = 0; slot < empire->waypoints.size(); ++slot) {
            game::Waypoint const& waypoint = empire->waypoints[slot];
            // Skipped slots keep their numbers: with only slots 0 and 3 set, the rows read 1 and
            // 4.
            if (waypoint.set == 0) continue;
            auto const amount = static_cast<std::int32_t>(slot);
            // The row's action runs after this loop has ended, so it holds its own copy of amount.
            // It refers to window and ui, which must outlive the list.
            list.choices.push_back(choiceRow(core::format("{} - {}", slot + 1, waypoint.name),
                                    [&window, &ui, amount] {
                                        window.giveOrder(ui, orderOf(OrderKind::MoveToWaypoint, amount));
                                    }));
        }
    }
    window.choiceList = std::move(list);
}

void chooseComponent(MainWindow& window, UiContext& ui) {
    game::Vehicle const* const chosen = window.selectedVehicle(ui);
    if (chosen == nullptr || ui.session->rules == nullptr) return;
    game::Rules const& rules = *ui.session->rules;
    game::GameState const& state = ui.session->state;
    // The design is an index into the state's designs; one outside them, negative included, means
    // no list.
    if (chosen->design < 0 || static_cast<std::size_t>(chosen->design) >= state.designs.size()) return;
    game::Design const& design = state.designs[static_cast<std::size_t>(chosen->design)];
    ChoiceList list;
    list.title = "Select Component";
    list.prompt = chosen->name;
    for (std::size_t i = 0; i < design.entries.size(); ++i) {
        // A negative component number turns into a huge unsigned one, so the one size test rejects
        // it too. That test must stand first, since the number indexes the ability table below.
        auto const component = static_cast<std::size_t>(design.entries[i].component);
        if (component >= rules.components.size() || !rules.componentWorks(state, *chosen, i)) continue;
        if (!emergency(rules.componentAbilities[component])) continue;
        // The order carries the place in the design, not the component number: the same component
        // at entries 2 and 5 gives two rows, with amounts 2 and 5.
        auto const amount = static_cast<std::int32_t>(i);
        list.choices.push_back(choiceRow(rules.components[component].name, [&window, &ui, amount] {
                                    window.giveOrder(ui, orderOf(OrderKind::UseComponent, amount));
                                }));
    }
    // With nothing usable, a list already in choiceList stays as it is.
    if (!list.choices.empty()) window.choiceList = std::move(list);
}

void chooseFacility(MainWindow& window, UiContext& ui) {
    game::Colony const* const colony = window.selectedColony(ui);
    if (colony == nullptr || ui.session->rules == nullptr) return;
    game::Rules const& rules = *ui.session->rules;
    ChoiceList list;
    list.title = "Select Facility";
    // Relies on object being set whenever selectedColony has given a colony.
    if (game::Object const* const planet = ui.session->state.findObject(*window.object)) list.prompt = planet->name;
    for (std::size_t i = 0; i < colony->facilities.size(); ++i) {
        auto const facility = static_cast<std::size_t>(colony->facilities[i]);
        if (facility >= rules.facilities.size() || !emergency(rules.facilityAbilities[facility])) continue;
        // The place in the colony's own list, so two facilities of one kind get two rows of the
        // same name, each with its own amount.
        auto const amount = static_cast<std::int32_t>(i);
        list.choices.push_back(choiceRow(rules.facilities[facility].name, [&window, &ui, amount] {
                                    window.giveOrder(ui, orderOf(OrderKind::UseFacility, amount));
                                }));
    }
    if (!list.choices.empty()) window.choiceList = std::move(list);
}

// The scrap window for the first tagged ship, at its place.
void scrapFirstTagged(MainWindow& window, UiContext& ui) {
    // The tags must not be empty; the Scrap case calls this only after testing that.
    game::Vehicle const* const first = ui.session->state.findVehicle(window.tags.front());
    // Leaves before clearTags, so the tags survive when the first ship is not found.
    if (first == nullptr) return;
    ScreenArgs args;
    args.vehicle = first->id.value;
    args.location = first->location;
    window.clearTags();
    ui.openScreen(ScreenId::Scrap, std::move(args));
}

}  // namespace

// Runs one order at once. There is no default case, so an id without a case of its own would do
// nothing, and a new id has to be added here by hand.
void MainWindow::runOrderNow(UiContext& ui, OrderId id) {
    if (ui.session == nullptr) return;
    using enum OrderId;
    switch (id) {
    case MoveTo: beginPick(Pick::MoveTo, "Move To: pick a destination"); return;
    case Warp: beginPick(Pick::Warp, "Warp: pick a warp point"); return;
    case MoveToWaypoint:
        if (tags.empty()) {
            openOrderWindow(ui, ScreenId::SelectWaypoint);
        } else {
            chooseWaypoint(*this, ui);
        }
        return;
    case Colonize: beginPick(Pick::Colonize, "Colonize: pick a planet"); return;
    case Attack: beginPick(Pick::Attack, "Attack: pick a target"); return;
    case FleetTransfer: openOrderWindow(ui, ScreenId::FleetTransfer); return;
    case Resupply: giveOrder(ui, orderOf(OrderKind::Resupply)); return;
    case Repair: giveOrder(ui, orderOf(OrderKind::Repair)); return;
    case ClearOrders: setOrders(ui, {}, false); return;
    case BuildQueue: openOrderWindow(ui, ScreenId::SetQueue); return;
    case CargoTransfer: openOrderWindow(ui, ScreenId::CargoTransfer); return;
    case LaunchRecover: openOrderWindow(ui, ScreenId::LaunchRecover); return;
    case LoadCargo: chooseCargo(ui, Pick::LoadCargo, std::nullopt); return;
    case DropCargo: chooseCargo(ui, Pick::DropCargo, std::nullopt); return;
    case LaunchRemote: chooseCargo(ui, Pick::LaunchUnits, std::nullopt); return;
    case RecoverRemote: chooseCargo(ui, Pick::RecoverUnits, std::nullopt); return;
    case Sentry: toggleSentry(*this, ui); return;
    case Explore: giveOrder(ui, orderOf(OrderKind::Explore)); return;
    // patrolPrompt counts the points already given, so 0 asks for the 1st.
    case Patrol: beginPick(Pick::Patrol, patrolPrompt(0)); return;
    case RepeatOrders: toggleRepeat(*this, ui); return;
    case Stellar: openOrderWindow(ui, ScreenId::StellarManipulation); return;
    case Rename: openOrderWindow(ui, ScreenId::Rename); return;
    case Scrap:
        if (tags.empty()) {
            openOrderWindow(ui, ScreenId::Scrap);
        } else {
            scrapFirstTagged(*this, ui);
        }
        return;
    case Strategy: chooseFormation(ui); return;
    case ViewOrders: openOrderWindow(ui, ScreenId::ViewOrders); return;
    case SweepMines: giveOrder(ui, orderOf(OrderKind::SweepMines)); return;
    // Fills the arguments itself because openOrderWindow would pass a selected vehicle instead of
    // the object. The text sets this use of the window apart from the Scrap case.
    case ScrapFacilities: {
        ScreenArgs args;
        if (object) args.object = object->value;
        args.text = "facilities";
        ui.openScreen(ScreenId::Scrap, std::move(args));
        return;
    }
    case Jettison: openOrderWindow(ui, ScreenId::JettisonCargo); return;
    case Cloak: setCloak(ui, true); return;
    case Decloak: setCloak(ui, false); return;
    case UseComponent: chooseComponent(*this, ui); return;
    case UseFacility: chooseFacility(*this, ui); return;
    case AbandonPlanet: openOrderWindow(ui, ScreenId::AbandonPlanet); return;
    case ConvertResources: openOrderWindow(ui, ScreenId::ConvertResources); return;
    case Minister: toggleMinister(*this, ui); return;
    case ReplayPlay:
    case ReplayShip:
    case ReplayStep:
    case ReplayRewind: startReplay(ui, id); return;
    }
}

}  // namespace vastrel::client::classic
