// The interpreter heap under the load scripts put on it: many small objects
// made and dropped at once, a few kept for a while. Reports allocations per
// second and the pauses of the collections they cause.
#include "script/py/objects/arrays.h"
#include "script/py/objects/heap.h"
#include "script/py/objects/rooted.h"
#include "script/py/vm/tracer.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace {

using namespace vastrel::script::py;

// A small object like a float or a two-item tuple: 32 bytes.
struct Cell {
    Object header;
    std::uint64_t value;
    Word next;
    Word spare;
};

void traceCell(Object const* self, Tracer& tracer) {
    tracer.visit(as<Cell>(self)->next);
    tracer.visit(as<Cell>(self)->spare);
}

Type const cellType{{&typeType}, "cell", 0, nullptr, traceCell, {}};

struct Pauses {
    std::chrono::steady_clock::time_point started;
    double longest = 0;  // milliseconds
    double total = 0;
    std::uint64_t count = 0;

    static void hook(void* context, bool starting) {
        auto* pauses = static_cast<Pauses*>(context);
        auto const now = std::chrono::steady_clock::now();
        if (starting) {
            pauses->started = now;
            return;
        }
        double const ms = std::chrono::duration<double, std::milli>(now - pauses->started).count();
        pauses->longest = std::max(pauses->longest, ms);
        pauses->total += ms;
        ++pauses->count;
    }
};

// Ten million cells through a 64 MiB heap; one in 64 replaces an entry of a
// ring of `range(0)` live cells, so collections have something to mark.
void BM_AllocateAndDrop(benchmark::State& state) {
    constexpr std::size_t kHeapBytes = std::size_t{64} << 20;
    constexpr std::int64_t kCells = 10000000;
    std::size_t const live = static_cast<std::size_t>(state.range(0));
    std::unique_ptr<std::byte[]> block(new std::byte[kHeapBytes]);
    Pauses pauses;
    std::uint64_t made = 0;
    for (auto _ : state) {
        Heap heap(block.get(), kHeapBytes);
        heap.setStress(false);
        heap.setCollectionHook(Pauses::hook, &pauses);
        Rooted<WordArray> ring(heap, newWordArray(heap, live));
        for (std::int64_t i = 0; i < kCells; ++i) {
            Cell* cell = heap.make<Cell>(&cellType);
            if (cell == nullptr) {
                state.SkipWithError("the heap ran out");
                return;
            }
            cell->value = static_cast<std::uint64_t>(i);
            if (live != 0 && i % 64 == 0) ring->items()[static_cast<std::size_t>(i / 64) % live] = Word::object(&cell->header);
        }
        made += kCells;
        benchmark::DoNotOptimize(heap.used());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(made));
    state.counters["collections"] = static_cast<double>(pauses.count);
    state.counters["longest_pause_ms"] = pauses.longest;
    state.counters["mean_pause_ms"] = pauses.count == 0 ? 0 : pauses.total / static_cast<double>(pauses.count);
}
BENCHMARK(BM_AllocateAndDrop)->Arg(0)->Arg(100000)->ArgNames({"live"})->Unit(benchmark::kMillisecond);

// One full collection of a heap holding a million live cells in a chain.
void BM_CollectMillionLive(benchmark::State& state) {
    constexpr std::size_t kHeapBytes = std::size_t{64} << 20;
    std::unique_ptr<std::byte[]> block(new std::byte[kHeapBytes]);
    Heap heap(block.get(), kHeapBytes);
    heap.setStress(false);
    Rooted<Cell> head(heap);
    for (int i = 0; i < 1000000; ++i) {
        Cell* cell = heap.make<Cell>(&cellType);
        cell->next = head.word();
        head.set(cell);
    }
    for (auto _ : state) heap.collect();
    state.counters["live_bytes"] = static_cast<double>(heap.used());
}
BENCHMARK(BM_CollectMillionLive)->Unit(benchmark::kMillisecond);

}  // namespace
