// The Scrap window's commands: scrapping a vehicle (at once, as its order, or
// after a move to a yard), scrapping one facility of a colony, mothballing,
// and retrofitting a vehicle here or at a yard elsewhere.

#include "game/abilities/ability_totals.h"
#include "game/actions/action_checks.h"
#include "game/actions/action_costs.h"
#include "game/actions/detail/resource_math.h"
#include "game/actions/run_vehicle_action.h"
#include "game/actions/vehicle_losses.h"
#include "game/commands/dispatch/command_handlers.h"
#include "game/commands/checks/order_checks.h"
#include "game/commands/handlers/own_holders.h"
#include "game/commands/handlers/yard_items.h"
#include "game/numbers/extended.h"
#include "game/rules/rules.h"
#include "game/turn/seams.h"
#include "game/turn/turn_context.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <utility>

namespace vastrel::game::detail {
namespace {

// A design index as the vehicle actions take it: one that no signed index
// can name is none.
std::int32_t designArgument(std::uint32_t design) noexcept {
    // 2147483647 is the largest index kept; 4294967295, for example, becomes -1. The test precedes
    // the cast so that a large value can't turn into some other index.
    return design <= static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max())
               ? static_cast<std::int32_t>(design)
               : -1;
}

// The design stays -1 for orders that need none, such as moving and scrapping.
Order orderAt(OrderKind kind, Location const& where, std::int32_t design = -1) {
    Order order;
    order.kind = orderKindValue(kind);
    order.location = where;
    order.design = design;
    return order;
}

// Replaces the vehicle's whole order list rather than adding to it. Repeating is switched off and
// its position reset, because both referred to the old list.
void giveOrders(Vehicle& vehicle, OrderList orders) {
    vehicle.orders = std::move(orders);
    vehicle.repeat_orders = 0;
    vehicle.repeat_position = 0;
}

// An index without a record costs nothing, so scrapping such a facility has no price to refund
// from.
Resources facilityCost(Rules const& rules, std::int32_t facility) noexcept {
    Facility const* const record = facility < 0 ? nullptr : rules.facility(static_cast<std::uint32_t>(facility));
    if (record == nullptr) return Resources{};
    return Resources{record->costMinerals, record->costOrganics, record->costRadioactives};
}

// A negative index is ruled out first, as the cast would otherwise ask for the abilities of a huge
// one.
bool isSpaceYard(Rules const& rules, std::int32_t facility) noexcept {
    return facility >= 0 && hasAbility(rules.abilitiesOfFacility(static_cast<std::uint32_t>(facility)),
                                       AbilityType::SpaceYard);
}

// The order of steps matters: the facility's index and refund are taken while it still stands,
// then it is removed, and only then is the colony refreshed and checked for a remaining yard.
CommandResult scrapFacility(Rules const& rules, GameState& state, EmpireId empire, cmd::Scrap const& command) {
    Colony* const colony = ownColonyOn(state, empire, command.facility_planet);
    if (colony == nullptr) {
        return CommandResult::refused("Not your planet");
    }
    if (command.facility_slot < 0 || static_cast<std::size_t>(command.facility_slot) >= colony->facilities.size()) {
        return CommandResult::refused("No such facility");
    }
    std::int64_t const percent =
        scrapFacilityPercent(rules, state, empire, command.facility_planet, command.type_wide);
    auto const slot = static_cast<std::size_t>(command.facility_slot);
    // Copied by value, since the slot is erased below while the index is needed again for the
    // space yard test.
    std::int32_t const facility = colony->facilities[slot];
    // Minerals, organics and radioactives are each scaled and rounded on their own. At 30 percent,
    // a cost of 200 minerals and 100 organics returns 60 and 30.
    Resources const refund = held::eachResource(
        facilityCost(rules, facility), [&](std::int64_t cost) { return percentOfRounded(cost, percent); });
    held::addTo(state.findEmpire(empire)->stored, refund);
    // Later facilities move down one place: after slot 2 is scrapped, what stood in slot 3 is
    // found in slot 2.
    colony->facilities.erase(colony->facilities.begin() + static_cast<std::ptrdiff_t>(slot));

    // Contacts that a lost cloak brings are looked for as for a decloak: in a
    // simultaneous game only the acting empire learns of them now.
    TurnContext context(rules, state);
    // Runs after the removal so that the refresh sees the colony without the facility.
    turnSeams().refreshColonyAfterChange(context, *colony,
                                         state.options.simultaneous ? empire : EmpireId::none());
    // Ship items are dropped only when the last yard goes. The colony is asked after the removal,
    // so a second yard still standing keeps them in the queue.
    if (isSpaceYard(rules, facility) && !rules.colonyHasSpaceYard(*colony)) {
        dropShipItems(rules, state, colony->queue);
    }
    return CommandResult::success();
}

}  // namespace

