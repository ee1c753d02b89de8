// The fleet commands: forming, joining, leaving and disbanding fleets, their
// formation, strategy and leader, and the strategy of a design's vehicles.

#include "core/format.h"
#include "game/actions/detail/resource_math.h"
#include "game/commands/dispatch/command_handlers.h"
#include "game/commands/checks/clean_name.h"
#include "game/commands/checks/order_checks.h"
#include "game/model/fleet_name.h"
#include "game/rules/rules.h"

#include <algorithm>
#include <unordered_set>

namespace vastrel::game::detail {
namespace {

// Fleet names are shown in the same places as vehicle names, which the
// game holds to this length.
constexpr std::size_t kLongestFleetName = 64;

// The null test comes first, so the result of findVehicle can be passed in unchecked.
bool ownsLiving(Vehicle const* vehicle, EmpireId empire) noexcept {
    return vehicle != nullptr && vehicle->owner == empire && vehicle->isAlive();
}

// A fleet id that names no fleet counts as none.
bool inFleet(GameState const& state, Vehicle const& vehicle) noexcept {
    return vehicle.fleet.isSome() && state.fleet(vehicle.fleet) != nullptr;
}

// A missing fleet and another empire's fleet both come back as null, so callers answer both with
// the same refusal.
Fleet* ownFleet(GameState& state, FleetId id, EmpireId empire) noexcept {
    Fleet* const fleet = state.fleet(id);
    return fleet != nullptr && fleet->owner == empire ? fleet : nullptr;
}

// The repeat position starts over at 0 on joining, just as LeaveFleet resets it on the way out.
void joinFleet(Fleet& fleet, Vehicle& vehicle) {
    fleet.add(vehicle);
    vehicle.repeat_position = 0;
}

// Returns the first reason against the list, or nothing if all may join. The list must not be
// empty, because its front is read at once; CreateFleet calls this only when there are members.
// Nothing is changed here, so a refusal comes before any fleet exists.
std::optional<std::string> checkMembers(Rules const& rules, GameState const& state, EmpireId empire,
                                        std::vector<VehicleId> const& members) {
    // The first member is tested ahead of the loop because its location is the one all the others
    // are compared with.
    Vehicle const* const first = state.findVehicle(members.front());
    if (!ownsLiving(first, empire)) {
        return std::string{"Not your vehicle"};
    }
    std::unordered_set<VehicleId> listed;
    for (VehicleId const member : members) {
        Vehicle const* const vehicle = state.findVehicle(member);
        if (!ownsLiving(vehicle, empire)) {
            return std::string{"Not your vehicle"};
        }
        if (vehicle->location != first->location) {
            return std::string{"Fleet members must share a sector"};
        }
        if (inFleet(state, *vehicle)) {
            return core::format("{} is already in a fleet", vehicle->name);
        }
        // No vehicle joins during these checks, so inFleet cannot notice a repeat. In the list 4,
        // 7, 4 the third entry still counts as free and is caught only by this set.
        if (!listed.insert(member).second) {
            return core::format("{} is listed twice", vehicle->name);
        }
        if (auto refusal = rules.canJoinFleet(state, *vehicle)) {
            return refusal;
        }
    }
    return std::nullopt;
}

}  // namespace

CommandResult handleCommand(Rules const& rules, GameState& state, EmpireId empire, cmd::CreateFleet const& command) {
    // The length is measured on the raw name, before cleaning: 64 bytes pass and 65 are refused,
    // even if cleaning would have shortened them.
    if (command.name.size() > kLongestFleetName) {
        return CommandResult::refused("Invalid name");
    }
    // Used as given only for a fleet without members; otherwise the first member's location
    // replaces it and the command's own is ignored.
    Location where = command.location;
    if (command.members.empty()) {
        if (!isValidLocation(state, where)) {
            return CommandResult::refused("Invalid location");
        }
        // An empty fleet can be made only in a sector where the empire has at least one living
        // vehicle.
        bool const ours = std::any_of(state.vehicles.begin(), state.vehicles.end(), [&](Vehicle const& vehicle) {
            return ownsLiving(&vehicle, empire) && vehicle.location == where;
        });
        if (!ours) {
            return CommandResult::refused("None of your vehicles is there");
        }
    } else {
        if (auto refusal = checkMembers(rules, state, empire, command.members)) {
            return CommandResult::refused(std::move(*refusal));
        }
        where = state.findVehicle(command.members.front())->location;
    }
    // Dereferenced without a test, so the empire giving the command must exist.
    Empire& owner = *state.findEmpire(empire);
    Fleet made;
    made.owner = empire;
    // A name of nothing but what cleaning drops asks for the default too.
    std::string name = cleanName(command.name);
    made.name = name.empty() ? fleetName(state, empire) : std::move(name);
    made.location = where;
    // Any nonzero setting on the empire is stored as 1 on the fleet.
    made.minister = owner.new_vehicles_under_minister != 0 ? 1 : 0;
    // The local fleet is moved from here, so the code below goes through the id to the stored one.
    FleetId const id = state.addFleet(std::move(made)).id;
    // Raised after fleetName has run, so a default name is worked out while the count still leaves
    // this fleet out.
    owner.fleets_created = held::add32(owner.fleets_created, 1);
    Fleet& fleet = *state.fleet(id);
    // checkMembers has already found every one of these vehicles, which is why the lookups are not
    // tested again.
    for (VehicleId const member : command.members) {
        joinFleet(fleet, *state.findVehicle(member));
    }
    // The first vehicle listed becomes the leader, so the order of the members matters; a fleet
    // made empty has none.
    fleet.chosen_leader = command.members.empty() ? VehicleId::none() : command.members.front();
    return CommandResult::success();
}

CommandResult handleCommand(Rules const& rules, GameState& state, EmpireId empire, cmd::JoinFleet const& command) {
    Fleet* const fleet = ownFleet(state, command.fleet, empire);
    Vehicle* const vehicle = state.findVehicle(command.vehicle);
    // Both lookups are settled here, before the location and rule checks below dereference them.
    if (fleet == nullptr || !ownsLiving(vehicle, empire)) {
        return CommandResult::refused("Not yours");
    }
    if (inFleet(state, *vehicle)) {
        return CommandResult::refused("Already in a fleet");
    }
    if (vehicle->location != fleet->location) {
        return CommandResult::refused("Must be in the fleet's sector");
    }
    if (auto refusal = rules.canJoinFleet(state, *vehicle)) {
        return CommandResult::refused(std::move(*refusal));
    }
    joinFleet(*fleet, *vehicle);
    return CommandResult::success();
}

CommandResult handleCommand(Rules const&, GameState& state, EmpireId empire, cmd::LeaveFleet const& command) {
    Vehicle* const vehicle = state.findVehicle(command.vehicle);
    // Tests the id alone, unlike inFleet, so a vehicle holding an id that names no fleet gets past
    // this check as well.
    if (vehicle == nullptr || vehicle->owner != empire || vehicle->fleet.isNone()) {
        return CommandResult::refused("Not in a fleet");
    }
    state.leaveFleet(*vehicle);
    // leaveFleet may have tidied fleets away, but vehicles stay where they are.
    state.findVehicle(command.vehicle)->repeat_position = 0;
    return CommandResult::success();
}

CommandResult handleCommand(Rules const&, GameState& state, EmpireId empire, cmd::DisbandFleet const& command) {
    if (ownFleet(state, command.fleet, empire) == nullptr) {
        return CommandResult::refused("Not your fleet");
    }
    state.disbandFleet(command.fleet);
    return CommandResult::success();
}

CommandResult handleCommand(Rules const& rules, GameState& state, EmpireId empire,
                            cmd::SetFleetOptions const& command) {
    Fleet* const fleet = ownFleet(state, command.fleet, empire);
    if (fleet == nullptr) {
        return CommandResult::refused("Not your fleet");
    }
    if (command.formation >= rules.formations.size()) {
        return CommandResult::refused("Unknown formation");
    }
    // Strategies are counted in the empire's own list, while formations come from the rules. With
    // 3 strategies, 0 to 2 are accepted.
    if (command.strategy >= state.findEmpire(empire)->strategies.size()) {
        return CommandResult::refused("Unknown strategy");
    }
    // Both numbers have been checked by now, so a bad strategy cannot leave the fleet with only
    // its formation changed.
    fleet->formation = static_cast<std::int32_t>(command.formation);
    fleet->strategy = static_cast<std::int32_t>(command.strategy);
    return CommandResult::success();
}

CommandResult handleCommand(Rules const&, GameState& state, EmpireId empire, cmd::SetVehicleStrategy const& command) {
    // The bounds test must stay first, as it keeps the owner test from indexing past the end.
    if (command.design >= state.designs.size() || state.designs[command.design].owner != empire) {
        return CommandResult::refused("Not your design");
    }
    if (command.strategy >= state.findEmpire(empire)->strategies.size()) {
        return CommandResult::refused("Unknown strategy");
    }
    // The checks read through the plain index; edit() is called only once a write is certain.
    state.designs.edit()[command.design].strategy = static_cast<std::int32_t>(command.strategy);
    return CommandResult::success();
}

CommandResult handleCommand(Rules const&, GameState& state, EmpireId empire, cmd::SetFleetLeader const& command) {
    Fleet* const fleet = ownFleet(state, command.fleet, empire);
    if (fleet == nullptr) {
        return CommandResult::refused("Not your fleet");
    }
    Vehicle const* const vehicle = state.findVehicle(command.vehicle);
    // Carrying the fleet's id is not enough to lead it: isPresentFleetMember must agree too. It is
    // asked last, when the vehicle is known to exist and to belong to this empire.
    if (vehicle == nullptr || vehicle->owner != empire || vehicle->fleet != fleet->id ||
        !state.isPresentFleetMember(*vehicle)) {
        return CommandResult::refused("Not a ship of the fleet");
    }
    fleet->chosen_leader = vehicle->id;
    return CommandResult::success();
}

}  // namespace vastrel::game::detail
