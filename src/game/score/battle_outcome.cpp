// How a recorded battle ended for one empire, as the computer players read
// it: whether its side held the field, was wiped out or captured, or neither.

#include "game/model/battle_record.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace vastrel::game {
namespace {

bool validIndex(std::int32_t index, std::size_t size) noexcept {
    return index >= 0 && static_cast<std::size_t>(index) < size;
}

}  // namespace

std::int32_t BattleRecord::outcomeFor(EmpireId empire) const noexcept {
    if (pieces.empty()) return kBattleStalemate;

    std::vector<bool> destroyed(pieces.size(), false);
    std::vector<EmpireId> owner(pieces.size());
    for (std::size_t i = 0; i < pieces.size(); ++i) owner[i] = pieces[i].owner;
    for (Event const& event : events) {
        if (!validIndex(event.piece, pieces.size())) continue;
        auto const piece = static_cast<std::size_t>(event.piece);
        if (event.kind == EventKind::Destroyed) {
            destroyed[piece] = true;
        } else if (event.kind == EventKind::Captured) {
            // The captor is the empire that owns the target piece by then; a
            // capture that names no captor leaves the piece to nobody.
            bool const named = validIndex(event.target, pieces.size()) && event.target != event.piece;
            owner[piece] = named ? owner[static_cast<std::size_t>(event.target)] : EmpireId::none();
        }
    }

    std::int64_t ownedAtStart = 0;
    std::int64_t keptByUs = 0;
    std::int64_t heldByOthers = 0;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (pieces[i].kind == PieceKind::Seeker || pieces[i].kind == PieceKind::Obstacle) continue;
        if (pieces[i].owner == empire) ++ownedAtStart;
        if (destroyed[i] || owner[i].value < 0) continue;
        if (owner[i] == empire) {
            ++keptByUs;
        } else {
            ++heldByOthers;
        }
    }
    if (ownedAtStart > 0 && keptByUs > 0 && heldByOthers == 0) return kBattleVictory;
    if (ownedAtStart > 0 && keptByUs == 0 && heldByOthers > 0) return kBattleDefeat;
    return kBattleStalemate;
}

bool BattleRecord::lostBy(EmpireId empire) const noexcept {
    bool const tookPart = std::find(participants.begin(), participants.end(), empire) != participants.end();
    return tookPart && empire.value != turn_empire && outcomeFor(empire) == kBattleDefeat;
}

}  // namespace vastrel::game
