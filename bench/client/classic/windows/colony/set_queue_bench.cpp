// What a frame of the Set Construction Queue window costs, its lists
// rebuilt from the game state as every frame does: the home colony of a
// small game of the sample data set with every technology researched, so
// that the Facilities tab lists the whole facility list, and the Ships tab
// with 200 designs listed (goal: under 2 ms a frame).

#include "client/classic/windows/colony/set_queue_screen.h"
#include "client/sample_game.h"
#include "game/model/design.h"
#include "game/model/empire.h"
#include "game/rules/rules.h"
#include "window_frames.h"

#include <benchmark/benchmark.h>
#include <string>
#include <utility>

namespace vastrel::client::classic {
namespace {

constexpr int kDesigns = 200;

game::GameState queueGame(std::uint8_t tab) {
    game::GameState state = testing::sampleGame({testing::kHuman, testing::kComputer}, true);
    game::EmpireId const human = testing::firstOfKind(state, testing::kHuman);
    game::Empire& empire = *state.findEmpire(human);
    empire.research.tech_levels.assign(testing::sharedSampleRules()->techAreas.size(), 20);
    empire.interface_settings.set_queue_tab = tab;
    game::Design const model = state.designs[static_cast<std::size_t>(empire.designs.at(0))];
    for (int n = static_cast<int>(empire.designs.size()); n < kDesigns; ++n) {
        game::Design made = model;
        made.name = "Listed " + std::to_string(n);
        (void)state.addDesign(std::move(made));
    }
    return state;
}

struct QueueWindowRun {
    explicit QueueWindowRun(std::uint8_t tab) : frames(queueGame(tab)) { frame(); }
    void frame() { frames.frame(window, ScreenId::SetQueue); }

    bench::WindowFrames frames;
    SetQueueScreen window{ScreenArgs{}};
};

void facilitiesTabFrame(benchmark::State& run) {
    QueueWindowRun window(1);
    for (auto _ : run) window.frame();
}
BENCHMARK(facilitiesTabFrame)->Unit(benchmark::kMicrosecond);

void shipsTabWith200DesignsFrame(benchmark::State& run) {
    QueueWindowRun window(0);
    for (auto _ : run) window.frame();
}
BENCHMARK(shipsTabWith200DesignsFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vastrel::client::classic
