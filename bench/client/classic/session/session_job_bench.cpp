// What a turn job costs the frame loop: the poll and the progress it reads
// every frame while the job runs (goal: under 1 µs a frame), and the copy of
// the state a job starts from, for the large generated state of 255
// systems, 20 empires and 6,000 vehicles (goal: under 5 ms).

#include "client/classic/session/classic_session.h"
#include "client/classic/session/held_turn.h"
#include "client/classic/session/turn_job.h"
#include "client/sample_game.h"
#include "game/large_state.h"

#include <benchmark/benchmark.h>

namespace vastrel::client::classic::testing {
namespace {

void frameWhileAJobRuns(benchmark::State& run) {
    HeldTurn seams;
    seams.held = true;
    game::ScopedTurnSeams const installed(seams);
    auto session = makeSession(sampleGame({kHuman, kComputer}, true), game::EmpireId{0});
    session->threadedJobs = true;
    seams.ship = firstVehicleOf(session->state, seams.human);
    beginTurnProcessing(*session);
    if (!seams.waitUntilReached()) {
        // Let go, or the session's end would wait for the held turn.
        seams.held = false;
        run.SkipWithError("the turn job did not start");
        return;
    }
    for (auto _ : run) {
        JobCollection const collected = session->collectJob();
        auto const progress = session->jobProgress();
        benchmark::DoNotOptimize(collected);
        benchmark::DoNotOptimize(progress);
    }
    seams.held = false;
    // Waits for the job.
    session.reset();
}
BENCHMARK(frameWhileAJobRuns);

void jobCopyOfALargeState(benchmark::State& run) {
    game::GameState const& state = game::bench::largeState();
    for (auto _ : run) {
        TurnJob const job(state);
        benchmark::DoNotOptimize(job.state.vehicles.data());
    }
}
BENCHMARK(jobCopyOfALargeState)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vastrel::client::classic::testing
