// Where every harm done in a battle ends: the hit record, the dispatcher by
// damage type and piece kind, the hits on unit groups and seekers, and the
// pushes, pulls and jumps some weapons cause.

#include "game/battle/battle.h"
#include "game/battle/battle_detail.h"
#include "game/combat/combat.h"
#include "game/model/game_state.h"
#include "game/numbers/saturating.h"
#include "game/rules/rules.h"

#include <algorithm>
#include <limits>
#include <numeric>

namespace vastrel::game::combat {

namespace {

// Ceiling for the carriedDamage kept after a hit on a vehicle or a seeker.
constexpr std::int64_t kCarriedDamageCap = 50000;
// Ceiling for a single reload counter, however often it is raised.
constexpr std::int32_t kReloadCap = 250;
constexpr std::int64_t kEventCap = std::numeric_limits<std::int32_t>::max();

// Event fields are 32-bit and not negative here: a loss that comes out below zero, such as shields
// that rose during the hit, is stored as 0.
constexpr std::int32_t clampEvent(std::int64_t value) noexcept {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, 0, kEventCap));
}

constexpr std::int32_t sign(std::int32_t value) noexcept { return value > 0 ? 1 : value < 0 ? -1 : 0; }

// Rows grow southward, so north is -1 in y. An unlisted facing gives no step.
constexpr MapPoint facingStep(std::int32_t facing) noexcept {
    switch (facing) {
    case kFacingNorth: return {0, -1};
    case kFacingEast: return {1, 0};
    case kFacingSouth: return {0, 1};
    case kFacingWest: return {-1, 0};
    case kFacingNorthEast: return {1, -1};
    case kFacingNorthWest: return {-1, -1};
    case kFacingSouthEast: return {1, 1};
    case kFacingSouthWest: return {-1, 1};
    default: return {0, 0};
    }
}

constexpr bool onMap(std::int32_t x, std::int32_t y) noexcept {
    return x >= 0 && x <= kLastColumn && y >= 0 && y <= kLastRow;
}

// Damage that scales against shields is rounded by passing it through no shield at all.
std::int64_t roundedThroughNoShield(std::int64_t amount, DamageProfile const& profile) {
    if (profile.shieldMultiplier == 1 && profile.shieldDivisor == 1) return amount;
    ShieldState none;
    return none.absorb(amount, profile);
}

// True for the values 0 and 2 to 9, false for 1 and for 10 upward. It rests on the numeric order
// of DamageType, so renumbering the enumerators would change how damageSeeker counts carried
// damage.
constexpr bool reachesArmor(DamageType type) noexcept {
    auto const value = static_cast<std::uint8_t>(type);
    return value == 0 || (value >= 2 && value <= 9);
}

}  // namespace

// The returned reference holds only until the next event is added, since push_back may move the
// whole list.
BattleRecord::Event& Battle::addEvent(std::uint8_t kind, std::int32_t index, std::int32_t other, std::int32_t amount,
                                      std::int32_t component) {
    BattleRecord::Event event;
    event.kind = kind;
    // The turn is kept in one byte, so round 300 is stored as 255.
    event.combat_turn = static_cast<std::uint8_t>(std::clamp(round, 0, 255));
    event.piece = index;
    event.target = other;
    // A hit without a shooter (a charge, a boarding loss) has no cell of its own.
    if (index >= 0 && static_cast<std::size_t>(index) < pieces.size()) {
        Piece const& piece = pieces[static_cast<std::size_t>(index)];
        event.x = static_cast<std::int16_t>(piece.x);
        event.y = static_cast<std::int16_t>(piece.y);
    }
    event.amount = amount;
    event.component = component;
    record.events.push_back(event);
    return record.events.back();
}

// The hit is recorded before the damage is done, so it stands ahead of the events the damage
// causes. Its outcome is filled in afterwards by comparing the target before and after.
void Battle::applyHit(std::int32_t shooter, std::int32_t target, DamageType type, std::int64_t amount,
                      std::int32_t component) {
    addEvent(BattleRecord::EventKind::Hit, shooter, target, clampEvent(amount), component);
    // An index rather than a reference, because applyDamage can add events and so move the list.
    std::size_t const hitEvent = record.events.size() - 1;
    auto const [hitPointsBefore, structureBefore] = hitPointsNowAndLessDamage(target);
    std::int64_t const shieldsBefore = pieces.at(static_cast<std::size_t>(target)).shields;

    applyDamage(shooter, target, type, amount);

    Piece const& hit = pieces.at(static_cast<std::size_t>(target));
    BattleRecord::Event& event = record.events[hitEvent];
    // For a target that did not survive, value1 is 3 and the other two hold all the shields and
    // structure it had before the hit, not a difference.
    if (hit.alive == 0) {
        event.value1 = 3;
        event.value2 = clampEvent(shieldsBefore);
        event.value3 = clampEvent(structureBefore);
        return;
    }
    auto const [hitPointsAfter, structureAfter] = hitPointsNowAndLessDamage(target);
    // Here value1 tells whether hit points fell. If shields go from 40 to 10 and structure from
    // 200 to 180, value2 is 30 and value3 is 20.
    event.value1 = hitPointsAfter < hitPointsBefore ? 1 : 0;
    event.value2 = clampEvent(shieldsBefore - hit.shields);
    event.value3 = clampEvent(structureBefore - structureAfter);
}

