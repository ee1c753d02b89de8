// What reading classic files costs at their largest.
//
// Trait probes: a saved game of 100 MiB, made by our writer for 3 racial
// traits, tried with every count from 0 to 64. One probe reads the whole
// file; the other 64 stop inside the first empire record. Goal: under 1 s
// on one core. The read of the whole file alone is measured beside it.
//
// Comparison: two saves of 255 systems and 5,000 objects that differ in
// every tenth object, flattened, indexed and compared. Goal: under 1 s on
// one core.

#include "classicfile/file_readers.h"
#include "classicfile/file_writers.h"
#include "classicfile/inspect_compare.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace {

using namespace vastrel::classicfile;

constexpr std::uint64_t kTraits = 3;
constexpr std::size_t kTargetBytes = std::size_t{100} << 20;

ClassicEmpireRecord empireRecord(std::uint8_t player) {
    ClassicEmpireRecord r;
    r.player_number = player;
    r.empire_name = "Empire";
    r.traits.assign(kTraits, true);
    r.design_types = {"Attack Ship", "Colony (Rock)"};
    r.strategies.resize(3);
    return r;
}

ClassicObject ship(std::uint16_t id, std::size_t orders) {
    ClassicObject o;
    o.object_class = kClassShip;
    o.id = id;
    o.system = static_cast<std::uint8_t>(id % 255 + 1);
    o.name = "Ship " + std::to_string(id);
    o.orders.orders.resize(orders);
    for (std::size_t i = 0; i < orders; ++i) o.orders.orders[i] = {2, 3, 4, 0, static_cast<std::uint16_t>(i), "waypoint"};
    o.cargo.population = {{1, 100}};
    return o;
}

ClassicSave saveOf(std::size_t systems, std::size_t objects, std::size_t ordersPerShip) {
    ClassicSave save;
    save.key_header = makeKeyHeader(42);
    save.racial_trait_count = kTraits;
    save.prologue.empire_count = 4;
    for (std::uint8_t p = 1; p <= 4; ++p) save.empires.push_back(empireRecord(p));
    save.systems.resize(systems);
    for (std::size_t i = 0; i < systems; ++i) {
        save.systems[i].name = "System " + std::to_string(i + 1);
        save.systems[i].number = static_cast<std::uint8_t>(i + 1);
        save.systems[i].explored = ClassicMemberSet(20);
        save.systems[i].claimed = ClassicMemberSet(20);
    }
    for (std::size_t i = 0; i < objects; ++i) save.objects.push_back(ship(static_cast<std::uint16_t>(i + 1), ordersPerShip));
    return save;
}

std::vector<std::uint8_t> const& largeSave() {
    static std::vector<std::uint8_t> const bytes = [] {
        // Each order takes 16 bytes; enough ships of 400 orders for 100 MiB.
        std::size_t const perShip = 400 * 16 + 40;
        return writeSave(saveOf(255, kTargetBytes / perShip + 1, 400)).value();
    }();
    return bytes;
}

void BM_RacialTraitProbes(benchmark::State& state) {
    std::vector<std::uint8_t> const& bytes = largeSave();
    for (auto _ : state) {
        auto counts = racialTraitCountsThatRead(bytes);
        if (counts != std::vector<std::uint64_t>{kTraits}) state.SkipWithError("the probes found another count");
        benchmark::DoNotOptimize(counts);
    }
    state.counters["MiB"] = static_cast<double>(bytes.size()) / (1 << 20);
}
BENCHMARK(BM_RacialTraitProbes)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ReadLargeSave(benchmark::State& state) {
    std::vector<std::uint8_t> const& bytes = largeSave();
    for (auto _ : state) {
        auto save = readSave(bytes, kTraits);
        benchmark::DoNotOptimize(save);
    }
}
BENCHMARK(BM_ReadLargeSave)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_CompareSaves(benchmark::State& state) {
    static ClassicSave const first = saveOf(255, 5000, 4);
    static ClassicSave const second = [] {
        ClassicSave changed = first;
        for (std::size_t i = 0; i < changed.objects.size(); i += 10) changed.objects[i].supply = 1;
        return changed;
    }();
    std::size_t lines = 0;
    for (auto _ : state) {
        auto differences = compareSaves(first, second, 1000000);
        lines = differences.size();
        benchmark::DoNotOptimize(differences);
    }
    state.counters["differences"] = static_cast<double>(lines);
}
BENCHMARK(BM_CompareSaves)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
