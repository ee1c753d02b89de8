// The Quadrant page's work within a frame: a new preview of a Large
// quadrant of 255 systems on the sample data set (goal: under 50 ms, one
// frame's budget for the window), and listing Load Map over a maps folder
// of 200 map files (goal: under 200 ms).

#include "client/classic/front/quadrant_page.h"
#include "client/classic/new_game/new_game_form.h"
#include "client/classic/new_game/saved_maps.h"
#include "core/format.h"
#include "game/galaxy/map_files.h"
#include "game/rules/rules.h"
#include "ruleset/load.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <system_error>
#include <utility>

#include <unistd.h>

namespace vastrel::client::classic {
namespace {

namespace fs = std::filesystem;

// The sample data set allows 150 systems; this copy allows 255.
std::shared_ptr<game::Rules const> const& rulesFor255() {
    static std::shared_ptr<game::Rules const> const rules = [] {
        ruleset::LoadResult result = ruleset::loadRuleset(fs::path(VASTREL_TEST_DATA) / "classic" / "Data");
        if (!result.ruleset) throw std::runtime_error("the sample data set did not load");
        result.ruleset->settings.set("Maximum Number Of Systems", "255");
        return std::make_shared<game::Rules const>(std::move(*result.ruleset), fs::path{});
    }();
    return rules;
}

// Each frame a new seed, so that every upkeep generates.
void previewOfALargeQuadrantOf255(benchmark::State& run) {
    game::Rules const& rules = *rulesFor255();
    NewGameForm form = defaultNewGameForm(rules, 1);
    form.options.quadrant_size = 2;
    form.options.systems = 255;
    QuadrantPageState state;
    state.mapGenerated = true;
    for (auto _ : run) {
        ++form.seed;
        if (!upkeepPreview(rules, form, state) || !state.preview) {
            run.SkipWithError(state.previewError.c_str());
            return;
        }
        benchmark::DoNotOptimize(state.preview->galaxy.systems.data());
    }
}
BENCHMARK(previewOfALargeQuadrantOf255)->Unit(benchmark::kMillisecond);

// 200 saved Medium quadrants, each a file of its own.
void listingLoadMapOver200Files(benchmark::State& run) {
    game::Rules const& rules = *rulesFor255();
    fs::path const folder = fs::temp_directory_path() / core::format("vastrel-bench-maps.{}", ::getpid());
    fs::create_directories(folder);
    NewGameForm const form = defaultNewGameForm(rules, 1);
    for (int i = 0; i < 200; ++i) {
        auto made = generatePreview(rules, static_cast<std::uint64_t>(i + 1), form.options);
        if (!made.ok()) throw std::runtime_error(made.error());
        std::string const name = core::format("Map {}", i);
        auto const saved =
            game::saveMapFile(mapFilePath(folder, name), rules, mapToSave(form, made.value().galaxy, name));
        if (!saved.ok()) throw std::runtime_error(saved.error());
    }
    for (auto _ : run) {
        std::vector<MapEntry> const listed = listMaps(rules, folder, fs::path());
        if (listed.size() != 200) run.SkipWithError(core::format("{} of the 200 map files listed", listed.size()).c_str());
        benchmark::DoNotOptimize(listed.data());
    }
    std::error_code ignored;
    fs::remove_all(folder, ignored);
}
BENCHMARK(listingLoadMapOver200Files)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vastrel::client::classic
