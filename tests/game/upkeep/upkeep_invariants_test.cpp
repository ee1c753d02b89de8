// Repair, supply and training over seeded sample games: afterwards the state
// still validates, supply lies within its bounds, no cloak is kept that
// cannot be, no drone is left dry, damage only went down and experience
// stays within 0.0 to 50.0.

#include "../support/sample_states.h"
#include "game/codec/validation.h"
#include "game/turn/turn_context.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <vector>

namespace vastrel::game::testing {
namespace {

class UpkeepInvariants : public ::testing::TestWithParam<std::uint64_t> {
protected:
    std::shared_ptr<Rules const> rules = sampleStateRules();
    GameState state;

    void forEachEmpire(void (TurnContext::*phase)(EmpireId)) {
        TurnContext context(*rules, state);
        for (Empire const& empire : std::vector<Empire>(state.empires)) (context.*phase)(empire.id);
    }

    std::int64_t totalDamage() const {
        std::int64_t total = 0;
        for (Vehicle const& vehicle : state.vehicles)
            total = std::accumulate(vehicle.component_damage.begin(), vehicle.component_damage.end(), total);
        return total;
    }

    std::int64_t totalExperience() const {
        std::int64_t total = 0;
        for (Vehicle const& vehicle : state.vehicles)
            total += std::int64_t{vehicle.experience} * 10 + vehicle.experience_tenths;
        return total;
    }

    void expectValid(char const* after) {
        SCOPED_TRACE(after);
        DataSetSizes const sizes = dataSetSizes(*rules);
        EXPECT_EQ(validateGameState(state, &sizes), "");
        for (Vehicle const& vehicle : state.vehicles) {
            std::int64_t const experience = std::int64_t{vehicle.experience} * 10 + vehicle.experience_tenths;
            EXPECT_GE(experience, 0);
            EXPECT_LE(experience, 500);
            EXPECT_GE(vehicle.experience_tenths, 0);
            EXPECT_LE(vehicle.experience_tenths, 9);
        }
    }
};

TEST_P(UpkeepInvariants, EachPhaseLeavesASoundState) {
    SampleSizes sizes;
    sizes.vehicles = 200;
    state = SampleStateBuilder(GetParam()).build(*rules, sizes);
    // Some training for the sample empires: every fifth vehicle is seasoned.
    for (std::size_t i = 0; i < state.vehicles.size(); i += 5) {
        state.vehicles[i].experience = static_cast<std::int32_t>(i % 51);
        state.vehicles[i].experience_tenths = static_cast<std::int32_t>(i % 10);
        if (state.vehicles[i].experience == 50) state.vehicles[i].experience_tenths = 0;
    }
    // Every third colony has training grounds, and every system counts as
    // seen (the sample empires have explored nothing).
    state.options.omnipresent = true;
    auto const grounds = std::find_if(rules->facilities.begin(), rules->facilities.end(),
                                      [](Facility const& f) { return f.name == "Training Grounds"; });
    ASSERT_NE(grounds, rules->facilities.end());
    std::size_t colonies = 0;
    for (std::optional<Colony>& colony : state.colonies) {
        if (colony && colonies++ % 3 == 0)
            colony->facilities.push_back(static_cast<std::int32_t>(grounds - rules->facilities.begin()));
    }

    std::int64_t const damage = totalDamage();
    forEachEmpire(&TurnContext::repairPhase);
    expectValid("repair");
    EXPECT_LE(totalDamage(), damage);

    forEachEmpire(&TurnContext::supplyPhase);
    expectValid("supply");
    // The phases leave the vehicles of an empire out of the game alone.
    auto const looked = [&](Vehicle const& vehicle) {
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
        if (rules->vehicleType(state, vehicle) == VehicleType::Drone) {
            EXPECT_GT(vehicle.supply, 0);
        }
    }

    std::int64_t const experience = totalExperience();
    forEachEmpire(&TurnContext::trainingPhase);
    EXPECT_GT(totalExperience(), experience) << "the training grounds train";
    expectValid("training");
    for (Vehicle const& vehicle : state.vehicles) {
        if (looked(vehicle) && rules->usesSupply(state, vehicle)) {
            EXPECT_LE(vehicle.supply, rules->supplyCapacity(state, vehicle)) << vehicle.name;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, UpkeepInvariants, ::testing::Values(1u, 7u, 42u, 1234u, 99991u));

}  // namespace
}  // namespace vastrel::game::testing
