// The route preview the main window draws each frame for a selected fleet:
// three ships at their slowest member's pace, ten Move To orders that
// together cross the generated galaxy of route_galaxy.h from its first
// system to its last, walked through its storms on a copy of a fixed random
// state.

#include "game/movement/route_preview.h"
#include "game/rules/rules.h"
#include "ruleset/ruleset.h"
#include "speed_hulls.h"
#include "route_galaxy.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace {

using namespace vastrel;
using namespace vastrel::game;
using namespace vastrel::game::routebench;

struct PreviewGalaxy {
    GameState state = routeGalaxy();
    FleetId fleet;

    PreviewGalaxy() {
        for (std::int32_t hull = 0; hull <= 10; ++hull) {
            Design design;
            design.name = "Design " + std::to_string(hull);
            design.hull = hull;
            state.designs.edit().push_back(design);
        }
        Location const start{SystemId{0}, Sector{0, 0}};
        Fleet made;
        made.owner = EmpireId{0};
        made.name = "Travellers";
        made.location = start;
        fleet = state.addFleet(made).id;
        for (std::int32_t speed : {6, 8, 10}) {
            Vehicle ship;
            ship.owner = EmpireId{0};
            ship.design = speed;
            ship.location = start;
            ship.supply = 1000;
            ship.movement = speed;
            ship.name = "Ship " + std::to_string(speed);
            state.fleet(fleet)->add(state.addVehicle(ship));
        }
        // Ten legs, each to a system further along the diagonal of the grid.
        Random random = Random::fromSeed(10);
        OrderList orders;
        for (std::int32_t leg = 1; leg <= 10; ++leg) {
            std::int32_t const step = (kSide - 1) * leg / 10;
            Order order;
            order.kind = 0;
            order.location = randomSector(random, std::min(step * kSide + step, kSystems - 1));
            orders.push_back(order);
        }
        Fleet const& own = *state.fleet(fleet);
        Vehicle* const holder = state.findVehicle(state.fleetLeader(own)->id);
        holder->orders = orders;
    }
};

void BM_FleetPreviewOfTenMoveToOrders(benchmark::State& bench) {
    static std::shared_ptr<Rules const> const rules = bench::speedHullRules(10);
    static PreviewGalaxy const galaxy;
    Fleet const& fleet = *galaxy.state.fleet(galaxy.fleet);
    Random const seed = Random::fromSeed(25);
    std::size_t length = 0;
    for (auto _ : bench) {
        Random random = seed;
        auto preview = movement::fleetRoutePreview(*rules, galaxy.state, fleet, random);
        length = preview.path.size();
        benchmark::DoNotOptimize(preview);
    }
    bench.counters["path"] = static_cast<double>(length);
}
BENCHMARK(BM_FleetPreviewOfTenMoveToOrders)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(false);

}  // namespace
