// The view of one empire of a large game (255 systems, 20 empires, 5,000
// vehicles): the whole snapshot, and the difference of two snapshots that
// differ in one vehicle, which the engine function that applies a script's
// commands works out after each of them. Goals: the snapshot under 20 ms,
// the difference under 5 ms. The records of what an empire owns are timed
// apart: 5,000 vehicle and 500 colony records, own (goal: under 10 ms
// together) and foreign (no production report, queue or figures, so a
// fraction of that). The own-empire section of an empire with 30 research
// and 20 intelligence entries whose forecasts run the whole 1,000 turns:
// goal under 5 ms.
#include "sdk/views/snapshot.h"
#include "sdk/views/snapshot_context.h"
#include "sdk/views/view_difference.h"
#include "sdk/views/view_sections.h"

#include "game/large_plausible_game.h"
#include "game/model/research.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

using vastrel::script::Value;
using vastrel::sdk::Perspective;

constexpr std::int32_t kVehicles = 5'000;

vastrel::bench::LargePlausibleGame const& game() { return vastrel::bench::largePlausibleGame(kVehicles); }

// An empire with vehicles of its own, so that its view has some.
std::uint32_t viewer() { return 3; }

// The view building included: a script player makes one perspective per
// request.
void BM_SnapshotOfOneEmpire(benchmark::State& state) {
    auto const& large = game();
    for (auto _ : state) {
        Value view = vastrel::sdk::snapshot(*large.rules, large.state, viewer(), Perspective::Options{});
        benchmark::DoNotOptimize(view);
    }
}
BENCHMARK(BM_SnapshotOfOneEmpire)->Unit(benchmark::kMillisecond);

// Each section alone, from a perspective already made: the shares of the
// whole view ("designs" includes the colony and vehicle lists it needs).
void BM_SectionOfOneEmpire(benchmark::State& state) {
    static char const* const kSections[] = {"game",     "my",       "empires", "systems", "objects",
                                            "colonies", "vehicles", "fleets",  "designs", "messages",
                                            "log",      "battles"};
    char const* const name = kSections[state.range(0)];
    auto const& large = game();
    Perspective const perspective(*large.rules, large.state, viewer(), Perspective::Options{});
    for (auto _ : state) {
        Value section = vastrel::sdk::readSection(perspective, name);
        benchmark::DoNotOptimize(section);
    }
    state.SetLabel(name);
}
BENCHMARK(BM_SectionOfOneEmpire)->DenseRange(0, 11)->Unit(benchmark::kMicrosecond);

// The whole game seen by no empire, as the rules engine reads it.
void BM_SnapshotOfTheWholeGame(benchmark::State& state) {
    auto const& large = game();
    Perspective const perspective(*large.rules, large.state, vastrel::sdk::kNoId, Perspective::Options{true, true});
    for (auto _ : state) {
        Value view = vastrel::sdk::snapshot(perspective);
        benchmark::DoNotOptimize(view);
    }
}
BENCHMARK(BM_SnapshotOfTheWholeGame)->Unit(benchmark::kMillisecond);

// The view only, from a perspective already made.
void BM_SnapshotOfAPerspective(benchmark::State& state) {
    auto const& large = game();
    Perspective const perspective(*large.rules, large.state, viewer(), Perspective::Options{});
    for (auto _ : state) {
        Value view = vastrel::sdk::snapshot(perspective);
        benchmark::DoNotOptimize(view);
    }
}
BENCHMARK(BM_SnapshotOfAPerspective)->Unit(benchmark::kMillisecond);

void BM_DifferenceOfOneVehicle(benchmark::State& state) {
    auto const& large = game();
    Perspective const perspective(*large.rules, large.state, vastrel::sdk::kNoId, Perspective::Options{true, false});
    Value const before = vastrel::sdk::snapshot(perspective);
    Value after = before;
    Value::List& vehicles = after.mutableMap()[9].value.mutableList();
    vehicles[vehicles.size() / 2].set("changed", Value(true));
    for (auto _ : state) {
        Value difference = vastrel::sdk::diffViews(before, after);
        benchmark::DoNotOptimize(difference);
    }
    state.counters["vehicles"] = static_cast<double>(vehicles.size());
}
BENCHMARK(BM_DifferenceOfOneVehicle)->Unit(benchmark::kMillisecond);

constexpr std::size_t kVehicleRecords = 5'000;
constexpr std::size_t kColonyRecords = 500;

