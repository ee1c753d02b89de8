// Mines, satellites and drones: colonies launch what lies beyond the share
// kept in cargo, sweepers go to the first known enemy minefield, layers load
// and lay their units, and launched drones are sent against enemy ships and
// planets within reach.

#include "game/ai/planning/ai_context.h"
#include "game/ai/planning/ai_orders.h"
#include "game/ai/designs/design_types.h"
#include "game/ai/fleets/fleet_orders.h"
#include "game/ai/fleets/laying_spots.h"
#include "game/ai/fleets/unit_targets.h"
#include "game/actions/order_kind.h"
#include "game/numbers/saturating.h"
#include "game/rules/rules.h"

#include <algorithm>
#include <map>

namespace vastrel::game::ai {
namespace {

constexpr MinisterArea kArea = MinisterArea::MinesSatellitesDrones;
// Marks a presence with no known vehicle. It must be tested before the number is turned into a
// signed vehicle id.
constexpr std::uint32_t kNoVehicle = 0xFFFFFFFFU;
// Drones count two jumps more than the warp route to their target.
constexpr std::uint32_t kDroneExtraJumps = 2;

// Kind and design are what addLaunchOrders compares to find an order already listed, so both must
// be set here.
Order launchOrder(std::int32_t design) {
    Order order = plainOrder(orderKindValue(OrderKind::LaunchUnits));
    order.design = design;
    order.amount = -1;
    return order;
}

// A stack with units whose design is of exactly that type.
bool holdsDesignType(AiContext& context, std::span<UnitStack const> stacks, std::string_view type) {
    // Compares the type name of the design, which is finer than VehicleType: anti-ship and
    // anti-planet drones are both VehicleType::Drone. Empty stacks don't count.
    return std::any_of(stacks.begin(), stacks.end(), [&](UnitStack const& stack) {
        return stack.count > 0 && context.designInfo(stack.design).typeName == type;
    });
}

// The defaults are static because a reference is returned and kept by MineRun; a local object
// would be gone by then.
AiSettings const& settingsOf(AiContext const& context) {
    static AiSettings const kDefaults{};
    return context.aiData != nullptr ? context.aiData->settings : kDefaults;
}

// The working data of one call.
class MineRun {
public:
    // Both target lists are taken here, before any command of this run is submitted, so the launch
    // budgets and the later sending of drones work from the same targets. The context is held by
    // reference and must outlive the run.
    explicit MineRun(AiContext& context)
        : context_(context),
          state_(context.state),
          settings_(settingsOf(context)),
          shipTargets_(context.vehicleAttackOrders()),
          planetTargets_(context.planetAttackOrders()) {}

    void launchFromColonies();
    void orderVehicles(bool underLimit);
    void sendDrones();

private:
    // A target id outside the table counts as unreachable, so callers need just one test for both
    // cases.
    std::uint32_t jumpsBetween(SystemId from, SystemId to) {
        std::vector<std::uint32_t> const& jumps = context_.jumpDistances(from);
        if (to.value < 0 || static_cast<std::size_t>(to.value) >= jumps.size()) return kUnreachable;
        return jumps[static_cast<std::size_t>(to.value)];
    }
    void sweep(VehicleId sweeper);
    void layOrLoad(Vehicle const& layer, VehicleType kind, bool mineLayer);
    void sendDronesOfType(std::string_view type, OrderList const& targets, std::int32_t perTarget,
                          std::int32_t reach);

