// A whole new game: 20 empires on a 255-system galaxy of the sample data set
// (its maximum raised to 255), with their homeworlds, starting planets and
// colonies. The shares of the knowledge update, the homeworld placement and
// the starting planets are counted apart; the galaxy's share is
// generateGalaxyOf255/0 of new_game_bench.cpp, which generates the same
// quadrant type.

#include "game/galaxy/game_setup.h"
#include "game/newgame/new_game.h"
#include "game/newgame/new_game_seams.h"
#include "game/rules/rules.h"
#include "game/turn/seams.h"
#include "ruleset/load.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

namespace {

using vastrel::game::GameSetup;
using vastrel::game::GameState;
using vastrel::game::Rules;

// The rules are loaded on the first call and shared by later ones. If the initialiser throws, the
// static stays uninitialised and the next call loads again.
std::shared_ptr<Rules const> const& sampleRulesFor255() {
    static std::shared_ptr<Rules const> const rules = [] {
        vastrel::ruleset::LoadResult result =
            vastrel::ruleset::loadRuleset(std::filesystem::path(VASTREL_TEST_DATA) / "classic" / "Data");
        if (!result.ruleset) throw std::runtime_error("the sample data set did not load");
        // The setting has to be raised before the ruleset is moved into the Rules, which are const
        // from then on.
        result.ruleset->settings.set("Maximum Number Of Systems", "255");
        return std::make_shared<Rules const>(std::move(*result.ruleset), std::filesystem::path{});
    }();
    return rules;
}

// Times the knowledge updates it passes on.
class TimedKnowledge : public vastrel::game::TurnSeams {
public:
    // The qualified call runs the base class's update; without the qualifier this override would
    // call itself forever. If the base call throws, its time isn't added.
    void updateKnowledge(Rules const& rules, GameState& state) override {
        auto const start = std::chrono::steady_clock::now();
        TurnSeams::updateKnowledge(rules, state);
        spent += std::chrono::steady_clock::now() - start;
    }
    // Summed over all iterations and never reset, so it may only be compared with a total that
    // also spans the whole loop.
    std::chrono::steady_clock::duration spent{};
};

// Times the homeworld placement and the starting planets it passes on.
class TimedHomes : public vastrel::game::NewGameSeams {
public:
    // The refusal is handed back unchanged, so the timed game takes the same path as one without
    // the timer; a refused placement is counted too.
    std::optional<std::string> placeHomeworlds(vastrel::game::NewGameWork& work) override {
        auto const start = std::chrono::steady_clock::now();
        auto refusal = NewGameSeams::placeHomeworlds(work);
        placing += std::chrono::steady_clock::now() - start;
        return refusal;
    }
    void settleStartingPlanets(vastrel::game::NewGameWork& work) override {
        auto const start = std::chrono::steady_clock::now();
        NewGameSeams::settleStartingPlanets(work);
        settling += std::chrono::steady_clock::now() - start;
    }
    std::chrono::steady_clock::duration placing{};
    std::chrono::steady_clock::duration settling{};
};

// Both durations have the same tick, so their counts divide directly: 30 ms of 120 ms gives 0.25.
// A total of zero gives 0.0 instead of a division by zero.
double shareOf(std::chrono::steady_clock::duration part, std::chrono::steady_clock::duration total) {
    return total.count() > 0 ? static_cast<double>(part.count()) / static_cast<double>(total.count()) : 0.0;
}

void newGameOf255With20Empires(benchmark::State& state) {
    Rules const& rules = *sampleRulesFor255();
    GameSetup setup;
    setup.options.quadrant_type = rules.quadrantTypes.at(0).name;
    setup.options.systems = 255;
    for (int i = 0; i < 20; ++i) {
        vastrel::game::EmpireSetup empire;
        empire.name = "Empire " + std::to_string(i + 1);
        // Empire 1 is the human player, empires 2 to 20 are computer players.
        empire.kind = i == 0 ? vastrel::game::kEmpireHuman : vastrel::game::kEmpireComputer;
        setup.empires.push_back(std::move(empire));
    }
    // Declared before the scoped object that takes it, and so destroyed after it; the same order
    // holds for the homes below. Both must also outlive the loop, since their sums are read at the
    // end.
    TimedKnowledge seams;
    vastrel::game::ScopedTurnSeams scoped(seams);
    TimedHomes homes;
    vastrel::game::ScopedNewGameSeams scopedHomes(homes);
    std::uint64_t seed = 1;
    auto const begun = std::chrono::steady_clock::now();
    for (auto _ : state) {
        // Each iteration plays a new seed, 1, 2, 3 and so on, so the time is an average over
        // different galaxies. Every call of the benchmark starts again at 1.
        setup.seed = seed++;
        auto outcome = vastrel::game::newGame(rules, setup);
        // A refused game stops the run, as it would otherwise be timed as a very quick one.
        if (!outcome.ok()) throw std::runtime_error(outcome.error());
        benchmark::DoNotOptimize(outcome);
    }
    auto const total = std::chrono::steady_clock::now() - begun;
    // Part and total both cover every iteration, so the shares need no division by the iteration
    // count.
    state.counters["knowledge_share"] = shareOf(seams.spent, total);
    state.counters["placement_share"] = shareOf(homes.placing, total);
    state.counters["starting_planets_share"] = shareOf(homes.settling, total);
}
BENCHMARK(newGameOf255With20Empires)->Unit(benchmark::kMillisecond);

}  // namespace
