// Whether a system's output reaches its empire (a spaceport) and whether a
// colony can produce at all (no blockade).

#include "game/economy/system_colonies.h"
#include "game/queries/system_vehicles.h"
#include "game/queries/vehicle_queries.h"
#include "game/rules/rules.h"

#include <algorithm>

namespace vastrel::game {
namespace {

// The cloaked vehicle is among the foreign vehicles the empire has in view.
bool inViewOf(GameState const& state, EmpireId empire, VehicleId vehicle) {
    // An empire that cannot be found has nothing in view, so a cloaked vehicle does not count
    // against it.
    Empire const* const watcher = state.findEmpire(empire);
    return watcher != nullptr && watcher->knowledge.hasVehicleInView(vehicle);
}

}  // namespace

bool Rules::hasSpaceport(GameState const& state, EmpireId empire, SystemId system) const {
    // The trait frees the empire from needing a port, so it answers true even for a system where
    // the empire has no colony.
    if (Empire const* const owner = state.findEmpire(empire); owner != nullptr && hasTrait(owner->race, "No Spaceports"))
        return true;
    // The visit ends at the first facility with the ability; how many there are makes no
    // difference.
    return economy::anyEmpireColonyIn(state, empire, system, [this](Colony const& colony) {
        for (std::int32_t const facility : colony.facilities)
            if (hasAbility(abilitiesOfFacility(static_cast<std::uint32_t>(facility)), AbilityType::Spaceport))
                return true;
        return false;
    });
}

bool Rules::isBlockaded(GameState const& state, Colony const& colony, SystemVehicles const* vehicles) const {
    Object const* const planet = state.findObject(colony.planet);
    // Without a planet there is no place to look around, so the colony counts as not blockaded.
    if (planet == nullptr) return false;
    Location const here = planet->location();
    bool const guarded = anyVehicleIn(state, vehicles, here.system, [&](Vehicle const& vehicle) {
        // The whole location is compared, so a hostile ship elsewhere in the system does not
        // blockade. The type lookup stands last, after the cheaper tests have dropped most
        // candidates.
        if (vehicle.location != here || vehicle.count <= 0 || !state.hostile(colony.owner, vehicle.owner) ||
            vehicle.status == kVehicleMothballed || !isShipOrBase(vehicleType(state, vehicle)))
            return false;
        // A cloaked ship blockades only when the colony's owner has it in view; with any other
        // status left here it does so unseen.
        return vehicle.status != kVehicleCloaked || inViewOf(state, colony.owner, vehicle.id);
    });
    if (guarded) return true;
    // Ships are not required: a hostile empire's colony on another planet at the same location
    // blockades too. The owner test passes over the colony itself.
    for (ObjectId const other : state.planetsAt(here)) {
        Colony const* const neighbour = state.findColony(other);
        if (neighbour != nullptr && neighbour->owner != colony.owner && state.hostile(colony.owner, neighbour->owner))
            return true;
    }
    return false;
}

}  // namespace vastrel::game
