// What the Colonies window costs with 500 colonies of one empire in a small
// game of the sample data set: building the rows, which happens only when
// the session's change counter moves (goal: under 3 ms), and a frame over
// the cached rows, sorted by three stored keys with the visible ones drawn
// (goal: under 1 ms), with the sort alone beside it.

#include "client/classic/windows/colony/colonies_screen.h"
#include "client/classic/windows/colony/colony_list.h"
#include "client/classic/windows/colony/colony_rows.h"
#include "client/sample_game.h"
#include "game/model/empire.h"
#include "window_frames.h"

#include <benchmark/benchmark.h>

namespace vastrel::client::classic {
namespace {

constexpr std::size_t kColonies = 500;

game::GameState coloniesGame(std::uint8_t page) {
    game::GameState state = testing::sampleGame({testing::kHuman, testing::kComputer}, true);
    game::EmpireId const human = testing::firstOfKind(state, testing::kHuman);
    (void)testing::addColonies(state, human, kColonies - 1);
    game::Empire& empire = *state.findEmpire(human);
    empire.interface_settings.colonies_tab = page;
    empire.interface_settings.colonies_sort = game::SortSetting{5, 7, 2, 0, 0};  // population, type, name
    return state;
}

struct ColoniesRun {
    explicit ColoniesRun(std::uint8_t page) : frames(coloniesGame(page)) { frame(); }
    void frame() { frames.frame(window, ScreenId::Colonies); }

    bench::WindowFrames frames;
    ColoniesScreen window{ScreenArgs{}};
};

void rebuildRowsOf500Colonies(benchmark::State& run) {
    ColoniesRun colonies(0);
    for (auto _ : run) benchmark::DoNotOptimize(buildColonyRows(colonies.frames.ui));
}
BENCHMARK(rebuildRowsOf500Colonies)->Unit(benchmark::kMicrosecond);

void sortCachedRowsOf500Colonies(benchmark::State& run) {
    ColoniesRun colonies(0);
    ClassicSession const& session = *colonies.frames.session;
    SortHistory const sort(session.state.findEmpire(session.empire)->interface_settings.colonies_sort);
    for (auto _ : run) benchmark::DoNotOptimize(sortColonyRows(colonies.window.rows, sort));
}
BENCHMARK(sortCachedRowsOf500Colonies)->Unit(benchmark::kMicrosecond);

void generalPageFrameOf500Colonies(benchmark::State& run) {
    ColoniesRun colonies(0);
    for (auto _ : run) colonies.frame();
}
BENCHMARK(generalPageFrameOf500Colonies)->Unit(benchmark::kMicrosecond);

void ordersPageFrameOf500Colonies(benchmark::State& run) {
    ColoniesRun colonies(8);
    for (auto _ : run) colonies.frame();
}
BENCHMARK(ordersPageFrameOf500Colonies)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vastrel::client::classic
