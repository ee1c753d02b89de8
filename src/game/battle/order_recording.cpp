// The tactical orders a battle writes for the pieces of sides a person
// commands, so that the tactical battle can replay what the engine did.

#include "game/battle/battle.h"

namespace vastrel::game::combat {

bool Battle::recordsOrdersFor(std::int32_t index) const noexcept {
    if (orderLog == nullptr || index < 0 || static_cast<std::size_t>(index) >= pieces.size()) return false;
    Piece const& piece = pieces[static_cast<std::size_t>(index)];
    if (piece.kind == PieceKind::UnitGroup && piece.vehicleType == VehicleType::Drone) return false;
    return isControlled(piece.owner);
}

TacticalOrder Battle::recordedOrder(std::uint8_t kind, std::int32_t index) const {
    TacticalOrder order;
    order.kind = kind;
    order.piece = index;
    if (index >= 0 && static_cast<std::size_t>(index) < pieces.size())
        order.empire = pieces[static_cast<std::size_t>(index)].owner;
    // A recorded move is the piece's own: its followers' moves are recorded
    // apart, so a replay must not move them again.
    order.alone = kind == TacticalOrder::Move;
    return order;
}

void Battle::recordOrder(TacticalOrder order) {
    if (orderLog != nullptr) orderLog->push_back(std::move(order));
}

}  // namespace vastrel::game::combat
