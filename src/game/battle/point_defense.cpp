// Point defense: a step on the map draws the fire of every point-defense
// weapon that can reach and harm what moved, and a moving ship fires its
// own point defense at what it passes.

#include "game/battle/battle.h"
#include "game/battle/battle_detail.h"
#include "game/battle/passed_by.h"
#include "game/combat/combat.h"
#include "game/model/game_state.h"
#include "game/numbers/saturating.h"
#include "game/rules/rules.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace vastrel::game::combat {
namespace {

constexpr std::int32_t kBlockSide = 8;
constexpr std::int32_t kBlockColumns = (kMapWidth + kBlockSide - 1) / kBlockSide;
constexpr std::int32_t kBlockRows = (kMapHeight + kBlockSide - 1) / kBlockSide;

static_assert(kMapWidth < Battle::DefenderMark::kCellBound && kMapHeight < Battle::DefenderMark::kCellBound);

constexpr std::size_t blockOf(std::int32_t x, std::int32_t y) noexcept {
    return static_cast<std::size_t>((y / kBlockSide) * kBlockColumns + x / kBlockSide);
}

// The whole square of the piece lies on the map.
bool squareOnMap(Piece const& piece) noexcept {
    return piece.size >= 1 && piece.x >= 0 && piece.y >= 0 && piece.x <= kMapWidth - piece.size &&
           piece.y <= kMapHeight - piece.size;
}

// The cells between two spans of a row or column, none when they touch or overlap.
constexpr std::int64_t spanGap(std::int64_t from, std::int64_t fromSize, std::int64_t to, std::int64_t toSize) noexcept {
    std::int64_t const after = to - (from + fromSize) + 1;
    std::int64_t const before = from - (to + toSize) + 1;
    std::int64_t const gap = after > before ? after : before;
    return gap > 0 ? gap : 0;
}

// Battle::gapDistance of two squares, written out plainly: every step asks
// it of every piece that might react, and the general form costs several
// times as much.
constexpr std::int32_t squareGap(std::int32_t ax, std::int32_t ay, std::int32_t aSize, std::int32_t bx, std::int32_t by,
                                 std::int32_t bSize) noexcept {
    std::int64_t const gx = spanGap(ax, aSize, bx, bSize);
    std::int64_t const gy = spanGap(ay, aSize, by, bSize);
    return clampTo32(gx > gy ? gx : gy);
}

std::int32_t pieceGap(Piece const& a, Piece const& b) noexcept { return squareGap(a.x, a.y, a.size, b.x, b.y, b.size); }

// The blocks a defender's reach touches, by block column and row (none
// when x1 < x0). A piece on the map reaches a cell of the map only on the
// cells its reach spreads over; one partly off the map may be further off
// than a mount looks, so every block has it.
struct BlockSpan {
    std::int32_t x0 = 0;
    std::int32_t y0 = 0;
    std::int32_t x1 = -1;
    std::int32_t y1 = -1;
    [[nodiscard]] constexpr bool holds(std::int32_t bx, std::int32_t by) const noexcept {
        return bx >= x0 && bx <= x1 && by >= y0 && by <= y1;
    }
};

BlockSpan blocksReached(Battle::DefenderMark const& mark) noexcept {
    std::int32_t x0 = 0;
    std::int32_t y0 = 0;
    std::int32_t x1 = kLastColumn;
    std::int32_t y1 = kLastRow;
    bool const onMap = mark.size >= 1 && mark.x >= 0 && mark.y >= 0 && mark.x <= kMapWidth - mark.size &&
                       mark.y <= kMapHeight - mark.size;
    if (onMap) {
        std::int64_t const reach = mark.reach;
        if (reach < 0) return BlockSpan{};
        x0 = static_cast<std::int32_t>(std::max<std::int64_t>(mark.x - reach, 0));
        y0 = static_cast<std::int32_t>(std::max<std::int64_t>(mark.y - reach, 0));
        x1 = static_cast<std::int32_t>(std::min<std::int64_t>(mark.x + mark.size - 1 + reach, kLastColumn));
        y1 = static_cast<std::int32_t>(std::min<std::int64_t>(mark.y + mark.size - 1 + reach, kLastRow));
    }
    return BlockSpan{x0 / kBlockSide, y0 / kBlockSide, x1 / kBlockSide, y1 / kBlockSide};
}

// The mark no longer the square and reach of its piece.
bool markMoved(Piece const& piece, Battle::DefenderMark const& mark) noexcept {
    return ((piece.x ^ mark.x) | (piece.y ^ mark.y) | (piece.size ^ mark.size) | (piece.pointDefenseReach ^ mark.reach)) != 0;
}

// The place of the first mark that moved; the count of marks when none did.
std::size_t firstMovedMark(std::vector<Piece> const& pieces, std::vector<Battle::DefenderMark> const& marks) noexcept {
    for (std::size_t k = 0; k < marks.size(); ++k)
        if (markMoved(pieces[static_cast<std::size_t>(marks[k].piece)], marks[k])) return k;
    return marks.size();
}

// The corner of the piece's square lies on the map.
bool cornerOnMap(Piece const& piece) noexcept {
    return piece.size >= 1 && piece.x >= 0 && piece.x <= kLastColumn && piece.y >= 0 && piece.y <= kLastRow;
}

constexpr std::int32_t kElsewhere = -1;  // PassingBlocks::slotOf: in elsewhere
constexpr std::int32_t kNowhere = -2;    // taken out, or taken out when taken on

std::int32_t passingSlot(Piece const& piece) noexcept {
    return cornerOnMap(piece) ? static_cast<std::int32_t>(blockOf(piece.x, piece.y)) : kElsewhere;
}

std::vector<std::int32_t>& passingList(Battle::PassingBlocks& kept, std::int32_t slot) noexcept {
    return slot == kElsewhere ? kept.elsewhere : kept.blocks[static_cast<std::size_t>(slot)];
}

// The piece put in its slot's list, in list order.
void putPassing(Battle::PassingBlocks& kept, Piece const& piece, std::int32_t index) {
    std::int32_t const slot = passingSlot(piece);
    std::vector<std::int32_t>& list = passingList(kept, slot);
    list.insert(std::lower_bound(list.begin(), list.end(), index), index);
    kept.slotOf[static_cast<std::size_t>(index)] = slot;
    if (slot != kElsewhere) kept.largest = std::max(kept.largest, piece.size);
}

void takePassingOut(Battle::PassingBlocks& kept, std::int32_t index) {
    std::int32_t& slot = kept.slotOf[static_cast<std::size_t>(index)];
    if (slot == kNowhere) return;
    std::vector<std::int32_t>& list = passingList(kept, slot);
    auto const at = std::lower_bound(list.begin(), list.end(), index);
    if (at != list.end() && *at == index) list.erase(at);
    slot = kNowhere;
}

// The blocks brought up to date: each piece of a Move event since put in the
// slot of its square now, the pieces added since taken on; made afresh when
// the pieces or events are fewer than those read.
void refreshPassing(Battle::PassingBlocks& kept, std::vector<Piece> const& pieces,
                    std::vector<BattleRecord::Event> const& events) {
    if (kept.blocks.empty() || kept.piecesOf > pieces.size() || kept.eventsRead > events.size()) {
        kept.blocks.assign(static_cast<std::size_t>(kBlockColumns * kBlockRows), {});
        kept.elsewhere.clear();
        kept.slotOf.clear();
        kept.largest = 0;
        kept.piecesOf = 0;
        kept.eventsRead = events.size();
    }
    for (std::size_t e = kept.eventsRead; e < events.size(); ++e) {
        std::int32_t const index = events[e].piece;
        bool const move = events[e].kind == BattleRecord::EventKind::Move;
        if (!move || index < 0 || static_cast<std::size_t>(index) >= kept.piecesOf) continue;
        std::int32_t const slot = kept.slotOf[static_cast<std::size_t>(index)];
        Piece const& piece = pieces[static_cast<std::size_t>(index)];
        if (slot == kNowhere || (piece.alive != 0 && passingSlot(piece) == slot)) continue;
        takePassingOut(kept, index);
        if (piece.alive != 0) putPassing(kept, piece, index);
    }
    kept.eventsRead = events.size();
    kept.slotOf.resize(pieces.size(), kNowhere);
    for (std::size_t i = kept.piecesOf; i < pieces.size(); ++i)
        if (pieces[i].alive != 0) putPassing(kept, pieces[i], static_cast<std::int32_t>(i));
    kept.piecesOf = pieces.size();
}

// The first piece of the list after `after` and before `before` that
// passes, else `before`; the pieces taken out it meets leave the list.
template <typename Passes>
std::int32_t firstPassing(Battle::PassingBlocks& kept, std::vector<std::int32_t>& list, std::vector<Piece> const& pieces,
                          std::int32_t after, std::int32_t before, Passes const& passes) {
    auto at = std::upper_bound(list.begin(), list.end(), after);
    while (at != list.end() && *at < before) {
        std::int32_t const index = *at;
        if (pieces[static_cast<std::size_t>(index)].alive == 0) {
            kept.slotOf[static_cast<std::size_t>(index)] = kNowhere;
            at = list.erase(at);
            continue;
        }
        if (passes(index)) return index;
        ++at;
    }
    return before;
}

// The first piece after `after`, in list order, that passes, of those a
// mover wholly on the map may not pass by with point defense out to `reach`
// (under kWeaponMountRange); -1 when none does. Those are the pieces off
// the map and those whose corner lies in the blocks its reach touches: a
// piece whose corner is on the map is within the furthest a mount looks of
// the mover, and passed by unless near it (PassedBy). Each block is asked
// for its first, and the first of those is the list's.
// The pieces of the blocks, their corners on the map, are asked with
// `passesNear`, which may take them to be within the furthest a mount looks;
// those off the map with `passes`.
template <typename Passes, typename PassesNear>
std::int32_t firstNearPassing(Battle::PassingBlocks& kept, std::vector<Piece> const& pieces, Piece const& mover,
                              std::int32_t reach, std::int32_t after, Passes const& passes,
                              PassesNear const& passesNear) {
    constexpr std::int32_t kNone = std::numeric_limits<std::int32_t>::max();
    std::int32_t first = firstPassing(kept, kept.elsewhere, pieces, after, kNone, passes);
    if (reach >= 0) {
        // Near: the corner no further left or up than reach - 1 cells and
        // the piece's square before the mover's, nor further right or down
        // than reach - 1 cells past the mover's square.
        std::int32_t const x0 = std::max(mover.x + 1 - reach - kept.largest, 0);
        std::int32_t const y0 = std::max(mover.y + 1 - reach - kept.largest, 0);
        std::int32_t const x1 = std::min(mover.x + mover.size - 1 + reach, kLastColumn);
        std::int32_t const y1 = std::min(mover.y + mover.size - 1 + reach, kLastRow);
        if (x0 <= x1 && y0 <= y1)
            for (std::int32_t by = y0 / kBlockSide; by <= y1 / kBlockSide; ++by)
                for (std::int32_t bx = x0 / kBlockSide; bx <= x1 / kBlockSide; ++bx)
                    first = firstPassing(kept, kept.blocks[static_cast<std::size_t>(by * kBlockColumns + bx)], pieces,
                                         after, first, passesNear);
    }
    return first == kNone ? -1 : first;
}

}  // namespace

