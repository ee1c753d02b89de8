// The economy phases over seeded sample games: after each phase, run for
// every empire in id order, the state still validates against the data set,
// survives the codec unchanged, and keeps its amounts within their bounds.

#include "../codec/state_compare.h"
#include "../support/sample_states.h"
#include "game/codec/game_state_codec.h"
#include "game/codec/validation.h"
#include "game/turn/turn_context.h"

#include <gtest/gtest.h>

#include <vector>

namespace vastrel::game::testing {
namespace {

// Ceiling per resource: income may fill a store up to it, and no reported storage capacity may
// exceed it.
constexpr std::int64_t kCap = 2'000'000'000;

std::vector<std::int64_t> figures(Resources const& r) { return {r.minerals, r.organics, r.radioactives}; }

// The parameter is the seed of the sample game, so every seed gets its own state and reports its
// failures separately.
class EconomyInvariants : public ::testing::TestWithParam<std::uint64_t> {
protected:
    // The ASSERT checks return from this helper only, so after a failure the test still goes on to
    // the next phase. The trace text tells which step left the bad state.
    void expectSound(std::string const& after) {
        SCOPED_TRACE(after);
        DataSetSizes const sizes = dataSetSizes(*rules);
        ASSERT_EQ(validateGameState(state, &sizes), "");
        auto const bytes = encodeGameState(state);
        ASSERT_TRUE(bytes.ok()) << bytes.error();
        auto decoded = decodeGameState(bytes.value());
        ASSERT_TRUE(decoded.ok()) << decoded.error();
        // Notices live in memory only.
        decoded.value().turn_notices = state.turn_notices;
        decoded.value().event_notes = state.event_notes;
        test::expectSameState(decoded.value(), state);
        // Outgoings such as tariffs_out and maintenance are held as positive amounts, so every
        // figure has the same lower bound of 0, not only the income lines.
        for (Empire const& empire : state.empires) {
            EconomyReport const& report = empire.economy;
            for (Resources const& line : {report.colonies, report.trade, report.tariffs_in, report.remote_mining,
                                          report.other_income, report.tariffs_out, report.maintenance,
                                          report.construction, report.lost_to_storage, report.undelivered,
                                          report.storage_capacity})
                for (std::int64_t const figure : figures(line)) EXPECT_GE(figure, 0) << empire.id.value;
            for (std::int64_t const figure : figures(report.storage_capacity)) EXPECT_LE(figure, kCap);
            EXPECT_GE(report.research, 0);
            EXPECT_GE(report.intelligence, 0);
        }
    }

    std::shared_ptr<Rules const> rules = sampleStateRules();
    GameState state;
};

TEST_P(EconomyInvariants, EachPhaseLeavesASoundState) {
    SampleSizes sizes;
    sizes.vehicles = 200;
    state = SampleStateBuilder(GetParam()).build(*rules, sizes);
    rules->updateEconomySummaries(state);
    expectSound("the summaries");
    // Guards the test against running empty: if no empire built or paid upkeep, the later checks
    // would pass without exercising those sums.
    bool builds = false;
    bool pays = false;
    for (Empire const& empire : state.empires) {
        builds = builds || empire.economy.construction != Resources{};
        pays = pays || empire.economy.maintenance != Resources{};
    }
    EXPECT_TRUE(builds && pays) << "a sample game builds and pays upkeep";

    // The phases share one signature, so a member pointer lets a table drive them. The name serves
    // as trace label and also selects the extra storage check below.
    struct Phase {
        char const* name;
        void (TurnContext::*run)(EmpireId);
    };
    // The state is not reset between rows: each phase works on the stores the one before it left,
    // and storage comes last, after the bill is paid.
    for (Phase const phase : {Phase{"income", &TurnContext::incomePhase}, Phase{"trade", &TurnContext::tradePhase},
                              Phase{"maintenance", &TurnContext::maintenancePhase},
                              Phase{"storage", &TurnContext::storagePhase}}) {
        // Taken anew for each phase, so the bound compares with the store just before this phase.
        // A store of 2,100,000,000 may stay there, while one of 5 may rise to 2,000,000,000 at
        // most.
        std::vector<Resources> before;
        for (Empire const& empire : state.empires) before.push_back(empire.stored);
        TurnContext context(*rules, state);
        for (std::size_t e = 0; e < state.empires.size(); ++e) (context.*phase.run)(state.empires[e].id);
        expectSound(phase.name);
        for (std::size_t e = 0; e < state.empires.size(); ++e) {
            SCOPED_TRACE(::testing::Message() << phase.name << ", empire " << e);
            Empire const& empire = state.empires[e];
            std::vector<std::int64_t> const was = figures(before[e]);
            std::vector<std::int64_t> const now = figures(empire.stored);
            for (std::size_t k = 0; k < now.size(); ++k) {
                EXPECT_GE(now[k], 0);
                // Income never lifts a store past the cap, nor cuts one above it.
                EXPECT_LE(now[k], std::max(was[k], kCap));
                // Dead empires are left out because the storage phase does not touch them, so
                // their stores need not fit the capacity.
                if (std::string_view(phase.name) == "storage" && empire.isAlive()) {
                    EXPECT_LE(now[k], figures(rules->storageCapacity(state, empire.id))[k]);
                }
            }
        }
    }
    for (Vehicle const& vehicle : state.vehicles) EXPECT_GT(vehicle.count, 0) << "abandoned vehicles are removed";
    // The report is built once more because the phases have changed stores and may have removed
    // vehicles.
    rules->updateEconomySummaries(state);
    expectSound("the summaries after the phases");
}

INSTANTIATE_TEST_SUITE_P(Seeds, EconomyInvariants, ::testing::Values(1u, 2u, 3u, 5u, 8u, 13u));

}  // namespace
}  // namespace vastrel::game::testing
