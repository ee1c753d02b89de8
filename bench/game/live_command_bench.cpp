// Live commands one by one against a large game state (255 systems, 20
// empires, 6,000 vehicles): what a host pays for each command its players
// send, in a simultaneous game and in a turn-based one: plain edits (queue
// switches, settings, names) and new orders. The "command" counter is the
// time of one command; copying the whole state once is measured beside it,
// for comparison.

#include "game/commands/records/command.h"
#include "game/rules/rules.h"
#include "game/support/sample_states.h"
#include "game/turn/live_turn.h"

#include "large_state.h"
#include "game/codec/state_samples.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace vastrel::game;
using vastrel::game::bench::largeState;

constexpr std::int32_t kCommands = 1'000;
constexpr EmpireId kGiver{0};

// The large state with a living human empire 0 that owns a colony and a
// ship, in the turn style asked, its turn started when turn-based.
struct Game {
    GameState state = largeState();
    ObjectId colony;
    VehicleId ship;

    explicit Game(bool simultaneous) {
        state.options.simultaneous = simultaneous;
        state.game_over = 0;
        state.last_turn = 0;
        Empire& giver = state.empires[0];
        giver.alive = 1;
        giver.kind = kEmpireHuman;
        state.player_turn.empire = kGiver;
        state.player_turn.started = simultaneous ? 0 : 1;
        for (std::optional<Colony>& slot : state.colonies) {
            if (slot) {
                slot->owner = kGiver;
                colony = slot->planet;
                break;
            }
        }
        auto const loose = std::find_if(state.vehicles.begin(), state.vehicles.end(),
                                        [](Vehicle const& v) { return v.fleet.isNone(); });
        Vehicle& vehicle = loose != state.vehicles.end() ? *loose : state.vehicles.front();
        vehicle.owner = kGiver;
        vehicle.count = 1;
        vehicle.stacks.clear();
        ship = vehicle.id;
    }

    // Three kinds of command in turn, each accepted: a queue's switches, an
    // empire setting and a ship's name.
    [[nodiscard]] cmd::Command command(std::int32_t i) const {
        switch (i % 3) {
        case 0: {
            cmd::QueueFlags flags;
            flags.target.planet = colony;
            flags.on_hold = (i / 3) % 2 == 0;
            return flags;
        }
        case 1: {
            cmd::SetEmpireOptions options;
            options.ai_minimal_changes = (i / 3) % 2 == 0;
            return options;
        }
        default: {
            cmd::Rename rename;
            rename.vehicle = ship;
            rename.name = "Courier " + std::to_string(i);
            return rename;
        }
        }
    }

    // New (empty) orders for the ship: it moves at once in a turn-based game,
    // and a command that may set something moving still works on a copy.
    [[nodiscard]] cmd::Command orders() const {
        cmd::SetOrders given;
        given.vehicle = ship;
        return given;
    }
};

void applyLiveCommands(benchmark::State& run, bool simultaneous, bool plain) {
    std::shared_ptr<Rules const> const rules = testing::sampleStateRules();
    Game game(simultaneous);
    std::vector<cmd::Command> commands;
    for (std::int32_t i = 0; i < kCommands; ++i) commands.push_back(plain ? game.command(i) : game.orders());
    std::string refused;
    for (auto _ : run) {
        for (cmd::Command const& command : commands) {
            TurnResult const result = runLiveCommand(*rules, game.state, kGiver, command, nullptr, nullptr, false);
            if (!result.refusals.empty() && refused.empty()) {
                refused = result.refusals.front().text;
            }
        }
    }
    if (!refused.empty()) {
        run.SkipWithError(refused.c_str());
    }
    run.counters["command"] = benchmark::Counter(static_cast<double>(kCommands),
                                                 benchmark::Counter::kIsIterationInvariantRate |
                                                     benchmark::Counter::kInvert);
}

void liveCommandsSimultaneous(benchmark::State& run) { applyLiveCommands(run, true, true); }
BENCHMARK(liveCommandsSimultaneous)->Unit(benchmark::kMillisecond);

void liveCommandsTurnBased(benchmark::State& run) { applyLiveCommands(run, false, true); }
BENCHMARK(liveCommandsTurnBased)->Unit(benchmark::kMillisecond);

void liveOrdersSimultaneous(benchmark::State& run) { applyLiveCommands(run, true, false); }
BENCHMARK(liveOrdersSimultaneous)->Unit(benchmark::kMillisecond);

void liveOrdersTurnBased(benchmark::State& run) { applyLiveCommands(run, false, false); }
BENCHMARK(liveOrdersTurnBased)->Unit(benchmark::kMillisecond);

void copyLargeState(benchmark::State& run) {
    GameState const& state = largeState();
    for (auto _ : run) {
        GameState copy = state;
        benchmark::DoNotOptimize(copy.vehicles.data());
    }
}
BENCHMARK(copyLargeState)->Unit(benchmark::kMicrosecond);

}  // namespace
