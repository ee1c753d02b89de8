// Moves on the battle map: every change of a piece's cell goes through
// movePiece so the map, the facing and the Move event stay in step; paths
// are walked one step at a time so point defense can answer each step.

#include "game/battle/battle.h"

namespace vastrel::game::combat {

namespace {

constexpr std::int32_t sign(std::int32_t value) noexcept { return value > 0 ? 1 : value < 0 ? -1 : 0; }

constexpr std::int32_t clampTo(std::int32_t value, std::int32_t high) noexcept {
    return value < 0 ? 0 : value > high ? high : value;
}

constexpr bool onMap(std::int32_t x, std::int32_t y) noexcept {
    return x >= 0 && x <= kLastColumn && y >= 0 && y <= kLastRow;
}

std::int32_t facingOfMove(std::int32_t facing, std::int32_t ox, std::int32_t oy, std::int32_t x,
                          std::int32_t y) noexcept {
    if (x != ox) {
        if (y == oy) return x > ox ? kFacingEast : kFacingWest;
        if (x > ox) return y < oy ? kFacingNorthEast : kFacingSouthEast;
        return y < oy ? kFacingNorthWest : kFacingSouthWest;
    }
    if (y != oy) return y < oy ? kFacingNorth : kFacingSouth;
    return facing;
}

}  // namespace

void Battle::movePiece(std::int32_t index, std::int32_t x, std::int32_t y) {
    Piece& piece = pieces.at(static_cast<std::size_t>(index));
    // A seeker holds no cell. A one-cell piece going from a cell of the map
    // to another, most of the other moves, leaves its cell and takes the new
    // one as clearFromGrid and markOnGrid would, without walking a square.
    bool const holdsCells = piece.kind != PieceKind::Seeker;
    bool const oneCell = holdsCells && piece.size == 1 && onMap(piece.x, piece.y) && onMap(x, y);
    if (oneCell) {
        // The rows' stamps as clearFromGrid and markOnGrid give them: kept
        // range answers trust a row whose stamp they kept.
        gridRowsWritten(piece.y, piece.y);
        std::int32_t& left = grid[static_cast<std::size_t>(piece.y * kMapWidth + piece.x)];
        if (left == index) left = kFreeCell;
        if (piece.alive != 0) {
            gridRowsWritten(y, y);
            grid[static_cast<std::size_t>(y * kMapWidth + x)] = index;
        }
    } else if (holdsCells) {
        clearFromGrid(index);
    }
    piece.facing = facingOfMove(piece.facing, piece.x, piece.y, x, y);
    piece.x = x;
    piece.y = y;
    if (holdsCells && !oneCell) markOnGrid(index);
    addEvent(BattleRecord::EventKind::Move, index, index, 0, 0);
}

void Battle::stepPiece(std::int32_t index, std::int32_t x, std::int32_t y) {
    movePiece(index, x, y);
    pieces.at(static_cast<std::size_t>(index)).movementLeft -= 1;
    pointDefenseReactions(index);
}

void Battle::moveAlong(std::int32_t index, std::vector<MapPoint> const& path) {
    for (MapPoint const& cell : path) {
        Piece const& piece = pieces.at(static_cast<std::size_t>(index));
        if (piece.alive == 0 || piece.movementLeft < 1 || !onMap(cell.x, cell.y)) return;
        std::int32_t const holder = cellAt(cell.x, cell.y);
        if (holder != kFreeCell && holder != index) return;
        stepPiece(index, cell.x, cell.y);
    }
}

std::vector<MapPoint> Battle::straightPath(std::int32_t index, std::int32_t tx, std::int32_t ty) const {
    Piece const& piece = pieces.at(static_cast<std::size_t>(index));
    std::vector<MapPoint> path;
    std::int32_t const steps = piece.movementLeft;
    if (steps <= 0) return path;
    auto const takenByOther = [&](std::int32_t x, std::int32_t y) {
        std::int32_t const holder = cellAt(x, y);
        return holder != kFreeCell && holder != index;
    };
    std::int32_t cx = piece.x;
    std::int32_t cy = piece.y;
    while ((cx != tx || cy != ty) && static_cast<std::int32_t>(path.size()) < steps) {
        std::int32_t const dx = sign(tx - cx);
        std::int32_t const dy = sign(ty - cy);
        std::int32_t nx = cx + dx;
        std::int32_t ny = cy + dy;
        if (!onMap(nx, ny) || takenByOther(nx, ny)) {
            MapPoint first;
            MapPoint second;
            if (dx != 0 && dy != 0) {
                first = {clampTo(nx, kLastColumn), clampTo(cy, kLastRow)};
                second = {clampTo(cx, kLastColumn), clampTo(ny, kLastRow)};
            } else if (dx == 0) {
                first = {clampTo(tx + 1, kLastColumn), clampTo(ny, kLastRow)};
                second = {clampTo(tx - 1, kLastColumn), clampTo(ny, kLastRow)};
            } else {
                first = {clampTo(nx, kLastColumn), clampTo(cy + 1, kLastRow)};
                second = {clampTo(nx, kLastColumn), clampTo(cy - 1, kLastRow)};
            }
            if (!takenByOther(first.x, first.y)) {
                nx = first.x;
                ny = first.y;
            } else if (!takenByOther(second.x, second.y)) {
                nx = second.x;
                ny = second.y;
            } else {
                break;
            }
        }
        path.push_back({nx, ny});
        cx = nx;
        cy = ny;
    }
    return path;
}

}  // namespace vastrel::game::combat
