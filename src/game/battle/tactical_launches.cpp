// Launching and recovering units by a side's own orders in a tactical
// battle: the checks with their refusals, and the launches through a launch
// window. Units put out through one window form one group, which only that
// window can take back; mines become a mine group of the game state rather
// than a piece. New pieces come from the engine's launchUnits and addToGroup,
// the limits from satellitesInBattle and minesInSector.

#include "game/battle/battle.h"
#include "game/battle/battle_detail.h"
#include "game/abilities/ability_totals.h"
#include "game/model/game_state.h"
#include "game/numbers/saturating.h"
#include "game/rules/rules.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <tuple>

namespace vastrel::game::combat {
namespace {

// The refusal in checkLaunch spells these sizes out, so a change here needs the same change in
// that text.
constexpr std::array<std::int32_t, 8> kFighterGroupSizes = {5, 8, 10, 15, 20, 30, 40, 50};

bool launchesUnits(Piece const& piece) noexcept {
    return piece.kind == PieceKind::Vehicle || piece.kind == PieceKind::Planet;
}

// The first carried stack of the design with units left; -1 when none.
std::int32_t firstStackOf(Piece const& piece, std::int32_t design) noexcept {
    // A planet piece uses the same cargo as a ship here, so both kinds of launcher are searched
    // alike. Emptied stacks stay in the list and are passed over by the count test.
    auto const& units = piece.vehicle.cargo.units;
    for (std::size_t s = 0; s < units.size(); ++s)
        if (units[s].design == design && units[s].count > 0) return static_cast<std::int32_t>(s);
    return -1;
}

// The cargo room one unit of the design takes, at least 1.
std::int64_t unitRoom(Battle const& battle, std::int32_t design) noexcept {
    Design const* const found = detail::designAt(*battle.state, design);
    // The minimum of 1 covers an unknown design and a hull size of 0. recoverUnits divides by this
    // figure, so it must not reach zero.
    return std::max<std::int64_t>(found != nullptr ? battle.rules->hullSize(*found) : 0, 1);
}

// How many more of the kind the owner may put into this sector.
std::int64_t roomUnderLimit(Battle const& battle, EmpireId owner, std::int32_t kind) {
    // With a limit of 100 and 97 mines laid, 3 more may go out; with 105 laid the difference is -5
    // and the result 0. The other kinds have no limit here and get the largest number, which
    // leaves the caller's minimum unchanged.
    if (kind == static_cast<std::int32_t>(kLaunchedMines))
        return std::max<std::int64_t>(0, saturatingAdd(battle.maxMines, -battle.minesInSector(owner)));
    if (kind == static_cast<std::int32_t>(kLaunchedSatellites))
        return std::max<std::int64_t>(0, saturatingAdd(battle.maxSatellites, -battle.satellitesInBattle(owner)));
    return INT64_MAX;
}

}  // namespace

// Covers Launch and LaunchFighters. It accepts an order when at least one unit could go out, not
// when the full count could; launchUnits cuts the number down afterwards.
std::string Battle::checkLaunch(TacticalOrder const& order) const {
    if (std::string problem = checkPiece(order, false); !problem.empty()) return problem;
    Piece const& piece = pieces[static_cast<std::size_t>(order.piece)];
    if (!launchesUnits(piece)) return "Only ships and planets launch units.";
    if (order.count <= 0) return "Nothing to launch.";
    if (detail::designAt(*state, order.design) == nullptr || firstStackOf(piece, order.design) < 0)
        return "It carries no such units.";
    // A negative slot means the design is not of a launchable kind. It must be refused before the
    // slot is used as an index into launchCapacity.
    std::int32_t const kind = launchSlotOfDesign(order.design);
    if (kind < 0) return "Only fighters, satellites, mines and drones are launched.";
    // The group field has two meanings: for LaunchFighters it is the number of fighters in each
    // group, for Launch it is the number of the window. Hence one is held to the list of sizes and
    // the other only to being non-negative.
    if (order.kind == TacticalOrder::LaunchFighters) {
        if (kind != static_cast<std::int32_t>(kLaunchedFighters)) return "Only fighters are launched in groups.";
        if (std::find(kFighterGroupSizes.begin(), kFighterGroupSizes.end(), order.group) == kFighterGroupSizes.end())
            return "Fighter groups hold 5, 8, 10, 15, 20, 30, 40 or 50.";
    } else if (order.group < 0) {
        return "No such launch window.";
    }
    if (launchCapacity(*this, order.piece)[static_cast<std::size_t>(kind)] < 1)
        return "It cannot launch more of those this turn.";
    if (kind == static_cast<std::int32_t>(kLaunchedMines) && minesInSector(piece.owner) >= maxMines)
        return "The mine limit for this sector is reached.";
    if (kind == static_cast<std::int32_t>(kLaunchedSatellites) && satellitesInBattle(piece.owner) >= maxSatellites)
        return "The satellite limit for this sector is reached.";
    return {};
}

// Puts out as many units as capacity, sector limit and the carried stack allow, then books them
// off the carrier. It counts what really left in out, so a launch that stops halfway costs only
// the units that went.
void Battle::launchUnits(TacticalOrder const& order) {
    std::int32_t const carrier = order.piece;
    std::int32_t const design = order.design;
    std::int32_t const kind = launchSlotOfDesign(design);
    if (kind < 0 || carrier < 0 || static_cast<std::size_t>(carrier) >= pieces.size()) return;
    EmpireId const owner = pieces[static_cast<std::size_t>(carrier)].owner;
    // The smallest figure wins: an order for 20 mines with capacity for 12 and room for 5 under
    // the limit puts out 5, or fewer if the stack holds fewer.
    std::int64_t wanted =
        std::min<std::int64_t>(launchCapacity(*this, carrier)[static_cast<std::size_t>(kind)], order.count);
    wanted = std::min(wanted, roomUnderLimit(*this, owner, kind));
    if (wanted <= 0) return;
    // Kept as an index rather than a reference, because appending pieces can move the whole list.
    // This one stack supplies the entire order, even if another holds the same design.
    std::int32_t const stack = firstStackOf(pieces[static_cast<std::size_t>(carrier)], design);
    if (stack < 0) return;
    std::int32_t const units = static_cast<std::int32_t>(std::min<std::int64_t>(
        pieces[static_cast<std::size_t>(carrier)].vehicle.cargo.units[static_cast<std::size_t>(stack)].count, wanted));
    std::int32_t const window = order.group;

    // Launches append pieces and vehicles: nothing is held across them.
    std::int32_t out = 0;
    if (kind == static_cast<std::int32_t>(kLaunchedMines)) {
        // Mines have no piece on the map, so their group is remembered by vehicle id for each
        // carrier and window. If that vehicle no longer exists or is empty, a new one is made and
        // takes over the entry.
        auto const known = unitVehicles.find({carrier, window});
        Vehicle* const field = known != unitVehicles.end() ? state->findVehicle(known->second) : nullptr;
        if (field != nullptr && field->count >= 1) {
            state->addUnits(*field, design, units);
        } else {
            Design const* const laid = detail::designAt(*state, design);
            if (laid == nullptr) return;
            Vehicle made;
            made.owner = owner;
            made.design = design;
            made.name = laid->name;
            made.location = location;
            UnitStack const mines{design, units};
            state->setUnitStacks(made, std::span<UnitStack const>(&mines, 1));
            // Worked out after the stacks are set, since the vehicle passed in should already hold
            // its mines.
            made.supply = rules->supplyCapacity(*state, made);
            unitVehicles[{carrier, window}] = state->addVehicle(std::move(made)).id;
        }
        out = units;
    } else if (kind == static_cast<std::int32_t>(kLaunchedDrones)) {
        // Drones go out one at a time so that each becomes a piece of its own. A negative result
        // ends the loop, and those already out still count.
        while (out < units) {
            std::int32_t const drone = launchUnits(carrier, design, 1);
            if (drone < 0) break;
            // The new drone's index can lie beyond the acted list, so the list grows before it is
            // marked. The mark says that the drone has had its turn.
            if (acted.size() < pieces.size()) acted.resize(pieces.size(), 0);
            acted[static_cast<std::size_t>(drone)] = 1;
            if (order.kind == TacticalOrder::Launch) pieces[static_cast<std::size_t>(drone)].launchWindow = window;
            ++out;
        }
    } else if (order.kind == TacticalOrder::LaunchFighters) {
        while (out < units) {
            // The last group takes what remains: 23 fighters in groups of 10 go out as 10, 10 and
            // 3. A size of 0 or less would never advance out, so it ends the loop.
            std::int32_t const size = std::min(order.group, units - out);
            if (size <= 0 || launchUnits(carrier, design, size) < 0) break;
            out += size;
        }
    } else {
        // The kind is part of the key, so satellites and fighters launched through the same window
        // do not share a group.
        std::tuple<std::int32_t, std::int32_t, std::int32_t> const key{carrier, window, kind};
        auto const known = unitPieces.find(key);
        // The remembered group is joined only while it is still on the map. Once it has gone, the
        // next branch makes a new group and overwrites the entry.
        if (known != unitPieces.end() && known->second >= 0 &&
            static_cast<std::size_t>(known->second) < pieces.size() && isOnMap(known->second)) {
            addToGroup(known->second, design, units);
            out = units;
        } else if (std::int32_t const group = launchUnits(carrier, design, units); group >= 0) {
            pieces[static_cast<std::size_t>(group)].launchWindow = window;
            unitPieces[key] = group;
            out = units;
        }
    }
    // Leaves cargo and the launch tally untouched when nothing went out.
    if (out <= 0) return;

    // Fetched only now, as references taken before the launches could point into freed memory. The
    // count cannot fall below zero, because out is at most units, which was capped by this stack's
    // count.
    Piece& from = pieces[static_cast<std::size_t>(carrier)];
    UnitStack& carried = from.vehicle.cargo.units[static_cast<std::size_t>(stack)];
    carried.count -= out;
    from.launched[static_cast<std::size_t>(kind)] =
        clampTo32(std::int64_t{from.launched[static_cast<std::size_t>(kind)]} + out);
    refreshCombatFigures(carrier);
}

// Accepts as soon as one unit of the group would fit, so a group too large for the room can come
// back in part.
std::string Battle::checkRecover(TacticalOrder const& order) const {
    if (std::string problem = checkPiece(order, false); !problem.empty()) return problem;
    Piece const& piece = pieces[static_cast<std::size_t>(order.piece)];
    if (!launchesUnits(piece)) return "Only ships and planets take units aboard.";
    if (order.target < 0 || static_cast<std::size_t>(order.target) >= pieces.size()) return "No such group.";
    Piece const& group = pieces[static_cast<std::size_t>(order.target)];
    // The group must still be on the map, have been launched in this battle by this very carrier,
    // and carry the number of the window the order comes from.
    bool const ownWindow = isOnMap(order.target) && group.kind == PieceKind::UnitGroup && group.owner == piece.owner &&
                           group.launchedInBattle != 0 && group.carrier == order.piece && order.group > 0 &&
                           order.group == group.launchWindow;
    if (!ownWindow) return "Only a group it launched in this window comes back.";
    bool const fighters = group.vehicleType == VehicleType::Fighter;
    if (!fighters && group.vehicleType != VehicleType::Satellite)
        return "Only fighters and satellites can be recovered.";
    // Only vehicles need the matching ability; a planet takes units back without one.
    if (piece.kind == PieceKind::Vehicle) {
        std::vector<ParsedAbility> const abilities = rules->vehicleAbilities(*state, piece.vehicle);
        AbilityType const needed = fighters ? AbilityType::LaunchRecoverFighters : AbilityType::LaunchRecoverSatellites;
        if (!hasAbility(abilities, needed))
            return fmt::format("{} has nothing that can recover {}.", piece.name, fighters ? "fighters" : "satellites");
    }
    std::uint64_t const room = roomAboard(order.piece);
    // Each stack is measured separately, because a small unit may fit where a larger one does not.
    // Stacks with no units left are skipped.
    for (UnitStack const& stack : group.stacks)
        if (stack.count > 0 && room >= static_cast<std::uint64_t>(unitRoom(*this, stack.design))) return {};
    return "There is no room aboard.";
}

// Gives 0 for a bad index, for a planet without a colony and for other kinds of piece. A hold
// filled beyond its capacity also gives 0, instead of a negative number turned into a huge
// unsigned one.
std::uint64_t Battle::roomAboard(std::int32_t index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= pieces.size()) return 0;
    Piece const& piece = pieces[static_cast<std::size_t>(index)];
    std::int64_t room = 0;
    if (piece.kind == PieceKind::Vehicle) {
        room =
            saturatingAdd(rules->cargoCapacity(*state, piece.vehicle), -rules->cargoUsed(*state, piece.vehicle.cargo));
    } else if (piece.kind == PieceKind::Planet) {
        Colony const* const colony = state->findColony(piece.objectId);
        if (colony == nullptr) return 0;
        // Capacity is worked out on a copy that has the facilities of the battle piece, so the
        // colony in the game state keeps its own list.
        Colony copy = *colony;
        copy.facilities = piece.facilities;
        // The planet piece's cargo holds the colony's goods and every unit it
        // has in the battle.
        room = saturatingAdd(rules->colonyCargoCapacity(*state, copy), -rules->cargoUsed(*state, piece.vehicle.cargo));
    }
    return room > 0 ? static_cast<std::uint64_t>(room) : 0;
}

