// The state check's steps over the vehicles, the shared slots, the fleets
// and the diplomatic messages.

#include "core/format.h"
#include "game/model/cargo_kinds.h"
#include "game/codec/validation_checks.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

namespace vastrel::game::validation {

namespace {

// The vehicle check's parts as plain answers, for the screen, which asks
// them of every vehicle of a decode. Their lists hold a few elements each,
// so they are walked to the end with the answers joined without a branch:
// a walk that stops early, or the library's unrolled one, mispredicts on
// nearly every vehicle.
//
// The counts are held in 32 bits, cut at the largest value (LinkCounts),
// which is none taken unsigned: none is below no count then, so that a
// link that must name something is one comparison, and one that may be
// none, stepped from none to 0, one addition more.
[[gnu::always_inline]] inline bool below(std::int32_t value, std::uint32_t count) noexcept {
    return static_cast<std::uint32_t>(value) < count;
}
template <typename Tag>
[[gnu::always_inline]] inline bool below(Id<Tag> id, std::uint32_t count) noexcept {
    return below(id.value, count);
}
[[gnu::always_inline]] inline bool noneOrBelow(std::int32_t value, std::uint32_t count) noexcept {
    return static_cast<std::uint32_t>(value) + 1U <= count;
}
template <typename Tag>
[[gnu::always_inline]] inline bool noneOrBelow(Id<Tag> id, std::uint32_t count) noexcept {
    return noneOrBelow(id.value, count);
}

// The counts a vehicle's links are judged against. A screen takes them once
// for a batch of vehicles: taken from the state for each, they would be
// loaded again after every answer stored, which may alias them.
struct LinkCounts {
    explicit LinkCounts(GameState const& state) noexcept
        : empires(cut(state.empires.size())),
          designs(cut(state.designs.size())),
          systems(cut(state.galaxy.systems.size())),
          objects(cut(state.galaxy.objects.size())) {}
    // Any count above the largest 32-bit value passes every value but
    // none, as the largest value itself does.
    static std::uint32_t cut(std::size_t count) noexcept {
        return static_cast<std::uint32_t>(std::min<std::size_t>(count, std::numeric_limits<std::uint32_t>::max()));
    }
    std::uint32_t empires;
    std::uint32_t designs;
    std::uint32_t systems;
    std::uint32_t objects;
};

// A known owner and design, in a system of the galaxy.
[[gnu::always_inline]] inline bool ownerDesignAndPlaceHold(Vehicle const& vehicle, LinkCounts const& counts) {
    return below(vehicle.owner, counts.empires) & below(vehicle.design, counts.designs) &
           below(vehicle.location.system, counts.systems) & (vehicle.location.sector.x <= kSectorMax) &
           (vehicle.location.sector.y <= kSectorMax);
}

[[gnu::always_inline]] inline bool orderExists(Order const& order, LinkCounts const& counts) {
    return (order.kind < kOrderKindCount) & (order.cargo <= kCargoWeaponPlatforms) &
           noneOrBelow(order.location.system, counts.systems) & noneOrBelow(order.object, counts.objects) &
           noneOrBelow(order.design, counts.designs);
}

// What the orders and the cargo name exists.
[[gnu::always_inline]] inline bool ordersAndCargoHold(Vehicle const& vehicle, LinkCounts const& counts) {
    bool holds = true;
    for (Order const& order : vehicle.orders) holds &= orderExists(order, counts);
    for (PopulationGroup const& group : vehicle.cargo.population) holds &= below(group.race, counts.empires);
    for (UnitStack const& stack : vehicle.cargo.units) holds &= below(stack.design, counts.designs);
    return holds;
}

// A unit group's stacks: each of a known design and one unit at least, the
// first of the group's own design, two at least, and as many units in all
// as the group counts.
[[gnu::always_inline]] inline bool stacksExist(Vehicle const& vehicle, LinkCounts const& counts) {
    bool exist = true;
    for (UnitStack const& stack : vehicle.stacks) {
        exist &= below(stack.design, counts.designs) & (stack.count >= 1);
    }
    return exist;
}
[[gnu::always_inline]] inline bool stacksHold(Vehicle const& vehicle, LinkCounts const& counts) {
    if (vehicle.stacks.empty() || vehicle.count <= 0) return true;
    // One walk adds the units and asks stacksExist's question of each.
    std::int64_t total = 0;
    bool exist = true;
    for (UnitStack const& stack : vehicle.stacks) {
        total += stack.count;
        exist &= below(stack.design, counts.designs) & (stack.count >= 1);
    }
    return exist & (vehicle.stacks.size() >= 2) & (vehicle.stacks.front().design == vehicle.design) &
           (total == vehicle.count);
}

std::string checkStacks(Vehicle const& vehicle, GameState const& state) {
    LinkCounts const counts(state);
    if (stacksHold(vehicle, counts)) {
        return {};
    }
    std::uint32_t const v = shown(vehicle.id);
    if (!stacksExist(vehicle, counts)) {
        return core::format("unit group {} holds a wrong stack", v);
    }
    return core::format("unit group {} does not match its stacks", v);
}

bool idBelowNext(Vehicle const& vehicle, GameState const& state) {
    return !vehicle.id.isNone() && shown(vehicle.id) < shown(state.next_vehicle_id);
}

// The engine makes vehicles undamaged with an empty list; once damaged,
// the list holds one entry per entry of the design.
[[gnu::always_inline]] inline bool damageHolds(Vehicle const& vehicle, std::size_t parts) {
    return vehicle.component_damage.empty() | (vehicle.component_damage.size() == parts);
}

// Everything checked of a vehicle but its id, which comes first.
std::string checkVehicleAfterId(Vehicle const& vehicle, GameState const& state, DataSetSizes const* dataSet) {
    std::uint32_t const v = shown(vehicle.id);
    LinkCounts const counts(state);
    if (!ownerDesignAndPlaceHold(vehicle, counts)) {
        return core::format("vehicle {} has a wrong owner, design or place", v);
    }
    std::size_t const parts = state.designs[static_cast<std::size_t>(vehicle.design)].entries.size();
    if (!damageHolds(vehicle, parts)) {
        return core::format("vehicle {} has damage for {} parts; its design has {}", v,
                            vehicle.component_damage.size(), parts);
    }
    if (!ordersAndCargoHold(vehicle, counts) || !queueItemsExist(vehicle.queue.items, state, dataSet)) {
        return core::format("vehicle {} refers to missing things", v);
    }
    return checkStacks(vehicle, state);
}

// Whether checkVehicleAfterId finds nothing without a data set, the
// designs' entry counts taken from `designParts` (one per design);
// `queuesFacilities` is set when the vehicle queues an item other than a
// vehicle.
[[gnu::always_inline]] inline bool vehicleHoldsAfterId(Vehicle const& vehicle, LinkCounts const& counts,
                                                       std::size_t const* designParts, bool& queuesFacilities) {
    bool const placed = ownerDesignAndPlaceHold(vehicle, counts);
    // A design beyond the list has no entries to count; the answer is no
    // anyway.
    std::size_t const parts = placed ? designParts[static_cast<std::size_t>(vehicle.design)] : 0;
    // queueItemsExist without a data set, which passes every facility.
    bool itemsHold = true;
    bool facilities = false;
    for (QueueItem const& item : vehicle.queue.items) {
        bool const ofVehicle = item.kind == kQueueItemVehicle;
        itemsHold &= !ofVehicle | below(item.design, counts.designs);
        facilities |= !ofVehicle;
    }
    queuesFacilities |= facilities;
    return placed & damageHolds(vehicle, parts) & ordersAndCargoHold(vehicle, counts) & itemsHold &
           stacksHold(vehicle, counts);
}

std::string checkVehicle(Vehicle const& vehicle, GameState const& state, DataSetSizes const* dataSet) {
    if (!idBelowNext(vehicle, state)) {
        return core::format("vehicle {} has an id beyond the next free one", shown(vehicle.id));
    }
    return checkVehicleAfterId(vehicle, state, dataSet);
}

// Whether the ids ascend and lie below the next free one: all that is left
// of the vehicles' checks once a screen passed every vehicle. A screen that
// looked at every vehicle knows it without a walk.
bool idsHold(GameState const& state, VehicleScreen const& screen) {
    if (screen.screened == state.vehicles.size()) {
        // Ids that ascend have the last as their largest.
        return screen.ids_ascend && (state.vehicles.empty() || shown(screen.last_id) < shown(state.next_vehicle_id));
    }
    for (std::size_t i = 0; i < state.vehicles.size(); ++i) {
        Vehicle const& vehicle = state.vehicles[i];
        if ((i > 0 && !(state.vehicles[i - 1].id < vehicle.id)) || !idBelowNext(vehicle, state)) return false;
    }
    return true;
}

}  // namespace

std::string checkVehicles(GameState const& state, DataSetSizes const* dataSet, VehicleScreen const* screen) {
    // A problem the screen saw, or one of the ids, is found and told by the
    // whole walk, so that the first is told as always.
    if (screen != nullptr && screen->passed && (dataSet == nullptr || !screen->queuesFacilities) &&
        idsHold(state, *screen)) {
        return {};
    }
    for (std::size_t i = 0; i < state.vehicles.size(); ++i) {
        Vehicle const& vehicle = state.vehicles[i];
        if (i > 0 && !(state.vehicles[i - 1].id < vehicle.id)) {
            return "vehicles are not sorted by id";
        }
        std::string problem = checkVehicle(vehicle, state, dataSet);
        if (!problem.empty()) {
            return problem;
        }
    }
    return {};
}

}  // namespace vastrel::game::validation

