#pragma once
// Battle records written by hand, for the cases the engine does not make on
// demand: pieces and events by kind, turn, actor, target and cell.

#include "game/model/battle_record.h"

#include <cstdint>
#include <memory>
#include <utility>

namespace vastrel::client::classic::test {

using game::BattleRecord;
using EventKind = BattleRecord::EventKind;
using PieceKind = BattleRecord::PieceKind;

inline BattleRecord::Piece piece(std::uint8_t kind, std::int32_t owner, std::int16_t x, std::int16_t y,
                                 std::int32_t count = 1) {
    BattleRecord::Piece made;
    made.kind = kind;
    made.owner = game::EmpireId{owner};
    made.x = x;
    made.y = y;
    made.count = count;
    return made;
}

struct EventAt {
    std::int16_t x = 0;
    std::int16_t y = 0;
};

inline BattleRecord::Event event(std::uint8_t kind, std::uint8_t turn, std::int32_t actor, std::int32_t target = -1,
                                 EventAt at = {}, std::int32_t amount = 0) {
    BattleRecord::Event made;
    made.kind = kind;
    made.combat_turn = turn;
    made.piece = actor;
    made.target = target;
    made.x = at.x;
    made.y = at.y;
    made.amount = amount;
    return made;
}

inline std::shared_ptr<BattleRecord const> shared(BattleRecord record) {
    return std::make_shared<BattleRecord const>(std::move(record));
}

}  // namespace vastrel::client::classic::test
