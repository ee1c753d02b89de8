// A side's turn when its pieces follow their strategies: drones, then
// seekers, then the other pieces in order (formation leaders first, with
// carriers and planets launching again after every action), and what one
// mobile piece does: decide, fire before or after its move, land troops,
// board or ram, and fire again.

#include "game/battle/battle.h"
#include "game/battle/side_picks.h"
#include "game/battle/threat_map.h"
#include "game/combat/combat.h"
#include "game/model/game_state.h"
#include "game/rules/rules.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace vastrel::game::combat {
namespace {

constexpr std::int32_t kRamSearchRings = 5;

std::int32_t sign(std::int32_t value) noexcept { return (value > 0) - (value < 0); }

std::int64_t chebyshev(std::int64_t ax, std::int64_t ay, std::int64_t bx, std::int64_t by) noexcept {
    return std::max(std::llabs(ax - bx), std::llabs(ay - by));
}

bool isDroneGroup(Piece const& piece) noexcept {
    return piece.kind == PieceKind::UnitGroup && piece.vehicleType == VehicleType::Drone;
}

bool isWeaponRange(MovementStrategy strategy) noexcept {
    return strategy == MovementStrategy::MaximumWeaponsRange || strategy == MovementStrategy::OptimalWeaponsRange ||
           strategy == MovementStrategy::ShortWeaponsRange || strategy == MovementStrategy::PointBlank;
}

// Beside X's corner on p's side.
MapPoint nextTo(Piece const& p, Piece const& x) noexcept {
    return MapPoint{x.x + sign(p.x - x.x), x.y + sign(p.y - x.y)};
}

}  // namespace

void Battle::prepareSideTurn(EmpireId side) {
    planThreatMap(*this, side);
    actDrones(side);
    moveSeekers(side);
}

void Battle::playSideTurn(EmpireId side) {
    prepareSideTurn(side);
    actInOrder(side);
}

void Battle::actDrones(EmpireId side) {
    // Only live pieces other than seekers may act; the walk is made again
    // after an act.
    LivePieceWalk walk(*this, liveActors);
    for (std::size_t at = 0;;) {
        std::size_t const i = walk.pieceAt(at);
        if (i >= pieces.size()) break;
        auto const index = static_cast<std::int32_t>(i);
        if (acted.size() < pieces.size()) acted.resize(pieces.size(), 0);
        Piece const& piece = pieces[i];
        if (piece.owner != side || !isDroneGroup(piece) || !isOnMap(index) || acted[i] != 0) {
            ++at;
            continue;
        }
        actPiece(index);
        walk = LivePieceWalk(*this, liveActors);
        at = walk.placeFrom(i + 1);
    }
}

