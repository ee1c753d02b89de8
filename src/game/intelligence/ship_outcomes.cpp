// The effect kinds that act on a single ship, base or unit group (kinds 0
// to 7), and the damage an effect does to a vehicle.

#include "game/abilities/ability_totals.h"
#include "game/intelligence/effect_step.h"
#include "game/numbers/saturating.h"
#include "game/queries/vehicle_queries.h"
#include "game/rules/rules.h"
#include "game/turn/turn_context.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <vector>

namespace vastrel::game {
namespace {

// Sector x and y are each drawn as 0 to 12 with this as the bound.
constexpr std::uint64_t kSectorsAcross = 13;
constexpr std::int32_t kLastSectorNumber = 168;  // 13 * 13 sectors, numbered from 0
constexpr std::uint8_t kOrderMoveTo = 0;

// The loss is held between 0 and what is left: movement 5 and amount 8 takes 5 and reports 5. A
// ship with nothing left returns before done, so the effect does not count, while a negative
// amount on one that can still move counts with a loss of 0.
void loseMovement(EffectStep& step, Vehicle& vehicle) {
    std::int32_t const left = vehicle.movement;
    if (left <= 0) return;
    std::int32_t const loss = step.amount < 0 ? 0 : std::min(left, step.amount);
    vehicle.movement = left - loss;
    step.done(loss);
}

// Stricter than loseMovement: a loss of 0 or less, from an empty store or a negative amount, is
// not done at all.
void loseSupply(EffectStep& step, Vehicle& vehicle) {
    if (step.rules.unlimitedSupply(step.state, vehicle)) return;
    std::int64_t const loss = std::min<std::int64_t>(vehicle.supply, step.amount);
    if (loss <= 0) return;
    vehicle.supply -= loss;
    step.done(loss);
}

void rebel(EffectStep& step, Vehicle& vehicle) {
    if (!step.livingSource() || vehicle.status == kVehicleMothballed) return;
    // The id is copied first because the vehicle is looked up afresh after the transfer; the old
    // reference is not used again.
    VehicleId const id = vehicle.id;
    EmpireId const source = step.target.source;
    step.state.transferVehicle(id, source);
    if (Vehicle* const moved = step.state.findVehicle(id)) {
        // The minister setting follows the new owner's default for new vehicles, not the old
        // owner's choice.
        moved->minister = step.state.empires[static_cast<std::uint32_t>(source.value)].new_vehicles_under_minister;
    }
    step.done(1);
}

// Experience never ends below 0, and the change reported is the real one: 10 with amount -25
// becomes 0 and reports -10. A loss for a vehicle that has none is not done.
void changeExperience(EffectStep& step, Vehicle& vehicle) {
    std::int32_t const old = vehicle.experience;
    if (step.amount < 0 && old <= 0) return;
    std::int64_t const sum = saturatingAdd(old, step.amount);
    vehicle.experience = clampTo32(std::max<std::int64_t>(sum, 0));
    step.done(std::int64_t{vehicle.experience} - old);
}

// All people and units aboard are lost whatever the amount; the amount only serves as the number
// reported, without its sign.
void damageCargo(EffectStep& step, Vehicle& vehicle) {
    Cargo& cargo = vehicle.cargo;
    if (cargo.population.empty() && cargo.units.empty()) return;
    // Losses are tallied per design before the hold is cleared. A stack with no units or a design
    // number outside the list is left out of the tally but still goes with the rest.
    for (UnitStack const& stack : cargo.units) {
        if (stack.count <= 0 || stack.design < 0 ||
            static_cast<std::size_t>(stack.design) >= step.state.designs.size()) {
            continue;
        }
        Design& design = step.state.designs.edit()[static_cast<std::size_t>(stack.design)];
        design.lost = clampTo32(saturatingAdd(design.lost, stack.count));
    }
    cargo.population.clear();
    cargo.units.clear();
    // Widened to 64 bits before the sign is turned, since the lowest 32-bit value has no positive
    // counterpart.
    std::int64_t const amount = step.amount;
    step.done(amount < 0 ? -amount : amount);
}

void changeOrders(EffectStep& step, Vehicle& vehicle) {
    std::size_t const systems = step.state.galaxy.systems.size();
    if (vehicle.status == kVehicleMothballed || systems == 0) return;
    if (vehicle.fleet.isSome()) step.state.leaveFleet(vehicle);
    // System, x and y are drawn in this order; changing it would give other destinations from the
    // same random sequence.
    auto const system = static_cast<std::int32_t>(step.random.below(systems));
    auto const x = static_cast<std::uint8_t>(step.random.below(kSectorsAcross));
    auto const y = static_cast<std::uint8_t>(step.random.below(kSectorsAcross));
    Order order;
    order.kind = kOrderMoveTo;
    order.location = Location{SystemId{system}, Sector{x, y}};
    // The one move order replaces the whole list, and repeating is switched off so that no old
    // position points into it.
    vehicle.orders = OrderList{order};
    vehicle.repeat_orders = 0;
    vehicle.repeat_position = 0;
    step.done(1);
}

void move(EffectStep& step, Vehicle& vehicle) {
    GameState& state = step.state;
    auto const systems = static_cast<std::int32_t>(std::min<std::size_t>(state.galaxy.systems.size(), std::numeric_limits<std::int32_t>::max()));
    if (systems == 0) return;
    // Drawn from 1 and lowered by one, giving a system index from 0 to systems - 1.
    std::int32_t const system = step.random.uniform(1, systems) - 1;
    std::int32_t const cell = step.random.uniform(0, kLastSectorNumber);
    // The cell number is split by rows of 13: cell 100 is x 9, y 7, and cell 168 is x 12, y 12.
    Location const there{SystemId{system}, Sector{static_cast<std::uint8_t>(cell % 13), static_cast<std::uint8_t>(cell / 13)}};
    // Compared before the location is overwritten. Only a change of system takes a new arrival
    // serial; a jump within the same system keeps the old one.
    if (there.system != vehicle.location.system) {
        state.arrival_serial = saturatingAdd(state.arrival_serial, 1);
        vehicle.arrival_serial = state.arrival_serial;
    }
    vehicle.location = there;
    // The fleet's place goes with the ship before it leaves, so that the
    // others no longer stand where their fleet is and it breaks up.
    state.moveFleetWith(vehicle);
    if (vehicle.fleet.isSome()) state.leaveFleet(vehicle);
    vehicle.orders.clear();
    vehicle.repeat_orders = 0;
    vehicle.repeat_position = 0;
    state.chartSystem(vehicle.owner, there.system);
    step.outcome.texts.setLocation(state, there);
    step.done(1);
}

}  // namespace

// Returns the damage really applied, which is less than the amount when the vehicle runs out of
// parts to hit. Unit groups are handed to hazardUnitLosses; a vehicle whose design number is out
// of range has no entries here and takes nothing.
std::int64_t Rules::effectDamage(GameState& state, Vehicle& vehicle, std::int64_t amount, Random& random) const {
    if (isUnit(vehicleType(state, vehicle))) return hazardUnitLosses(state, vehicle, amount, random);
    std::vector<DesignEntry> entries;
    if (vehicle.design >= 0 && static_cast<std::size_t>(vehicle.design) < state.designs.size()) {
        entries = state.designs[static_cast<std::size_t>(vehicle.design)].entries;
    }
    std::size_t const n = entries.size();
    // Only ever lengthened, so that every entry index below has a damage value; new ones start
    // undamaged.
    if (vehicle.component_damage.size() < n) vehicle.component_damage.resize(n, 0);

    std::int64_t remaining = std::max<std::int64_t>(amount, 0);
    std::int64_t applied = 0;
    auto const hit = [&](std::size_t i, std::int32_t structure) {
        std::int32_t& damage = vehicle.component_damage[i];
        // Takes no more than the component has left, so the caller must pass one with damage below
        // its structure; otherwise the difference would be negative and heal it.
        auto const taken = static_cast<std::int32_t>(std::min<std::int64_t>(remaining, std::int64_t{structure} - damage));
        damage += taken;
        remaining -= taken;
        applied += taken;
    };
    auto const isArmor = [&](std::size_t i) {
        return hasAbility(abilitiesOfComponent(static_cast<std::uint32_t>(entries[i].component)), AbilityType::Armor);
    };

    // Armor soaks up damage first, in entry order. With 50 damage, an intact armor of 30 and one
    // of 40 already at 35 take 30 and 5, and 15 goes on to the other components.
    for (std::size_t i = 0; i < n && remaining > 0; ++i) {
        if (!isArmor(i)) continue;
        std::int32_t const structure = mountedComponent(entries[i]).structure;
        if (vehicle.component_damage[i] < structure) hit(i, structure);
    }
    while (remaining > 0) {
        // Rebuilt after each hit, because the last one may have stopped a component from working.
        std::vector<std::size_t> working;
        for (std::size_t i = 0; i < n; ++i) {
            if (!isArmor(i) && componentWorks(state, vehicle, i)) working.push_back(i);
        }
        if (working.empty()) break;
        // A lone candidate is taken without a random draw, so the random sequence advances only
        // where there is a choice.
        std::size_t const pick =
            working.size() == 1 ? working.front() : working[static_cast<std::size_t>(random.below(working.size()))];
        hit(pick, mountedComponent(entries[pick]).structure);
    }
    // Limits are worked out again only while something of the vehicle is left; shipOutcome deals
    // with a wreck.
    if (applied > 0 && !allComponentsDestroyed(state, vehicle)) refreshVehicleLimits(state, vehicle);
    return applied;
}

void shipOutcome(EffectStep& step) {
    Vehicle* const vehicle = step.foundVehicle();
    if (vehicle == nullptr) return;
    switch (step.kind) {
        case 0: {
            std::int64_t const applied = step.rules.effectDamage(step.state, *vehicle, step.amount, step.random);
            // Checked after the damage is in; the vehicle pointer is not used again once the loss
            // is reported.
            if (step.rules.allComponentsDestroyed(step.state, *vehicle)) step.context.loseVehicleToEvent(vehicle->id);
            step.done(applied);
            return;
        }
        case 1: loseMovement(step, *vehicle); return;
        case 2: loseSupply(step, *vehicle); return;
        case 3: rebel(step, *vehicle); return;
        case 4: changeExperience(step, *vehicle); return;
        case 5: damageCargo(step, *vehicle); return;
        case 6: changeOrders(step, *vehicle); return;
        case 7: move(step, *vehicle); return;
        default: return;
    }
}

}  // namespace vastrel::game
