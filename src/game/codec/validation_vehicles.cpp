// The state check's steps over the vehicles, the shared slots, the fleets
// and the diplomatic messages.

#include "core/format.h"
#include "game/model/cargo_kinds.h"
#include "game/codec/validation_checks.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace vastrel::game::validation {

namespace {

[[gnu::always_inline]] inline bool orderExists(Order const& order, GameState const& state) {
    return order.kind < kOrderKindCount && order.cargo <= kCargoWeaponPlatforms &&
           isNoneOrBelow(order.location.system, state.galaxy.systems.size()) &&
           isNoneOrBelow(order.object, state.galaxy.objects.size()) && isNoneOrBelow(order.design, state.designs.size());
}

[[gnu::always_inline]] inline bool cargoExists(Cargo const& cargo, GameState const& state) {
    return std::all_of(cargo.population.begin(), cargo.population.end(),
                       [&](PopulationGroup const& group) { return isBelow(group.race, state.empires.size()); }) &&
           std::all_of(cargo.units.begin(), cargo.units.end(),
                       [&](UnitStack const& stack) { return isBelow(stack.design, state.designs.size()); });
}

[[gnu::always_inline]] inline std::string checkStacks(Vehicle const& vehicle, GameState const& state) {
    if (vehicle.stacks.empty() || vehicle.count <= 0) {
        return {};
    }
    std::uint32_t const v = shown(vehicle.id);
    bool const stacksExist = std::all_of(vehicle.stacks.begin(), vehicle.stacks.end(), [&](UnitStack const& stack) {
        return isBelow(stack.design, state.designs.size()) && stack.count >= 1;
    });
    if (!stacksExist) {
        return core::format("unit group {} holds a wrong stack", v);
    }
    std::int64_t total = 0;
    for (UnitStack const& stack : vehicle.stacks) {
        total += stack.count;
    }
    if (vehicle.stacks.size() < 2 || vehicle.stacks.front().design != vehicle.design || total != vehicle.count) {
        return core::format("unit group {} does not match its stacks", v);
    }
    return {};
}

bool idBelowNext(Vehicle const& vehicle, GameState const& state) {
    return !vehicle.id.isNone() && shown(vehicle.id) < shown(state.next_vehicle_id);
}

// Everything checked of a vehicle but its id, which comes first;
// `partsOf(design)` is the number of entries of a design the state holds.
// Inlined into both of its callers, so that the screen, which runs it for
// every vehicle of a decode, makes no call on a vehicle that passes.
template <class PartsOf>
[[gnu::always_inline]] inline std::string checkVehicleAfterId(Vehicle const& vehicle, GameState const& state,
                                                              DataSetSizes const* dataSet, PartsOf const& partsOf) {
    std::uint32_t const v = shown(vehicle.id);
    if (!isBelow(vehicle.owner, state.empires.size()) || !isBelow(vehicle.design, state.designs.size()) ||
        !isInGalaxy(vehicle.location, state)) {
        return core::format("vehicle {} has a wrong owner, design or place", v);
    }
    // The engine makes vehicles undamaged with an empty list; once damaged,
    // the list holds one entry per entry of the design.
    std::size_t const parts = partsOf(static_cast<std::size_t>(vehicle.design));
    if (!vehicle.component_damage.empty() && vehicle.component_damage.size() != parts) {
        return core::format("vehicle {} has damage for {} parts; its design has {}", v,
                            vehicle.component_damage.size(), parts);
    }
    bool const ordersExist = std::all_of(vehicle.orders.begin(), vehicle.orders.end(),
                                         [&](Order const& order) { return orderExists(order, state); });
    if (!ordersExist || !cargoExists(vehicle.cargo, state) || !queueItemsExist(vehicle.queue.items, state, dataSet)) {
        return core::format("vehicle {} refers to missing things", v);
    }
    return checkStacks(vehicle, state);
}

std::string checkVehicleAfterId(Vehicle const& vehicle, GameState const& state, DataSetSizes const* dataSet) {
    return checkVehicleAfterId(vehicle, state, dataSet, [&state](std::size_t design) {
        return state.designs[design].entries.size();
    });
}

std::string checkVehicle(Vehicle const& vehicle, GameState const& state, DataSetSizes const* dataSet) {
    if (!idBelowNext(vehicle, state)) {
        return core::format("vehicle {} has an id beyond the next free one", shown(vehicle.id));
    }
    return checkVehicleAfterId(vehicle, state, dataSet);
}

// Whether the ids ascend and lie below the next free one: all that is left
// of the vehicles' checks once a screen passed every vehicle.
bool idsHold(GameState const& state) {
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
        idsHold(state)) {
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

void screenVehicle(VehicleScreen& screen, GameState const& state, Vehicle const& vehicle) {
    // The designs are all read before the first vehicle. Their entry counts
    // side by side stay in the caches, where the designs themselves, long
    // behind the reading, do not.
    if (screen.design_parts.size() != state.designs.size()) {
        screen.design_parts.clear();
        screen.design_parts.reserve(state.designs.size());
        for (Design const& design : state.designs) screen.design_parts.push_back(design.entries.size());
    }
    // Without a data set a facility item always passes; whether one is
    // queued at all says whether a check with a data set must look again.
    auto const partsOf = [&screen](std::size_t design) { return screen.design_parts[design]; };
    if (!validation::checkVehicleAfterId(vehicle, state, nullptr, partsOf).empty()) screen.passed = false;
    if (std::any_of(vehicle.queue.items.begin(), vehicle.queue.items.end(),
                    [](QueueItem const& item) { return item.kind != kQueueItemVehicle; })) {
        screen.queuesFacilities = true;
    }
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
    std::vector<std::uint8_t> holding(holders, 0);  // 0, 1, or 2 for two or more
    std::vector<std::uint32_t> beyond;
    auto const hold = [&](std::int32_t slot) {
        std::uint32_t const at = shown(slot);
        if (at >= holders) {
            beyond.push_back(at);
        } else if (holding[at] < 2) {
            ++holding[at];
        }
    };
    for (System const& system : state.galaxy.systems) {
        for (ObjectId const id : system.objects) {
            if (Object const* object = state.findObject(id)) hold(object->slot);
        }
    }
    for (Vehicle const& vehicle : state.vehicles) hold(vehicle.slot);
    auto const twinBelow = std::find(holding.begin(), holding.end(), std::uint8_t{2});
    if (twinBelow != holding.end()) {
        return core::format("two objects hold slot {}", twinBelow - holding.begin());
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
