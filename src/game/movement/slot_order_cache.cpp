#include "game/movement/slot_order_cache.h"

namespace vastrel::game::movement {

namespace {

// Writes keys over the last ones, noting whether any differed. Most days
// none does, so the common case is one comparison per key.
class KeyWriter {
public:
    using Key = std::pair<std::int32_t, std::int32_t>;

    explicit KeyWriter(std::vector<Key>& keys) noexcept : keys_(keys) {}

    [[gnu::always_inline]] void put(Key const key) {
        if (at_ < keys_.size()) {
            if (keys_[at_] != key) {
                same_ = false;
                keys_[at_] = key;
            }
        } else {
            same_ = false;
            keys_.push_back(key);
        }
        ++at_;
    }

    // True when every key was the same and no key was left over.
    bool finish() {
        if (at_ != keys_.size()) {
            same_ = false;
            keys_.resize(at_);
        }
        return same_;
    }

private:
    std::vector<Key>& keys_;
    std::size_t at_ = 0;
    bool same_ = true;
};

}  // namespace

bool SlotOrderCache::sameKeys(GameState const& state, std::vector<Key>& keys) {
    KeyWriter writer(keys);
    // The count first, so that a vehicle's key never passes for an object's.
    writer.put(Key{static_cast<std::int32_t>(state.vehicles.size()), 0});
    for (Vehicle const& vehicle : state.vehicles) writer.put(Key{vehicle.id.value, vehicle.slot});
    for (System const& system : state.galaxy.systems) {
        for (ObjectId const id : system.objects) {
            if (Object const* const object = state.findObject(id)) writer.put(Key{id.value, object->slot});
        }
    }
    return writer.finish();
}

void SlotOrderCache::refresh(GameState const& state) {
    if (sameKeys(state, keys_) && taken_) return;
    table_ = state.slotTable();
    vehicles_ = state.vehiclesBySlot();
    taken_ = true;
}

}  // namespace vastrel::game::movement
