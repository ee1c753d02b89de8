// Whether a side may give a tactical order now: the phase, the side, the
// acting piece, each weapon and then the checks of each kind. A check only
// reads the battle; its text is what the window or script is told.

#include "game/battle/battle.h"
#include "game/model/game_state.h"
#include "game/rules/rules.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace vastrel::game::combat {
namespace {

// Tells only that the index names an entry. An entry can stay in the list with alive at 0, so
// ramming and boarding test that separately.
bool validPiece(Battle const& battle, std::int32_t index) noexcept {
    return index >= 0 && static_cast<std::size_t>(index) < battle.pieces.size();
}

// Both limits are inclusive: kLastColumn and kLastRow are squares a piece can stand on, not the
// size of the map.
bool onMap(std::int32_t x, std::int32_t y) noexcept { return x >= 0 && x <= kLastColumn && y >= 0 && y <= kLastRow; }

// A mount without a component counts as no point defense, which also guards the read of its weapon
// type.
bool isPointDefense(WeaponMount const& weapon) noexcept {
    return weapon.component != nullptr && weapon.component->weapon.type == WeaponType::PointDefense;
}

// Indexes the piece without a bounds test, so checkPiece must have accepted the order first, as
// checkKind does. Without a path only the destination is judged; with one, each step is. Neither
// form compares the distance with movementLeft, so a single point left is enough to accept a far
// destination.
std::string checkMove(Battle const& battle, TacticalOrder const& order) {
    Piece const& piece = battle.pieces[static_cast<std::size_t>(order.piece)];
    if (piece.movementLeft < 1) return "No movement left this turn.";
    if (order.path.empty()) {
        if (!onMap(order.x, order.y)) return "That is off the map.";
        if (order.x == piece.x && order.y == piece.y) return "It is already there.";
        return {};
    }
    // Starting from the piece's own square makes the first step touch it; each accepted step then
    // becomes the square the next one is measured from.
    std::int32_t fromX = piece.x;
    std::int32_t fromY = piece.y;
    for (PathSquare const& step : order.path) {
        std::int32_t const dx = std::abs(step.x - fromX);
        std::int32_t const dy = std::abs(step.y - fromY);
        // The larger of the two differences must be exactly 1, so diagonals count as one step.
        // From (4,4), a step to (5,5) gives 1 and passes, (6,5) gives 2 and is refused, and (4,4)
        // again gives 0 and is refused too.
        if (!onMap(step.x, step.y) || std::max(dx, dy) != 1) return "The path must go square by square.";
        fromX = step.x;
        fromY = step.y;
    }
    return {};
}

std::string checkFireOrder(Battle const& battle, TacticalOrder const& order) {
    // Weapon -1 stands for all enabled weapons. Other negative numbers go on to checkFire, which
    // refuses them as no such weapon.
    if (order.weapon != -1) return battle.checkFire(order.piece, order.weapon, order.instance, order.target);
    Piece const& piece = battle.pieces[static_cast<std::size_t>(order.piece)];
    // One enabled weapon that can fire is enough to accept the order. If all of them refuse, the
    // first refusal is told: with weapon 0 reloading and weapon 1 out of range, the player reads
    // that the weapon is reloading. It stays empty only when no weapon is enabled.
    std::optional<std::string> first;
    for (std::size_t w = 0; w < piece.weapons.size(); ++w) {
        if (piece.weapons[w].enabled == 0) continue;
        std::string refusal = battle.checkFire(order.piece, static_cast<std::int32_t>(w), -1, order.target);
        if (refusal.empty()) return refusal;
        if (!first) first = std::move(refusal);
    }
    return first ? *first : std::string("No weapon is selected.");
}

std::string checkRam(Battle const& battle, TacticalOrder const& order) {
    if (order.piece < 0) return "No ship is selected to ram with.";
    // Passing false skips the test for kinds that cannot move; movement is tested below with a
    // text of its own. This call also makes the later indexing by order.piece valid.
    if (std::string refusal = battle.checkPiece(order, false); !refusal.empty()) return refusal;
    if (!validPiece(battle, order.target) || battle.pieces[static_cast<std::size_t>(order.target)].alive == 0)
        return "There is nothing there to ram.";
    if (battle.gapDistance(order.piece, order.target) > 1) return "The target must be adjacent.";
    Piece const& rammer = battle.pieces[static_cast<std::size_t>(order.piece)];
    if (rammer.movementLeft < 1) return "No movement left to ram with.";
    EmpireId const owner = battle.pieces[static_cast<std::size_t>(order.target)].owner;
    // A piece without an owner skips this test and may be rammed. For an owned one, hostility on
    // either side is enough, but a piece of the rammer's own side is refused whatever the
    // relations are.
    if (owner.isSome() && (owner == rammer.owner || !battle.state->hostileEitherWay(rammer.owner, owner)))
        return "That piece is yours or a friend's: it cannot be rammed.";
    return {};
}

// Runs from the plainest obstacle to the most particular, and the first that applies is the one
// told. The index and alive tests must come before the references to boarder and target are taken.
std::string checkCapture(Battle const& battle, TacticalOrder const& order) {
    if (order.piece < 0) return "No ship is selected to board with.";
    if (std::string refusal = battle.checkPiece(order, false); !refusal.empty()) return refusal;
    if (!validPiece(battle, order.target) || battle.pieces[static_cast<std::size_t>(order.target)].alive == 0)
        return "There is no ship there to board.";
    Piece const& boarder = battle.pieces[static_cast<std::size_t>(order.piece)];
    Piece const& target = battle.pieces[static_cast<std::size_t>(order.target)];
    // An unowned piece or anything but a vehicle is turned away here, so the owner comparisons
    // below deal with real owners.
    if (target.owner.isNone() || target.kind != PieceKind::Vehicle) return "That cannot be captured.";
    if (boarder.kind != PieceKind::Vehicle) return "Only ships board.";
    if (target.owner == boarder.owner) return "That ship is already yours.";
    if (battle.gapDistance(order.piece, order.target) > 1) return "The target must be adjacent.";
    if (battle.rules->vehicleAbilitySum(*battle.state, boarder.vehicle, AbilityType::BoardingAttack) < 1)
        return "It has no boarding parties.";
    if (target.shields >= 1) return "Its shields must be down first.";
    if (!battle.areEnemies(order.piece, order.target))
        return "That ship belongs to a friendly empire: it cannot be boarded.";
    return {};
}

// Serves both SetLeader and SetMember. Passing true to checkPiece keeps planets out of groups,
// since a group moves together.
std::string checkGroup(Battle const& battle, TacticalOrder const& order) {
    if (std::string refusal = battle.checkPiece(order, true); !refusal.empty()) return refusal;
    if (order.group < 0 || order.group > 9) return "Groups are numbered 0 to 9.";
    bool const leader = order.kind == TacticalOrder::SetLeader;
    Piece const& piece = battle.pieces[static_cast<std::size_t>(order.piece)];
    bool const free = piece.isLeader == 0 && piece.group < 0;
    // A leader may be named again for the group it already leads, which lets its formation be
    // changed. A member must leave its group first, even to become the leader of that same group.
    bool const leadsIt = leader && piece.isLeader != 0 && piece.group == order.group;
    if (!free && !leadsIt) return "It already belongs to a group.";
    // Looks for another living leader of this group on the ordering side. The piece itself is left
    // out so that renaming a leader does not clash with itself, and the owner test lets two
    // empires use the same group number.
    std::int32_t current = -1;
    for (std::size_t i = 0; i < battle.pieces.size(); ++i) {
        Piece const& other = battle.pieces[i];
        if (static_cast<std::int32_t>(i) != order.piece && other.alive != 0 && other.owner == order.empire &&
            other.isLeader != 0 && other.group == order.group)
            current = static_cast<std::int32_t>(i);
    }
    // A member needs a leader to follow, whereas a new leader needs the place to be vacant, so the
    // same search result is read in opposite ways.
    if (!leader) return current < 0 ? fmt::format("Group {} has no leader.", order.group) : std::string();
    if (current >= 0) return fmt::format("Group {} already has a leader.", order.group);
    auto const formations = static_cast<std::int64_t>(battle.rules->formations.size());
    // With 3 formations defined, 0 to 2 are accepted. With none defined, only a negative number
    // passes, so a group can still be formed without one.
    if (formations > 0) {
        if (order.formation < 0 || order.formation >= formations) return "Pick a formation for the group.";
    } else if (order.formation >= 0) {
        return "There are no formations.";
    }
    return {};
}

// Kinds that name a piece pass checkPiece before anything indexes the piece list; the launch, ram,
// capture and group checks make that call themselves.
std::string checkKind(Battle const& battle, TacticalOrder const& order) {
    switch (order.kind) {
    case TacticalOrder::Move: {
        std::string refusal = battle.checkPiece(order, true);
        return refusal.empty() ? checkMove(battle, order) : refusal;
    }
    case TacticalOrder::Fire: {
        std::string refusal = battle.checkPiece(order, false);
        return refusal.empty() ? checkFireOrder(battle, order) : refusal;
    }
    case TacticalOrder::ToggleWeapon: {
        std::string refusal = battle.checkPiece(order, false);
        if (!refusal.empty()) return refusal;
        auto const weapons = static_cast<std::int64_t>(battle.pieces[static_cast<std::size_t>(order.piece)].weapons.size());
        // -1 is accepted here because applyOrder takes a negative weapon as all of them. A piece
        // with 4 weapons thus accepts -1 to 3.
        return order.weapon < -1 || order.weapon >= weapons ? "No such weapon." : std::string();
    }
    case TacticalOrder::Launch:
    case TacticalOrder::LaunchFighters:
    case TacticalOrder::Recover: return battle.checkLaunchOrder(order);
    case TacticalOrder::DropTroops: {
        std::string refusal = battle.checkPiece(order, false);
        if (!refusal.empty()) return refusal;
        if (!battle.carriesTroops(order.piece)) return "It carries no troops.";
        return landingProblem(battle, order.piece);
    }
    case TacticalOrder::Ram: return checkRam(battle, order);
    case TacticalOrder::Capture: return checkCapture(battle, order);
    case TacticalOrder::SetLeader:
    case TacticalOrder::SetMember: return checkGroup(battle, order);
    case TacticalOrder::ClearGroup: {
        std::string refusal = battle.checkPiece(order, false);
        if (!refusal.empty()) return refusal;
        Piece const& piece = battle.pieces[static_cast<std::size_t>(order.piece)];
        // A leader or a member can be released; a piece with isLeader 0 and a negative group has
        // nothing to clear.
        return piece.isLeader == 0 && piece.group < 0 ? "It is in no group." : std::string();
    }
    case TacticalOrder::Auto: {
        // Auto without a piece switches automatic play for the battle, so there is no piece to
        // judge.
        if (order.piece < 0) return {};
        std::string refusal = battle.checkPiece(order, false);
        if (!refusal.empty()) return refusal;
        // The acted list can be shorter than the piece list, as pieces are added during the
        // battle. A piece beyond its end counts as not having acted.
        bool const acted = static_cast<std::size_t>(order.piece) < battle.acted.size() &&
                           battle.acted[static_cast<std::size_t>(order.piece)] != 0;
        return acted ? "It has already had its turn." : std::string();
    }
    default: return {};  // ClearAllGroups, AutoPhase, EndPhase, ResolveCombat
    }
}

}  // namespace

