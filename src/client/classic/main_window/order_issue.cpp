// Who receives the main window's orders and how they reach the game: as
// player commands through the session, which may carry each out before it
// returns, so every receiver's present list is read just before its own
// command is built. Refusals are the engine's texts, shown as they come.

#include "client/classic/kit/ui_context.h"
#include "client/classic/main_window/main_window.h"
#include "client/classic/main_window/order_lists.h"
#include "client/classic/session/classic_session.h"
#include "game/actions/order_kind.h"
#include "game/commands/records/command.h"
#include "game/model/game_state.h"
#include "game/movement/route_preview.h"
#include "game/numbers/random.h"

#include <algorithm>
#include <utility>

namespace vastrel::client::classic {
namespace {

// Added to ui.time when a message is set, so one set at time 12 has its end at 17.
constexpr double kOrderMessageSeconds = 5;
constexpr char const* kNoKnownRoute = "No known route to the destination.";
// The walk that asks for a route draws from a generator of its own; the
// game's stays untouched.
constexpr std::uint64_t kRouteCheckSeed = 0x4d6f7665546fULL;

// A Move To that the turn would drop for want of a route the empire knows,
// from where the receiver's present orders leave it.
bool routeUnknown(UiContext const& ui, MainWindow::OrderTarget const& target, game::Order const& order) {
    // Only Move To orders are checked. Without rules there is nothing to check with, so the order
    // goes on to the session unjudged.
    if (!game::isOrderKind(order.kind, game::OrderKind::MoveTo) || ui.session->rules == nullptr) return false;
    game::GameState const& state = ui.session->state;
    game::Rules const& rules = *ui.session->rules;
    // Made anew from the same seed for each check, so the draws of one check cannot shift the
    // result of the next.
    game::Random random = game::RandomState::fromSeed(kRouteCheckSeed);
    // The fleet is looked up before the vehicle, as in presentOrders. A target that resolves to
    // neither, such as a colony, ends at false and is not held back here.
    if (game::Fleet const* const fleet = state.fleet(target.fleet)) {
        return !game::movement::fleetRouteKnown(rules, state, *fleet, order.location, random);
    }
    if (game::Vehicle const* const vehicle = state.findVehicle(target.vehicle)) {
        return !game::movement::vehicleRouteKnown(rules, state, *vehicle, order.location, random);
    }
    return false;
}

// The receiver a vehicle of the viewer gives: its fleet when it is in one.
std::optional<MainWindow::OrderTarget> targetOf(game::GameState const& state, game::EmpireId viewer,
                                                game::VehicleId id) {
    // An id that resolves to no vehicle, or to another empire's, gives no receiver; orderTargets
    // then passes over it.
    game::Vehicle const* const vehicle = state.findVehicle(id);
    if (vehicle == nullptr || vehicle->owner != viewer) return std::nullopt;
    // The vehicle id stays none here, so two ships of one fleet give equal targets and
    // orderTargets can drop the second.
    if (vehicle->fleet.isSome()) return MainWindow::OrderTarget{game::VehicleId::none(), vehicle->fleet, {}};
    return MainWindow::OrderTarget{vehicle->id, game::FleetId::none(), {}};
}

}  // namespace

std::pair<game::OrderList, bool> presentOrders(game::GameState const& state, MainWindow::OrderTarget const& target,
                                               bool colonies) {
    if (game::Fleet const* const fleet = state.fleet(target.fleet)) {
        return {state.fleetOrders(*fleet), state.fleetRepeatsOrders(*fleet)};
    }
    if (game::Vehicle const* const vehicle = state.findVehicle(target.vehicle)) {
        return {vehicle->orders, vehicle->repeat_orders != 0};
    }
    // With colonies false a planet target finds nothing and gets the same empty list and false as
    // an unknown id.
    game::Colony const* const colony = colonies ? state.findColony(target.planet) : nullptr;
    if (colony != nullptr) return {colony->orders, colony->repeat_orders != 0};
    return {};
}

game::cmd::SetOrders setOrdersFor(MainWindow::OrderTarget const& target, game::OrderList orders, bool repeat) {
    game::cmd::SetOrders command;
    command.vehicle = target.vehicle;
    command.fleet = target.fleet;
    command.orders = std::move(orders);
    command.repeat = repeat;
    command.planet = target.planet;
    return command;
}

void submitShown(MainWindow& window, UiContext const& ui, game::cmd::Command const& command) {
    // A success leaves the message line alone, so in a loop over receivers it does not wipe an
    // earlier refusal; a later refusal does replace it.
    game::CommandResult const result = ui.session->submit(command);
    if (!result.ok) window.showOrderMessage(ui, result.text);
}

game::Order blankOrder(std::uint8_t kind) {
    game::Order order;
    order.kind = kind;
    return order;
}

std::vector<MainWindow::OrderTarget> MainWindow::orderTargets(UiContext const& ui) const {
    std::vector<OrderTarget> targets;
    if (ui.session == nullptr) return targets;
    game::GameState const& state = ui.session->state;
    game::EmpireId const viewer = ui.session->empire;
    // Tags come before the vehicle and the vehicle before the object, and the first that is set
    // decides alone. Tags that give no receiver yield an empty list, with no fall back to the
    // vehicle.
    if (!tags.empty()) {
        for (game::VehicleId const id : tags) {
            std::optional<OrderTarget> const target = targetOf(state, viewer, id);
            // A fleet must get its order once, however many of its ships are tagged: ships 4 and 7
            // of fleet 2 and a lone ship 9 give two targets, fleet 2 and ship 9.
            if (target && std::ranges::find(targets, *target) == targets.end()) targets.push_back(*target);
        }
        return targets;
    }
    if (vehicle) {
        if (std::optional<OrderTarget> const target = targetOf(state, viewer, *vehicle)) targets.push_back(*target);
        return targets;
    }
    if (object) {
        game::Colony const* const colony = state.findColony(*object);
        if (colony != nullptr && colony->owner == viewer) {
            targets.push_back(OrderTarget{game::VehicleId::none(), game::FleetId::none(), *object});
        }
    }
    return targets;
}

void MainWindow::giveOrder(UiContext& ui, game::Order const& order) {
    if (ui.session == nullptr) return;
    // Tagged vehicles share one command that carries just the new order: no present list is read
    // and no route is checked here, and the tags are gone afterwards.
    if (!tags.empty()) {
        orderTagged(ui, game::OrderList{order}, false, false);
        return;
    }
    // The targets are all collected before the first submit, since a submit may change the state
    // they are read from.
    for (OrderTarget const& target : orderTargets(ui)) {
        // Only the receiver without a route is skipped; the rest still get the order.
        if (routeUnknown(ui, target, order)) {
            showOrderMessage(ui, kNoKnownRoute);
            continue;
        }
        // SetOrders replaces the whole list and its flag, so both are sent back with the addition:
        // a receiver with two orders is sent three.
        auto [orders, repeat] = presentOrders(ui.session->state, target);
        orders.push_back(order);
        submitShown(*this, ui, setOrdersFor(target, std::move(orders), repeat));
    }
}

void MainWindow::orderTagged(UiContext& ui, game::OrderList orders, bool repeat, bool toggleRepeat) {
    if (ui.session != nullptr) {
        game::cmd::OrderTagged command;
        // Copied before clearTags empties the tags, which happens even after a refusal or without
        // a session.
        command.vehicles = tags;
        command.orders = std::move(orders);
        command.repeat = repeat;
        command.toggle_repeat = toggleRepeat;
        submitShown(*this, ui, command);
    }
    clearTags();
}

void MainWindow::setOrders(UiContext& ui, game::OrderList const& orders, bool repeat) {
    if (ui.session != nullptr) {
        // The given list replaces each receiver's own. The targets come from the tags, so
        // clearTags has to wait until the loop is done.
        for (OrderTarget const& target : orderTargets(ui)) {
            submitShown(*this, ui, setOrdersFor(target, orders, repeat));
        }
    }
    clearTags();
}

std::pair<game::OrderList, bool> MainWindow::currentOrders(UiContext const& ui) const {
    std::vector<OrderTarget> const targets = orderTargets(ui);
    // A null session also gives no targets, so this test guards the session read below. With
    // several receivers the first one's list stands for all.
    if (targets.empty()) return {};
    return presentOrders(ui.session->state, targets.front());
}

void MainWindow::showOrderMessage(UiContext const& ui, std::string text) {
    orderMessage = std::move(text);
    orderMessageUntil = ui.time + kOrderMessageSeconds;
}

void MainWindow::clearTags() {
    // Raised only when there was a tag to drop; it is not lowered here.
    if (!tags.empty()) tagsChanged = true;
    tags.clear();
}

}  // namespace vastrel::client::classic
