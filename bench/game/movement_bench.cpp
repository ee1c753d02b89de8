// The day loop of the movement phase: 30 days of 10,000 ships in 1,000
// fleets of ten, each fleet's leader holding a stand-in order that moves the
// fleet one sector a step, back and forth across its system. The combat
// check is asked at every candidate sector and answers no, so what is timed
// is the loop itself: rates, actors in slot order, the actor step with its
// fleet bookkeeping, candidates and the end of each day.

#include "game/movement/day_loop.h"
#include "game/rules/rules.h"
#include "game/turn/turn_context.h"
#include "ruleset/ruleset.h"
#include "speed_hulls.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace {

using namespace vastrel;
using namespace vastrel::game;

GameState bigState() {
    GameState state;
    state.options.simultaneous = true;
    for (std::int32_t s = 0; s < 50; ++s) {
        System system;
        system.id = SystemId{s};
        system.name = "System " + std::to_string(s);
        state.galaxy.systems.edit().push_back(system);
    }
    for (std::int32_t e = 0; e < 10; ++e) {
        Empire empire;
        empire.id = EmpireId{e};
        empire.name = "Empire " + std::to_string(e);
        empire.kind = e % 2 == 0 ? kEmpireHuman : kEmpireComputer;
        empire.relations.resize(10);
        state.empires.push_back(empire);
    }
    for (std::int32_t hull = 0; hull <= 30; ++hull) {
        Design design;
        design.name = "Design " + std::to_string(hull);
        design.hull = hull;
        state.designs.edit().push_back(design);
    }
    for (std::int32_t f = 0; f < 1'000; ++f) {
        Location const where{SystemId{f % 50}, Sector{static_cast<std::uint8_t>(f % 13), static_cast<std::uint8_t>((f / 13) % 13)}};
        Fleet made;
        made.owner = EmpireId{f % 10};
        made.name = "Fleet " + std::to_string(f);
        made.location = where;
        FleetId const id = state.addFleet(made).id;
        for (std::int32_t m = 0; m < 10; ++m) {
            Vehicle vehicle;
            vehicle.owner = made.owner;
            vehicle.design = 10 + (f + m) % 21;
            vehicle.location = where;
            vehicle.supply = 1'000;
            vehicle.name = "Ship " + std::to_string(f * 10 + m);
            Vehicle& added = state.addVehicle(vehicle);
            state.fleet(id)->add(added);
        }
        Order order;
        order.amount = 1;
        state.findVehicle(state.fleet(id)->members.front())->orders = {order};
    }
    return state;
}

// Moves the mover one sector along x, turning at the edges; the order stays.
int shuttle(movement::MovementContext& context, movement::Mover& mover, Order& order) {
    Vehicle const* const leader = context.state.findVehicle(mover.leader);
    if (leader->movement <= 0) return 2;
    Location next = leader->location;
    if (next.sector.x == 0) order.amount = 1;
    if (next.sector.x == kSectorMax) order.amount = -1;
    next.sector.x = static_cast<std::uint8_t>(next.sector.x + order.amount);
    for (VehicleId const id : mover.members) {
        Vehicle* const member = context.state.findVehicle(id);
        member->location = next;
        --member->movement;
    }
    if (mover.fleet.isSome()) context.state.fleet(mover.fleet)->location = next;
    context.addStep(mover, next);
    return 5;
}

void BM_MovementDays(benchmark::State& bench) {
    std::shared_ptr<Rules const> const rules = bench::speedHullRules(30);
    GameState const start = bigState();
    movement::CombatHooks hooks;
    std::int64_t checks = 0;
    hooks.check = [&](Rules const&, GameState const&, Location, combat::BattleCheck const&) {
        ++checks;
        return false;
    };
    hooks.start = [](TurnContext&, Location, std::span<VehicleId const>, combat::BattleCheck const&) {};
    for (auto _ : bench) {
        bench.PauseTiming();
        GameState state = start;
        TurnContext turn(*rules, state);
        movement::resetMovementPoints(turn);
        bench.ResumeTiming();
        movement::runMovementDays(turn, hooks, shuttle);
        benchmark::DoNotOptimize(state.vehicles.data());
    }
    bench.counters["checks"] = static_cast<double>(checks) / static_cast<double>(bench.iterations());
}
BENCHMARK(BM_MovementDays)->Unit(benchmark::kMillisecond);

}  // namespace
