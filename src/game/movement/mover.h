#pragma once
// The actor of one step as the order handlers see it, what asks for a step,
// and the record of one step taken.

#include "game/model/ids.h"
#include "game/model/location.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vastrel::game::movement {

struct Mover {
    std::vector<VehicleId> members;  // the living vehicles that move together
    std::vector<VehicleId> holders;  // the members whose orders are the mover's
    ObjectId colony;                 // a colony mover's object
    EmpireId empire;
    VehicleId actor;
    VehicleId leader;  // its location and orders stand for the mover
    FleetId fleet;
    bool group = false;  // a group selected for a live move
    bool gone = false;
    bool ordersCleared = false;

    [[nodiscard]] bool isColony() const noexcept { return colony.isSome(); }
};

// A vehicle, or the colony on an object.
struct ActorRef {
    VehicleId vehicle;
    ObjectId object;

    [[nodiscard]] static ActorRef ofVehicle(VehicleId id) noexcept { return ActorRef{id, ObjectId::none()}; }
    [[nodiscard]] static ActorRef ofColony(ObjectId id) noexcept { return ActorRef{VehicleId::none(), id}; }
};

// Order outcomes, as the dispatcher gives them.
inline constexpr int kOutcomeDone = 0;
inline constexpr int kOutcomeCarriedOut = 1;
inline constexpr int kOutcomeStays = 2;
inline constexpr int kOutcomeDropped = 3;
inline constexpr int kOutcomeCleared = 4;
inline constexpr int kOutcomeMovedOn = 5;
inline constexpr int kOutcomeArrived = 6;
inline constexpr int kOutcomeWaits = 7;
inline constexpr int kOutcomeOrdersChanged = 8;
inline constexpr int kOutcomeGone = 9;

// Step codes of a move (those a step itself gives).
inline constexpr int kStepThere = 0;
inline constexpr int kStepMoved = 1;
inline constexpr int kStepArrived = 2;
inline constexpr int kStepWait = 3;
inline constexpr int kStepNoRoute = 4;
inline constexpr int kStepCannotMove = 5;
inline constexpr int kStepYardBuilding = 6;
inline constexpr int kStepGone = 7;
inline constexpr int kStepBlocked = 8;
inline constexpr int kStepOrdersCleared = 9;
inline constexpr int kStepBeforeEnemies = 10;
inline constexpr int kStepFighterAtWarpPoint = 11;

// The outcomes after which an actor goes on to its next order in the same step.
[[nodiscard]] constexpr bool goesOn(int outcome) noexcept {
    return outcome == 0 || outcome == 1 || outcome == 3 || outcome == 6;
}

struct StepOutcome {
    bool attempted = false;
    int outcome = 0;
};

// One step a mover took: appended when it enters a sector.
struct StepEntry {
    std::vector<VehicleId> vehicles;
    std::vector<VehicleId> holders;
    EmpireId empire;
    Location location;
    std::string moverName;
    bool keepsOrders = false;  // moved under an Attack or Seek order
};

}  // namespace vastrel::game::movement
