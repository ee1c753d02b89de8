// Repair, supply and training over seeded sample games: afterwards the state
// still validates, supply lies within its bounds, no cloak is kept that
// cannot be, no drone is left dry, damage only went down and experience
// stays within 0.0 to 50.0.

#include "../support/sample_states.h"
#include "game/codec/state_digest.h"
#include "game/codec/validation.h"
#include "game/model/slot_order.h"
#include "game/numbers/saturating.h"
#include "game/queries/unit_stacks.h"
#include "game/turn/turn_context.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <vector>

namespace vastrel::game::testing {
namespace {

// Each test runs once for every seed and fills the state itself from that seed, so a failure can
// be repeated by its parameter alone.
class UpkeepInvariants : public ::testing::TestWithParam<std::uint64_t> {
protected:
    std::shared_ptr<Rules const> rules = sampleStateRules();
    GameState state;

    // Takes the phase as a pointer to member, so one loop serves repair, supply and training. Each
    // call makes a fresh context, and what one phase gathers there does not reach the next.
    void forEachEmpire(void (TurnContext::*phase)(EmpireId)) {
        TurnContext context(*rules, state);
        // Walks a copy of the empires, so the loop holds even if a phase touches the list; only
        // the ids are used.
        for (Empire const& empire : std::vector<Empire>(state.empires)) (context.*phase)(empire.id);
    }

    // Adds up each part of each vehicle, dead ones too. The 64-bit start value makes
    // std::accumulate sum in 64 bits.
    std::int64_t totalDamage() const {
        std::int64_t total = 0;
        for (Vehicle const& vehicle : state.vehicles)
            total = std::accumulate(vehicle.component_damage.begin(), vehicle.component_damage.end(), total);
        return total;
    }

    // Counts in tenths to compare whole numbers: experience 12 with 3 tenths is 123.
    std::int64_t totalExperience() const {
        std::int64_t total = 0;
        for (Vehicle const& vehicle : state.vehicles)
            total += std::int64_t{vehicle.experience} * 10 + vehicle.experience_tenths;
        return total;
    }

