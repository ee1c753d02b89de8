// SetOrders and OrderTagged: new order lists for vehicles, fleets and
// colonies, and the same orders added to several tagged vehicles.

#include "game/actions/order_kind.h"
#include "game/actions/vehicle_action.h"
#include "game/commands/dispatch/command_handlers.h"
#include "game/commands/checks/order_checks.h"
#include "game/rules/rules.h"

#include <algorithm>
#include <optional>
#include <span>

namespace vastrel::game::detail {
namespace {

// Length first, so that a list too long to store is not walked order by
// order; then each order's own fields.
std::optional<std::string> checkOrders(GameState const& state, EmpireId empire, OrderList const& orders) {
    if (auto refusal = checkOrderListLength(orders.size())) {
        return refusal;
    }
    for (Order const& order : orders) {
        if (auto refusal = validateOrder(state, empire, order)) {
            return refusal;
        }
    }
    return std::nullopt;
}

// The kinds a colony's list takes freely. AbandonPlanet is not among them because setColonyOrders
// lets it through only under a condition of its own.
bool isPlanetOrder(std::uint8_t kind) noexcept {
    return isOrderKind(kind, OrderKind::LaunchUnits) || isOrderKind(kind, OrderKind::RecoverUnits) ||
           isOrderKind(kind, OrderKind::UseFacility) || isOrderKind(kind, OrderKind::ConvertResources);
}

// The Scrap window's orders may only be sent back as they already stand.
bool scrapWindowOrdersKept(std::optional<OrderList> const& target, OrderList const& orders) {
    // Counts are compared, not mere presence: if the holder has such an order once, a list with it
    // twice is refused, while a list that drops it passes. With no target list, one such order is
    // enough to refuse.
    return std::all_of(orders.begin(), orders.end(), [&](Order const& order) {
        return !isScrapWindowOrder(order.kind) ||
               (target.has_value() && occurrences(*target, order) >= occurrences(orders, order));
    });
}

// Replaces or extends a colony's list. All refusals come before the first write, so a refused
// command leaves the standing orders alone.
CommandResult setColonyOrders(Rules const& rules, GameState& state, EmpireId empire, cmd::SetOrders const& command) {
    Colony* const colony = state.findColony(command.planet);
    if (colony == nullptr || colony->owner != empire) {
        return CommandResult::refused("Not your planet");
    }
    for (Order const& order : command.orders) {
        if (isOrderKind(order.kind, OrderKind::AbandonPlanet)) {
            // Only the AbandonPlanet command gives it; the window may send it
            // back with the rest of the list.
            if (occurrences(colony->orders, order) < occurrences(command.orders, order)) {
                return CommandResult::refused("That order is given only with Abandon Planet");
            }
        } else if (!isPlanetOrder(order.kind)) {
            return CommandResult::refused("Planets cannot carry out that order");
        }
    }
    // The number of leading orders that the standing and the new list share. Only orders after
    // them are tested for conversion, so a conversion order already standing there can be sent
    // back even if the colony can no longer convert.
    std::size_t const kept = commonPrefix(colony->orders, command.orders);
    for (std::size_t i = kept; i < command.orders.size(); ++i) {
        if (isOrderKind(command.orders[i].kind, OrderKind::ConvertResources) &&
            !rules.canConvertResources(state, *colony)) {
            return CommandResult::refused("This colony cannot convert resources");
        }
    }
    OrderList list = command.orders;
    // A list that was cut replaces the old one with repeat off, whatever the command asked.
    if (cutAtLastUseOrder(!state.options.simultaneous, list, kept)) {
        replaceOrderList(holderOf(*colony), std::move(list), false);
    } else if (kept == colony->orders.size()) {
        // The whole standing list leads the new one, so only the tail is added: [A, B] becoming
        // [A, B, C] gives a kept of 2 and appends [C]. Sending the same list again appends nothing
        // but still passes on the repeat switch.
        appendOrders(holderOf(*colony), std::span<Order const>(command.orders).subspan(kept), command.repeat);
    } else {
        replaceOrderList(holderOf(*colony), std::move(list), command.repeat);
    }
    return CommandResult::success();
}

// Gives one vehicle its own list, after the rules have expanded the orders from the vehicle's
// cursor. Whether to append is judged by the prefix of the orders as sent, but what is stored
// comes from the expanded list.
CommandResult setOwnOrders(Rules const& rules, GameState& state, Vehicle& vehicle, OrderList const& orders,
                           bool repeat) {
    OrderList const& current = vehicle.orders;
    std::size_t const kept = commonPrefix(current, orders);
    OrderCursor cursor = state.vehicleCursor(vehicle);
    OrderList expanded = rules.expandOrders(state, cursor, current, orders);
    bool const cut = cutAtLastUseOrder(!state.options.simultaneous, expanded, kept);
    bool const append = !cut && kept == current.size();
    // The expanded list may be shorter than the shared prefix, and the bound keeps the subspan
    // below within it.
    std::size_t const from = std::min(kept, expanded.size());
    // Checked again because expansion can change the length that checkOrders saw. When appending,
    // with 5 standing orders and 7 after expansion, the result is 5 + 2 = 7.
    std::size_t const length = append ? current.size() + (expanded.size() - from) : expanded.size();
    if (auto refusal = checkOrderListLength(length)) {
        return CommandResult::refused(std::move(*refusal));
    }
    if (append) {
        appendOrders(holderOf(vehicle), std::span<Order const>(expanded).subspan(from), repeat);
    } else {
        replaceOrderList(holderOf(vehicle), std::move(expanded), repeat && !cut);
    }
    return CommandResult::success();
}

}  // namespace

// Checks the orders themselves first, then finds the holder: a planet id wins over fleet and
// vehicle ids, and a fleet id wins over a vehicle id unless own_list is set, which refuses a fleet
// id.
CommandResult handleCommand(Rules const& rules, GameState& state, EmpireId empire, cmd::SetOrders const& command) {
    OrderList const& orders = command.orders;
    if (auto refusal = checkOrders(state, empire, orders)) {
        return CommandResult::refused(std::move(*refusal));
    }
    if (command.planet.isSome()) {
        return setColonyOrders(rules, state, empire, command);
    }
    // The colony branch has already returned, so whatever gets here is meant for a vehicle or
    // fleet.
    if (std::any_of(orders.begin(), orders.end(), [](Order const& order) { return isColonyOnlyOrder(order.kind); })) {
        return CommandResult::refused("Only colonies carry out that order");
    }
    Vehicle* const vehicle = state.findVehicle(command.vehicle);
    bool const ownVehicle = vehicle != nullptr && vehicle->owner == empire;
    Fleet const* const fleet = command.fleet.isSome() ? state.fleet(command.fleet) : nullptr;
    bool const ownFleet = fleet != nullptr && fleet->owner == empire;

    // The standing list that Scrap window orders are compared with. It stays empty when the empire
    // does not own the holder, so such orders are then refused with the Scrap window text before
    // ownership is reported.
    std::optional<OrderList> target;
    if (command.own_list) {
        if (command.fleet.isSome() || command.vehicle.isNone()) {
            return CommandResult::refused("Only a vehicle has a list of its own");
        }
        if (ownVehicle) target = vehicle->orders;
    } else if (command.fleet.isSome()) {
        if (ownFleet) target = state.fleetOrders(*fleet);
    } else if (ownVehicle) {
        target = vehicle->orders;
    }
    if (!scrapWindowOrdersKept(target, orders)) {
        return CommandResult::refused("That order is given only in the Scrap window");
    }

    if (command.fleet.isSome()) {
        if (!ownFleet) {
            return CommandResult::refused("Not your fleet");
        }
        return setFleetOrders(rules, state, empire, command.fleet, VehicleId::none(), orders, command.repeat);
    }
    if (!ownVehicle) {
        return CommandResult::refused("Not your vehicle");
    }
    // A fleet id that names no fleet counts as none.
    if (!command.own_list && vehicle->fleet.isSome() && state.fleet(vehicle->fleet) != nullptr) {
        // The orders of a vehicle in a fleet go through its fleet, with the vehicle's id passed
        // along; the call above for a named fleet passes none. Setting own_list skips this and
        // writes the vehicle's list directly.
        return setFleetOrders(rules, state, empire, vehicle->fleet, vehicle->id, orders, command.repeat);
    }
    return setOwnOrders(rules, state, *vehicle, orders, command.repeat);
}

}  // namespace vastrel::game::detail
