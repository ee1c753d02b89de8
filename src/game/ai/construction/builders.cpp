/*
 * Gathers an empire's colonies and yard vehicles into one ordered list of builders, and tells
 * whether a given builder can take work. The slot lists come from AiContext and are copied into
 * OwnRecords, which a caller can keep and pass back in to save gathering them again. Listing a
 * vehicle looks only at its design, while builderCanBuild asks the rules about the vehicle itself,
 * so a listed builder may still be turned down.
 */
#include "game/ai/construction/builders.h"

#include "game/ai/planning/ai_context.h"
#include "game/rules/rules.h"

#include <algorithm>

namespace vastrel::game::ai {

OwnRecords ownRecords(AiContext const& context) {
    std::span<std::uint32_t const> const vehicles = context.ourVehicleSlots();
    return OwnRecords{{vehicles.begin(), vehicles.end()}, ownColonies(context)};
}

std::vector<std::uint32_t> ownColonies(AiContext const& context) {
    std::span<std::uint32_t const> const slots = context.ourColonySlots();
    return {slots.begin(), slots.end()};
}

std::vector<Builder> builders(AiContext& context) { return builders(context, ownRecords(context)); }

std::vector<Builder> builders(AiContext& context, OwnRecords const& own) {
    GameState const& state = context.state;
    struct Keyed {
        Builder builder;
        std::int32_t slot;
    };
    std::vector<Keyed> keyed;
    for (std::uint32_t const at : own.colonies) {
        Colony const& colony = *state.colonies[at];
        Object const* const planet = state.findObject(colony.planet);
        // Without its planet a colony has neither a location nor a slot to sort by, so it is left
        // out.
        if (planet == nullptr) continue;
        keyed.push_back({Builder{QueueTarget{colony.planet, VehicleId::none()}, planet->location()}, slotOf(*planet)});
    }
    for (std::uint32_t const at : own.vehicles) {
        Vehicle const& vehicle = state.vehicles[at];
        if (!vehicle.isAlive() || !context.designInfo(vehicle.design).stats.hasSpaceYard) continue;
        keyed.push_back({Builder{QueueTarget{ObjectId::none(), vehicle.id}, vehicle.location}, slotOf(vehicle)});
    }
    // The order matters to callers: the base rule takes the first colony with room, so another
    // order would put bases elsewhere. The slot serves only this sort and is dropped afterwards.
    std::stable_sort(keyed.begin(), keyed.end(), [](Keyed const& a, Keyed const& b) {
        if (a.builder.location.system != b.builder.location.system)
            return a.builder.location.system.value < b.builder.location.system.value;
        if (a.builder.target.isColony() != b.builder.target.isColony()) return a.builder.target.isColony();
        return a.slot < b.slot;
    });
    std::vector<Builder> result;
    result.reserve(keyed.size());
    for (Keyed const& each : keyed) result.push_back(each.builder);
    return result;
}

bool AiContext::builderCanBuild(Builder const& builder) const {
    if (builder.target.isColony()) {
        Colony const* const colony = state.findColony(builder.target.planet);
        return colony != nullptr && rules->colonyCanBuild(*colony);
    }
    Vehicle const* const vehicle = state.findVehicle(builder.target.vehicle);
    // A cloaked vehicle can't build, even with a working yard.
    return vehicle != nullptr && vehicle->status != kVehicleCloaked && rules->hasSpaceYard(state, *vehicle);
}

}  // namespace vastrel::game::ai
