// The timeline of a recorded battle: play order, turn table, the pieces'
// first states and bounds, seeking, and what one event does to the pieces.

#include "client/classic/windows/combat/combat_playback.h"
#include "client/classic/windows/combat/piece_facing.h"

#include <algorithm>
#include <limits>
#include <numeric>
#include <utility>

namespace vastrel::client::classic {
namespace {

using game::BattleRecord;
using Kind = BattleRecord::EventKind;
using PieceKind = BattleRecord::PieceKind;

// The sum is formed in 64 bits, so it can't overflow int before the clamp to 0 ... max: 2147483647
// plus 1 stays 2147483647.
int cappedSum(int value, std::int64_t more) noexcept {
    std::int64_t const sum = std::int64_t{value} + more;
    return static_cast<int>(std::clamp<std::int64_t>(sum, 0, std::numeric_limits<int>::max()));
}

// For these kinds the event's x and y are taken as a map cell; the constructor lets no other kind
// widen the bounds.
bool hasCell(std::uint8_t kind) noexcept { return kind == Kind::Move || kind == Kind::Launch || kind == Kind::CloseOn; }

// Swaps a null pointer for an empty record, so the constructor can dereference record_ without a
// check.
std::shared_ptr<BattleRecord const> orEmpty(std::shared_ptr<BattleRecord const> record) {
    return record != nullptr ? std::move(record) : std::make_shared<BattleRecord const>();
}

}  // namespace

// The steps build on each other: the turn table needs the sorted order, the bounds and facings
// need the first states, and current_ is copied last, once the facings are in.
CombatPlayback::CombatPlayback(std::shared_ptr<BattleRecord const> record) : record_(orEmpty(std::move(record))) {
    std::vector<BattleRecord::Event> const& events = record_->events;
    std::vector<BattleRecord::Piece> const& pieces = record_->pieces;

    order_.resize(events.size());
    std::iota(order_.begin(), order_.end(), std::size_t{0});
    // The sort must be stable: events of one turn keep their recorded order, so a Hit stays behind
    // its Fire. The record itself isn't touched; only indices move.
    std::stable_sort(order_.begin(), order_.end(), [&events](std::size_t a, std::size_t b) {
        return events[a].combat_turn < events[b].combat_turn;
    });

    int const firstTurn = order_.empty() ? 0 : events[order_.front()].combat_turn;
    // Turns are counted from the first event's turn, gaps included: events in turns 3, 3 and 5
    // give a count of 3, the second turn being empty.
    if (!order_.empty()) turnCount_ = events[order_.back()].combat_turn - firstTurn + 1;
    // Turn k covers the positions from entry k up to entry k + 1, so the table needs one entry
    // past the last turn. Turns 3, 3, 5 give 0, 0, 2, 2, 3.
    turnTable_.assign(static_cast<std::size_t>(turnCount_) + 2, 0);
    for (int k = 1; k <= turnCount_ + 1; ++k) {
        int const turn = firstTurn + k - 1;
        auto const first = std::partition_point(order_.begin(), order_.end(), [&events, turn](std::size_t e) {
            return events[e].combat_turn < turn;
        });
        turnTable_[static_cast<std::size_t>(k)] = static_cast<std::size_t>(first - order_.begin());
    }

    // A unit group with a Launch anywhere in the record starts hidden and appears when that event
    // is applied; one without is on the map from the start.
    std::vector<bool> launchedLater(pieces.size(), false);
    for (BattleRecord::Event const& event : events) {
        if (event.kind != Kind::Launch || !validPiece(event.piece)) continue;
        auto const piece = static_cast<std::size_t>(event.piece);
        if (pieces[piece].kind == PieceKind::UnitGroup) launchedLater[piece] = true;
    }

    initial_.resize(pieces.size());
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        BattleRecord::Piece const& piece = pieces[i];
        PieceState& state = initial_[i];
        // All negative owners become -1, so that ownerless pieces compare as equal in the facing
        // loop.
        state.owner = piece.owner.value < 0 ? -1 : piece.owner.value;
        state.x = state.prevX = piece.x;
        state.y = state.prevY = piece.y;
        state.size = piece.kind == PieceKind::Planet || piece.kind == PieceKind::Obstacle ? 4 : 1;
        state.unowned = piece.kind == PieceKind::Obstacle;
        state.count = std::max(piece.count, 1);
        state.visible = piece.kind != PieceKind::Seeker && !launchedLater[i];
    }