    AiContext& context_;
    GameState const& state_;
    AiSettings const& settings_;
    OrderList const shipTargets_;
    OrderList const planetTargets_;
};

// Works on copies of the colonies' order lists and submits them at the end. Satellites come first,
// then anti-ship drones, then anti-planet drones, each with a budget of its own. Colonies with
// empty cargo or outside the minister's control are left out from the start.
void MineRun::launchFromColonies() {
    std::vector<ObjectId> colonies;
    for (Colony const& colony : context_.colonies()) {
        if (!colony.cargo.units.empty() && context_.mayControlColony(colony, kArea))
            colonies.push_back(colony.planet);
    }
    if (colonies.empty()) return;
    // A colony's list is copied on its first launch and reused afterwards, so one that launches
    // both satellites and drones sends a single command holding both. A fresh copy for each kind
    // would lose the earlier additions.
    std::map<std::int32_t, OrderList> given;  // by colony, from its current orders
    auto const launch = [&](Colony const& colony, VehicleType type) {
        auto found = given.find(colony.planet.value);
        if (found == given.end()) found = given.emplace(colony.planet.value, colony.orders).first;
        // Gives back all units of the type in cargo, also when their launch order already stood in
        // the list, so orders still waiting to be carried out use up the budget too.
        return context_.addLaunchOrders(colony.cargo.units, type, found->second);
    };
    Rules const& rules = *context_.rules;

    UnitCounts const satellites = context_.unitCounts(VehicleType::Satellite);
    std::int64_t budget = excessOverPercent(satellites.all, satellites.carried, settings_.satelliteCargoPercent);
    if (budget > 0) {
        // The budget is checked per colony, not per unit. With 5 left, a colony holding 8
        // satellites launches all 8 and leaves -3; after that a colony launches only if it holds a
        // recon satellite, and then its other satellites go as well.
        for (ObjectId const id : colonies) {
            Colony const& colony = *state_.findColony(id);
            if (firstUnitsOfType(rules, state_, colony.cargo.units, VehicleType::Satellite) == nullptr) continue;
            // Recon satellites go up whatever the share.
            if (budget > 0 || holdsDesignType(context_, colony.cargo.units, "Recon Satellite"))
                budget = saturatingSubtract(budget, launch(colony, VehicleType::Satellite));
        }
    }

    UnitCounts const drones = context_.unitCounts(VehicleType::Drone);
    // The excess is halved because two drone types draw on it, and neither gets what the other
    // leaves over. An excess of 31 gives 15 to each; with 4 targets at 3 drones per target the
    // budget is the smaller of 15 and 12, so 12.
    std::int64_t const spare = excessOverPercent(drones.all, drones.carried, settings_.droneCargoPercent) / 2;
    auto const budgetFor = [&](OrderList const& targets, std::int32_t perTarget) {
        return std::min(spare, saturatingMultiply(static_cast<std::int64_t>(targets.size()),
                                                  std::int64_t{std::max(perTarget, 0)}));
    };
    // The type decides which colonies take part, but the launch covers every drone stack there,
    // and all of them are taken off the budget. As with satellites, the last colony may overdraw
    // it.
    auto const launchDrones = [&](std::int64_t droneBudget, std::string_view type) {
        for (ObjectId const id : colonies) {
            if (droneBudget <= 0) return;
            Colony const& colony = *state_.findColony(id);
            if (holdsDesignType(context_, colony.cargo.units, type))
                droneBudget = saturatingSubtract(droneBudget, launch(colony, VehicleType::Drone));
        }
    };
    launchDrones(budgetFor(shipTargets_, settings_.antiShipDronesPerTarget), "Anti-Ship Drone");
    launchDrones(budgetFor(planetTargets_, settings_.antiPlanetDronesPerTarget), "Anti-Planet Drone");

    // The map is ordered by planet id, so commands go out in that order whatever the order of the
    // launches.
    for (auto& [planet, orders] : given) {
        Colony const* const colony = state_.findColony(ObjectId{planet});
        // No command is sent when nothing was added, as happens when each launch order was already
        // in the list.
        if (colony == nullptr || colony->orders == orders) continue;
        cmd::SetOrders command;
        command.planet = ObjectId{planet};
        command.orders = std::move(orders);
        context_.submitCommand(std::move(command));
    }
}

// Sweepers get orders even at the unit limit, since they put nothing into space; layers wait until
// there is room. Vehicles in a fleet or still busy are left alone.
void MineRun::orderVehicles(bool underLimit) {
    for (VehicleId const id : context_.ministerVehicles(kArea)) {
        Vehicle const* const vehicle = state_.findVehicle(id);
        if (vehicle == nullptr || !vehicle->fleet.isNone() || !context_.isVehicleIdle(*vehicle)) continue;
        switch (static_cast<DesignRole>(context_.designInfo(vehicle->design).role)) {
        case DesignRole::MineSweeper: sweep(id); break;
        case DesignRole::MineLayer:
            // Passes a copy, so that the layer's cargo and location stay the same for the whole of
            // layOrLoad, whatever giving orders does to the state.
            if (underLimit) layOrLoad(Vehicle(*vehicle), VehicleType::Mine, true);
            break;
        case DesignRole::SatelliteLayer:
            if (underLimit) layOrLoad(Vehicle(*vehicle), VehicleType::Satellite, false);
            break;
        default: break;
        }
    }
}

// Looks at the first entry alone, so all idle sweepers head for the same field. If that entry has
// no known vehicle or the vehicle is gone, the sweeper gets no order, even when other fields are
// listed.
void MineRun::sweep(VehicleId sweeper) {
    std::vector<Presence> const& mines = context_.situation.hostileMines;
    if (mines.empty() || mines.front().vehicle == kNoVehicle) return;
    Vehicle const* const field = state_.findVehicle(VehicleId{static_cast<std::int32_t>(mines.front().vehicle)});
    if (field == nullptr) return;
    context_.orderVehicle(sweeper, {moveToOrder(field->location), plainOrder(orderKindValue(OrderKind::SweepMines))},
                          false);
}

// Gives one leg of the work per call: a layer without units of the kind goes to load, one with
// units goes to lay. The other leg follows in a later call, once the layer is idle again. `kind`
// and `mineLayer` must agree, as the first picks the cargo and the second the spot.
void MineRun::layOrLoad(Vehicle const& layer, VehicleType kind, bool mineLayer) {
    Rules const& rules = *context_.rules;
    OrderList orders;
    if (firstUnitsOfType(rules, state_, layer.cargo.units, kind) == nullptr) {
        // Off to the nearest colony that holds some.
        Colony const* source = nullptr;
        UnitStack const* stack = nullptr;
        std::uint32_t nearest = kUnreachable;
        for (Colony const& colony : context_.ourColonies()) {
            UnitStack const* const held = firstUnitsOfType(rules, state_, colony.cargo.units, kind);
            Object const* const planet = held != nullptr ? state_.findObject(colony.planet) : nullptr;
            if (planet == nullptr) continue;
            std::uint32_t const jumps = jumpsBetween(layer.location.system, planet->system);
            // On equal distance the earlier colony stays: with colonies at 3, 2 and 2 jumps the
            // second is taken.
            if (jumps == kUnreachable || (source != nullptr && jumps >= nearest)) continue;
            source = &colony;
            stack = held;
            nearest = jumps;
        }
        if (source == nullptr) return;
        // The planet was already found in the loop above, and no order has been given since, so
        // the lookup is not tested again.
        Location const at = state_.findObject(source->planet)->location();
        if (layer.location != at) orders.push_back(moveToOrder(at));
        Order load = plainOrder(orderKindValue(OrderKind::LoadCargo));
        load.location = at;
        load.design = stack->design;
        load.amount = -1;
        orders.push_back(load);
    } else {
        std::optional<Location> const spot = chooseLayingSpot(context_, mineLayer);
        if (!spot) return;
        if (layer.location != *spot) orders.push_back(moveToOrder(*spot));
        // Remembers where the launch orders begin. addLaunchOrders sets no location itself, so the
        // loop below fills in the spot for the added orders and leaves the move before them as it
        // is.
        std::size_t const first = orders.size();
        context_.addLaunchOrders(layer.cargo.units, kind, orders);
        for (std::size_t i = first; i < orders.size(); ++i) orders[i].location = *spot;
    }
    context_.orderVehicle(layer.id, std::move(orders), false);
}

void MineRun::sendDrones() {
    sendDronesOfType("Anti-Ship Drone", shipTargets_, settings_.antiShipDronesPerTarget,
                     settings_.antiShipDroneMaxDistance);
    sendDronesOfType("Anti-Planet Drone", planetTargets_, settings_.antiPlanetDronesPerTarget,
                     settings_.antiPlanetDroneMaxDistance);
}

void MineRun::sendDronesOfType(std::string_view type, OrderList const& targets, std::int32_t perTarget,
                               std::int32_t reach) {
    std::vector<VehicleId> drones;
    for (VehicleId const id : context_.ministerVehicles(kArea)) {
        Vehicle const* const vehicle = state_.findVehicle(id);
        if (vehicle != nullptr && vehicle->fleet.isNone() && context_.isVehicleIdle(*vehicle) &&
            context_.designInfo(vehicle->design).typeName == type)
            drones.push_back(id);
    }
    if (drones.empty() || targets.empty()) return;
    // Targets are served in list order, each filled before the next. Five drones with two per
    // target and everything in reach are split 2, 2 and 1 over three targets.
    for (Order const& target : targets) {
        std::int32_t sent = 0;
        for (VehicleId const id : drones) {
            if (sent >= perTarget) break;
            // Drones that already have an order this turn are passed over, so that one sent to an
            // earlier target is not redirected.
            if (context_.orderedVehicles.contains(id)) continue;
            Vehicle const* const drone = state_.findVehicle(id);
            if (drone == nullptr) continue;
            std::uint32_t const jumps = jumpsBetween(drone->location.system, target.location.system);
            // Three jumps count as 5, so a reach of 5 sends the drone and a reach of 4 does not.
            // An unreachable target keeps its marker value instead of having the extra jumps added
            // to it.
            std::int64_t const distance = jumps == kUnreachable ? kUnreachable : jumps + kDroneExtraJumps;
            if (distance > reach) continue;
            // An order that is not accepted does not count, so the next drone can take the place.
            if (context_.orderVehicle(id, {target}, false)) ++sent;
        }
    }
}

}  // namespace

// Adds one order per design but returns the units of all matching stacks: two stacks of the same
// design with 10 and 5 units give one order and 15. Shared by colonies and layers; both pass in a
// list that may already hold orders.
std::int64_t AiContext::addLaunchOrders(std::span<UnitStack const> stacks, VehicleType type, OrderList& orders) {
    std::int64_t units = 0;
    std::uint8_t const launch = orderKindValue(OrderKind::LaunchUnits);
    for (UnitStack const& stack : stacks) {
        if (!isStackOfType(*rules, state, stack, type)) continue;
        units = saturatingAdd(units, std::int64_t{stack.count});
        bool const listed = std::any_of(orders.begin(), orders.end(), [&](Order const& order) {
            return order.kind == launch && order.design == stack.design;
        });
        if (!listed) orders.push_back(launchOrder(stack.design));
    }
    return units;
}

// Colonies launch first, then vehicles are ordered, then drones are sent.
void AiContext::planMinesSatellitesDrones() {
    if (!ministerOn(kArea)) return;
    // Counted once: what this call launches does not hold the others back.
    bool const underLimit = rules->unitsInSpace(state, empire) < state.options.max_units_per_player;
    MineRun run(*this);
    if (underLimit) run.launchFromColonies();
    run.orderVehicles(underLimit);
    if (underLimit) run.sendDrones();
}

}  // namespace vastrel::game::ai
