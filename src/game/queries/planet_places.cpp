// Where planets are and whether their colonists breathe their air.

#include "datafile/names.h"
#include "game/model/game_state.h"

namespace vastrel::game {
namespace {

bool isPlanetKind(std::uint8_t kind) noexcept { return kind == kObjectPlanet || kind == kObjectAsteroidField; }

// Whether the race of `people` (an empire of the state) breathes `air`; the
// race of an empire the state lacks breathes nothing.
bool breathes(GameState const& state, EmpireId people, std::string_view air) noexcept {
    Empire const* const empire = state.findEmpire(people);
    return empire != nullptr && datafile::sameName(empire->race.atmosphere, air);
}

}  // namespace

std::vector<ObjectId> GameState::planetsAt(Location const& location) const {
    std::vector<ObjectId> planets;
    planetsAtInto(location, planets);
    return planets;
}

void GameState::planetsAtInto(Location const& location, std::vector<ObjectId>& planets) const {
    planets.clear();
    System const* const system = findSystem(location.system);
    if (system == nullptr) return;
    // Every vehicle's step end and resupply asks this: the system's objects
    // are read off the list by index, as findObject would, without a call
    // for each.
    std::vector<Object> const& objects = galaxy.objects.list();
    for (ObjectId const id : system->objects) {
        if (id.value < 0 || static_cast<std::size_t>(id.value) >= objects.size()) continue;
        Object const& object = objects[static_cast<std::size_t>(id.value)];
        if (isPlanetKind(object.kind) && object.sector == location.sector) planets.push_back(id);
    }
}

std::int32_t GameState::objectSlot(ObjectId id) const noexcept {
    Object const* const object = findObject(id);
    return object != nullptr ? object->slot : -1;
}

Colony const* GameState::colonyOfEmpireAt(EmpireId empire, Location const& location) const {
    for (ObjectId const planet : planetsAt(location)) {
        Colony const* const colony = findColony(planet);
        if (colony != nullptr && colony->owner == empire) return colony;
    }
    return nullptr;
}

bool GameState::breathable(Colony const& colony) const noexcept {
    Object const* const planet = findObject(colony.planet);
    std::string_view const air = planet != nullptr ? std::string_view(planet->atmosphere) : std::string_view();
    if (colony.population.empty()) return breathes(*this, colony.owner, air);
    for (PopulationGroup const& group : colony.population) {
        // People of no empire (-1) need no air of their own.
        if (group.race.isSome() && !breathes(*this, group.race, air)) return false;
    }
    return true;
}

}  // namespace vastrel::game
