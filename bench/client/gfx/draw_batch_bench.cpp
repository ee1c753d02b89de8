// A frame of 50,000 shapes through the 2D draw batch: the goal is at most
// 2 ms of CPU a frame, and no allocation once the arrays have grown.
#include "client/gfx/draw_batch.h"
#include "client/gfx/transform.h"

#include "support/counting_allocator.h"
#include "null_device.h"

#include <benchmark/benchmark.h>

namespace vastrel::gfx::bench {
namespace {

constexpr int kQuads = 50'000;

// Rectangles, pictures from three textures, lines, discs and glows, as a
// busy star map has them.
void drawFrame(DrawBatch& batch) {
    batch.begin(orthographicTransform(0, 0, 1920, 1080), Extent{1920, 1080}, 1);
    for (int i = 0; i < kQuads; ++i) {
        auto const x = static_cast<float>(i % 1900);
        auto const y = static_cast<float>((i / 1900) * 40 % 1060);
        switch (i % 5) {
        case 0:
            batch.fillRect({x, y, x + 8, y + 8}, {0.2f, 0.4f, 0.8f, 1});
            break;
        case 1:
            batch.image(static_cast<TextureHandle>(2 + (i / 100) % 3), {x, y, x + 16, y + 16}, {0, 0, 1, 1},
                        {1, 1, 1, 1});
            break;
        case 2:
            batch.line({x, y}, {x + 30, y + 12}, 1, {1, 1, 1, 0.5f});
            break;
        case 3:
            batch.fillDisc({x, y}, 5, {1, 0.8f, 0.2f, 1});
            break;
        default:
            batch.glow({x, y}, 12, {1, 0.5f, 0.1f, 1}, 2);
            break;
        }
    }
    batch.submit();
}

void BM_DrawBatchFrame(benchmark::State& state) {
    NullDevice device;
    DrawBatch batch(device);
    drawFrame(batch);
    std::uint64_t const before = test::allocationCount();
    for (auto _ : state) drawFrame(batch);
    std::uint64_t const allocated = test::allocationCount() - before;
    state.counters["quads"] = kQuads;
    state.counters["allocations"] = static_cast<double>(allocated);
    if (allocated != 0) state.SkipWithError("a steady frame allocated");
}
BENCHMARK(BM_DrawBatchFrame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vastrel::gfx::bench