void Battle::mapDefenderBlocks() {
    defenderBlocks.resize(static_cast<std::size_t>(kBlockColumns * kBlockRows));
    for (std::vector<std::int32_t>& block : defenderBlocks) block.clear();
    defenderMarks.clear();
    for (std::size_t k = 0; k < pointDefenders.size(); ++k) {
        Piece const& piece = pieces[static_cast<std::size_t>(pointDefenders[k])];
        defenderMarks.push_back(DefenderMark::of(pointDefenders[k], piece));
        BlockSpan const span = blocksReached(defenderMarks.back());
        for (std::int32_t by = span.y0; by <= span.y1; ++by)
            for (std::int32_t bx = span.x0; bx <= span.x1; ++bx)
                defenderBlocks[static_cast<std::size_t>(by * kBlockColumns + bx)].push_back(static_cast<std::int32_t>(k));
    }
    defenderMarksRead = record.events.size();
}

void Battle::refreshDefenderBlocks() {
    if (defenderMarks.size() != pointDefenders.size() || defenderBlocks.empty()) {
        mapDefenderBlocks();
        return;
    }
    // Mostly nothing changed, or one defender moved (the ship that walked):
    // its place leaves the blocks it no longer reaches and joins, in order,
    // those it now reaches, and the others' places stay.
    std::size_t const first = firstMovedMark(pieces, defenderMarks);
    for (std::size_t k = first; k < defenderMarks.size(); ++k) {
        DefenderMark& mark = defenderMarks[k];
        Piece const& piece = pieces[static_cast<std::size_t>(mark.piece)];
        if (!markMoved(piece, mark)) continue;
        BlockSpan const before = blocksReached(mark);
        mark = DefenderMark::of(mark.piece, piece);
        BlockSpan const after = blocksReached(mark);
        auto const place = static_cast<std::int32_t>(k);
        for (std::int32_t by = before.y0; by <= before.y1; ++by)
            for (std::int32_t bx = before.x0; bx <= before.x1; ++bx) {
                if (after.holds(bx, by)) continue;
                std::vector<std::int32_t>& block = defenderBlocks[static_cast<std::size_t>(by * kBlockColumns + bx)];
                auto const at = std::lower_bound(block.begin(), block.end(), place);
                if (at != block.end() && *at == place) block.erase(at);
            }
        for (std::int32_t by = after.y0; by <= after.y1; ++by)
            for (std::int32_t bx = after.x0; bx <= after.x1; ++bx) {
                if (before.holds(bx, by)) continue;
                std::vector<std::int32_t>& block = defenderBlocks[static_cast<std::size_t>(by * kBlockColumns + bx)];
                auto const at = std::lower_bound(block.begin(), block.end(), place);
                if (at == block.end() || *at != place) block.insert(at, place);
            }
    }
    defenderMarksRead = record.events.size();
}

