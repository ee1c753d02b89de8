#pragma once
// The slot table and the vehicles in slot order as the day loop takes them
// every day. Both are sorted lists of every vehicle and object, and most
// days nothing is added, removed or given another slot: the lists are sorted
// again only when the vehicles' ids or slots differ from those they were
// last sorted from. The objects are read only as the lists are sorted: the
// table's objects are those of the last sort. Only colonies act among them,
// and only on a run's first day, when its cache is new; the vehicles' order
// among themselves does not depend on the objects.

#include "game/model/game_state.h"
#include "game/model/ids.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace vastrel::game::movement {

class SlotOrderCache {
public:
    // (id, slot), the id in the low half: one comparison per key. A
    // vehicle's id and slot stand side by side at its start, so its key is
    // read in one load.
    using Key = std::uint64_t;
    [[nodiscard]] static constexpr Key keyOf(std::int32_t id, std::int32_t slot) noexcept {
        return std::uint64_t{static_cast<std::uint32_t>(id)} | std::uint64_t{static_cast<std::uint32_t>(slot)} << 32;
    }
    [[nodiscard]] static Key keyOf(Vehicle const& vehicle) noexcept {
        static_assert(offsetof(Vehicle, slot) == offsetof(Vehicle, id) + sizeof(std::int32_t));
        static_assert(sizeof(VehicleId) == sizeof(std::int32_t) && std::endian::native == std::endian::little);
        Key key;
        std::memcpy(&key, reinterpret_cast<unsigned char const*>(&vehicle) + offsetof(Vehicle, id), sizeof key);
        return key;
    }

    // Writes keys over the last ones, noting whether any differed. Most days
    // none does, so the common case is one comparison per key. A copy
    // writes on where the original stood, and may be assigned back: a pass
    // that calls out for other work keeps its own copy, whose fields stay in
    // registers, rather than go back to memory for them at every key.
    class KeyWriter {
    public:
        explicit KeyWriter(std::vector<Key>& keys) noexcept
            : keys_(&keys), data_(keys.data()), size_(keys.size()) {}

        [[gnu::always_inline]] void put(Key const key) {
            if (at_ < size_) {
                if (data_[at_] != key) {
                    same_ = false;
                    data_[at_] = key;
                }
            } else {
                same_ = false;
                keys_->push_back(key);
                data_ = keys_->data();
                size_ = keys_->size();
            }
            ++at_;
        }

        // True when every key was the same and no key was left over.
        bool finish() {
            if (at_ != keys_->size()) {
                same_ = false;
                keys_->resize(at_);
            }
            return same_;
        }

    private:
        std::vector<Key>* keys_;
        Key* data_;  // the keys' own, kept apart so that the common case reads no vector
        std::size_t size_;
        std::size_t at_ = 0;
        bool same_ = true;
    };

    // The vehicles' part of the check that refresh makes, for a pass over
    // the state's vehicles that reads them anyway: put every vehicle, in the
    // state's order, then hand the keys to refresh. Nothing may add, remove
    // or give another slot to a vehicle between the first put and refresh.
    // Copies are as KeyWriter's.
    class VehicleKeys {
    public:
        [[gnu::always_inline]] void put(Vehicle const& vehicle) { writer_.put(keyOf(vehicle)); }

    private:
        friend class SlotOrderCache;
        VehicleKeys(std::vector<Key>& keys, std::size_t count) : writer_(keys) {
            // The count first: a list of another length differs from its
            // first key on.
            writer_.put(keyOf(static_cast<std::int32_t>(count), 0));
        }
        KeyWriter writer_;
    };

    // Brings both lists up to date with the state's vehicles (the objects
    // with them when they are sorted again); true when they had to be
    // sorted again, false when they stand as they were.
    bool refresh(GameState const& state);
    // Starts the vehicles' keys of a refresh.
    [[nodiscard]] VehicleKeys vehicleKeys(GameState const& state) { return VehicleKeys(keys_, state.vehicles.size()); }
    // refresh, with every vehicle already put.
    bool refresh(GameState const& state, VehicleKeys& keys);

    // GameState::slotTable and GameState::vehiclesBySlot as of the last
    // refresh.
    [[nodiscard]] std::vector<SlotEntry> const& table() const noexcept { return table_; }
    [[nodiscard]] std::vector<VehicleId> const& vehicles() const noexcept { return vehicles_; }
    // Where each of vehicles() stands in the state's list: unchanged while
    // the ids keep their order, which refresh checks.
    [[nodiscard]] std::vector<std::size_t> const& places() const noexcept { return places_; }
    // The other way round: the place in vehicles() of each of the state's
    // vehicles, by its place in the state's list.
    [[nodiscard]] std::vector<std::uint32_t> const& ranks() const noexcept { return ranks_; }
    // vehicles() is the table's vehicles in its order, each id at one place
    // of the state's list and ranks() the way back: a pass over vehicles()
    // then meets the vehicles as a pass over the table does.
    [[nodiscard]] bool ranksExact() const noexcept { return ranksExact_; }

private:
    // Sorts both lists again.
    void remake(GameState const& state);

    bool taken_ = false;
    std::vector<Key> keys_;
    std::vector<SlotEntry> table_;
    std::vector<VehicleId> vehicles_;
    std::vector<std::size_t> places_;
    std::vector<std::uint32_t> ranks_;
    bool ranksExact_ = false;
};

}  // namespace vastrel::game::movement
