#pragma once
// Ancient ruins on a planet: what the first colonists who find them learn,
// and the taking of abilities off a space object once they are used up.

#include "game/abilities/ability.h"
#include "game/model/galaxy.h"
#include "game/model/ids.h"

namespace vastrel::game {

struct TurnContext;

// Erases every ability of the object that names this type, keeping the
// others in their order.
void removeAbilitiesOfType(Object& object, AbilityType type);

namespace colonies {

// The ruins of the planet, for the empire that has just colonised it:
// "Ancient Ruins" grant random advances (at most 1,000) and are used up;
// otherwise "Ancient Ruins Unique" open their unique area, raise each of its
// areas by a level and are used up. Nothing on a planet without ruins.
void discoverRuins(TurnContext& context, EmpireId empire, ObjectId planet);

}  // namespace colonies
}  // namespace vastrel::game
