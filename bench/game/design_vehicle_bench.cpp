// Design figures and vehicle speeds over a game's worth of vehicles: the
// queries the turn engine, the computer players and the windows ask most.

#include "game/queries/design_stats.h"
#include "game/rules/rules.h"
#include "game/support/sample_states.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace vastrel::game;

constexpr std::size_t kVehicles = 10'000;

// Turns a name into its position in rules.components by pointer subtraction, which works because
// findComponent's result is taken to point into that vector. An unknown name gives 0, the index of
// the first component, and no error.
std::int32_t componentNamed(Rules const& rules, std::string const& name) {
    Component const* const component = rules.findComponent(name);
    return component == nullptr ? 0 : static_cast<std::int32_t>(component - rules.components.data());
}

// Every ship hull of the data set fitted with controls, engines, a weapon
// and shields, and a game of vehicles built from those designs.
struct Game {
    // Declared first so that the constructor can read the rules while it fills the state.
    std::shared_ptr<Rules const> rules = testing::sampleStateRules();
    GameState state;

    Game() {
        state.empires.push_back(Empire{});
        state.empires[0].id = EmpireId{0};
        Rules const& r = *rules;
        // Looked up once and used for every hull. The names listed twice give two entries each, so
        // a design has eleven entries.
        std::vector<std::int32_t> const parts = {
            componentNamed(r, "Command Deck"),      componentNamed(r, "Life Support Pod"),
            componentNamed(r, "Crew Berths"),       componentNamed(r, "Crew Berths"),
            componentNamed(r, "Ion Drive II"),      componentNamed(r, "Ion Drive II"),
            componentNamed(r, "Ion Drive I"),       componentNamed(r, "Pulse Lance I"),
            componentNamed(r, "Lattice Shield II"), componentNamed(r, "Supply Cask"),
            componentNamed(r, "Targeting Lens"),
        };
        // Every entry of vehicleSizes gets one design with the same parts, so the designs differ
        // only in name and hull.
        for (std::size_t hull = 0; hull < r.vehicleSizes.size(); ++hull) {
            Design design;
            design.owner = EmpireId{0};
            design.name = r.vehicleSizes[hull].name;
            design.hull = static_cast<std::int32_t>(hull);
            for (std::int32_t const part : parts) design.entries.push_back(DesignEntry{part, -1});
            state.addDesign(std::move(design));
        }
        for (std::size_t i = 0; i < kVehicles; ++i) {
            Vehicle vehicle;
            vehicle.owner = EmpireId{0};
            // Vehicles take the designs in turn, so each hull gets an almost equal share; with 20
            // designs, vehicle 45 would get design 5. At least one design must exist, or the
            // remainder would divide by zero.
            vehicle.design = static_cast<std::int32_t>(i % state.designs.size());
            // Supply runs from 0 to 6 and starts over: vehicle 9 gets 2, and every seventh
            // vehicle, starting with the first, gets none.
            vehicle.supply = static_cast<std::int64_t>(i % 7);
            vehicle.id = VehicleId{static_cast<std::int32_t>(i)};
            state.vehicles.push_back(std::move(vehicle));
        }
    }
};

// Asks for the figures once per vehicle and not once per design, so the same hull and entries come
// up again and again within a pass. The game is built before the loop and isn't timed.
void BM_DesignStats(benchmark::State& bench) {
    Game const game;
    Empire const& empire = game.state.empires[0];
    for (auto _ : bench) {
        for (Vehicle const& vehicle : game.state.vehicles) {
            Design const& design = game.state.designs[static_cast<std::size_t>(vehicle.design)];
            benchmark::DoNotOptimize(designStats(*game.rules, &empire, design.hull, design.entries));
        }
    }
    // One iteration covers all 10,000 vehicles; counting them as items makes the reported rate one
    // per vehicle.
    bench.SetItemsProcessed(static_cast<std::int64_t>(bench.iterations() * kVehicles));
}
BENCHMARK(BM_DesignStats)->Unit(benchmark::kMillisecond);

// Unlike the design benchmark, this hands over the vehicle itself, so its own state, such as the
// varying supply, is there for the query to use.
void BM_VehicleSpeed(benchmark::State& bench) {
    Game const game;
    for (auto _ : bench) {
        for (Vehicle const& vehicle : game.state.vehicles) {
            benchmark::DoNotOptimize(game.rules->vehicleSpeed(game.state, vehicle));
        }
    }
    bench.SetItemsProcessed(static_cast<std::int64_t>(bench.iterations() * kVehicles));
}
BENCHMARK(BM_VehicleSpeed)->Unit(benchmark::kMillisecond);

}  // namespace
