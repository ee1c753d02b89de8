// Naming the empire's vehicles, fleets, designs and planets, and handing
// them, or the whole empire, to the ministers.

#include "game/commands/records/fields.h"
#include "game/commands/dispatch/command_handlers.h"
#include "game/commands/checks/clean_name.h"
#include "game/commands/handlers/own_holders.h"
#include "game/commands/handlers/vehicle_name.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace vastrel::game::detail {
namespace {

// Names are shown in fixed-width lists and the classic files hold no more.
constexpr std::size_t kLongestName = 64;

// Shared by vehicles, fleets and planets; a clash between designs has its own wording.
constexpr std::string_view kNameInUse = "That name is already in use.";

// Gives null for a missing vehicle and for another empire's alike, so the refusal doesn't tell the
// sender which of the two it was.
Vehicle* ownVehicle(GameState& state, EmpireId empire, VehicleId id) noexcept {
    Vehicle* const vehicle = state.findVehicle(id);
    return vehicle != nullptr && vehicle->owner == empire ? vehicle : nullptr;
}

Fleet* ownFleet(GameState& state, EmpireId empire, FleetId id) noexcept {
    Fleet* const fleet = state.fleet(id);
    return fleet != nullptr && fleet->owner == empire ? fleet : nullptr;
}

// The space object a colony of the state stands on.
Object* objectOf(GameState& state, ObjectId planet) noexcept {
    // The sign has to be tested first: cast to an unsigned size, -1 would become a huge number.
    // The editable list is asked for only once the index is known to fit.
    if (planet.value < 0 || static_cast<std::size_t>(planet.value) >= state.galaxy.objects.size()) return nullptr;
    return &state.galaxy.objects.edit()[static_cast<std::size_t>(planet.value)];
}

}  // namespace

// One command can name several kinds of target, but only the first one set is renamed, in the
// order vehicle, fleet, design, planet. Each branch checks ownership before it looks for a name
// clash, and writes only after both have passed.
CommandResult handleCommand(Rules const&, GameState& state, EmpireId empire, cmd::Rename const& command) {
    // A name typed elsewhere may carry control characters or broken UTF-8;
    // what is stored and compared is the name as the lists will show it.
    std::string const name = cleanName(command.name);
    // Measured in bytes after the tidy-up, so 64 bytes pass and 65 are refused. Text that cleaning
    // reduces to nothing is refused as well.
    if (name.empty() || name.size() > kLongestName) {
        return CommandResult::refused("Invalid name");
    }
    if (command.vehicle.isSome()) {
        Vehicle* const vehicle = ownVehicle(state, empire, command.vehicle);
        if (vehicle == nullptr) return CommandResult::refused("Not your vehicle");
        // The vehicle itself is passed along with the name, unlike the plain name lookups used for
        // fleets and planets below.
        if (vehicleNameTaken(state, *vehicle, name)) return CommandResult::refused(std::string{kNameInUse});
        vehicle->name = name;
        return CommandResult::success();
    }
    if (command.fleet.isSome()) {
        Fleet* const fleet = ownFleet(state, empire, command.fleet);
        if (fleet == nullptr) return CommandResult::refused("Not your fleet");
        // Giving a fleet the name it already bears skips the lookup and succeeds, so its own name
        // can't count as a clash.
        if (fleet->name != name && state.nameInUse(name)) return CommandResult::refused(std::string{kNameInUse});
        fleet->name = name;
        return CommandResult::success();
    }
    // Designs are addressed by index rather than by id, hence the separate marker for "not set".
    if (command.design != cmd::kNoIndex) {
        Design* const design = ownDesignAt(state, empire, command.design);
        if (design == nullptr) return CommandResult::refused("Not your design");
        if (design->name != name && state.designNameUsed(name)) {
            return CommandResult::refused("A design with that name exists");
        }
        design->name = name;
        return CommandResult::success();
    }
    if (command.planet.isSome()) {
        // Ownership is decided by the colony, but the name belongs to the space object beneath it.
        // The object is looked up only when the colony is the empire's own, and either lookup
        // failing ends in the same refusal.
        Object* const object = ownColonyOn(state, empire, command.planet) != nullptr ? objectOf(state, command.planet)
                                                                                      : nullptr;
        if (object == nullptr) return CommandResult::refused("Not your planet");
        if (object->name != name && state.nameInUse(name)) return CommandResult::refused(std::string{kNameInUse});
        object->name = name;
        return CommandResult::success();
    }
    return CommandResult::refused("Nothing to rename");
}

// The scope is chosen in the order whole empire, fleet, vehicle, planet, and the first that
// applies ends the command. The flag is stored as 0 or 1.
CommandResult handleCommand(Rules const&, GameState& state, EmpireId empire, cmd::SetMinister const& command) {
    std::uint8_t const on = command.on ? 1 : 0;
    if (command.empire_wide) {
        // Sets only the empire's own switch; the flags of its fleets, vehicles and colonies keep
        // their values.
        state.findEmpire(empire)->ministers_on = on;
        return CommandResult::success();
    }
    if (command.fleet.isSome()) {
        Fleet* const fleet = ownFleet(state, empire, command.fleet);
        if (fleet == nullptr) return CommandResult::refused("Not your fleet");
        fleet->minister = on;
        // The fleet's flag is copied to its members, so turning a fleet over to the ministers
        // overwrites whatever was set for a single vehicle before.
        for (VehicleId const member : state.fleetMembers(*fleet)) state.findVehicle(member)->minister = on;
        return CommandResult::success();
    }
    if (command.vehicle.isSome()) {
        Vehicle* const vehicle = ownVehicle(state, empire, command.vehicle);
        if (vehicle == nullptr) return CommandResult::refused("Not your vehicle");
        vehicle->minister = on;
        return CommandResult::success();
    }
    // The planet is the last resort and has no test of its own for being set; a lookup that finds
    // no colony is what refuses the command.
    Colony* const colony = ownColonyOn(state, empire, command.planet);
    if (colony == nullptr) return CommandResult::refused("Not your planet");
    colony->minister = on;
    return CommandResult::success();
}

}  // namespace vastrel::game::detail
