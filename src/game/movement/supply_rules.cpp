// The supply rules movement, the supply phase and the orders share: costs,
// caps, use, refills and the sharing of supply within a fleet.

#include "game/abilities/ability_totals.h"
#include "game/movement/movement_queries.h"
#include "game/movement/movement_rules.h"
#include "game/movement/resupply_planets.h"
#include "game/movement/supply_facts.h"
#include "game/numbers/extended.h"
#include "game/queries/planet_abilities.h"
#include "game/rules/rules.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace vastrel::game {
namespace {

// The level an unlimited vehicle's supply is set to at each cap. It is a plain stored number: code
// that must know whether supply is unlimited asks the rules or the facts, not this value.
constexpr std::int64_t kUnlimitedSupply = 60'000;

bool isShipOrBase(VehicleType type) noexcept { return type == VehicleType::Ship || type == VehicleType::Base; }

// capSupply, told whether the supply is unlimited: working that out walks
// the vehicle's abilities, and the supply it caps plays no part in it. The
// storage is asked only where it caps.
template <typename Storage>
void capSupplyWith(Vehicle& vehicle, bool unlimited, Storage&& storage) {
    if (unlimited) {
        vehicle.supply = kUnlimitedSupply;
    } else if (vehicle.supply < 0) {
        vehicle.supply = 0;
    } else {
        // With storage for 300, a supply of 500 drops to 300 and one of 200 stays as it is.
        vehicle.supply = std::min(vehicle.supply, storage());
    }
}

void capSupplyTo(Rules const& rules, GameState const& state, Vehicle& vehicle, bool unlimited) {
    capSupplyWith(vehicle, unlimited, [&] { return rules.supplyStorage(state, vehicle); });
}

// useSupply after the cap, told whether the supply is unlimited.
void spendCapped(Rules const& rules, GameState const& state, Vehicle& vehicle, std::int64_t amount, bool unlimited) {
    // A vehicle already at 0 returns here, so the slowdown below follows only the spend that
    // empties it.
    if (amount <= 0 || unlimited || vehicle.supply <= 0) return;
    vehicle.supply = std::max<std::int64_t>(0, vehicle.supply - amount);
    // Out of supply the ship slows down at once.
    if (vehicle.supply == 0) rules.clampMovement(state, vehicle);
}

// Rules::shareFleetSupply, told how to ask whether a member's supply is
// unlimited and what it stores.
template <typename Unlimited, typename Storage>
void shareSupplyWith(Rules const& rules, GameState& state, std::span<VehicleId const> ids, Unlimited&& unlimitedOf,
                     Storage&& storageOf) {
    std::vector<Vehicle*> members;
    for (VehicleId const id : ids) {
        Vehicle* const vehicle = state.findVehicle(id);
        if (vehicle != nullptr && vehicle->isAlive() && rules.usesSupply(state, *vehicle)) members.push_back(vehicle);
    }
    // Sharing needs two members. The return also keeps the division below from meeting a count of
    // 0, and leaves a lone unlimited member's supply untouched.
    if (members.size() < 2) return;
    std::int64_t total = 0;
    // A negative supply counts as 0, so it takes nothing from the others.
    for (Vehicle const* const vehicle : members) total += std::max<std::int64_t>(0, vehicle->supply);
    auto const count = static_cast<std::int64_t>(members.size());
    std::int64_t const share = total / count;
    // What the shares leave over goes out with the shortfall, so the fleet
    // keeps all of its supply.
    std::int64_t left = total - share * count;
    std::vector<std::int64_t> storage;
    storage.reserve(members.size());
    for (Vehicle* const vehicle : members) {
        storage.push_back(storageOf(*vehicle));
        vehicle->supply = std::min(share, storage.back());
        left += share - vehicle->supply;
    }
    // The rest goes out in member order, not evenly: in the example the second member has room for
    // 17, takes all 15 and ends at 48. Where every storage is full, what is still left is dropped.
    for (std::size_t i = 0; i < members.size() && left > 0; ++i) {
        std::int64_t const room = storage[i] - members[i]->supply;
        if (room <= 0) continue;
        std::int64_t const given = std::min(room, left);
        members[i]->supply += given;
        left -= given;
    }
    // Comes last, because the shares above overwrite each member's supply. Unlimited members have
    // put their own supply into the pool like the others.
    for (Vehicle* const vehicle : members) {
        if (unlimitedOf(*vehicle)) vehicle->supply = kUnlimitedSupply;
    }
}

}  // namespace