// Takes units aboard stack by stack in list order until the room runs out, then either removes the
// emptied group or rebuilds the figures of what is left. The checks of checkRecover are not
// repeated here.
void Battle::recoverUnits(TacticalOrder const& order) {
    std::int32_t const carrier = order.piece;
    std::int32_t const target = order.target;
    std::uint64_t room = roomAboard(carrier);
    std::int64_t taken = 0;
    std::int64_t hullTaken = 0;
    {
        // A bad index throws here instead of reading past the list. The block keeps these
        // references from being used after the transfer.
        Piece& group = pieces.at(static_cast<std::size_t>(target));
        Piece& into = pieces.at(static_cast<std::size_t>(carrier));
        for (UnitStack& stack : group.stacks) {
            if (stack.count <= 0) continue;
            std::int64_t const size = unitRoom(*this, stack.design);
            // With room 50, a stack of 3 units of size 10 goes aboard whole and leaves 20. Of 4
            // units of size 15 one then fits, leaving 5, so 4 units are taken and 3 stay out.
            std::int64_t const fits =
                std::min<std::int64_t>(static_cast<std::int64_t>(room / static_cast<std::uint64_t>(size)), stack.count);
            if (fits <= 0) continue;
            auto& cargo = into.vehicle.cargo.units;
            auto const same = std::find_if(cargo.begin(), cargo.end(),
                                           [&](UnitStack const& held) { return held.design == stack.design; });
            // Units join the carrier's first stack of the same design, even an emptied one; a new
            // stack is added only when there is none.
            if (same != cargo.end())
                same->count = clampTo32(std::int64_t{same->count} + fits);
            else
                cargo.push_back(UnitStack{stack.design, static_cast<std::int32_t>(fits)});
            stack.count -= static_cast<std::int32_t>(fits);
            room -= static_cast<std::uint64_t>(size * fits);
            taken += fits;
            // Uses the design's hull size itself, not the minimum of 1 that unitRoom applies,
            // since this sum is taken off the group's hull total.
            if (Design const* const design = detail::designAt(*state, stack.design))
                hullTaken = saturatingAdd(hullTaken, saturatingMultiply(rules->hullSize(*design), fits));
        }
    }
    // Nothing fitted, so neither the group nor the carrier changed and no event is recorded.
    if (taken == 0) return;

    Piece& group = pieces[static_cast<std::size_t>(target)];
    std::int64_t left = 0;
    for (UnitStack const& stack : group.stacks) left = saturatingAdd(left, std::max(stack.count, 0));
    // The group's count comes from what its stacks still hold, with negative counts taken as 0,
    // rather than by subtracting the units taken.
    group.count = clampTo32(left);
    group.hullTotal = std::max<std::int64_t>(0, saturatingAdd(group.hullTotal, -hullTaken));
    addEvent(BattleRecord::EventKind::Recover, target, carrier, clampTo32(taken), 0);

    // The emptied group leaves the grid and loses its vehicle, but its entry stays in pieces with
    // alive at 0. Erasing the entry would shift the indices of later pieces, which unitPieces,
    // carriers and targets refer to.
    if (left == 0) {
        clearFromGrid(target);
        Piece& gone = pieces[static_cast<std::size_t>(target)];
        gone.alive = 0;
        VehicleId const id = gone.vehicleId;
        // Erasing shifts the vehicles behind it, so pointers into this list must not be held
        // across this line. The id is copied beforehand because the piece's own is reset next.
        std::erase_if(state->vehicles, [id](Vehicle const& vehicle) { return vehicle.id == id; });
        gone.vehicleId = VehicleId::none();
    } else {
        syncStacks(target);
        if (Vehicle* const stored = state->findVehicle(group.vehicleId)) state->setUnitStacks(*stored, group.stacks);
        // Fewer units fire fewer mounts; those still there keep their reload.
        std::vector<WeaponMount> const kept = group.weapons;
        buildWeaponMounts(target);
        for (WeaponMount& mount : pieces[static_cast<std::size_t>(target)].weapons) {
            for (WeaponMount const& old : kept) {
                // Stack and entry together identify the same weapon before and after the rebuild;
                // its place in the list could differ.
                if (old.stackIndex != mount.stackIndex || old.entryIndex != mount.entryIndex) continue;
                // If a weapon had 6 counters and now has 4, the first 4 are carried over. The
                // smaller size keeps the copy inside both lists.
                std::size_t const shared = std::min(old.reload.size(), mount.reload.size());
                std::copy_n(old.reload.begin(), shared, mount.reload.begin());
                break;
            }
        }
        Piece& rest = pieces[static_cast<std::size_t>(target)];
        // Hit points follow from the reduced group, so they are worked out after its stacks and
        // mounts are up to date.
        rest.hitPoints = groupHitPoints(rest);
        refreshTargetingFlags(target);
        refreshCombatFigures(target);
    }
    refreshCombatFigures(carrier);
}

// Recover is the one kind that reads target as a group to take back; the other kinds routed here
// are launches. applyLaunchOrder splits them the same way, so check and action must be changed
// together.
std::string Battle::checkLaunchOrder(TacticalOrder const& order) const {
    return order.kind == TacticalOrder::Recover ? checkRecover(order) : checkLaunch(order);
}

void Battle::applyLaunchOrder(TacticalOrder const& order) {
    if (order.kind == TacticalOrder::Recover)
        recoverUnits(order);
    else
        launchUnits(order);
}

}  // namespace vastrel::game::combat