void Battle::actInOrder(EmpireId side) {
    // The pick: the first leader (in piece order) that may act or launch,
    // else the first piece that may. One walk finds both: once a piece
    // that may is met, only leaders after it are looked at. A piece turns
    // leader only when placed or by an order, never during a side's turn,
    // so those are the pieces that were leaders when the turn began (of any
    // side: pieces may change hands) and those added since. A piece whose
    // launch gave nothing is not asked again until another piece of the
    // side has done something.
    std::vector<std::uint8_t> tried;
    // The pieces marked in `tried`: after every act the marks go, and these
    // are set back alone rather than the whole list (a long battle's list is
    // mostly spent seekers).
    std::vector<std::size_t> triedMarks;
    auto const forgetTried = [&] {
        for (std::size_t const i : triedMarks) tried[i] = 0;
        triedMarks.clear();
    };
    std::vector<std::int32_t> leaders;
    forEachLivePiece(*this, [&](std::int32_t index) {
        if (pieces[static_cast<std::size_t>(index)].isLeader != 0) leaders.push_back(index);
    });
    std::size_t const leadersOf = pieces.size();
    // 2 when the piece may act, 1 when it may launch, else 0.
    auto const chance = [&](std::size_t i) -> int {
        Piece const& piece = pieces[i];
        // isOnMap, written out: the pick walks the pieces again after every act.
        if (piece.owner != side || piece.alive == 0 || piece.kind == PieceKind::Obstacle ||
            piece.kind == PieceKind::Seeker)
            return 0;
        if (acted[i] == 0 && (piece.kind == PieceKind::Vehicle ||
                              (piece.kind == PieceKind::UnitGroup && piece.vehicleType != VehicleType::Satellite)))
            return 2;
        // A piece with nothing aboard to launch would answer 0 and change
        // nothing: it is passed by as if it had been tried.
        bool const mayLaunch = (piece.kind == PieceKind::Vehicle || piece.kind == PieceKind::Planet) &&
                               tried[i] == 0 && piece.mothballed == 0 && !piece.vehicle.cargo.units.empty() &&
                               hasUnitsToLaunch(static_cast<std::int32_t>(i));
        return mayLaunch ? 1 : 0;
    };
    SidePicks sidePicks(side);
    for (;;) {
        if (acted.size() < pieces.size()) acted.resize(pieces.size(), 0);
        tried.resize(pieces.size(), 0);
        std::int32_t picked = -1;
        int pickedChance = 0;
        // Only live pieces other than seekers and obstacles may be picked:
        // most pieces of a long battle are seekers, and the walk passes
        // them by; of the rest, only the side's own are looked at.
        LivePieceWalk const walk(*this, liveActors);
        for (std::int32_t const index : sidePicks.of(*this)) {
            int const may = chance(static_cast<std::size_t>(index));
            if (may == 0) continue;
            picked = index;
            pickedChance = may;
            break;
        }
        if (picked >= 0 && pieces[static_cast<std::size_t>(picked)].isLeader == 0) {
            auto const after = static_cast<std::size_t>(picked) + 1;
            bool found = false;
            for (auto leader = std::upper_bound(leaders.begin(), leaders.end(), picked);
                 !found && leader != leaders.end(); ++leader) {
                auto const i = static_cast<std::size_t>(*leader);
                if (pieces[i].isLeader == 0) continue;
                int const may = chance(i);
                if (may == 0) continue;
                picked = *leader;
                pickedChance = may;
                found = true;
            }
            for (std::size_t place = walk.placeFrom(std::max(after, leadersOf)); !found; ++place) {
                std::size_t const i = walk.pieceAt(place);
                if (i >= pieces.size()) break;
                if (pieces[i].isLeader == 0) continue;
                int const may = chance(i);
                if (may == 0) continue;
                picked = static_cast<std::int32_t>(i);
                pickedChance = may;
                found = true;
            }
        }
        if (picked < 0) break;
        if (pickedChance == 2) {
            actPiece(picked);
            forgetTried();
        } else if (launchFromPiece(picked) < 1) {
            tried[static_cast<std::size_t>(picked)] = 1;
            triedMarks.push_back(static_cast<std::size_t>(picked));
        } else {
            forgetTried();
        }
    }
    // Whatever has not acted (planets, satellites) fires last. Only live
    // pieces other than seekers may; the walk is made again after a shot.
    LivePieceWalk walk(*this, liveActors);
    for (std::size_t at = 0;;) {
        std::size_t const i = walk.pieceAt(at);
        if (i >= pieces.size()) break;
        auto const index = static_cast<std::int32_t>(i);
        if (acted.size() < pieces.size()) acted.resize(pieces.size(), 0);
        Piece const& piece = pieces[i];
        if (piece.owner != side || !isOnMap(index) || piece.kind == PieceKind::Seeker || acted[i] != 0) {
            ++at;
            continue;
        }
        acted[i] = 1;
        fireWeapons(index);
        walk = LivePieceWalk(*this, liveActors);
        at = walk.placeFrom(i + 1);
    }
}