    bool covered = false;
    // The first call sets the bounds outright. Taking the minimum with the initial 0 would stretch
    // a battle at x 20 ... 30 to 0 ... 30.
    auto cover = [this, &covered](int x0, int y0, int x1, int y1) {
        minX_ = covered ? std::min(minX_, x0) : x0;
        minY_ = covered ? std::min(minY_, y0) : y0;
        maxX_ = covered ? std::max(maxX_, x1) : x1;
        maxY_ = covered ? std::max(maxY_, y1) : y1;
        covered = true;
    };
    for (PieceState const& state : initial_) {
        // Bounds are inclusive: x 10 with size 4 reaches 13. Pieces hidden at first are covered by
        // the cells of their events below.
        if (state.visible) cover(state.x, state.y, state.x + state.size - 1, state.y + state.size - 1);
    }
    for (BattleRecord::Event const& event : events) {
        if (hasCell(event.kind)) cover(event.x, event.y, event.x, event.y);
    }

    // Everyone starts facing the mean place of the pieces of other owners.
    for (PieceState& state : initial_) {
        double sumX = 0;
        double sumY = 0;
        int counted = 0;
        for (PieceState const& other : initial_) {
            if (!other.visible || other.unowned || other.owner == state.owner) continue;
            sumX += other.x;
            sumY += other.y;
            ++counted;
        }
        // With nobody to face, the angle stays 0. For others at x 10 and 20 and this piece at 5,
        // all on one row, the direction is (10, 0).
        if (counted > 0) state.facing = facingTowards(sumX / counted - state.x, sumY / counted - state.y);
    }
    current_ = initial_;
}

bool CombatPlayback::validPiece(std::int32_t index) const noexcept {
    return index >= 0 && static_cast<std::size_t>(index) < record_->pieces.size();
}

// Takes a play position, not an index into the record; order_ translates between them.
BattleRecord::Event const* CombatPlayback::eventAt(std::size_t n) const noexcept {
    return n < order_.size() ? &record_->events[order_[n]] : nullptr;
}

std::size_t CombatPlayback::turnStart(int k) const noexcept {
    if (turnTable_.empty()) return 0;
    int const last = static_cast<int>(turnTable_.size()) - 1;
    return turnTable_[static_cast<std::size_t>(std::clamp(k, 0, last))];
}

// Read from the last applied event, at position_ - 1. Standing at the start of a turn therefore
// still reports an earlier one, or 0 before any event.
int CombatPlayback::currentTurn() const noexcept {
    if (position_ == 0) return 0;
    return eventAt(position_ - 1)->combat_turn - eventAt(0)->combat_turn + 1;
}

// Changes current_ by one event and keeps no undo, so events must come in play order and going
// back means replaying. A bad piece index or unknown kind is ignored; a bad target becomes null,
// and each case copes with that.
void CombatPlayback::apply(BattleRecord::Event const& event) {
    if (!validPiece(event.piece) || event.kind >= Kind::Count) return;
    PieceState& actor = current_[static_cast<std::size_t>(event.piece)];
    std::uint8_t const actorKind = record_->pieces[static_cast<std::size_t>(event.piece)].kind;
    PieceState const* target = validPiece(event.target) ? &current_[static_cast<std::size_t>(event.target)] : nullptr;
    switch (event.kind) {
    case Kind::Move:
        // A move onto its own cell has no direction, so the old facing is kept.
        if (event.x != actor.x || event.y != actor.y)
            actor.facing = facingTowards(event.x - actor.x, event.y - actor.y);
        actor.prevX = actor.x, actor.prevY = actor.y;
        actor.x = event.x, actor.y = event.y;
        break;
    case Kind::Fire:
        actor.shots = cappedSum(actor.shots, 1);
        break;
    case Kind::Hit:
        if (target != nullptr) {
            PieceState& hit = current_[static_cast<std::size_t>(event.target)];
            // A negative amount counts as 0, so a hit never lowers the damage.
            hit.damage = cappedSum(hit.damage, std::max(event.amount, 0));
        }
        break;
    case Kind::Destroyed:
        // A planet stays visible and only loses its owner. Other pieces vanish, and gone keeps a
        // later CloseOn from showing them again.
        if (actorKind == PieceKind::Planet) {
            actor.unowned = true;
            actor.owner = -1;
        } else {
            actor.visible = false;
            actor.gone = true;
        }
        break;
    case Kind::Captured:
        actor.captured = true;
        if (target != nullptr && target != &actor) actor.owner = target->owner;
        break;
    case Kind::Launch:
        if (actorKind != PieceKind::UnitGroup) break;
        actor.visible = true;
        actor.gone = false;
        // The previous cell is set to the same place, so the launch doesn't look like a move from
        // the old position.
        actor.x = actor.prevX = event.x;
        actor.y = actor.prevY = event.y;
        if (target != nullptr) actor.facing = target->facing;
        break;
    case Kind::CloseOn: {
        if (actor.gone) break;
        // A seeker's first CloseOn puts it straight on the event's cell; the previous cell saved
        // next is then that same cell.
        if (!actor.visible) {
            actor.visible = true;
            actor.x = event.x, actor.y = event.y;
        }
        actor.prevX = actor.x, actor.prevY = actor.y;
        if (target != nullptr) {
            if (target->x != event.x || target->y != event.y)
                actor.facing = facingTowards(target->x - event.x, target->y - event.y);
        } else if (event.x != actor.x || event.y != actor.y) {
            actor.facing = facingTowards(event.x - actor.x, event.y - actor.y);
        }
        actor.x = event.x, actor.y = event.y;
        break;
    }
    case Kind::LoseUnits:
    case Kind::Recover:
        // The count stops at 0: 5 units less 8 leaves 0. Only Recover hides the emptied piece.
        actor.count = std::max(actor.count - std::max(event.amount, 0), 0);
        if (event.kind == Kind::Recover && actor.count == 0) actor.visible = false;
        break;
    default:  // Miss and Board change no piece
        break;
    }
}

