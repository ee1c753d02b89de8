// One launch: a new unit group on the map beside its launcher and the
// vehicle that stands for it in the game state, or more units for a group
// already out; and the launch order written for a recorded side.
// Launches add vehicles to the game state's list, which may move it: no
// reference into that list is kept across a launch, vehicles are found by id.

#include "game/battle/battle.h"
#include "game/battle/battle_detail.h"
#include "game/combat/combat.h"
#include "game/model/game_state.h"
#include "game/numbers/saturating.h"
#include "game/rules/rules.h"

#include <algorithm>

namespace vastrel::game::combat {
namespace {

// Puts units on the map as a new group or adds them to an existing one, and keeps the piece, its
// vehicle in the game state and the battle record in step. launchUnits builds the vehicle first,
// because the piece needs its id, and adds the piece before the calls that work by piece index.
// addToGroup changes the stacks, rebuilds the weapon mounts and then restores the old reload
// counters. recordLaunchOrder only writes the order and launches nothing. A design whose hull is
// unknown counts as a ship.
VehicleType hullType(Rules const& rules, Design const& design) {
    Hull const* const hull = rules.vehicleSize(static_cast<std::uint32_t>(design.hull));
    return hull != nullptr ? hull->vehicleType : VehicleType::Ship;
}

}  // namespace

// Returns the new group's piece index, or -1 for an unknown design, a count below one or no free
// cell. Each of these is checked before anything is created, so a refused launch leaves no vehicle
// behind.
std::int32_t Battle::launchUnits(std::int32_t launcher, std::int32_t design, std::int32_t count) {
    Design const* const launched = detail::designAt(*state, design);
    if (launched == nullptr || count <= 0) return -1;
    std::int32_t x = 0;
    std::int32_t y = 0;
    EmpireId owner;
    std::int32_t facing = 0;
    {
        // What is needed is copied out, so no reference into pieces is held when addPiece extends
        // the list.
        Piece const& from = pieces.at(static_cast<std::size_t>(launcher));
        // For a larger launcher the search starts one cell in from its corner: size 2 at (10, 5)
        // starts at (11, 6).
        x = from.size >= 2 ? from.x + 1 : from.x;
        y = from.size >= 2 ? from.y + 1 : from.y;
        owner = from.owner;
        facing = from.facing;
    }
    FreeSpot const spot = findFreeSpot(x, y, 1, -1);
    if (!spot.found) return -1;

    Vehicle made;
    made.owner = owner;
    made.design = design;
    made.name = launched->name;
    made.location = location;
    UnitStack const stack{design, count};
    state->setUnitStacks(made, std::span<UnitStack const>(&stack, 1));
    // Capacity is worked out from the vehicle, so its units have to be set first.
    made.supply = rules->supplyCapacity(*state, made);
    Vehicle const stored = state->addVehicle(std::move(made));

    Piece piece;
    piece.kind = PieceKind::UnitGroup;
    piece.owner = owner;
    piece.startOwner = owner;
    piece.vehicleId = stored.id;
    // The piece carries its own copy of the vehicle; later changes must be written to both, as
    // addToGroup does.
    piece.vehicle = stored;
    piece.stacks = {stack};
    piece.vehicleType = hullType(*rules, *launched);
    piece.name = launched->name;
    piece.x = spot.x;
    piece.y = spot.y;
    piece.facing = facing;
    piece.carrier = launcher;
    piece.launchedInBattle = 1;
    // The design's strategy counts only when the launching empire owns the design; otherwise it is
    // 0.
    piece.designStrategy = launched->owner == owner ? launched->strategy : 0;
    piece.count = count;
    // Totals for the whole group: 20 units of 30 points give 600.
    piece.hitPoints = saturatingMultiply(rules->designHitPoints(*launched), count);
    piece.hullTotal = saturatingMultiply(rules->hullSize(*launched), count);
    std::int32_t const index = addPiece(std::move(piece));
    buildWeaponMounts(index);
    markOnGrid(index);
    refreshTargetingFlags(index);
    startRoundMovement(index);
    addEvent(BattleRecord::EventKind::Launch, index, launcher, count, 0);
    if (pieces[static_cast<std::size_t>(index)].vehicleType == VehicleType::Drone) chooseDroneTarget(index);
    return index;
}

void Battle::addToGroup(std::int32_t group, std::int32_t design, std::int32_t count) {
    Design const* const added = detail::designAt(*state, design);
    if (added == nullptr || count <= 0) return;
    // A copy, because the mounts are rebuilt below and the old reload counters would be lost.
    std::vector<WeaponMount> const kept = pieces.at(static_cast<std::size_t>(group)).weapons;
    {
        Piece& piece = pieces[static_cast<std::size_t>(group)];
        auto const same = std::find_if(piece.stacks.begin(), piece.stacks.end(),
                                       [&](UnitStack const& stack) { return stack.design == design; });
        // A design already in the group grows its stack; a new one goes at the end, so earlier
        // stacks keep their positions, which the mount matching below depends on.
        if (same != piece.stacks.end())
            same->count = clampTo32(std::int64_t{same->count} + count);
        else
            piece.stacks.push_back(UnitStack{design, count});
    }
    syncStacks(group);
    {
        Piece& piece = pieces[static_cast<std::size_t>(group)];
        piece.vehicle.supply = rules->supplyCapacity(*state, piece.vehicle);
    }
    buildWeaponMounts(group);

    Piece& piece = pieces[static_cast<std::size_t>(group)];
    // Mounts that were already out keep their reload; the new ones are ready.
    for (WeaponMount& mount : piece.weapons) {
        for (WeaponMount const& old : kept) {
            // Stack, entry position and the entry itself must all agree before counters are
            // carried over.
            if (old.stackIndex != mount.stackIndex || old.entryIndex != mount.entryIndex || !(old.entry == mount.entry))
                continue;
            // Old counters {2, 0, 1} in a mount that now has five fill the first three; the last
            // two stay as buildWeaponMounts set them.
            std::size_t const shared = std::min(old.reload.size(), mount.reload.size());
            std::copy_n(old.reload.begin(), shared, mount.reload.begin());
            break;
        }
    }
    piece.count = clampTo32(std::int64_t{piece.count} + count);
    // Hit points are worked out again from the whole piece, while the hull total just grows by the
    // added units.
    piece.hitPoints = groupHitPoints(piece);
    piece.hullTotal = saturatingAdd(piece.hullTotal, saturatingMultiply(rules->hullSize(*added), count));

    // The state's vehicle is separate from the piece's copy and gets the same stacks and supply.
    if (Vehicle* const stored = state->findVehicle(piece.vehicleId)) {
        state->setUnitStacks(*stored, piece.stacks);
        stored->supply = piece.vehicle.supply;
    }
    // Record entries share the piece index; a group beyond the end of that list has no entry to
    // update.
    if (static_cast<std::size_t>(group) < record.pieces.size()) {
        BattleRecord::Piece& entry = record.pieces[static_cast<std::size_t>(group)];
        entry.count = clampTo32(std::int64_t{entry.count} + count);
    }
    refreshTargetingFlags(group);
    refreshCombatFigures(group);
    addEvent(BattleRecord::EventKind::Launch, group, pieces[static_cast<std::size_t>(group)].carrier, count, 0);
}

void Battle::recordLaunchOrder(std::int32_t launcher, std::int32_t design, std::int32_t count) {
    if (orderLog == nullptr || launcher < 0 || static_cast<std::size_t>(launcher) >= pieces.size()) return;
    Piece const& from = pieces[static_cast<std::size_t>(launcher)];
    if (!isControlled(from.owner)) return;
    // A drone group writes no launch order, even for a controlled side.
    if (from.kind == PieceKind::UnitGroup && from.vehicleType == VehicleType::Drone) return;
    TacticalOrder order = recordedOrder(TacticalOrder::Launch, launcher);
    order.design = design;
    order.count = count;
    recordOrder(std::move(order));
}

}  // namespace vastrel::game::combat
