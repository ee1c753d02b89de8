#pragma once
// One actor carrying out its orders: the actor step, the day step of the
// simultaneous phase and the actor run of a live move.

#include "game/movement/movement_context.h"
#include "game/movement/mover.h"

#include <cstdint>
#include <vector>

namespace vastrel::game::movement {

// A fleet's vehicle that GameState::fleetMembers lists: alive, in the fleet
// and at its location.
[[nodiscard]] inline bool isPresentMember(Vehicle const* vehicle, Fleet const& fleet) noexcept {
    return vehicle != nullptr && vehicle->count > 0 && vehicle->fleet == fleet.id &&
           vehicle->location == fleet.location;
}

// GameState::fleetMembers, with room for the whole fleet made at once: a
// fleet's actor takes the list at every step.
[[nodiscard]] std::vector<VehicleId> presentFleetMembers(GameState const& state, Fleet const& fleet);
// The same into `present`, which keeps its room.
void listPresentFleetMembers(GameState const& state, Fleet const& fleet, std::vector<VehicleId>& present);

// Carries out the actor's current orders until one makes it stop for this
// step (at most 21 attempts). `out` receives the mover after the last attempt.
StepOutcome actorStep(MovementContext& context, ActorRef actor, Mover& out, std::int32_t* counter = nullptr);

// One day step of the simultaneous phase: the actor moves at most one sector
// and everyone's movement points are put back afterwards.
void takeStep(MovementContext& context, ActorRef actor);

// One actor's live move: steps until it stops, fighting the battles its
// entries into sectors start.
void runActor(MovementContext& context, ActorRef actor);

}  // namespace vastrel::game::movement
