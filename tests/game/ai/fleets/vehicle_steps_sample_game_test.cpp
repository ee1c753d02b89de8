// The mine, satellite and drone planner and the resupply, repair, scrap and
// retrofit steps on seeded sample games, at war and at peace, in every AI
// state, with the race's upkeep limit kept and broken: every command they
// give is one the rules take.

#include "../sample_warships.h"
#include "game/ai/planning/ai_context.h"
#include "game/ai/planning/plan_drivers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <variant>

namespace vastrel::game::testing {
namespace {

constexpr std::uint32_t kStepAreas =
    ai::areaBit(ai::MinisterArea::MinesSatellitesDrones) | ai::areaBit(ai::MinisterArea::Resupply) |
    ai::areaBit(ai::MinisterArea::Repair) | ai::areaBit(ai::MinisterArea::Scrap) |
    ai::areaBit(ai::MinisterArea::Retrofit);

// Every design gets a newer one with its last part twice, so that old
// ships have something to be refitted to.
void addNewerDesigns(GameState& state) {
    std::size_t const count = state.designs.size();
    for (std::size_t i = 0; i < count; ++i) {
        Design copy = state.designs[i];
        if (copy.owner.isNone() || copy.entries.empty()) continue;
        copy.name += " II";
        copy.entries.push_back(copy.entries.back());
        copy.created_turn = state.turn - 1;
        copy.obsolete = 0;
        state.addDesign(std::move(copy));
    }
}

// Each empire's damaged ships, up to five, gather in one fleet.
void fleetTheDamaged(Rules const& rules, GameState& state) {
    for (Empire const& empire : state.empires) {
        Fleet fleet;
        fleet.owner = empire.id;
        for (Vehicle& vehicle : state.vehicles) {
            if (vehicle.owner != empire.id || vehicle.component_damage.empty() || !vehicle.fleet.isNone() ||
                rules.vehicleType(state, vehicle) != VehicleType::Ship || fleet.members.size() == 5)
                continue;
            if (fleet.members.empty()) fleet.location = vehicle.location;
            vehicle.location = fleet.location;
            fleet.members.push_back(vehicle.id);
        }
        if (fleet.members.empty()) continue;
        FleetId const id = state.addFleet(std::move(fleet)).id;
        for (VehicleId const member : state.fleet(id)->members) state.findVehicle(member)->fleet = id;
    }
}

class VehicleStepsSampleGame : public ::testing::TestWithParam<std::uint64_t> {};

TEST_P(VehicleStepsSampleGame, EveryCommandIsAccepted) {
    std::shared_ptr<Rules const> const rules = sampleStateRules();
    GameState state = armedSampleGame(*rules, GetParam());
    // Old enough to be refitted.
    state.turn = std::max(state.turn, 40);
    addNewerDesigns(state);
    fleetTheDamaged(*rules, state);
    // Every other game at peace, where ships are out of danger and refitted.
    bool const peace = GetParam() % 2 == 1;
    for (Empire& empire : state.empires) {
        empire.kind = kEmpireComputer;
        for (Relation& relation : empire.relations) {
            relation.contact = 1;
            if (peace) relation.treaty = static_cast<std::uint8_t>(Treaty::Partnership);
        }
    }
    std::size_t orders = 0;
    std::size_t scraps = 0;
    std::size_t retrofits = 0;
    std::size_t departures = 0;
    for (Empire const& empire : state.empires) {
        if (!empire.isAlive()) continue;
        for (std::uint8_t aiState = 0; aiState < 10; ++aiState) {
            for (bool const overLimit : {false, true}) {
                ai::AiContext context;
                ai::setUpContext(context, *rules, state, empire.id, false, aiState, std::nullopt);
                ai::RaceAiData data = *context.aiData;
                data.settings.maxMaintenancePercent = overLimit ? -1000 : 1000;
                context.aiData = &data;
                context.aiState = aiState;
                context.areas = kStepAreas;
                context.planTurn = 10 * (aiState + 1);
                ai::planDriver(context, false, true);
                EXPECT_TRUE(context.log.empty()) << "empire " << empire.id.value << " in state " << int{aiState}
                                                 << (overLimit ? " over" : " within") << ": " << context.log.front();
                for (cmd::Command const& command : context.commands) {
                    if (std::holds_alternative<cmd::SetOrders>(command)) ++orders;
                    if (std::holds_alternative<cmd::Scrap>(command)) ++scraps;
                    if (std::holds_alternative<cmd::Retrofit>(command)) ++retrofits;
                    if (std::holds_alternative<cmd::LeaveFleet>(command)) ++departures;
                }
            }
        }
    }
    EXPECT_GT(orders, 0U);
    EXPECT_GT(scraps, 0U);
    if (peace) {
        EXPECT_GT(retrofits, 0U);
    }
    EXPECT_GT(departures, 0U);
}

INSTANTIATE_TEST_SUITE_P(Seeds, VehicleStepsSampleGame, ::testing::Values(1U, 2U, 3U, 4U));

}  // namespace
}  // namespace vastrel::game::testing
