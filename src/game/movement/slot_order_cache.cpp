#include "game/movement/slot_order_cache.h"

namespace vastrel::game::movement {

bool SlotOrderCache::sameKeys(GameState const& state, std::vector<Key>& keys) {
    std::size_t at = 0;
    bool same = true;
    auto put = [&](Key const key) {
        if (at < keys.size()) {
            if (same && keys[at] != key) same = false;
            keys[at] = key;
        } else {
            same = false;
            keys.push_back(key);
        }
        ++at;
    };
    // The count first, so that a vehicle's key never passes for an object's.
    put(Key{static_cast<std::int32_t>(state.vehicles.size()), 0});
    for (Vehicle const& vehicle : state.vehicles) put(Key{vehicle.id.value, vehicle.slot});
    for (System const& system : state.galaxy.systems) {
        for (ObjectId const id : system.objects) {
            if (Object const* const object = state.findObject(id)) put(Key{id.value, object->slot});
        }
    }
    if (at != keys.size()) {
        same = false;
        keys.resize(at);
    }
    return same;
}

void SlotOrderCache::refresh(GameState const& state) {
    if (sameKeys(state, keys_) && taken_) return;
    table_ = state.slotTable();
    vehicles_ = state.vehiclesBySlot();
    taken_ = true;
}

}  // namespace vastrel::game::movement
