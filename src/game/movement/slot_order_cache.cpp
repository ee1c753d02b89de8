#include "game/movement/slot_order_cache.h"

#include <algorithm>

namespace vastrel::game::movement {

bool SlotOrderCache::refresh(GameState const& state) {
    VehicleKeys keys = vehicleKeys(state);
    for (Vehicle const& vehicle : state.vehicles) keys.put(vehicle);
    return refresh(state, keys);
}

bool SlotOrderCache::refresh(GameState const& state, VehicleKeys& keys) {
    if (keys.writer_.finish() && taken_) return false;
    remake(state);
    return true;
}

void SlotOrderCache::remake(GameState const& state) {
    table_ = state.slotTable();
    // The table orders vehicles as vehiclesBySlot does, by slot and then by
    // id (both unsigned), so they are taken from it rather than sorted once
    // more. A vehicle without an id would pass for an object there: then
    // the list is sorted on its own.
    bool const allIds =
        std::none_of(state.vehicles.begin(), state.vehicles.end(), [](Vehicle const& v) { return v.id.isNone(); });
    vehicles_.clear();
    if (allIds) {
        vehicles_.reserve(state.vehicles.size());
        for (SlotEntry const& entry : table_) {
            if (entry.vehicle.isSome()) vehicles_.push_back(entry.vehicle);
        }
    }
    ranksExact_ = allIds && vehicles_.size() == state.vehicles.size();
    if (!ranksExact_) vehicles_ = state.vehiclesBySlot();
    places_.clear();
    places_.reserve(vehicles_.size());
    ranks_.assign(vehicles_.size(), 0);
    for (VehicleId const id : vehicles_) {
        auto const place = static_cast<std::size_t>(state.findVehicle(id) - state.vehicles.data());
        ranks_[place] = static_cast<std::uint32_t>(places_.size());
        places_.push_back(place);
    }
    // Ids given twice share a place, and the rank of one is lost.
    for (std::size_t rank = 0; ranksExact_ && rank < places_.size(); ++rank) {
        ranksExact_ = ranks_[places_[rank]] == rank;
    }
    taken_ = true;
}

}  // namespace vastrel::game::movement
