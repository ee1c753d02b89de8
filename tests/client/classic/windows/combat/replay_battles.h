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
            if (game::Vehicle const* const vehicle = state.findVehicle(ships[i])) ship.design = vehicle->design;
        }
        record.pieces.push_back(ship);
    }
    BattleRecord::Piece colony = piece(PieceKind::Planet, other.value, 16, 12);
    colony.planet = testing::firstColonyOf(state, other);
    if (game::Object const* const planet = state.findObject(colony.planet)) record.location = planet->location();
    record.pieces.push_back(colony);
    record.events = {
        event(EventKind::Move, 1, 0, 0, {10, 12}),
        event(EventKind::Fire, 1, 0, 2),
        event(EventKind::Hit, 1, 0, 2, {}, 3),
        event(EventKind::Move, 2, 1, 1, {12, 13}),
        event(EventKind::Fire, 2, 1, 2),
        event(EventKind::Miss, 2, 1, 2),
        event(EventKind::Destroyed, 2, 0, 2),
    };
    if (!summary.empty()) record.summary = {std::move(summary)};
    return record;
}

}  // namespace vastrel::client::classic::test
