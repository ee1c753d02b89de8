#include "core/log.h"
#include "core/text_encoding.h"

#include <benchmark/benchmark.h>

namespace {

// Lines below the level still pay for their formatting: this is that cost.
void BM_DroppedDebugLine(benchmark::State& state) {
    vastrel::core::setLogLevel(vastrel::core::LogLevel::Info);
    for (auto _ : state) vastrel::core::logDebug("turn {} empire {} value {}", 12, "Alpha", 3.5);
}
BENCHMARK(BM_DroppedDebugLine);

void BM_WidenUtf8(benchmark::State& state) {
    std::string text;
    for (int i = 0; i < 1000; ++i) text += "Sch\xC3\xB6ne Welt \xE2\x82\xAC ";
    for (auto _ : state) benchmark::DoNotOptimize(vastrel::core::widenUtf8(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_WidenUtf8);

}  // namespace
