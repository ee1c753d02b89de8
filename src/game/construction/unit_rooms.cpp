// The cargo rooms of a sector that new units fill.

#include "game/construction/unit_rooms.h"
#include "game/numbers/saturating.h"
#include "game/queries/vehicle_queries.h"
#include "game/rules/rules.h"
#include "game/turn/turn_vehicles.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <optional>
#include <tuple>

namespace vastrel::game::construction {
namespace {

// The order of the game's slot table: by slot, a space object before a
// vehicle, then by id.
struct SlotKey {
    std::uint32_t slot = 0;
    int vehicle = 0;
    std::int32_t id = 0;

    friend bool operator<(SlotKey const& a, SlotKey const& b) {
        return std::tie(a.slot, a.vehicle, a.id) < std::tie(b.slot, b.vehicle, b.id);
    }
};

struct SlottedRoom {
    SlotKey key;
    CargoRoom room;
};

CargoRoom colonyRoom(Rules const& rules, GameState const& state, Colony& colony) {
    return CargoRoom{&colony.cargo,
                     saturatingSubtract(rules.colonyCargoCapacity(state, colony), rules.cargoUsed(state, colony.cargo))};
}

CargoRoom vehicleRoom(Rules const& rules, GameState const& state, Vehicle& vehicle) {
    return CargoRoom{&vehicle.cargo, saturatingSubtract(std::int64_t{rules.cargoCapacity(state, vehicle)},
                                                        rules.cargoUsed(state, vehicle.cargo))};
}

// The builder's own cargo, when the builder is there.
std::optional<CargoRoom> ownRoom(Rules const& rules, GameState& state, Builder const& builder) {
    if (builder.target.isColony()) {
        if (Colony* const own = state.findColony(builder.target.planet)) return colonyRoom(rules, state, *own);
    } else if (Vehicle* const own = state.findVehicle(builder.target.vehicle)) {
        return vehicleRoom(rules, state, *own);
    }
    return std::nullopt;
}

// The builder's own room (when it is there), then the others.
std::vector<CargoRoom> roomsAfter(Rules const& rules, GameState& state, EmpireId empire, Builder const& builder,
                                  std::optional<CargoRoom> const& own) {
    std::vector<CargoRoom> rooms;
    if (own) rooms.push_back(*own);

    std::vector<SlottedRoom> others;
    for (ObjectId const planet : state.planetsAt(builder.location)) {
        Colony* const colony = state.findColony(planet);
        if (colony == nullptr || colony->owner != empire) continue;
        if (builder.target.isColony() && planet == builder.target.planet) continue;
        Object const* const object = state.findObject(planet);
        others.push_back({SlotKey{static_cast<std::uint32_t>(object->slot), 0, planet.value},
                          colonyRoom(rules, state, *colony)});
    }
    auto const take = [&](Vehicle& vehicle) {
        if (vehicle.owner != empire || vehicle.location != builder.location || vehicle.count <= 0) return;
        if (!builder.target.isColony() && vehicle.id == builder.target.vehicle) return;
        if (!isShipOrBase(rules.vehicleType(state, vehicle))) return;
        others.push_back({SlotKey{static_cast<std::uint32_t>(vehicle.slot), 1, vehicle.id.value},
                          vehicleRoom(rules, state, vehicle)});
    };
    // Only the vehicles of the builder's system can stand in its sector; the
    // rooms are put in slot order below, whatever order they are found in.
    std::shared_ptr<SystemVehicles const> const places = keptVehiclePlaces(state);
    if (places->covers(state, builder.location.system)) {
        for (std::uint32_t const position : places->positionsIn(builder.location.system)) take(state.vehicles[position]);
    } else {
        for (Vehicle& vehicle : state.vehicles) take(vehicle);
    }
    std::sort(others.begin(), others.end(),
              [](SlottedRoom const& a, SlottedRoom const& b) { return a.key < b.key; });
    for (SlottedRoom const& other : others) rooms.push_back(other.room);
    return rooms;
}

}  // namespace

std::vector<CargoRoom> unitRooms(Rules const& rules, GameState& state, EmpireId empire, Builder const& builder) {
    return roomsAfter(rules, state, empire, builder, ownRoom(rules, state, builder));
}

std::vector<CargoRoom> unitRoomsFor(Rules const& rules, GameState& state, EmpireId empire, Builder const& builder,
                                    std::int32_t units, std::int64_t size) {
    // Each unit goes to the first room with space for it: while the
    // builder's own has space for every unit, all of them go there.
    std::optional<CargoRoom> const own = ownRoom(rules, state, builder);
    if (own && size > 0 && units >= 0 && own->free >= 0 && units <= own->free / size) return {*own};
    return roomsAfter(rules, state, empire, builder, own);
}

bool stowUnit(std::vector<CargoRoom>& rooms, std::int32_t design, std::int64_t size) {
    auto const room =
        std::find_if(rooms.begin(), rooms.end(), [size](CargoRoom const& each) { return each.free >= size; });
    if (room == rooms.end()) return false;
    room->free -= size;
    UnitStacks& units = room->cargo->units;
    auto const stack =
        std::find_if(units.begin(), units.end(), [design](UnitStack const& each) { return each.design == design; });
    if (stack != units.end() && stack->count < std::numeric_limits<std::int32_t>::max()) {
        ++stack->count;
    } else {
        units.push_back(UnitStack{design, 1});
    }
    return true;
}

}  // namespace vastrel::game::construction