namespace vastrel::game {

namespace {

void screenRun(VehicleScreen& screen, GameState const& state, Vehicle const* first, Vehicle const* last) {
    // The designs are all read before the first vehicle. Their entry counts
    // side by side stay in the caches, where the designs themselves, long
    // behind the reading, do not.
    if (screen.design_parts.size() != state.designs.size()) {
        screen.design_parts.clear();
        screen.design_parts.reserve(state.designs.size());
        for (Design const& design : state.designs) screen.design_parts.push_back(design.entries.size());
    }
    // What the batch learns is kept in locals and stored once, so that the
    // counts and the answers stay in registers from one vehicle to the next.
    validation::LinkCounts const counts(state);
    std::size_t const* const parts = screen.design_parts.data();
    bool passed = screen.passed;
    bool queuesFacilities = screen.queuesFacilities;
    bool idsAscend = screen.ids_ascend;
    VehicleId lastId = screen.last_id;
    std::size_t longestName = screen.longest_name;
    // The least id, as stored, the next vehicle may have: any at the first,
    // one above the last one's after it.
    std::uint64_t leastId = screen.screened > 0 ? std::uint64_t{validation::shown(lastId)} + 1 : 0;
    std::size_t const screened = screen.screened + static_cast<std::size_t>(last - first);
    for (; first != last; ++first) {
        Vehicle const& vehicle = *first;
        // Without a data set a facility item always passes; whether one is
        // queued at all says whether a check with a data set must look again.
        passed &= validation::vehicleHoldsAfterId(vehicle, counts, parts, queuesFacilities);
        // The ids: ascending from the first, none never.
        std::uint32_t const id = validation::shown(vehicle.id);
        idsAscend &= (id >= leastId) & !vehicle.id.isNone();
        lastId = vehicle.id;
        leastId = std::uint64_t{id} + 1;
        longestName = std::max(longestName, vehicle.name.size());
    }
    screen.longest_name = longestName;
    screen.passed = passed;
    screen.queuesFacilities = queuesFacilities;
    screen.ids_ascend = idsAscend;
    screen.last_id = lastId;
    screen.screened = screened;
}

}  // namespace

void screenVehicle(VehicleScreen& screen, GameState const& state, Vehicle const& vehicle) {
    screenRun(screen, state, &vehicle, &vehicle + 1);
}

void screenVehicles(VehicleScreen& screen, GameState const& state, std::size_t begin, std::size_t end) {
    if (begin < end) screenRun(screen, state, state.vehicles.data() + begin, state.vehicles.data() + end);
}

}  // namespace vastrel::game

