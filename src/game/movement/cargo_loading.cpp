/*
 * Moves people or units between one vehicle and the colonies and vehicles that share its location.
 * loadCargo and dropCargo each build a small worker, Loader or Dropper, that carries the amount
 * still allowed and the amount moved so far from one source or receiver to the next, so their
 * order decides who gives or receives first. Room is worked out again before each transfer,
 * because the one before may have used it up. Both answer the amount moved, and through `out` tell
 * a transfer that was blocked from one that had nothing to move.
 */
#include "game/movement/cargo_loading.h"

#include "game/commands/handlers/move_cargo.h"
#include "game/movement/cargo_choice.h"
#include "game/numbers/saturating.h"
#include "game/rules/rules.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace vastrel::game::movement {
namespace {

// Stands for "no bound" both as an amount and as a room; subtracting what was moved from it cannot
// overflow.
constexpr std::int64_t kNoLimit = std::numeric_limits<std::int64_t>::max();

// Negative amounts count as zero and the sum stops at the largest value, so one odd group cannot
// lower or wrap the total.
std::int64_t populationOf(PopulationGroups const& groups) {
    std::int64_t total = 0;
    for (PopulationGroup const& group : groups) total = saturatingAdd(total, std::max<std::int64_t>(group.amount, 0));
    return total;
}

// A mass below 2 weighs a million as 1 kT where room is divided by it;
// cargoUsed still counts the stored value.
std::int64_t populationMass(Rules const& rules) {
    // The floor of 1 also keeps the divisions by this value from dividing by zero.
    return std::max<std::int64_t>(1, rules.settings.integer("Population Mass", 5));
}

// People are the choice with design -1 and no type; design 0 is a real design and counts as units.
bool forUnits(UnitChoice const& choice) noexcept { return choice.design != -1 || choice.byType; }

// The races aboard with at least one million, in group order.
std::vector<EmpireId> racesIn(PopulationGroups const& groups) {
    // The races are copied out so that callers can loop over them while the transfers change the
    // groups themselves.
    std::vector<EmpireId> races;
    for (PopulationGroup const& group : groups)
        if (group.amount > 0) races.push_back(group.race);
    return races;
}

// Fills one vehicle from source after source. `found` records that a source had something to give
// even if none of it fitted, which loadCargo needs to tell a full vehicle from an empty sector.
struct Loader {
    Rules const& rules;
    GameState& state;
    Vehicle& vehicle;
    UnitChoice const& choice;
    std::int64_t remaining;
    std::int64_t loaded = 0;
    bool found = false;

    void take(std::int64_t moved) {
        loaded += moved;
        remaining -= moved;
    }

    // A colony keeps one million and gives people only when it has more; a
    // base gives whatever it holds.
    void from(CargoHold hold, Cargo const& units, bool colony) {
        // Once the amount is used up, further sources are passed over here, so loadCargo's loops
        // need no check of their own.
        if (remaining <= 0) return;
        if (forUnits(choice)) {
            std::vector<std::int32_t> const designs = matchingDesigns(rules, state, units, choice);
            if (!designs.empty()) found = true;
            for (std::int32_t const design : designs) {
                if (remaining <= 0) break;
                take(moveCargo(rules, state, hold, holdOf(vehicle.cargo), rules.cargoRoom(state, vehicle),
                               static_cast<std::uint32_t>(design), EmpireId::none(), remaining, false));
            }
            return;
        }
        std::int64_t const total = populationOf(hold.population);
        // A colony with exactly one million has nothing to spare and does not count as found,
        // while a base with one million does.
        if (colony ? total > 1 : total > 0) found = true;
        std::int64_t const mass = populationMass(rules);
        for (EmpireId const race : racesIn(hold.population)) {
            // Room is in kT and people in millions: 23 kT of room at a mass of 5 takes 4 million,
            // and the 3 kT left over end the loop at the next race.
            std::int64_t const most = std::min(rules.cargoRoom(state, vehicle) / mass, remaining);
            if (most <= 0) break;
            // The room is passed as unlimited because `most` already holds what fits.
            take(moveCargo(rules, state, hold, holdOf(vehicle.cargo), kNoLimit, kMovePopulation, race, most, colony));
        }
    }
};

// Unloading one vehicle's cargo: into colonies, onto hostile colonies as
// troops, into other ships.
struct Dropper {
    Rules const& rules;
    GameState& state;
    Vehicle& vehicle;
    UnitChoice const& choice;
    std::int64_t remaining;
    std::int64_t dropped = 0;
    bool tried = false;

