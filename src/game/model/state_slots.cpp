// The slot numbers that space objects and vehicles share, and the orders
// built on them.

#include "game/model/game_state.h"
#include "game/model/slot_order.h"

#include <algorithm>
#include <cstdint>
#include <tuple>

namespace vastrel::game {

std::int32_t GameState::freeSlot() const {
    // n holders leave a free slot among 0 to n: mark those taken, no sort.
    // Every new vehicle asks, so this stays linear in the holders.
    std::size_t const holders = vehicles.size() + galaxy.objects.size();
    std::vector<bool> taken(holders + 1, false);
    auto const mark = [&taken, holders](std::int32_t slot) {
        if (slot >= 0 && static_cast<std::size_t>(slot) <= holders) taken[static_cast<std::size_t>(slot)] = true;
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
    auto const free = std::find(taken.begin(), taken.end(), false);
    return static_cast<std::int32_t>(free - taken.begin());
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
    std::sort(table.begin(), table.end(), [&key](SlotEntry const& a, SlotEntry const& b) { return key(a) < key(b); });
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
