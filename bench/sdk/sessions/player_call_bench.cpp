// The engine's side of asking script players: a turn's planning calls of 8
// script empires of a large game (255 systems, 20 empires, 5,000 vehicles)
// whose players answer at once. Each call builds the empire's view, the
// request, and the journal entry of the answer. Goal: under 30 ms per
// planning call.
#include "sdk/sessions/player_call.h"

#include "game/large_plausible_game.h"
#include "game/turn/turn_context.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <memory>

namespace {

using vastrel::script::Value;
namespace game = vastrel::game;
namespace sdk = vastrel::sdk;

constexpr std::int32_t kVehicles = 5'000;
constexpr int kScriptEmpires = 8;

// A player that answers every request at once with no commands and a small
// memory, as the cheapest real player would.
class ImmediatePlayer final : public sdk::ScriptCalls {
public:
    bool acquireRuntime() override { return true; }
    std::string runtimeError() const override { return {}; }
    vastrel::core::Result<Value, vastrel::script::Error> dispatch(Value const& request, std::int64_t) override {
        Value response{Value::Map{}};
        response.set("commands", Value(Value::List{}));
        response.set("memory", Value(request.find("seed")->asInt() % 100));
        return vastrel::core::Result<Value, vastrel::script::Error>::success(std::move(response));
    }
    std::int64_t lastCallCost() const override { return 0; }
    void logOutput() override {}
};

void BM_PlanningCallsOfEightScriptEmpires(benchmark::State& state) {
    auto const& large = vastrel::bench::largePlausibleGame(kVehicles);
    game::GameState working = large.state;
    for (int i = 0; i < kScriptEmpires; ++i) {
        game::Empire& empire = working.empires[static_cast<std::size_t>(i)];
        empire.computer_player.kind = game::ComputerPlayerKind::Script;
        empire.computer_player.mod = "bench";
        empire.computer_player.player = "quick";
    }
    auto setup = std::make_shared<sdk::PlayerSetup>();
    vastrel::mods::Package package;
    package.manifest.id = "bench";
    vastrel::mods::PlayerDecl declared;
    declared.name = "quick";
    declared.module = "quick";
    declared.className = "Quick";
    package.manifest.players.push_back(declared);
    setup->packages.push_back(package);
    ImmediatePlayer player;
    game::ApplyFunction const apply = [](game::cmd::Command const&) { return game::CommandResult::success(); };
    std::int64_t calls = 0;
    for (auto _ : state) {
        sdk::SessionShared shared;
        shared.rules = large.rules.get();
        shared.setup = setup;
        sdk::PlayerCalls caller(shared);
        caller.setScripts(&player);
        std::array<sdk::EmpireSession, kScriptEmpires> sessions;
        game::TurnContext context(*large.rules, working);
        for (char const* call : {"politics", "orders", "economy"}) {
            for (int i = 0; i < kScriptEmpires; ++i) {
                auto response = caller.callPlayer(context, game::EmpireId{i}, call, Value(Value::Map{}), &apply,
                                                  sessions[static_cast<std::size_t>(i)]);
                benchmark::DoNotOptimize(response);
                ++calls;
            }
        }
        working.player_notices.first.clear();
    }
    // Milliseconds per planning call: the time over a thousandth of the calls.
    state.counters["per_call_ms"] = benchmark::Counter(
        static_cast<double>(calls) * 1e-3, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PlanningCallsOfEightScriptEmpires)->Unit(benchmark::kMillisecond);

}  // namespace
