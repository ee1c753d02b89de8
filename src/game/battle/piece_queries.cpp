// What the battle asks of its pieces: planet shields and hit points, group
// hit points, speed in squares per round, strategies, group leaders and
// formations, who decides for a side, boarding strength, experience and the
// unit stacks of a group's vehicle copy.

#include "game/battle/battle.h"
#include "game/battle/battle_detail.h"
#include "game/combat/combat.h"
#include "game/model/game_state.h"
#include "game/numbers/saturating.h"
#include "game/queries/detail/speed_gathering.h"
#include "game/rules/rules.h"

#include <algorithm>
#include <span>

namespace vastrel::game::combat {
namespace {

// Works out a piece's figures on demand from the piece, the game state and the rules, adding them
// up with saturating sums. Speeds and strategies are kept between calls: a speed memo holds the
// vehicle facts it was computed from and is used again while they still match, and a strategy is
// resolved on its first use. At the start of a round startRoundMovement renews speed and movement,
// then the combat figures. Lookups that find nothing answer with a neutral value such as 0, -1,
// null or the default strategy.
inline constexpr std::int64_t kMostShields = 1'000'000'000;

std::int64_t totalPopulation(PopulationGroups const& groups) noexcept {
    std::int64_t total = 0;
    for (PopulationGroup const& group : groups) total = saturatingAdd(total, group.amount);
    return total;
}

// Whether each entry of the design whose component holds one of `reads`
// works under both lists or under neither. The lists come as spans, so
// that where each keeps its entries is found once rather than at each read.
bool sameWorkingEntries(Rules const& rules, Design const& design, std::span<std::int32_t const> kept,
                        std::span<std::int32_t const> now, AbilityKinds const& reads) noexcept {
    // Only the design's entries are read, and one beyond a list works.
    std::size_t const entries = design.entries.size();
    // An entry works while its damage is below its structure. With structure 20, damage going from
    // 5 to 15 changes nothing, while 15 to 20 breaks the entry and differs. Entries whose
    // component holds none of the asked kinds are ignored, broken or not.
    auto const differs = [&](std::size_t i) {
        DesignEntry const& entry = design.entries[i];
        if (!rules.kindsOfComponent(static_cast<std::uint32_t>(entry.component)).holdsAnyOf(reads)) return false;
        std::int32_t const structure = rules.entryStructure(entry);
        return (i >= kept.size() || kept[i] < structure) != (i >= now.size() || now[i] < structure);
    };
    std::size_t const both = std::min({entries, kept.size(), now.size()});
    // Few entries change at a time: the equal ones are passed over first.
    for (std::size_t i = 0; i < both; ++i) {
        if (kept[i] != now[i] && differs(i)) return false;
    }
    for (std::size_t i = both; i < std::min(entries, std::max(kept.size(), now.size())); ++i) {
        if (differs(i)) return false;
    }
    return true;
}

}  // namespace

// Recomputes shield maximum, kind and current strength from population, facilities and the owner's
// modifier. With refill the shields jump to the maximum; without it they can only stay or drop, so
// shields shot away do not come back when the facilities are counted again.
void Battle::planetShields(std::int32_t index, bool refill) {
    Piece& piece = pieces.at(static_cast<std::size_t>(index));
    std::int64_t normal = 0;
    std::int64_t phased = 0;
    std::int64_t planetary = 0;
    // Generators need people to run them.
    if (totalPopulation(piece.population) > 0 && !piece.facilities.empty()) {
        PlanetFigureMemo const& figures = planetFiguresOf(index);
        normal = figures.normalShields;
        phased = figures.phasedShields;
        planetary = figures.planetShields;
    }
    std::int64_t total = saturatingAdd(saturatingAdd(normal, phased), planetary);
    auto const modifier = shieldModifiers.find(piece.owner);
    // The modifier strengthens shields that exist: a planet with a total of 0 gets nothing from
    // it, and a negative modifier is ignored.
    if (modifier != shieldModifiers.end() && total > 0 && modifier->second > 0) {
        total = saturatingAdd(total, modifier->second);
    }
    // Disruption comes off after the modifier. A total of 300 with modifier 50 and disruption 100
    // leaves 250; with disruption 400 the clamp gives 0. The upper bound keeps the result within
    // 32 bits.
    piece.shieldsMax =
        static_cast<std::int32_t>(std::clamp<std::int64_t>(saturatingAdd(total, -std::int64_t{shieldDisruption}), 0,
                                                           kMostShields));
    // Normal shields decide the kind wherever there are some; phased ones do so only without
    // normal and planetary shields. The kind follows the generators, so it can be set even when
    // disruption brings the maximum to 0.
    piece.shieldKind = normal > 0 ? kNormalShields : phased > 0 && planetary == 0 ? kPhasedShields : kNoShields;
    piece.shields = refill ? piece.shieldsMax : std::min(piece.shields, piece.shieldsMax);
}

// Sums the population and the units in the cargo, then takes off the damage already carried. With
// 10 damage per population, 50 people, 4 units of 30 hit points and 70 carried damage the result
// is 500 + 120 - 70 = 550. Excess damage gives 0, not a negative figure.
std::int64_t Battle::planetHitPoints(Piece const& piece) const {
    std::int64_t total = 0;
    for (PopulationGroup const& group : piece.population) {
        total = saturatingAdd(total, saturatingMultiply(group.amount, settings.damagePerPopulation));
    }
    for (UnitStack const& stack : piece.vehicle.cargo.units) {
        if (stack.count <= 0) continue;
        Design const* const design = detail::designAt(*state, stack.design);
        if (design == nullptr) continue;
        total = saturatingAdd(total, saturatingMultiply(rules->designHitPoints(*design), stack.count));
    }
    total = saturatingAdd(total, -piece.carriedDamage);
    return std::max<std::int64_t>(total, 0);
}

std::int64_t Battle::groupHitPoints(Piece const& piece) const {
    std::int64_t total = 0;
    for (UnitStack const& stack : piece.stacks) {
        if (stack.count <= 0) continue;
        Design const* const design = detail::designAt(*state, stack.design);
        if (design == nullptr) continue;
        total = saturatingAdd(total, saturatingMultiply(rules->designHitPoints(*design), stack.count));
    }
    return total;
}

void Battle::refreshTargetingFlags(std::int32_t index) {
    Piece& piece = pieces.at(static_cast<std::size_t>(index));
    if (piece.kind == PieceKind::Seeker || piece.kind == PieceKind::Obstacle) return;
    piece.hasWeapons = pieceHasWeapons(index) ? 1 : 0;
    piece.strength = pieceStrength(index);
    piece.targetKind = pieceTargetKind(index);
}

// Dead pieces, seekers and obstacles are passed over. movementLeft copies combatSpeed, so the
// speed must be set first, and the combat figures are refreshed once both are current.
void Battle::startRoundMovement(std::int32_t index) {
    Piece& piece = pieces.at(static_cast<std::size_t>(index));
    if (piece.alive == 0 || piece.kind == PieceKind::Seeker || piece.kind == PieceKind::Obstacle) return;
    piece.engaged.clear();
    piece.launched = {};
    piece.combatSpeed = combatSpeedOf(index);
    piece.movementLeft = piece.combatSpeed;
    refreshCombatFigures(index);
}

bool Battle::VehicleMemo::holds(Vehicle const& vehicle) const noexcept {
    return known && status == vehicle.status && design == vehicle.design && owner == vehicle.owner &&
           damage == vehicle.component_damage && stacks == vehicle.stacks;
}

void Battle::VehicleMemo::take(Vehicle const& vehicle) {
    known = true;
    status = vehicle.status;
    design = vehicle.design;
    owner = vehicle.owner;
    damage = vehicle.component_damage;
    stacks = vehicle.stacks;
    damageStamp = 0;
}

// Tells whether a figure that reads only the given ability kinds is still valid. Status, design,
// owner and stacks must match exactly; damage may differ as long as the same relevant entries
// work. reads must name every kind the figure depends on, or a stale figure would be kept.
bool Battle::VehicleMemo::holdsChanged(Rules const& rules, GameState const& state, Vehicle const& vehicle,
                                       std::uint32_t stamp, AbilityKinds const& reads) noexcept {
    if (!known || status != vehicle.status || design != vehicle.design || owner != vehicle.owner ||
        stacks != vehicle.stacks)
        return false;
    // A piece never stamped (0) may have had its list written without a
    // stamp: its list is compared, and kept under no stamp.
    if (stamp != 0 && stamp == damageStamp) return true;
    // A list written again as it was (armor that could not grow back) is
    // settled by one comparison.
    if (damage != vehicle.component_damage) {
        Design const* const own = detail::designAt(state, design);
        if (own == nullptr || !sameWorkingEntries(rules, *own, damage, vehicle.component_damage, reads)) return false;
    }
    // Only the stamp moves on. The kept damage stays the list the figure was computed from, and
    // later lists are compared with that one.
    damageStamp = stamp;
    return true;
}


void Battle::VehicleMemo::takeStamped(Vehicle const& vehicle, std::uint32_t stamp) {
    take(vehicle);
    damageStamp = stamp;
}

AbilityKinds const Battle::SpeedMemo::kReads = [] {
    AbilityKinds kinds = game::detail::SpeedGathering::kKinds;
    kinds.add(AbilityType::CombatMovement);
    return kinds;
}();

// Built from SpeedMemo::kReads, which must stay defined above it: objects of one file are
// initialised in the order of their definitions.
AbilityKinds const Battle::ThreatFigureMemo::kReads = [] {
    AbilityKinds kinds = SpeedMemo::kReads;
    kinds.add(AbilityType::BoardingAttack);
    return kinds;
}();

// Const, yet it grows and writes the shared speeds list, which has one memo per piece index. A
// lookup with unchanged facts returns the kept speed without asking the rules.
std::int32_t Battle::vehicleSpeedOf(std::int32_t index) const {
    Piece const& piece = pieces.at(static_cast<std::size_t>(index));
    Vehicle const& vehicle = piece.vehicle;
    auto const slot = static_cast<std::size_t>(index);
    if (speeds.size() <= slot) speeds.resize(pieces.size());
    SpeedMemo& memo = speeds[slot];
    // Of the supply, the speed reads only whether any is left.
    bool const outOfSupply = vehicle.supply <= 0;
    if (!memo.of.holdsStamped(*rules, *state, vehicle, piece.damageStamp, SpeedMemo::kReads) ||
        memo.outOfSupply != outOfSupply) {
        memo.of.takeStamped(vehicle, piece.damageStamp);
        memo.outOfSupply = outOfSupply;
        memo.speed = rules->vehicleSpeed(*state, vehicle);
        memo.movementKnown = false;
    }
    return memo.speed;
}

std::int32_t Battle::combatSpeedOf(std::int32_t index) const {
    Piece const& piece = pieces.at(static_cast<std::size_t>(index));
    switch (piece.kind) {
    case PieceKind::Seeker: return piece.seekerSpeed;
    case PieceKind::Planet:
    case PieceKind::Obstacle: return 0;
    case PieceKind::Vehicle:
    case PieceKind::UnitGroup: break;
    }
    if (piece.mothballed != 0 || piece.vehicleType == VehicleType::Satellite) return 0;
    std::int32_t const speed = vehicleSpeedOf(index);
    // An immobile base stays at 0 before the ability is added; another vehicle of speed 0 can
    // still move by its combat movement.
    if (speed <= 0 && piece.vehicleType == VehicleType::Base) return 0;
    // Half the speed rounded up: 5 gives 3 squares, 6 gives 3 and 1 gives 1. A negative speed
    // counts as 0.
    std::int64_t const squares = speed > 0 ? (std::int64_t{speed} + 1) / 2 : 0;
    // The speed's memo was just brought up to date with the vehicle, and the
    // ability reads no more of it than the speed does.
    SpeedMemo& memo = speeds[static_cast<std::size_t>(index)];
    if (!memo.movementKnown) {
        memo.combatMovement = rules->vehicleAbilityMax(*state, piece.vehicle, AbilityType::CombatMovement);
        memo.movementKnown = true;
    }
    return clampTo32(saturatingAdd(squares, memo.combatMovement));
}

// A negative or too large number falls back to the empire's strategy 0, and an unknown empire gets
// the shared defaults.
CombatStrategy const& Battle::strategyFor(EmpireId empire, std::int32_t number) {
    static CombatStrategy const defaults{};
    auto const slot = static_cast<std::size_t>(empire.value);
    if (empire.value < 0 || slot >= strategyCache.size() || strategyCache[slot].empty()) {
        Empire const* const owner = state->findEmpire(empire);
        if (owner == nullptr) return defaults;
        if (strategyCache.size() <= slot) strategyCache.resize(slot + 1);
        strategyCache[slot].resize(std::max<std::size_t>(owner->strategies.size(), 1));
        if (owner->strategies.empty()) strategyCache[slot].front() = defaults;
    }
    std::vector<std::optional<CombatStrategy>>& list = strategyCache[slot];
    std::size_t const at =
        number < 0 || static_cast<std::size_t>(number) >= list.size() ? 0 : static_cast<std::size_t>(number);
    if (!list[at]) {
        Empire const* const owner = state->findEmpire(empire);
        // Resolved once and then served from the list, so a later change to the empire's strategy
        // does not show through a filled place.
        list[at] = owner != nullptr && at < owner->strategies.size() ? resolveStrategy(owner->strategies[at]) : defaults;
    }
    return *list[at];
}

// The fleet's strategy counts only while the piece is in a battle group; outside one the design's
// applies even if the fleet gave one.
std::int32_t Battle::strategyIndexOf(std::int32_t index) const noexcept {
    Piece const& piece = pieces[static_cast<std::size_t>(index)];
    return piece.group >= 0 && piece.usesFleetStrategy != 0 ? piece.fleetStrategy : piece.designStrategy;
}

// Gives -1 for a leader itself, for a piece without a group and for a group with no living leader.
// The owner is compared as well, so equal group numbers of two empires do not mix.
std::int32_t Battle::leaderOf(std::int32_t index) const noexcept {
    Piece const& piece = pieces[static_cast<std::size_t>(index)];
    if (piece.isLeader != 0 || piece.group < 0) return -1;
    for (std::size_t other = 0; other < pieces.size(); ++other) {
        if (static_cast<std::int32_t>(other) == index) continue;
        Piece const& candidate = pieces[other];
        if (candidate.alive != 0 && candidate.owner == piece.owner && candidate.isLeader != 0 &&
            candidate.group == piece.group)
            return static_cast<std::int32_t>(other);
    }
    return -1;
}

Formation const* Battle::formationOf(std::int32_t index) const noexcept {
    if (index < 0 || static_cast<std::size_t>(index) >= pieces.size()) return nullptr;
    std::int32_t const formation = pieces[static_cast<std::size_t>(index)].formation;
    if (formation < 0 || static_cast<std::size_t>(formation) >= rules->formations.size()) return nullptr;
    return &rules->formations[static_cast<std::size_t>(formation)];
}

// An empire outside the controlled list is always left to the computer; autoPlay hands over the
// controlled ones too.
bool Battle::computerDecides(EmpireId empire) const noexcept {
    if (!isControlled(empire)) return true;
    return autoPlay != 0;
}

bool Battle::isControlled(EmpireId empire) const noexcept {
    return std::find(controlled.begin(), controlled.end(), empire) != controlled.end();
}

std::int32_t Battle::hullOf(std::int32_t index) const noexcept {
    Design const* const design = detail::designAt(*state, pieces[static_cast<std::size_t>(index)].vehicle.design);
    return design != nullptr ? design->hull : -1;
}

// Adds 4 for each working entry with crew quarters, then the boarding defense and attack sums. Two
// such entries with defense 10 and attack 20 give 8 + 10 + 20 = 38.
std::int64_t Battle::boardingStrength(std::int32_t index) const {
    Vehicle const& vehicle = pieces.at(static_cast<std::size_t>(index)).vehicle;
    std::int64_t strength = 0;
    if (Design const* const design = detail::designAt(*state, vehicle.design)) {
        for (std::size_t entry = 0; entry < design->entries.size(); ++entry) {
            std::int32_t const component = design->entries[entry].component;
            if (component < 0 || !rules->componentWorks(*state, vehicle, entry)) continue;
            if (hasAbility(rules->abilitiesOfComponent(static_cast<std::uint32_t>(component)),
                           AbilityType::ShipCrewQuarters))
                strength = saturatingAdd(strength, 4);
        }
    }
    strength = saturatingAdd(strength, rules->vehicleAbilitySum(*state, vehicle, AbilityType::BoardingDefense));
    return saturatingAdd(strength, rules->vehicleAbilitySum(*state, vehicle, AbilityType::BoardingAttack));
}

std::int32_t Battle::bestCrewExperience(EmpireId empire) const noexcept {
    std::int32_t best = 0;
    for (Piece const& piece : pieces) {
        if (piece.owner != empire || piece.alive == 0 || piece.mothballed != 0 || piece.kind != PieceKind::Vehicle)
            continue;
        best = std::max(best, piece.vehicle.experience);
    }
    return best;
}

// A piece that changed hands gets 0, so a captured ship does not bring along its old fleet's
// experience.
std::int32_t Battle::fleetExperienceOf(std::int32_t index) const noexcept {
    Piece const& piece = pieces[static_cast<std::size_t>(index)];
    if (piece.fleetId.isNone() || piece.changedHands != 0) return 0;
    auto const found = fleetExperience.find(piece.fleetId);
    return found != fleetExperience.end() ? found->second : 0;
}

Vehicle Battle::vehicleWithStacks(std::int32_t index) const {
    Piece const& piece = pieces.at(static_cast<std::size_t>(index));
    Vehicle copy = piece.vehicle;
    // Figures of a group that lost every unit of a design still count that
    // design once, so its weapons and abilities stay known.
    UnitStacks stacks = piece.stacks;
    // Counts of 5 and 0 go out as 5 and 1. Only the copy is raised; the piece keeps its true
    // counts.
    for (UnitStack& stack : stacks) stack.count = std::max(stack.count, 1);
    state->setUnitStacks(copy, stacks);
    return copy;
}

void Battle::syncStacks(std::int32_t index) {
    Piece& piece = pieces.at(static_cast<std::size_t>(index));
    UnitStacks const stacks = piece.stacks;
    state->setUnitStacks(piece.vehicle, stacks);
}

std::int32_t Battle::shieldModifierOf(EmpireId empire) const noexcept {
    auto const found = shieldModifiers.find(empire);
    return found != shieldModifiers.end() ? found->second : 0;
}

}  // namespace vastrel::game::combat
