// The effects on vehicles: damage, repair, supply, new and removed vehicles.

#include "core/format.h"
#include "game/numbers/saturating.h"
#include "game/queries/vehicle_queries.h"
#include "game/rules/rules.h"
#include "game/turn/turn_context.h"
#include "sdk/rules/object_effects.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <limits>
#include <optional>
#include <string_view>

namespace vastrel::sdk::detail {
namespace {

using script::Value;

constexpr std::int64_t kMostDamage = 1'000'000'000;
constexpr std::int64_t kMostRepairs = 1'000'000;
// Also keeps the count of a new unit group within the 32-bit field it is cast to.
constexpr std::int64_t kMostUnits = 100'000;

}  // namespace

// Hands the damage to the turn context instead of editing the vehicle, and returns that call's
// result. Only the id is kept from the lookup, so no reference to the vehicle is held across the
// call. The amount starts at 1, so this effect cannot be used to heal.
Value damageEffect(EffectCall const& call, EffectArgs const& args) {
    constexpr std::array<std::string_view, 3> kNames{"vehicle", "amount", "cause"};
    args.allowOnly(kNames);
    game::VehicleId const id = args.vehicle(*call.turn.state, "vehicle").id;
    std::int64_t const amount = args.whole("amount", std::nullopt, 1, kMostDamage);
    std::string const cause = args.text("cause", "Damaged.", 200);
    return Value(call.turn.damageVehicle(id, amount, cause));
}

// Clears damage in the order of the component list and returns how many entries it cleared. With
// damage 5, 0, 3 and an allowance of 1, the list becomes 0, 0, 3 and the result is 1; undamaged
// entries use up nothing.
Value repairEffect(EffectCall const& call, EffectArgs const& args) {
    constexpr std::array<std::string_view, 2> kNames{"vehicle", "components"};
    args.allowOnly(kNames);
    game::Vehicle& vehicle = args.vehicle(*call.turn.state, "vehicle");
    // -1 repairs every damaged component.
    std::int64_t allowance = args.whole("components", -1, -1, kMostRepairs);
    std::int64_t repaired = 0;
    for (std::int32_t& damage : vehicle.component_damage) {
        if (allowance == 0) break;
        if (damage <= 0) continue;
        damage = 0;
        ++repaired;
        // An allowance of -1 is left alone, so it never reaches the 0 that ends the loop.
        if (allowance > 0) --allowance;
    }
    return Value(repaired);
}

Value changeSupplyEffect(EffectCall const& call, EffectArgs const& args) {
    constexpr std::array<std::string_view, 2> kNames{"vehicle", "amount"};
    args.allowOnly(kNames);
    game::Vehicle& vehicle = args.vehicle(*call.turn.state, "vehicle");
    // The floor of 0 keeps the clamp below valid, as its upper bound may not be less than its
    // lower one.
    std::int64_t const capacity = std::max<std::int64_t>(call.turn.rules->supplyStorage(*call.turn.state, vehicle), 0);
    std::int64_t const amount = args.whole("amount", std::nullopt, -kEffectAmountLimit, kEffectAmountLimit);
    // With supply 80 and capacity 100, an amount of 50 gives 100 and -200 gives 0. Supply already
    // above capacity is cut down to it, even by an amount of 0.
    vehicle.supply = std::clamp(game::saturatingAdd(vehicle.supply, amount), std::int64_t{0}, capacity);
    return Value(vehicle.supply);
}

// Makes all its checks before it changes the state, so a refused call leaves nothing half made.
// Returns the new vehicle's id.
Value createVehicleEffect(EffectCall const& call, EffectArgs const& args) {
    constexpr std::array<std::string_view, 4> kNames{"empire", "design", "location", "count"};
    args.allowOnly(kNames);
    game::GameState& state = *call.turn.state;
    game::Rules const& rules = *call.turn.rules;
    game::EmpireId const empire = args.empire(state, "empire", true);
    std::int64_t const designNumber = args.whole("design", std::nullopt, 0, kLargestId);
    // The size test must come first, as it guards the index in the owner test. A missing design
    // and another empire's design get the same answer.
    if (static_cast<std::uint64_t>(designNumber) >= state.designs.size() ||
        state.designs[static_cast<std::size_t>(designNumber)].owner != empire) {
        args.refuse("design", core::format("no design {} of the {}", designNumber, state.findEmpire(empire)->name));
    }
    auto const design = static_cast<std::size_t>(designNumber);
    std::int32_t const hull = state.designs[design].hull;
    // Guards the lookup of the vehicle type below, which decides whether a larger count is allowed
    // and whether the ship limit applies.
    if (hull < 0 || static_cast<std::size_t>(hull) >= rules.vehicleSizes.size()) {
        args.refuse("design", "its hull is not in the data set");
    }
    game::Location const location = args.location(state, "location");
    bool const unit = game::isUnit(rules.vehicleSizes[static_cast<std::size_t>(hull)].vehicleType);
    std::int64_t const count = args.whole("count", 1, 1, unit ? kMostUnits : 1);
    // Plainly compared: a limit of 0 or less refuses every ship.
    if (!unit && rules.shipAndBaseCount(state, empire) >= state.options.max_ships_per_player) {
        args.refuseEffect("the empire has reached its limit on ships");
    }
    game::Vehicle& made = rules.createVehicle(state, empire, static_cast<std::int32_t>(design), location, -1);
    game::VehicleId const id = made.id;
    // Several units are one vehicle with a raised count, not several vehicles. The design's tally
    // gets count - 1 here, so a count of 5 adds 4 on top of whatever createVehicle did for the
    // first.
    if (count > 1) {
        made.count = static_cast<std::int32_t>(count);
        game::Design& built = state.designs.edit()[design];
        built.built = game::clampTo32(game::saturatingAdd(built.built, count - 1));
    }
    return Value(static_cast<std::uint32_t>(id.value));
}

// Only empties the record, which stays in the state with a count of 0 until it is dropped; code
// that runs before then can still come across it.
Value removeVehicleEffect(EffectCall const& call, EffectArgs const& args) {
    constexpr std::array<std::string_view, 1> kNames{"vehicle"};
    args.allowOnly(kNames);
    game::Vehicle& vehicle = args.vehicle(*call.turn.state, "vehicle");
    // Gone without a loss or a hook: the state drops it with the destroyed ones.
    vehicle.count = 0;
    vehicle.stacks.clear();
    return Value();
}

}  // namespace vastrel::sdk::detail