// The first switch does the special effect of a type, and general decides whether ordinary damage
// follows. A push or a random move still does damage, while the reload types do not. Speed and
// leadership are settled last, after either path.
void Battle::applyDamage(std::int32_t source, std::int32_t target, DamageType type, std::int64_t amount) {
    if (amount < 0) return;
    {
        Piece const& piece = pieces.at(static_cast<std::size_t>(target));
        // Tested before the switch, so the dead and obstacles are neither moved, captured nor
        // damaged.
        if (piece.alive == 0 || piece.kind == PieceKind::Obstacle) return;
    }
    PieceKind const kind = pieces[static_cast<std::size_t>(target)].kind;
    bool general = true;
    switch (type) {
    case DamageType::PushesTarget:
    case DamageType::PullsTarget: {
        // A push needs a source to push from. Leaving here skips only the movement: general stays
        // true, so the damage still lands.
        if (source < 0 || kind == PieceKind::Planet || kind == PieceKind::Seeker) break;
        Piece const& from = pieces.at(static_cast<std::size_t>(source));
        if (from.kind == PieceKind::UnitGroup) break;
        bool mayMove = true;
        if (from.kind == PieceKind::Vehicle && kind == PieceKind::Vehicle) {
            Design const* const fromDesign = detail::designAt(*state, from.vehicle.design);
            Design const* const toDesign =
                detail::designAt(*state, pieces[static_cast<std::size_t>(target)].vehicle.design);
            std::int32_t const fromSize = fromDesign != nullptr ? rules->hullSize(*fromDesign) : 0;
            std::int32_t const toSize = toDesign != nullptr ? rules->hullSize(*toDesign) : 0;
            // Between two vehicles the shooter's hull must be at least as large: 300 moves 300 but
            // not 400. A missing design counts as size 0. Other pairs skip this test.
            mayMove = fromSize >= toSize;
        }
        // The damage amount doubles as the number of squares to move.
        if (mayMove) pushOrPull(target, source, amount, type == DamageType::PushesTarget);
        break;
    }
    case DamageType::IncreaseReloadTime:
    case DamageType::DisruptReloadTime: {
        // Cleared before the seeker test, so a seeker hit by these types takes nothing at all.
        general = false;
        Piece& piece = pieces[static_cast<std::size_t>(target)];
        if (kind == PieceKind::Seeker) break;
        // A working Master Computer keeps the crew's weapons on time.
        if (type == DamageType::IncreaseReloadTime && kind == PieceKind::Vehicle &&
            rules->vehicleHasAbility(*state, piece.vehicle, AbilityType::MasterComputer))
            break;
        // Raises every counter of every mount, including those at 0. With amount 30, a counter of
        // 100 becomes 130 and one of 240 stops at 250.
        for (WeaponMount& weapon : piece.weapons)
            for (std::int32_t& counter : weapon.reload)
                counter = static_cast<std::int32_t>(std::min<std::int64_t>(saturatingAdd(counter, amount), kReloadCap));
        break;
    }
    case DamageType::CrewConversion: {
        // Unlike the reload case, this leaves before general is cleared, so a seeker goes on to
        // damageSeeker.
        if (kind == PieceKind::Seeker) break;
        general = false;
        // With no source there is no one to take the target over, and since general is already
        // false the hit ends without effect.
        if (source < 0) break;
        Piece const& piece = pieces[static_cast<std::size_t>(target)];
        if (kind == PieceKind::Vehicle) {
            ShieldState const shields{piece.shields, piece.shieldsMax, piece.shieldKind};
            // The amount is a percentage: 30 succeeds on rolls of 1 to 30, and 100 or more
            // succeeds on any roll. The roll is drawn only if the type affects the vehicle, so
            // swapping the two tests would change the random sequence.
            if (rules->damageTypeAffects(*state, piece.vehicle, shields, type) && amount >= random->uniform(1, 100))
                capturePiece(target, source, false);
        } else if (kind == PieceKind::Planet) {
            // Planets are rolled for directly, with no test of shields.
            if (amount >= random->uniform(1, 100)) convertPlanet(target, source);
        }
        break;
    }
    case DamageType::RandomTargetMovement:
        if (kind != PieceKind::Planet && kind != PieceKind::Seeker) displaceRandomly(target);
        break;
    default: break;
    }

    if (general) {
        switch (kind) {
        case PieceKind::Vehicle: {
            // Types numbered 23 and up do no ordinary damage to a vehicle, but the speed update
            // below still runs.
            if (static_cast<std::uint8_t>(type) >= 23) break;
            Piece& piece = pieces[static_cast<std::size_t>(target)];
            // A working copy, written back after the hit. The write must come before destroyPiece
            // or refreshAfterChange, so that they meet the new shield values.
            ShieldState shields{piece.shields, piece.shieldsMax, piece.shieldKind};
            VehicleHit const hit =
                rules->damageVehicle(*state, piece.vehicle, shields, piece.carriedDamage, amount, type, *random);
            // A hit that destroyed entries or only widened the list to the
            // design gives up what was kept of the list; most hits leave it
            // as it was, and what was kept of it holds.
            if (hit.entriesWritten) damageWritten(target);
            piece.shields = shields.current;
            piece.shieldsMax = shields.maximum;
            piece.shieldKind = shields.kind;
            piece.carriedDamage = std::min(piece.carriedDamage, kCarriedDamageCap);
            if (hit.destroyed) {
                piece.destroyed = 1;
                destroyPiece(target, source);
            } else {
                refreshAfterChange(target);
            }
            break;
        }
        case PieceKind::Planet: damagePlanet(source, target, type, amount); break;
        case PieceKind::UnitGroup: damageUnitGroup(source, target, type, amount); break;
        case PieceKind::Seeker: damageSeeker(source, target, type, amount); break;
        default: break;
        }
    }

    // Looked up again because the handlers above may have destroyed or changed the target.
    Piece& piece = pieces[static_cast<std::size_t>(target)];
    if (piece.alive == 0 || (piece.kind != PieceKind::Vehicle && piece.kind != PieceKind::UnitGroup)) return;
    piece.combatSpeed = combatSpeedOf(target);
    if (piece.isLeader == 0) return;
    // Only a leader's remaining movement is cut here: with 5 left and a speed fallen to 3, it
    // keeps 3.
    piece.movementLeft = std::min(piece.movementLeft, piece.combatSpeed);
    // A group that can no longer move breaks up, unless a person leads it
    // and chose to keep it.
    if (piece.movementLeft <= 0 && !(isControlled(piece.owner) && autoPlay == 0)) dissolveGroup(target);
}