// An empty text means the order may be carried out. The phase and side are settled before the
// kind, so a late order is refused without its piece or target being read.
std::string Battle::checkOrder(TacticalOrder const& order) const {
    if (phase == BattlePhase::Over) return "The battle is over.";
    if (phase != BattlePhase::AwaitingOrders && phase != BattlePhase::Paused) return "No side is giving orders now.";
    // An order without an empire is refused even if currentActor is unset as well, when the two
    // would otherwise compare equal.
    if (order.empire.isNone() || order.empire != currentActor) return "It is not that side's phase.";
    if (phase == BattlePhase::Paused) {
        // While paused, only orders that resume play or change who controls it pass. Auto is
        // allowed just in its battle-wide form, with a negative piece.
        bool const allowed = order.kind == TacticalOrder::EndPhase || order.kind == TacticalOrder::ResolveCombat ||
                             (order.kind == TacticalOrder::Auto && order.piece < 0);
        return allowed ? std::string() : std::string("Play is paused: End Turn goes on.");
    }
    if (order.kind >= TacticalOrder::kKindCount) return "Unknown order.";
    return checkKind(*this, order);
}

// The common gate for orders that name a piece. After an empty result the index is valid and the
// piece is alive, belongs to order.empire and is not mothballed, which callers rely on when they
// index without testing again.
std::string Battle::checkPiece(TacticalOrder const& order, bool moving) const {
    if (!validPiece(*this, order.piece)) return "No such piece.";
    Piece const& piece = pieces[static_cast<std::size_t>(order.piece)];
    if (piece.alive == 0) return "That piece is gone.";
    // Comes before the owner test, so the text is the same for a seeker of either side.
    if (piece.kind == PieceKind::Seeker) return "Seekers fly on their own.";
    if (piece.kind == PieceKind::Obstacle || piece.owner != order.empire) return "That piece is not yours.";
    if (piece.kind == PieceKind::UnitGroup && piece.vehicleType == VehicleType::Drone) return "Drones act on their own.";
    if (piece.mothballed != 0) return "A mothballed ship cannot act.";
    // Vehicles and unit groups are the kinds that pass when moving is true.
    if (moving && piece.kind != PieceKind::Vehicle && piece.kind != PieceKind::UnitGroup) return "Planets cannot move.";
    return {};
}

