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

namespace {

// The table's order: by slot taken unsigned, objects before vehicles at a
// tie, then by id. Entries with equal keys are equal.
bool slotBefore(SlotEntry const& a, SlotEntry const& b) noexcept {
    auto const key = [](SlotEntry const& entry) {
        return std::tuple{static_cast<std::uint32_t>(entry.slot), entry.object.isNone() ? 1 : 0, entry.object,
                          entry.vehicle};
    };
    return key(a) < key(b);
}

// Slots are handed out from 0 up, the smallest free one first, so a game's
// slots stay below the count of its holders and are mostly held once: the
// entries are counted into place by slot in two passes, and only the few
// runs of a slot held twice are sorted. A table of slots far above its size
// (a state from outside) is sorted whole.
void sortBySlot(std::vector<SlotEntry>& table) {
    std::size_t const count = table.size();
    std::uint32_t largest = 0;
    for (SlotEntry const& entry : table) largest = std::max(largest, static_cast<std::uint32_t>(entry.slot));
    if (largest > 4 * static_cast<std::uint64_t>(count) + 64) {
        std::sort(table.begin(), table.end(), slotBefore);
        return;
    }
    std::vector<std::uint32_t> starts(std::size_t{largest} + 2, 0);
    for (SlotEntry const& entry : table) ++starts[std::size_t{static_cast<std::uint32_t>(entry.slot)} + 1];
    for (std::size_t slot = 1; slot < starts.size(); ++slot) starts[slot] += starts[slot - 1];
    std::vector<SlotEntry> sorted(count);
    for (SlotEntry const& entry : table) sorted[starts[static_cast<std::uint32_t>(entry.slot)]++] = entry;
    for (std::size_t first = 0; first < count;) {
        std::size_t end = first + 1;
        while (end < count && sorted[end].slot == sorted[first].slot) ++end;
        if (end - first > 1) std::sort(sorted.begin() + static_cast<std::ptrdiff_t>(first),
                                       sorted.begin() + static_cast<std::ptrdiff_t>(end), slotBefore);
        first = end;
    }
    table = std::move(sorted);
}

}  // namespace

std::vector<SlotEntry> GameState::slotTable() const {
    std::size_t listed = vehicles.size();
    for (System const& system : galaxy.systems) listed += system.objects.size();
    std::vector<SlotEntry> table;
    table.reserve(listed);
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
    // Slots are mostly handed out in the order the records are listed, so
    // the table often comes sorted already: a look costs far less than the
    // sort.
    if (!std::is_sorted(table.begin(), table.end(), slotBefore)) sortBySlot(table);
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
