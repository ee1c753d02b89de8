// One "apply" of a script player's command on a large game (255 systems,
// 20 empires, 5,000 vehicles): the command applied, the empire's view made
// anew and its snapshot compared with the one before. Goal: under 30 ms.
#include "sdk/sessions/engine_natives.h"

#include "game/commands/dispatch/apply_command.h"
#include "game/commands/records/vehicle_commands.h"
#include "game/large_plausible_game.h"
#include "game/turn/turn_context.h"
#include "sdk/bot/external_bot.h"
#include "sdk/codec/command_codec.h"
#include "sdk/views/perspective.h"
#include "sdk/sessions/player_call.h"
#include "sdk/views/snapshot.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace {

using vastrel::script::Value;
namespace game = vastrel::game;
namespace sdk = vastrel::sdk;

constexpr game::EmpireId kEmpire{3};

// A bot whose one planning request renames one of its vehicles over and
// over through the service calls, timed.
class RenamingBot final : public sdk::ExternalBot {
public:
    // The benchmark state is held by pointer and must outlive the bot, since the timing loop runs
    // inside exchange.
    RenamingBot(benchmark::State& state, game::VehicleId vehicle) : state_(&state), vehicle_(vehicle) {}
    // Holds the whole timed loop, so one request to the bot covers all the iterations and the
    // setup around that request stays untimed.
    sdk::BotAnswer exchange(Value const&, sdk::ServiceCall const& service) override {
        std::int64_t round = 0;
        for (auto _ : *state_) {
            game::cmd::Rename rename;
            rename.vehicle = vehicle_;
            // The name alternates, "Renamed 1" in round 1 and "Renamed 0" in round 2, so each
            // rename differs from the one before and really changes the vehicle.
            rename.name = "Renamed " + std::to_string(++round % 2);
            Value argument{Value::Map{}};
            argument.set("command", sdk::commandToValue(rename));
            sdk::BotAnswer answer = service("apply", argument);
            if (!answer) throw std::runtime_error(answer.error());
            Value const* ok = answer.value().find("ok");
            // An answer whose "ok" is missing, not a boolean or false counts as refused and the
            // loop goes on; a failed service call throws instead.
            if (ok == nullptr || !ok->isBool() || !ok->asBool()) ++refused_;
            benchmark::DoNotOptimize(answer);
        }
        state_->counters["refused"] = static_cast<double>(refused_);
        return sdk::BotAnswer::success(Value(Value::Map{}));
    }

private:
    benchmark::State* state_;
    game::VehicleId vehicle_;
    std::int64_t refused_ = 0;
};

void BM_ApplyOneCommand(benchmark::State& benchState) {
    auto const& large = vastrel::bench::largePlausibleGame(5'000);
    // A copy, because the shared game is const and both the player setting below and the renames
    // write to the state.
    game::GameState state = large.state;
    game::VehicleId vehicle;
    // Takes the empire's first vehicle: once an id is set, isNone() turns down later candidates.
    for (game::Vehicle const& candidate : state.vehicles)
        if (candidate.owner == kEmpire && vehicle.isNone()) vehicle = candidate.id;
    // The empire's id doubles as its index, so id 3 needs at least four empires.
    state.empires[static_cast<std::size_t>(kEmpire.value)].computer_player =
        game::ComputerPlayer{game::ComputerPlayerKind::External, {}, {}, 1};

    RenamingBot bot(benchState, vehicle);
    auto setup = std::make_shared<sdk::PlayerSetup>();
    // Hands out a pointer to the local bot whatever the argument, so the bot must outlive every
    // call made through this setup.
    setup->externalBot = [&bot](std::uint32_t) -> sdk::ExternalBot* { return &bot; };
    sdk::SessionShared shared;
    shared.rules = large.rules.get();
    shared.setup = setup;
    sdk::PlayerCalls calls(shared);
    sdk::EngineServices services(shared, calls);
    // The services are built from the calls and the calls need the services, so this link is made
    // once both exist.
    calls.setServices([&services](std::string_view name, Value const& argument) {
        return services.service(name, argument);
    });
    game::TurnContext context(*large.rules, state);
    // Commands change the same state that the context refers to, so each rename builds on the
    // last.
    game::ApplyFunction const apply = [&](game::cmd::Command const& command) {
        return game::applyCommand(*large.rules, state, kEmpire, command);
    };
    sdk::EmpireSession session;
    auto response = calls.callPlayer(context, kEmpire, "politics", Value(Value::Map{}), &apply, session);
    if (!response) benchState.SkipWithError("the bot's request failed");
}
BENCHMARK(BM_ApplyOneCommand)->Unit(benchmark::kMillisecond);

}  // namespace