    // An empty text from the validation means that it found nothing wrong. The label names the
    // phase just run in each failure message.
    void expectValid(char const* after) {
        SCOPED_TRACE(after);
        DataSetSizes const sizes = dataSetSizes(*rules);
        EXPECT_EQ(validateGameState(state, &sizes), "");
        for (Vehicle const& vehicle : state.vehicles) {
            std::int64_t const experience = std::int64_t{vehicle.experience} * 10 + vehicle.experience_tenths;
            EXPECT_GE(experience, 0);
            // 500 tenths are the cap of 50.0.
            EXPECT_LE(experience, 500);
            // The tenths need a check of their own: 3 with 12 tenths makes 42 in all, well within
            // the range, and yet the carry into the whole part was missed.
            EXPECT_GE(vehicle.experience_tenths, 0);
            EXPECT_LE(vehicle.experience_tenths, 9);
        }
    }
};

// Runs the phases in the order repair, supply, training on one state, judging each before the next
// starts, so a broken rule is pinned on the phase that broke it.
TEST_P(UpkeepInvariants, EachPhaseLeavesASoundState) {
    SampleSizes sizes;
    sizes.vehicles = 200;
    state = SampleStateBuilder(GetParam()).build(*rules, sizes);
    // Some training for the sample empires: every fifth vehicle is seasoned.
    for (std::size_t i = 0; i < state.vehicles.size(); i += 5) {
        // Spreads experience over 0 to 50: vehicle 55 gets 4 with 5 tenths, that is 4.5.
        state.vehicles[i].experience = static_cast<std::int32_t>(i % 51);
        state.vehicles[i].experience_tenths = static_cast<std::int32_t>(i % 10);
        // At the cap no tenths may remain, or expectValid would count 50 with 5 tenths as 505 and
        // fail before a phase had any part in it.
        if (state.vehicles[i].experience == 50) state.vehicles[i].experience_tenths = 0;
    }
    // Every third colony has training grounds, and every system counts as
    // seen (the sample empires have explored nothing).
    state.options.omnipresent = true;
    auto const grounds = std::find_if(rules->facilities.begin(), rules->facilities.end(),
                                      [](Facility const& f) { return f.name == "Training Grounds"; });
    // An assertion that ends the test, since the index pushed below is the distance to this
    // element and would point past the list if nothing was found.
    ASSERT_NE(grounds, rules->facilities.end());
    std::size_t colonies = 0;
    for (std::optional<Colony>& colony : state.colonies) {
        // The count moves on only where the slot holds a colony, because && stops at an empty one.
        // The first, fourth and seventh colony are chosen, however many bare objects lie between
        // them.
        if (colony && colonies++ % 3 == 0)
            colony->facilities.push_back(static_cast<std::int32_t>(grounds - rules->facilities.begin()));
    }

    std::int64_t const damage = totalDamage();
    forEachEmpire(&TurnContext::repairPhase);
    expectValid("repair");
    // Equal is allowed, as a sample need not hold damage that any repairer reaches.
    EXPECT_LE(totalDamage(), damage);

    forEachEmpire(&TurnContext::supplyPhase);
    expectValid("supply");
    // The phases leave the vehicles of an empire out of the game alone.
    auto const looked = [&](Vehicle const& vehicle) {
        // The owner may be missing from the state as well as out of the game; either way the
        // bounds below do not apply to the vehicle.
        Empire const* const owner = state.findEmpire(vehicle.owner);
        return vehicle.isAlive() && owner != nullptr && owner->isAlive();
    };
    for (Vehicle const& vehicle : state.vehicles) {
        if (!looked(vehicle)) continue;
        SCOPED_TRACE(vehicle.name);
        if (rules->usesSupply(state, vehicle)) {
            EXPECT_GE(vehicle.supply, 0);
            EXPECT_LE(vehicle.supply, rules->supplyCapacity(state, vehicle));
        }
        if (vehicle.status == kVehicleCloaked) {
            EXPECT_TRUE(rules->canCloak(state, vehicle));
        }
        // Strictly above zero: a drone left dry by the phase should have been lost and so no
        // longer be alive here.
        if (rules->vehicleType(state, vehicle) == VehicleType::Drone) {
            EXPECT_GT(vehicle.supply, 0);
        }
    }

    std::int64_t const experience = totalExperience();
    forEachEmpire(&TurnContext::trainingPhase);
    // Must grow strictly, or the experience limits would hold merely because nothing was trained.
    EXPECT_GT(totalExperience(), experience) << "the training grounds train";
    expectValid("training");
    for (Vehicle const& vehicle : state.vehicles) {
        // The limit is asked anew, because experience has changed since the supply phase kept to
        // it.
        if (looked(vehicle) && rules->usesSupply(state, vehicle)) {
            EXPECT_LE(vehicle.supply, rules->supplyCapacity(state, vehicle)) << vehicle.name;
        }
    }
}

// The supply phase as it stood when each step made its own list of the
// empire's vehicles and looked every one up by id.
std::int64_t supplyUseOf(Rules const& rules, GameState const& state, Vehicle const& vehicle) {
    // What one vehicle pays for a turn, by type. All sums saturate, so huge counts or costs stop
    // at the limit of the type and do not overflow.
    bool const cloaked = vehicle.status == kVehicleCloaked;
    std::int64_t const cloak = cloaked ? rules.cloakSupply(state, vehicle) : 0;
    // A count of 0 or less still pays as one unit.
    std::int64_t const units = std::max(vehicle.count, 1);
    switch (rules.vehicleType(state, vehicle)) {
    case VehicleType::Drone:
        // Every drone in the group pays for its flight and its cloak. With the fallback of 200, a
        // cloak costing 7 and 3 units that is 3 * 207 = 621.
        return saturatingMultiply(units,
                                  saturatingAdd(cloak, rules.settings.integer("Drone Supply Usage Per Turn", 200)));
    case VehicleType::Fighter: {
        // Uncloaked fighters pay a flat rate, with the fallback 4 units * 5 = 20. Cloaked ones pay
        // for their cloaks alone, stack by stack, as stacks can differ in cost: 2 units at 7 and 3
        // at 4 make 26.
        if (!cloaked) return saturatingMultiply(units, rules.settings.integer("Fighter Supply Usage Per Turn", 5));
        std::int64_t total = 0;
        for (UnitStack const& stack : unitStacks(vehicle))
            total = saturatingAdd(total, saturatingMultiply(std::int64_t{std::max(stack.count, 0)},
                                                            rules.cloakSupply(state, stackVehicle(state, vehicle, stack))));
        return total;
    }
    // Other types pay only for a raised cloak, so an uncloaked ship pays 0 here. The count plays
    // no part.
    default: return cloak;
    }
}

// The plain model the real phase is held against. It charges supply, drops cloaks, resupplies,
// shares within fleets, and at the end caps supply and loses dry drones. Each step takes its list
// of ids anew and finds every vehicle again, so it sees all that earlier steps changed.
void supplyLookingUpEachStep(TurnContext& context, EmpireId empire) {
    Rules const& rules = *context.rules;
    GameState& state = *context.state;
    Empire const* const record = state.findEmpire(empire);
    if (record == nullptr || !record->isAlive()) return;
    // Hands out ids and not pointers, since a step may alter the list of vehicles. Dead vehicles
    // are in it too, and the loops that use it skip them.
    auto const bySlot = [&] {
        std::vector<Vehicle const*> own;
        for (Vehicle const& vehicle : state.vehicles)
            if (vehicle.owner == empire) own.push_back(&vehicle);
        std::sort(own.begin(), own.end(), [](Vehicle const* a, Vehicle const* b) { return lowerSlotThenId(*a, *b); });
        std::vector<VehicleId> ids;
        for (Vehicle const* vehicle : own) ids.push_back(vehicle->id);
        return ids;
    };
    // Living vehicles in id order, unlike bySlot, which goes by slot first. The order shows in the
    // log and in who is handled first, so the two must not be swapped.
    auto const living = [&] {
        std::vector<VehicleId> ids;
        for (Vehicle const& vehicle : state.vehicles)
            if (vehicle.owner == empire && vehicle.isAlive()) ids.push_back(vehicle.id);
        std::sort(ids.begin(), ids.end());
        return ids;
    };
    for (VehicleId const id : bySlot()) {
        Vehicle* const vehicle = state.findVehicle(id);
        if (vehicle == nullptr || vehicle->owner != empire || !vehicle->isAlive() || !rules.usesSupply(state, *vehicle))
            continue;
        rules.useSupply(state, *vehicle, supplyUseOf(rules, state, *vehicle));
        rules.clampMovement(state, *vehicle);
        // Asked after the charge, so a vehicle that has just spent its last supply drops its cloak
        // now unless its supply is unlimited. One whose cloak no longer works drops it whatever it
        // has left.
        if (vehicle->status == kVehicleCloaked &&
            ((vehicle->supply <= 0 && !rules.unlimitedSupply(state, *vehicle)) || !rules.canCloak(state, *vehicle)))
            context.dropCloak(*vehicle);
    }
    // The loop above passes over vehicles that use no supply; this one catches those still cloaked
    // without the means for it.
    for (VehicleId const id : living()) {
        Vehicle* const vehicle = state.findVehicle(id);
        if (vehicle != nullptr && vehicle->isAlive() && vehicle->status == kVehicleCloaked &&
            !rules.canCloak(state, *vehicle))
            context.dropCloak(*vehicle);
    }
    // After the charge and the cloaks: a vehicle that ran dry this turn has lost its cloak, even
    // if it is filled up here.
    for (VehicleId const id : bySlot()) {
        Vehicle* const vehicle = state.findVehicle(id);
        if (vehicle != nullptr && vehicle->owner == empire && vehicle->isAlive()) context.resupplyVehicle(*vehicle);
    }
    std::vector<FleetId> fleets;
    for (Fleet const& fleet : state.fleets)
        if (fleet.owner == empire) fleets.push_back(fleet.id);
    std::sort(fleets.begin(), fleets.end());
    // Follows the resupply, so what a member has just gained is shared too. Fleets go in id order.
    for (FleetId const id : fleets)
        if (Fleet const* const fleet = state.fleet(id)) rules.shareFleetSupply(state, state.fleetMembers(*fleet));
    for (VehicleId const id : living()) {
        Vehicle* const vehicle = state.findVehicle(id);
        if (vehicle == nullptr || !vehicle->isAlive()) continue;
        // Sharing is done by now, so the cap applies to the final amounts. The loss of dry drones
        // comes last, which lets a drone refilled or helped by its fleet survive.
        if (rules.usesSupply(state, *vehicle)) rules.capSupply(state, *vehicle);
        if (vehicle->supply <= 0 && rules.vehicleType(state, *vehicle) == VehicleType::Drone)
            context.loseVehicle(id, "Ran out of supplies.");
    }
}

// The phase looks each vehicle up once for all its steps: over played
// samples where many cloaks drop (so empires may meet in the middle of the
// phase), fleets share and supply runs short, every
// empire's phase leaves the state, its log and its contacts as the phase that
// looked the vehicles up again at each step did.
TEST_P(UpkeepInvariants, TheSupplyPhaseAgreesWithLookingEachVehicleUpAtEachStep) {
    SampleSizes sizes;
    sizes.vehicles = 300;
    state = buildTurnSample(*rules, sizes, GetParam());
    // Mixing a constant into the seed gives the changes below a random sequence other than the one
    // a generator started from the bare seed would give.
    RandomState random = RandomState::fromSeed(GetParam() ^ 0xC10A4ULL);
    ASSERT_GT(state.vehicles.size(), 100u);
    // One draw for each vehicle that is not mothballed: three in four of those able to cloak do
    // so, and one in twelve of the rest, which gives the phase cloaks it has to drop.
    for (Vehicle& vehicle : state.vehicles) {
        // Most that carry a cloak raise it, and a few that carry none.
        if (vehicle.status != kVehicleMothballed &&
            random.below(rules->canCloak(state, vehicle) ? 4 : 12) < (rules->canCloak(state, vehicle) ? 3 : 1))
            vehicle.status = kVehicleCloaked;
        // A quarter are left with 0 to 39 supply, so some run out within the phase.
        if (random.below(4) == 0) vehicle.supply = static_cast<std::int64_t>(random.below(40));
        // Comes after the cloaks were raised, so that one vehicle in ten may be cloaked while its
        // parts are wrecked.
        if (random.below(10) == 0 && !vehicle.component_damage.empty())
            std::fill(vehicle.component_damage.begin(), vehicle.component_damage.end(), 1'000);
    }
    // Copied once all changes are made; both runs must start from the same state.
    GameState reference = state;
    std::size_t cloaksBefore = 0;
    for (Vehicle const& vehicle : state.vehicles) cloaksBefore += vehicle.status == kVehicleCloaked ? 1 : 0;
    {
        TurnContext context(*rules, state);
        TurnContext old(*rules, reference);
        for (Empire const& empire : std::vector<Empire>(state.empires)) {
            SCOPED_TRACE(empire.id.value);
            context.supplyPhase(empire.id);
            supplyLookingUpEachStep(old, empire.id);
            // Ends the test at the first empire that differs, since later ones would start from
            // unequal states and their differences would tell nothing.
            ASSERT_EQ(stateDigest(state), stateDigest(reference));
        }
        // These events are kept in the context and not in the state, so the digest does not cover
        // them; their number is compared instead.
        EXPECT_EQ(context.happinessEvents.size(), old.happinessEvents.size());
    }
    std::size_t cloaksAfter = 0;
    for (Vehicle const& vehicle : state.vehicles) cloaksAfter += vehicle.status == kVehicleCloaked ? 1 : 0;
    // Shows that the samples do exercise dropped cloaks; without it two phases that did nothing
    // would agree just as well.
    EXPECT_LT(cloaksAfter, cloaksBefore) << "some cloaks drop";
    EXPECT_FALSE(state.fleets.empty()) << "fleets share their supply";
}

INSTANTIATE_TEST_SUITE_P(Seeds, UpkeepInvariants, ::testing::Values(1u, 7u, 42u, 1234u, 99991u));

}  // namespace
}  // namespace vastrel::game::testing
