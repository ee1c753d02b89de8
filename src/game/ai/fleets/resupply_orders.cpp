// Ships and fleets short of supply go back to a supply point: the supply a
// vehicle has is weighed against what it would use on the way from the
// nearest system where the empire generates supply.

#include "game/ai/planning/ai_context.h"
#include "game/ai/designs/design_types.h"
#include "game/ai/situation/measures.h"
#include "game/ai/fleets/repair_orders.h"
#include "game/ai/fleets/withdrawal.h"
#include "game/abilities/ability_totals.h"
#include "game/movement/movement_rules.h"
#include "game/numbers/saturating.h"
#include "game/queries/vehicle_queries.h"
#include "game/rules/rules.h"

#include <deque>

namespace vastrel::game::ai {
namespace {

// Moves' worth of supply per jump from a supply point, and for a system
// that none reaches.
constexpr std::int64_t kMovesPerJump = 13;
constexpr std::int64_t kBeyondSupply = 999'999;

// What a vehicle may use on the way, by system: from every system with a
// supply colony at once, over the context's warp links.
std::vector<std::int64_t> supplyDistances(AiContext const& context) {
    GameState const& state = context.state;
    std::vector<std::vector<WarpLink>> const& links = context.links();
    std::size_t const systems = links.size();
    std::vector<std::uint32_t> jumps(systems, kUnreachable);
    std::deque<std::uint32_t> queue;
    for (Colony const& colony : context.ourColonies()) {
        Object const* const planet = state.findObject(colony.planet);
        if (planet == nullptr || planet->system.value < 0 || static_cast<std::size_t>(planet->system.value) >= systems)
            continue;
        auto const system = static_cast<std::uint32_t>(planet->system.value);
        if (jumps[system] == 0 ||
            !colonyHasAbility(*context.rules, state, colony, AbilityType::SupplyGeneration))
            continue;
        jumps[system] = 0;
        queue.push_back(system);
    }
    while (!queue.empty()) {
        std::uint32_t const at = queue.front();
        queue.pop_front();
        for (WarpLink const& link : links[at]) {
            if (link.destinationSystem >= systems || jumps[link.destinationSystem] != kUnreachable) continue;
            jumps[link.destinationSystem] = jumps[at] + 1;
            queue.push_back(link.destinationSystem);
        }
    }
    std::vector<std::int64_t> distances(systems, kBeyondSupply);
    for (std::size_t system = 0; system < systems; ++system) {
        if (jumps[system] != kUnreachable) distances[system] = kMovesPerJump * (std::int64_t{jumps[system]} + 1);
    }
    return distances;
}

std::int64_t distanceAt(std::vector<std::int64_t> const& distances, SystemId system) {
    if (system.value < 0 || static_cast<std::size_t>(system.value) >= distances.size()) return kBeyondSupply;
    return distances[static_cast<std::size_t>(system.value)];
}

// Use and distance are multiplied saturating: a large use must not wrap
// round and keep a stranded ship out.
bool shortOfSupply(std::int64_t supply, std::int64_t use, std::int64_t distance) noexcept {
    return use > 0 && supply < saturatingMultiply(use, distance);
}

void resupplyFleets(AiContext& context, Withdrawal& withdrawal, VehicleKinds& kinds,
                    std::vector<std::int64_t> const& distances) {
    std::vector<FleetId> fleets;
    for (Fleet const& fleet : context.state.fleets) {
        if (!fleet.members.empty() && context.mayControlFleet(fleet, MinisterArea::Resupply))
            fleets.push_back(fleet.id);
    }
    for (FleetId const id : fleets) {
        Fleet const* const fleet = context.state.fleet(id);
        if (fleet == nullptr) continue;
        std::vector<std::reference_wrapper<Vehicle const>> const members = fleetVehicles(context.state, *fleet);
        if (members.empty()) continue;
        std::int64_t use = 0;
        std::int64_t supply = 0;
        bool counted = false;
        for (Vehicle const& member : members) {
            VehicleKinds::Supply const facts = kinds.supply(member);
            if (facts.unlimited) continue;
            counted = true;
            use = saturatingAdd(use, facts.perMove);
            supply = saturatingAdd(supply, member.supply);
        }
        Location const from = members.front().get().location;
        if (counted && shortOfSupply(supply, use, distanceAt(distances, from.system)))
            context.orderFleet(id, withdrawal.ordersFrom(from));
    }
}

void resupplyVehicles(AiContext& context, Withdrawal& withdrawal, VehicleKinds& kinds,
                      std::vector<std::int64_t> const& distances) {
    for (VehicleId const id : context.ministerVehicles(MinisterArea::Resupply)) {
        Vehicle const* const vehicle = context.state.findVehicle(id);
        if (vehicle == nullptr || !vehicle->fleet.isNone() || vehicle->status == kVehicleMothballed) continue;
        DesignInfo const& info = context.designInfo(vehicle->design);
        // Star killers are sent on one-way trips.
        if (isUnit(info.stats.vehicleType) || info.role == static_cast<std::int32_t>(DesignRole::Colony) ||
            info.typeName == "Destroy Star")
            continue;
        VehicleKinds::Supply const facts = kinds.supply(*vehicle);
        if (facts.unlimited) continue;
        std::int64_t const use = facts.perMove;
        Location const from = vehicle->location;
        if (vehicle->supply < 1 || shortOfSupply(vehicle->supply, use, distanceAt(distances, from.system)))
            context.orderVehicle(id, withdrawal.ordersFrom(from), false);
    }
}

}  // namespace

void AiContext::planResupplyOrRepair(bool repair) {
    if (repair) {
        planRepairs(*this);
        return;
    }
    std::vector<std::int64_t> const distances = supplyDistances(*this);
    Withdrawal withdrawal(*this);
    VehicleKinds kinds(*rules, state);
    resupplyFleets(*this, withdrawal, kinds, distances);
    resupplyVehicles(*this, withdrawal, kinds, distances);
}

}  // namespace vastrel::game::ai
