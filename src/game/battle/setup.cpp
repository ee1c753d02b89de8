// Turning a sector into a battle: who takes part, the sector's and the
// system's modifiers, one piece per combatant, first contact between the
// empires that meet, placement, the acting order of the sides, their
// generators and the opening line of the record. The order of the draws
// here is part of every battle's result.

#include "game/battle/battle.h"
#include "game/combat/battle_check.h"
#include "game/combat/combat.h"
#include "game/model/game_state.h"
#include "game/numbers/saturating.h"
#include "game/rules/rules.h"
#include "game/turn/turn_context.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>
#include <utility>

namespace vastrel::game::combat {
namespace {

inline constexpr std::int64_t kDefaultUnitsPerSector = 100;

bool contains(std::vector<EmpireId> const& list, EmpireId empire) {
    return std::find(list.begin(), list.end(), empire) != list.end();
}

// For k from n down to 2, swap entry k - 1 with one drawn below k.
void shuffle(std::vector<EmpireId>& list, Random& random) {
    for (std::size_t k = list.size(); k >= 2; --k) {
        auto const j = static_cast<std::size_t>(random.below(k));
        std::swap(list[k - 1], list[j]);
    }
}

}  // namespace

bool Battle::setUp() {
    if (state->findSystem(location.system) == nullptr) return false;
    bool const simulated = overrides.has_value();
    // The simulator stages battles between any empires, seen or not.
    BattleParties const parties = partiesAt(*rules, *state, location, check, !simulated);
    if (!parties.battle) return false;

    if (simulated) {
        sensorInterference = overrides->sensorInterference;
        shieldDisruption = overrides->shieldDisruption;
    } else {
        sensorInterference = state->sectorSensorInterference(location);
        shieldDisruption = state->sectorShieldDisruption(location);
    }
    maxSatellites = clampTo32(rules->settings.integer("Maximum Satellites Per Player Per Sector", kDefaultUnitsPerSector));
    maxMines = rules->settings.integer("Maximum Mines Per Player Per Sector", kDefaultUnitsPerSector);

    sides = parties.empires;
    if (!simulated) {
        for (EmpireId const side : sides) {
            auto ability = [&](AbilityType kind) {
                return clampTo32(rules->systemAbilityForEmpire(*state, side, location.system, kind));
            };
            combatModifiers[side] = ability(AbilityType::CombatModifierSystem);
            damageModifiers[side] = ability(AbilityType::DamageModifierSystem);
            shieldModifiers[side] = ability(AbilityType::ShieldModifierSystem);
        }
    }

    for (EmpireId const side : sides) {
        for (ObjectId const planet : parties.colonisedPlanets) {
            Colony const* const colony = state->findColony(planet);
            if (colony != nullptr && colony->owner == side) addPlanetPiece(planet);
        }
        for (VehicleId const id : parties.vehicles) {
            Vehicle const* const vehicle = state->findVehicle(id);
            if (vehicle != nullptr && vehicle->owner == side) addVehiclePiece(id);
        }
    }
    // A colony under fire cannot stay hidden; its piece remembers the cloak.
    for (ObjectId const planet : parties.colonisedPlanets) {
        if (Colony* const colony = state->findColony(planet)) colony->cloaked = 0;
    }
    for (ObjectId const object : parties.otherObjects) addObstaclePiece(object);

    // The empires meet as if no ship were cloaked.
    bool const anyCloaked = std::any_of(pieces.begin(), pieces.end(), [](Piece const& piece) { return piece.cloaked != 0; });
    if (!simulated && anyCloaked) {
        std::vector<Vehicle*> uncloaked;
        for (Piece const& piece : pieces) {
            if (piece.kind == PieceKind::Planet || piece.cloaked == 0) continue;
            Vehicle* const vehicle = state->findVehicle(piece.vehicleId);
            if (vehicle == nullptr || vehicle->status != kVehicleCloaked) continue;
            vehicle->status = kVehicleNormal;
            uncloaked.push_back(vehicle);
        }
        turn->checkContacts(location.system, EmpireId::none());
        for (Vehicle* const vehicle : uncloaked) vehicle->status = kVehicleCloaked;
    }

    for (EmpireId const side : sides) {
        bool const present = std::any_of(pieces.begin(), pieces.end(), [&](Piece const& piece) {
            return piece.owner == side && (piece.kind == PieceKind::Planet || piece.arrived == 0);
        });
        if (present) defenders.push_back(side);
    }

    for (std::size_t i = 0; i < pieces.size(); ++i) {
        auto const index = static_cast<std::int32_t>(i);
        Piece& piece = pieces[i];
        if (piece.kind == PieceKind::Planet) {
            planetShields(index, true);
            piece.hitPoints = planetHitPoints(piece);
        } else if (piece.kind == PieceKind::Vehicle) {
            ShieldState shields{piece.shields, piece.shieldsMax, piece.shieldKind};
            rules->refreshShields(*state, piece.vehicle, shieldModifierOf(piece.owner), shieldDisruption, shields, true);
            piece.shields = shields.current;
            piece.shieldsMax = shields.maximum;
            piece.shieldKind = shields.kind;
            piece.hitPoints = rules->workingStructure(*state, piece.vehicle);
        }
        if (piece.kind != PieceKind::Seeker && piece.kind != PieceKind::Obstacle) refreshTargetingFlags(index);
        startRoundMovement(index);
    }

    placePieces();

    // Added again in the same order, now where they stand: serials from 0,
    // acted flags and record entries with the placed cells.
    std::vector<Piece> placed = std::move(pieces);
    pieces.clear();
    // Every salvo launched is a piece of its own, and a battle of many
    // rounds adds several for each piece it starts with. A piece is large
    // to move, and growing the list by steps moved each one again and again:
    // the room is made once.
    constexpr std::size_t kRoomPerPlacedPiece = 8;
    pieces.reserve(placed.size() * kRoomPerPlacedPiece);
    acted.clear();
    // The live list is made again by the first addPiece (it was made of
    // more pieces than there are now); the kinds' lists wait for the first
    // threat map of the new field.
    liveSeekers.clear();
    liveActors.clear();
    liveKindsOf = 0;
    // So are the sides' crowds and the safe squares' kept crowds, which
    // counted the pieces by index.
    sideCrowds.clear();
    safeCrowds.clear();
    for (Piece& piece : placed) addPiece(std::move(piece));

    std::fill(grid.begin(), grid.end(), kFreeCell);
    gridRowsWritten(0, kLastRow);
    for (std::size_t i = 0; i < pieces.size(); ++i) markOnGrid(static_cast<std::int32_t>(i));
    targetLoad.assign(pieces.size(), {0, 0});

    for (std::size_t i = 0; i < pieces.size(); ++i) {
        Piece const& piece = pieces[i];
        if (piece.kind == PieceKind::UnitGroup && piece.vehicleType == VehicleType::Drone)
            chooseDroneTarget(static_cast<std::int32_t>(i));
    }

    order = defenders;
    std::vector<EmpireId> attackers;
    for (EmpireId const side : sides) {
        if (!contains(defenders, side)) attackers.push_back(side);
    }
    shuffle(order, *random);
    shuffle(attackers, *random);
    order.insert(order.end(), attackers.begin(), attackers.end());

    for (EmpireId const side : sides) {
        std::uint64_t const others = random->next();
        std::uint64_t const drones = random->next();
        sideRandom.try_emplace({side, false}, Random::fromSeed(others));
        sideRandom.try_emplace({side, true}, Random::fromSeed(drones));
    }

    record.turn = state->turn;
    record.location = location;
    record.participants = sides;
    bool const playerTurn = !state->options.simultaneous && state->findEmpire(state->player_turn.empire) != nullptr;
    record.turn_empire = playerTurn ? state->player_turn.empire.value
                                    : static_cast<std::int32_t>(state->empires.size()) - 1;

    std::string names;
    for (EmpireId const side : sides) {
        Empire const* const empire = state->findEmpire(side);
        if (!names.empty()) names += ", ";
        names += empire != nullptr ? empire->name : std::string("an unknown empire");
    }
    record.summary.push_back(fmt::format("Battle at {} between {}.", locationText(*state, location), names));
    return true;
}

}  // namespace vastrel::game::combat