std::int64_t Rules::supplyCost(GameState const& state, EmpireId empire, std::int64_t amount) const {
    Empire const* const owner = state.findEmpire(empire);
    // An empire that is not found pays the plain amount.
    if (owner == nullptr) return amount;
    std::int64_t const trait = traitBonus(owner->race, "Supply Cost");
    if (trait == 0) return amount;
    // The trait shifts the percentage: -20 charges 80 percent of the amount. A trait below -100
    // would make the cost negative, so it stops at 0.
    return std::max<std::int64_t>(0, percentOfRounded(amount, 100 + trait));
}

void Rules::capSupply(GameState const& state, Vehicle& vehicle) const {
    capSupplyTo(*this, state, vehicle, unlimitedSupply(state, vehicle));
}

void Rules::useSupply(GameState const& state, Vehicle& vehicle, std::int64_t amount) const {
    // The cap changes only the supply: the answer holds for both.
    bool const unlimited = unlimitedSupply(state, vehicle);
    // The cap comes before the spend: a supply of 500 with storage for 300 and an amount of 50
    // ends at 250, not 300.
    capSupplyTo(*this, state, vehicle, unlimited);
    spendCapped(*this, state, vehicle, amount, unlimited);
}

// For an unlimited vehicle storage and perMove keep their initial values. The spendMoveSupply that
// takes these facts never uses them then: the cap does not ask for the storage and the spend
// returns early.
movement::MoveSupply movement::moveSupplyOf(Rules const& rules, GameState const& state, Vehicle const& vehicle) {
    MoveSupply facts;
    facts.unlimited = rules.unlimitedSupply(state, vehicle);
    if (!facts.unlimited) {
        facts.storage = rules.supplyStorage(state, vehicle);
        facts.perMove = limitedSupplyPerMove(rules, state, vehicle);
    }
    return facts;
}

// Asks the rules afresh on each call. The cost per move is worked out only for limited supply, and
// before the cap changes the vehicle.
void movement::spendMoveSupply(Rules const& rules, GameState const& state, Vehicle& vehicle) {
    bool const unlimited = rules.unlimitedSupply(state, vehicle);
    std::int64_t const amount = unlimited ? 0 : limitedSupplyPerMove(rules, state, vehicle);
    capSupplyTo(rules, state, vehicle, unlimited);
    spendCapped(rules, state, vehicle, amount, unlimited);
}

// The facts must fit the vehicle as it is now; nothing here checks them. SupplyCache does so with
// holdsFor before handing them over.
void movement::spendMoveSupply(Rules const& rules, GameState const& state, Vehicle& vehicle, MoveSupply const& facts) {
    capSupplyWith(vehicle, facts.unlimited, [&] { return facts.storage; });
    spendCapped(rules, state, vehicle, facts.perMove, facts.unlimited);
}

void Rules::clampMovement(GameState const& state, Vehicle& vehicle) const {
    // No speed is below 0, so what is left of none stays as it is.
    if (vehicle.movement <= 0 || !vehicle.isAlive() || !isShipOrBase(vehicleType(state, vehicle))) return;
    std::int32_t const speed = std::max(0, movement::currentSpeed(*this, state, vehicle));
    // Movement is only ever lowered: with a speed of 3, 5 points become 3 and 2 stay 2.
    vehicle.movement = std::min(vehicle.movement, speed);
}

void Rules::refillSupply(GameState const& state, Vehicle& vehicle) const {
    if (vehicleType(state, vehicle) == VehicleType::Drone || !usesSupply(state, vehicle)) return;
    // A supply already above the capacity is kept, so a refill never takes any away.
    vehicle.supply = std::max(vehicle.supply, supplyCapacity(state, vehicle));
    // This cannot give back movement lost when the supply ran out; it only holds what is left to
    // the current speed.
    clampMovement(state, vehicle);
}

// One colony of the empire or of an ally with the ability is enough, and the search stops at it.
// Planets without a colony are passed over.
bool resuppliesFrom(Rules const& rules, GameState const& state, EmpireId empire, std::span<ObjectId const> planets) {
    for (ObjectId const planet : planets) {
        Colony const* const colony = state.findColony(planet);
        if (colony == nullptr || (colony->owner != empire && !state.allied(empire, colony->owner))) continue;
        if (planetAbilitiesHold(rules, state, *colony, AbilityType::SupplyGeneration)) return true;
    }
    return false;
}

bool Rules::resupplyAt(GameState const& state, EmpireId empire, Location const& location) const {
    return resuppliesFrom(*this, state, empire, state.planetsAt(location));
}

