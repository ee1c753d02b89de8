// Carriers and planets putting fighters and drones into the battle under
// their strategy, within what they may launch a round; the counts of
// satellites and mines the tactical battle holds against its limits.

#include "game/battle/battle.h"
#include "game/battle/battle_detail.h"
#include "game/combat/combat.h"
#include "game/model/game_state.h"
#include "game/numbers/saturating.h"
#include "game/rules/rules.h"

#include "datafile/names.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace vastrel::game::combat {
namespace {

// Works out how many units a piece may still put out, launches fighters and drones from its cargo
// stack by stack, and totals satellites and mines for one side. A launch runs from the cheap check
// for something aboard, through the capacity left over from earlier launches, to the stacks in
// cargo order. Every batch that goes out is taken from its stack, added to the piece's launched
// counts and recorded as an order, so a later call in the same turn starts from what is left.
constexpr std::int32_t kPlanetLaunchesPerKind = 100;
// Stands for "unbounded" in the minimums below; it is only compared or reduced, so it cannot
// overflow.
constexpr std::int64_t kNoLimit = std::numeric_limits<std::int64_t>::max();

VehicleType designHullType(Battle const& battle, std::int32_t design) {
    Design const* const found = detail::designAt(*battle.state, design);
    // An unknown design or hull counts as a Ship, which no launch path accepts, so such a stack
    // stays aboard.
    if (found == nullptr) return VehicleType::Ship;
    Hull const* const hull = battle.rules->vehicleSize(static_cast<std::uint32_t>(found->hull));
    return hull != nullptr ? hull->vehicleType : VehicleType::Ship;
}

std::int64_t limitOrNone(std::int32_t value) noexcept { return value > 0 ? value : kNoLimit; }

// Drones still wanted: enough for every hostile vehicle in the battle,
// less the side's drones already out.
std::int64_t dronesWanted(Battle const& battle, EmpireId owner, std::int32_t perTarget) {
    if (perTarget <= 0) return kNoLimit;
    std::int64_t enemies = 0;
    std::int64_t out = 0;
    for (std::size_t i = 0; i < battle.pieces.size(); ++i) {
        Piece const& piece = battle.pieces[i];
        if (!battle.isOnMap(static_cast<std::int32_t>(i))) continue;
        // Each hostile vehicle piece counts once, and planets and unit groups not at all.
        if (piece.kind == PieceKind::Vehicle && piece.owner.isSome() && battle.state->hostileEitherWay(owner, piece.owner))
            ++enemies;
        if (piece.kind == PieceKind::UnitGroup && piece.vehicleType == VehicleType::Drone && piece.owner == owner)
            out = saturatingAdd(out, std::max(piece.count, 0));
    }
    // With 3 enemies, 4 drones per target and 5 already out, 3 * 4 - 5 = 7 are still wanted; with
    // 15 out the answer is 0, not -3.
    return std::max<std::int64_t>(0, saturatingAdd(saturatingMultiply(enemies, perTarget), -out));
}

}  // namespace

// What the piece may still launch of each kind, indexed by the kLaunched constants. Pieces off the
// map, mothballed, or neither vehicle nor planet get zeros.
std::array<std::int32_t, 4> launchCapacity(Battle const& battle, std::int32_t index) {
    std::array<std::int32_t, 4> capacity{};
    if (!battle.isOnMap(index)) return capacity;
    Piece const& piece = battle.pieces[static_cast<std::size_t>(index)];
    if (piece.mothballed != 0) return capacity;
    if (piece.kind == PieceKind::Vehicle) {
        // The order must match the kLaunched constants (fighters, satellites, drones, mines),
        // because a slot here is also the index into Piece::launched.
        static constexpr std::array<AbilityType, 4> kinds = {AbilityType::LaunchRecoverFighters,
                                                             AbilityType::LaunchRecoverSatellites,
                                                             AbilityType::LaunchDrones, AbilityType::LayMines};
        for (std::size_t slot = 0; slot < kinds.size(); ++slot)
            capacity[slot] = clampTo32(battle.rules->vehicleAbilitySum(*battle.state, piece.vehicle, kinds[slot]));
    } else if (piece.kind == PieceKind::Planet) {
        capacity.fill(kPlanetLaunchesPerKind);
    }
    // A planet that has put out 30 fighters has 100 - 30 = 70 left. The floor keeps the answer at
    // 0 when more has gone out than the present ability allows.
    for (std::size_t slot = 0; slot < capacity.size(); ++slot)
        capacity[slot] = std::max(0, clampTo32(std::int64_t{capacity[slot]} - piece.launched[slot]));
    return capacity;
}

