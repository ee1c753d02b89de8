// Walking in combat and fighting in formation: the square-by-square walk
// with its random side-steps, members following their leader to their
// formation slots, leaving and dissolving formations, the boxed-in test and
// the move and clear-group orders written for recorded sides.

#include "game/battle/battle.h"

#include <algorithm>

namespace vastrel::game::combat {
namespace {

// Turns a gap along one axis into one step: a gap of -7 gives -1, and no gap gives 0.
constexpr std::int32_t sign(std::int32_t value) noexcept { return value > 0 ? 1 : value < 0 ? -1 : 0; }

// Both limits are inclusive, so kLastColumn and kLastRow are themselves cells of the map.
constexpr bool onMap(std::int32_t x, std::int32_t y) noexcept {
    return x >= 0 && x <= kLastColumn && y >= 0 && y <= kLastRow;
}

// One piece's walk toward a square: in between its steps only its own
// steps and the shots at it change anything, so the point defenders' blocks
// once found to hold are taken to hold until a shot records an event.
class Walk {
public:
    // The former walkingPiece is kept, so a walk begun inside another hands the outer one back
    // when it ends. The flag is cleared so that nothing found before this walk is relied on during
    // it.
    Walk(Battle& battle, std::int32_t index) noexcept : battle_(battle), outer_(battle.walkingPiece) {
        battle_.walkingPiece = index;
        battle_.defenderBlocksChecked = false;
    }
    // A copy would run the destructor a second time and put walkingPiece back at the wrong moment.
    Walk(Walk const&) = delete;
    Walk& operator=(Walk const&) = delete;
    // Runs on each way out of moveToward, early returns included, so no block check made during
    // this walk outlives it.
    ~Walk() {
        battle_.walkingPiece = outer_;
        battle_.defenderBlocksChecked = false;
    }

private:
    Battle& battle_;
    std::int32_t outer_;
};

// Callers run this before they clear the piece's group fields, so the order is built while the
// piece still belongs to its group.
void recordClearGroup(Battle& battle, std::int32_t index) {
    if (!battle.recordsOrdersFor(index)) return;
    battle.recordOrder(battle.recordedOrder(TacticalOrder::ClearGroup, index));
}

}  // namespace

// Walks until the piece reaches the square, has no movement left, finds its way shut or leaves the
// map. The loop does not lower movementLeft itself; it relies on stepPiece for that.
void Battle::moveToward(std::int32_t index, std::int32_t tx, std::int32_t ty) {
    if (!isOnMap(index)) return;
    Walk const walk(*this, index);
    while (pieces[static_cast<std::size_t>(index)].movementLeft > 0) {
        Piece const& piece = pieces[static_cast<std::size_t>(index)];
        std::int32_t const x = piece.x;
        std::int32_t const y = piece.y;
        if (x == tx && y == ty) return;
        // From (10,10) toward (14,7) the direct step is (11,9) and the side-steps are (11,10) and
        // (10,9). Toward (14,10), along a row, the side-steps are the diagonals (11,11) and
        // (11,9).
        MapPoint const direct{x + sign(tx - x), y + sign(ty - y)};
        std::int32_t const nx = std::clamp(direct.x, 0, kLastColumn);
        std::int32_t const ny = std::clamp(direct.y, 0, kLastRow);
        MapPoint first;
        MapPoint second;
        if (x != tx && y != ty) {
            first = {nx, y};
            second = {x, ny};
        } else if (y == ty) {
            // On the last row std::min folds this square back onto the blocked direct one, so only
            // the other side can still succeed.
            first = {nx, std::min(y + 1, kLastRow)};
            second = {nx, std::max(y - 1, 0)};
        } else {
            first = {std::min(tx + 1, kLastColumn), ny};
            second = {std::max(tx - 1, 0), ny};
        }
        auto const open = [&](MapPoint cell) { return onMap(cell.x, cell.y) && cellFree(cell.x, cell.y, index); };
        MapPoint step = direct;
        if (!open(direct)) {
            bool found = false;
            // Each draw picks one side at random and the first open one is taken. Four draws may
            // all name the blocked side, so a single open side is missed about once in sixteen.
            // Nothing is drawn while the direct square is open, and adding or dropping draws would
            // shift every later random result.
            for (int pick = 0; pick < 4 && !found; ++pick) {
                MapPoint const side = (random->next() & 1U) == 0 ? first : second;
                if (open(side)) {
                    step = side;
                    found = true;
                }
            }
            if (!found) return;
        }
        stepPiece(index, step.x, step.y);
        // A step can end with the piece gone from the map, so this is asked before the loop goes
        // on with it.
        if (!isOnMap(index)) return;
    }
}

// Does nothing for leaders, ungrouped pieces and members without a place. The order is written
// before the walk and names the slot, not the square where the walk ends.
void Battle::followFormation(std::int32_t index, bool record) {
    Piece const& piece = pieces.at(static_cast<std::size_t>(index));
    if (piece.isLeader != 0 || piece.group < 0 || !hasFormationPlace(index)) return;
    MapPoint const slot = formationPosition(index);
    if (piece.movementLeft <= 0 || (piece.x == slot.x && piece.y == slot.y)) return;
    if (record) recordMoveOrder(index, slot.x, slot.y);
    moveToward(index, slot.x, slot.y);
}

// Four movement strategies leave whatever the target is; under the others the strategy's flag for
// the piece's target kind decides.
bool Battle::leavesFormation(std::int32_t index) {
    switch (movementInForce(index)) {
    case MovementStrategy::DontGetHurt:
    case MovementStrategy::DropTroops:
    case MovementStrategy::BoardEnemyShips:
    case MovementStrategy::Ram: return true;
    default: break;
    }
    auto const kind = static_cast<std::size_t>(pieces[static_cast<std::size_t>(index)].targetKind);
    CombatStrategy const& strategy = strategyInForce(index);
    // The size test must come first: a kind outside the list, such as a negative one turned huge
    // by the cast, keeps the piece in formation.
    return kind < strategy.breakFormation.size() && strategy.breakFormation[kind];
}

// Returns true only when a member's whole action was done here. False leaves the piece to act on
// its own, and that includes each leader, whether or not it has just left.
bool Battle::actInFormation(std::int32_t index) {
    Piece const& piece = pieces.at(static_cast<std::size_t>(index));
    if (piece.isLeader == 0 && piece.group >= 0) {
        // Without a valid formation the member acts on its own but stays
        // in its group.
        if (!hasFormationPlace(index)) return false;
        if (leavesFormation(index)) {
            recordClearGroup(*this, index);
            Piece& leaving = pieces[static_cast<std::size_t>(index)];
            leaving.group = -1;
            leaving.formationSlot = 0;
            return false;
        }
        followFormation(index, true);
        // The walk may have taken the member off the map, so it fires only if still there. Its
        // movement is then zeroed, which also makes followLeader pass it over.
        if (isOnMap(index)) fireWeapons(index);
        pieces[static_cast<std::size_t>(index)].movementLeft = 0;
        return true;
    }
    // Only the leader's own fields are cleared; unlike dissolveFormation, this leaves the members'
    // group as it was.
    if (piece.isLeader != 0 && leavesFormation(index)) {
        recordClearGroup(*this, index);
        Piece& leaving = pieces[static_cast<std::size_t>(index)];
        leaving.isLeader = 0;
        leaving.group = -1;
        leaving.formation = -1;
    }
    return false;
}

// Brings members along without firing or marking them as acted, so they can still fire at their
// own action.
void Battle::followLeader(std::int32_t leader) {
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        auto const member = static_cast<std::int32_t>(i);
        if (member == leader || !isOnMap(member)) continue;
        Piece const& piece = pieces[i];
        // A piece beyond the end of acted counts as not having acted yet.
        if (piece.isLeader != 0 || piece.movementLeft < 1 || (i < acted.size() && acted[i] != 0)) continue;
        if (leaderOf(member) != leader || !hasFormationPlace(member)) continue;
        // A member about to leave goes its own way at its own action.
        if (leavesFormation(member)) continue;
        followFormation(member, true);
    }
}

