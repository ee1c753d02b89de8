// Whether an empire detects a vehicle or a planet, or at least sees the
// planet: the system must be in its sight, and its sensor group's levels
// there must reach the thing's obscuration in some kind.

#include "game/rules/rules.h"

#include <algorithm>

namespace vastrel::game {
namespace {

enum class Gate { No, Yes, Look };

// What seesPlanet and detectsPlanet share before they compare levels.
Gate planetGate(Rules const& rules, GameState const& state, EmpireId empire, Object const* object) {
    if (state.findEmpire(empire) == nullptr || object == nullptr) return Gate::No;
    System const* const system = state.findSystem(object->system);
    if (system == nullptr || std::find(system->objects.begin(), system->objects.end(), object->id) == system->objects.end())
        return Gate::No;
    if (Colony const* const colony = state.findColony(object->id); colony != nullptr && colony->owner == empire)
        return Gate::Yes;
    return rules.systemInSight(state, empire, object->system) ? Gate::Look : Gate::No;
}

}  // namespace

bool Rules::detectsVehicle(GameState const& state, EmpireId empire, VehicleId id) const {
    Vehicle const* const vehicle = state.findVehicle(id);
    if (vehicle == nullptr || !vehicle->isAlive() || state.findEmpire(empire) == nullptr) return false;
    if (vehicle->owner == empire) return true;
    if (!systemInSight(state, empire, vehicle->location.system)) return false;
    return sensorLevelsAt(state, empire, vehicle->location.system).detects(vehicleObscuration(state, *vehicle));
}

bool Rules::seesPlanet(GameState const& state, EmpireId empire, ObjectId id) const {
    Object const* const object = state.findObject(id);
    Gate const gate = planetGate(*this, state, empire, object);
    if (gate != Gate::Look) return gate == Gate::Yes;
    SensorLevels const obscuration = planetObscuration(state, *object);
    // Ordinary planets of a system in sight are charted without a sensor.
    if (obscuration[SensorType::EmActive] < 2) return true;
    SensorLevels sensors = sensorLevelsAt(state, empire, object->system);
    sensors[SensorType::EmActive] = std::max(sensors[SensorType::EmActive], 1);
    return sensors.detects(obscuration);
}

bool Rules::detectsPlanet(GameState const& state, EmpireId empire, ObjectId id) const {
    Object const* const object = state.findObject(id);
    Gate const gate = planetGate(*this, state, empire, object);
    if (gate != Gate::Look) return gate == Gate::Yes;
    return sensorLevelsAt(state, empire, object->system).detects(planetObscuration(state, *object));
}

}  // namespace vastrel::game