void Battle::actPiece(std::int32_t index) {
    if (acted.size() < pieces.size()) acted.resize(pieces.size(), 0);
    acted[static_cast<std::size_t>(index)] = 1;
    if (pieces[static_cast<std::size_t>(index)].mothballed != 0) return;
    PieceKind const kind = pieces[static_cast<std::size_t>(index)].kind;
    if (kind == PieceKind::Vehicle || kind == PieceKind::Planet) launchFromPiece(index);
    if (!isOnMap(index)) return;
    Piece const& piece = pieces[static_cast<std::size_t>(index)];
    if (piece.kind == PieceKind::Planet ||
        (piece.kind == PieceKind::UnitGroup && piece.vehicleType == VehicleType::Satellite)) {
        fireWeapons(index);
        return;
    }
    if (isDroneGroup(piece)) {
        std::int32_t const target = piece.droneTarget;
        if (target < 0 || static_cast<std::size_t>(target) >= pieces.size() || !isOnMap(target))
            chooseDroneTarget(index);
    }
    runPieceAction(index);
}

void Battle::runPieceAction(std::int32_t index) {
    if (actInFormation(index)) return;
    FirePlan const plan = planFire(index, false, false);
    bool const boxed = isBoxedIn(index);
    ActionChoice choice;
    if (boxed) {
        if (pieces[static_cast<std::size_t>(index)].isLeader != 0) dissolveFormation(index);
        choice = ActionChoice{MovementStrategy::DontGetHurt, -1, 0, 0, false};
    } else {
        choice = decideAction(*this, index, plan);
    }

    std::int32_t aimed = -1;
    Piece const& shooter = pieces[static_cast<std::size_t>(index)];
    for (MountRef const& ref : plan.mounts) {
        if (ref.target < 0 || !mountReady(index, ref)) continue;
        std::vector<WeaponMount> const& list = ref.list == kWarheadList ? shooter.warheads : shooter.weapons;
        if (ref.weapon >= list.size()) continue;
        WeaponMount const& weapon = list[static_cast<std::size_t>(ref.weapon)];
        if (weapon.component != nullptr && weapon.component->weapon.type == WeaponType::PointDefense) continue;
        aimed = ref.target;
        break;
    }
    // Moving away from its target: better fire while it is still near.
    if (aimed >= 0 && isOnMap(aimed)) {
        Piece const& target = pieces[static_cast<std::size_t>(aimed)];
        if (cornerDistance(index, aimed) < chebyshev(target.x, target.y, choice.destX, choice.destY))
            fireWeapons(index);
    }

    if (isOnMap(index)) {
        bool const wasLeader = pieces[static_cast<std::size_t>(index)].isLeader != 0;
        if (choice.move) {
            recordMoveOrder(index, choice.destX, choice.destY);
            moveToward(index, choice.destX, choice.destY);
            if (!isOnMap(index)) return;
        }
        if (wasLeader && pieces[static_cast<std::size_t>(index)].isLeader != 0) followLeader(index);
    }
    if (choice.action == MovementStrategy::DropTroops && !boxed && isOnMap(index)) landTroops(index);
    std::int32_t const target = choice.target;
    if (target >= 0 && !boxed && isOnMap(index) && static_cast<std::size_t>(target) < pieces.size() &&
        isOnMap(target) && gapDistance(index, target) < 2) {
        if (choice.action == MovementStrategy::BoardEnemyShips)
            board(index, target);
        else if (choice.action == MovementStrategy::Ram && pieces[static_cast<std::size_t>(index)].movementLeft > 0)
            ram(index, target);
    }
    if (isOnMap(index)) {
        fireWeapons(index);
        if (isOnMap(index)) pieces[static_cast<std::size_t>(index)].movementLeft = 0;
    }
}

