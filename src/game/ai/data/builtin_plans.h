#pragma once
// The built-in lists of the construction and colony-type sections: what a
// race plays with when its files give none.

#include "game/ai/data/ai_plans.h"

#include <vector>

namespace vastrel::game::ai {

// One plan per colony type, every state.
[[nodiscard]] std::vector<FacilityPlan> builtInFacilityPlans();
// Five plans by state; in Attack the fourth applies, being the last that
// holds it.
[[nodiscard]] std::vector<VehiclePlan> builtInVehiclePlans();
[[nodiscard]] std::vector<PlanetTypePlan> builtInPlanetTypes();

}  // namespace vastrel::game::ai
