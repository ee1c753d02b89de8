/*
 * Runs the planners of a turn in a fixed order over one context. Planners give orders through the
 * context, whose submitCommand applies each command to the context's own state at once, so a later
 * planner sees what earlier ones did. Accepted commands gather in the context in the order they
 * were applied. alignEmpireSettings works apart from this: it compares a computer empire's
 * settings with its race's and returns commands without applying them.
 */
#include "game/ai/planning/plan_drivers.h"

#include "game/ai/planning/ai_economy.h"
#include "game/ai/planning/planner_seams.h"
#include "game/ai/data/race_ai_cache.h"
#include "game/ai/fleets/withdrawal.h"
#include "game/commands/dispatch/apply_command.h"
#include "game/commands/dispatch/command_entry.h"
#include "datafile/names.h"
#include "game/rules/rules.h"

#include "core/format.h"

#include <algorithm>
#include <set>

namespace vastrel::game::ai {
namespace {

bool hasArea(AiContext const& context, MinisterArea area) noexcept { return (context.areas & areaBit(area)) != 0; }

// The run must have asked for the area and the minister must be on; hasArea alone tests just the
// first.
bool stepOn(AiContext const& context, MinisterArea area) noexcept {
    return hasArea(context, area) && context.ministerOn(area);
}

bool aliveForPlanning(AiContext const& context) noexcept {
    Empire const* const own = context.self();
    return own != nullptr && own->alive == 1;
}

// Strictly ascending, so a list with a repeated id is not orderly. Empty lists and lists of one
// are.
bool orderly(std::vector<SystemId> const& list) noexcept {
    for (std::size_t i = 1; i < list.size(); ++i) {
        if (!(list[i - 1].value < list[i].value)) return false;
    }
    return true;
}

bool listed(std::vector<SystemId> const& list, SystemId system) {
    return std::find(list.begin(), list.end(), system) != list.end();
}

}  // namespace

bool AiContext::submitCommand(cmd::Command command) {
    // The planners' own commands keep their minister marks.
    CommandResult result = admitCommand(command, CommandSource::Planner);
    if (result.ok) {
        // New orders leave every vehicle's place in the list, owner, count,
        // fleet and marks and every colony slot as they were; any other
        // command may change the run's vehicle and colony lists.
        if (!std::holds_alternative<cmd::SetOrders>(command)) {
            // Dropped before the command is applied, so no list read from the old state outlives
            // the change. A command refused afterwards costs only a new listing.
            queries.vehicles[0] = queries.vehicles[1] = std::nullopt;
            queries.colonySlots[0] = queries.colonySlots[1] = std::nullopt;
            queries.vehicleSlots = std::nullopt;
        }
        result = applyCommand(*rules, state, empire, command);
    }
    // Catches a refusal at admission as well as one from applying. Either is logged and the
    // command is left out of the list.
    if (!result.ok) {
        log.push_back(core::format("{}: {}", commandName(command), result.text));
        return false;
    }
    commands.push_back(std::move(command));
    return true;
}

bool AiContext::orderVehicle(VehicleId vehicle, OrderList orders, bool repeat) {
    Vehicle const* const found = state.findVehicle(vehicle);
    if (found == nullptr) return false;
    // Marked before the comparison, so a vehicle counts as ordered even when it already has these
    // orders or the command is refused.
    orderedVehicles.insert(vehicle);
    // Identical orders with the same repeat setting succeed without a command.
    if (found->orders == orders && (found->repeat_orders != 0) == repeat) return true;
    cmd::SetOrders command;
    command.vehicle = vehicle;
    command.orders = std::move(orders);
    command.repeat = repeat;
    return submitCommand(std::move(command));
}

bool AiContext::orderFleet(FleetId fleet, OrderList orders) {
    Fleet const* const found = state.fleet(fleet);
    if (found == nullptr) return false;
    orderedFleets.insert(fleet);
    // The members are marked too, so planners that look at single vehicles can tell they are
    // spoken for.
    for (VehicleId const member : found->members) orderedVehicles.insert(member);
    // A fleet that repeats its orders gets a command even when the orders themselves are equal.
    if (state.fleetOrders(*found) == orders && !state.fleetRepeatsOrders(*found)) return true;
    cmd::SetOrders command;
    command.fleet = fleet;
    command.orders = std::move(orders);
    return submitCommand(std::move(command));
}

bool AiContext::appendVehicleOrders(VehicleId vehicle, OrderList further) {
    Vehicle const* const found = state.findVehicle(vehicle);
    if (found == nullptr) return false;
    // orderVehicle replaces the whole list, so the present orders are copied in front of the
    // further ones. With nothing further the list comes out equal and no command is made.
    OrderList orders = found->orders;
    orders.insert(orders.end(), std::make_move_iterator(further.begin()), std::make_move_iterator(further.end()));
    return orderVehicle(vehicle, std::move(orders), found->repeat_orders != 0);
}

// An empire whose alive flag is not exactly 1 plans nothing. Politics runs before all order steps,
// so those see its accepted commands.
void planDriver(AiContext& context, bool politics, bool orders) {
    if (!aliveForPlanning(context)) return;
    PlannerSeams& planners = plannerSeams();
    // Diplomacy never reads the upkeep; the orders' maintenance limit does,
    // from the state the run starts with.
    if (orders) context.shipUpkeep = shipUpkeepOf(*context.rules, context.state, context.empire);
    if (politics && stepOn(context, MinisterArea::Politics)) planners.planDiplomacy(context);
    if (!orders) return;
    using Step = void (PlannerSeams::*)(AiContext&);
    struct OrdersStep {
        MinisterArea area;
        Step plan;
    };
    // The order of the rows is the order of planning. Moving a row changes which planner gets
    // first choice of the vehicles.
    static constexpr OrdersStep kOrdersSteps[] = {
        {MinisterArea::Troops, &PlannerSeams::planTroopLoading},
        {MinisterArea::Transports, &PlannerSeams::planPopulationTransports},
        {MinisterArea::Colonization, &PlannerSeams::planColonisation},
        {MinisterArea::SpaceYardShips, &PlannerSeams::planSpaceYardShips},
        {MinisterArea::Carriers, &PlannerSeams::planCarrierLoading},
        {MinisterArea::MinesSatellitesDrones, &PlannerSeams::planMinesSatellitesDrones},
        {MinisterArea::Fleets, &PlannerSeams::planFleets},
        {MinisterArea::Defense, &PlannerSeams::planDefense},
        {MinisterArea::Attack, &PlannerSeams::planAttack},
        {MinisterArea::Exploration, &PlannerSeams::planExploration},
        {MinisterArea::Patrol, &PlannerSeams::planPatrol},
    };
    // The individual areas check each object's minister mark themselves.
    for (OrdersStep const& step : kOrdersSteps) {
        if (hasArea(context, step.area)) (planners.*step.plan)(context);
    }
    {
        // Both send vehicles back, often the same ones from the same places,
        // and neither orders anything a route reads.
        SharedRoutesScope const routes(context);
        if (stepOn(context, MinisterArea::Resupply)) planners.planResupplyOrRepair(context, false);
        if (stepOn(context, MinisterArea::Repair)) planners.planResupplyOrRepair(context, true);
    }
    if (stepOn(context, MinisterArea::Scrap)) planners.planScrap(context);
    if (stepOn(context, MinisterArea::Retrofit)) planners.planRetrofits(context);
    if (hasArea(context, MinisterArea::StellarManipulation)) planners.planStellarManipulation(context);
}

void economyDriver(AiContext& context) {
    if (!aliveForPlanning(context)) return;
    PlannerSeams& planners = plannerSeams();
    context.shipUpkeep = shipUpkeepOf(*context.rules, context.state, context.empire);
    // An income handed in by the caller is kept. Otherwise it is taken before the first planner
    // runs, because accepted commands could change it.
    if (!context.turnStartNet) context.turnStartNet = context.netIncome();
    // A computer empire needs only the area, and takes on its race's strategies first so that the
    // design planner finds them. For ministers the design minister must be on, and no strategies
    // are added.
    if (!context.forMinisters) {
        if (hasArea(context, MinisterArea::Design)) {
            adoptRaceStrategies(context);
            planners.planDesigns(context);
        }
    } else if (stepOn(context, MinisterArea::Design)) {
        planners.planDesigns(context);
    }
    if (stepOn(context, MinisterArea::Research)) planners.planResearch(context);
    if (stepOn(context, MinisterArea::Intelligence)) planners.planIntelligence(context);
    bool const facilities = hasArea(context, MinisterArea::FacilityConstruction);
    // Every fifth turn ship construction gets the first claim on the money.
    if (facilities && context.planTurn % 5 != 0) planners.planFacilityConstruction(context, true);
    if (stepOn(context, MinisterArea::ShipConstruction)) planners.planShipConstruction(context);
    if (facilities) planners.planFacilityConstruction(context, false);
}

void adoptRaceStrategies(AiContext& context) {
    if (context.aiData == nullptr) return;
    for (Strategy const& strategy : context.aiData->strategies) {
        // Looked up anew each time round, because submitCommand changes the state. A strategy just
        // added is therefore seen, and a name that comes twice in the race's list is added once.
        Empire const* const own = context.self();
        if (own == nullptr) return;
        bool const known = std::any_of(own->strategies.begin(), own->strategies.end(), [&](Strategy const& have) {
            return datafile::sameName(have.name, strategy.name);
        });
        if (known) continue;
        cmd::SetStrategy command;
        command.index = -1;
        command.strategy = strategy;
        command.remove = false;
        // The result is not needed: a refusal is logged by submitCommand and the next strategy is
        // tried.
        context.submitCommand(std::move(command));
    }
}

// Gives only the commands needed to close a difference, so an empire already in line gets an empty
// list. Encounter options come first, then the removals of system flags, then the additions.
std::vector<cmd::Command> alignEmpireSettings(Rules const& rules, GameState const& state, EmpireId empire) {
    std::vector<cmd::Command> result;
    Empire const* const own = state.findEmpire(empire);
    if (own == nullptr || own->alive != 1 || own->isHuman()) return result;
    AiSettings const& settings = raceAiDataFor(rules, *own).settings;

    cmd::SetEncounterOptions encounter;
    std::uint8_t const clear = settings.clearOrdersOnAll     ? kClearOrdersOnAnyEmpire
                               : settings.clearOrdersOnEnemy ? kClearOrdersOnEnemy
                                                             : kClearOrdersNever;
    // An option left unset means no change, so only those that differ are filled in, and the
    // command is added only if at least one was.
    if (clear != own->clear_orders_on_encounter) encounter.clear_orders_on_encounter = clear;
    if (settings.avoidMinefields != (own->avoid_tagged_minefields != 0))
        encounter.avoid_tagged_minefields = settings.avoidMinefields;
    if (settings.avoidRestrictedSystems != (own->avoid_restricted_systems != 0))
        encounter.avoid_restricted_systems = settings.avoidRestrictedSystems;
    if (encounter.clear_orders_on_encounter || encounter.avoid_tagged_minefields ||
        encounter.avoid_restricted_systems)
        result.emplace_back(encounter);

    std::set<std::int32_t> avoidWanted;
    for (std::int32_t const system : own->ai_memory.systems_to_leave) avoidWanted.insert(system);
    std::vector<SystemId> const territory = plannerSeams().territoryOf(rules, state, empire);
    std::set<std::int32_t> const claimWanted = [&] {
        std::set<std::int32_t> ids;
        for (SystemId const system : territory) ids.insert(system.value);
        return ids;
    }();
    std::vector<SystemId> const& avoiding = own->systems_to_avoid;
    std::vector<SystemId> const& claiming = own->claimed_systems;
    bool const avoidOrderly = orderly(avoiding);
    bool const claimOrderly = orderly(claiming);

    // Every system that is wanted or now listed in either list is visited once, in ascending order
    // of id.
    std::set<std::int32_t> every(avoidWanted.begin(), avoidWanted.end());
    every.insert(claimWanted.begin(), claimWanted.end());
    for (SystemId const system : avoiding) every.insert(system.value);
    for (SystemId const system : claiming) every.insert(system.value);

    std::vector<cmd::Command> additions;
    auto const systemCount = static_cast<std::int64_t>(state.galaxy.systems.size());
    for (std::int32_t const id : every) {
        // Ids outside the galaxy get no command, whether they are wanted or already listed.
        if (id < 0 || id >= systemCount) continue;
        SystemId const system{id};
        cmd::SetSystemFlags removal{system, std::nullopt, std::nullopt};
        cmd::SetSystemFlags addition{system, std::nullopt, std::nullopt};
        // An orderly list gets only its differences: with 3 and 5 claimed and 3 and 7 wanted, 5 is
        // cleared and 7 set. A list out of order is taken down and built again: with 5, 3 claimed
        // and 3, 5 wanted, both are cleared first and then set as 3, 5. The two lists are judged
        // separately but share the commands of a system.
        auto const align = [&](bool wanted, std::vector<SystemId> const& current, bool isOrderly,
                               std::optional<bool> cmd::SetSystemFlags::*flag) {
            bool const have = listed(current, system);
            if (isOrderly) {
                // For an orderly list a cleared flag also travels in the addition, because nothing
                // has to be rebuilt around it.
                if (wanted != have) addition.*flag = wanted;
                return;
            }
            if (have) removal.*flag = false;
            if (wanted) addition.*flag = true;
        };
        align(avoidWanted.contains(id), avoiding, avoidOrderly, &cmd::SetSystemFlags::avoid);
        align(claimWanted.contains(id), claiming, claimOrderly, &cmd::SetSystemFlags::claim);
        if (removal.avoid || removal.claim) result.emplace_back(removal);
        if (addition.avoid || addition.claim) additions.emplace_back(addition);
    }
    // The additions must follow every removal, or a rebuilt list would still hold old entries when
    // the first system is put back.
    result.insert(result.end(), std::make_move_iterator(additions.begin()), std::make_move_iterator(additions.end()));
    return result;
}

}  // namespace vastrel::game::ai
