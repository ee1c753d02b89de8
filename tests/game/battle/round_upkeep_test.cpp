// The upkeep between rounds over many random ships, against the same upkeep
// worked out in full from the rules: the regenerations each design carries
// and the combat movement kept with a vehicle's speed must give what the
// full sums give, round after round, as ships are damaged, mothballed or
// run out of supply.

#include "battle_fixture.h"

#include "game/rules/rules.h"

#include <algorithm>
#include <array>
#include <vector>

#include <gtest/gtest.h>

namespace vastrel::game::battletest {
namespace {

using combat::Battle;
using combat::Piece;

// Upper limit on the armor points one vehicle may spend in a round, counting both fresh
// regeneration and what was carried over.
constexpr std::int64_t kPool = 10'000;

// What a vehicle piece's regenerations come to, from the rules alone.
struct Regenerated {
    std::int32_t shields = 0;
    std::int32_t shieldsMax = 0;
    // Points left unspent this round, which join the next round's pool.
    std::int64_t armorRegen = 0;
    ComponentDamage damage;
};

struct UpkeepTest : BattleTest {
    Piece& at(std::int32_t index) { return battle().pieces[static_cast<std::size_t>(index)]; }

    // Works on a copy of the vehicle, so the piece stays as it was and the real upkeep can run on
    // it afterwards. A mothballed ship, or one without supply to fight, gets its present values
    // back unchanged.
    Regenerated plainUpkeep(std::int32_t index) {
        Battle& b = battle();
        Piece const& piece = at(index);
        Vehicle vehicle = piece.vehicle;
        Regenerated out{piece.shields, piece.shieldsMax, piece.armorRegen, {}};
        if (piece.mothballed == 0 && b.hasSupplyToFight(index)) {
            // Components and hull are summed separately and then added. The result is held to the
            // maximum: 30 shields with 15 regenerated under a maximum of 40 give 40.
            std::int64_t regeneration = rules.vehicleAbilitySum(state, vehicle, AbilityType::ShieldRegeneration);
            Design const& design = state.designs[static_cast<std::size_t>(vehicle.design)];
            regeneration += rules.hullAbilitySum(design, AbilityType::ShieldRegeneration);
            std::int64_t const shields = std::min<std::int64_t>(piece.shields + regeneration, piece.shieldsMax);
            std::int64_t const pool = std::min(
                kPool, rules.vehicleAbilitySum(state, vehicle, AbilityType::ArmorRegeneration) + piece.armorRegen);
            // Must be asked before the repair, which may mend the last broken part and turn the
            // answer to no. With a pool of 42 and 30 points used, 12 carry over; if nothing was
            // broken, the whole pool is dropped.
            bool const hadBroken = rules.canRegenerateArmor(state, vehicle);
            std::int64_t const repaired = rules.regenerateArmor(state, vehicle, pool);
            out.armorRegen = hadBroken ? pool - repaired : 0;
            // Shields are refreshed after the repair, so that parts mended this round are taken
            // into account. The maximum is read back too, as it may have changed.
            combat::ShieldState held{static_cast<std::int32_t>(shields), piece.shieldsMax, piece.shieldKind};
            rules.refreshShields(state, vehicle, b.shieldModifierOf(piece.owner), b.shieldDisruption, held, false);
            out.shields = held.current;
            out.shieldsMax = held.maximum;
        }
        out.damage = vehicle.component_damage;
        return out;
    }

