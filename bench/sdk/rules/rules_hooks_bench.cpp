// The rules hooks in the large end-of-turn game (20 empires, 255 systems,
// about 2,000 colonies): the turn without rules mods, and with one rules mod
// whose colony_end_of_turn, empire_end_of_turn and vehicle_destroyed
// functions do nothing, in a quiet turn and in one with ten battles first.
//
// Goals: without rules mods the hook points cost below 1 % of the turn (the
// points reached per turn times the cost of one unwanted point, against the
// turn's time); with the empty mod the engine's own share per call (the
// argument value, the request and the answer) stays below 50 µs. That share
// is measured with a host that answers at once, as the empty functions
// would, so that no interpreter runs.

#include "game/large_turn_game.h"
#include "game/queries/vehicle_queries.h"
#include "game/support/proving_ground.h"
#include "game/turn/rules_hooks.h"
#include "game/turn/turn_context.h"
#include "sdk/rules/rules_engine.h"

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace vastrel;
using Clock = std::chrono::steady_clock;
using script::Value;

// The empty mod: a package without files, since no interpreter reads them.
mods::Package emptyRulesMod() {
    mods::Package package;
    package.manifest.id = "empty_rules";
    package.holds = mods::kHoldsRules;
    package.identity = "empty-rules-bench";
    return package;
}

// A host that answers every call at once, as the empty functions would.
class AnsweringHost : public sdk::detail::ScriptHost {
public:
    bool acquireRuntime() override { return true; }
    std::string const& runtimeError() const override { return empty_; }
    core::Result<Value, script::Error> runScript(std::string_view, std::string_view, Value const& request,
                                                 std::int64_t) override {
        if (request.find("call")->asString() == "load") return core::Result<Value, script::Error>::success(load_);
        return core::Result<Value, script::Error>::success(answer_);
    }
    std::int64_t lastCallCost() const override { return 0; }
    void addBudget(std::int64_t) override {}
    bool inScriptCall() const override { return false; }

private:
    static Value registration(char const* name) {
        return Value(Value::Map{{"kind", Value("hook")}, {"name", Value(name)}, {"step", Value("")},
                                {"when", Value("")}});
    }

    std::string empty_;
    Value load_{Value::Map{{"mods", Value(Value::List{Value(Value::Map{
                                        {"id", Value("empty_rules")},
                                        {"registered", Value(Value::List{registration("colony_end_of_turn"),
                                                                         registration("empire_end_of_turn"),
                                                                         registration("vehicle_destroyed")})},
                                        {"error", Value()}})})}}};
    Value answer_{Value::Map{{"result", Value()}, {"mod_data", Value(Value::List{})}, {"log", Value(Value::List{})}}};
};

// Forwards to the engine, timing it and counting the hook points it runs.
class TimedHooks : public game::RulesHooks {
public:
    explicit TimedHooks(game::RulesHooks& inner) : inner_(inner) {}

    Clock::duration spent{};
    std::int64_t points = 0;  // hook points asked about
    std::array<std::int64_t, 20> runs{};

    bool handles(game::RulesHook hook, game::RulesHookArgs const& args) override {
        Clock::time_point const start = Clock::now();
        bool const wanted = inner_.handles(hook, args);
        spent += Clock::now() - start;
        ++points;
        return wanted;
    }
    void run(game::TurnContext& context, game::RulesHook hook, game::RulesHookArgs const& args) override {
        Clock::time_point const start = Clock::now();
        inner_.run(context, hook, args);
        spent += Clock::now() - start;
        ++runs[static_cast<std::size_t>(hook)];
    }
    void deliverRaisedEvents(game::TurnContext& context) override {
        Clock::time_point const start = Clock::now();
        inner_.deliverRaisedEvents(context);
        spent += Clock::now() - start;
    }
    void raiseEvents(game::TurnContext& context, game::EventSeed const& seed) override {
        inner_.raiseEvents(context, seed);
    }

private:
    game::RulesHooks& inner_;
};

// Ten battles of the large game: each pair of empires at war, with up to 10
// of their ships brought to one sector of the first one's system and 20
// armed cruisers each built there.
struct BattleTurn {
    game::GameState state;
    std::vector<game::Location> fields;
};

BattleTurn const& battleTurn() {
    static BattleTurn const made = [] {
        game::Rules const& rules = *game::testing::sampleStateRules();
        BattleTurn turn;
        turn.state = bench::largeTurnGame().state;
        game::GameState& state = turn.state;
        for (std::int32_t a = 0; a + 1 < static_cast<std::int32_t>(state.empires.size()); a += 2) {
            std::int32_t const b = a + 1;
            for (auto [one, other] : {std::pair{a, b}, std::pair{b, a}}) {
                std::vector<game::Relation>& relations = state.empires[static_cast<std::size_t>(one)].relations;
                if (relations.size() <= static_cast<std::size_t>(other)) relations.resize(state.empires.size());
                relations[static_cast<std::size_t>(other)].contact = 1;
                relations[static_cast<std::size_t>(other)].treaty = static_cast<std::uint8_t>(game::Treaty::War);
            }
            std::optional<game::Location> field;
            std::array<int, 2> brought{};
            for (game::Vehicle& vehicle : state.vehicles) {
                if (vehicle.count <= 0 || !game::isShipOrBase(rules.vehicleType(state, vehicle))) continue;
                int const side = vehicle.owner.value == a ? 0 : vehicle.owner.value == b ? 1 : -1;
                if (side < 0 || brought[static_cast<std::size_t>(side)] >= 10) continue;
                if (!field) field = vehicle.location;
                state.leaveFleetIfAny(vehicle);
                vehicle.location = *field;
                ++brought[static_cast<std::size_t>(side)];
            }
            if (!field) continue;
            for (std::int32_t const owner : {a, b}) {
                std::int32_t const cruiser = game::testing::addProvingDesign(
                    state, rules, game::EmpireId(owner), "Cruiser",
                    {{"Ceramite Plating II", 6}, {"Lattice Shield I", 2}, {"Ion Drive II", 3}, {"Pulse Lance I", 3},
                     {"Needle Torpedo", 2}, {"Flak Screen", 2}});
                for (int i = 0; i < 20; ++i) {
                    game::Vehicle vehicle;
                    vehicle.owner = game::EmpireId(owner);
                    vehicle.name = "Cruiser";
                    vehicle.design = cruiser;
                    vehicle.supply = 5000;
                    vehicle.location = *field;
                    state.addVehicle(std::move(vehicle));
                }
            }
            turn.fields.push_back(*field);
        }
        return turn;
    }();
    return made;
}