// Lets the rules spread the damage over the stacks, counts the losses for each design, and only
// then brings the piece's own totals into line.
void Battle::damageUnitGroup(std::int32_t source, std::int32_t target, DamageType type, std::int64_t amount) {
    amount = roundedThroughNoShield(amount, damageProfile(type));
    // Rounding can bring a small amount down to nothing, and then the group is untouched.
    if (amount < 1) return;
    Piece& piece = pieces.at(static_cast<std::size_t>(target));
    // Lists the stack numbers from 0 up, so every stack may be hit.
    std::vector<std::int32_t> candidates(piece.stacks.size());
    std::iota(candidates.begin(), candidates.end(), 0);
    std::vector<std::int32_t> kills;
    std::int32_t const killed = rules->damageUnitGroup(*state, piece.stacks, candidates, piece.carriedDamage,
                                                       piece.shieldsOnlyDamage, amount, type, *random, kills);
    if (killed <= 0) return;
    // Bounded by both lists, as kills is filled by the rules and need not match the stacks in
    // length.
    for (std::size_t i = 0; i < kills.size() && i < piece.stacks.size(); ++i) {
        if (kills[i] <= 0) continue;
        std::int32_t const designIndex = piece.stacks[i].design;
        // Stacks with no valid design still lose units, but no design's losses are raised for
        // them.
        if (designIndex >= 0 && static_cast<std::size_t>(designIndex) < state->designs.size()) {
            Design& design = state->designs.edit()[static_cast<std::size_t>(designIndex)];
            design.lost = static_cast<std::int32_t>(saturatingAdd(design.lost, kills[i]));
        }
    }
    syncStacks(target);
    Piece& group = pieces[static_cast<std::size_t>(target)];
    // Read only after syncStacks; taken earlier, the count would not reflect the losses and the
    // test for an empty group below would go wrong.
    group.count = group.vehicle.count;
    group.destroyed = static_cast<std::int32_t>(saturatingAdd(group.destroyed, killed));
    // When no one fired, the group itself stands in as the other piece of the event.
    addEvent(BattleRecord::EventKind::LoseUnits, target, source >= 0 ? source : target, killed, 0);
    if (group.count < 1)
        destroyPiece(target, source);
    else
        refreshAfterChange(target);
}