// The records of the large game's colonies and vehicles that the viewer
// does (own) or does not own, repeated up to the counts asked.
template <typename Record>
std::vector<Record const*> upTo(std::vector<Record const*> const& records, std::size_t count) {
    std::vector<Record const*> repeated;
    if (records.empty()) return repeated;
    while (repeated.size() < count) repeated.push_back(records[repeated.size() % records.size()]);
    return repeated;
}

void writeRecords(benchmark::State& state, Perspective const& perspective, bool own) {
    auto const& large = game();
    std::vector<vastrel::game::Vehicle const*> vehicles;
    for (vastrel::game::Vehicle const& vehicle : large.state.vehicles)
        if (own == (static_cast<std::uint32_t>(vehicle.owner.value) == viewer()) || perspective.options().whole)
            vehicles.push_back(&vehicle);
    std::vector<vastrel::game::Colony const*> colonies;
    for (auto const& slot : large.state.colonies)
        if (slot && (own == (static_cast<std::uint32_t>(slot->owner.value) == viewer()) || perspective.options().whole))
            colonies.push_back(&*slot);
    vehicles = upTo(vehicles, kVehicleRecords);
    colonies = upTo(colonies, kColonyRecords);
    for (auto _ : state) {
        vastrel::sdk::SnapshotContext context(perspective);
        for (vastrel::game::Vehicle const* vehicle : vehicles) {
            Value record = vastrel::sdk::vehicleRecord(context, *vehicle);
            benchmark::DoNotOptimize(record);
        }
        for (vastrel::game::Colony const* colony : colonies) {
            Value record = vastrel::sdk::colonyRecord(context, *colony);
            benchmark::DoNotOptimize(record);
        }
    }
    state.counters["vehicles"] = static_cast<double>(vehicles.size());
    state.counters["colonies"] = static_cast<double>(colonies.size());
}

// Every record own: the whole game seen as the viewer.
void BM_OwnVehicleAndColonyRecords(benchmark::State& state) {
    auto const& large = game();
    Perspective const perspective(*large.rules, large.state, viewer(), Perspective::Options{true, false});
    writeRecords(state, perspective, true);
}
BENCHMARK(BM_OwnVehicleAndColonyRecords)->Unit(benchmark::kMillisecond);

// The other empires' records, through the viewer's own perspective.
void BM_ForeignVehicleAndColonyRecords(benchmark::State& state) {
    auto const& large = game();
    Perspective const perspective(*large.rules, large.state, viewer(), Perspective::Options{false, false});
    writeRecords(state, perspective, false);
}
BENCHMARK(BM_ForeignVehicleAndColonyRecords)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// The viewer's queues filled: research entries over the areas it may
// research, so slow (one point a turn, nothing stored) that no forecast
// ends before 1,000 turns, and intelligence entries of every project.
vastrel::game::GameState const& queuedGame() {
    static vastrel::game::GameState const queued = [] {
        auto const& large = game();
        vastrel::game::GameState state = large.state;
        vastrel::game::Empire& empire = state.empires[viewer()];
        std::vector<std::uint32_t> const open = large.rules->researchableAreas(state, empire);
        empire.research.queue.clear();
        for (std::size_t i = 0; i < 30; ++i) {
            auto const area = open.empty() ? -1 : static_cast<std::int32_t>(open[i % open.size()]);
            empire.research.queue.push_back(vastrel::game::ResearchProject{area, 0});
        }
        empire.research.points = 0;
        empire.economy.research = 1;
        empire.intelligence.queue.clear();
        for (std::size_t i = 0; i < 20; ++i) {
            vastrel::game::IntelProjectOrder order;
            order.project = static_cast<std::int32_t>(i % std::max<std::size_t>(large.rules->intelProjects.size(), 1));
            order.target_empire = static_cast<std::int32_t>((viewer() + 1 + i) % state.empires.size());
            empire.intelligence.queue.push_back(order);
        }
        return state;
    }();
    return queued;
}

void BM_OwnEmpireSectionWithFullQueues(benchmark::State& state) {
    auto const& large = game();
    Perspective const perspective(*large.rules, queuedGame(), viewer(), Perspective::Options{});
    for (auto _ : state) {
        Value my = vastrel::sdk::readSection(perspective, "my");
        benchmark::DoNotOptimize(my);
    }
}
BENCHMARK(BM_OwnEmpireSectionWithFullQueues)->Unit(benchmark::kMillisecond);

}  // namespace