// No vehicle means a facility is to be scrapped. A vehicle without a destination goes through the
// common vehicle action; one with a destination only receives orders here, and nothing is scrapped
// within this call.
CommandResult handleCommand(Rules const& rules, GameState& state, EmpireId empire, cmd::Scrap const& command) {
    if (command.vehicle.isNone()) {
        return scrapFacility(rules, state, empire, command);
    }
    if (command.move_first.isNowhere()) {
        return runVehicleAction(rules, state, empire, command.vehicle, VehicleAction::Scrap, -1);
    }
    Vehicle* const vehicle = ownLivingVehicle(state, empire, command.vehicle);
    if (vehicle == nullptr) {
        return CommandResult::refused("Not your vehicle");
    }
    Location const& yard = command.move_first;
    if (!isValidLocation(state, yard)) {
        return CommandResult::refused("Invalid destination");
    }
    OrderKind const scrap = vehicleActionOrderKind(VehicleAction::Scrap);
    // A vehicle that cannot get anywhere is scrapped where it stands.
    if (vehicle->location == yard || vehicle->status == kVehicleMothballed || rules.vehicleSpeed(state, *vehicle) < 1) {
        // Uses the vehicle's present location, not the yard's, since a mothballed or immobile
        // vehicle would never reach the yard.
        giveOrders(*vehicle, {orderAt(scrap, vehicle->location)});
    } else {
        // The move must come first, and the scrap order names the yard as its place too.
        giveOrders(*vehicle, {orderAt(OrderKind::MoveTo, yard), orderAt(scrap, yard)});
    }
    return CommandResult::success();
}

// Both directions share one path and differ only in the action passed on; neither needs a design,
// hence -1.
CommandResult handleCommand(Rules const& rules, GameState& state, EmpireId empire, cmd::Mothball const& command) {
    return runVehicleAction(rules, state, empire, command.vehicle,
                            command.mothball ? VehicleAction::Mothball : VehicleAction::Unmothball, -1);
}

CommandResult handleCommand(Rules const& rules, GameState& state, EmpireId empire, cmd::Retrofit const& command) {
    // The signed form is for the vehicle actions and orders. The ownership check further down
    // takes the command's own unsigned index.
    std::int32_t const design = designArgument(command.design);
    if (command.move_first.isNowhere()) {
        return runVehicleAction(rules, state, empire, command.vehicle, VehicleAction::Retrofit, design);
    }
    Vehicle* const vehicle = ownLivingVehicle(state, empire, command.vehicle);
    if (vehicle == nullptr) {
        return CommandResult::refused("Not your vehicle");
    }
    Location const& yard = command.move_first;
    if (!isValidLocation(state, yard)) {
        return CommandResult::refused("Invalid destination");
    }
    // Checked before the branches below, so neither a refit on the spot nor a stored order can
    // name a design that isn't the empire's. The const view is enough, as the design is only
    // looked up.
    if (ownDesignAt(std::as_const(state), empire, command.design) == nullptr) {
        return CommandResult::refused("Not your design");
    }
    if (vehicle->location == yard) {
        // At the yard already: refitted now, whatever the turn style.
        if (auto refusal = checkRetrofit(rules, state, empire, *vehicle, design, nullptr)) {
            return CommandResult::refused(std::move(*refusal));
        }
        // Reached only when the check above returned no refusal; the refit itself reports none.
        retrofitVehicle(rules, state, *vehicle, design);
        return CommandResult::success();
    }
    // The design travels with the retrofit order alone; the move keeps the default of -1. Earlier
    // orders are discarded, and the vehicle is refitted when the second order is carried out, not
    // now.
    giveOrders(*vehicle, {orderAt(OrderKind::MoveTo, yard),
                          orderAt(vehicleActionOrderKind(VehicleAction::Retrofit), yard, design)});
    return CommandResult::success();
}

}  // namespace vastrel::game::detail