void Rules::shareFleetSupply(GameState& state, std::span<VehicleId const> ids) const {
    shareSupplyWith(*this, state, ids, [&](Vehicle const& vehicle) { return unlimitedSupply(state, vehicle); },
                    [&](Vehicle const& vehicle) { return supplyStorage(state, vehicle); });
}

// The members are initialized in the order the class declares them, and that order matters: known_
// is sized from places_ and designs_, storage_ from known_. Ten vehicles and three designs make 22
// entries, 0 to 9 for the records and 10 to 21 for the designs. The storage starts uninitialized,
// so kStorageKnown must be tested before a read.
movement::SupplyFacts::SupplyFacts(Rules const& rules, GameState const& state)
    : rules_(rules), state_(state), places_(state.vehicles.size()), designs_(state.designs.size()),
      known_(places_ + 4 * designs_, 0), storage_(std::make_unique_for_overwrite<std::int64_t[]>(known_.size())) {}

std::size_t movement::SupplyFacts::entryOf(Vehicle const& vehicle) const noexcept {
    // If the number of designs has changed since the table was made, the design entries are left
    // alone and the vehicle is told by its place.
    if (vehicle.count == 1 && vehicle.stacks.empty() && vehicle.design >= 0 &&
        static_cast<std::size_t>(vehicle.design) < designs_ && designs_ == state_.designs.size()) {
        auto const design = static_cast<std::size_t>(vehicle.design);
        ComponentDamage const& damage = vehicle.component_damage;
        std::size_t const mothballed = vehicle.status == kVehicleMothballed ? 1 : 0;
        // With ten places, design 2 owns entries 18 to 21: 18 and 19 for an empty damage list, in
        // use and mothballed, 20 and 21 for a list of zeros.
        if (damage.empty()) return places_ + 4 * design + mothballed;
        // The list must have the design's own length; one of another length falls through to the
        // vehicle's place.
        if (damage.size() == state_.designs[design].entries.size() &&
            std::all_of(damage.begin(), damage.end(), [](std::int32_t const value) { return value == 0; })) {
            return places_ + 4 * design + 2 + mothballed;
        }
    }
    Vehicle const* const first = state_.vehicles.data();
    // A copy of a vehicle lies outside the array, and a list of another length no longer matches
    // the places. Both give kApart, for which the callers ask the rules each time and keep
    // nothing.
    if (places_ != state_.vehicles.size() || &vehicle < first || &vehicle >= first + places_) return kApart;
    return static_cast<std::size_t>(&vehicle - first);
}

bool movement::SupplyFacts::unlimited(Vehicle const& vehicle) {
    std::size_t const entry = entryOf(vehicle);
    if (entry == kApart) return rules_.unlimitedSupply(state_, vehicle);
    std::uint8_t& known = known_[entry];
    // Two bits are needed because a clear kUnlimited alone could mean either no or not yet asked.
    if ((known & kUnlimitedKnown) == 0)
        known |= rules_.unlimitedSupply(state_, vehicle) ? kUnlimitedKnown | kUnlimited : kUnlimitedKnown;
    return (known & kUnlimited) != 0;
}

std::int64_t movement::SupplyFacts::storage(Vehicle const& vehicle) {
    std::size_t const entry = entryOf(vehicle);
    if (entry == kApart) return rules_.supplyStorage(state_, vehicle);
    if ((known_[entry] & kStorageKnown) == 0) {
        // The value is written before its bit is set, so a set bit vouches for a written value.
        storage_[entry] = rules_.supplyStorage(state_, vehicle);
        known_[entry] |= kStorageKnown;
    }
    return storage_[entry];
}

void movement::useSupply(Rules const& rules, GameState const& state, Vehicle& vehicle, std::int64_t amount,
                         SupplyFacts& facts) {
    bool const unlimited = facts.unlimited(vehicle);
    // The cap writes to the vehicle's supply, which takes no part in entryOf, so the vehicle keeps
    // its entry throughout.
    capSupplyWith(vehicle, unlimited, [&] { return facts.storage(vehicle); });
    spendCapped(rules, state, vehicle, amount, unlimited);
}

void movement::capSupply(Vehicle& vehicle, SupplyFacts& facts) {
    capSupplyWith(vehicle, facts.unlimited(vehicle), [&] { return facts.storage(vehicle); });
}

void movement::shareFleetSupply(Rules const& rules, GameState& state, std::span<VehicleId const> ids,
                                SupplyFacts& facts) {
    shareSupplyWith(rules, state, ids, [&](Vehicle const& vehicle) { return facts.unlimited(vehicle); },
                    [&](Vehicle const& vehicle) { return facts.storage(vehicle); });
}

}  // namespace vastrel::game