void Battle::refreshPassingBlocks() { refreshPassing(passingBlocks, pieces, record.events); }

bool Battle::defenderMarksUnmoved() noexcept {
    if (defenderMarks.size() != pointDefenders.size() || defenderBlocks.empty() ||
        defenderMarksRead > record.events.size())
        return false;
    std::vector<BattleRecord::Event> const& events = record.events;
    for (std::size_t e = defenderMarksRead; e < events.size(); ++e)
        if (events[e].kind == BattleRecord::EventKind::Move &&
            std::binary_search(pointDefenders.begin(), pointDefenders.end(), events[e].piece))
            return false;
    defenderMarksRead = events.size();
    return true;
}

bool Battle::defenderBlocksHold() const noexcept {
    // The marks go when the list is made again, so while they are there
    // they name its pieces place by place.
    if (defenderMarks.size() != pointDefenders.size() || defenderBlocks.empty()) return false;
    return firstMovedMark(pieces, defenderMarks) == defenderMarks.size();
}

void Battle::pointDefenseReactions(std::int32_t index) {
    auto const stillThere = [&] {
        Piece const& moved = pieces[static_cast<std::size_t>(index)];
        return moved.alive != 0 && moved.kind != PieceKind::Obstacle;
    };
    Piece const& moved = pieces.at(static_cast<std::size_t>(index));
    EmpireId const owner = moved.owner;
    detail::HostileTo hostileTo(*state, owner);
    bool const small = moved.kind == PieceKind::Seeker ||
                       (moved.kind == PieceKind::UnitGroup &&
                        (moved.vehicleType == VehicleType::Fighter || moved.vehicleType == VehicleType::Drone));
    // A point-defense weapon that may not aim at the target fires no shot:
    // pieces none of whose point defense may aim at it are passed by.
    // Only a shot can take the moved piece off the map: it is looked at
    // again after each.
    bool there = stillThere();
    if (small) {
        TargetKinds const movedBit = targetBit(index);
        // Whether the last reaction fired a mount: one that records no
        // event changed nothing.
        bool changed = false;
        // Whether the piece is of those that may fire at the mover at all:
        // most near a step are not, and are passed by before anything else
        // is asked of them.
        auto const mayReact = [&](std::size_t i) {
            Piece const& other = pieces[i];
            return (other.pointDefenseTargets & movedBit) != 0 && static_cast<std::int32_t>(i) != index &&
                   other.alive != 0 && other.kind != PieceKind::Obstacle && other.kind != PieceKind::Seeker &&
                   other.mothballed == 0 && hostileTo(other.owner);
        };
        // True when the piece fired at the mover.
        auto const reacts = [&](std::size_t i) {
            Piece const& other = pieces[i];
            if (!mayReact(i)) return false;
            // Beyond every point-defense weapon of the piece (up to the
            // furthest a mount looks) each stops at its range test, having
            // changed nothing: most pieces are that far from a step.
            std::int32_t const gap = pieceGap(other, pieces[static_cast<std::size_t>(index)]);
            if (gap > other.pointDefenseReach && gap <= kWeaponMountRange) return false;
            std::size_t const events = record.events.size();
            firePointDefense(static_cast<std::int32_t>(i), index);
            changed = record.events.size() != events;
            if (changed) defenderBlocksChecked = false;
            there = stillThere();
            return true;
        };
        // Only the pieces with point defense can fire; should a shot change
        // what has it, the walk goes on over every piece after the shooter.
        if (!pointDefendersCurrent()) listPointDefenders();
        // A mover of one cell on the map asks only those whose reach touches
        // its block, made of the pieces as they stand: after a shot, which
        // may change them, the blocks are looked at again.
        std::size_t k = 0;  // the next place in pointDefenders to ask
        while (there && k < pointDefenders.size()) {
            Piece const& mover = pieces[static_cast<std::size_t>(index)];
            if (mover.size != 1 || !squareOnMap(mover)) break;
            // Between the steps of a flight only a seeker moves, and a
            // seeker has no weapons; anything else clears the check.
            // Nor, between the steps of one walk, anything but the walker,
            // when it is no point defender whose mark would move with it.
            bool const flying = (seekersInFlight && mover.kind == PieceKind::Seeker && mover.weapons.empty()) ||
                                (walkingPiece == index && !detail::hasPointDefense(mover));
            if (!(flying && defenderBlocksChecked) && !defenderMarksUnmoved()) refreshDefenderBlocks();
            defenderBlocksChecked = flying;
            std::vector<std::int32_t> const& near = defenderBlocks[blockOf(mover.x, mover.y)];
            auto n = static_cast<std::size_t>(
                std::lower_bound(near.begin(), near.end(), static_cast<std::int32_t>(k)) - near.begin());
            // The place and piece are read before the shot, which may make
            // the blocks or the list again.
            bool fired = false;
            std::size_t place = 0;
            std::size_t shooter = 0;
            for (; !fired && n < near.size(); ++n) {
                place = static_cast<std::size_t>(near[n]);
                // While the blocks hold, a mark is its piece's square and
                // reach: one out of reach is passed by, as reacts would.
                if (defenderMarks[place].passesCell(mover.x, mover.y)) continue;
                shooter = static_cast<std::size_t>(pointDefenders[place]);
                fired = mayReact(shooter) && reacts(shooter) && changed;
            }
            if (!fired) return;
            if (!pointDefendersCurrent()) {
                for (std::size_t j = shooter + 1; there && j < pieces.size(); ++j) reacts(j);
                return;
            }
            k = place + 1;
        }
        std::size_t next = pieces.size();
        for (; there && k < pointDefenders.size(); ++k) {
            auto const i = static_cast<std::size_t>(pointDefenders[k]);
            if (reacts(i) && !pointDefendersCurrent()) {
                next = i + 1;
                break;
            }
        }
        for (std::size_t i = next; there && i < pieces.size(); ++i) reacts(i);
        return;
    }
    if (moved.mothballed != 0 || moved.kind == PieceKind::Planet || moved.kind == PieceKind::Obstacle ||
        moved.pointDefenseTargets == 0)
        return;
    // Every step of a ship asks every piece in play, and most are of a kind
    // its point defense does not aim at: the kinds are looked up, and read
    // again only after a shot (only a shot can change them or the pieces).
    if (!there) return;
    detail::KindsWithin aims(moved.pointDefenseTargets);
    // A piece further off than every point-defense weapon of the mover
    // hurts (up to the furthest range a mount looks) draws no shot: each
    // weapon would stop at its range test, and nothing before it changes a
    // thing. Most pieces of a large battle are that far from a step.
    PassedBy passedBy(moved, moved.pointDefenseReach);
    // Only a piece alive can draw a shot, and those are all on the live
    // list in list order; a shot may add pieces, which the list takes on,
    // so the walk takes up again after the same piece of the new list.
    // Point defense that aims at no kind the live ships and planets have
    // walks the seekers and unit groups alone.
    listLivePieces();
    std::vector<std::int32_t> const* walk =
        (moved.pointDefenseTargets & liveLargeKinds) == 0 ? &liveSmallPieces : &livePieces;
    // A step of a walk asks only the pieces near, and those off the map,
    // found by block: each as the walk of the list would, in its order, and
    // after a shot those after it. The live pieces of a kind the list leaves
    // out are of no kind the point defense aims at.
    // After a shot: the mover's kinds and reach, and the live lists, as
    // they stand now.
    auto const lookAgain = [&] {
        Piece const& mover = pieces[static_cast<std::size_t>(index)];
        aims = detail::KindsWithin(mover.pointDefenseTargets);
        passedBy = PassedBy(mover, mover.pointDefenseReach);
        listLivePieces();
        walk = (mover.pointDefenseTargets & liveLargeKinds) == 0 ? &liveSmallPieces : &livePieces;
    };
    std::int32_t after = -1;  // the last piece fired at by block
    while (walkingPiece == index) {
        Piece const& mover = pieces[static_cast<std::size_t>(index)];
        std::int32_t const reach = mover.pointDefenseReach;
        if (!squareOnMap(mover) || reach >= kWeaponMountRange) break;
        refreshPassingBlocks();
        auto const drawsFire = [&](Piece const& other, std::int32_t at) {
            return !(aims.of(other) == 0 || at == index || other.alive == 0 || !hostileTo(other.owner));
        };
        // A mover wholly on the map, its reach short of the furthest a mount
        // looks, passes by a piece whose corner is on the map just when the
        // piece is out of reach (PassedBy::near).
        std::int32_t const target = firstNearPassing(
            passingBlocks, pieces, mover, reach, after,
            [&](std::int32_t at) {
                Piece const& other = pieces[static_cast<std::size_t>(at)];
                return !passedBy(other) && drawsFire(other, at);
            },
            [&](std::int32_t at) {
                Piece const& other = pieces[static_cast<std::size_t>(at)];
                return passedBy.near(other) && drawsFire(other, at);
            });
        if (target < 0) return;
        firePointDefense(index, target);
        if (!stillThere()) return;
        lookAgain();
        after = target;
    }
    std::size_t k = after < 0 ? 0
                              : static_cast<std::size_t>(std::upper_bound(walk->begin(), walk->end(), after) -
                                                         walk->begin());
    while (k < walk->size()) {
        auto const at = static_cast<std::size_t>((*walk)[k++]);
        Piece const& other = pieces[at];
        // Each test is a question of the pieces as they stand, so their
        // order changes no answer: the one that fails most goes first.
        if (passedBy(other) || aims.of(other) == 0 || static_cast<std::int32_t>(at) == index || other.alive == 0 ||
            !hostileTo(other.owner))
            continue;
        firePointDefense(index, static_cast<std::int32_t>(at));
        if (!stillThere()) return;
        lookAgain();
        k = static_cast<std::size_t>(std::upper_bound(walk->begin(), walk->end(), static_cast<std::int32_t>(at)) -
                                     walk->begin());
    }
}