// Forward, only the missing events are applied: from 10 to 12 that is two. Backward, everything is
// replayed from the first states. The old frames belong to another event, so they are dropped, and
// rebuilt only while playing.
void CombatPlayback::seek(std::size_t n) {
    n = std::min(n, order_.size());
    if (n < position_) {
        current_ = initial_;
        position_ = 0;
    }
    for (; position_ < n; ++position_) apply(*eventAt(position_));
    frames_.clear();
    frameIndex_ = 0;
    elapsed_ = 0;
    if (playing_) prepareFrames();
}

void CombatPlayback::seekTurnEnd(int k) {
    if (k < 1 || turnCount_ == 0) {
        seek(0);
        return;
    }
    // The end of turn k is the start of turn k + 1, which the table's extra entry also provides
    // for the last turn.
    seek(turnStart(std::min(k, turnCount_) + 1));
}

// Seeks to the nearest turn end beyond the position. Mid-turn this finishes the turn; empty turns
// are passed over, and at the very end nothing happens.
void CombatPlayback::nextTurn() {
    for (int k = 1; k <= turnCount_; ++k) {
        if (turnStart(k + 1) > position_) {
            seekTurnEnd(k);
            return;
        }
    }
}

// Looks for the latest turn end strictly before the position. With the table 0, 0, 2, 2, 3,
// position 3 goes to 2, and from there to 0.
void CombatPlayback::previousTurn() {
    for (int k = turnCount_; k >= 1; --k) {
        if (turnStart(k + 1) < position_) {
            seekTurnEnd(k);
            return;
        }
    }
    seek(0);
}

// Unlike seek(0), this prepares no frames even while playing.
void CombatPlayback::rewind() {
    current_ = initial_;
    position_ = 0;
    frames_.clear();
    frameIndex_ = 0;
    elapsed_ = 0;
}

// The search ends at the next Fire by anyone or at the turn's end, so a result recorded after
// another shot isn't matched. Hit and Miss name the shooter as piece, just as Fire does.
std::optional<std::size_t> CombatPlayback::shotOutcome(std::size_t n) const {
    BattleRecord::Event const* fire = eventAt(n);
    if (fire == nullptr || fire->kind != Kind::Fire) return std::nullopt;
    for (std::size_t m = n + 1; m < order_.size(); ++m) {
        BattleRecord::Event const& event = *eventAt(m);
        if (event.combat_turn != fire->combat_turn) break;
        if (event.kind == Kind::Fire) break;
        bool const answer = event.kind == Kind::Hit || event.kind == Kind::Miss;
        if (answer && event.piece == fire->piece && event.target == fire->target) return m;
    }
    return std::nullopt;
}

bool CombatPlayback::shotHasFire(std::size_t n) const {
    BattleRecord::Event const* shot = eventAt(n);
    if (shot == nullptr || n == 0 || (shot->kind != Kind::Hit && shot->kind != Kind::Miss)) return false;
    // The test comes before the decrement, so m runs from n - 1 down to 0 without wrapping. Unlike
    // shotOutcome, this search passes over other shots.
    for (std::size_t m = n; m-- > 0;) {
        BattleRecord::Event const& event = *eventAt(m);
        if (event.combat_turn != shot->combat_turn) break;
        if (event.kind == Kind::Fire && event.piece == shot->piece && event.target == shot->target) return true;
    }
    return false;
}

}  // namespace vastrel::client::classic
