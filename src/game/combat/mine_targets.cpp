// Who meets the mines of a sector, and the battle check movement installs.

#include "game/combat/battle_check.h"
#include "game/combat/minefields.h"
#include "game/model/game_state.h"
#include "game/rules/rules.h"

#include <algorithm>
#include <map>
#include <optional>

namespace vastrel::game::combat {
namespace {

bool eligible(Rules const& rules, GameState const& state, Vehicle const& vehicle, Location location) {
    return vehicle.location == location && vehicle.count > 0 && vehicle.owner.isSome() &&
           rules.vehicleType(state, vehicle) != VehicleType::Mine;
}

std::vector<MineTargetGroup> groupsOfList(Rules const& rules, GameState const& state, Location location,
                                          std::span<VehicleId const> ids) {
    std::vector<MineTargetGroup> groups;
    std::vector<FleetId> fleets;  // per group; none for a vehicle on its own
    std::vector<VehicleId> taken;
    for (VehicleId const id : ids) {
        Vehicle const* const vehicle = state.findVehicle(id);
        if (vehicle == nullptr || !eligible(rules, state, *vehicle, location)) continue;
        // A vehicle named twice still meets the mines once.
        if (std::find(taken.begin(), taken.end(), id) != taken.end()) continue;
        taken.push_back(id);
        if (vehicle->fleet.isSome()) {
            auto const same = std::find(fleets.begin(), fleets.end(), vehicle->fleet);
            if (same != fleets.end()) {
                groups[static_cast<std::size_t>(same - fleets.begin())].push_back(id);
                continue;
            }
        }
        groups.push_back({id});
        fleets.push_back(vehicle->fleet);
    }
    return groups;
}

std::vector<MineTargetGroup> groupsOfSector(Rules const& rules, GameState const& state, Location location) {
    bool const anyMoved = std::any_of(state.vehicles.begin(), state.vehicles.end(), [&](Vehicle const& vehicle) {
        return vehicle.count > 0 && state.movedThisTurn(vehicle);
    });
    std::map<EmpireId, MineTargetGroup> byOwner;
    for (Vehicle const& vehicle : state.vehicles) {
        if (!eligible(rules, state, vehicle, location)) continue;
        if (anyMoved && !state.movedThisTurn(vehicle)) continue;
        byOwner[vehicle.owner].push_back(vehicle.id);
    }
    std::vector<MineTargetGroup> groups;
    for (auto& [owner, members] : byOwner) groups.push_back(std::move(members));
    return groups;
}

// No two empires hold anything in the sector: every living, owned vehicle
// and every owned colony there is of one empire, or there is none.
bool heldByOneEmpire(GameState const& state, Location location) {
    EmpireId holder = EmpireId::none();
    auto const sameHolder = [&holder](EmpireId owner) {
        if (holder.isNone()) holder = owner;
        return owner == holder;
    };
    for (Vehicle const& vehicle : state.vehicles) {
        if (vehicle.location == location && vehicle.count > 0 && vehicle.owner.isSome() &&
            !sameHolder(vehicle.owner))
            return false;
    }
    for (ObjectId const planet : state.planetsAt(location)) {
        Colony const* const colony = state.findColony(planet);
        if (colony != nullptr && colony->owner.isSome() && !sameHolder(colony->owner)) return false;
    }
    return true;
}

}  // namespace

std::vector<MineTargetGroup> mineTargetGroups(Rules const& rules, GameState const& state, Location location,
                                              std::span<VehicleId const> ids) {
    return ids.empty() ? groupsOfSector(rules, state, location) : groupsOfList(rules, state, location, ids);
}

std::vector<VehicleId> hostileMinesFor(Rules const& rules, GameState const& state, Location location,
                                       std::span<VehicleId const> group) {
    std::vector<EmpireId> owners;
    for (VehicleId const id : group) {
        if (Vehicle const* const member = state.findVehicle(id)) owners.push_back(member->owner);
    }
    std::vector<VehicleId> mines;
    for (Vehicle const& vehicle : state.vehicles) {
        if (!(vehicle.location == location) || vehicle.count <= 0 || vehicle.owner.isNone() ||
            rules.vehicleType(state, vehicle) != VehicleType::Mine)
            continue;
        bool const spares = std::any_of(owners.begin(), owners.end(), [&](EmpireId owner) {
            return owner == vehicle.owner || !state.hostile(vehicle.owner, owner);
        });
        if (!spares) mines.push_back(vehicle.id);
    }
    return mines;
}

bool minesWouldStrike(Rules const& rules, GameState const& state, Location location, std::span<VehicleId const> ids) {
    if (state.findSystem(location.system) == nullptr) return false;
    // The settings are read from the data set's texts: only once a group
    // meets hostile mines.
    std::optional<CombatSettings> settings;
    for (MineTargetGroup const& group : mineTargetGroups(rules, state, location, ids)) {
        if (hostileMinesFor(rules, state, location, group).empty()) continue;
        if (!settings) settings = combatSettings(rules);
        for (VehicleId const id : group) {
            Vehicle const* const member = state.findVehicle(id);
            if (member != nullptr && member->count > 0 && mineCanHit(rules.vehicleType(state, *member), *settings))
                return true;
        }
    }
    return false;
}

bool combatExpectedAt(Rules const& rules, GameState const& state, Location location, BattleCheck const& check) {
    if (state.findSystem(location.system) == nullptr) return false;
    // Mines spare their own side, and nobody sees an enemy in a sector of
    // its own: most sectors that movers enter are so, and one look at them
    // answers without the groups, the mines and the sight of both checks.
    if (heldByOneEmpire(state, location)) return false;
    if (minesWouldStrike(rules, state, location, {})) return true;
    return partiesAt(rules, state, location, check, true).battle;
}

}  // namespace vastrel::game::combat