namespace vastrel::game::validation {

// The smallest slot, as shown, that two holders (the objects the systems
// list and the vehicles) share: the first twin of the sorted slot table,
// found without building and sorting it. Holders number their slots from 0,
// so nearly every slot falls below their count and is counted in place; the
// few above it, which only a damaged state holds, are sorted on their own.
// A twin below the count is smaller than any above it.
std::string checkSlots(GameState const& state) {
    std::size_t holders = state.vehicles.size();
    for (System const& system : state.galaxy.systems) holders += system.objects.size();
    std::vector<std::uint8_t> holding(holders, 0);  // 1 once held
    std::vector<std::uint32_t> beyond;
    // The smallest slot below the count held twice, kept as the slots are
    // held, so that the table is not searched for it afterwards.
    std::size_t twinBelow = holders;
    auto const hold = [&](std::int32_t slot) __attribute__((always_inline)) {
        std::uint32_t const at = shown(slot);
        if (at >= holders) {
            beyond.push_back(at);
        } else {
            if (holding[at] != 0) twinBelow = std::min<std::size_t>(twinBelow, at);
            holding[at] = 1;
        }
    };
    // The objects are looked up here, as findObject does, without a call
    // for each.
    std::vector<Object> const& objects = state.galaxy.objects.list();
    for (System const& system : state.galaxy.systems) {
        for (ObjectId const id : system.objects) {
            if (id.value >= 0 && static_cast<std::size_t>(id.value) < objects.size()) {
                hold(objects[static_cast<std::size_t>(id.value)].slot);
            }
        }
    }
    for (Vehicle const& vehicle : state.vehicles) hold(vehicle.slot);
    if (twinBelow < holders) {
        return core::format("two objects hold slot {}", twinBelow);
    }
    std::sort(beyond.begin(), beyond.end());
    auto const twin = std::adjacent_find(beyond.begin(), beyond.end());
    if (twin != beyond.end()) {
        return core::format("two objects hold slot {}", *twin);
    }
    return {};
}

std::string checkFleets(GameState const& state) {
    for (std::size_t i = 0; i < state.fleets.size(); ++i) {
        Fleet const& fleet = state.fleets[i];
        if (i > 0 && !(state.fleets[i - 1].id < fleet.id)) {
            return "fleets are not sorted by id";
        }
        std::uint32_t const f = shown(fleet.id);
        if (fleet.id.isNone() || f >= shown(state.next_fleet_id)) {
            return core::format("fleet {} has an id beyond the next free one", f);
        }
        if (!isBelow(fleet.owner, state.empires.size()) || !isInGalaxy(fleet.location, state)) {
            return core::format("fleet {} has a wrong owner or place", f);
        }
    }
    return {};
}

std::string checkMessages(GameState const& state, DataSetSizes const* dataSet) {
    std::size_t const empireCount = state.empires.size();
    for (Message const& message : state.messages) {
        if (!isNoneOrBelow(message.from_empire, empireCount) || !isNoneOrBelow(message.to_empire, empireCount) ||
            !isNoneOrBelow(message.third_empire, empireCount)) {
            return "a diplomatic message names a missing empire";
        }
    }
    if (dataSet == nullptr) {
        return {};
    }
    // An accepted gift of technology raises the receiver's level in the area
    // the item names.
    auto const techExists = [&](PackageItem const& item) { return isNoneOrBelow(item.tech, dataSet->tech_areas); };
    for (Message const& message : state.messages) {
        if (!std::all_of(message.offer.begin(), message.offer.end(), techExists) ||
            !std::all_of(message.request.begin(), message.request.end(), techExists)) {
            return "a diplomatic message names a missing tech area";
        }
    }
    return {};
}

}  // namespace vastrel::game::validation