// Judges one mount, or with instance -1 asks whether any usable mount of the weapon could fire.
// Both the order check and fireByOrder call it, the latter again before each shot.
std::string Battle::checkFire(std::int32_t index, std::int32_t weapon, std::int32_t instance,
                              std::int32_t target) const {
    if (!validPiece(*this, index)) return "No such weapon.";
    Piece const& piece = pieces[static_cast<std::size_t>(index)];
    if (weapon < 0 || static_cast<std::size_t>(weapon) >= piece.weapons.size()) return "No such weapon.";
    WeaponMount const& mount = piece.weapons[static_cast<std::size_t>(weapon)];
    std::int32_t const ready = usableMounts(index, mount);
    if (ready <= 0) return "The weapon is destroyed.";
    // Mounts are numbered from 0 among the usable ones. With 3 usable, instances 0 to 2 and the
    // general -1 are accepted.
    if (instance < -1 || instance >= ready) return "No such weapon.";
    // Loaded means a reload counter of exactly 0. A mount without a counter counts as not loaded,
    // which also keeps the read within the list.
    auto const loaded = [&](std::int32_t i) {
        return static_cast<std::size_t>(i) < mount.reload.size() && mount.reload[static_cast<std::size_t>(i)] == 0;
    };
    bool reloaded = false;
    if (instance >= 0) {
        reloaded = loaded(instance);
    } else {
        for (std::int32_t i = 0; i < ready && !reloaded; ++i) reloaded = loaded(i);
    }
    if (!reloaded) return "The weapon is reloading.";
    if (!hasSupplyToFight(index)) return "No supplies left to fire.";
    if (!validPiece(*this, target) || !isOnMap(target)) return "No target there.";
    if (!areEnemies(index, target)) return "That is not an enemy.";
    if ((mount.targetMask & targetBit(target)) == 0) return "The weapon cannot target that.";
    if (!inFiringRange(index, mount, target)) return "Out of range.";
    // Firing again at a target already engaged uses up no further target. With targetsPerRound 2
    // and pieces 5 and 9 engaged, 9 may be shot at again but 12 is refused, unless the weapon is
    // point defense, which is exempt from this limit.
    bool const engaged = std::find(piece.engaged.begin(), piece.engaged.end(), target) != piece.engaged.end();
    if (isPointDefense(mount) || engaged || static_cast<std::int64_t>(piece.engaged.size()) < piece.targetsPerRound)
        return {};
    if (piece.targetsPerRound == 1) return "It has engaged its one target this turn.";
    return fmt::format("It has engaged its {} targets this turn.", piece.targetsPerRound);
}

}  // namespace vastrel::game::combat
