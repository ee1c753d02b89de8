#pragma once
// Battles of the last turn written by hand over a small game of the sample
// data set, for the replay window's tests: the human's two attack ships
// against the computer's homeworld, over two combat turns, with a summary.

#include "client/classic/session/classic_session.h"
#include "client/sample_game.h"
#include "record_builder.h"

#include <string>
#include <vector>

namespace vastrel::client::classic::test {

// The first weapon of the design in the sample data set; -1 for none.
inline std::int32_t weaponOf(game::GameState const& state, std::int32_t design) {
    if (design < 0 || static_cast<std::size_t>(design) >= state.designs.size()) return -1;
    game::Rules const& rules = *testing::sharedSampleRules();
    for (game::DesignEntry const& entry : state.designs[static_cast<std::size_t>(design)].entries) {
        game::Component const* const found =
            entry.component < 0 ? nullptr : rules.component(static_cast<std::uint32_t>(entry.component));
        if (found != nullptr && found->weapon.type != game::WeaponType::None) return entry.component;
    }
    return -1;
}

// Ships 0 and 1 of the human, the colony 2 of the computer. Turn 1: ship 0
// moves and hits the colony; turn 2: ship 1 moves and misses, ship 0 is
// destroyed by the colony.
inline BattleRecord shipsAgainstColony(game::GameState const& state, game::EmpireId human, game::EmpireId other,
                                       std::string summary = "The attack on the colony failed.") {
    BattleRecord record;
    record.turn = state.turn;
    record.participants = {human, other};
    std::vector<game::VehicleId> const ships = testing::vehiclesOf(state, human);
    for (std::size_t i = 0; i < 2; ++i) {
        BattleRecord::Piece ship = piece(PieceKind::Vehicle, human.value, static_cast<std::int16_t>(8 + i), 12);
        if (i < ships.size()) {
            ship.vehicle = ships[i];
            if (game::Vehicle const* const vehicle = state.findVehicle(ships[i])) {
                ship.design = vehicle->design;
                ship.name = vehicle->name;
            }
        }
        record.pieces.push_back(ship);
    }
    BattleRecord::Piece colony = piece(PieceKind::Planet, other.value, 16, 12);
    colony.planet = testing::firstColonyOf(state, other);
    if (game::Object const* const planet = state.findObject(colony.planet)) record.location = planet->location();
    record.pieces.push_back(colony);
    std::int32_t const gun = weaponOf(state, record.pieces[0].design);
    record.events = {
        event(EventKind::Move, 1, 0, 0, {10, 12}),
        event(EventKind::Fire, 1, 0, 2),
        event(EventKind::Hit, 1, 0, 2, {}, 3),
        event(EventKind::Move, 2, 1, 1, {12, 13}),
        event(EventKind::Fire, 2, 1, 2),
        event(EventKind::Miss, 2, 1, 2),
        event(EventKind::Destroyed, 2, 0, 2),
    };
    for (BattleRecord::Event& each : record.events) {
        if (each.kind == EventKind::Fire) each.component = gun;
    }
    if (!summary.empty()) record.summary = {std::move(summary)};
    return record;
}

}  // namespace vastrel::client::classic::test
