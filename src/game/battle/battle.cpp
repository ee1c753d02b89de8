// Building a battle, adding pieces with their serials and record entries,
// and the battle map: marking, clearing and testing squares.

#include "game/battle/battle.h"
#include "game/battle/battle_detail.h"
#include "game/model/game_state.h"
#include "game/turn/turn_context.h"

#include <algorithm>
#include <atomic>
#include <cstdint>

namespace vastrel::game {

std::string_view weaponKindName(WeaponKind kind) noexcept {
    switch (kind) {
    case WeaponKind::None: return "none";
    case WeaponKind::DirectFire: return "direct_fire";
    case WeaponKind::Seeking: return "seeking";
    case WeaponKind::Warhead: return "warhead";
    case WeaponKind::PointDefense: return "point_defense";
    }
    return "?";
}

}  // namespace vastrel::game

namespace vastrel::game::combat {
namespace {

bool insideMap(std::int32_t x, std::int32_t y) noexcept {
    return x >= 0 && y >= 0 && x <= kLastColumn && y <= kLastRow;
}

// The cells a square covers inside the map: a square reaching past the
// right or bottom edge covers only what lies within, so no row ever wraps
// into the next.
template <typename Visit>
void forEachCoveredCell(std::int32_t x, std::int32_t y, std::int32_t size, Visit&& visit) {
    std::int32_t const x0 = std::max(x, 0);
    std::int32_t const y0 = std::max(y, 0);
    std::int64_t const x1 = std::min<std::int64_t>(std::int64_t{x} + size - 1, kLastColumn);
    std::int64_t const y1 = std::min<std::int64_t>(std::int64_t{y} + size - 1, kLastRow);
    for (std::int64_t cy = y0; cy <= y1; ++cy) {
        for (std::int64_t cx = x0; cx <= x1; ++cx) {
            visit(static_cast<std::size_t>(cy * kMapWidth + cx));
        }
    }
}

// The last row forEachCoveredCell visits (the first is y, or row 0).
std::int32_t lastCoveredRow(std::int32_t y, std::int32_t size) noexcept {
    return static_cast<std::int32_t>(std::min<std::int64_t>(std::int64_t{y} + size - 1, kLastRow));
}

}  // namespace

std::string_view pieceKindName(PieceKind kind) noexcept {
    switch (kind) {
    case PieceKind::Vehicle: return "vehicle";
    case PieceKind::Planet: return "planet";
    case PieceKind::UnitGroup: return "unit_group";
    case PieceKind::Seeker: return "seeker";
    case PieceKind::Obstacle: return "obstacle";
    }
    return "?";
}

Battle::Battle(TurnContext& context, Location where, Random& generator)
    : rules(context.rules),
      state(context.state),
      turn(&context),
      location(where),
      random(&generator),
      settings(combatSettings(*context.rules)),
      grid(static_cast<std::size_t>(kMapCells), kFreeCell) {
    record.turn = state->turn;
    record.location = where;
    gridRowsWritten(0, kLastRow);
}

std::uint64_t Battle::freshStamp() noexcept {
    static std::atomic<std::uint64_t> given{0};
    return given.fetch_add(1, std::memory_order_relaxed) + 1;
}

void Battle::gridRowsWritten(std::int32_t first, std::int32_t last) noexcept {
    first = std::max(first, 0);
    last = std::min(last, kLastRow);
    if (first > last) return;
    std::uint64_t const stamp = freshStamp();
    std::fill(gridRowStamps.begin() + first, gridRowStamps.begin() + last + 1, stamp);
}

void Battle::takeOnLivePieces() {
    if (livePiecesStale || livePiecesOf > pieces.size()) {
        livePieces.clear();
        liveSmallPieces.clear();
        liveLargeKinds = 0;
        livePiecesOf = 0;
        livePiecesStale = false;
        ++liveListings;
    }
    for (std::size_t i = livePiecesOf; i < pieces.size(); ++i) {
        Piece const& piece = pieces[i];
        if (piece.alive == 0) continue;
        livePieces.push_back(static_cast<std::int32_t>(i));
        if (piece.kind == PieceKind::Seeker || piece.kind == PieceKind::UnitGroup)
            liveSmallPieces.push_back(static_cast<std::int32_t>(i));
        else
            liveLargeKinds |= detail::targetBitOf(piece);
    }
    livePiecesOf = pieces.size();
}

std::int32_t Battle::addPiece(Piece piece) {
    // Serials are given here alone and a piece taken out never comes back,
    // so while the newest piece is alive and holds the highest serial given
    // it holds the highest alive, and the next one was never given: no dead
    // piece has it, and no drone group hunts a piece of it.
    if (highestSerialOf != pieces.size()) {
        highestSerial = -1;
        for (Piece const& other : pieces) highestSerial = std::max(highestSerial, other.serial);
        highestSerialOf = pieces.size();
    }
    thread_local std::vector<std::int32_t> drones;
    drones.clear();
    std::int32_t serial = 0;
    if (!pieces.empty() && pieces.back().alive != 0 && pieces.back().serial == highestSerial) {
        serial = highestSerial + 1;
    } else {
        // The walk looks only at pieces alive, which the live list has in
        // list order; the drone groups it meets are looked at once the new
        // serial is known.
        listLivePieces();
        bool anyAlive = false;
        std::int32_t highest = 0;
        for (std::int32_t const live : livePieces) {
            Piece const& other = pieces[static_cast<std::size_t>(live)];
            if (other.alive == 0) continue;
            highest = anyAlive ? std::max(highest, other.serial) : other.serial;
            anyAlive = true;
            if (other.kind == PieceKind::UnitGroup && other.vehicleType == VehicleType::Drone) drones.push_back(live);
        }
        serial = anyAlive ? highest + 1 : 0;
    }
    piece.serial = serial;
    // Whatever it was built with, nothing kept for this index holds for it.
    piece.damageStamp = ++damageClock;
    auto const index = static_cast<std::int32_t>(pieces.size());

    // A dead piece's serial passes to the newcomer, and so do the drone
    // groups that were hunting it.
    for (std::int32_t const live : drones) {
        Piece& drone = pieces[static_cast<std::size_t>(live)];
        if (drone.droneTarget < 0 || drone.droneTarget >= index) continue;
        Piece const& target = pieces[static_cast<std::size_t>(drone.droneTarget)];
        if (target.alive != 0 || target.serial != serial) continue;
        drone.droneTarget = index;
        drone.droneTargetOwner = piece.owner;
    }

    BattleRecord::Piece entry;
    entry.kind = static_cast<std::uint8_t>(piece.kind);
    entry.owner = piece.owner;
    entry.vehicle = piece.vehicleId;
    entry.planet = piece.objectId;
    bool const placeOrObstacle = piece.kind == PieceKind::Planet || piece.kind == PieceKind::Obstacle;
    entry.design = placeOrObstacle ? -1 : piece.vehicle.design;
    entry.name = piece.name;
    entry.x = static_cast<std::int16_t>(piece.x);
    entry.y = static_cast<std::int16_t>(piece.y);
    entry.count = piece.kind == PieceKind::UnitGroup ? piece.vehicle.count
                  : piece.kind == PieceKind::Seeker  ? piece.seekerCount
                                                     : 1;
    entry.damage = -1;
    entry.survivor = EmpireId::none();

    acted.push_back(piece.kind == PieceKind::Seeker ? 1 : 0);
    // The list of pieces with point defense stays as it is when the new
    // piece has none (a seeker never has): every salvo is a new piece.
    bool const keepsDefenders = pointDefendersCurrent() && !detail::hasPointDefense(piece);
    pieces.push_back(std::move(piece));
    highestSerial = std::max(highestSerial, serial);
    highestSerialOf = pieces.size();
    if (keepsDefenders)
        pointDefendersOf = pieces.size();
    else
        pointDefendersStale = true;
    // A piece put in at a place the live list has passed (the list made
    // again from its start) may not be what that place held.
    if (livePiecesOf > static_cast<std::size_t>(index)) livePiecesStale = true;
    record.pieces.push_back(std::move(entry));
    return index;
}

void Battle::markOnGrid(std::int32_t index) {
    Piece const& piece = pieces.at(static_cast<std::size_t>(index));
    if (piece.kind == PieceKind::Seeker || piece.alive == 0) return;
    gridRowsWritten(piece.y, lastCoveredRow(piece.y, piece.size));
    forEachCoveredCell(piece.x, piece.y, piece.size, [&](std::size_t cell) { grid[cell] = index; });
}

void Battle::markFreeCellsOnGrid(std::int32_t index) {
    Piece const& piece = pieces.at(static_cast<std::size_t>(index));
    if (piece.kind == PieceKind::Seeker || piece.alive == 0) return;
    gridRowsWritten(piece.y, lastCoveredRow(piece.y, piece.size));
    forEachCoveredCell(piece.x, piece.y, piece.size, [&](std::size_t cell) {
        if (grid[cell] == kFreeCell) grid[cell] = index;
    });
}

void Battle::clearFromGrid(std::int32_t index) {
    Piece const& piece = pieces.at(static_cast<std::size_t>(index));
    if (piece.kind == PieceKind::Seeker) return;
    gridRowsWritten(piece.y, lastCoveredRow(piece.y, piece.size));
    forEachCoveredCell(piece.x, piece.y, piece.size, [&](std::size_t cell) {
        if (grid[cell] == index) grid[cell] = kFreeCell;
    });
}

std::int32_t Battle::cellAt(std::int32_t x, std::int32_t y) const noexcept {
    if (!insideMap(x, y)) return kFreeCell;
    return grid[static_cast<std::size_t>(y * kMapWidth + x)];
}

bool Battle::squareFree(std::int32_t x, std::int32_t y, std::int32_t size, std::int32_t own) const noexcept {
    if (!insideMap(x, y)) return false;
    if (size <= 0) return true;
    bool free = true;
    forEachCoveredCell(x, y, size, [&](std::size_t cell) {
        if (grid[cell] != kFreeCell && grid[cell] != own) free = false;
    });
    return free;
}

bool Battle::cellFree(std::int32_t x, std::int32_t y, std::int32_t own) const noexcept {
    if (!insideMap(x, y)) return false;
    std::int32_t const held = grid[static_cast<std::size_t>(y * kMapWidth + x)];
    return held == kFreeCell || held == own;
}

FreeSpot Battle::findFreeSpot(std::int32_t x, std::int32_t y, std::int32_t size, std::int32_t own) {
    if (squareFree(x, y, size, own)) return FreeSpot{x, y, true};

    // Worked in 64 bits so that no size or start can overflow.
    std::int64_t walkX = x;
    std::int64_t walkY = y;
    std::int64_t const lastX = std::int64_t{kLastColumn} - size;
    std::int64_t const lastY = std::int64_t{kLastRow} - size;
    for (int step = 0; step < 10; ++step) {
        switch (random->next() % 4) {
        case 0: walkX += size; break;
        case 1: walkX -= size; break;
        case 2: walkY += size; break;
        default: walkY -= size; break;
        }
        walkX = std::min(std::max<std::int64_t>(walkX, 0), lastX);
        walkY = std::min(std::max<std::int64_t>(walkY, 0), lastY);
        walkX = std::clamp<std::int64_t>(walkX, INT32_MIN, INT32_MAX);
        walkY = std::clamp<std::int64_t>(walkY, INT32_MIN, INT32_MAX);
        auto const atX = static_cast<std::int32_t>(walkX);
        auto const atY = static_cast<std::int32_t>(walkY);
        if (squareFree(atX, atY, size, own)) return FreeSpot{atX, atY, true};
    }

    for (std::int64_t r = 0; r <= 100; ++r) {
        for (std::int64_t dx = -r; dx <= r; ++dx) {
            for (std::int64_t dy = -r; dy <= r; ++dy) {
                if (std::max(dx < 0 ? -dx : dx, dy < 0 ? -dy : dy) != r) continue;
                std::int64_t const tryX = x + dx;
                std::int64_t const tryY = y + dy;
                if (tryX < 0 || tryY < 0 || tryX > kLastColumn || tryY > kLastRow) continue;
                auto const atX = static_cast<std::int32_t>(tryX);
                auto const atY = static_cast<std::int32_t>(tryY);
                if (squareFree(atX, atY, size, own)) return FreeSpot{atX, atY, true};
            }
        }
    }
    return FreeSpot{static_cast<std::int32_t>(walkX), static_cast<std::int32_t>(walkY), false};
}

}  // namespace vastrel::game::combat
