// Carrying out a tactical order that passed its check, through the engine's
// own moves, fire, landing, boarding and ramming, and the ends of a side's
// turn that orders bring about. A window side's turn ended by an order
// leaves none of its pieces a move or an action, used or not (spendSide),
// before the round loop's one close of a turn (endSideTurn).

#include "game/battle/battle.h"

#include <algorithm>
#include <vector>

namespace vastrel::game::combat {
namespace {

// Does not test the index; the orders that reach it have passed checkPiece.
Piece& pieceAt(Battle& battle, std::int32_t index) { return battle.pieces[static_cast<std::size_t>(index)]; }

bool stillFighting(Battle const& battle, std::int32_t a, std::int32_t b) {
    return battle.isOnMap(a) && battle.isOnMap(b);
}

// Moves the ordered piece first and then, if it leads a group, lets the members follow. The leader
// must go first, because the members take their places from where it now stands.
void moveByOrder(Battle& battle, TacticalOrder const& order) {
    if (order.path.empty()) {
        battle.moveToward(order.piece, order.x, order.y);
    } else {
        std::vector<MapPoint> path;
        path.reserve(order.path.size());
        for (PathSquare const& step : order.path) path.push_back(MapPoint{step.x, step.y});
        battle.moveAlong(order.piece, path);
    }
    // An order marked alone moves a leader without its group.
    if (order.alone || pieceAt(battle, order.piece).isLeader == 0) return;
    for (std::size_t i = 0; i < battle.pieces.size(); ++i) {
        auto const index = static_cast<std::int32_t>(i);
        Piece const& member = battle.pieces[i];
        // Members that are dead, belong to another side, have no movement left or follow a
        // different leader stay where they are.
        if (index == order.piece || member.alive == 0 || member.owner != battle.currentActor ||
            member.movementLeft <= 0 || battle.leaderOf(index) != order.piece)
            continue;
        battle.followFormation(index, false);
    }
}

void fireByOrder(Battle& battle, TacticalOrder const& order) {
    // The weapons are listed before the first shot, so the set to be fired is fixed even if firing
    // changes the piece.
    std::vector<std::int32_t> weapons;
    if (order.weapon >= 0) {
        weapons.push_back(order.weapon);
    } else {
        Piece const& piece = pieceAt(battle, order.piece);
        for (std::size_t w = 0; w < piece.weapons.size(); ++w)
            if (piece.weapons[w].enabled != 0) weapons.push_back(static_cast<std::int32_t>(w));
    }
    for (std::int32_t const weapon : weapons) {
        Piece const& piece = pieceAt(battle, order.piece);
        // The piece and its weapons are read again for each entry, and a number that no longer
        // exists is passed over.
        if (static_cast<std::size_t>(weapon) >= piece.weapons.size()) continue;
        std::int32_t const ready = battle.usableMounts(order.piece, piece.weapons[static_cast<std::size_t>(weapon)]);
        for (std::int32_t instance = 0; instance < ready; ++instance) {
            if (order.instance >= 0 && instance != order.instance) continue;
            // Tested before each shot, since an earlier one may have removed either piece from the
            // map; the remaining weapons are then not fired.
            if (!stillFighting(battle, order.piece, order.target)) return;
            // The order's own check needed just one mount able to fire. Asking again for each
            // mount skips those still reloading, out of range or short of supplies while the
            // others go on.
            if (!battle.checkFire(order.piece, weapon, instance, order.target).empty()) continue;
            battle.fireMount(order.piece, static_cast<std::size_t>(weapon), instance, order.target);
        }
    }
}

void autoSwitch(Battle& battle, bool on) {
    battle.autoPlay = on ? 1 : 0;
    // Switching off hands control back to those saved earlier, if any were. Switching on changes
    // only the flag.
    if (!on && battle.savedControlled) battle.setControl(*battle.savedControlled, battle.savedControlled);
}

// Gives up control by orders for the rest of the battle. From a pause it only sets play running
// again, and giveOrder then calls run; otherwise the current side's turn is first played out and
// closed.
void resolveCombat(Battle& battle) {
    bool const paused = battle.phase == BattlePhase::Paused;
    battle.controlled.clear();
    battle.noneControlled = 1;
    battle.autoPlay = 0;
    if (paused) {
        battle.phase = BattlePhase::Running;
        return;
    }
    // The order matters: the pieces act first, then spendSide takes what they have left, and only
    // then is the turn closed. Spending first would leave them nothing to act with.
    battle.actInOrder(battle.currentActor);
    battle.spendSide(battle.currentActor);
    battle.endSideTurn();
}

}  // namespace

void Battle::applyOrder(TacticalOrder const& order) {
    switch (order.kind) {
    case TacticalOrder::Move: moveByOrder(*this, order); break;
    case TacticalOrder::Fire: fireByOrder(*this, order); break;
    case TacticalOrder::ToggleWeapon: {
        std::vector<WeaponMount>& weapons = pieceAt(*this, order.piece).weapons;
        // A negative weapon number sets all weapons at once; otherwise only the one with that
        // number changes.
        for (std::size_t w = 0; w < weapons.size(); ++w)
            if (order.weapon < 0 || static_cast<std::size_t>(order.weapon) == w) weapons[w].enabled = order.on ? 1 : 0;
        break;
    }
    case TacticalOrder::Launch:
    case TacticalOrder::LaunchFighters:
    case TacticalOrder::Recover: applyLaunchOrder(order); break;
    case TacticalOrder::DropTroops: landTroops(order.piece); break;
    case TacticalOrder::Ram: ram(order.piece, order.target); break;
    case TacticalOrder::Capture: board(order.piece, order.target); break;
    case TacticalOrder::SetLeader: setGroup(order.piece, order.group, true, order.formation); break;
    case TacticalOrder::SetMember: setGroup(order.piece, order.group, false, order.formation); break;
    case TacticalOrder::ClearGroup: clearGroup(order.piece); break;
    case TacticalOrder::ClearAllGroups:
        // Covers leaders and members of the current side and leaves other sides' groups alone.
        for (std::size_t i = 0; i < pieces.size(); ++i)
            if (pieces[i].owner == currentActor && (pieces[i].isLeader != 0 || pieces[i].group >= 0))
                clearGroup(static_cast<std::int32_t>(i));
        break;
    case TacticalOrder::Auto:
        // With a piece, only that piece acts by itself; without one, the switch applies to the
        // whole battle.
        if (order.piece >= 0)
            actPiece(order.piece);
        else
            autoSwitch(*this, order.on);
        break;
    case TacticalOrder::AutoPhase:
        actInOrder(currentActor);
        spendSide(currentActor);
        endSideTurn();
        break;
    case TacticalOrder::EndPhase:
        // From a pause, ending the phase just resumes play, and no side's moves are spent.
        if (phase == BattlePhase::Paused) {
            phase = BattlePhase::Running;
        } else {
            spendSide(currentActor);
            endSideTurn();
        }
        break;
    case TacticalOrder::ResolveCombat: resolveCombat(*this); break;
    default: break;
    }
}

// The only order of calls that keeps the battle consistent: check, apply, then run. The actions
// index pieces without testing, so a refused order must not reach applyOrder. An empty result
// means it was carried out.
std::string Battle::giveOrder(TacticalOrder const& order) {
    std::string refusal = checkOrder(order);
    if (!refusal.empty()) return refusal;
    applyOrder(order);
    // Play goes on only if the order left the battle running. After an order that leaves the side
    // still awaiting orders, control returns to the caller.
    if (phase == BattlePhase::Running) run(false);
    return refusal;
}

void Battle::setGroup(std::int32_t index, std::int32_t group, bool leader, std::int32_t formation) {
    Piece& piece = pieceAt(*this, index);
    if (leader) {
        piece.isLeader = 1;
        piece.group = group;
        piece.formation = formation;
        // Slot 0 belongs to the leader; members are numbered from 1.
        piece.formationSlot = 0;
        return;
    }
    // A new member goes behind the highest slot in use, and gaps are not filled: with slots 1 and
    // 3 taken it gets 4, and the first member gets 1. Dead members and the piece itself do not
    // count.
    std::int32_t highest = 0;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        Piece const& other = pieces[i];
        if (static_cast<std::int32_t>(i) == index || other.alive == 0 || other.owner != piece.owner ||
            other.group != group || other.isLeader != 0)
            continue;
        highest = std::max(highest, other.formationSlot);
    }
    piece.isLeader = 0;
    piece.group = group;
    piece.formationSlot = highest + 1;
}

// Releases this one piece. When it was the leader, its members keep their group number until they
// are cleared themselves or the group gets a new leader.
void Battle::clearGroup(std::int32_t index) {
    Piece& piece = pieceAt(*this, index);
    piece.isLeader = 0;
    piece.group = -1;
    piece.formationSlot = 0;
    piece.formation = -1;
}

}  // namespace vastrel::game::combat
