// The fleet, defense, attack, patrol and loading planners on seeded sample
// games, in every AI state: every command they give is one the rules take.

#include "../sample_warships.h"
#include "game/ai/planning/ai_context.h"
#include "game/ai/planning/plan_drivers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <algorithm>
#include <variant>

namespace vastrel::game::testing {
namespace {

constexpr std::uint32_t kFleetAreas =
    ai::areaBit(ai::MinisterArea::Troops) | ai::areaBit(ai::MinisterArea::Carriers) |
    ai::areaBit(ai::MinisterArea::Fleets) | ai::areaBit(ai::MinisterArea::Defense) |
    ai::areaBit(ai::MinisterArea::Attack) | ai::areaBit(ai::MinisterArea::Patrol);

// Gives the empire's memory a staging system, targets and a secured system
// among the systems of other empires' colonies, so that every attack state
// has somewhere to go.
void rememberTargets(GameState& state, Empire& empire) {
    std::vector<SystemId> foreign;
    for (std::optional<Colony> const& colony : state.colonies) {
        if (!colony || colony->owner == empire.id) continue;
        if (Object const* const planet = state.findObject(colony->planet)) foreign.push_back(planet->system);
    }
    if (foreign.empty()) return;
    empire.ai_memory.attack_targets = {foreign.front(), foreign.back()};
    empire.ai_memory.staging_system = foreign.back();
    empire.ai_memory.secured_system = foreign.front();
}

class FleetSampleGame : public ::testing::TestWithParam<std::uint64_t> {};

TEST_P(FleetSampleGame, EveryCommandIsAccepted) {
    std::shared_ptr<Rules const> const rules = sampleStateRules();
    GameState state = armedSampleGame(*rules, GetParam());
    for (Empire& empire : state.empires) {
        empire.kind = kEmpireComputer;
        rememberTargets(state, empire);
        for (Relation& relation : empire.relations) relation.contact = 1;
    }
    // Past the turns in which the races keep out of fleets.
    state.turn = std::max(state.turn, 40);
    std::size_t fleetCommands = 0;
    std::size_t fleetOrders = 0;
    for (Empire const& empire : state.empires) {
        if (!empire.isAlive()) continue;
        for (std::uint8_t aiState = 0; aiState < 10; ++aiState) {
            // Three runs, each on the last one's state: fleets are founded,
            // then filled and sent.
            GameState played = state;
            for (int run = 0; run < 3; ++run) {
                ai::AiContext context;
                ai::setUpContext(context, *rules, played, empire.id, false, aiState, std::nullopt);
                context.aiState = aiState;
                context.areas = kFleetAreas;
                ai::planDriver(context, false, true);
                EXPECT_TRUE(context.log.empty()) << "empire " << empire.id.value << " in state " << int{aiState}
                                                 << ", run " << run << ": " << context.log.front();
                for (cmd::Command const& command : context.commands) {
                    auto const* const orders = std::get_if<cmd::SetOrders>(&command);
                    if (orders == nullptr) ++fleetCommands;
                    else if (orders->fleet.isSome()) ++fleetOrders;
                }
                played = std::move(context.state);
            }
        }
    }
    EXPECT_GT(fleetCommands, 0U);
    EXPECT_GT(fleetOrders, 0U);
}

INSTANTIATE_TEST_SUITE_P(Seeds, FleetSampleGame, ::testing::Values(1U, 2U, 3U, 4U));

}  // namespace
}  // namespace vastrel::game::testing
