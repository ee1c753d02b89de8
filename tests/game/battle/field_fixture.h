#pragma once
// Pieces standing on the battle map at chosen cells with their set-up
// figures, for the targeting and fire tests; three empires hostile to one
// another unless a test makes peace.

#include "battle_fixture.h"
#include "game/numbers/random.h"

#include <utility>
#include <vector>

namespace vastrel::game::battletest {

inline EmpireId const kUs{0};
inline EmpireId const kThem{1};
inline EmpireId const kOthers{2};

// Damages one of the vehicle's design entries, chosen by the dice, or mends
// it when it was damaged: how the seeded tests change what a figure kept for
// the vehicle reads.
inline void toggleEntryDamage(GameState const& state, Vehicle& vehicle, Random& dice) {
    Design const& design = state.designs.at(static_cast<std::size_t>(vehicle.design));
    vehicle.component_damage.resize(design.entries.size(), 0);
    std::size_t const entry = dice.below(design.entries.size());
    vehicle.component_damage[entry] = vehicle.component_damage[entry] == 0 ? 1'000 : 0;
}

struct FieldTest : BattleTest {
    FieldTest() { meetEveryone(); }
    explicit FieldTest(std::vector<Component> extra) : BattleTest(std::move(extra)) { meetEveryone(); }

    void meetEveryone() {
        for (Empire& empire : state.empires) empire.relations.resize(state.empires.size());
    }

    void setTreaty(EmpireId a, EmpireId b, Treaty treaty) {
        state.empires[static_cast<std::size_t>(a.value)].relations[static_cast<std::size_t>(b.value)].treaty =
            static_cast<std::uint8_t>(treaty);
        state.empires[static_cast<std::size_t>(b.value)].relations[static_cast<std::size_t>(a.value)].treaty =
            static_cast<std::uint8_t>(treaty);
    }

    // The piece added at (x, y) with its mounts, shields, hit points and
    // figures as set-up gives them, and marked on the map.
    std::int32_t put(combat::Piece piece, std::int32_t x, std::int32_t y) {
        combat::Battle& field = battle();
        piece.x = x;
        piece.y = y;
        std::int32_t const index = field.addPiece(std::move(piece));
        combat::Piece& added = field.pieces[static_cast<std::size_t>(index)];
        switch (added.kind) {
        case combat::PieceKind::Vehicle:
            field.buildWeaponMounts(index);
            added.hitPoints = rules.workingStructure(state, added.vehicle);
            break;
        case combat::PieceKind::UnitGroup:
            field.buildWeaponMounts(index);
            added.hitPoints = field.groupHitPoints(added);
            break;
        case combat::PieceKind::Planet:
            field.buildPlanetWeapons(index);
            field.planetShields(index, true);
            added.hitPoints = field.planetHitPoints(added);
            break;
        default: break;
        }
        field.refreshTargetingFlags(index);
        field.startRoundMovement(index);
        field.markOnGrid(index);
        field.targetLoad.resize(field.pieces.size());
        return index;
    }

    std::int32_t ship(EmpireId owner, std::vector<std::int32_t> parts, std::int32_t x, std::int32_t y,
                      std::int32_t hullIndex = kShip) {
        return put(vehiclePiece(hullIndex, std::move(parts), owner), x, y);
    }

    // A salvo of seekers in flight at the cell, aimed at the piece.
    std::int32_t seeker(EmpireId owner, std::int32_t aimedAt, std::int32_t x, std::int32_t y) {
        combat::Piece salvo;
        salvo.kind = combat::PieceKind::Seeker;
        salvo.owner = owner;
        salvo.startOwner = owner;
        salvo.seekTarget = aimedAt;
        salvo.seekerHitPoints = 10;
        salvo.seekerCount = 2;
        return put(std::move(salvo), x, y);
    }

    void useStrategy(EmpireId empire, combat::CombatStrategy strategy) {
        auto const slot = static_cast<std::size_t>(empire.value);
        if (battle().strategyCache.size() <= slot) battle().strategyCache.resize(slot + 1);
        battle().strategyCache[slot] = {std::move(strategy)};
    }
};

}  // namespace vastrel::game::battletest
