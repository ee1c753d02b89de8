// The figures every piece carries so that targeting, fire, movement and the
// computer's choices need not work them out again: targets per round, the
// to-hit modifiers, usable mounts, supply to fight, strength, whether it
// carries weapons, its target kind and bit, and its hit points.

#include "game/battle/battle.h"
#include "game/battle/battle_detail.h"
#include "game/combat/combat.h"
#include "game/model/game_state.h"
#include "game/numbers/saturating.h"
#include "game/rules/rules.h"

#include <algorithm>
#include <map>

namespace vastrel::game::combat {
namespace {

// Works out a piece's combat figures from its design, cargo, facilities and experience, partly
// stored on the piece and partly answered on request. refreshCombatFigures is the main way in: it
// sets targets per round, calls updateToHitModifiers, then scans the weapon mounts. Costly rule
// lookups are kept in memo lists indexed like the pieces and reused while their inputs match, so a
// change to a vehicle's component damage has to come with a new damage stamp. The remaining
// methods read the piece as it stands and give strength, target kind and several measures of hit
// points that differ in how they treat carried damage.
inline constexpr std::int32_t kPlanetTargetsPerRound = 10;

// A design whose hull is not found counts as a Ship, so it never passes a filter for platforms,
// fighters or troops.
VehicleType hullType(Rules const& rules, Design const& design) noexcept {
    Hull const* const hull = rules.vehicleSize(static_cast<std::uint32_t>(design.hull));
    return hull != nullptr ? hull->vehicleType : VehicleType::Ship;
}

bool isWeapon(Rules const& rules, std::int32_t component) noexcept {
    // Tested before the cast, since -1 as an unsigned number would be a huge index.
    if (component < 0) return false;
    Component const* const found = rules.component(static_cast<std::uint32_t>(component));
    return found != nullptr && found->weapon.type != WeaponType::None;
}

// Counts design entries, not kinds of weapon: the same gun fitted in three entries gives 3.
std::int64_t weaponCount(Rules const& rules, Design const& design) noexcept {
    std::int64_t count = 0;
    for (DesignEntry const& entry : design.entries) count += isWeapon(rules, entry.component) ? 1 : 0;
    return count;
}

bool hasWeaponComponent(Rules const& rules, Design const& design) noexcept { return weaponCount(rules, design) > 0; }

// The peak damage of every weapon of the design, added up.
std::int64_t designPeakDamage(Rules const& rules, Design const& design) noexcept {
    std::int64_t total = 0;
    for (DesignEntry const& entry : design.entries) {
        if (isWeapon(rules, entry.component)) total = saturatingAdd(total, rules.peakDamage(entry));
    }
    return total;
}

// The cargo stacks with units whose hull is of the type, with their designs.
template <typename Visit>
void forCargoOfType(Rules const& rules, GameState const& state, Vehicle const& vehicle, VehicleType type,
                    Visit&& visit) {
    for (UnitStack const& stack : vehicle.cargo.units) {
        if (stack.count <= 0) continue;
        Design const* const design = detail::designAt(state, stack.design);
        if (design != nullptr && hullType(rules, *design) == type) visit(*design, stack.count);
    }
}

// Share of the full value that is gone, in whole percent rounded down: 150 left of 200 gives 50 *
// 100 / 200 = 25. Raising full to at least 1 keeps the division defined, and the clamp turns a
// value above full into 0 rather than a negative loss.
std::int64_t percentLost(std::int64_t full, std::int64_t now) noexcept {
    full = std::max<std::int64_t>(full, 1);
    std::int64_t const lost = saturatingMultiply(saturatingAdd(full, -now), 100) / full;
    return std::clamp<std::int64_t>(lost, 0, 100);
}

}  // namespace

// Has to run again after a change of owner, cargo, damage or experience, since its results are
// stored on the piece. Seekers and obstacles leave at once and keep the figures they were given.
// An index outside the list throws through at().
void Battle::refreshCombatFigures(std::int32_t index) {
    Piece& piece = pieces.at(static_cast<std::size_t>(index));
    if (piece.kind == PieceKind::Seeker || piece.kind == PieceKind::Obstacle) return;

    switch (piece.kind) {
    case PieceKind::Planet: piece.targetsPerRound = kPlanetTargetsPerRound; break;
    case PieceKind::UnitGroup:
        if (piece.vehicleType == VehicleType::Fighter) {
            piece.targetsPerRound = 1;
        } else {
            // Other groups aim with one target per unit unless tracking gives more: 12 units with
            // tracking 3 get 12, 2 units with tracking 5 get 5. The vehicle is built with the
            // group's stacks so that the ability lookup sees them.
            Vehicle const group = vehicleWithStacks(index);
            std::int64_t const tracking = rules->vehicleAbilityMax(*state, group, AbilityType::MultiplexTracking);
            piece.targetsPerRound = clampTo32(std::max<std::int64_t>({piece.count, tracking, 1}));
        }
        break;
    default: {
        auto const slot = static_cast<std::size_t>(index);
        // Grown to the full number of pieces at once, so that one resize serves the later indexes
        // too.
        if (trackings.size() <= slot) trackings.resize(pieces.size());
        TrackingMemo& memo = trackings[slot];
        // The ability lookup is repeated only when the memo no longer matches the vehicle and its
        // damage stamp. The new stamp is taken together with the new value, so the two stay a
        // pair.
        if (!memo.of.holdsStamped(*rules, *state, piece.vehicle, piece.damageStamp, TrackingMemo::kReads)) {
            memo.of.takeStamped(piece.vehicle, piece.damageStamp);
            memo.tracking = rules->vehicleAbilityMax(*state, piece.vehicle, AbilityType::MultiplexTracking);
        }
        piece.targetsPerRound = clampTo32(std::max<std::int64_t>(memo.tracking, 1));
        break;
    }
    }

    updateToHitModifiers(index);

    bool usable = false;
    bool offensive = false;
    // Cleared first because the loop only adds bits; otherwise kinds from an earlier refresh would
    // remain.
    piece.pointDefenseTargets = 0;
    for (WeaponMount const& weapon : piece.weapons) {
        // Taken from point-defense mounts whether or not they can fire, since the usable test
        // comes further down.
        if (weapon.component != nullptr && weapon.component->weapon.type == WeaponType::PointDefense)
            piece.pointDefenseTargets |= weapon.targetMask;
        // Once a usable offensive weapon is found, the rest can only add the
        // kinds their point defense aims at.
        if (offensive) continue;
        if (usableMounts(index, weapon) <= 0) continue;
        usable = true;
        // A usable mount without a component counts as offensive. A piece whose only usable mounts
        // are point defense ends with hasUsableWeapon 1 and hasUsableOffensiveWeapon 0.
        if (weapon.component == nullptr || weapon.component->weapon.type != WeaponType::PointDefense) offensive = true;
    }
    piece.hasUsableWeapon = usable ? 1 : 0;
    piece.hasUsableOffensiveWeapon = offensive ? 1 : 0;
}

// Gives the planet's facility and platform figures, worked out again only when the facilities or
// the designs in its cargo change. The reference points into planetFigures, so it must not be held
// across a call that may enlarge that list.
Battle::PlanetFigureMemo const& Battle::planetFiguresOf(std::int32_t index) {
    Piece const& piece = pieces.at(static_cast<std::size_t>(index));
    auto const slot = static_cast<std::size_t>(index);
    if (planetFigures.size() <= slot) planetFigures.resize(pieces.size());
    PlanetFigureMemo& memo = planetFigures[slot];
    UnitStacks const& units = piece.vehicle.cargo.units;
    // Compares the designs of stacks with units, in order, against the kept list. Stacks of
    // designs 4, 7 and 9 holding 5, 0 and 1 units match a kept list of 4 and 9. Counts are left
    // out on purpose: none of the figures below depends on them, so losing some platforms keeps
    // the memo, while losing the last of a stack drops it.
    auto const sameDesigns = [&] {
        std::size_t kept = 0;
        for (UnitStack const& stack : units) {
            if (stack.count <= 0) continue;
            if (kept == memo.unitDesigns.size() || memo.unitDesigns[kept] != stack.design) return false;
            ++kept;
        }
        // Catches a kept list that is longer than the present one, which the loop alone would let
        // through.
        return kept == memo.unitDesigns.size();
    };
    // The known flag is needed because a planet with no facilities and no units would otherwise
    // match a memo that was never filled.
    if (memo.known && memo.facilities == piece.facilities && sameDesigns()) return memo;

    memo.known = true;
    memo.facilities = piece.facilities;
    memo.unitDesigns.clear();
    for (UnitStack const& stack : units)
        if (stack.count > 0) memo.unitDesigns.push_back(stack.design);
    // Shield values add up over all facilities, unlike the to-hit values further down, where only
    // the best of a family counts.
    memo.normalShields = 0;
    memo.phasedShields = 0;
    memo.planetShields = 0;
    for (std::int32_t const facility : piece.facilities) {
        if (facility < 0) continue;
        AbilityList const abilities = rules->abilitiesOfFacility(static_cast<std::uint32_t>(facility));
        memo.normalShields = saturatingAdd(memo.normalShields, sumAbility(abilities, AbilityType::ShieldGeneration));
        memo.phasedShields =
            saturatingAdd(memo.phasedShields, sumAbility(abilities, AbilityType::PhasedShieldGeneration));
        memo.planetShields =
            saturatingAdd(memo.planetShields, sumAbility(abilities, AbilityType::PlanetShieldGeneration));
    }

    // Facilities and weapon platforms of one family are versions of one
    // another: only the best of each family counts.
    std::int64_t plus = rules->facilityAbilityByFamily(piece.facilities, AbilityType::CombatToHitOffensePlus);
    std::int64_t minus = rules->facilityAbilityByFamily(piece.facilities, AbilityType::CombatToHitOffenseMinus);
    bool always = false;
    for (std::int32_t const facility : piece.facilities) {
        if (facility >= 0 &&
            hasAbility(rules->abilitiesOfFacility(static_cast<std::uint32_t>(facility)), AbilityType::WeaponsAlwaysHit))
            always = true;
    }
    // Best value per component family over the platform designs. Values of 10 and 15 in one family
    // and 5 in another give 15 + 5 = 20, however many platforms of each design there are.
    std::map<std::int32_t, std::int64_t> bestPlus;
    std::map<std::int32_t, std::int64_t> bestMinus;
    forCargoOfType(*rules, *state, piece.vehicle, VehicleType::WeaponPlatform, [&](Design const& design, std::int32_t) {
        for (DesignEntry const& entry : design.entries) {
            if (entry.component < 0) continue;
            Component const* const component = rules->component(static_cast<std::uint32_t>(entry.component));
            if (component == nullptr) continue;
            AbilityList const abilities = rules->abilitiesOfComponent(static_cast<std::uint32_t>(entry.component));
            for (ParsedAbility const& ability : abilities) {
                if (ability.type == AbilityType::CombatToHitOffensePlus) {
                    // try_emplace stores the first value of a family and leaves a later one
                    // untouched, so the later one has to be compared by hand.
                    auto const [place, added] = bestPlus.try_emplace(component->family, ability.value1);
                    if (!added) place->second = std::max(place->second, ability.value1);
                } else if (ability.type == AbilityType::CombatToHitOffenseMinus) {
                    auto const [place, added] = bestMinus.try_emplace(component->family, ability.value1);
                    if (!added) place->second = std::max(place->second, ability.value1);
                } else if (ability.type == AbilityType::WeaponsAlwaysHit) {
                    always = true;
                }
            }
        }
    });
    // Added on top of the facilities' total, so a facility and a platform both count even when
    // their family numbers are equal.
    for (auto const& [family, best] : bestPlus) plus = saturatingAdd(plus, best);
    for (auto const& [family, best] : bestMinus) minus = saturatingAdd(minus, best);
    memo.offensePlus = plus;
    memo.offenseMinus = minus;
    memo.alwaysHits = always;
    return memo;
}

// Sets the to-hit figures for one piece by its kind. The owner's side modifier goes into offense
// and never into defense.
void Battle::updateToHitModifiers(std::int32_t index) {
    Piece& piece = pieces.at(static_cast<std::size_t>(index));
    // Reset before the branches, so that the early returns for seekers, obstacles and mothballed
    // vehicles leave no old flag behind.
    piece.alwaysHits = 0;
    auto const modifier = combatModifiers.find(piece.owner);
    // A side with no entry in combatModifiers fights with a modifier of 0.
    std::int64_t const sideModifier = modifier != combatModifiers.end() ? modifier->second : 0;
    Empire const* const owner = state->findEmpire(piece.owner);

    switch (piece.kind) {
    case PieceKind::Obstacle: return;
    case PieceKind::Seeker:
        piece.toHitOffense = 0;
        piece.toHitDefense = settings.seekerDefenseModifier;
        return;
    case PieceKind::Planet: {
        PlanetFigureMemo const& figures = planetFiguresOf(index);
        std::int64_t const racial = owner != nullptr ? rules->empireCombatOffense(*owner) : 0;
        // With a side modifier of 10, plus 25, minus 5, racial 3 and a planet setting of 7,
        // offense is 10 + 20 + 10 = 40. A planet without a known owner gets 0 for the racial part.
        std::int64_t offense = saturatingAdd(sideModifier, saturatingAdd(figures.offensePlus, -figures.offenseMinus));
        offense = saturatingAdd(offense, racial + settings.planetOffenseModifier);
        piece.toHitOffense = clampTo32(offense);
        piece.toHitDefense = settings.planetDefenseModifier;
        piece.alwaysHits = figures.alwaysHits ? 1 : 0;
        return;
    }
    case PieceKind::UnitGroup: {
        Vehicle const group = vehicleWithStacks(index);
        piece.toHitOffense = clampTo32(sideModifier + rules->vehicleOffenseBonus(*state, group));
        piece.toHitDefense = rules->vehicleDefenseBonus(*state, group);
        piece.alwaysHits = rules->vehicleHasAbility(*state, group, AbilityType::WeaponsAlwaysHit) ? 1 : 0;
        return;
    }
    case PieceKind::Vehicle: break;
    }

    // Leaves before the memo is looked at, so a mothballed vehicle gets plain zeros without even
    // the side modifier.
    if (piece.mothballed != 0) {
        piece.toHitOffense = 0;
        piece.toHitDefense = 0;
        return;
    }
    std::int32_t const crew = piece.vehicle.experience;
    std::int32_t const fleet = fleetExperienceOf(index);
    auto const slot = static_cast<std::size_t>(index);
    if (toHits.size() <= slot) toHits.resize(pieces.size());
    ToHitMemo& memo = toHits[slot];
    // Crew and fleet experience are compared on their own because both are passed to the rules
    // below: a gain in either makes the kept values stale even when the damage has not changed.
    if (!memo.of.holdsStamped(*rules, *state, piece.vehicle, piece.damageStamp, ToHitMemo::kReads) ||
        memo.crew != crew || memo.fleet != fleet) {
        memo.of.takeStamped(piece.vehicle, piece.damageStamp);
        memo.crew = crew;
        memo.fleet = fleet;
        memo.offense = rules->vehicleCombatOffense(*state, piece.vehicle, crew, fleet);
        memo.defense = rules->vehicleCombatDefense(*state, piece.vehicle, crew, fleet);
        memo.bestExperience = rules->vehicleHasAbility(*state, piece.vehicle, AbilityType::CombatBestExperience);
        memo.alwaysHits = rules->vehicleHasAbility(*state, piece.vehicle, AbilityType::WeaponsAlwaysHit);
    }
    std::int64_t offense = memo.offense;
    std::int64_t defense = memo.defense;
    if (memo.bestExperience) {
        // Asked afresh on each call and not kept in the memo. It can only raise a figure: offense
        // 12 and defense 30 with a best of 20 become 20 and 30.
        std::int64_t const best = bestCrewExperience(piece.owner);
        offense = std::max(offense, best);
        defense = std::max(defense, best);
    }
    // The side modifier is added outside the memo, so a change to it takes effect at the next
    // update without the memo being renewed.
    piece.toHitOffense = clampTo32(saturatingAdd(offense, sideModifier));
    piece.toHitDefense = clampTo32(defense);
    piece.alwaysHits = memo.alwaysHits ? 1 : 0;
}

// Number of this weapon's mounts that could fire, with reload state left aside. For groups and
// planets it is limited by the units left, for vehicles it is 1 or 0 by the damage to the entry.
std::int32_t Battle::usableMountsOf(Piece const& piece, std::int32_t index, WeaponMount const& weapon) const {
    auto const mounts = static_cast<std::int64_t>(weapon.reload.size());
    auto stackCount = [&](UnitStacks const& stacks) -> std::int32_t {
        if (weapon.stackIndex < 0 || static_cast<std::size_t>(weapon.stackIndex) >= stacks.size()) return 0;
        std::int64_t const count = stacks[static_cast<std::size_t>(weapon.stackIndex)].count;
        // Bounded by both the units left and the reload counters: 6 units with 4 counters give 4,
        // and 3 units with 4 counters give 3.
        return static_cast<std::int32_t>(std::clamp<std::int64_t>(std::min(count, mounts), 0, INT32_MAX));
    };
    switch (piece.kind) {
    case PieceKind::UnitGroup:
        if (piece.vehicle.count <= 0) return 0;
        // Fighters of a group fire a weapon as one mount; how many shots that mount stands for is
        // what fighterShots tells.
        if (piece.vehicleType == VehicleType::Fighter) return fighterShots(index, weapon) > 0 ? 1 : 0;
        return stackCount(piece.stacks);
    // For a planet the stack index refers to its cargo, for a group to the piece's own stacks, so
    // the two lists must not be swapped.
    case PieceKind::Planet: return stackCount(piece.vehicle.cargo.units);
    case PieceKind::Vehicle: {
        // Rules::componentWorks, written out as usableMounts does for a
        // mount that knows its entry's structure.
        if (weapon.entryIndex < 0) return 0;
        auto const entry = static_cast<std::size_t>(weapon.entryIndex);
        ComponentDamage const& damage = piece.vehicle.component_damage;
        // An entry past the end of the damage list counts as undamaged. Otherwise it works while
        // its damage is below its structure: with structure 30, damage 29 still works and 30 does
        // not. A negative structure means it is not known here and has to be read from the design.
        if (weapon.structure >= 0) return entry >= damage.size() || damage[entry] < weapon.structure ? 1 : 0;
        Design const* const design = detail::designAt(*state, piece.vehicle.design);
        if (design == nullptr || entry >= design->entries.size()) return 0;
        return entry >= damage.size() || damage[entry] < rules->entryStructure(design->entries[entry]) ? 1 : 0;
    }
    default: return 0;
    }
}

// Shots a fighter group fires with one weapon: for each stack that carries it, the fighters left
// times the number each one mounts. Stacks of 5 with 2 each and 3 with 1 each give 13. Other
// pieces get 1, so callers can multiply by the result without asking for the kind.
std::int32_t Battle::fighterShots(std::int32_t index, WeaponMount const& weapon) const {
    Piece const& piece = pieces.at(static_cast<std::size_t>(index));
    if (piece.kind != PieceKind::UnitGroup || piece.vehicleType != VehicleType::Fighter) return 1;
    std::int64_t shots = 0;
    for (auto const& [stack, perFighter] : weapon.stackCounts) {
        if (stack < 0 || static_cast<std::size_t>(stack) >= piece.stacks.size()) continue;
        std::int32_t const count = piece.stacks[static_cast<std::size_t>(stack)].count;
        if (count <= 0) continue;
        shots = saturatingAdd(shots, saturatingMultiply(count, perFighter));
    }
    return clampTo32(shots);
}

// Planets can fight without supply, seekers and obstacles never count as supplied, and vehicles
// and unit groups depend on the rules' power check.
bool Battle::hasSupplyToFight(std::int32_t index) const {
    Piece const& piece = pieces.at(static_cast<std::size_t>(index));
    switch (piece.kind) {
    case PieceKind::Planet: return true;
    case PieceKind::Seeker:
    case PieceKind::Obstacle: return false;
    default: return rules->isPowered(*state, piece.vehicle);
    }
}

// A rough worth for comparing pieces, not a damage forecast. The scales differ by kind: groups are
// rated by number of weapons, planets and vehicles by peak damage and shields.
std::int64_t Battle::pieceStrength(std::int32_t index) const {
    Piece const& piece = pieces.at(static_cast<std::size_t>(index));
    switch (piece.kind) {
    case PieceKind::UnitGroup: {
        std::int64_t weapons = 0;
        for (UnitStack const& stack : piece.stacks) {
            if (stack.count <= 0) continue;
            Design const* const design = detail::designAt(*state, stack.design);
            if (design != nullptr) weapons = saturatingAdd(weapons, saturatingMultiply(weaponCount(*rules, *design), stack.count));
        }
        // Four fighters with two weapons each rate 8 * 10 = 80 with supply and 8 * 2 = 16 without.
        // Groups of other types keep the full factor, whatever their supply.
        bool const grounded = piece.vehicleType == VehicleType::Fighter && !hasSupplyToFight(index);
        return saturatingMultiply(weapons, grounded ? 2 : 10);
    }
    case PieceKind::Planet: {
        std::int64_t peak = 0;
        forCargoOfType(*rules, *state, piece.vehicle, VehicleType::WeaponPlatform, [&](Design const& design, std::int32_t count) {
            peak = saturatingAdd(peak, saturatingMultiply(designPeakDamage(*rules, design), count));
        });
        // Without damage from platforms a planet rates 0, however strong its shields. With shields
        // 100 and peak 50 it rates 200 + 500 = 700.
        if (peak <= 0) return 0;
        std::int64_t shields = 0;
        for (std::int32_t const facility : piece.facilities) {
            if (facility < 0) continue;
            shields = saturatingAdd(shields, sumAbility(rules->abilitiesOfFacility(static_cast<std::uint32_t>(facility)),
                                                        AbilityType::PlanetShieldGeneration));
        }
        return saturatingAdd(saturatingMultiply(shields, 2), saturatingMultiply(peak, 10));
    }
    case PieceKind::Vehicle: break;
    default: return 0;
    }

    Vehicle const& vehicle = piece.vehicle;
    std::int64_t damage = 0;
    if (Design const* const design = detail::designAt(*state, vehicle.design)) {
        for (std::size_t entry = 0; entry < design->entries.size(); ++entry) {
            DesignEntry const& mounted = design->entries[entry];
            // Only weapons that still work count, so a vehicle's rating falls as its guns are shot
            // away.
            if (isWeapon(*rules, mounted.component) && rules->componentWorks(*state, vehicle, entry))
                damage = saturatingAdd(damage, rules->peakDamage(mounted));
        }
    }
    // Both 0 for a mothballed vehicle: its ability sums find nothing.
    std::int64_t const boarding = rules->vehicleAbilitySum(*state, vehicle, AbilityType::BoardingAttack);
    std::int64_t shields = rules->vehicleAbilitySum(*state, vehicle, AbilityType::ShieldGeneration);
    shields = saturatingAdd(shields, rules->vehicleAbilitySum(*state, vehicle, AbilityType::PhasedShieldGeneration));
    shields = saturatingAdd(shields, rules->vehicleAbilitySum(*state, vehicle, AbilityType::PlanetShieldGeneration));
    std::int64_t const armed = saturatingAdd(damage, boarding);
    // Shields count only for a vehicle that can hurt or board: damage 60, boarding 0 and shields
    // 40 give 200 + 600 = 800, while shields alone give 0.
    std::int64_t strength = armed <= 0 ? 0 : saturatingAdd(saturatingMultiply(shields, 5), saturatingMultiply(armed, 10));
    forCargoOfType(*rules, *state, vehicle, VehicleType::Fighter, [&](Design const& design, std::int32_t count) {
        // Carried fighters are added after that test, so an unarmed carrier still rates: 3
        // fighters with peak 20 add 3 * 10 * 20 = 600.
        strength = saturatingAdd(strength, saturatingMultiply(saturatingMultiply(count, 10), designPeakDamage(*rules, design)));
    });
    // Lack of supply cuts the whole sum, carried fighters included, to a fifth: 1400 becomes 280.
    return hasSupplyToFight(index) ? strength : strength / 5;
}

// Asks whether the design mounts weapons, not whether they work: a ship with every gun destroyed
// still answers yes. hasUsableWeapon is the figure that follows damage.
bool Battle::pieceHasWeapons(std::int32_t index) const {
    Piece const& piece = pieces.at(static_cast<std::size_t>(index));
    switch (piece.kind) {
    case PieceKind::UnitGroup:
        return std::any_of(piece.stacks.begin(), piece.stacks.end(), [&](UnitStack const& stack) {
            Design const* const design = detail::designAt(*state, stack.design);
            return stack.count > 0 && design != nullptr && hasWeaponComponent(*rules, *design);
        });
    case PieceKind::Planet: {
        bool armed = false;
        forCargoOfType(*rules, *state, piece.vehicle, VehicleType::WeaponPlatform, [&](Design const& design, std::int32_t) {
            armed = armed || hasWeaponComponent(*rules, design);
        });
        return armed;
    }
    case PieceKind::Vehicle: {
        if (piece.mothballed != 0) return false;
        Design const* const design = detail::designAt(*state, piece.vehicle.design);
        return design != nullptr && hasWeaponComponent(*rules, *design);
    }
    default: return false;
    }
}

// Sorts a piece into the one kind that targeting sees. It reads piece.hasWeapons, so that field
// must be up to date before this is called.
TargetKind Battle::pieceTargetKind(std::int32_t index) const {
    Piece const& piece = pieces.at(static_cast<std::size_t>(index));
    if (piece.kind == PieceKind::Planet) return TargetKind::Planets;
    if (piece.kind == PieceKind::Seeker || piece.kind == PieceKind::Obstacle) return piece.targetKind;
    switch (piece.vehicleType) {
    case VehicleType::Base: return piece.hasWeapons != 0 ? TargetKind::Bases : TargetKind::BasesNoWeapons;
    case VehicleType::Fighter: return TargetKind::Fighters;
    case VehicleType::Satellite: return TargetKind::Satellites;
    case VehicleType::Drone: return TargetKind::Drones;
    default: break;
    }
    // Rules::designHasAbility of each kind asked, from one walk of the
    // entries: the kinds of a component are those of its abilities.
    Design const* const design = detail::designAt(*state, piece.vehicle.design);
    AbilityKinds held;
    if (design != nullptr)
        for (DesignEntry const& entry : design->entries)
            held.add(rules->kindsOfComponent(static_cast<std::uint32_t>(entry.component)));
    auto has = [&](AbilityType kind) { return held.holds(kind); };
    bool const colonizer = has(AbilityType::ColonizePlanetRock) || has(AbilityType::ColonizePlanetIce) ||
                           has(AbilityType::ColonizePlanetGas);
    bool const carrier = has(AbilityType::LaunchRecoverFighters) || has(AbilityType::LaunchDrones) ||
                         has(AbilityType::LaunchRecoverSatellites) || has(AbilityType::LayMines);
    // The order decides for ships that fit several kinds: a colony ship with guns and a fighter
    // bay is still a colony ship, and an armed carrier is a carrier. Cargo space is looked at only
    // for ships without weapons, so an armed freighter counts among Ships.
    if (colonizer) return TargetKind::ColonyShips;
    if (carrier) return TargetKind::Carriers;
    if (piece.hasWeapons != 0) return TargetKind::Ships;
    if (rules->cargoCapacity(*state, piece.vehicle) > 0) return TargetKind::Transports;
    return TargetKind::ShipsNoWeapons;
}

// The index is not checked here or in targetKindFor; callers must pass one that is in the list.
TargetKinds Battle::targetBit(std::int32_t index) const noexcept {
    return detail::targetBitOf(pieces[static_cast<std::size_t>(index)]);
}

// A seeker's kind depends on who looks: the owner of the piece it hunts sees SeekersOnUs, any
// other side SeekersOnOthers. A seeker with no valid target counts as hunting others. The kind of
// other pieces is the same for all sides.
TargetKind Battle::targetKindFor(std::int32_t index, EmpireId side) const noexcept {
    Piece const& piece = pieces[static_cast<std::size_t>(index)];
    if (piece.kind != PieceKind::Seeker) return piece.targetKind;
    bool const onUs = piece.seekTarget >= 0 && static_cast<std::size_t>(piece.seekTarget) < pieces.size() &&
                      pieces[static_cast<std::size_t>(piece.seekTarget)].owner == side;
    return onUs ? TargetKind::SeekersOnUs : TargetKind::SeekersOnOthers;
}

// For a vehicle this is the structure of its working components and leaves carried damage out; for
// groups and seekers carried damage is already taken off. Four seekers of 30 points with 25
// carried give 4 * 30 - 25 = 95.
std::int64_t Battle::hitPointsNow(std::int32_t index) const {
    Piece const& piece = pieces.at(static_cast<std::size_t>(index));
    std::int64_t points = 0;
    switch (piece.kind) {
    case PieceKind::Vehicle: points = rules->workingStructure(*state, piece.vehicle); break;
    case PieceKind::Planet: points = planetHitPoints(piece); break;
    case PieceKind::UnitGroup: points = saturatingAdd(groupHitPoints(piece), -piece.carriedDamage); break;
    case PieceKind::Seeker:
        points = saturatingAdd(saturatingMultiply(piece.seekerHitPoints, piece.seekerCount), -piece.carriedDamage);
        break;
    case PieceKind::Obstacle: break;
    }
    return std::max<std::int64_t>(points, 0);
}

// Differs from hitPointsNow only for vehicles, where damage carried but not yet enough to change
// an entry is taken off as well.
std::int64_t Battle::hitPointsLessDamage(std::int32_t index) const {
    Piece const& piece = pieces.at(static_cast<std::size_t>(index));
    if (piece.kind != PieceKind::Vehicle) return hitPointsNow(index);
    return std::max<std::int64_t>(
        saturatingAdd(rules->workingStructure(*state, piece.vehicle), -piece.carriedDamage), 0);
}

// Working structure of a vehicle, kept by design and damage stamp. The damage list itself is not
// compared, so code that alters component damage without renewing the stamp would get the old
// structure back.
std::int64_t Battle::keptWorkingStructure(std::int32_t index) const {
    Piece const& piece = pieces[static_cast<std::size_t>(index)];
    auto const slot = static_cast<std::size_t>(index);
    if (workingStructures.size() <= slot) workingStructures.resize(pieces.size());
    WorkingStructureMemo& memo = workingStructures[slot];
    if (memo.design != piece.vehicle.design || memo.damageStamp != piece.damageStamp) {
        memo.design = piece.vehicle.design;
        memo.damage = piece.vehicle.component_damage;
        memo.damageStamp = piece.damageStamp;
        memo.structure = rules->workingStructure(*state, piece.vehicle);
    }
    return memo.structure;
}

std::pair<std::int64_t, std::int64_t> Battle::hitPointsNowAndLessDamage(std::int32_t index) const {
    Piece const& piece = pieces.at(static_cast<std::size_t>(index));
    if (piece.kind != PieceKind::Vehicle) {
        std::int64_t const points = hitPointsNow(index);
        return {points, points};
    }
    // Every hit asks this before and after it lands, and most hits leave the
    // entries as they were: the working structure is kept with the design
    // and entry damage (by its stamp) it was worked out for, as the targets'
    // figures are.
    std::int64_t const structure = keptWorkingStructure(index);
    // The first value leaves carried damage out and the second takes it off: structure 120 with 35
    // carried gives 120 and 85.
    return {std::max<std::int64_t>(structure, 0), std::max<std::int64_t>(saturatingAdd(structure, -piece.carriedDamage), 0)};
}

// Unlike hitPointsNow, this takes carried damage off a vehicle but not off a unit group, and
// measures a single seeker rather than the whole salvo: 30 points with 25 carried give 5, whatever
// the count.
std::int64_t Battle::structureNow(std::int32_t index) const {
    Piece const& piece = pieces.at(static_cast<std::size_t>(index));
    std::int64_t points = 0;
    switch (piece.kind) {
    case PieceKind::Vehicle:
        points = saturatingAdd(rules->workingStructure(*state, piece.vehicle), -piece.carriedDamage);
        break;
    case PieceKind::Planet: points = planetHitPoints(piece); break;
    case PieceKind::UnitGroup:
        for (UnitStack const& stack : piece.stacks) {
            if (stack.count <= 0) continue;
            Design const* const design = detail::designAt(*state, stack.design);
            if (design == nullptr) continue;
            DesignDurability const durability = rules->designDurability(*design);
            std::int64_t const each =
                saturatingAdd(durability.structure, durability.shieldsDoubled ? durability.shields : 0);
            points = saturatingAdd(points, saturatingMultiply(each, stack.count));
        }
        break;
    case PieceKind::Seeker: points = saturatingAdd(piece.seekerHitPoints, -piece.carriedDamage); break;
    case PieceKind::Obstacle: break;
    }
    return std::max<std::int64_t>(points, 0);
}

// Damage as 0 to 100 of the full value. A vehicle is measured by its working components, so
// carried damage does not show until a component fails.
std::int32_t Battle::damagePercent(std::int32_t index) const {
    Piece const& piece = pieces.at(static_cast<std::size_t>(index));
    switch (piece.kind) {
    case PieceKind::Vehicle: {
        Design const* const design = detail::designAt(*state, piece.vehicle.design);
        std::int64_t const full = design != nullptr ? rules->designStructure(*design) : 0;
        return static_cast<std::int32_t>(percentLost(full, rules->workingStructure(*state, piece.vehicle)));
    }
    case PieceKind::UnitGroup: return static_cast<std::int32_t>(percentLost(piece.hitPoints, hitPointsNow(index)));
    case PieceKind::Planet: {
        if (piece.hitPoints <= 0) return 0;
        // Rounds down what is left, so the loss is rounded up: 199 of 300 leaves 66 and reports
        // 34, where percentLost would give 33. A planet with no full value reports 0, as does one
        // above its full value.
        std::int64_t const left = saturatingMultiply(planetHitPoints(piece), 100) / piece.hitPoints;
        return left <= 100 ? static_cast<std::int32_t>(100 - left) : 0;
    }
    default: return 0;
    }
}

// True when at least one cargo stack with units has a Troop hull. Unit groups are turned away
// first, so troops are looked for only aboard vehicles and on planets.
bool Battle::carriesTroops(std::int32_t index) const {
    Piece const& piece = pieces.at(static_cast<std::size_t>(index));
    if (piece.kind != PieceKind::Vehicle && piece.kind != PieceKind::Planet) return false;
    bool troops = false;
    forCargoOfType(*rules, *state, piece.vehicle, VehicleType::Troop,
                   [&](Design const&, std::int32_t) { troops = true; });
    return troops;
}

}  // namespace vastrel::game::combat
