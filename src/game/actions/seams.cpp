// The seams forward to the rules of research, supply and movement.

#include "game/actions/seams.h"

#include "game/turn/report_helpers.h"
#include "game/turn/turn_context.h"

#include "core/format.h"
#include "game/abilities/ability.h"
#include "game/abilities/ability_totals.h"
#include "game/rules/rules.h"

#include <algorithm>
#include <limits>

namespace vastrel::game::seams {

void learnByAnalysis(Rules const& rules, GameState& state, EmpireId empire, std::uint32_t area) {
    // The Analyze command runs outside a turn: no rules hooks.
    TurnContext context(rules, state);
    context.analyseTech(empire, area);
}

bool canSelfDestruct(Rules const& rules, GameState const& state, Vehicle const& vehicle) {
    return rules.canSelfDestruct(state, vehicle);
}

bool resupplyAt(Rules const& rules, GameState const& state, EmpireId empire, Location const& location) {
    return rules.resupplyAt(state, empire, location);
}

std::string locationText(Galaxy const& galaxy, Location const& location) {
    return game::locationText(galaxy.systems, location);
}

}  // namespace vastrel::game::seams
