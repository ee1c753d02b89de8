#include "game/movement/vehicle_places.h"

namespace vastrel::game::movement {

namespace {

void listIn(std::vector<std::vector<VehicleId>>& bySystem, Vehicle const& vehicle) {
    auto const system = static_cast<std::size_t>(vehicle.location.system.value);
    if (vehicle.location.system.value >= 0 && system < bySystem.size()) bySystem[system].push_back(vehicle.id);
}

}  // namespace

void VehiclePlaces::moved(VehicleId id, SystemId to) {
    if (!built_) return;
    auto const system = static_cast<std::size_t>(to.value);
    // Listed again where it went; the old list passes over it from now on.
    if (to.value >= 0 && system < bySystem_.size()) bySystem_[system].push_back(id);
}

void VehiclePlaces::bringUpToDate(GameState const& state) {
    if (built_ && bySystem_.size() == state.galaxy.systems.size()) {
        if (state.next_vehicle_id == nextId_) return;
        // Vehicles stand in id order, so the new ones are the last.
        std::size_t first = state.vehicles.size();
        while (first > 0 && state.vehicles[first - 1].id.value >= nextId_) --first;
        for (std::size_t i = first; i < state.vehicles.size(); ++i) listIn(bySystem_, state.vehicles[i]);
        nextId_ = state.next_vehicle_id;
        return;
    }
    bySystem_.resize(state.galaxy.systems.size());
    for (std::vector<VehicleId>& listed : bySystem_) listed.clear();
    for (Vehicle const& vehicle : state.vehicles) listIn(bySystem_, vehicle);
    nextId_ = state.next_vehicle_id;
    built_ = true;
}

}  // namespace vastrel::game::movement
