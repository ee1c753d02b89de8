#pragma once
// How dangerous each square of the battle map is for one side: what the
// enemy's weapons could deal there once the enemy has moved, a mark on every
// square an enemy or obstacle stands on, and a surcharge around boarders.
// The computer's movement choices read the map in Battle::threat.

#include "game/battle/battle.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace vastrel::game::combat {

// Makes the threat map of the side anew from the pieces as they are now and
// sets threatSide; brings the battle's live list up to date and lists its
// seekers and actors. The map's cells are laid at their first read
// (Battle::threatCells).
void planThreatMap(Battle& battle, EmpireId side);
// planThreatMap with the cells laid at once, in battle.threat.
void computeThreatMap(Battle& battle, EmpireId side);

// The pieces that may be alive, in order, by place in their walk: those
// listed alive (some may have died since), then those added after. Most
// pieces of a long battle are spent seekers, and the walk passes them by. A
// list made of a larger field, or marked to be made again before it is
// read, is not read: every piece is walked.
class LivePieceWalk {
public:
    // Every piece alive: the battle's live list.
    explicit LivePieceWalk(Battle const& battle) noexcept
        : LivePieceWalk(battle, battle.livePieces, battle.livePiecesOf, !battle.livePiecesStale) {}
    // The same walk over one of the battle's lists of live pieces of a kind
    // (the added pieces, not listed yet, are of any kind).
    LivePieceWalk(Battle const& battle, std::vector<std::int32_t> const& listed) noexcept
        : LivePieceWalk(battle, listed, battle.liveKindsOf, true) {}

    // The first place whose piece's index is `index` or more.
    [[nodiscard]] std::size_t placeFrom(std::size_t index) const noexcept {
        if (index >= from_) return kept_ + (index - from_);
        std::int32_t const* const at =
            std::lower_bound(listed_, listed_ + kept_, static_cast<std::int32_t>(index));
        return static_cast<std::size_t>(at - listed_);
    }
    // The index of the piece at the place; pieces.size() or more past the last.
    [[nodiscard]] std::size_t pieceAt(std::size_t place) const noexcept {
        return place < kept_ ? static_cast<std::size_t>(listed_[place]) : from_ + (place - kept_);
    }

private:
    LivePieceWalk(Battle const& battle, std::vector<std::int32_t> const& listed, std::size_t listedOf,
                  bool readable) noexcept
        : kept_(readable && listedOf <= battle.pieces.size() ? listed.size() : 0),
          listed_(kept_ > 0 ? listed.data() : nullptr),
          from_(readable && listedOf <= battle.pieces.size() ? listedOf : 0) {}

    std::size_t kept_;
    std::int32_t const* listed_;
    std::size_t from_;
};

// Calls visit(index) for every piece alive, in order.
template <typename Visit>
void forEachLivePiece(Battle const& battle, Visit visit) {
    LivePieceWalk const walk(battle);
    for (std::size_t place = 0;; ++place) {
        std::size_t const i = walk.pieceAt(place);
        if (i >= battle.pieces.size()) return;
        if (battle.pieces[i].alive != 0) visit(static_cast<std::int32_t>(i));
    }
}

// Calls visit(index) for every seeker alive, in order.
template <typename Visit>
void forEachLiveSeeker(Battle const& battle, Visit visit) {
    LivePieceWalk const walk(battle, battle.liveSeekers);
    for (std::size_t place = 0;; ++place) {
        std::size_t const i = walk.pieceAt(place);
        if (i >= battle.pieces.size()) return;
        Piece const& piece = battle.pieces[i];
        if (piece.alive != 0 && piece.kind == PieceKind::Seeker) visit(static_cast<std::int32_t>(i));
    }
}

// Adds what one weapon of the piece threatens by distance (index 0 the
// piece's own corner) when the piece can move `reach` squares first.
void addWeaponThreat(Battle const& battle, std::vector<std::int64_t>& profile, std::int32_t piece,
                     WeaponMount const& weapon, std::int32_t reach);

}  // namespace vastrel::game::combat
