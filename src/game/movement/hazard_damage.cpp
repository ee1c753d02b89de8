// Damage from hazards on the way (storms, warp point turbulence): to a
// unit group's units, a ship's or base's components, and a whole mover,
// with the losses and their reports. Unlike a battle's hit, a hazard knows
// no shields and no carry; its draws come from the game's generator.

#include "core/format.h"
#include "game/combat/damage_types.h"
#include "game/movement/movement_context.h"
#include "game/numbers/saturating.h"
#include "game/queries/unit_stacks.h"
#include "game/queries/vehicle_queries.h"
#include "game/rules/rules.h"
#include "game/turn/turn_context.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace vastrel::game {
namespace {

constexpr std::int64_t kMostHazardDamage = 50'000;
constexpr int kMostRounds = 20;
constexpr std::int32_t kDamageMessageKind = 3;

void countLost(GameState& state, std::int32_t design, std::int64_t count) {
    if (design < 0 || static_cast<std::size_t>(design) >= state.designs.size() || count <= 0) return;
    Design& lost = state.designs.edit()[static_cast<std::size_t>(design)];
    lost.lost = clampTo32(saturatingAdd(std::int64_t{lost.lost}, count));
}

}  // namespace

std::int64_t Rules::hazardUnitLosses(GameState& state, Vehicle& group, std::int64_t amount, Random& random) const {
    if (amount <= 0 || group.count <= 0) return 0;
    UnitStacks stacks = unitStacks(group);
    std::int64_t budget = std::min(amount, kMostHazardDamage);
    std::int64_t used = 0;
    for (int round = 0; round < kMostRounds; ++round) {
        if (std::none_of(stacks.begin(), stacks.end(), [](UnitStack const& stack) { return stack.count > 0; })) {
            break;
        }
        // Emptied stacks stay in the list, so later picks may fall on them
        // and waste their round.
        std::size_t const pick = stacks.size() == 1 ? 0 : static_cast<std::size_t>(random.below(stacks.size()));
        UnitStack& stack = stacks[pick];
        if (stack.count <= 0 || stack.design < 0 || static_cast<std::size_t>(stack.design) >= state.designs.size()) {
            continue;
        }
        std::int64_t const hitPoints =
            std::max<std::int64_t>(1, designHitPoints(state.designs[static_cast<std::size_t>(stack.design)]));
        if (budget < hitPoints) continue;
        --stack.count;
        countLost(state, stack.design, 1);
        budget -= hitPoints;
        used += hitPoints;
    }
    erase_if(stacks, [](UnitStack const& stack) { return stack.count <= 0; });
    state.setUnitStacks(group, stacks);
    if (group.count > 0) refreshVehicleLimits(state, group);
    return used;
}

bool Rules::hazardDamage(GameState& state, Vehicle& vehicle, std::int64_t amount) const {
    if (amount <= 0 || !vehicle.isAlive()) return false;
    if (!isShipOrBase(vehicleType(state, vehicle))) {
        hazardUnitLosses(state, vehicle, amount, state.random_state);
        return vehicle.count <= 0;
    }
    destroyComponents(state, vehicle, amount, combat::DamageType::Normal, state.random_state);
    if (allComponentsDestroyed(state, vehicle)) {
        vehicle.count = 0;
        return true;
    }
    refreshVehicleLimits(state, vehicle);
    return false;
}

bool TurnContext::damageVehicle(VehicleId id, std::int64_t amount, std::string const& reason) {
    Vehicle* const vehicle = state->findVehicle(id);
    if (vehicle == nullptr || amount <= 0 || vehicle->count <= 0) return false;
    if (!isShipOrBase(rules->vehicleType(*state, *vehicle))) {
        Vehicle const before = *vehicle;
        rules->hazardUnitLosses(*state, *vehicle, amount, state->random_state);
        if (vehicle->count >= 1) return false;
        vehicleDestroyedHook(before, "hazard");
        reportVehicleLost(before, reason);
        return true;
    }
    std::int32_t const count = vehicle->count;
    if (!rules->hazardDamage(*state, *vehicle, amount)) return false;
    // The loss below counts the ship itself and reports it; what it carried
    // is lost with it.
    vehicle->count = count;
    for (UnitStack const& stack : vehicle->cargo.units) countLost(*state, stack.design, stack.count);
    loseVehicle(id, reason);
    return true;
}

}  // namespace vastrel::game

namespace vastrel::game::movement {

void MovementContext::damageMover(Mover& mover, std::int64_t amount, std::string const& reason) {
    std::vector<VehicleId> const members = mover.members;
    std::int64_t const dealt = std::min<std::int64_t>(amount, std::numeric_limits<std::int32_t>::max());
    for (VehicleId const id : members) turn.damageVehicle(id, dealt, reason);
    if (noticesFor(mover.empire)) {
        addLiveNotice(mover.empire, "Damage Taken", core::format("{} took damage. {}", moverName(mover), reason));
    } else {
        for (VehicleId const id : members) {
            Vehicle const* const member = state.findVehicle(id);
            if (member == nullptr || !member->isAlive()) continue;
            turn.postMessage(mover.empire, kDamageMessageKind, core::format("{} damaged", member->name), reason,
                             member->location, "ShipDamaged");
        }
    }
    // Its movement stops for this step.
    mover.gone = true;
}

}  // namespace vastrel::game::movement
