// Writing a finished battle back into the game state: fleet experience, the
// ships, bases and unit groups with their damage, supply, cargo, captors and
// cloaks, the planets with their people, facilities, troops and captors,
// launched fighters and satellites taken back aboard, and the unit groups
// left in space.

#include "game/battle/write_back.h"

#include "game/abilities/ability_totals.h"
#include "game/battle/battle.h"
#include "game/battle/battle_detail.h"
#include "game/combat/battle_check.h"
#include "game/combat/troop_landing.h"
#include "game/model/cargo.h"
#include "game/model/colony.h"
#include "game/model/game_state.h"
#include "game/names/subject_keys.h"
#include "game/numbers/saturating.h"
#include "game/rules/rules.h"
#include "game/turn/turn_context.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>
#include <map>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace vastrel::game::combat {
namespace {

// Cannot exceed what armour regeneration repairs after one battle.
inline constexpr std::int64_t kRegenerationBudget = 10000;

template <typename List, typename Empty>
void dropEmpty(List& list, Empty empty) {
    list.erase(std::remove_if(list.begin(), list.end(), empty), list.end());
}

void dropEmptyStacks(UnitStacks& stacks) {
    dropEmpty(stacks, [](UnitStack const& stack) { return stack.count <= 0; });
}

bool isCarriedUnitType(VehicleType type) noexcept {
    return type == VehicleType::Fighter || type == VehicleType::Satellite;
}

// The captured vehicle leaves its fleet without orders; when it led the
// fleet, the first member left leads it now.
void leaveFleetOnCapture(GameState& state, Vehicle& vehicle) {
    FleetId const fleetId = vehicle.fleet;
    Fleet const* const before = fleetId.isNone() ? nullptr : state.fleet(fleetId);
    if (before == nullptr) {
        vehicle.fleet = FleetId::none();
        vehicle.orders.clear();
        vehicle.repeat_orders = 0;
        return;
    }
    // Both values are read before leaveFleet, since the pointer taken earlier may name a fleet
    // that is gone afterwards.
    bool const ledIt = before->chosen_leader == vehicle.id;
    VehicleId const id = vehicle.id;
    state.leaveFleet(vehicle);
    // Tidying may have disbanded the fleet; look it up afresh.
    if (Fleet* const after = state.fleet(fleetId); after != nullptr && ledIt) {
        // The id is erased here too, so that front() cannot name the captured vehicle as its own
        // successor; a fleet without members gets no leader.
        std::erase(after->members, id);
        after->chosen_leader = after->members.empty() ? VehicleId::none() : after->members.front();
    }
}

// Hands one ship, base or standing unit group from its battle copy to the state's vehicle. The
// piece must be an element of battle.pieces, because its index is worked out from its address
// below.
void writeBackVehicle(Battle& battle, Piece& piece) {
    GameState& state = *battle.state;
    Rules const& rules = *battle.rules;
    Vehicle* vehicle = state.findVehicle(piece.vehicleId);
    if (vehicle == nullptr) return;

    // A destroyed piece ends here with count 0 and no stacks; its damage, cargo and owner from the
    // battle are not copied.
    if (piece.alive == 0) {
        battle.turn->vehicleDestroyedHook(*vehicle, "battle");
        // The hook may have changed the vehicle list.
        vehicle = state.findVehicle(piece.vehicleId);
        if (vehicle == nullptr) return;
        vehicle->count = 0;
        vehicle->stacks.clear();
        return;
    }

    Vehicle& copy = piece.vehicle;
    if (piece.kind == PieceKind::Vehicle) {
        // Regeneration works on the battle copy first, so the comparison and the copying below
        // both see the damage as it stands afterwards.
        rules.regenerateArmor(state, copy, kRegenerationBudget);
        battle.damageWritten(static_cast<std::int32_t>(&piece - battle.pieces.data()));
    }
    // Compared before the assignments below overwrite the old values; afterwards the two sides
    // would be equal, and a change in damage or supply would no longer lead to clampMovement.
    bool changed = copy.component_damage != vehicle->component_damage || copy.supply != vehicle->supply;
    if (!changed) changed = piece.cloaked != 0;

    vehicle->component_damage = copy.component_damage;
    vehicle->supply = copy.supply;
    dropEmptyStacks(copy.cargo.units);
    vehicle->cargo = copy.cargo;
    vehicle->experience = copy.experience;
    vehicle->experience_tenths = copy.experience_tenths;
    // A unit group's count is left alone here, as writeBackUnitGroups sets its stacks later
    // through setUnitStacks.
    if (piece.kind == PieceKind::Vehicle) vehicle->count = copy.count;

    if (changed) rules.clampMovement(state, *vehicle);

    if (piece.owner != vehicle->owner) {
        leaveFleetOnCapture(state, *vehicle);
        vehicle->owner = piece.owner;
    }

    if (piece.cloaked != 0 && !battle.overrides) {
        if (piece.kind == PieceKind::UnitGroup) {
            vehicle->status = kVehicleCloaked;
        } else {
            // A base, or a ship with its own power, keeps a cloak without supply.
            bool const powered = vehicle->supply > 0 || rules.hasOwnPower(state, *vehicle);
            // The conditional takes in the whole && expression: with supply 0 and no power of its
            // own, a vehicle that can cloak still ends as kVehicleNormal.
            vehicle->status = rules.canCloak(state, *vehicle) && powered ? kVehicleCloaked : kVehicleNormal;
        }
    }
}

// Writes one colony in a fixed order: losses are reported to startOwner, then people, troops and
// facilities are stored, and a capture comes after them so that capturePlanet is given the colony
// as the battle left it.
void writeBackPlanet(Battle& battle, Piece& piece, std::string const& where) {
    GameState& state = *battle.state;
    Rules const& rules = *battle.rules;
    TurnContext& turn = *battle.turn;
    Colony* colony = state.findColony(piece.objectId);
    if (colony == nullptr) return;

    if (piece.populationKilled > 0) {
        // The event takes a 32-bit count, so a larger toll is cut to 2147483647 there, while the
        // message below prints the full number.
        auto const count = static_cast<std::int32_t>(
            std::min<std::int64_t>(piece.populationKilled, std::numeric_limits<std::int32_t>::max()));
        turn.happinessEvents.push_back(
            HappinessEvent{piece.startOwner, "1M Population Killed", battle.location.system, piece.objectId, count});
        turn.postMessage(piece.startOwner, 5, fmt::format("{} bombarded", piece.name),
                         fmt::format("{}M of our people were killed in the battle at {}.", piece.populationKilled, where),
                         battle.location, planetSubject(piece.objectId));
    }
    // A wiped out colony goes to loseColony and nothing further is written; without the return,
    // the steps below would use a colony pointer that may be stale.
    if (piece.wipedOut != 0) {
        turn.postMessage(piece.startOwner, 5, fmt::format("{} lost", piece.name),
                         fmt::format("Our colony on {} was wiped out in the battle at {}.", piece.name, where),
                         battle.location, planetSubject(piece.objectId));
        turn.loseColony(piece.objectId, fmt::format("wiped out in the battle at {}", where));
        return;
    }

    dropEmptyStacks(piece.vehicle.cargo.units);
    colony->cargo.population = piece.vehicle.cargo.population;
    colony->cargo.units = piece.vehicle.cargo.units;

    dropEmptyStacks(piece.landedTroops);
    colony->landed_troops = piece.landedTroops;
    // With no troops left on the ground there is no invader, whatever the piece still names.
    colony->invader = piece.landedTroops.empty() ? EmpireId::none() : piece.invader;

    dropEmpty(piece.population, [](PopulationGroup const& group) { return group.amount <= 0; });
    colony->population = piece.population;

    std::vector<std::int32_t> standing;
    for (std::size_t i = 0; i < piece.facilities.size(); ++i) {
        // facilityLost may be shorter than facilities; an index past its end counts as standing.
        // With flags 0, 1 and four facilities, only the second is dropped.
        bool const lost = i < piece.facilityLost.size() && piece.facilityLost[i] != 0;
        if (!lost) standing.push_back(piece.facilities[i]);
    }
    bool const facilitiesChanged = standing.size() != colony->facilities.size();
    colony->facilities = std::move(standing);
    if (facilitiesChanged) rules.updateColonyDetection(*colony);

    colony->militia = piece.militiaLeft;
    // The battle can raise the plague level but not lower it: level 3 in the colony and 1 in the
    // piece leaves 3.
    colony->plague_level = std::max(colony->plague_level, piece.plague);

    if (piece.captor.isSome() && piece.captor != colony->owner) {
        turn.capturePlanet(*colony, piece.captor);
        // The capture may have changed the colony slots.
        colony = state.findColony(piece.objectId);
        if (colony == nullptr) return;
    }
    if (landedTroopsHolder(rules, state, *colony).empty()) colony->settleLandedTroops(false);
    if (piece.cloaked != 0 && !battle.overrides) colony->cloaked = 1;
}

using WorkLists = std::map<std::int32_t, UnitStacks>;

// The unit groups launched in the battle of a kind a hold takes, by their
// carrier and then in piece order: made once, as taking units back changes
// none of the pieces, rather than every carrier walking every piece.
std::vector<std::pair<std::int32_t, std::int32_t>> launchedByCarrier(Battle const& battle) {
    std::vector<std::pair<std::int32_t, std::int32_t>> launched;
    for (std::size_t g = 0; g < battle.pieces.size(); ++g) {
        Piece const& group = battle.pieces[g];
        if (group.kind == PieceKind::UnitGroup && group.launchedInBattle != 0 && isCarriedUnitType(group.vehicleType))
            launched.emplace_back(group.carrier, static_cast<std::int32_t>(g));
    }
    // Pairs sort by carrier, then by piece index, which puts each carrier's groups side by side
    // for launchedFrom to search.
    std::sort(launched.begin(), launched.end());
    return launched;
}

// The groups launched from the carrier.
std::span<std::pair<std::int32_t, std::int32_t> const> launchedFrom(
    std::vector<std::pair<std::int32_t, std::int32_t>> const& launched, std::int32_t carrier) {
    // Piece indices start at 0, so -1 sorts before every group of the carrier. With (2,5), (2,9),
    // (4,6) and carrier 2, the search stops at (2,5) and the walk ends at (4,6), giving two
    // groups.
    auto const first = std::lower_bound(launched.begin(), launched.end(), std::make_pair(carrier, std::int32_t{-1}));
    auto last = first;
    while (last != launched.end() && last->first == carrier) ++last;
    return {first, last};
}

// The launched groups of the carrier that it may take back, stack by stack
// in piece order, as long as its hold has room.
void recoverInto(Battle& battle, std::int32_t carrierIndex, std::span<std::pair<std::int32_t, std::int32_t> const> groups,
                 UnitStacks& hold, std::int64_t freeSpace, bool needsAbility,
                 std::vector<ParsedAbility> const& abilities, WorkLists& work) {
    Piece const& carrier = battle.pieces[static_cast<std::size_t>(carrierIndex)];
    for (auto const& [from, g] : groups) {
        Piece const& group = battle.pieces[static_cast<std::size_t>(g)];
        // Owners are those the pieces hold at the end of the battle: a captured carrier does not
        // take back groups that remained with its former owner.
        if (group.owner != carrier.owner) continue;
        if (needsAbility) {
            AbilityType const bay = group.vehicleType == VehicleType::Fighter ? AbilityType::LaunchRecoverFighters
                                                                              : AbilityType::LaunchRecoverSatellites;
            if (!hasAbility(abilities, bay)) continue;
        }
        auto const found = work.find(g);
        if (found == work.end()) continue;
        for (UnitStack& stack : found->second) {
            Design const* const design = detail::designAt(*battle.state, stack.design);
            std::int64_t const hull = design != nullptr ? battle.rules->hullSize(*design) : 0;
            // A size of at least 1 keeps the division below from dividing by zero when the design
            // is unknown or its hull is 0.
            std::int64_t const size = std::max<std::int64_t>(hull, 1);
            // An overfull hold gives negative free space, which counts as 0. With 50 free, size 15
            // and 5 units, 3 go aboard, 2 stay in the work list and 5 space remains.
            std::int64_t const taken = std::min<std::int64_t>(std::max<std::int64_t>(freeSpace, 0) / size, stack.count);
            // Going on rather than stopping lets a later stack of smaller units fill space that
            // was too small for this one.
            if (taken <= 0) continue;
            UnitStack const aboard{stack.design, static_cast<std::int32_t>(taken)};
            addUnitStacks(hold, std::span<UnitStack const>(&aboard, 1));
            stack.count -= aboard.count;
            freeSpace = saturatingAdd(freeSpace, -saturatingMultiply(size, taken));
        }
    }
}

// Offers surviving ships and bases, then surviving planets, the groups they launched. The vehicles
// and colonies must already be written back, since room is measured on the state's cargo and the
// units are added to that same cargo.
void recoverLaunchedUnits(Battle& battle, WorkLists& work) {
    GameState& state = *battle.state;
    Rules const& rules = *battle.rules;
    std::vector<std::pair<std::int32_t, std::int32_t>> const launched = launchedByCarrier(battle);
    // A carrier that launched nothing takes nothing back: its hold and
    // abilities, which only the taking back reads, are not asked.
    for (std::size_t i = 0; i < battle.pieces.size(); ++i) {
        Piece const& piece = battle.pieces[i];
        if (piece.kind != PieceKind::Vehicle || piece.alive == 0) continue;
        auto const groups = launchedFrom(launched, static_cast<std::int32_t>(i));
        if (groups.empty()) continue;
        Vehicle* const vehicle = state.findVehicle(piece.vehicleId);
        if (vehicle == nullptr || vehicle->count <= 0) continue;
        std::int64_t const room =
            saturatingAdd(rules.cargoCapacity(state, *vehicle), -rules.cargoUsed(state, vehicle->cargo));
        std::vector<ParsedAbility> const abilities = rules.vehicleAbilities(state, *vehicle);
        recoverInto(battle, static_cast<std::int32_t>(i), groups, vehicle->cargo.units, room, true, abilities, work);
    }
    for (std::size_t i = 0; i < battle.pieces.size(); ++i) {
        Piece const& piece = battle.pieces[i];
        if (piece.kind != PieceKind::Planet || piece.alive == 0) continue;
        auto const groups = launchedFrom(launched, static_cast<std::int32_t>(i));
        if (groups.empty()) continue;
        Colony* const colony = state.findColony(piece.objectId);
        if (colony == nullptr) continue;
        std::int64_t const room =
            saturatingAdd(rules.colonyCargoCapacity(state, *colony), -rules.cargoUsed(state, colony->cargo));
        recoverInto(battle, static_cast<std::int32_t>(i), groups, colony->cargo.units, room, false, {}, work);
    }
}

// Gives the unit groups that stay in space their final stacks, after the carriers have taken their
// share out of the work lists.
void writeBackUnitGroups(Battle& battle, WorkLists& work) {
    GameState& state = *battle.state;
    Rules const& rules = *battle.rules;
    for (std::size_t i = 0; i < battle.pieces.size(); ++i) {
        Piece const& piece = battle.pieces[i];
        if (piece.kind != PieceKind::UnitGroup) continue;
        Vehicle* const vehicle = state.findVehicle(piece.vehicleId);
        if (vehicle == nullptr) continue;
        if (piece.launchedInBattle != 0) {
            auto const found = work.find(static_cast<std::int32_t>(i));
            UnitStacks left = found != work.end() ? found->second : UnitStacks{};
            dropEmptyStacks(left);
            // A launched group that was destroyed or wholly taken aboard is emptied, so its units
            // are not both in a hold and in space.
            if (piece.alive == 0 || left.empty()) {
                vehicle->count = 0;
                vehicle->stacks.clear();
                continue;
            }
            state.setUnitStacks(*vehicle, left);
            // The capacity is asked after the stacks are set, because units taken aboard have
            // already left the group; battle supply of 55 with a capacity of 40 is cut to 40.
            vehicle->supply = std::min(rules.supplyCapacity(state, *vehicle), piece.vehicle.supply);
        } else if (piece.alive != 0) {
            state.setUnitStacks(*vehicle, piece.stacks);
            Design const* const design = detail::designAt(state, vehicle->design);
            // One zero for each design entry, in place of the damage writeBackVehicle copied from
            // the piece; an unknown design leaves the list empty.
            vehicle->component_damage.assign(design != nullptr ? design->entries.size() : 0, 0);
        }
    }
}

}  // namespace

