// Keeping a piece's figures true after it changed, and the upkeep between
// two rounds: reloads, shield and armor regeneration, the round's movement.

#include "game/battle/battle.h"
#include "game/battle/battle_detail.h"
#include "game/combat/combat.h"
#include "game/combat/design_tables.h"
#include "game/model/game_state.h"
#include "game/numbers/saturating.h"
#include "game/rules/rules.h"

#include <algorithm>

namespace vastrel::game::combat {
namespace {

// What armor regeneration may restore in one round, carried pool included.
inline constexpr std::int64_t kArmorRegenerationPool = 10'000;

// Whether an own entry of the vehicle that carries armor regeneration is
// broken (Rules::canRegenerateArmor), read from its design's table: only
// those entries are repaired.
bool brokenRegenerator(DesignTable const& table, Vehicle const& vehicle) noexcept {
    std::size_t const reach = std::min(table.entries.size(), vehicle.component_damage.size());
    for (std::uint32_t const entry : table.entriesWith(AbilityType::ArmorRegeneration)) {
        if (entry < reach && vehicle.component_damage[entry] >= table.structures[entry]) return true;
    }
    return false;
}

}  // namespace

void Battle::refreshVehicleShieldsAfresh(std::int32_t index) {
    Piece& piece = pieces[static_cast<std::size_t>(index)];
    ShieldState shields{piece.shields, piece.shieldsMax, piece.shieldKind};
    rules->refreshShields(*state, piece.vehicle, shieldModifierOf(piece.owner), shieldDisruption, shields, false);
    piece.shields = shields.current;
    piece.shieldsMax = shields.maximum;
    piece.shieldKind = shields.kind;
}

void Battle::refreshVehicleShields(std::int32_t index) {
    Piece& piece = pieces[static_cast<std::size_t>(index)];
    Vehicle const& vehicle = piece.vehicle;
    auto const slot = static_cast<std::size_t>(index);
    if (shieldMemos.size() <= slot) shieldMemos.resize(pieces.size());
    ShieldMemo& memo = shieldMemos[slot];
    std::int32_t const bonus = shieldModifierOf(piece.owner);
    bool const powered = rules->isPowered(*state, vehicle);
    // A piece never stamped may have had its list written without a stamp.
    if (piece.damageStamp == 0 || memo.damageStamp != piece.damageStamp || memo.design != vehicle.design ||
        memo.status != vehicle.status || memo.powered != powered || memo.bonus != bonus ||
        memo.penalty != shieldDisruption) {
        // The maximum and kind of full shields: what refreshShields settles
        // on whatever the shields were.
        ShieldState full{0, 0, 0};
        rules->refreshShields(*state, vehicle, bonus, shieldDisruption, full, true);
        memo = ShieldMemo{piece.damageStamp, vehicle.design, vehicle.status, powered, bonus, shieldDisruption,
                          full.maximum, full.kind};
    }
    piece.shields = std::min(piece.shields, memo.maximum);
    piece.shieldsMax = memo.maximum;
    piece.shieldKind = memo.kind;
}

void Battle::refreshAfterChange(std::int32_t index) {
    if (!isOnMap(index)) return;
    Piece& piece = pieces[static_cast<std::size_t>(index)];
    if (piece.kind == PieceKind::Seeker) return;
    if (piece.kind == PieceKind::Planet) {
        planetShields(index, false);
    } else if (piece.kind == PieceKind::Vehicle) {
        refreshVehicleShields(index);
    }
    piece.movementLeft = std::min(piece.movementLeft, combatSpeedOf(index));
    refreshCombatFigures(index);
}

void Battle::endOfRoundUpkeep() {
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        auto const index = static_cast<std::int32_t>(i);
        Piece& piece = pieces[i];
        if (!isOnMap(index)) continue;
        if (piece.kind != PieceKind::Vehicle && piece.kind != PieceKind::Planet && piece.kind != PieceKind::UnitGroup)
            continue;
        for (WeaponMount& weapon : piece.weapons) {
            for (std::int32_t& counter : weapon.reload) counter = std::max(counter - 1, 0);
        }
        if (piece.kind == PieceKind::Vehicle && piece.mothballed == 0 && hasSupplyToFight(index)) {
            Vehicle& vehicle = piece.vehicle;
            DesignTable const* const table = openTable(*rules, *state, vehicle.design);
            // Without a carrier among its own entries or a further unit
            // stack the vehicle has no regeneration to sum.
            bool const ownRegenerator =
                table == nullptr || !table->entriesWith(AbilityType::ShieldRegeneration).empty();
            std::int64_t regeneration = ownRegenerator || vehicle.stacks.size() > 1
                                            ? rules->vehicleAbilitySum(*state, vehicle, AbilityType::ShieldRegeneration)
                                            : 0;
            if (Design const* const design = detail::designAt(*state, vehicle.design)) {
                regeneration = saturatingAdd(regeneration, rules->hullAbilitySum(*design, AbilityType::ShieldRegeneration));
            }
            piece.shields = clampTo32(std::min<std::int64_t>(saturatingAdd(piece.shields, regeneration), piece.shieldsMax));

            // Nothing broken that regenerates: nothing is repaired and no
            // pool is carried over.
            bool const hadBroken =
                table != nullptr ? brokenRegenerator(*table, vehicle) : rules->canRegenerateArmor(*state, vehicle);
            if (hadBroken) {
                std::int64_t const pool = std::min(
                    kArmorRegenerationPool,
                    saturatingAdd(rules->vehicleAbilitySum(*state, vehicle, AbilityType::ArmorRegeneration),
                                  piece.armorRegen));
                piece.armorRegen = pool - rules->regenerateArmor(*state, vehicle, pool);
                damageWritten(index);
            } else {
                piece.armorRegen = 0;
            }

            refreshVehicleShields(index);
        }
        startRoundMovement(index);
    }
}

}  // namespace vastrel::game::combat
