// Recording a turn's movement as the engine runs it again: the steps as they
// come, and at each day's end what the steps did not tell (a vehicle placed
// without a step, one built or destroyed, a colony taken or lost).

#include "client/classic/movement/movement_log.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace vastrel::client::classic {
namespace {

// The entry of the day, the days list grown to hold it; every day after the
// turn's last shares the one entry beyond it.
MovementDay& dayEntry(MovementLog& log, std::int32_t day) {
    auto const wanted = static_cast<std::size_t>(std::min(day, kRecordedDayLimit));
    if (log.days.size() < wanted) log.days.resize(wanted);
    return log.days[wanted - 1];
}

}  // namespace

ColonyOwnerMap colonyOwners(std::vector<std::optional<game::Colony>> const& colonies) {
    ColonyOwnerMap owners;
    for (std::size_t slot = 0; slot < colonies.size(); ++slot) {
        if (colonies[slot]) owners.emplace(game::ObjectId{static_cast<std::int32_t>(slot)}, colonies[slot]->owner);
    }
    return owners;
}

std::int32_t sectorDistance(game::Sector from, game::Sector to) noexcept {
    std::int32_t const dx = std::abs(static_cast<std::int32_t>(to.x) - from.x);
    std::int32_t const dy = std::abs(static_cast<std::int32_t>(to.y) - from.y);
    return std::max(dx, dy);
}

MovementLog startMovementLog(game::GameState const& start) {
    MovementLog log;
    for (game::Vehicle const& vehicle : start.vehicles) {
        if (vehicle.count <= 0) continue;
        log.vehicles.emplace(vehicle.id, vehicle);
        log.startPositions.emplace(vehicle.id, vehicle.location);
    }
    log.positions = log.startPositions;
    log.owners = colonyOwners(start.colonies);
    log.startOwners = log.owners;
    return log;
}

void recordMovementStep(MovementLog& log, game::MovementStep const& step) {
    if (step.day < 1 || step.minefield) return;
    MovementDay& day = dayEntry(log, step.day);
    for (game::VehicleId const id : step.members) {
        auto const at = log.positions.find(id);
        if (at == log.positions.end()) continue;
        day.moves.push_back(LoggedMove{id, step.origin, step.destination});
        at->second = step.destination;
    }
}

void recordDayEnd(MovementLog& log, std::int32_t day, game::GameState const& state) {
    if (day < 1) return;
    MovementDay& entry = dayEntry(log, day);
    PositionMap now;
    for (game::Vehicle const& vehicle : state.vehicles) {
        if (vehicle.count <= 0) continue;
        now.emplace(vehicle.id, vehicle.location);
        auto const known = log.positions.find(vehicle.id);
        if (known == log.positions.end()) {
            entry.arrivals.push_back(LoggedArrival{vehicle.id, vehicle.location});
            log.vehicles.emplace(vehicle.id, vehicle);
        } else if (known->second != vehicle.location) {
            entry.moves.push_back(LoggedMove{vehicle.id, known->second, vehicle.location});
        }
    }
    for (auto const& [id, location] : log.positions) {
        if (!now.contains(id)) entry.departures.push_back(id);
    }
    log.positions = std::move(now);

    ColonyOwnerMap owners = colonyOwners(state.colonies);
    for (auto const& [object, owner] : owners) {
        auto const known = log.owners.find(object);
        if (known == log.owners.end() || known->second != owner) {
            entry.ownerChanges.push_back(OwnerChange{object, owner});
        }
    }
    for (auto const& [object, owner] : log.owners) {
        if (!owners.contains(object)) entry.lostColonies.push_back(object);
    }
    log.owners = std::move(owners);
}

SharedMovementLog finishMovementLog(MovementLog&& log, std::int32_t turn) {
    log.turn = turn;
    log.days.resize(static_cast<std::size_t>(kLoggedDays));
    log.positions.clear();
    log.owners.clear();
    return std::make_shared<MovementLog const>(std::move(log));
}

std::vector<game::VehicleId> shipsThatMoved(MovementLog const& log, game::EmpireId viewer) {
    std::vector<game::VehicleId> moved;
    std::set<game::VehicleId> listed;
    for (MovementDay const& day : log.days) {
        for (LoggedMove const& move : day.moves) {
            // A jump may land on the same sector numbers in another system:
            // that is a move too.
            if (move.from == move.to) continue;
            auto const vehicle = log.vehicles.find(move.vehicle);
            if (vehicle == log.vehicles.end() || vehicle->second.owner != viewer) continue;
            if (listed.insert(move.vehicle).second) moved.push_back(move.vehicle);
        }
    }
    return moved;
}

}  // namespace vastrel::client::classic