void writeBackFleetExperience(Battle& battle) {
    for (auto const& [fleetId, experience] : battle.fleetExperience) {
        Fleet* const fleet = battle.state->fleet(fleetId);
        if (fleet == nullptr) continue;
        fleet->experience = experience;
        // A fleet without an entry in the tenths map keeps the tenths it had.
        if (auto const tenths = battle.fleetExperienceTenths.find(fleetId);
            tenths != battle.fleetExperienceTenths.end())
            fleet->experience_tenths = tenths->second;
    }
}

void writeBackPieces(Battle& battle) {
    // Groups launched in the battle are held back here, as what is left of them is known only
    // after the carriers have taken units aboard.
    for (Piece& piece : battle.pieces) {
        if ((piece.kind == PieceKind::Vehicle || piece.kind == PieceKind::UnitGroup) && piece.vehicleId.isSome() &&
            piece.launchedInBattle == 0)
            writeBackVehicle(battle, piece);
    }

    std::string const where = locationText(*battle.state, battle.location);
    for (Piece& piece : battle.pieces) {
        if (piece.kind == PieceKind::Planet || piece.wipedOut != 0) writeBackPlanet(battle, piece, where);
    }

    // Keyed by piece index. The survivors' stacks are copied, so that taking units back lowers
    // these counts and leaves the pieces unchanged.
    WorkLists work;
    for (std::size_t i = 0; i < battle.pieces.size(); ++i) {
        Piece const& piece = battle.pieces[i];
        if (piece.kind != PieceKind::UnitGroup || piece.alive == 0) continue;
        UnitStacks& stacks = work[static_cast<std::int32_t>(i)];
        for (UnitStack const& stack : piece.stacks) {
            if (stack.count > 0) stacks.push_back(stack);
        }
    }
    // This must follow both loops above: they replace the cargo of vehicles and colonies outright,
    // which would wipe out units already taken back.
    recoverLaunchedUnits(battle, work);
    writeBackUnitGroups(battle, work);
}

}  // namespace vastrel::game::combat