// Looks for a non-empty stack of fighters or drones; satellites and mines aboard do not count, as
// launchFromPiece never launches them. The answer ignores capacity, so true does not promise a
// launch.
bool Battle::hasUnitsToLaunch(std::int32_t index) const {
    if (!isOnMap(index)) return false;
    Piece const& piece = pieces[static_cast<std::size_t>(index)];
    if (piece.mothballed != 0 || (piece.kind != PieceKind::Vehicle && piece.kind != PieceKind::Planet) ||
        piece.vehicle.cargo.units.empty())
        return false;
    return std::any_of(piece.vehicle.cargo.units.begin(), piece.vehicle.cargo.units.end(),
                       [&](UnitStack const& stack) {
                           if (stack.count <= 0) return false;
                           VehicleType const type = designHullType(*this, stack.design);
                           return type == VehicleType::Drone || type == VehicleType::Fighter;
                       });
}

// Returns the number of units launched. actInOrder takes an answer below 1 to mean the piece need
// not be asked again until another act succeeds.
std::int32_t Battle::launchFromPiece(std::int32_t index) {
    // Every piece is asked again after each action of its side: one with
    // nothing left aboard to launch answers without its capacity.
    if (!hasUnitsToLaunch(index)) return 0;
    std::array<std::int32_t, 4> const capacity = launchCapacity(*this, index);
    std::int64_t fighters = capacity[kLaunchedFighters];
    std::int64_t drones = capacity[kLaunchedDrones];
    if (fighters + drones == 0) return 0;
    CombatStrategy const strategy = strategyInForce(index);
    std::int64_t const groupAmount = limitOrNone(strategy.fightersLaunchGroupAmount);
    std::int32_t const perTarget = strategy.dronesPerTarget;
    // Counted over the whole battle, so only once a drone stack is met.
    std::optional<std::int64_t> wantedOnce;

    std::int64_t total = 0;
    // Launches add pieces: the launcher is looked up again after each one.
    auto launcher = [&]() -> Piece& { return pieces[static_cast<std::size_t>(index)]; };
    for (std::size_t s = 0; s < launcher().vehicle.cargo.units.size(); ++s) {
        // A copy, since a reference into the cargo would dangle once a launch grows the piece
        // list. Its count goes stale, so the loops below read the live one.
        UnitStack const stack = launcher().vehicle.cargo.units[s];
        if (stack.count <= 0) continue;
        VehicleType const type = designHullType(*this, stack.design);
        if (type == VehicleType::Drone) {
            Design const* const design = detail::designAt(*state, stack.design);
            // The drones wanted are reckoned from hostile vehicles alone, so under a per-target
            // limit these designs are held back; without a limit they launch like the others.
            if (perTarget > 0 && design != nullptr && datafile::sameName(design->design_type, "Anti-Planet Drone"))
                continue;
            if (!wantedOnce) wantedOnce = dronesWanted(*this, launcher().owner, perTarget);
            // Shared by all the drone stacks of this call and lowered after each batch, which
            // spares a second count of the battle.
            std::int64_t& wanted = *wantedOnce;
            bool refused = false;
            while (!refused && wanted > 0 && drones > 0 && launcher().vehicle.cargo.units[s].count > 0) {
                // With 4 per target, 7 wanted, capacity 10 and 6 in the stack, the first batch is
                // 4; then 3 are wanted and 2 remain, so the second is 2 and leaves 1 wanted for
                // the next stack.
                std::int64_t const batch = std::min({limitOrNone(perTarget), wanted, drones,
                                                     std::int64_t{launcher().vehicle.cargo.units[s].count}});
                std::int32_t out = 0;
                // Drones go out one to a call, yet the batch is recorded as one order. A refusal
                // midway still books those already out before the outer loop ends.
                while (out < batch) {
                    if (launchUnits(index, stack.design, 1) < 0) {
                        refused = true;
                        break;
                    }
                    ++out;
                }
                if (out == 0) break;
                recordLaunchOrder(index, stack.design, out);
                Piece& from = launcher();
                from.vehicle.cargo.units[s].count -= out;
                from.launched[kLaunchedDrones] = clampTo32(std::int64_t{from.launched[kLaunchedDrones]} + out);
                drones -= out;
                wanted -= out;
                total += out;
            }
        } else if (type == VehicleType::Fighter) {
            while (fighters > 0 && launcher().vehicle.cargo.units[s].count > 0) {
                // Groups of 5 with capacity 12 and 20 aboard go out as 5, 5 and 2. The stack's own
                // count bounds the batch, so the cast loses nothing.
                auto const batch = static_cast<std::int32_t>(
                    std::min({groupAmount, fighters, std::int64_t{launcher().vehicle.cargo.units[s].count}}));
                // A refusal gives up this stack only; later stacks are still tried with the
                // capacity left.
                if (launchUnits(index, stack.design, batch) < 0) break;
                recordLaunchOrder(index, stack.design, batch);
                Piece& from = launcher();
                from.vehicle.cargo.units[s].count -= batch;
                from.launched[kLaunchedFighters] = clampTo32(std::int64_t{from.launched[kLaunchedFighters]} + batch);
                fighters -= batch;
                total += batch;
            }
        }
    }
    // Done once after all the stacks, and only if the cargo changed.
    if (total > 0) refreshCombatFigures(index);
    return clampTo32(total);
}

