// The hashed table under a million keys: inserting, looking up and deleting
// integer and str keys. Reports operations per second.
#include "script/py/vm/budget.h"
#include "script/py/objects/dict.h"
#include "script/py/objects/heap.h"
#include "script/py/objects/list.h"
#include "script/py/objects/rooted.h"
#include "script/py/objects/str_object.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace vastrel::script::py;

constexpr std::int64_t kKeys = 1000000;
constexpr std::size_t kHeapBytes = std::size_t{512} << 20;

// The members depend on their order: the heap is built over `block`, and the rooted list is tied
// to the heap, so the list goes first on destruction and the memory last.
struct Fixture {
    std::unique_ptr<std::byte[]> block{new std::byte[kHeapBytes]};
    Heap heap{block.get(), kHeapBytes};
    Budget budget;
    Rooted<List> keys{heap, nullptr};

    explicit Fixture(bool text) {
        heap.setStress(false);
        // Rooted before the strings are made, so that those already stored stay reachable through
        // the list while later ones are allocated.
        keys.set(newList(heap, kKeys));
        // Keys in a shuffled order, so that neighbouring keys do not land in
        // neighbouring slots.
        std::vector<std::int64_t> order(kKeys);
        // Multiples of 7919 are all distinct, so no insertion replaces an earlier key. The
        // largest, 999,999 * 7919 = 7,918,992,081, does not fit in 32 bits.
        for (std::int64_t i = 0; i < kKeys; ++i) order[static_cast<std::size_t>(i)] = i * 7919;
        // The fixed seed gives the same order on every run with the same standard library, which
        // keeps runs comparable.
        std::shuffle(order.begin(), order.end(), std::mt19937_64(95));
        for (std::int64_t i = 0; i < kKeys; ++i) {
            std::int64_t const n = order[static_cast<std::size_t>(i)];
            Word key = Word::smallInt(n);
            if (text) {
                StrOutcome outcome{};
                key = Word::object(&newStr(heap, "key" + std::to_string(n), outcome)->header);
            }
            keys->items()[i] = key;
        }
    }
    Word key(std::int64_t i) const { return keys->items()[i]; }
};

void run(benchmark::State& state, bool text) {
    // Making the keys stays outside the timing. The fixture's budget is not refilled between
    // rounds, so what is missing from it at the end is the cost of all rounds together.
    Fixture f(text);
    for (auto _ : state) {
        // Each round starts from an empty table, so the cost of growing it to a million entries is
        // part of the figure.
        Rooted<Table> d(f.heap, newTable(f.heap, &dictType));
        for (std::int64_t i = 0; i < kKeys; ++i)
            if (tableSet(f.heap, f.budget, d.word(), f.key(i), Word::smallInt(i)) != TableOutcome::Ok)
                state.SkipWithError("insertion failed");
        Word value;
        // Look-ups and removals follow the insertion order and ask only for keys that are present,
        // so misses are not measured.
        for (std::int64_t i = 0; i < kKeys; ++i)
            if (tableGet(f.heap, f.budget, d.word(), f.key(i), value) != TableOutcome::Ok)
                state.SkipWithError("lookup failed");
        for (std::int64_t i = 0; i < kKeys; ++i)
            if (tableRemove(f.heap, f.budget, d.word(), f.key(i), value) != TableOutcome::Ok)
                state.SkipWithError("removal failed");
        benchmark::DoNotOptimize(d->used);
    }
    // Each key is inserted, looked up and removed once, which makes 3,000,000 operations a round.
    state.SetItemsProcessed(state.iterations() * 3 * kKeys);
    // The probes after the first, which the budget pays for silently.
    state.counters["extra_probes_per_op"] =
        static_cast<double>(Budget{}.remaining - f.budget.remaining) / static_cast<double>(state.iterations() * 3 * kKeys);
}

void BM_DictIntegerKeys(benchmark::State& state) { run(state, false); }
void BM_DictTextKeys(benchmark::State& state) { run(state, true); }

BENCHMARK(BM_DictIntegerKeys)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DictTextKeys)->Unit(benchmark::kMillisecond);

}  // namespace
