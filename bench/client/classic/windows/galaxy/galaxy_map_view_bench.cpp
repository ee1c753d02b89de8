// The galaxy map view as four windows draw it every frame, over a 255-system
// galaxy whose every system and warp link the viewer knows: the links, every
// name, a label on every system and the distances from the hovered one, in
// an area of 1600 by 900. Goal: under 1 ms of CPU a frame, and no more
// allocations in one frame than in the one before (Dear ImGui's own buffers
// are not counted).
#include "client/classic/main_window/main_window_map_game.h"

#include "client/classic/kit/ui_context.h"
#include "client/classic/session/classic_session.h"
#include "client/classic/windows/parts/galaxy_map_view.h"
#include "client/script/headless_imgui.h"
#include "game/model/empire.h"
#include "support/counting_allocator.h"

#include <benchmark/benchmark.h>
#include <imgui.h>

#include <cstdint>
#include <memory>
#include <string>

namespace vastrel::client::classic {
namespace {

void galaxyMapViewFrame(benchmark::State& run) {
    script::test::HeadlessImGui const imgui;
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(1700, 1000);
    bench::MapGame made = bench::makeMapGame();
    auto session = std::make_unique<ClassicSession>(made.rules, std::move(made.state), made.viewer, SessionMode::Local);
    game::Empire& viewer = *session->state.findEmpire(made.viewer);
    for (game::System const& system : session->state.galaxy.systems) {
        session->state.markSystemSeen(made.viewer, system.id);
    }
    viewer.systems_to_avoid.clear();
    UiContext ui;
    ui.session = session.get();

    GalaxyMapViewOptions options;
    options.showNames = true;
    options.showDistances = true;
    options.hoverAnywhere = true;
    options.showAvoided = true;
    for (game::System const& system : session->state.galaxy.systems) {
        options.labels.push_back(MapLabel{system.id, "Waypoint " + std::to_string(system.id.value % 10 + 1)});
    }
    GalaxyMapLayout const layout = galaxyMapLayout(ImVec2(20, 20), ImVec2(1600, 900), 1);
    game::System const& hovered = session->state.galaxy.systems[session->state.galaxy.systems.size() / 2];
    ImVec2 const pointer = layout.centre(hovered.x, hovered.y);

    std::uint64_t previous = 0;
    std::uint64_t allocations = 0;
    bool grew = false;
    auto const frame = [&] {
        io.AddMousePosEvent(pointer.x, pointer.y);
        ui.beginFrame(ScreenPlacement{}, 1, 0, 1.0F / 60, 1);
        ImGui::NewFrame();
        ImGui::SetNextWindowPos(ImVec2(0, 0));
        ImGui::SetNextWindowSize(io.DisplaySize);
        ImGui::Begin("host", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings);
        ImGui::SetCursorScreenPos(ImVec2(20, 20));
        std::uint64_t const before = test::allocationCount();
        GalaxyMapViewResult const result = galaxyMapView(ui, "##map", ImVec2(1600, 900), options);
        allocations = test::allocationCount() - before;
        benchmark::DoNotOptimize(result);
        ImGui::End();
        ImGui::EndFrame();
    };
    frame();
    frame();  // the hover settles
    previous = allocations;
    for (auto _ : run) {
        frame();
        if (allocations > previous) grew = true;
        previous = allocations;
    }
    run.counters["systems"] = static_cast<double>(session->state.galaxy.systems.size());
    run.counters["allocations"] = static_cast<double>(allocations);
    if (grew) run.SkipWithError("a frame allocated more than the one before");
}
BENCHMARK(galaxyMapViewFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vastrel::client::classic
