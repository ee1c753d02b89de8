#pragma once
// A small game made ready for intelligence projects against the other
// empire: the two met and at peace, our technology high enough for the
// sample projects, and our ships in their home system, explored, so that
// their planets there are in sight.
#include "client/sample_game.h"
#include "game/model/empire.h"
#include "game/model/game_state.h"
#include "game/rules/rules.h"

#include <cstdint>

namespace vastrel::client::classic::testing {

inline void meetAtTheirHome(game::Rules const& rules, game::GameState& state, game::EmpireId us, game::EmpireId them,
                            std::int32_t techLevel = 2) {
    for (game::Empire& each : state.empires) {
        if (each.id != us && each.id != them) continue;
        game::Relation& toward = each.relations[static_cast<std::size_t>((each.id == us ? them : us).value)];
        toward.contact = 1;
        toward.treaty = static_cast<std::uint8_t>(game::Treaty::NonAggression);
    }
    state.findEmpire(us)->research.tech_levels.assign(rules.techAreas.size(), techLevel);
    game::ObjectId const home = firstColonyOf(state, them);
    if (home.isNone()) return;
    game::Location at;
    for (game::Vehicle const& vehicle : state.vehicles) {
        if (vehicle.owner == them) at = vehicle.location;
    }
    at.system = state.findObject(home)->system;
    for (game::Vehicle& vehicle : state.vehicles) {
        if (vehicle.owner == us) vehicle.location = at;
    }
    state.findEmpire(us)->knowledge.markExplored(at.system, state.galaxy.systems.list().size());
}

}  // namespace vastrel::client::classic::testing
