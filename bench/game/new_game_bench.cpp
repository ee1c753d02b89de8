// A new game's galaxy: 255 systems on the sample data set, once per
// placement rule (one quadrant type of the sample each), whole: placement,
// warp links, contents and warp points. Apart, the shares of the steps: the
// bearings between every pair of systems (the most the links and warp points
// can ask for), the warp links with the bearings they do ask for, and the
// systems' contents.

#include "game/galaxy/galaxy_builder.h"
#include "game/galaxy/galaxy_generation.h"
#include "game/galaxy/system_contents.h"
#include "game/galaxy/warp_links.h"
#include "game/rules/rules.h"
#include "ruleset/load.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <utility>

namespace {

using vastrel::game::GalaxySettings;
using vastrel::game::Random;
using vastrel::game::Rules;

// The sample data set allows 150 systems; this copy allows 255.
std::shared_ptr<Rules const> const& rulesFor255() {
    static std::shared_ptr<Rules const> const rules = [] {
        vastrel::ruleset::LoadResult result =
            vastrel::ruleset::loadRuleset(std::filesystem::path(VASTREL_TEST_DATA) / "classic" / "Data");
        if (!result.ruleset) throw std::runtime_error("the sample data set did not load");
        result.ruleset->settings.set("Maximum Number Of Systems", "255");
        return std::make_shared<Rules const>(std::move(*result.ruleset), std::filesystem::path{});
    }();
    return rules;
}

GalaxySettings settingsFor(Rules const& rules, std::int64_t quadrant) {
    GalaxySettings settings;
    settings.quadrantType = rules.quadrantTypes.at(static_cast<std::size_t>(quadrant)).name;
    settings.systems = 255;
    return settings;
}

void generateGalaxyOf255(benchmark::State& state) {
    Rules const& rules = *rulesFor255();
    GalaxySettings const settings = settingsFor(rules, state.range(0));
    state.SetLabel(rules.quadrantTypes.at(static_cast<std::size_t>(state.range(0))).systemPlacement);
    std::uint64_t seed = 1;
    for (auto _ : state) {
        Random random = Random::fromSeed(seed++);
        auto outcome = vastrel::game::generateGalaxy(rules, settings, random);
        benchmark::DoNotOptimize(outcome);
    }
}
BENCHMARK(generateGalaxyOf255)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

// Every ordered pair of a generated galaxy's systems, each bearing worked out
// once: the most the warp links and warp points of one galaxy can ask for.
void bearingsOf255(benchmark::State& state) {
    Rules const& rules = *rulesFor255();
    GalaxySettings const settings = settingsFor(rules, 0);
    Random random = Random::fromSeed(1);
    auto const generated = vastrel::game::generateGalaxy(rules, settings, random);
    if (!generated.ok()) throw std::runtime_error(generated.error());
    for (auto _ : state) {
        Random unused = Random::fromSeed(2);
        vastrel::game::GalaxyBuilder builder(rules, settings, unused);
        builder.galaxy = generated.value().galaxy;
        std::uint32_t const count = builder.systemCount();
        std::int64_t sum = 0;
        for (std::uint32_t from = 0; from < count; ++from) {
            for (std::uint32_t to = 0; to < count; ++to) sum += builder.bearing(from, to);
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(bearingsOf255)->Unit(benchmark::kMillisecond);

// The systems of a generated galaxy, emptied, as placement leaves them.
vastrel::game::Galaxy placedGalaxyOf255(Rules const& rules, GalaxySettings const& settings) {
    Random random = Random::fromSeed(1);
    auto generated = vastrel::game::generateGalaxy(rules, settings, random);
    if (!generated.ok()) throw std::runtime_error(generated.error());
    vastrel::game::Galaxy galaxy = std::move(generated).value().galaxy;
    galaxy.objects.clear();
    for (vastrel::game::System& system : galaxy.systems.edit()) {
        system.objects.clear();
        system.abilities.clear();
        system.type = -1;
    }
    return galaxy;
}

// The warp links of 255 placed systems, bearings included.
void linksOf255(benchmark::State& state) {
    Rules const& rules = *rulesFor255();
    GalaxySettings const settings = settingsFor(rules, 0);
    vastrel::game::Galaxy const placed = placedGalaxyOf255(rules, settings);
    for (auto _ : state) {
        Random random = Random::fromSeed(2);
        vastrel::game::GalaxyBuilder builder(rules, settings, random);
        builder.galaxy = placed;
        vastrel::game::linkSystems(builder, rules.quadrantTypes.front());
        benchmark::DoNotOptimize(builder.links);
    }
}
BENCHMARK(linksOf255)->Unit(benchmark::kMillisecond);

// The contents of 255 placed systems, without their warp points.
void contentsOf255(benchmark::State& state) {
    Rules const& rules = *rulesFor255();
    GalaxySettings const settings = settingsFor(rules, 0);
    vastrel::game::Galaxy const placed = placedGalaxyOf255(rules, settings);
    for (auto _ : state) {
        Random random = Random::fromSeed(2);
        vastrel::game::GalaxyBuilder builder(rules, settings, random);
        builder.galaxy = placed;
        for (std::uint32_t system = 0; system < builder.systemCount(); ++system) {
            vastrel::game::fillSystem(builder, rules.quadrantTypes.front(), system);
        }
        benchmark::DoNotOptimize(builder.galaxy);
    }
}
BENCHMARK(contentsOf255)->Unit(benchmark::kMillisecond);

}  // namespace
