#pragma once
// The slot table and the vehicles in slot order as the day loop takes them
// every day. Both are sorted lists of every vehicle and object, and most
// days nothing is added, removed or given another slot: the lists are sorted
// again only when the vehicles' or objects' ids or slots differ from those
// they were last sorted from.

#include "game/model/game_state.h"
#include "game/model/ids.h"

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace vastrel::game::movement {

class SlotOrderCache {
public:
    // Brings both lists up to date with the state.
    void refresh(GameState const& state);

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

private:
    using Key = std::pair<std::int32_t, std::int32_t>;  // (id, slot)

    // Rewrites `keys` from the state; true when they were the same already.
    static bool sameKeys(GameState const& state, std::vector<Key>& keys);

    bool taken_ = false;
    std::vector<Key> keys_;
    std::vector<SlotEntry> table_;
    std::vector<VehicleId> vehicles_;
    std::vector<std::size_t> places_;
    std::vector<std::uint32_t> ranks_;
};

}  // namespace vastrel::game::movement
