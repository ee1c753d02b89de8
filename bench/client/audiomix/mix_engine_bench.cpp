// A second of the mix at 48,000 Hz, a block of 1,024 frames at a time as the
// mixer's audio callback asks for it: music flowing, one sound playing and
// four fading out behind it. Goal: at least 500 times faster than real time
// on one core (the "realtime" counter), that is a second mixed in 2 ms.
#include "client/audiomix/mix_engine.h"

#include "support/mix_inputs.h"

#include <benchmark/benchmark.h>

#include <optional>

namespace vastrel::client::audiomix {
namespace {

namespace audio = test::audio;

constexpr std::int32_t kRate = 48000;
constexpr std::size_t kBlock = 1024;

void BM_MixASecond(benchmark::State& state) {
    std::vector<std::shared_ptr<Clip const>> clips;
    for (int i = 0; i < 5; ++i) clips.push_back(audio::constantClip(2 * kRate, 0.1f, 0.1f));
    std::vector<float> out(kBlock * 2);
    // Made and freed (with the last one's ring) outside the timing.
    std::optional<MixEngine> engine;
    for (auto _ : state) {
        state.PauseTiming();
        engine.emplace(kRate);
        engine->setMusicRing(audio::constantRing(2 * kRate, 2 * kRate, 0.25f, 0.25f));
        for (auto const& clip : clips) engine->addSound(clip);
        state.ResumeTiming();
        for (std::size_t done = 0; done < std::size_t(kRate); done += kBlock) {
            engine->mix(out);
            benchmark::DoNotOptimize(out.data());
        }
        benchmark::ClobberMemory();
    }
    // Seconds of sound mixed per second taken.
    state.counters["realtime"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_MixASecond)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vastrel::client::audiomix
