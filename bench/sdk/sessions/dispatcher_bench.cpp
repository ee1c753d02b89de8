// The package's dispatcher on the embedded interpreter: one "orders" round
// trip with the view of an empire of a large game (255 systems, 20
// empires, 5,000 vehicles), whose player reads 100 vehicles and gives 20
// commands: the engine's value into Python, the dispatcher, the player and
// the response back. Set VASTREL_BENCH_REQUEST to a file name to have the
// request written there as JSON, for timing the same request under CPython.
// The engine's side of a planning call has 30 ms (player_call_bench.cpp).
#include "sdk/sessions/session_runtime.h"

#include "game/large_plausible_game.h"
#include "script/json.h"
#include "script/package.h"
#include "sdk/sessions/player_setup.h"
#include "sdk/views/snapshot.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <memory>

namespace {

using vastrel::script::Value;
namespace sdk = vastrel::sdk;

constexpr char const* kReader = R"(
from vastrel import cmd
from vastrel.ai import Player


class Reader(Player):
    def orders(self, view, orders):
        vehicles = view.vehicles[:100]
        seen = 0
        for vehicle in vehicles:
            if vehicle.name and vehicle.location is not None:
                seen += 1
        for vehicle in vehicles[:20]:
            orders.add(cmd.rename(vehicle=vehicle, name="Seen " + str(seen)))
)";

Value requestOf(Value view, bool first) {
    Value request{Value::Map{}};
    request.set("api", Value(1));
    request.set("call", Value("orders"));
    request.set("empire", Value(0));
    request.set("turn", Value(1));
    request.set("seed", Value(7));
    request.set("view", std::move(view));
    request.set("args", Value());
    if (first) {
        Value player{Value::Map{}};
        player.set("module", Value("bench_reader"));
        player.set("class", Value("Reader"));
        request.set("player", std::move(player));
        request.set("memory", Value());
    }
    return request;
}

void BM_OrdersRoundTripWithALargeView(benchmark::State& state) {
    auto const& large = vastrel::bench::largePlausibleGame(5'000);
    Value const view = sdk::snapshot(*large.rules, large.state, 0, sdk::Perspective::Options{});
    auto setup = std::make_shared<sdk::PlayerSetup>();
    for (vastrel::script::SourceFile const& file : sdk::packageSources()) setup->packageFiles.emplace_back(file.path, file.text);
    setup->packageFiles.emplace_back("bench_reader.py", kReader);
    sdk::RuntimeSources sources;
    sources.setup = setup;
    sdk::SessionRuntime runtime(std::move(sources));
    Value const first = requestOf(view, true);
    if (char const* path = std::getenv("VASTREL_BENCH_REQUEST")) {
        std::ofstream out(path, std::ios::binary);
        out << vastrel::script::toJson(first, false).value();
    }
    auto started = runtime.call("vastrel._engine", "dispatch", first, std::int64_t{1} << 40, "bench");
    if (!started || started.value().find("error") != nullptr) {
        state.SkipWithError("the player did not start");
        return;
    }
    Value const request = requestOf(view, false);
    std::size_t commands = 0;
    for (auto _ : state) {
        auto response = runtime.call("vastrel._engine", "dispatch", request, std::int64_t{1} << 40, "bench");
        if (response && response.value().find("commands") != nullptr) commands = response.value().find("commands")->list().size();
        benchmark::DoNotOptimize(response);
    }
    state.counters["commands"] = static_cast<double>(commands);
    state.counters["bytecodes"] = static_cast<double>(runtime.lastCallCost());
}
BENCHMARK(BM_OrdersRoundTripWithALargeView)->Unit(benchmark::kMillisecond);

}  // namespace
