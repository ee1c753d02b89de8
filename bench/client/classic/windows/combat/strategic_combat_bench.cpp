// A large battle fought strategically in the Strategic Combat window, frame
// by frame as the player sees it: two sides of 200 ships each on the sample
// data set, the
// window drawn on a Dear ImGui context without a window, without pictures.
// Goal: no frame spends more than 10 ms in the battle step plus 4 ms
// drawing, so the longest frame stays under 14 ms over the whole battle.
// The battle's own step is held to its 10 ms slices by the window; what
// the counters show beside it is the longest frame and the longest frame
// less the time the battle step took in it.

#include "client/classic/kit/screen.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/session/classic_session.h"
#include "client/classic/windows/combat/combat_windows.h"
#include "client/classic/windows/combat/strategic_slice.h"
#include "client/script/headless_imgui.h"
#include "game/battle/meeting_state.h"
#include "game/battle/tactical_battle.h"
#include "game/support/sample_states.h"

#include <benchmark/benchmark.h>
#include <imgui.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace vastrel::client::classic {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kSide = 200;

// The proving ground's raiders of empire 0 and cruisers of empire 1, 200
// of each, all in one sector.
struct BigBattle {
    std::shared_ptr<game::Rules const> rules = game::testing::sampleStateRules();
    game::GameState state = game::battletest::meetingState(*rules);

    BigBattle() {
        std::vector<game::Vehicle> const first = state.vehicles;
        state.vehicles.clear();
        state.next_vehicle_id = 0;
        std::int32_t slot = 100000;
        for (std::int32_t const owner : {0, 1}) {
            auto const model = std::find_if(first.begin(), first.end(),
                                            [owner](game::Vehicle const& each) { return each.owner.value == owner; });
            if (model == first.end()) continue;
            for (int i = 0; i < kSide; ++i) {
                game::Vehicle made = *model;
                made.id = game::VehicleId{state.next_vehicle_id++};
                made.slot = slot++;
                made.fleet = game::FleetId{};
                made.orders.clear();
                made.location = game::battletest::kWaiting;
                made.name = model->name + " " + std::to_string(i);
                state.vehicles.push_back(std::move(made));
            }
        }
        state.fleets.clear();
    }

    [[nodiscard]] game::combat::TacticalBattle battle() const {
        game::combat::TacticalBattleSetup setup;
        setup.location = game::battletest::kWaiting;
        setup.watch = true;
        return game::combat::TacticalBattle(*rules, game::GameState(state), std::move(setup));
    }
};

void BM_StrategicCombatFrames(benchmark::State& bench) {
    BigBattle const big;
    double longest = 0;
    double longestDrawing = 0;
    double frames = 0;
    for (auto _ : bench) {
        bench.PauseTiming();
        script::test::HeadlessImGui imgui;
        ImGui::GetIO().DisplaySize = ImVec2(1024, 768);
        ClassicSession session(big.rules, big.state, game::EmpireId{0}, SessionMode::Local);
        TacticalBattleHandover handover;
        handover.kind = kHandoverSimulator;
        handover.battle = std::make_unique<game::combat::TacticalBattle>(big.battle());
        if (!handover.battle->live()) {
            bench.SkipWithError("no battle broke out");
            return;
        }
        game::combat::TacticalBattle const& battle = *handover.battle;
        session.beginTacticalBattle(std::move(handover));
        UiContext ui;
        ui.session = &session;
        ScreenArgs args;
        args.index = -1;
        args.text = "begin";
        std::unique_ptr<Screen> const window = makeStrategicCombatScreen(ScreenId::StrategicCombat, args);
        bench.ResumeTiming();
        // Until the battle is over and a few frames more have played it out.
        for (int after = 0; after < 3;) {
            Clock::time_point const start = Clock::now();
            ui.beginFrame(ScreenPlacement{}, 1, 0, 1.0f / 60, 1);
            ImGui::NewFrame();
            bool const open = window->draw(ui);
            ImGui::Render();
            double const seconds = std::chrono::duration<double>(Clock::now() - start).count();
            longest = std::max(longest, seconds);
            frames += 1;
            if (!open) break;
            if (battle.over()) ++after;
        }
        bench.counters["pieces"] = static_cast<double>(battle.currentStep().pieces.size());
        bench.counters["events"] = static_cast<double>(battle.currentStep().events.size());
        bench.counters["rounds"] = static_cast<double>(battle.round());
        // The slices alone, on a fresh copy, for what the drawing adds.
        bench.PauseTiming();
        game::combat::TacticalBattle alone = big.battle();
        double slowestSlice = 0;
        while (!alone.over()) {
            Clock::time_point const start = Clock::now();
            fightSlice(alone, kStrategicSliceNanoseconds);
            slowestSlice = std::max(slowestSlice, std::chrono::duration<double>(Clock::now() - start).count());
        }
        longestDrawing = std::max(longestDrawing, longest - slowestSlice);
        bench.ResumeTiming();
    }
    bench.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
    bench.counters["longest_frame_ms"] = longest * 1000;
    bench.counters["longest_frame_less_step_ms"] = longestDrawing * 1000;
}
BENCHMARK(BM_StrategicCombatFrames)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace vastrel::client::classic