ActionChoice decideAction(Battle& battle, std::int32_t index, FirePlan const& plan) {
    std::int32_t const primary = plan.primaryTarget;
    std::int32_t last = -1;
    for (MountRef const& ref : plan.mounts)
        if (ref.target >= 0) last = ref.target;
    auto pieceAt = [&](std::int32_t i) -> Piece const& { return battle.pieces[static_cast<std::size_t>(i)]; };

    ActionChoice choice;
    choice.action = battle.movementInForce(index);
    MapPoint dest{-1, -1};
    switch (choice.action) {
    case MovementStrategy::DontGetHurt: dest = battle.safeSquare(index); break;
    case MovementStrategy::DropTroops: {
        choice.target = battle.landingTarget(index);
        if (choice.target < 0) {
            dest = battle.safeSquare(index);
            break;
        }
        // The troops wait while armed friends still fight a planet that can shoot back.
        bool wait = false;
        if (pieceAt(choice.target).hasUsableOffensiveWeapon != 0) {
            EmpireId const side = pieceAt(index).owner;
            for (std::size_t i = 0; i < battle.pieces.size() && !wait; ++i) {
                auto const other = static_cast<std::int32_t>(i);
                Piece const& friendPiece = battle.pieces[i];
                if (other == index || friendPiece.owner != side || !battle.isOnMap(other) ||
                    friendPiece.kind == PieceKind::Planet || friendPiece.hasUsableOffensiveWeapon == 0)
                    continue;
                wait = isWeaponRange(battle.movementInForce(other));
            }
        }
        dest = wait ? battle.safeSquare(index) : nextTo(pieceAt(index), pieceAt(choice.target));
        break;
    }
    case MovementStrategy::BoardEnemyShips: {
        choice.target = battle.boardingTarget(index);
        if (choice.target >= 0) {
            Piece const& self = pieceAt(index);
            dest = battle.gapDistance(index, choice.target) > 1 ? nextTo(self, pieceAt(choice.target))
                                                                 : MapPoint{self.x, self.y};
        } else if (primary >= 0 || last >= 0) {
            dest = battle.weaponRangeSquare(index, MovementStrategy::OptimalWeaponsRange, primary, last, plan);
        } else {
            dest = battle.safeSquare(index);
        }
        break;
    }
    case MovementStrategy::Ram: {
        MapPoint fallback{-1, -1};
        if (primary >= 0) fallback = nextTo(pieceAt(index), pieceAt(last >= 0 ? last : primary));
        choice.target = battle.ramTarget(index);
        if (choice.target < 0) {
            dest = fallback.x >= 0 ? fallback : battle.safeSquare(index);
            break;
        }
        Piece const& self = pieceAt(index);
        Piece const& prey = pieceAt(choice.target);
        if (battle.gapDistance(index, choice.target) < 2) {
            dest = MapPoint{self.x, self.y};
        } else if (battle.cellAt(prey.x, prey.y) == kFreeCell) {
            dest = MapPoint{prey.x, prey.y};
        } else {
            dest = MapPoint{prey.x, prey.y};
            bool found = false;
            for (std::int32_t r = 1; r <= kRamSearchRings && !found; ++r) {
                std::int64_t bestDistance = 0;
                for (std::int32_t x = std::max(prey.x - r, 0); x <= std::min(prey.x + r, kLastColumn); ++x)
                    for (std::int32_t y = std::max(prey.y - r, 0); y <= std::min(prey.y + r, kLastRow); ++y) {
                        if (battle.cellAt(x, y) != kFreeCell) continue;
                        std::int64_t const distance = chebyshev(self.x, self.y, x, y);
                        if (!found || distance < bestDistance) {
                            found = true;
                            bestDistance = distance;
                            dest = MapPoint{x, y};
                        }
                    }
            }
        }
        break;
    }
    default: dest = battle.weaponRangeSquare(index, choice.action, primary, last, plan); break;
    }
    if (dest.x < 0) dest = battle.safeSquare(index);
    choice.destX = dest.x;
    choice.destY = dest.y;
    Piece const& self = pieceAt(index);
    choice.move = self.movementLeft >= 1 && (dest.x != self.x || dest.y != self.y);
    return choice;
}

}  // namespace vastrel::game::combat
