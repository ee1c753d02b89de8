// Whether a ship is fit to serve in a fleet.

#include "game/ai/planning/ai_context.h"
#include "game/ai/designs/design_types.h"
#include "game/ai/situation/measures.h"
#include "game/ai/planning/plan_constants.h"
#include "game/ai/planning/planner_seams.h"
#include "game/abilities/ability_totals.h"
#include "game/numbers/extended.h"
#include "game/rules/rules.h"

namespace vastrel::game::ai {

// Turns a vehicle away at the first test it fails: a role outside the fleet roles, too many broken
// parts, no control, or weapons that add up to no strength. The planner asks it about a fleet's
// lead, recruits and founders, so one failing answer can also cost a fleet its existence.
bool AiContext::unfitForFleet(Vehicle const& vehicle) {
    DesignInfo const& info = designInfo(vehicle.design);
    if (!isFleetRole(info.role)) return true;
    // A design index outside the list counts as zero entries, so the allowance is 0 and one broken
    // part is enough.
    std::size_t const entries = vehicle.design >= 0 && static_cast<std::size_t>(vehicle.design) < state.designs.size()
                                    ? state.designs[static_cast<std::size_t>(vehicle.design)].entries.size()
                                    : 0;
    // Warships may fight with more of their parts broken than the others.
    bool const warship = info.role == static_cast<std::int32_t>(DesignRole::AttackShip) ||
                         info.role == static_cast<std::int32_t>(DesignRole::DefenseShip);
    // With 10 entries a warship is allowed 3 broken parts, and another role 2, since 2.5 rounds to
    // the even number; a ship exactly at the allowance passes.
    std::int64_t const allowed = Extended::roundHalfEven(Extended::fromInteger(static_cast<std::int64_t>(entries)) *
                                                         (warship ? kThreeTenths : kOneQuarter));
    if (brokenComponents(*rules, state, vehicle) > allowed) return true;
    if (lacksControl(vehicle)) return true;
    // Ships whose design has no weapons, such as unarmed transports, skip the strength test.
    return info.stats.weapons > 0 && plannerSeams().vehicleStrength(*rules, state, vehicle) == 0;
}

}  // namespace vastrel::game::ai