// One hit brings down at most one seeker of the piece, however large the amount; what is left over
// is not passed on to the next.
void Battle::damageSeeker(std::int32_t source, std::int32_t target, DamageType type, std::int64_t amount) {
    DamageProfile const profile = damageProfile(type);
    if (type == DamageType::IncreaseReloadTime || type == DamageType::DisruptReloadTime || profile.shieldsOnly) return;
    amount = roundedThroughNoShield(amount, profile);
    Piece& piece = pieces.at(static_cast<std::size_t>(target));
    std::int64_t const resistance = piece.seekerHitPoints;
    std::int64_t& carried = piece.carriedDamage;
    if (reachesArmor(type)) {
        // What a seeker carries counts twice against a hit that reaches its armour.
        if (saturatingAdd(amount, saturatingMultiply(carried, 2)) < resistance) {
            carried = std::min(saturatingAdd(carried, amount), kCarriedDamageCap);
            return;
        }
        carried = 0;
    } else {
        // Here carried damage counts once: with resistance 100 and 30 carried, 69 is withstood and
        // 70 brings one down. The 30 then stays on the piece instead of being cleared.
        if (amount < resistance - carried) {
            carried = std::min(saturatingAdd(carried, amount), kCarriedDamageCap);
            return;
        }
        carried = std::min(carried, kCarriedDamageCap);
    }
    piece.seekerCount -= 1;
    if (piece.seekerCount <= 0) destroyPiece(target, source);
}

// The direction is set once, from the source toward the target, and kept for all steps. The move
// ends at the map's edge or the first cell held by another piece, and squares already crossed
// stand.
void Battle::pushOrPull(std::int32_t target, std::int32_t source, std::int64_t squares, bool push) {
    Piece const& from = pieces.at(static_cast<std::size_t>(source));
    // A source of size 2 or more is measured from the cell one in from its corner: at (10,10) that
    // is (11,11), so a target at (20,11) is pushed straight along its row.
    std::int32_t const referenceX = from.size >= 2 ? from.x + 1 : from.x;
    std::int32_t const referenceY = from.size >= 2 ? from.y + 1 : from.y;
    Piece const& moved = pieces.at(static_cast<std::size_t>(target));
    MapPoint direction{sign(moved.x - referenceX), sign(moved.y - referenceY)};
    // When the target stands on the reference cell there is no direction between them, so the
    // source's facing is used.
    if (direction.x == 0 && direction.y == 0) direction = facingStep(from.facing);
    if (!push) direction = {-direction.x, -direction.y};
    // No move can cross more cells than the map has.
    std::int64_t const steps = std::min<std::int64_t>(squares, kMapCells);
    for (std::int64_t step = 0; step < steps; ++step) {
        // Measured anew before each step, so a pull stops beside the source instead of dragging
        // the target onto it.
        if (!push && gapDistance(target, source) < 2) return;
        Piece const& now = pieces[static_cast<std::size_t>(target)];
        std::int32_t const x = now.x + direction.x;
        std::int32_t const y = now.y + direction.y;
        if (!onMap(x, y)) return;
        std::int32_t const holder = cellAt(x, y);
        if (holder != kFreeCell && holder != target) return;
        movePiece(target, x, y);
    }
}

// Draws columns 3 to 71 and rows 3 to 62, keeping clear of the first three of each. After 100
// occupied cells the piece stays where it is, which bounds the search on a crowded map.
void Battle::displaceRandomly(std::int32_t target) {
    for (std::int32_t attempt = 0; attempt < 100; ++attempt) {
        auto const x = static_cast<std::int32_t>(3 + random->below(69));
        // Drawn in its own statement after the column, which fixes the order in which the random
        // numbers are used.
        auto const y = static_cast<std::int32_t>(3 + random->below(60));
        std::int32_t const holder = cellAt(x, y);
        if (holder == kFreeCell || holder == target) {
            movePiece(target, x, y);
            return;
        }
    }
}

}  // namespace vastrel::game::combat
