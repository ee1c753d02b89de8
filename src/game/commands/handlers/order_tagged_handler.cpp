// OrderTagged: the same orders added to every vehicle the player tagged in
// one sector, and to the fleets they sail in.

#include "game/actions/order_kind.h"
#include "game/actions/seams.h"
#include "game/actions/vehicle_action.h"
#include "game/commands/dispatch/command_handlers.h"
#include "game/commands/checks/order_checks.h"
#include "game/rules/rules.h"

#include <algorithm>
#include <unordered_set>

namespace vastrel::game::detail {
namespace {

// Stricter than SetOrders: these orders are additions to what the vehicles have, so a Scrap window
// order is refused outright instead of being compared with a standing list.
std::optional<std::string> checkTaggedOrders(GameState const& state, EmpireId empire, OrderList const& orders) {
    if (auto refusal = checkOrderListLength(orders.size())) {
        return refusal;
    }
    for (Order const& order : orders) {
        if (auto refusal = validateOrder(state, empire, order)) {
            return refusal;
        }
        if (isColonyOnlyOrder(order.kind)) {
            return std::string{"Only colonies carry out that order"};
        }
        if (isScrapWindowOrder(order.kind)) {
            return std::string{"That order is given only in the Scrap window"};
        }
    }
    return std::nullopt;
}

// The tagged vehicles with every present member of their fleets, each once.
// A tagged vehicle that stayed behind its fleet still gets the orders.
std::vector<VehicleId> receivers(GameState const& state, EmpireId empire, std::vector<VehicleId> const& tagged) {
    std::vector<VehicleId> result = state.withFleetMates(empire, tagged);
    // The lookup is dereferenced without a null test, so this relies on withFleetMates giving only
    // ids of vehicles that exist.
    std::erase_if(result, [&](VehicleId id) { return state.findVehicle(id)->owner != empire; });
    std::unordered_set<VehicleId> taken(result.begin(), result.end());
    for (VehicleId const id : tagged) {
        // The insert fails for an id already taken, so a vehicle tagged twice, or already added
        // with its fleet, gets the orders once.
        if (taken.insert(id).second) {
            result.push_back(id);
        }
    }
    return result;
}

}  // namespace

CommandResult handleCommand(Rules const& rules, GameState& state, EmpireId empire, cmd::OrderTagged const& command) {
    if (command.vehicles.empty()) {
        return CommandResult::refused("No vehicles tagged");
    }
    // The first tagged vehicle sets the sector the others must match, and later supplies the
    // cursor, the standing list and the repeat switch.
    Vehicle const* first = nullptr;
    for (VehicleId const id : command.vehicles) {
        Vehicle const* const vehicle = state.findVehicle(id);
        if (vehicle == nullptr || vehicle->owner != empire || !vehicle->isAlive()) {
            return CommandResult::refused("Not your vehicle");
        }
        if (first == nullptr) {
            first = vehicle;
        } else if (vehicle->location != first->location) {
            return CommandResult::refused("Tagged vehicles must share a sector");
        }
    }
    if (auto refusal = checkTaggedOrders(state, empire, command.orders)) {
        return CommandResult::refused(std::move(*refusal));
    }

    // The orders are worked out once, for the first tagged vehicle.
    Fleet const* const fleet = first->fleet.isSome() ? state.fleet(first->fleet) : nullptr;
    OrderCursor cursor = fleet != nullptr ? state.fleetCursor(*fleet, first->id) : state.vehicleCursor(*first);
    // The new orders are expanded as the tail of the first vehicle's list, so that the rules see
    // the orders that come before them.
    OrderList wanted = first->orders;
    wanted.insert(wanted.end(), command.orders.begin(), command.orders.end());
    OrderList const expanded = rules.expandOrders(state, cursor, first->orders, wanted);
    // Drops as many leading orders as the first vehicle already had: with 3 standing and 6 after
    // expansion, the last 3 are added. The bound covers an expansion shorter than the standing
    // list.
    OrderList added(expanded.begin() + static_cast<std::ptrdiff_t>(std::min(first->orders.size(), expanded.size())),
                    expanded.end());
    // The prefix is 0 because this list holds only new orders. A cut makes the loop below replace
    // each receiver's list instead of adding to it.
    bool const cut = cutAtLastUseOrder(!state.options.simultaneous, added, 0);

    bool repeat = fleet != nullptr ? state.fleetRepeatsOrders(*fleet) : first->repeat_orders != 0;
    // Toggling wins over the plain repeat flag, which can turn repeating on but not off. With
    // neither set, the present state stands.
    if (command.toggle_repeat) {
        repeat = !repeat;
    } else if (command.repeat) {
        repeat = true;
    }
    VehicleId const firstId = first->id;
    // None when the first vehicle sails in no known fleet. The isSome test in the loop is needed
    // for that case, or vehicles without a fleet would match each other and share the switch.
    FleetId const firstFleet = fleet != nullptr ? fleet->id : FleetId::none();

    std::vector<VehicleId> const targets = receivers(state, empire, command.vehicles);
    // The lengths of all receivers are checked before any list is written, so one list that would
    // grow too long refuses the command with no vehicle changed. After a cut the old orders go, so
    // they do not count.
    for (VehicleId const id : targets) {
        std::size_t const kept = cut ? 0 : state.findVehicle(id)->orders.size();
        if (auto refusal = checkOrderListLength(kept + added.size())) {
            return CommandResult::refused(std::move(*refusal));
        }
    }
    for (VehicleId const id : targets) {
        Vehicle& vehicle = *state.findVehicle(id);
        if (cut) {
            replaceOrderList(holderOf(vehicle), added, false);
            continue;
        }
        // Only the first vehicle's fleet takes the switch; other vehicles
        // keep theirs.
        bool const sharesSwitch = id == firstId || (firstFleet.isSome() && vehicle.fleet == firstFleet);
        appendOrders(holderOf(vehicle), added, sharesSwitch ? repeat : vehicle.repeat_orders != 0);
    }
    return CommandResult::success();
}

}  // namespace vastrel::game::detail
