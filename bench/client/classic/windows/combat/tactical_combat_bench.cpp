// A frame of the Tactical Combat window in a battle of 300 pieces (150
// ships a side of the proving ground on the sample data set), as the
// player sees it waiting for orders: the map with every piece, the
// selection's panels and weapon grid, a target, the overview and the UI
// items recorded for input scripts, on a Dear ImGui context without a
// window and without pictures. Goal: under 3 ms of CPU a frame.

#include "client/classic/kit/screen.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/session/classic_session.h"
#include "client/classic/session/tactical_handover.h"
#include "client/classic/settings/classic_settings.h"
#include "client/classic/windows/combat/combat_windows.h"
#include "client/classic/windows/combat/tactical_queries.h"
#include "client/classic/windows/combat/tactical_ui_state.h"
#include "client/script/headless_imgui.h"
#include "client/script/ui_items.h"
#include "game/battle/meeting_state.h"
#include "game/battle/tactical_battle.h"
#include "game/support/sample_states.h"

#include <benchmark/benchmark.h>
#include <imgui.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace vastrel::client::classic {
namespace {

constexpr int kSide = 150;

// Keeps one model ship per empire from the meeting state and replaces all vehicles with copies of
// it. With both models found, empire 0 gets ids 0 to 149 and slots 100000 to 100149, empire 1 ids
// 150 to 299 and slots 100150 to 100299.
game::GameState bigMeeting(game::Rules const& rules) {
    game::GameState state = game::battletest::meetingState(rules);
    // The models are looked up in this copy, so clearing and refilling the state's own list can't
    // invalidate the iterator in use.
    std::vector<game::Vehicle> const first = state.vehicles;
    state.vehicles.clear();
    state.next_vehicle_id = 0;
    std::int32_t slot = 100000;
    for (std::int32_t const owner : {0, 1}) {
        auto const model = std::find_if(first.begin(), first.end(),
                                        [owner](game::Vehicle const& each) { return each.owner.value == owner; });
        // An empire without a vehicle gets no side; the check for a live battle in the benchmark
        // covers a setup that starts no fight.
        if (model == first.end()) continue;
        for (int i = 0; i < kSide; ++i) {
            game::Vehicle made = *model;
            made.id = game::VehicleId{state.next_vehicle_id++};
            made.slot = slot++;
            // The copy would otherwise keep its model's fleet, and the fleets are all cleared
            // below.
            made.fleet = game::FleetId{};
            made.orders.clear();
            made.location = game::battletest::kWaiting;
            made.name = model->name + " " + std::to_string(i);
            state.vehicles.push_back(std::move(made));
        }
    }
    state.fleets.clear();
    return state;
}

void BM_TacticalCombatFrame(benchmark::State& bench) {
    std::shared_ptr<game::Rules const> const rules = game::testing::sampleStateRules();
    game::GameState const state = bigMeeting(*rules);
    script::test::HeadlessImGui imgui;
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(1024, 768);
    // A copy, not a reference: the settings are shared by the whole process and are put back from
    // it after the run.
    ClassicSettings const before = classicSettings();
    classicSettings().fast_tactical_combat = true;
    classicSettings().show_to_hit_chances = true;
    ClassicSession session(rules, state, game::EmpireId{0}, SessionMode::Local);
    game::combat::TacticalBattleSetup setup;
    setup.location = game::battletest::kWaiting;
    setup.windowSides = {game::EmpireId{0}};
    TacticalBattleHandover handover;
    handover.kind = kHandoverSimulator;
    // The battle gets its own copy of the state, apart from the one handed to the session.
    handover.battle = std::make_unique<game::combat::TacticalBattle>(*rules, game::GameState(state), std::move(setup));
    if (!handover.battle->live()) {
        bench.SkipWithError("no battle broke out");
        return;
    }
    // Moving the handover passes on the pointer, not the battle itself, so this reference still
    // names the battle the session then holds.
    game::combat::TacticalBattle const& battle = *handover.battle;
    session.beginTacticalBattle(std::move(handover));
    UiContext ui;
    ui.session = &session;
    script::setItemRecording(true);
    std::unique_ptr<Screen> const window = makeTacticalCombatScreen(ScreenId::TacticalCombat, ScreenArgs{});
    // Returns whether the window is still open, which ends both the warm-up and the measured loop.
    auto const frame = [&] {
        ui.beginFrame(ScreenPlacement{}, 1, 0, 1.0F / 60, 1);
        ImGui::NewFrame();
        bool const open = window->draw(ui);
        ImGui::Render();
        script::beginItemFrame();
        return open;
    };
    // Begun and shown, the mouse over the map's middle, an enemy targeted.
    frame();
    tacticalUiState().begun = true;
    // Runs at least 12 frames even if orders are wanted at once, since the break needs i to reach
    // 11, and gives up waiting after 600.
    for (int i = 0; i < 600 && frame(); ++i) {
        if (battle.ordersWanted() && battle.sideGivingOrders() == 0 && i > 10) break;
    }
    // Dear ImGui takes the queued position in at the next NewFrame, so one event before the
    // measured frames is enough.
    io.AddMousePosEvent(394, 400);
    for (std::size_t i = 0; i < battle.views().size(); ++i) {
        if (battle.views()[i].alive && battle.views()[i].owner == 1) {
            // The target is an index into the battle's views, here the first living piece of
            // empire 1.
            tacticalUiState().currentTarget = static_cast<std::int32_t>(i);
            break;
        }
    }
    std::int64_t frames = 0;
    for (auto _ : bench) {
        if (!frame()) {
            // SkipWithError doesn't leave the loop by itself, hence the break.
            bench.SkipWithError("the window closed");
            break;
        }
        ++frames;
    }
    bench.counters["pieces"] = static_cast<double>(battle.views().size());
    // Shows whether a piece was selected at the end of the run, as the panels' share of the cost
    // depends on it.
    bench.counters["selected"] = tacticalUiState().selectedPiece >= 0 ? 1 : 0;
    bench.counters["recorded_items"] = static_cast<double>(script::recordedItems().size());
    bench.SetItemsProcessed(frames);
    // Recording, the window's UI state and the settings outlive this function, so they are reset
    // for benchmarks run later in the same process.
    script::setItemRecording(false);
    resetTacticalUiState(nullptr);
    classicSettings() = before;
}
// CPU time is counted for the whole process, so work on other threads is included.
BENCHMARK(BM_TacticalCombatFrame)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

}  // namespace
}  // namespace vastrel::client::classic
