// The colony record of the view. A foreign colony shows what its planet
// shows from orbit (people, mood, troops); what the owner plans and builds
// stays null, and its production report is never worked out.
#include "sdk/views/view_sections.h"

#include "game/economy/colony_output.h"
#include "game/names/model_names.h"
#include "game/rules/rules.h"
#include "sdk/codec/cargo_codec.h"
#include "sdk/codec/map_writer.h"
#include "sdk/codec/order_codec.h"
#include "sdk/views/queue_forecast.h"
#include "sdk/codec/shared_records.h"
#include "sdk/views/view_writers.h"

namespace vastrel::sdk {
namespace {

// Sixteen keys written from the shared half plus sixteen from the owner's half; both branches of
// colonyRecord must add up to this.
constexpr std::size_t kColonyKeys = 32;
constexpr std::size_t kOutputKeys = 10;

// Tells the context which designs the stacks refer to. Two stacks of one design mark it twice.
void markStacks(SnapshotContext& context, game::UnitStacks const& stacks) {
    for (game::UnitStack const& stack : stacks) context.markListed(stack.design);
}

void markQueue(SnapshotContext& context, game::ConstructionQueue const& queue) {
    // Facility items name no design and mark nothing.
    for (game::QueueItem const& item : queue.items) context.markListed(item.design);
}

// Keeps the colony's stored order. An own colony that lost nothing gets an empty list, which
// differs from the null written for a foreign one.
Value destroyedFacilities(std::vector<game::DestroyedFacility> const& destroyed) {
    Value::List list;
    list.reserve(destroyed.size());
    for (game::DestroyedFacility const& entry : destroyed)
        list.push_back(Value(Value::Map{
            script::Entry{"facility", Value(static_cast<std::uint32_t>(entry.facility))},
            script::Entry{"count", Value(entry.count)},
        }));
    return Value(std::move(list));
}

// "mood" here is the one the production report carries, while the record's own "mood" is derived
// from the colony's anger.
Value outputValue(game::ColonyOutput const& output) {
    MapWriter map(kOutputKeys);
    map.addValue("production", encodeResources(output.production));
    map.addValue("research", Value(output.research));
    map.addValue("intelligence", Value(output.intelligence));
    map.addValue("supply", Value(output.supply));
    map.addValue("connected", Value(output.connected));
    map.addValue("blockaded", Value(output.blockaded));
    map.addValue("reproduction_percent", Value(output.reproduction_percent));
    map.addValue("delivery_percent", Value(output.delivery_percent));
    map.addValue("facilities_operating", Value(output.facilities_operating));
    map.addValue("mood", nameValue(moodNames(), static_cast<std::size_t>(output.mood)));
    return std::move(map).finish();
}

}  // namespace

// Builds the record in two halves: what is shown of any colony, then the owner's half, which is
// either filled in or written as nulls. Designs are marked to match: landed troops' always, cargo
// and queue items' only when the record will write them, so a foreign colony does not bring the
// designs it stores or builds into the listing.
Value colonyRecord(SnapshotContext& context, game::Colony const& colony) {
    game::Rules const& rules = *context.rules;
    game::GameState const& state = *context.state;
    bool const own = context.owns(colony.owner);
    markStacks(context, colony.landed_troops);
    if (own) {
        markStacks(context, colony.cargo.units);
        markQueue(context, colony.queue);
    }

    MapWriter map(kColonyKeys);
    map.addValue("planet", idValue(static_cast<std::uint32_t>(colony.planet.value)));
    map.addValue("owner", idValue(static_cast<std::uint32_t>(colony.owner.value)));
    map.addValue("colony_type", Value(colony.colony_type));
    map.addValue("population", encodePopulation(colony.population));
    map.addValue("total_population", Value(colony.totalPopulation()));
    // Stands among the shared keys but is told to the owner alone, so it needs its own check here.
    map.addValue("max_population", own ? Value(rules.maxPopulation(state, colony)) : Value());
    map.addValue("anger", Value(colony.anger));
    // Derived from the anger written just above, so the two keys always agree.
    map.addValue("mood", nameValue(moodNames(), static_cast<std::size_t>(game::moodLevelOf(colony.anger))));
    map.addValue("emotionless", Value(rules.isEmotionless(state, colony.owner)));
    // Stored as a number; the comparison gives scripts a true or false. The other flags below are
    // treated alike.
    map.addValue("homeworld", Value(colony.homeworld != 0));
    map.addValue("founded_turn", Value(static_cast<std::uint32_t>(colony.founded_turn)));
    map.addValue("cloaked", Value(colony.cloaked != 0));
    map.addValue("plague_level", Value(colony.plague_level));
    map.addValue("militia", Value(colony.militia));
    map.addValue("invader", idValue(static_cast<std::uint32_t>(colony.invader.value)));
    map.addValue("landed_troops", encodeUnitStacks(colony.landed_troops));
    if (!own) {
        // Repeats the keys of the owner's half in the same order. A key added below must be added
        // here as well, or a script would find it missing on foreign colonies instead of null.
        for (char const* key : {"facilities", "facility_slots", "destroyed_facilities", "cargo", "cargo_capacity",
                                "cargo_used", "queue", "orders", "repeat_orders", "minister", "atmosphere_turns",
                                "cloak_levels", "sensor_levels", "breathable", "space_yard", "output"})
            map.addValue(key, Value());
        // Leaving here keeps the capacity, queue and production work below from running for a
        // foreign colony.
        return std::move(map).finish();
    }
    map.addValue("facilities", unsignedList(std::span<std::int32_t const>(colony.facilities)));
    map.addValue("facility_slots", Value(rules.maxFacilities(state, colony)));
    map.addValue("destroyed_facilities", destroyedFacilities(colony.destroyed_facilities));
    map.addValue("cargo", cargoValue(colony.cargo));
    map.addValue("cargo_capacity", Value(rules.colonyCargoCapacity(state, colony)));
    map.addValue("cargo_used", Value(rules.cargoUsed(state, colony.cargo)));
    // The target names the planet and leaves the vehicle id at its default, since this queue
    // belongs to a colony and not to a vehicle.
    map.addValue("queue", encodeConstructionQueue(rules, state, colony.owner,
                                                  game::QueueTarget{colony.planet, game::VehicleId{}}, colony.queue));
    map.addValue("orders", encodeOrderList(colony.orders));
    map.addValue("repeat_orders", Value(colony.repeat_orders != 0));
    map.addValue("minister", Value(colony.minister != 0));
    map.addValue("atmosphere_turns", Value(colony.atmosphere_turns));
    map.addValue("cloak_levels", sightLevelList(colony.cloak_levels));
    map.addValue("sensor_levels", sightLevelList(colony.sensor_levels));
    map.addValue("breathable", Value(state.breathable(colony)));
    map.addValue("space_yard", Value(rules.colonyHasSpaceYard(colony)));
    // Worked out anew for each own colony. The context's vehicles are lent by address, not copied.
    map.addValue("output", outputValue(rules.colonyProduction(state, colony, &context.systemVehicles())));
    return std::move(map).finish();
}

}  // namespace vastrel::sdk
