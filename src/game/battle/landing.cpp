// Whether a piece can put troops down on an enemy planet now, and which
// planet that would be.

#include "game/battle/battle.h"
#include "game/combat/combat.h"
#include "game/rules/rules.h"

#include <algorithm>

namespace vastrel::game::combat {

// Scans the pieces for a planet to land on, then runs through the reasons to refuse.
// landingProblem takes its target from adjacentEnemyPlanet, whose -1 covers a bad index as well as
// no planet in reach, so the index is known to be good before pieces is read with it. An empty
// string means the landing may go ahead; any text is a refusal. Neither function changes the
// battle.
std::int32_t Battle::adjacentEnemyPlanet(std::int32_t index) const noexcept {
    if (index < 0 || static_cast<std::size_t>(index) >= pieces.size()) return -1;
    EmpireId const owner = pieces[static_cast<std::size_t>(index)].owner;
    std::int32_t found = -1;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        Piece const& planet = pieces[i];
        if (planet.alive == 0 || planet.kind != PieceKind::Planet || planet.holder().isNone() || planet.owner == owner)
            continue;
        // The scan doesn't stop at a match: with planets 3 and 7 both in reach, 7 is the answer.
        if (gapDistance(index, static_cast<std::int32_t>(i)) < 2) found = static_cast<std::int32_t>(i);
    }
    return found;
}

std::string landingProblem(Battle const& battle, std::int32_t index) {
    std::int32_t const target = battle.adjacentEnemyPlanet(index);
    if (target < 0) return "No colony of another empire is adjacent.";
    Piece const& lander = battle.pieces[static_cast<std::size_t>(index)];
    Piece const& planet = battle.pieces[static_cast<std::size_t>(target)];
    auto const hasUnits = [](UnitStack const& stack) { return stack.count > 0; };
    // Troops of the lander's own empire don't block it, so a second landing can reinforce the
    // first.
    if (planet.invader.isSome() && planet.invader != lander.owner &&
        std::any_of(planet.landedTroops.begin(), planet.landedTroops.end(), hasUnits))
        return "Another empire's troops are already there.";
    if (lander.kind == PieceKind::Vehicle || lander.kind == PieceKind::Planet) {
        UnitStacks const& cargo = lander.vehicle.cargo.units;
        if (std::any_of(cargo.begin(), cargo.end(), hasUnits)) {
            bool const troops = std::any_of(cargo.begin(), cargo.end(), [&](UnitStack const& stack) {
                return stack.count > 0 && battle.rules->isTroopDesign(*battle.state, stack.design);
            });
            // Units are aboard, but none of a troop design.
            return troops ? std::string() : std::string("(refused without a message)");
        }
    }
    return "It carries no troops.";
}

}  // namespace vastrel::game::combat
