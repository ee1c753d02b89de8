// The research, intelligence and facility ministers together on seeded
// sample games, every empire a computer player: a state planned twice gives
// the same commands, each planning on the last one's state, and the rules
// take every command they give.

#include "../../support/sample_states.h"
#include "game/ai/planning/ai_entries.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <variant>

namespace vastrel::game::testing {
namespace {

constexpr std::uint32_t kEconomyAreas = ai::areaBit(ai::MinisterArea::Research) |
                                        ai::areaBit(ai::MinisterArea::Intelligence) |
                                        ai::areaBit(ai::MinisterArea::FacilityConstruction);

class EconomySampleGame : public ::testing::TestWithParam<std::uint64_t> {};

TEST_P(EconomySampleGame, PlansRepeatAndAreAccepted) {
    std::shared_ptr<Rules const> const rules = sampleStateRules();
    GameState state = SampleStateBuilder(GetParam()).build(*rules, SampleSizes{});
    state.options.simultaneous = GetParam() % 2 == 0;
    for (Empire& empire : state.empires) {
        empire.kind = kEmpireComputer;
        for (Relation& relation : empire.relations) relation.contact = 1;
    }
    state.options.allow_intel = true;
    rules->updateEconomySummaries(state);
    // The sample colonies produce no intelligence: some income to spend.
    for (Empire& empire : state.empires) empire.economy.intelligence = 2'000;
    std::size_t research = 0;
    std::size_t intelligence = 0;
    std::size_t queued = 0;
    for (int turn = 0; turn < 5; ++turn) {
        for (Empire const& empire : state.empires) {
            if (!empire.isAlive()) continue;
            std::vector<cmd::Command> const planned =
                ai::planEconomy(*rules, state, empire.id, 0, std::nullopt, std::nullopt, kEconomyAreas);
            EXPECT_EQ(ai::planEconomy(*rules, state, empire.id, 0, std::nullopt, std::nullopt, kEconomyAreas),
                      planned);
            std::vector<cmd::Command> const accepted = ai::keepAccepted(*rules, state, empire.id, planned);
            EXPECT_EQ(accepted.size(), planned.size()) << "empire " << empire.id.value << ", turn " << turn;
            for (cmd::Command const& command : planned) {
                research += std::holds_alternative<cmd::SetResearch>(command) ? 1 : 0;
                intelligence += std::holds_alternative<cmd::SetIntel>(command) ? 1 : 0;
                queued += std::holds_alternative<cmd::QueueAdd>(command) ? 1 : 0;
            }
        }
        // Work done, points spent: what the next turn's ministers look at.
        for (std::optional<Colony>& colony : state.colonies) {
            if (colony) colony->queue.items.clear();
        }
        state.turn += 1;
    }
    EXPECT_GT(research, 0U);
    EXPECT_GT(intelligence, 0U);
    EXPECT_GT(queued, 0U);
}

INSTANTIATE_TEST_SUITE_P(Seeds, EconomySampleGame, ::testing::Values(3, 38, 71, 2024));

}  // namespace
}  // namespace vastrel::game::testing
