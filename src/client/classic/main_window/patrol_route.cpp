// Patrol routes: each clicked sector is a Move To behind the receivers'
// orders, sent at once but held, so that a turn-based game does not carry
// the route out while it is being drawn. Coming back to the home sector,
// the end-turn key or a right-click ends the route: Repeat goes on and the
// held orders are released. Escape leaves the moves given so far held.

#include "client/classic/kit/ui_context.h"
#include "client/classic/main_window/main_window.h"
#include "client/classic/main_window/order_lists.h"
#include "client/classic/session/classic_session.h"
#include "core/format.h"
#include "game/actions/order_kind.h"
#include "game/commands/records/command.h"
#include "game/model/game_state.h"

#include <utility>

namespace vastrel::client::classic {
namespace {

std::string_view ordinalSuffix(std::int32_t n) {
    std::int32_t const hundreds = n % 100;
    if (hundreds >= 11 && hundreds <= 13) return "th";
    switch (n % 10) {
    case 1: return "st";
    case 2: return "nd";
    case 3: return "rd";
    default: return "th";
    }
}

// Each receiver's present list, changed by `change`, sent with the flag
// `repeatOf` gives for its own present flag. A colony counts as having
// nothing: only fleets and vehicles patrol.
template <typename Change, typename Repeat>
void resendEach(MainWindow& window, UiContext& ui, bool hold, Change change, Repeat repeatOf) {
    for (MainWindow::OrderTarget target : window.orderTargets(ui)) {
        auto [orders, repeat] = presentOrders(ui.session->state, target, false);
        change(orders);
        target.planet = game::ObjectId::none();
        game::cmd::SetOrders command = setOrdersFor(target, std::move(orders), repeatOf(repeat));
        command.hold = hold;
        submitShown(window, ui, command);
    }
}

}  // namespace

std::string patrolPrompt(std::int32_t pointsGiven) {
    std::int32_t const n = pointsGiven + 1;
    return core::format("Set Patrol: pick the {}{} point; the ship's own sector ends the route", n,
                        ordinalSuffix(n));
}

std::optional<game::Location> MainWindow::patrolHome(UiContext const& ui) const {
    if (ui.session == nullptr) return std::nullopt;
    game::GameState const& state = ui.session->state;
    if (!tags.empty()) {
        game::Vehicle const* const first = state.findVehicle(tags.front());
        return first != nullptr ? std::optional(first->location) : std::nullopt;
    }
    if (game::Fleet const* const chosen = fleet ? state.fleet(*fleet) : nullptr) return chosen->location;
    if (game::Vehicle const* const chosen = selectedVehicle(ui)) return chosen->location;
    return std::nullopt;
}

void MainWindow::addPatrolPoint(UiContext& ui, game::Location location) {
    if (ui.session == nullptr) return;
    std::optional<game::Location> const home = patrolHome(ui);
    game::Order point = blankOrder(game::orderKindValue(game::OrderKind::MoveTo));
    point.location = location;
    if (tags.empty()) {
        resendEach(
            *this, ui, true, [&](game::OrderList& orders) { orders.push_back(point); },
            [](bool repeat) { return repeat; });
    } else {
        // The tags stay: every point of the route goes to all of them.
        game::cmd::OrderTagged command;
        command.vehicles = tags;
        command.orders = {point};
        command.hold = true;
        submitShown(*this, ui, command);
    }
    ++patrolPoints;
    if (home && *home == location) {
        finishPatrol(ui, true);
    } else {
        pickPrompt = patrolPrompt(patrolPoints);
    }
}

void MainWindow::finishPatrol(UiContext& ui, bool closed) {
    std::int32_t const points = patrolPoints;
    endPick();
    if (points == 0 || ui.session == nullptr) {
        clearTags();
        return;
    }
    bool const oneOrder = currentOrders(ui).first.size() == 1;
    if (closed && oneOrder) {
        // Only the home sector itself: no route to patrol.
        setOrders(ui, {}, false);
        return;
    }
    if (!tags.empty()) {
        orderTagged(ui, {}, !oneOrder, false);
        return;
    }
    resendEach(
        *this, ui, false, [](game::OrderList&) {}, [oneOrder](bool repeat) { return oneOrder ? repeat : true; });
    clearTags();
}

}  // namespace vastrel::client::classic
