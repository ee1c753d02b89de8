// The path query across the generated galaxy of route_galaxy.h (255
// systems, warp points, storms and tagged minefields), from its first
// system to its last, on a perspective already made (a computer player's
// requests keep theirs): from a place (one route), and from a ship (the
// route and the ship's turns to get there, which plan once more). Goal: a
// median under 2 ms, route planning's own time and the query's overhead.

#include "sdk/views/perspective.h"
#include "sdk/queries/queries.h"

#include "game/rules/rules.h"
#include "game/route_galaxy.h"
#include "game/speed_hulls.h"
#include "script/json.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace {

using namespace vastrel;
using game::routebench::kSystems;

struct PathGalaxy {
    std::shared_ptr<game::Rules const> rules = game::bench::speedHullRules(6);
    game::GameState state = game::routebench::routeGalaxy();
    game::VehicleId ship;

    PathGalaxy() {
        game::Design design;
        design.owner = game::EmpireId{0};
        design.name = "Scout";
        design.hull = 6;
        std::int32_t const index = state.addDesign(design);
        game::Vehicle made;
        made.owner = game::EmpireId{0};
        made.design = index;
        made.name = "Scout";
        made.location = game::Location{game::SystemId{0}, game::Sector{0, 0}};
        made.supply = 1000;
        made.movement = 6;
        ship = state.addVehicle(made).id;
    }
};

PathGalaxy const& galaxy() {
    static PathGalaxy const made;
    return made;
}

script::Value argument(std::string const& text) {
    auto read = script::parseJson(text);
    if (!read) throw std::invalid_argument(read.error().text());
    return read.value();
}

void runPath(benchmark::State& bench, std::string const& text) {
    PathGalaxy const& made = galaxy();
    sdk::Queries const queries(sdk::Perspective(*made.rules, made.state, 0, sdk::Perspective::Options{}));
    script::Value const given = argument(text);
    std::int64_t length = 0;
    for (auto _ : bench) {
        sdk::QueryResult result = queries.run("path", given);
        if (!result.ok()) {
            bench.SkipWithError(result.error().text().c_str());
            return;
        }
        script::Value const* found = result.value().find("length");
        length = found != nullptr && found->isInt() ? found->asInt() : -1;
        benchmark::DoNotOptimize(result);
    }
    bench.counters["length"] = static_cast<double>(length);
}

void BM_PathQueryFromAPlace(benchmark::State& bench) {
    runPath(bench, R"({"origin": {"system": 0, "x": 0, "y": 0}, "destination": {"system": )" +
                       std::to_string(kSystems - 1) + R"(, "x": 12, "y": 12}})");
}
BENCHMARK(BM_PathQueryFromAPlace)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(false);

void BM_PathQueryOfAShip(benchmark::State& bench) {
    runPath(bench, R"({"vehicle": )" + std::to_string(galaxy().ship.value) + R"(, "destination": {"system": )" +
                       std::to_string(kSystems - 1) + R"(, "x": 12, "y": 12}})");
}
BENCHMARK(BM_PathQueryOfAShip)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(false);

}  // namespace