// Orders are recorded first, members before leader, while the group still stands; only then are
// the fields cleared.
void Battle::dissolveFormation(std::int32_t leader) {
    Piece const& head = pieces.at(static_cast<std::size_t>(leader));
    EmpireId const owner = head.owner;
    // Copied because head and ended are the same piece, whose group becomes -1 before the members
    // are sought.
    std::int32_t const group = head.group;
    if (recordsOrdersFor(leader)) {
        for (std::size_t i = 0; i < pieces.size() && group >= 0; ++i) {
            auto const member = static_cast<std::int32_t>(i);
            Piece const& piece = pieces[i];
            if (member == leader || !isOnMap(member) || piece.owner != owner || piece.group != group ||
                piece.isLeader != 0)
                continue;
            recordClearGroup(*this, member);
        }
        recordClearGroup(*this, leader);
    }
    Piece& ended = pieces[static_cast<std::size_t>(leader)];
    ended.isLeader = 0;
    ended.group = -1;
    ended.formation = -1;
    // Without this, a leader with group -1 would match the owner's ungrouped pieces.
    if (group < 0) return;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        Piece& piece = pieces[i];
        // The owner is compared as well, so another empire's group of the same number is
        // untouched. Members off the map are cleared too, though no order was recorded for them.
        if (static_cast<std::int32_t>(i) == leader || piece.owner != owner || piece.group != group ||
            piece.isLeader != 0)
            continue;
        piece.group = -1;
        piece.formationSlot = 0;
    }
}

// Looks at the ring of cells around the piece. For size 2 at (10,10) it scans 9 to 12 each way and
// skips the four inner cells, leaving twelve. Cells off the map offer no way out, and one free
// cell is enough to answer false.
bool Battle::isBoxedIn(std::int32_t index) const {
    Piece const& piece = pieces.at(static_cast<std::size_t>(index));
    bool looked = false;
    for (std::int32_t x = piece.x - 1; x <= piece.x + piece.size; ++x) {
        for (std::int32_t y = piece.y - 1; y <= piece.y + piece.size; ++y) {
            bool const inside = x >= piece.x && x < piece.x + piece.size && y >= piece.y && y < piece.y + piece.size;
            if (inside || !onMap(x, y)) continue;
            looked = true;
            std::int32_t const holder = cellAt(x, y);
            if (holder == kFreeCell || holder == index) return false;
        }
    }
    // Stays false if no cell of the ring lay on the map.
    return looked;
}

void Battle::recordMoveOrder(std::int32_t index, std::int32_t x, std::int32_t y) {
    if (!recordsOrdersFor(index)) return;
    TacticalOrder order = recordedOrder(TacticalOrder::Move, index);
    order.x = x;
    order.y = y;
    recordOrder(std::move(order));
}

}  // namespace vastrel::game::combat