enum class Mod { None, Engine };

void processTurn(benchmark::State& run, Mod mod, bool battles) {
    game::Rules const& rules = *game::testing::sampleStateRules();
    game::GameState const& start = battles ? battleTurn().state : bench::largeTurnGame().state;
    std::vector<game::Location> const fields = battles ? battleTurn().fields : std::vector<game::Location>{};
    mods::Package const package = emptyRulesMod();
    AnsweringHost host;
    Clock::duration hookTime{};
    std::int64_t calls = 0;
    std::int64_t destroyed = 0;
    std::int64_t points = 0;
    std::int64_t fought = 0;
    for (auto _ : run) {
        run.PauseTiming();
        game::GameState state = start;
        state.mods = {mods::ModRef{package.manifest.id, "1", package.identity, true}};
        game::TurnContext context(rules, state);
        std::unique_ptr<sdk::detail::RulesEngine> engine;
        std::unique_ptr<TimedHooks> timed;
        if (mod == Mod::Engine) {
            engine = std::make_unique<sdk::detail::RulesEngine>(rules, state, std::vector<mods::Package const*>{&package},
                                                                true, host);
            timed = std::make_unique<TimedHooks>(*engine);
        }
        context.rulesHooks = timed.get();
        run.ResumeTiming();
        std::size_t const recorded = state.battles.size();
        for (game::Location const& field : fields) context.fightBattleAt(field);
        fought += static_cast<std::int64_t>(state.battles.size() - recorded);
        context.deliverRulesEvents();
        state.removeDestroyedVehicles();
        bench::wholeEndOfTurn(context);
        benchmark::DoNotOptimize(state.empires.data());
        run.PauseTiming();
        if (timed) {
            hookTime += timed->spent;
            points += timed->points;
            for (std::int64_t const each : timed->runs) calls += each;
            destroyed += timed->runs[static_cast<std::size_t>(game::RulesHook::VehicleDestroyed)];
        }
        context.rulesHooks = nullptr;
        timed.reset();
        engine.reset();
        {
            game::GameState const discarded = std::move(state);
        }
        run.ResumeTiming();
    }
    double const iterations = static_cast<double>(run.iterations());
    run.counters["calls"] = static_cast<double>(calls) / iterations;
    run.counters["vehicle_destroyed"] = static_cast<double>(destroyed) / iterations;
    run.counters["battles"] = static_cast<double>(fought) / iterations;
    run.counters["points"] = static_cast<double>(points) / iterations;
    double const micros = std::chrono::duration<double, std::micro>(hookTime).count();
    run.counters["us_per_call"] = calls > 0 ? micros / static_cast<double>(calls) : 0.0;
}

void rulesHooksNone(benchmark::State& run) { processTurn(run, Mod::None, false); }
void rulesHooksEmptyModEngine(benchmark::State& run) { processTurn(run, Mod::Engine, false); }
void rulesHooksBattlesNone(benchmark::State& run) { processTurn(run, Mod::None, true); }
void rulesHooksBattlesEngine(benchmark::State& run) { processTurn(run, Mod::Engine, true); }
BENCHMARK(rulesHooksNone)->Unit(benchmark::kMillisecond);
BENCHMARK(rulesHooksEmptyModEngine)->Unit(benchmark::kMillisecond);
BENCHMARK(rulesHooksBattlesNone)->Unit(benchmark::kMillisecond);
BENCHMARK(rulesHooksBattlesEngine)->Unit(benchmark::kMillisecond);

// One hook point that no rules mod wants, as the end of turn meets it: the
// argument record is made and the context finds no hooks. Times the points
// of a turn (the "points" counter of the runs above) gives the share of the
// turn the hook points cost without rules mods.
void unwantedHookPoint(benchmark::State& run) {
    game::Rules const& rules = *game::testing::sampleStateRules();
    game::GameState state;
    game::TurnContext context(rules, state);
    std::int32_t empire = 0;
    for (auto _ : run) {
        game::RulesHookArgs args;
        args.empire = game::EmpireId(empire++ & 15);
        args.step = 2;
        benchmark::DoNotOptimize(args);
        context.runRulesHook(game::RulesHook::EmpireEndOfTurn, args);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(unwantedHookPoint);

}  // namespace
