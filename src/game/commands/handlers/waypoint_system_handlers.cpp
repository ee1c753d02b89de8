// The empire's map settings: its ten waypoints, the systems it avoids and
// claims, its notes on systems and the sectors it has tagged as minefields.

#include "game/commands/dispatch/command_handlers.h"
#include "game/commands/checks/clean_name.h"
#include "game/commands/checks/order_checks.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace vastrel::game::detail {
namespace {

constexpr std::int32_t kNoWaypoint = -1;

void removeAll(std::vector<SystemId>& systems, SystemId system) {
    systems.erase(std::remove(systems.begin(), systems.end(), system), systems.end());
}

void setListed(std::vector<SystemId>& systems, SystemId system, bool listed) {
    removeAll(systems, system);
    if (listed) systems.push_back(system);
}

// A queue that sends its new vehicles to a waypoint that no longer exists
// sends them nowhere.
void forgetAutoWaypoint(GameState& state, EmpireId empire, std::int32_t slot) {
    auto const forget = [slot](ConstructionQueue& queue) {
        if (queue.auto_waypoint == slot) queue.auto_waypoint = kNoWaypoint;
    };
    for (std::optional<Colony>& colony : state.colonies) {
        if (colony && colony->owner == empire) forget(colony->queue);
    }
    for (Vehicle& vehicle : state.vehicles) {
        if (vehicle.owner == empire) forget(vehicle.queue);
    }
}

}  // namespace

CommandResult handleCommand(Rules const&, GameState& state, EmpireId empire, cmd::SetWaypoint const& command) {
    Empire* const owner = state.findEmpire(empire);
    if (owner == nullptr) return CommandResult::refused("Unknown empire");
    if (command.slot < 0 || static_cast<std::size_t>(command.slot) >= owner->waypoints.size()) {
        return CommandResult::refused("Invalid slot");
    }
    // A waypoint is a place ships are sent to, and a saved game whose
    // waypoint lies outside the galaxy cannot be loaded again.
    if (command.waypoint && !isValidLocation(state, command.waypoint->location)) {
        return CommandResult::refused("Invalid location");
    }
    if (command.waypoint) {
        if (auto problem = nameTooLong(command.waypoint->name, "Waypoint name"))
            return CommandResult::refused(std::move(*problem));
    }

    Waypoint& slot = owner->waypoints[static_cast<std::size_t>(command.slot)];
    if (command.waypoint) {
        slot.name = cleanName(command.waypoint->name);
        slot.location = command.waypoint->location;
        slot.set = 1;
    } else {
        slot = Waypoint{};
        forgetAutoWaypoint(state, empire, command.slot);
    }
    return CommandResult::success();
}

CommandResult handleCommand(Rules const&, GameState& state, EmpireId empire, cmd::SetSystemFlags const& command) {
    Empire* const owner = state.findEmpire(empire);
    if (owner == nullptr) return CommandResult::refused("Unknown empire");
    if (state.findSystem(command.system) == nullptr) return CommandResult::refused("Unknown system");
    if (command.avoid) setListed(owner->systems_to_avoid, command.system, *command.avoid);
    if (command.claim) setListed(owner->claimed_systems, command.system, *command.claim);
    return CommandResult::success();
}

CommandResult handleCommand(Rules const&, GameState& state, EmpireId empire, cmd::SetSystemNote const& command) {
    Empire* const owner = state.findEmpire(empire);
    if (owner == nullptr) return CommandResult::refused("Unknown empire");
    if (state.findSystem(command.system) == nullptr) return CommandResult::refused("Unknown system");
    // Every peer, bot and script may send notes, on every system, and each
    // is kept in the saved game for good.
    if (command.note.size() > cmd::kMaxSystemNoteBytes) return CommandResult::refused("System note too long");
    std::vector<std::string>& notes = owner->knowledge.notes.edit();
    if (notes.size() < state.galaxy.systems.size()) notes.resize(state.galaxy.systems.size());
    notes[static_cast<std::size_t>(command.system.value)] = cleanText(command.note, cmd::kMaxSystemNoteBytes);
    return CommandResult::success();
}

CommandResult handleCommand(Rules const&, GameState& state, EmpireId empire, cmd::TagMinefield const& command) {
    Empire* const owner = state.findEmpire(empire);
    if (owner == nullptr) return CommandResult::refused("Unknown empire");
    // Routes are planned around the tagged sectors, so only a real sector
    // may be tagged; untagging stays possible for any entry.
    if (command.tagged && !isValidLocation(state, command.location)) {
        return CommandResult::refused("Invalid location");
    }
    std::vector<Location>& tagged = owner->tagged_minefields;
    tagged.erase(std::remove(tagged.begin(), tagged.end(), command.location), tagged.end());
    if (command.tagged) tagged.push_back(command.location);
    return CommandResult::success();
}

}  // namespace vastrel::game::detail