    void give(std::int64_t moved) {
        dropped += moved;
        remaining -= moved;
    }

    // Units as far as `unitRoom()` kT goes, and people up to `peopleRoom()`
    // millions, race by race; both are asked again after every move.
    template <typename UnitRoom, typename PeopleRoom>
    void into(CargoHold hold, UnitRoom const& unitRoom, PeopleRoom const& peopleRoom) {
        // Set before anything moves, so a receiver that turns out to be full still counts as
        // tried.
        tried = true;
        if (forUnits(choice)) {
            for (std::int32_t const design : matchingDesigns(rules, state, vehicle.cargo, choice)) {
                if (remaining <= 0) return;
                give(moveCargo(rules, state, holdOf(vehicle.cargo), hold, unitRoom(),
                               static_cast<std::uint32_t>(design), EmpireId::none(), remaining, false));
            }
            return;
        }
        for (EmpireId const race : racesIn(vehicle.cargo.population)) {
            if (remaining <= 0) return;
            // With room for 3 million, 5 million aboard of the first race give 3, and the next
            // race then finds room for 0.
            give(movePopulation(vehicle.cargo.population, hold.population, race, std::min(peopleRoom(), remaining)));
        }
    }

    void intoColony(Colony& colony) {
        into(
            peopleOf(colony),
            [&] {
                // A colony holding more than its capacity has zero room, not a negative amount.
                return std::max<std::int64_t>(
                    0, rules.colonyCargoCapacity(state, colony) - rules.cargoUsed(state, colony.cargo));
            },
            [&] {
                return std::max<std::int64_t>(0, rules.maxPopulation(state, colony) - populationOf(colony.population));
            });
    }

    void intoVehicle(Vehicle& receiver) {
        std::int64_t const mass = populationMass(rules);
        into(
            holdOf(receiver.cargo), [&] { return rules.cargoRoom(state, receiver); },
            [&] { return rules.cargoRoom(state, receiver) / mass; });
    }

    // Troops land on the colonies of empires the vehicle's owner is hostile
    // to, planet by planet.
    void landTroops() {
        // The design list is a copy, so landings that use up a stack do not disturb the loop.
        for (std::int32_t const design : matchingDesigns(rules, state, vehicle.cargo, choice)) {
            if (!rules.isTroopDesign(state, design)) continue;
            for (ObjectId const planet : state.planetsAt(vehicle.location)) {
                if (remaining <= 0) return;
                Colony const* const colony = state.findColony(planet);
                if (colony == nullptr || colony->owner == vehicle.owner || !state.hostile(vehicle.owner, colony->owner))
                    continue;
                // Counted afresh for each planet, since an earlier landing may have used some of
                // the troops.
                std::int64_t carried = 0;
                for (UnitStack const& stack : vehicle.cargo.units)
                    if (stack.design == design) carried = saturatingAdd(carried, std::max<std::int64_t>(stack.count, 0));
                // The cap must come before the cast: `remaining` can be the no-limit value, which
                // does not fit in 32 bits. With 12 carried and 5 remaining, 5 land.
                auto const count = static_cast<std::int32_t>(std::min({carried, remaining, kInt32Most}));
                give(rules.landTroops(state, vehicle.id, planet, design, count));
                tried = true;
            }
        }
    }

    static constexpr std::int64_t kInt32Most = std::numeric_limits<std::int32_t>::max();
};

}  // namespace