// The index into Piece::launched for a design's kind, or -1 for an unknown design or one that is
// not a launched kind.
std::int32_t Battle::launchSlotOfDesign(std::int32_t design) const {
    if (detail::designAt(*state, design) == nullptr) return -1;
    switch (designHullType(*this, design)) {
    case VehicleType::Fighter: return static_cast<std::int32_t>(kLaunchedFighters);
    case VehicleType::Satellite: return static_cast<std::int32_t>(kLaunchedSatellites);
    case VehicleType::Drone: return static_cast<std::int32_t>(kLaunchedDrones);
    case VehicleType::Mine: return static_cast<std::int32_t>(kLaunchedMines);
    default: return -1;
    }
}

// Adds up units, not groups: two groups of 3 and 5 on the map give 8.
std::int64_t Battle::satellitesInBattle(EmpireId side) const {
    std::int64_t total = 0;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        Piece const& piece = pieces[i];
        if (piece.kind == PieceKind::UnitGroup && piece.vehicleType == VehicleType::Satellite && piece.owner == side &&
            isOnMap(static_cast<std::int32_t>(i)))
            total = saturatingAdd(total, std::max(piece.count, 0));
    }
    return total;
}

// Unlike satellites, mines are counted from the game state's vehicles at the battle's location,
// not from the pieces, so a mine stack counts whether or not a piece stands for it.
std::int64_t Battle::minesInSector(EmpireId side) const {
    std::int64_t total = 0;
    for (Vehicle const& vehicle : state->vehicles) {
        if (vehicle.owner != side || vehicle.count <= 0 || vehicle.location != location) continue;
        if (rules->vehicleType(*state, vehicle) == VehicleType::Mine) total = saturatingAdd(total, vehicle.count);
    }
    return total;
}

}  // namespace vastrel::game::combat
