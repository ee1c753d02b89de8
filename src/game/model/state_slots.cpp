// The slot numbers that space objects and vehicles share, and the orders
// built on them.

#include "game/model/game_state.h"
#include "game/model/slot_order.h"

#include <algorithm>
#include <cstdint>
#include <tuple>

namespace vastrel::game {

std::int32_t GameState::freeSlot() const {
    std::vector<std::int32_t> used;
    used.reserve(vehicles.size() + galaxy.objects.size());
    for (Vehicle const& vehicle : vehicles) {
        used.push_back(vehicle.slot);
    }
    for (System const& system : galaxy.systems) {
        for (ObjectId const id : system.objects) {
            if (Object const* object = findObject(id)) {
                used.push_back(object->slot);
            }
        }
    }
    std::sort(used.begin(), used.end());
    std::int32_t candidate = 0;
    for (std::int32_t const slot : used) {
        if (slot > candidate) {
            break;
        }
        if (slot == candidate) {
            ++candidate;
        }
    }
    return candidate;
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