void Battle::listPointDefenders() {
    pointDefenders.clear();
    defenderMarks.clear();
    defenderBlocksChecked = false;
    for (std::size_t i = 0; i < pieces.size(); ++i)
        if (detail::hasPointDefense(pieces[i])) pointDefenders.push_back(static_cast<std::int32_t>(i));
    pointDefendersOf = pieces.size();
    pointDefendersStale = false;
}

void Battle::firePointDefense(std::int32_t shooter, std::int32_t target) {
    // Most of the weapons are passed over at once: the list is read again
    // only after one was tried, as a shot may move the pieces.
    std::vector<WeaponMount> const* mounts = &pieces.at(static_cast<std::size_t>(shooter)).weapons;
    for (std::size_t w = 0; w < mounts->size(); ++w) {
        {
            WeaponMount const& weapon = (*mounts)[w];
            if (weapon.component == nullptr || weapon.component->weapon.type != WeaponKind::PointDefense) continue;
            // Most reactions come after the weapon's every mount has fired
            // this round.
            if (std::none_of(weapon.reload.begin(), weapon.reload.end(), [](std::int32_t left) { return left <= 0; }))
                continue;
        }
        // Only a shot changes what the tests below read, and each failed
        // test means no shot of this weapon (a failed power test: of any
        // weapon), so the shots are the same in any order of them: the
        // cheap ones that fail most go first, and those of the weapon as a
        // whole are asked again only after a shot.
        WeaponMount const* weapon = nullptr;
        std::size_t usable = 0;
        for (std::size_t j = 0;; ++j) {
            if (weapon == nullptr) {
                Piece const& from = pieces[static_cast<std::size_t>(shooter)];
                Piece const& at = pieces[static_cast<std::size_t>(target)];
                if (at.alive == 0 || at.kind == PieceKind::Obstacle || from.alive == 0) return;
                if (from.kind == PieceKind::Seeker || from.kind == PieceKind::Obstacle) return;
                weapon = &from.weapons[w];
                if ((weapon->targetMask & detail::targetBitOf(at)) == 0 ||
                    !mountHurtsAt(*rules, *weapon, gapDistance(shooter, target)))
                    break;
                if (from.kind != PieceKind::Planet && !rules->isPowered(*state, from.vehicle)) return;
                usable = std::min(static_cast<std::size_t>(std::max(usableMounts(shooter, *weapon), 0)),
                                  weapon->reload.size());
            }
            if (j >= usable) break;
            if (weapon->reload[j] > 0) continue;
            if (!damageTypeActsOn(weapon->damageType, target, shooter)) break;
            fireMount(shooter, w, static_cast<std::int32_t>(j), target);
            weapon = nullptr;
        }
        mounts = &pieces[static_cast<std::size_t>(shooter)].weapons;
    }
}

}  // namespace vastrel::game::combat
