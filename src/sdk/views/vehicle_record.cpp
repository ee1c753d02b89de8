// The vehicle record of the view. What sensors show of any vehicle (place,
// size, damage, experience) is always written; its supply, movement,
// orders and cargo only for the owner; the figures that come from its
// design only when the state has that design.
#include "sdk/views/view_sections.h"

#include "game/queries/unit_stacks.h"
#include "game/queries/vehicle_queries.h"
#include "game/rules/rules.h"
#include "sdk/codec/cargo_codec.h"
#include "sdk/codec/map_writer.h"
#include "sdk/codec/order_codec.h"
#include "sdk/views/queue_forecast.h"
#include "sdk/codec/shared_records.h"
#include "sdk/views/view_writers.h"

namespace vastrel::sdk {
namespace {

// Equals the number of addValue calls in vehicleRecord, so a key added or dropped there changes
// this number too.
constexpr std::size_t kVehicleKeys = 28;

// Guards the rules queries that work from the vehicle's design: with 5 designs, ids 0 to 4 pass,
// while -1 and 5 do not.
bool designIsKnown(game::GameState const& state, std::int32_t design) noexcept {
    return design >= 0 && static_cast<std::size_t>(design) < state.designs.size();
}

}  // namespace

// Marks designs first, then writes the same 28 keys for every vehicle. A value that is hidden or
// cannot be worked out is written as null, so the shape of the record never depends on who looks.
Value vehicleRecord(SnapshotContext& context, game::Vehicle const& vehicle) {
    game::Rules const& rules = *context.rules;
    game::GameState const& state = *context.state;
    bool const own = context.owns(vehicle.owner);
    bool const known = designIsKnown(state, vehicle.design);
    bool const ownKnown = own && known;

    // Taken once and used twice, for the marks and for the "stacks" key, so the designs marked are
    // exactly those the record shows.
    game::UnitStacks const stacks = game::unitStacks(vehicle);
    for (game::UnitStack const& stack : stacks) context.markListed(stack.design);
    // A foreign vehicle's cargo and queue are written as null below. Marking their designs anyway
    // would reveal through the designs list what the record hides.
    if (own) {
        for (game::UnitStack const& stack : vehicle.cargo.units) context.markListed(stack.design);
        for (game::QueueItem const& item : vehicle.queue.items) context.markListed(item.design);
    }

    MapWriter map(kVehicleKeys);
    map.addValue("id", idValue(static_cast<std::uint32_t>(vehicle.id.value)));
    map.addValue("owner", idValue(static_cast<std::uint32_t>(vehicle.owner.value)));
    // The id is written even when the state lacks the design; -1 becomes all bits set, which
    // idValue gives as null.
    map.addValue("design", idValue(static_cast<std::uint32_t>(vehicle.design)));
    map.addValue("name", Value(vehicle.name));
    // `known` is tested before the rules are asked, so the type is looked up only for a design the
    // state holds. "structure" below follows the same pattern.
    map.addValue("type", known ? nameValue(vehicleTypeNames(), static_cast<std::size_t>(rules.vehicleType(state, vehicle)))
                               : Value());
    map.addValue("location", encodeLocation(vehicle.location));
    map.addValue("count", Value(vehicle.count));
    map.addValue("stacks", encodeUnitStacks(stacks));
    map.addValue("status", nameValue(vehicleStatusNames(), vehicle.status));
    map.addValue("built_turn", Value(static_cast<std::uint32_t>(vehicle.built_turn)));
    map.addValue("structure", known ? Value(rules.totalStructure(state, vehicle)) : Value());
    map.addValue("damage", Value(game::totalDamage(vehicle)));
    map.addValue("component_damage", intList(std::span<std::int32_t const>(vehicle.component_damage)));
    map.addValue("experience", Value(vehicle.experience));
    map.addValue("supply", own ? Value(vehicle.supply) : Value());
    // Needs both conditions: the figure is for the owner alone, and it is worked out from the
    // design.
    map.addValue("supply_capacity", ownKnown ? Value(rules.supplyStorage(state, vehicle)) : Value());
    map.addValue("unlimited_supply", ownKnown ? Value(rules.unlimitedSupply(state, vehicle)) : Value());
    map.addValue("movement", own ? Value(vehicle.movement) : Value());
    map.addValue("max_movement", ownKnown ? Value(rules.vehicleSpeed(state, vehicle)) : Value());
    map.addValue("orders", own ? encodeOrderList(vehicle.orders) : Value());
    map.addValue("repeat_orders", own ? Value(vehicle.repeat_orders != 0) : Value());
    map.addValue("fleet", own ? idValue(static_cast<std::uint32_t>(vehicle.fleet.value)) : Value());
    map.addValue("cargo", own ? cargoValue(vehicle.cargo) : Value());
    map.addValue("cargo_capacity", ownKnown ? Value(rules.cargoCapacity(state, vehicle)) : Value());
    // Asks about the cargo and not the vehicle, so owning it is enough and the vehicle's own
    // design need not be known.
    map.addValue("cargo_used", own ? Value(rules.cargoUsed(state, vehicle.cargo)) : Value());
    map.addValue("minister", own ? Value(vehicle.minister != 0) : Value());
    map.addValue("immobile_until", own ? Value(static_cast<std::uint32_t>(vehicle.immobile_until)) : Value());
    // An own vehicle that can build but has nothing queued gives an empty queue, and one that
    // cannot build gives null. Items already queued are shown without asking for a space yard.
    bool const builds = ownKnown && (!vehicle.queue.items.empty() || rules.hasSpaceYard(state, vehicle));
    // The target names the vehicle and leaves the object id at its default, since this queue
    // belongs to a vehicle.
    map.addValue("queue", builds ? encodeConstructionQueue(rules, state, vehicle.owner,
                                                           game::QueueTarget{game::ObjectId{}, vehicle.id},
                                                           vehicle.queue)
                                 : Value());
    return std::move(map).finish();
}

}  // namespace vastrel::sdk
