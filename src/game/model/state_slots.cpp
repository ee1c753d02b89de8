// The slot numbers that space objects and vehicles share, and the orders
// built on them.

#include "game/model/game_state.h"
#include "game/model/slot_order.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <tuple>

namespace vastrel::game {

std::int32_t GameState::freeSlot() const {
    // n holders leave a free slot among 0 to n: mark those taken, no sort.
    // Every new vehicle asks, so this stays linear in the holders.
    // A byte a mark rather than a bit, and memchr for the first free one:
    // a state of thousands of vehicles asks once for each vehicle it adds.
    std::size_t const holders = vehicles.size() + galaxy.objects.size();
    std::vector<std::uint8_t> taken(holders + 1, 0);
    auto const mark = [&taken, holders](std::int32_t slot) {
        if (static_cast<std::uint32_t>(slot) <= holders) taken[static_cast<std::size_t>(slot)] = 1;
    };
    for (Vehicle const& vehicle : vehicles) {
        mark(vehicle.slot);
    }
    for (System const& system : galaxy.systems) {
        for (ObjectId const id : system.objects) {
            if (Object const* object = findObject(id)) {
                mark(object->slot);
            }
        }
    }
    // The last mark stays 0: n holders cannot take all n + 1 slots.
    void const* const free = std::memchr(taken.data(), 0, taken.size());
    return static_cast<std::int32_t>(static_cast<std::uint8_t const*>(free) - taken.data());
}

std::vector<SlotEntry> GameState::slotTable() const {
    std::vector<SlotEntry> table;
    for (System const& system : galaxy.systems) {
        for (ObjectId const id : system.objects) {
            if (Object const* object = findObject(id)) {
                table.push_back(SlotEntry{id, VehicleId::none(), object->slot});
            }
        }
    }
    for (Vehicle const& vehicle : vehicles) {
        table.push_back(SlotEntry{ObjectId::none(), vehicle.id, vehicle.slot});
    }
    auto const key = [](SlotEntry const& entry) {
        return std::tuple{static_cast<std::uint32_t>(entry.slot), entry.object.isNone() ? 1 : 0, entry.object,
                          entry.vehicle};
    };
    auto const before = [&key](SlotEntry const& a, SlotEntry const& b) { return key(a) < key(b); };
    // Slots are mostly handed out in the order the records are listed, so
    // the table often comes sorted already: a look costs far less than the
    // sort. Entries with equal keys are equal, so either way the table is
    // the same.
    if (!std::is_sorted(table.begin(), table.end(), before)) std::sort(table.begin(), table.end(), before);
    return table;
}

std::vector<VehicleId> GameState::vehiclesBySlot() const {
    std::vector<Vehicle const*> sorted;
    sorted.reserve(vehicles.size());
    for (Vehicle const& vehicle : vehicles) {
        sorted.push_back(&vehicle);
    }
    std::sort(sorted.begin(), sorted.end(),
              [](Vehicle const* a, Vehicle const* b) { return lowerSlotThenId(*a, *b); });
    std::vector<VehicleId> ids;
    ids.reserve(sorted.size());
    for (Vehicle const* vehicle : sorted) {
        ids.push_back(vehicle->id);
    }
    return ids;
}

}  // namespace vastrel::game
