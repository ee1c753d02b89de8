#pragma once
// The places of the live list a side's target walk with no range limit
// looks at, kept from plan to plan: the walk of every such plan passes the
// side's own pieces, those taken out since the list was made and the
// salvos of the kinds the strategy leaves alone by, and those are most of a
// long battle's list.
//
// A piece taken out never comes back and keeps its kind, and one that
// changes owner gives a new Battle::ownersWritten; a salvo is given its
// target at launch, and any later writer of it gives a new
// Battle::salvoTargetsWritten; the live list is only
// added to at its end until it is listed afresh. So the places kept are
// those targetPlacesByWalk gives, in the same order, and perhaps a few more
// whose pieces the walk passes by anyway.
//
// The walks with a range limit look at the same places, by their squares,
// and the walk with none takes its distances from them: kept with the
// places as target_squares.h keeps those of the whole list,
// the places' pieces standing for the live list and the times the places
// were made afresh for its listings.

#include "game/battle/piece.h"
#include "game/battle/target_squares.h"
#include "game/model/ids.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vastrel::game::combat {

// The salvos a strategy never fires on, as bits: those on the side's own
// pieces, and those on others'.
using SalvosLeft = std::uint8_t;
inline constexpr SalvosLeft kSalvosOnUsLeft = 1;
inline constexpr SalvosLeft kSalvosOnOthersLeft = 2;

// Whether the walk of the side's plans may ever take the piece: alive, not
// the side's own and no salvo of a kind the strategy leaves alone. A
// salvo's kind is that of its target's owner (targetKindFor): its target
// is given at launch and stays.
[[nodiscard]] inline bool mayTargetFrom(std::vector<Piece> const& pieces, Piece const& piece, EmpireId side,
                                        SalvosLeft left) noexcept {
    if (piece.alive == 0 || piece.owner == side) return false;
    if (piece.kind != PieceKind::Seeker || left == 0) return true;
    bool const onUs = piece.seekTarget >= 0 && static_cast<std::size_t>(piece.seekTarget) < pieces.size() &&
                      pieces[static_cast<std::size_t>(piece.seekTarget)].owner == side;
    return (left & (onUs ? kSalvosOnUsLeft : kSalvosOnOthersLeft)) == 0;
}

struct TargetWalk {
    EmpireId side;
    SalvosLeft salvosLeft = 0;          // those not among the places
    std::vector<std::uint32_t> places;  // in the live list, in its order
    std::size_t scanned = 0;            // the live list's places looked at
    std::uint32_t listing = 0;          // Battle::liveListings when made
    std::uint64_t owners = 0;           // Battle::ownersWritten when made
    std::uint64_t salvoTargets = 0;     // Battle::salvoTargetsWritten when made
    bool made = false;
    std::vector<std::int32_t> pieces;   // the live list's pieces at the places
    std::uint32_t makings = 0;          // the times the places were made afresh
    TargetSquares squares;              // of `pieces`, in their order
};

// The places of the live list the walk may take, from the whole list.
[[nodiscard]] inline std::vector<std::uint32_t> targetPlacesByWalk(std::vector<std::int32_t> const& live,
                                                                   std::vector<Piece> const& pieces, EmpireId side,
                                                                   SalvosLeft left) {
    std::vector<std::uint32_t> places;
    for (std::size_t place = 0; place < live.size(); ++place)
        if (mayTargetFrom(pieces, pieces[static_cast<std::size_t>(live[place])], side, left))
            places.push_back(static_cast<std::uint32_t>(place));
    return places;
}

// The kept places brought up to the live list (listed as the `listing`th
// time), the owners and the salvos' targets as they are now.
inline void refreshTargetWalk(TargetWalk& kept, std::vector<std::int32_t> const& live, std::uint32_t listing,
                              std::uint64_t owners, std::uint64_t salvoTargets, std::vector<Piece> const& pieces) {
    if (!kept.made || kept.listing != listing || kept.owners != owners || kept.salvoTargets != salvoTargets ||
        kept.scanned > live.size()) {
        kept.places.clear();
        kept.pieces.clear();
        ++kept.makings;
        kept.scanned = 0;
        kept.listing = listing;
        kept.owners = owners;
        kept.salvoTargets = salvoTargets;
        kept.made = true;
    }
    for (; kept.scanned < live.size(); ++kept.scanned) {
        if (mayTargetFrom(pieces, pieces[static_cast<std::size_t>(live[kept.scanned])], kept.side, kept.salvosLeft)) {
            kept.places.push_back(static_cast<std::uint32_t>(kept.scanned));
            kept.pieces.push_back(live[kept.scanned]);
        }
    }
}

// On by default; for this thread. Off, every walk takes every place of
// the live list; the tests compare the two.
void keepTargetWalks(bool keep) noexcept;

}  // namespace vastrel::game::combat
