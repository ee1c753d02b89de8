// The supply facts a phase keeps per vehicle answer as the rules' own
// queries, and using, sharing and capping supply with them leaves every
// vehicle as the plain rules do.

#include "game/movement/supply_facts.h"

#include "game/model/game_state.h"
#include "game/rules/rules.h"
#include "game/support/sample_states.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

namespace vastrel::game::testing {
namespace {

// A sample whose vehicles are worn, mothballed or cloaked here and there and
// hold every kind of supply: none, some, past their storage, below zero.
GameState variedSample(Rules const& rules, std::uint64_t seed) {
    // A small sample is enough, because the loop below overwrites the supply of each vehicle with
    // one of six chosen amounts.
    SampleSizes sizes;
    sizes.systems = 30;
    sizes.empires = 6;
    sizes.vehicles = 600;
    GameState state = buildTurnSample(rules, sizes, seed);
    // Mixing a constant into the seed gives these choices a stream of their own, apart from the
    // generator the second test starts from the bare seed to draw its amounts.
    RandomState random = RandomState::fromSeed(seed ^ 0x5A77E5ULL);
    for (Vehicle& vehicle : state.vehicles) {
        // Of the eight possible values, 0 mothballs and 1 cloaks; the other six keep the status
        // the sample was built with.
        std::uint64_t const look = random.below(8);
        if (look == 0) vehicle.status = kVehicleMothballed;
        if (look == 1) vehicle.status = kVehicleCloaked;
        std::int64_t const supplies[] = {0, 5, 120, 2'000, 90'000, -40};
        vehicle.supply = supplies[random.below(6)];
        // A design index outside the list has no entries to size the damage by, so such a vehicle
        // keeps its new supply and status but gets no damage.
        if (vehicle.design < 0 || static_cast<std::size_t>(vehicle.design) >= state.designs.size()) continue;
        if (random.below(3) != 0) continue;
        std::size_t const entries = state.designs[static_cast<std::size_t>(vehicle.design)].entries.size();
        // One slot per design entry, all reset first, so damage from the sample does not remain.
        // About a third of the entries then take the largest 32-bit value.
        vehicle.component_damage.assign(entries, 0);
        for (std::int32_t& damage : vehicle.component_damage)
            if (random.below(3) == 0) damage = std::numeric_limits<std::int32_t>::max();
    }
    return state;
}

TEST(SupplyFacts, AnswerAsTheRulesAskedEachTime) {
    std::shared_ptr<Rules const> const rules = sampleStateRules();
    for (std::uint64_t const seed : {11U, 2024U, 777777U}) {
        SCOPED_TRACE(seed);
        GameState const state = variedSample(*rules, seed);
        movement::SupplyFacts facts(*rules, state);
        // The second pass repeats each question, so an answer kept from the first pass is compared
        // with the rules as well as a fresh one.
        for (int pass = 0; pass < 2; ++pass) {
            for (Vehicle const& vehicle : state.vehicles) {
                SCOPED_TRACE(vehicle.id.value);
                EXPECT_EQ(facts.unlimited(vehicle), rules->unlimitedSupply(state, vehicle));
                EXPECT_EQ(facts.storage(vehicle), rules->supplyStorage(state, vehicle));
            }
        }
        // A record of another list is asked plainly.
        Vehicle const apart = state.vehicles.front();
        EXPECT_EQ(facts.storage(apart), rules->supplyStorage(state, apart));
    }
}

TEST(SupplyFacts, UseShareAndCapLeaveTheVehiclesAsThePlainRules) {
    std::shared_ptr<Rules const> const rules = sampleStateRules();
    for (std::uint64_t const seed : {11U, 2024U, 777777U}) {
        SCOPED_TRACE(seed);
        GameState plain = variedSample(*rules, seed);
        // The copy is taken before either side acts, and the facts are built on the copy, since
        // that is the state they will serve.
        GameState kept = plain;
        movement::SupplyFacts facts(*rules, kept);
        RandomState random = RandomState::fromSeed(seed);
        for (std::size_t i = 0; i < plain.vehicles.size(); ++i) {
            std::int64_t const amounts[] = {0, 3, 50, 700, 100'000};
            // One draw per vehicle serves both sides; separate draws would make the states differ
            // for no fault of the supply code.
            std::int64_t const amount = amounts[random.below(5)];
            rules->useSupply(plain, plain.vehicles[i], amount);
            movement::useSupply(*rules, kept, kept.vehicles[i], amount, facts);
        }
        // The later stages start from these results, so a difference here ends the test instead of
        // showing up again as a sharing or capping error.
        ASSERT_EQ(plain.vehicles, kept.vehicles);
        for (Fleet const& fleet : plain.fleets) {
            // The member ids come from the plain state but fit both, because the other state began
            // as its copy.
            std::vector<VehicleId> const members = plain.fleetMembers(fleet);
            rules->shareFleetSupply(plain, members);
            movement::shareFleetSupply(*rules, kept, members, facts);
        }
        ASSERT_EQ(plain.vehicles, kept.vehicles);
        for (std::size_t i = 0; i < plain.vehicles.size(); ++i) {
            // The extra supply gives the cap something to cut: a vehicle at 0 enters it with
            // 7,000.
            plain.vehicles[i].supply += 7'000;
            kept.vehicles[i].supply += 7'000;
            rules->capSupply(plain, plain.vehicles[i]);
            movement::capSupply(kept.vehicles[i], facts);
        }
        EXPECT_EQ(plain.vehicles, kept.vehicles);
    }
}

}  // namespace
}  // namespace vastrel::game::testing
