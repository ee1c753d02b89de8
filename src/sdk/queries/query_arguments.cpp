/*
 * Turns the ids a query has read into pointers into the perspective's state, or into an error that
 * carries the field at fault. Both resolvers look a record up first and then ask actsFor about the
 * owner it stores. The results own nothing, so they must not outlive that state.
 */
#include "sdk/queries/query_arguments.h"

#include "game/model/colony.h"
#include "game/model/game_state.h"

#include <fmt/format.h>

#include <cstddef>
#include <cstdint>

namespace vastrel::sdk {

CodecError notAQuery(std::string_view name) { return CodecError{"", fmt::format("'{}' is not a query", name)}; }

// A whole perspective passes for every owner, unowned records included.
bool actsFor(Perspective const& perspective, game::EmpireId owner) noexcept {
    if (perspective.options().whole) return true;
    // A spectator's id is all bits set, as is an unowned record's owner:
    // only a real empire owns anything.
    return perspective.ownEmpire() != nullptr && static_cast<std::uint32_t>(owner.value) == perspective.empire();
}

Decoded<ResolvedVehicle> resolveVehicleOrFleet(Perspective const& perspective, game::VehicleId vehicle,
                                               game::FleetId fleet, bool required) {
    using Result = Decoded<ResolvedVehicle>;
    game::GameState const& state = perspective.state();
    if (vehicle.isSome()) {
        game::Vehicle const* found = state.findVehicle(vehicle);
        if (found == nullptr) return Result::failure({"vehicle", "no such vehicle in view"});
        if (!actsFor(perspective, found->owner)) return Result::failure({"vehicle", "not one of our vehicles"});
        // The fleet stays null even if the vehicle belongs to one; a caller that cares looks at
        // the vehicle's own fleet id, as routeOptionsOf does.
        return Result::success({found, nullptr});
    }
    if (fleet.isNone()) {
        if (required) return Result::failure({"vehicle", "missing: name a vehicle or a fleet"});
        return Result::success({});
    }
    game::Fleet const* found = state.fleet(fleet);
    if (found == nullptr) return Result::failure({"fleet", "no such fleet in view"});
    if (!actsFor(perspective, found->owner)) return Result::failure({"fleet", "not one of our fleets"});
    game::Vehicle const* leader = state.fleetLeader(*found);
    // Refused here so that a set fleet always comes with a set vehicle, which callers dereference
    // without a test.
    if (leader == nullptr) return Result::failure({"fleet", "the fleet has no member at its location"});
    return Result::success({leader, found});
}

Decoded<ResolvedQueueHolder> resolveQueueHolder(Perspective const& perspective, game::ObjectId planet,
                                                game::VehicleId vehicle) {
    using Result = Decoded<ResolvedQueueHolder>;
    // Equal flags mean both ids or neither were given; the path is empty because no single field
    // is to blame.
    if (planet.isSome() == vehicle.isSome()) return Result::failure({"", "name either a planet or a vehicle"});
    game::GameState const& state = perspective.state();
    if (vehicle.isSome()) {
        // Out of view and not ours read the same: a script learns nothing
        // of what it does not see from asking about its queue.
        game::Vehicle const* found = state.findVehicle(vehicle);
        if (found == nullptr || !actsFor(perspective, found->owner))
            return Result::failure({"vehicle", "not one of our vehicles"});
        // The unused id is set to none, which is how holderOwner tells a vehicle from a colony.
        return Result::success({game::QueueTarget{game::ObjectId::none(), vehicle}, &found->queue});
    }
    // Ids past the signed range are negative here and name no slot.
    auto const slot = static_cast<std::uint32_t>(planet.value);
    // The tests must keep this order: the bound guards the index, and has_value guards the owner.
    // A planet value of -1 becomes 4294967295 as a slot and fails the bound.
    if (slot >= state.colonies.size() || !state.colonies[slot].has_value() ||
        !actsFor(perspective, state.colonies[slot]->owner))
        return Result::failure({"planet", "not one of our colonies"});
    return Result::success({game::QueueTarget{planet, game::VehicleId::none()}, &state.colonies[slot]->queue});
}

}  // namespace vastrel::sdk
