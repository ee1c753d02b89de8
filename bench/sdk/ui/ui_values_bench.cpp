// The interface values of one empire of a large game (255 systems, 20
// empires, 5,000 vehicles), as a window asks for them on the first frame
// after the state changed: a fresh values object each time, so nothing is
// cached yet and the empire's view is built within the measure.
// - A ships list of 200 of the empire's own rows, each with a field, a mod
//   data and an ability column: goal under 2 ms.
// - A batch of 100 values of a small mod's ui/*.py functions (a fresh
//   interpreter, the package, the mod's import, one call per value): goal
//   under 30 ms.
// The same list on a later frame, when everything is cached, is timed too.
#include "sdk/ui/ui_values.h"

#include "game/large_plausible_game.h"
#include "mods/package.h"

#include <benchmark/benchmark.h>

#include "support/this_process.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace vastrel;
using sdk::UiValueRequest;
using sdk::UiValues;

constexpr std::int32_t kVehicles = 5'000;
constexpr std::uint32_t kViewer = 3;
constexpr std::size_t kRows = 200;
constexpr std::size_t kScriptValues = 100;
constexpr char const* kMod = "bench.ui";

constexpr char const* kModule = R"py(from vastrel import ui


@ui.value("label")
def label(view, ship):
    return ship.name + " (" + str(ship.id) + ")"


@ui.value("crew")
def crew(view, ship):
    return [ship.id, ship.id % 7]
)py";

// The large game with the mod's data on the viewer's vehicles.
game::GameState const& benchState() {
    static game::GameState const state = [] {
        game::GameState made = bench::largePlausibleGame(kVehicles).state;
        made.mod_data_fields.push_back(game::ModDataField{kMod, 1, 0, 0, {}});
        for (game::Vehicle& vehicle : made.vehicles)
            if (static_cast<std::uint32_t>(vehicle.owner.value) == kViewer)
                vehicle.mod_data.emplace_back(kMod, R"({"heat": 3, "log": [1, 2]})");
        return made;
    }();
    return state;
}

std::vector<std::int64_t> ownVehicles(std::size_t count) {
    std::vector<std::int64_t> ids;
    for (game::Vehicle const& vehicle : benchState().vehicles) {
        if (ids.size() == count) break;
        if (vehicle.count > 0 && static_cast<std::uint32_t>(vehicle.owner.value) == kViewer)
            ids.push_back(vehicle.id.value);
    }
    return ids;
}

// The mod's folder, written once and removed when the program ends.
struct BenchMod {
    BenchMod() {
        folder = std::filesystem::temp_directory_path() / ("vastrel-ui-values-bench-" + std::to_string(vastrel::test::processId()));
        std::filesystem::create_directories(folder / "ui");
        std::ofstream(folder / "ui" / "bench.py", std::ios::binary) << kModule;
        mods::PackageFile file;
        file.relPath = "ui/bench.py";
        file.path = folder / "ui" / "bench.py";
        mods::Package package;
        package.manifest.id = kMod;
        package.files.push_back(file);
        packages.push_back(package);
    }
    ~BenchMod() {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    std::filesystem::path folder;
    std::vector<mods::Package> packages;
};

BenchMod const& benchMod() {
    static BenchMod const mod;
    return mod;
}

mods::ValueDecl const kName{mods::ValueSource::Field, "name", kMod, ""};
mods::ValueDecl const kHeat{mods::ValueSource::ModData, "heat", kMod, "{} K"};
mods::ValueDecl const kCargo{mods::ValueSource::Ability, "Cargo Storage", kMod, ""};
mods::ValueDecl const kLabel{mods::ValueSource::Value, "label", kMod, ""};
mods::ValueDecl const kCrew{mods::ValueSource::Value, "crew", kMod, ""};

std::vector<UiValueRequest> listRequests() {
    std::vector<UiValueRequest> requests;
    for (std::int64_t const id : ownVehicles(kRows)) {
        for (mods::ValueDecl const* column : {&kName, &kHeat, &kCargo}) requests.push_back({column, "vehicle", id});
    }
    return requests;
}

void BM_ListOfReadValuesOnItsFirstFrame(benchmark::State& state) {
    auto const& large = bench::largePlausibleGame(kVehicles);
    std::vector<UiValueRequest> const requests = listRequests();
    for (auto _ : state) {
        UiValues values(*large.rules, benchState(), kViewer, {}, UiValues::Limits{});
        std::vector<sdk::UiValue> answers = values.get(requests);
        benchmark::DoNotOptimize(answers);
    }
    state.counters["cells"] = static_cast<double>(requests.size());
}
BENCHMARK(BM_ListOfReadValuesOnItsFirstFrame)->Unit(benchmark::kMillisecond);

void BM_ListOfReadValuesOnALaterFrame(benchmark::State& state) {
    auto const& large = bench::largePlausibleGame(kVehicles);
    std::vector<UiValueRequest> const requests = listRequests();
    UiValues values(*large.rules, benchState(), kViewer, {}, UiValues::Limits{});
    (void)values.get(requests);
    for (auto _ : state) {
        std::vector<sdk::UiValue> answers = values.get(requests);
        benchmark::DoNotOptimize(answers);
    }
    state.counters["cells"] = static_cast<double>(requests.size());
}
BENCHMARK(BM_ListOfReadValuesOnALaterFrame)->Unit(benchmark::kMicrosecond);

void BM_BatchOfScriptValues(benchmark::State& state) {
    auto const& large = bench::largePlausibleGame(kVehicles);
    std::vector<UiValueRequest> requests;
    for (std::int64_t const id : ownVehicles(kScriptValues / 2)) {
        requests.push_back({&kLabel, "vehicle", id});
        requests.push_back({&kCrew, "vehicle", id});
    }
    std::size_t errors = 0;
    for (auto _ : state) {
        UiValues values(*large.rules, benchState(), kViewer, benchMod().packages, UiValues::Limits{});
        std::vector<sdk::UiValue> answers = values.get(requests);
        for (sdk::UiValue const& answer : answers) errors += answer.error.empty() && !answer.empty ? 0 : 1;
        benchmark::DoNotOptimize(answers);
    }
    state.counters["values"] = static_cast<double>(requests.size());
    // Every value worked out: a value that failed or waited would time less work.
    state.counters["failed"] = static_cast<double>(errors);
}
BENCHMARK(BM_BatchOfScriptValues)->Unit(benchmark::kMillisecond);

}  // namespace
