#pragma once
// The pieces a side's turn may pick to act, kept from pick to pick.

#include "game/battle/battle.h"
#include "game/battle/threat_map.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vastrel::game::combat {

// Whether the pick of the side's turn may ever take the piece: the side's
// own, alive, neither a seeker nor an obstacle.
[[nodiscard]] inline bool maySidePick(Piece const& piece, EmpireId side) noexcept {
    return piece.owner == side && piece.alive != 0 && piece.kind != PieceKind::Obstacle &&
           piece.kind != PieceKind::Seeker;
}

// The pieces of the actors' walk as it is now that the side's turn may
// pick, in walk order (which is piece order), from the whole walk.
[[nodiscard]] inline std::vector<std::int32_t> sidePicksByWalk(Battle const& battle, EmpireId side) {
    std::vector<std::int32_t> indices;
    LivePieceWalk const walk(battle, battle.liveActors);
    for (std::size_t at = 0;; ++at) {
        std::size_t const i = walk.pieceAt(at);
        if (i >= battle.pieces.size()) break;
        if (maySidePick(battle.pieces[i], side)) indices.push_back(static_cast<std::int32_t>(i));
    }
    return indices;
}

// The same kept from pick to pick: the pick walks from the start again
// after every act, and most of the walk is other sides' pieces. A piece
// taken out never comes back and keeps its kind, and one that changes
// owner gives a new ownersWritten; the actors are listed again only with a
// new list (of no more pieces than before, or of pieces put in since), and
// the walk takes on the pieces put in since at its end. So the pieces kept
// are those sidePicksByWalk gives, in the same order, and perhaps a few
// more that may no longer be picked.
class SidePicks {
public:
    explicit SidePicks(EmpireId side) noexcept : side_(side) {}

    [[nodiscard]] std::vector<std::int32_t> const& of(Battle const& battle) {
        std::vector<Piece> const& pieces = battle.pieces;
        if (!made_ || ownersOf_ != battle.ownersWritten || actorsOf_ != battle.liveActors.size() ||
            kindsOf_ != battle.liveKindsOf || piecesOf_ > pieces.size()) {
            indices_ = sidePicksByWalk(battle, side_);
            made_ = true;
            ownersOf_ = battle.ownersWritten;
            actorsOf_ = battle.liveActors.size();
            kindsOf_ = battle.liveKindsOf;
            piecesOf_ = pieces.size();
        }
        for (; piecesOf_ < pieces.size(); ++piecesOf_)
            if (maySidePick(pieces[piecesOf_], side_)) indices_.push_back(static_cast<std::int32_t>(piecesOf_));
        return indices_;
    }

private:
    EmpireId side_;
    std::vector<std::int32_t> indices_;
    bool made_ = false;
    std::uint64_t ownersOf_ = 0;
    std::size_t actorsOf_ = 0;
    std::size_t kindsOf_ = 0;
    std::size_t piecesOf_ = 0;  // the pieces looked at
};

}  // namespace vastrel::game::combat
