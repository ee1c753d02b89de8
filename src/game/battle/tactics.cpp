// The computer's choices behind a piece's movement strategy: the planet,
// ship or piece a troop carrier, boarding party or rammer goes for (the
// square farthest from danger is safe_square.cpp's).

#include "game/battle/battle.h"
#include "game/combat/combat.h"
#include "game/model/game_state.h"
#include "game/rules/rules.h"

#include <algorithm>
#include <cstdlib>
#include <cstdint>

namespace vastrel::game::combat {
namespace {

constexpr std::uint8_t kAttackOrderKind = 2;

// The larger of the two axis gaps, so a diagonal step counts as one: (2, 3) to (7, 1) gives max(5,
// 2) = 5.
std::int64_t chebyshev(std::int64_t ax, std::int64_t ay, std::int64_t bx, std::int64_t by) noexcept {
    return std::max(std::llabs(ax - bx), std::llabs(ay - by));
}

}  // namespace

// One pass over the pieces keeps two answers, the planet an attack order names and the most
// populous one; the ordered one wins however few live there. The result is an index into pieces,
// or -1 when no live hostile planet is found.
std::int32_t Battle::landingTarget(std::int32_t index) const {
    Piece const& lander = pieces.at(static_cast<std::size_t>(index));
    if (lander.owner.isNone()) return -1;
    std::int32_t ordered = -1;
    std::int32_t largest = -1;
    // Below any empty planet's sum of 0, so a planet without population can still be chosen.
    std::int64_t largestPopulation = -1;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        Piece const& planet = pieces[i];
        if (planet.alive == 0 || planet.kind != PieceKind::Planet || planet.owner.isNone() ||
            planet.owner == lander.owner || !state->hostileEitherWay(lander.owner, planet.owner))
            continue;
        auto const candidate = static_cast<std::int32_t>(i);
        // The walk goes on after a match, so with ordered planets at 3 and 8 the result is 8.
        if (std::any_of(lander.vehicle.orders.begin(), lander.vehicle.orders.end(), [&](Order const& order) {
                return order.kind == kAttackOrderKind && order.object == planet.objectId.value;
            }))
            ordered = candidate;
        std::int64_t population = 0;
        for (PopulationGroup const& group : planet.population) population += group.amount;
        // Strictly greater: of equally populous planets the first in the list stays.
        if (population > largestPopulation) {
            largestPopulation = population;
            largest = candidate;
        }
    }
    return ordered >= 0 ? ordered : largest;
}

namespace {

// The enemy vehicle with the latest hull, then the nearest, then the first.
template <typename Eligible>
std::int32_t largestHullTarget(Battle const& battle, std::int32_t index, Eligible eligible) {
    // Unchecked access: the index must be valid, which both callers ensure by reading the same
    // piece through at() first.
    Piece const& hunter = battle.pieces[static_cast<std::size_t>(index)];
    if (hunter.owner.isNone()) return -1;
    std::int32_t best = -1;
    std::int32_t bestHull = 0;
    std::int64_t bestDistance = 0;
    for (std::size_t i = 0; i < battle.pieces.size(); ++i) {
        Piece const& prey = battle.pieces[i];
        auto const candidate = static_cast<std::int32_t>(i);
        // The caller's test comes last, so it is asked only about live hostile vehicles.
        if (prey.alive == 0 || prey.kind != PieceKind::Vehicle || prey.owner.isNone() || prey.owner == hunter.owner ||
            !battle.state->hostileEitherWay(hunter.owner, prey.owner) || !eligible(candidate))
            continue;
        std::int32_t const hull = battle.hullOf(candidate);
        std::int64_t const distance = chebyshev(hunter.x, hunter.y, prey.x, prey.y);
        // While best is -1 the first eligible vehicle is taken whatever its hull. Hulls 3, 5, 5 at
        // distances 2, 9, 4 then pick the second by hull and the third by distance.
        if (best < 0 || hull > bestHull || (hull == bestHull && distance < bestDistance)) {
            best = candidate;
            bestHull = hull;
            bestDistance = distance;
        }
    }
    return best;
}

}  // namespace

std::int32_t Battle::boardingTarget(std::int32_t index) const {
    std::int64_t const attack = rules->vehicleAbilitySum(*state, pieces.at(static_cast<std::size_t>(index)).vehicle,
                                                         AbilityType::BoardingAttack);
    return largestHullTarget(*this, index, [&](std::int32_t candidate) {
        // The strength must be strictly below the attack: against 40, a defender of 39 qualifies
        // and one of 40 does not.
        return pieces[static_cast<std::size_t>(candidate)].shields == 0 && boardingStrength(candidate) < attack;
    });
}

std::int32_t Battle::ramTarget(std::int32_t index) const {
    Piece const& rammer = pieces.at(static_cast<std::size_t>(index));
    if (rammer.kind == PieceKind::UnitGroup && rammer.vehicleType == VehicleType::Drone) {
        std::int32_t const target = rammer.droneTarget;
        // The bounds are tested before isOnMap gets the index. A drone group whose target fails
        // here gets -1 and does not fall back to the hull search.
        if (target < 0 || static_cast<std::size_t>(target) >= pieces.size() || !isOnMap(target)) return -1;
        return target;
    }
    return largestHullTarget(*this, index, [](std::int32_t) { return true; });
}

}  // namespace vastrel::game::combat