    // Half the speed, rounded up, plus the best combat movement ability rather than their sum:
    // speeds 5 and 6 both give 3 squares before the bonus. A speed of 0 gives no squares but keeps
    // the bonus.
    std::int32_t plainCombatSpeed(std::int32_t index) {
        Piece const& piece = at(index);
        if (piece.mothballed != 0) return 0;
        std::int32_t const speed = rules.vehicleSpeed(state, piece.vehicle);
        std::int64_t const squares = speed > 0 ? (std::int64_t{speed} + 1) / 2 : 0;
        return static_cast<std::int32_t>(
            squares + rules.vehicleAbilityMax(state, piece.vehicle, AbilityType::CombatMovement));
    }
};

TEST_F(UpkeepTest, KeptRegenerationsAndMovementMatchTheFullSumsOverRandomShips) {
    std::array<std::int32_t, 9> const parts = {kPlate, kRegen,     kRepairable, kShieldRegen, kShield,
                                               kGun,   kThrusters, kEngine,     kEngine};
    std::int32_t const escort = addDesign(kFighter, {kShieldRegen, kThrusters});
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        // The old battle is dropped before the reference is taken; one taken earlier would refer
        // to a battle that is gone.
        battleHeld.reset();
        Battle& b = battle();
        Random dice = Random::fromSeed(seed);
        std::vector<std::int32_t> ships;
        for (int n = 0; n < 16; ++n) {
            std::vector<std::int32_t> chosen;
            auto const count = 1 + dice.below(6);
            for (std::uint64_t k = 0; k < count; ++k) chosen.push_back(parts[dice.below(parts.size())]);
            Piece ship = vehiclePiece(dice.below(4) == 0 ? kBigShip : kShip, chosen);
            ship.vehicle.component_damage.assign(chosen.size(), 0);
            for (std::int32_t& damage : ship.vehicle.component_damage)
                damage = dice.below(3) == 0 ? static_cast<std::int32_t>(dice.below(15)) : 0;
            // Some carry a further stack, whose design's regeneration counts too.
            if (dice.below(4) == 0) ship.vehicle.stacks = {UnitStack{ship.vehicle.design, 1}, UnitStack{escort, 2}};
            ship.shieldsMax = static_cast<std::int32_t>(dice.below(40));
            // The added 1 lets shields start full, and keeps the range from being zero when the
            // maximum is 0.
            ship.shields = static_cast<std::int32_t>(dice.below(static_cast<std::uint64_t>(ship.shieldsMax) + 1));
            ship.armorRegen = static_cast<std::int64_t>(dice.below(30));
            ships.push_back(b.addPiece(std::move(ship)));
        }
        for (int round = 0; round < 6; ++round) {
            SCOPED_TRACE(round);
            std::vector<Regenerated> expected;
            // All expectations are worked out before the upkeep, which changes every ship's
            // shields, armor and damage in one call.
            for (std::int32_t const ship : ships) expected.push_back(plainUpkeep(ship));
            b.endOfRoundUpkeep();
            for (std::size_t s = 0; s < ships.size(); ++s) {
                Piece const& piece = at(ships[s]);
                EXPECT_EQ(piece.shields, expected[s].shields);
                EXPECT_EQ(piece.shieldsMax, expected[s].shieldsMax);
                EXPECT_EQ(piece.armorRegen, expected[s].armorRegen);
                EXPECT_EQ(piece.vehicle.component_damage, expected[s].damage);
                // Worked out after the upkeep, since repaired engines or thrusters can change the
                // speed. The stored value and the one handed out on request must both agree.
                EXPECT_EQ(piece.combatSpeed, plainCombatSpeed(ships[s]));
                EXPECT_EQ(b.combatSpeedOf(ships[s]), plainCombatSpeed(ships[s]));
            }
            // Between rounds: hits, breakdowns, mothballing and supply run out.
            for (std::int32_t const ship : ships) {
                Piece& piece = at(ship);
                for (std::int32_t& damage : piece.vehicle.component_damage)
                    if (dice.below(5) == 0) damage = static_cast<std::int32_t>(dice.below(15));
                // The loop above writes to the list directly, so the battle has to be told, or the
                // values it keeps for the ship would still reflect the old damage.
                b.damageWritten(ship);  // as every writer of the list does
                // Supply and mothballing flip both ways, so ships also come back into service.
                // Neither change is announced to the battle: the next upkeep has to notice it by
                // itself.
                if (dice.below(8) == 0) piece.vehicle.supply = piece.vehicle.supply > 0 ? 0 : 500;
                if (dice.below(12) == 0) piece.mothballed = piece.mothballed != 0 ? 0 : 1;
                piece.shields = std::min(piece.shields, piece.shieldsMax);
            }
        }
    }
}

}  // namespace
}  // namespace vastrel::game::battletest
