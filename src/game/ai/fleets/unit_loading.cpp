// Empty troop transports, carriers and drone carriers go to load units at
// the nearest own colony that stores them.

#include "game/ai/planning/ai_context.h"
#include "game/ai/planning/ai_orders.h"
#include "game/ai/designs/design_types.h"
#include "game/ai/fleets/fleet_orders.h"
#include "game/ai/fleets/go_then_do.h"
#include "game/rules/rules.h"

namespace vastrel::game::ai {
namespace {

struct LoadingPass {
    MinisterArea area;
    DesignRole role;
    VehicleType units;
};

struct Source {
    Location place;
    std::int32_t design = -1;
};

// The empire's colonies that store units of the type, in slot order, with
// the design of the first such stack.
std::vector<Source> sourcesOf(AiContext const& context, VehicleType units) {
    std::vector<Source> sources;
    GameState const& state = context.state;
    for (Colony const& colony : context.ourColonies()) {
        UnitStack const* const stack = firstUnitsOfType(*context.rules, state, colony.cargo.units, units);
        Object const* const planet = stack != nullptr ? state.findObject(colony.planet) : nullptr;
        if (planet != nullptr) sources.push_back(Source{planet->location(), stack->design});
    }
    return sources;
}

void load(AiContext& context, LoadingPass const& pass) {
    if (!context.ministerOn(pass.area)) return;
    std::optional<std::vector<Source>> sources;
    for (VehicleId const id : context.ministerVehicles(pass.area)) {
        Vehicle const* const vehicle = context.state.findVehicle(id);
        // Any stack aboard, even an empty one, means it has been loaded.
        if (vehicle == nullptr || !vehicle->fleet.isNone() || !context.isVehicleIdle(*vehicle) ||
            !vehicle->cargo.units.empty() ||
            context.designInfo(vehicle->design).role != static_cast<std::int32_t>(pass.role))
            continue;
        if (!sources) sources = sourcesOf(context, pass.units);
        std::vector<std::uint32_t> const& jumps = context.jumpDistances(vehicle->location.system);
        Source const* nearest = nullptr;
        std::uint32_t fewest = kUnreachable;
        for (Source const& source : *sources) {
            auto const system = static_cast<std::size_t>(source.place.system.value);
            std::uint32_t const distance = system < jumps.size() ? jumps[system] : kUnreachable;
            if (distance >= fewest) continue;
            nearest = &source;
            fewest = distance;
        }
        if (nearest == nullptr) continue;
        Order loading = plainOrder(kOrderLoadCargo);
        loading.location = nearest->place;
        loading.design = nearest->design;
        loading.amount = -1;
        OrderList orders;
        if (vehicle->location != nearest->place) orders.push_back(moveToOrder(nearest->place));
        orders.push_back(loading);
        context.orderVehicle(id, std::move(orders), false);
    }
}

}  // namespace

void AiContext::planTroopLoading() {
    load(*this, LoadingPass{MinisterArea::Troops, DesignRole::TroopTransport, VehicleType::Troop});
}

void AiContext::planCarrierLoading() {
    // The drone carriers' pass asks for the vehicles afresh: carriers sent
    // in the first are no longer idle.
    load(*this, LoadingPass{MinisterArea::Carriers, DesignRole::Carrier, VehicleType::Fighter});
    load(*this, LoadingPass{MinisterArea::Carriers, DesignRole::DroneCarrier, VehicleType::Drone});
}

}  // namespace vastrel::game::ai
