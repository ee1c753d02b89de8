#include "game/movement/slot_order_cache.h"

namespace vastrel::game::movement {

namespace {

// Writes keys over the last ones, noting whether any differed. Most days
// none does, so the common case is one comparison per key.
class KeyWriter {
public:
    using Key = std::pair<std::int32_t, std::int32_t>;

    explicit KeyWriter(std::vector<Key>& keys) noexcept : keys_(keys), data_(keys.data()), size_(keys.size()) {}

    [[gnu::always_inline]] void put(Key const key) {
        if (at_ < size_) {
            if (data_[at_] != key) {
                same_ = false;
                data_[at_] = key;
            }
        } else {
            same_ = false;
            keys_.push_back(key);
            data_ = keys_.data();
            size_ = keys_.size();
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
    Key* data_;  // the keys' own, kept apart so that the common case reads no vector
    std::size_t size_;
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
    places_.clear();
    places_.reserve(vehicles_.size());
    ranks_.assign(vehicles_.size(), 0);
    for (VehicleId const id : vehicles_) {
        auto const place = static_cast<std::size_t>(state.findVehicle(id) - state.vehicles.data());
        ranks_[place] = static_cast<std::uint32_t>(places_.size());
        places_.push_back(place);
    }
    taken_ = true;
}

}  // namespace vastrel::game::movement
