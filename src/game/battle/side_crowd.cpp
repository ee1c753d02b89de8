// How many of a side's live pieces stand on each cell of the map. The
// deadly range search asks it on most moves of a large battle, and between
// two asks few of the side's pieces have moved: the count is kept with the
// pieces counted, and only those and the pieces put in since are looked at
// again, rather than every live piece of every side.

#include "game/battle/battle.h"
#include "game/battle/threat_map.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace vastrel::game::combat {
namespace {

// The cell a piece is counted at; -1 off the map.
std::int32_t crowdCell(Piece const& piece) noexcept {
    if (piece.x < 0 || piece.x > kLastColumn || piece.y < 0 || piece.y > kLastRow) return -1;
    return piece.y * kMapWidth + piece.x;
}

}  // namespace

std::vector<std::int32_t> const& Battle::sideCrowd(EmpireId side) const {
    auto found = std::find_if(sideCrowds.begin(), sideCrowds.end(),
                              [&](SideCrowd const& crowd) { return crowd.side == side; });
    if (found == sideCrowds.end()) {
        sideCrowds.emplace_back();
        found = sideCrowds.end() - 1;
        found->side = side;
    }
    SideCrowd& crowd = *found;
    std::vector<std::int32_t>& cells = crowd.cells;
    // A piece of another side may have come over, or the pieces were put
    // in again from the start: counted afresh.
    if (!crowd.known || crowd.ownersOf != ownersWritten || crowd.countedOf > pieces.size() ||
        cells.size() != static_cast<std::size_t>(kMapCells)) {
        cells.assign(static_cast<std::size_t>(kMapCells), 0);
        crowd.counted.clear();
        crowd.countedOf = 0;
        crowd.ownersOf = ownersWritten;
        crowd.known = true;
    }
    // A piece taken out never comes back, and one that left the side comes
    // back only with a new ownersWritten: those counted that are neither
    // stay, at the cell they stand on now.
    std::size_t kept = 0;
    for (SideCrowd::Counted const counted : crowd.counted) {
        Piece const& piece = pieces[static_cast<std::size_t>(counted.piece)];
        bool const stays = piece.alive != 0 && piece.owner == side;
        std::int32_t const now = stays ? crowdCell(piece) : -1;
        if (now != counted.cell) {
            if (counted.cell >= 0) --cells[static_cast<std::size_t>(counted.cell)];
            if (now >= 0) ++cells[static_cast<std::size_t>(now)];
        }
        if (stays) crowd.counted[kept++] = SideCrowd::Counted{counted.piece, now};
    }
    crowd.counted.resize(kept);
    for (std::size_t index = crowd.countedOf; index < pieces.size(); ++index) {
        Piece const& piece = pieces[index];
        if (piece.alive == 0 || piece.owner != side) continue;
        std::int32_t const cell = crowdCell(piece);
        if (cell >= 0) ++cells[static_cast<std::size_t>(cell)];
        crowd.counted.push_back(SideCrowd::Counted{static_cast<std::int32_t>(index), cell});
    }
    crowd.countedOf = pieces.size();
    return cells;
}

std::vector<std::int32_t> Battle::crowdByWalk(EmpireId side) const {
    std::vector<std::int32_t> cells(static_cast<std::size_t>(kMapCells), 0);
    forEachLivePiece(*this, [&](std::int32_t index) {
        Piece const& piece = pieces[static_cast<std::size_t>(index)];
        if (piece.owner != side) return;
        std::int32_t const cell = crowdCell(piece);
        if (cell >= 0) ++cells[static_cast<std::size_t>(cell)];
    });
    return cells;
}

}  // namespace vastrel::game::combat
