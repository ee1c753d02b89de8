// Over seeded games in progress, the construction step pays exactly what
// the builder-order forecast says each builder takes from the treasury.

#include "game/rules/construction.h"
#include "game/support/sample_states.h"
#include "game/turn/turn_context.h"

#include <gtest/gtest.h>

namespace vastrel::game::testing {
namespace {

TEST(ConstructionInvariants, StepPaysWhatTheForecastTakes) {
    Rules const& rules = *sampleStateRules();
    SampleSizes sizes;
    sizes.colonyPercent = 70;
    int paying = 0;  // empires that paid something: the check is not empty
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        GameState state = SampleStateBuilder(seed).build(rules, sizes);
        rules.refreshColonyDetection(state);
        for (Empire& empire : state.empires) empire.stored = Resources{4000, 3000, 2500};
        for (std::size_t e = 0; e < state.empires.size(); ++e) {
            EmpireId const id{static_cast<std::int32_t>(e)};
            if (!state.empires[e].isAlive()) continue;
            // A running copy of the treasury: queueSpending lowers it for each builder, so a later
            // builder is forecast from what the earlier ones left. The sums agree only while the
            // builders come in the order in which the step pays them.
            Resources stock = state.empires[e].stored;
            Resources forecast;
            for (Builder const& builder : rules.empireBuilders(state, id)) {
                ConstructionQueue const* const queue = state.queueOf(builder.target);
                if (queue == nullptr) continue;
                Resources const taken = rules.queueSpending(state, id, builder, *queue, stock);
                forecast = Resources{forecast.minerals + taken.minerals, forecast.organics + taken.organics,
                                     forecast.radioactives + taken.radioactives};
            }
            paying += forecast == Resources{} ? 0 : 1;
            // The forecast has to be finished by now, as the step changes the queues and the
            // treasury it was read from.
            TurnContext context(rules, state);
            context.constructionPhase(id);
            EXPECT_EQ(state.empires[e].economy.construction, forecast) << "seed " << seed << " empire " << e;
            // Equal totals alone would not show that the money also left the treasury.
            EXPECT_EQ(state.empires[e].stored, stock) << "seed " << seed << " empire " << e;
        }
    }
    // Zero equals zero for an empire that builds nothing, so enough of them over the twelve seeds
    // have to pay.
    EXPECT_GT(paying, 20);
}

}  // namespace
}  // namespace vastrel::game::testing
