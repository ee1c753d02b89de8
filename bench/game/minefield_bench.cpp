// One minefield pass on the sample data set: 500 mines in three groups of
// two hostile empires against 200 ships and 50 fighter groups that meet
// them together. The goal is below 2 ms a pass on one core.

#include "game/combat/minefields.h"
#include "game/model/game_state.h"
#include "game/rules/rules.h"
#include "game/support/sample_states.h"
#include "game/turn/turn_context.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace vastrel::game;

// Turns a component name into its index in rules.components, the form a DesignEntry takes. The
// index is the distance from the table's start, so the pointer found must point into that same
// table. An unknown name gives 0, which is also the index of the first component.
std::int32_t componentNamed(Rules const& rules, std::string const& name) {
    Component const* const component = rules.findComponent(name);
    return component == nullptr ? 0 : static_cast<std::int32_t>(component - rules.components.data());
}

// Linear search by exact name; the first match wins. As with components, 0 stands both for the
// first hull and for a name not found.
std::int32_t hullNamed(Rules const& rules, std::string const& name) {
    for (std::size_t i = 0; i < rules.vehicleSizes.size(); ++i) {
        if (rules.vehicleSizes[i].name == name) return static_cast<std::int32_t>(i);
    }
    return 0;
}

// Builds a design from pairs of component name and number of copies, and returns the index that
// vehicles store in their design field.
std::int32_t addDesign(GameState& state, Rules const& rules, EmpireId owner, std::string const& hull,
                       std::vector<std::pair<std::string, int>> const& parts) {
    Design design;
    design.owner = owner;
    design.name = hull;
    design.hull = hullNamed(rules, hull);
    for (auto const& [name, copies] : parts) {
        // Each copy becomes an entry of its own: the cruiser's 1 + 4 + 12 + 6 + 4 parts give 27
        // entries.
        for (int i = 0; i < copies; ++i) design.entries.push_back(DesignEntry{componentNamed(rules, name), -1});
    }
    return state.addDesign(std::move(design));
}

// Puts everything at one location in a single system: empire 0 owns the ships and fighters,
// empires 1 and 2 the mines.
GameState minefield(Rules const& rules, Location where) {
    GameState state;
    state.turn = 40;
    System system;
    system.id = SystemId{0};
    system.name = "Field";
    state.galaxy.systems.edit().push_back(system);
    for (std::int32_t e = 0; e < 3; ++e) {
        Empire empire;
        empire.id = EmpireId{e};
        // One relation per empire, its own included, each left at its default value.
        empire.relations.resize(3);
        state.empires.push_back(std::move(empire));
    }
    std::int32_t const cruiser = addDesign(state, rules, EmpireId{0}, "Cruiser",
                                           {{"Command Deck", 1},
                                            {"Ion Drive II", 4},
                                            {"Ceramite Plating I", 12},
                                            {"Ceramite Plating II", 6},
                                            {"Pulse Lance I", 4}});
    std::int32_t const fighter =
        addDesign(state, rules, EmpireId{0}, "Light Fighter", {{"Ceramite Plating I", 1}, {"Dart Cannon", 1}});
    std::int32_t const mineA = addDesign(state, rules, EmpireId{1}, "Pocket Mine", {{"Sunspear Warhead", 1}});
    std::int32_t const mineB = addDesign(state, rules, EmpireId{2}, "Pocket Mine", {{"Sunspear Warhead", 2}});
    // One call adds one vehicle record standing for count units, so a group of 150 mines is a
    // single record.
    auto add = [&](EmpireId owner, std::int32_t design, std::int32_t count) {
        Vehicle vehicle;
        vehicle.owner = owner;
        vehicle.design = design;
        vehicle.name = "Vehicle";
        vehicle.count = count;
        vehicle.location = where;
        state.addVehicle(std::move(vehicle));
    };
    for (int i = 0; i < 200; ++i) add(EmpireId{0}, cruiser, 1);
    // 50 records of 20 fighters each; with the 200 single cruisers that makes the 250 vehicles of
    // the benchmark's name.
    for (int i = 0; i < 50; ++i) add(EmpireId{0}, fighter, 20);
    add(EmpireId{1}, mineA, 200);
    add(EmpireId{2}, mineB, 150);
    add(EmpireId{1}, mineA, 150);
    return state;
}

void BM_MinefieldPass500MinesAgainst250Vehicles(benchmark::State& bench) {
    auto const rules = testing::sampleStateRules();
    Location const where{SystemId{0}, Sector{4, 4}};
    GameState const start = minefield(*rules, where);
    std::int64_t detonated = 0;
    for (auto _ : bench) {
        bench.PauseTiming();
        // A pass changes the counts, so each iteration starts from a new copy, made off the clock.
        // The fixed seed gives each pass the same draws.
        GameState state = start;
        Random random = Random::fromSeed(5);
        TurnContext turn(*rules, state);
        bench.ResumeTiming();
        turn.runMinefields(where, {}, random);
        benchmark::DoNotOptimize(state.vehicles.data());
        bench.PauseTiming();
        // Walks the untouched start state for types and old counts, and looks up what is left by
        // id. A group of 200 with 140 left adds 60.
        for (Vehicle const& vehicle : start.vehicles) {
            if (rules->vehicleType(start, vehicle) == VehicleType::Mine)
                detonated += vehicle.count - state.findVehicle(vehicle.id)->count;
        }
        // The timer has to run again before the iteration ends, because the library stops it
        // itself after the last one.
        bench.ResumeTiming();
    }
    // The sum covers all iterations; kAvgIterations divides it to give mines per pass.
    bench.counters["mines_spent"] =
        benchmark::Counter(static_cast<double>(detonated), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_MinefieldPass500MinesAgainst250Vehicles)->Unit(benchmark::kMicrosecond);

}  // namespace
