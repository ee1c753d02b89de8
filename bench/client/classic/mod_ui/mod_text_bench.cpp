// What the mods' words cost the windows: every label of a mod's panel,
// column, page, order or option is looked up through the interface cache,
// which builds its key anew each time so that no caller has to announce a
// change. Here 10,000 lookups with five enabled mods and nothing changed
// (goal: under 2 ms for the 10,000), with no file read and no allocation
// beyond the key's own buffer.

#include "client/classic/mod_ui/mod_interface.h"
#include "client/classic/settings/classic_settings.h"
#include "client/sample_game.h"
#include "core/format.h"
#include "game/ai/data/field_reads.h"
#include "game/rules/rules.h"
#include "mods/enable.h"
#include "mods/load_data_set.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace vastrel::client::classic {
namespace {

namespace fs = std::filesystem;

constexpr int kLookups = 10000;
constexpr int kMods = 5;

// Five small mods, each with an order, an interface file and English texts,
// enabled over the sample data set.
std::shared_ptr<game::Rules const> rulesWithFiveMods() {
    fs::path const folder = fs::path(VASTREL_BINARY_DIR) / "bench-tmp" / "mod-text";
    fs::remove_all(folder);
    std::vector<std::string> requested;
    for (int n = 0; n < kMods; ++n) {
        std::string const id = core::format("bench_mod_{}", n);
        fs::path const mod = folder / id;
        fs::create_directories(mod / "ui");
        fs::create_directories(mod / "text");
        std::ofstream(mod / "mod.toml") << "[mod]\nid = \"" << id << "\"\nname = \"Bench Mod " << n
                                        << "\"\nversion = \"1.0\"\napi = 1\nauthors = [\"Bench\"]\n"
                                        << "description = \"A mod of words.\"\n\n"
                                        << "[[rules.orders]]\nname = \"signal\"\nlabel = \"Signal\"\n";
        std::ofstream(mod / "ui" / "orders.toml") << "[[order]]\nname = \"signal\"\n";
        std::ofstream(mod / "text" / "en.toml") << "[order.signal]\nlabel = \"Send a signal\"\n";
        requested.push_back(mod.string());
    }
    mods::EnableRequest request;
    request.requested = requested;
    request.cacheFolder = folder / "cache";
    mods::EnabledMods enabled = mods::enableMods(request);
    if (!enabled) throw std::runtime_error("the bench mods did not enable");
    mods::LoadedDataSet loaded =
        mods::loadDataSet(testing::kSampleInstall, {}, enabled.value(), nullptr, game::ai::aiFieldsNotRead);
    if (!loaded.ruleset) throw std::runtime_error("the sample data set did not load with the bench mods");
    return std::make_shared<game::Rules const>(std::move(*loaded.ruleset), testing::kSampleInstall);
}

void BM_ModTextUnchanged(benchmark::State& state) {
    (void)testing::sessionSettings();
    std::shared_ptr<game::Rules const> const rules = rulesWithFiveMods();
    (void)modInterface(*rules);
    std::size_t const builds = modInterfaceBuilds();
    std::size_t found = 0;
    for (auto _ : state) {
        for (int n = 0; n < kLookups; ++n) {
            std::string const text = modText(*rules, "bench_mod_3", "order.signal.label", "Signal");
            found += text.size();
        }
        benchmark::DoNotOptimize(found);
    }
    if (modInterfaceBuilds() != builds) state.SkipWithError("the interface was built again");
    state.SetItemsProcessed(state.iterations() * kLookups);
}
BENCHMARK(BM_ModTextUnchanged)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vastrel::client::classic
