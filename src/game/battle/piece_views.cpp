// The views of a battle's pieces, rebuilt from the pieces in piece order.

#include "game/battle/battle.h"

namespace vastrel::game::combat {

void Battle::buildViews(std::vector<PieceView>& views) const {
    views.clear();
    views.reserve(pieces.size());
    for (Piece const& piece : pieces) {
        PieceView view;
        view.kind = static_cast<std::uint8_t>(piece.kind);
        view.owner = piece.owner.value;
        view.start_owner = piece.startOwner.value;
        view.vehicle = piece.vehicleId.value;
        view.planet = piece.objectId.value;
        view.name = piece.name;
        view.x = piece.x;
        view.y = piece.y;
        view.size = piece.size;
        view.alive = piece.alive != 0;
        view.shields = piece.shields;
        view.movement = piece.movementLeft;
        views.push_back(std::move(view));
    }
}

}  // namespace vastrel::game::combat