std::int64_t loadCargo(Rules const& rules, GameState& state, VehicleId vehicleId, UnitChoice const& choice,
                       std::int64_t most, bool* out) {
    if (out != nullptr) *out = false;
    Vehicle* const vehicle = state.findVehicle(vehicleId);
    if (vehicle == nullptr || !vehicle->isAlive()) return 0;
    // A negative amount becomes the no-limit value, while 0 stays 0 and loads nothing.
    Loader loader{rules, state, *vehicle, choice, most < 0 ? kNoLimit : most};
    for (ObjectId const planet : state.ownColoniesAt(vehicle->owner, vehicle->location)) {
        if (Colony* const colony = state.findColony(planet)) loader.from(peopleOf(*colony), colony->cargo, true);
    }
    for (VehicleId const id : state.vehiclesBySlot()) {
        Vehicle* const base = state.findVehicle(id);
        // The vehicle may be a base itself, so it has to be kept from loading out of its own hold.
        if (base == nullptr || base == vehicle || !base->isAlive() || base->owner != vehicle->owner ||
            base->location != vehicle->location || base->status == kVehicleCloaked ||
            rules.vehicleType(state, *base) != VehicleType::Base)
            continue;
        loader.from(holdOf(base->cargo), base->cargo, false);
    }
    // A partial load leaves this false: only a load of zero with matching cargo at hand counts as
    // no room.
    if (out != nullptr) *out = loader.loaded == 0 && loader.found;
    return loader.loaded;
}

std::int64_t dropCargo(Rules const& rules, GameState& state, VehicleId vehicleId, UnitChoice const& choice,
                       std::int64_t most, std::span<VehicleId const> excluded, ObjectId targetColony,
                       VehicleId targetVehicle, bool* out) {
    if (out != nullptr) *out = false;
    Vehicle* const vehicle = state.findVehicle(vehicleId);
    if (vehicle == nullptr || !vehicle->isAlive()) return 0;
    // Taken before any transfer, so it tells what was aboard at the start.
    bool const has = forUnits(choice) ? !matchingDesigns(rules, state, vehicle->cargo, choice).empty()
                                      : populationOf(vehicle->cargo.population) > 0;
    bool const targeted = targetColony.isSome() || targetVehicle.isSome();
    Dropper dropper{rules, state, *vehicle, choice, most < 0 ? kNoLimit : most};

    for (ObjectId const planet : state.ownColoniesAt(vehicle->owner, vehicle->location)) {
        if (dropper.remaining <= 0) break;
        // When only a vehicle is the target, targetColony is none and every colony is passed over
        // here.
        if (targeted && planet != targetColony) continue;
        if (Colony* const colony = state.findColony(planet)) dropper.intoColony(*colony);
    }
    if (forUnits(choice) && !targeted) dropper.landTroops();

    // Receivers are gathered as ids and sorted, so they fill in id order whatever their order in
    // state.vehicles.
    std::vector<VehicleId> receivers;
    for (Vehicle const& other : state.vehicles) {
        if (other.id == vehicle->id || !other.isAlive() || other.owner != vehicle->owner ||
            other.location != vehicle->location)
            continue;
        // cargoOrder passes the mover's members here, which keeps them from handing cargo to one
        // another.
        if (std::find(excluded.begin(), excluded.end(), other.id) != excluded.end()) continue;
        VehicleType const type = rules.vehicleType(state, other);
        if (type == VehicleType::Ship || type == VehicleType::Base) receivers.push_back(other.id);
    }
    std::sort(receivers.begin(), receivers.end());
    for (VehicleId const id : receivers) {
        if (dropper.remaining <= 0) break;
        if (targeted && id != targetVehicle) continue;
        if (Vehicle* const receiver = state.findVehicle(id)) dropper.intoVehicle(*receiver);
    }
    // With no receiver in the sector `tried` stays false and so does this, and cargoOrder then
    // reports that nothing could be dropped instead of a lack of room.
    if (out != nullptr) *out = dropper.dropped == 0 && has && dropper.tried;
    return dropper.dropped;
}

}  // namespace vastrel::game::movement
