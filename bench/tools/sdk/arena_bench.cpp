// The arena's game of 20 built-in empires on 150 systems, 300 turns (see
// arena_game.h), timed where its cost is highest: the reported time is the
// time per turn of turns 201 to 300, the match's bookkeeping after each turn
// included, with turns 1-100 and 101-200 and the whole game as counters.
// Goal: at most 40 ms per turn at turns 201 to 300.
//
// arenaTurnsOfTheEngine plays turns 201 to 300 from the same game's state at
// turn 200 with the turn alone, no match around it, so that the two show
// what the match adds to the engine's turn (goal: at most 1.2 times). Both
// give the final state's digest as a counter: the two play one game, and a
// change that only speeds them up leaves it where it was.

#include "arena_game.h"

#include "game/codec/state_digest.h"
#include "game/turn/process_turn.h"

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <stdexcept>

namespace {

using namespace vastrel;
using Clock = std::chrono::steady_clock;

constexpr std::uint32_t kStretch = 100;  // turns per timed stretch

double msPerTurn(Clock::duration spent) { return std::chrono::duration<double, std::milli>(spent).count() / kStretch; }

void arenaGame(benchmark::State& run) {
    game::Rules const& rules = bench::arenaRules();
    std::uint64_t checksum = 0;
    std::array<Clock::duration, 3> stretches{};
    Clock::duration whole{};
    for (auto _ : run) {
        sdk::MatchSetup match = bench::arenaMatch(rules, bench::kArenaTurns);
        std::uint32_t played = 0;
        Clock::time_point mark = Clock::now();
        Clock::time_point const begun = mark;
        match.keepGoing = [&](game::GameState const&) {
            ++played;
            if (played % kStretch == 0 && played / kStretch <= stretches.size()) {
                Clock::time_point const now = Clock::now();
                stretches[played / kStretch - 1] = now - mark;
                mark = now;
            }
            return true;
        };
        sdk::MatchOutcome const outcome = sdk::playMatch(rules, std::move(match));
        whole = Clock::now() - begun;
        if (!outcome) throw std::runtime_error("the match failed: " + outcome.error());
        if (outcome.value().turnsPlayed != bench::kArenaTurns) throw std::runtime_error("the game ended early");
        checksum = outcome.value().checksum;
        run.SetIterationTime(std::chrono::duration<double>(stretches[2]).count() / kStretch);
    }
    run.counters["ms_turns_1_100"] = msPerTurn(stretches[0]);
    run.counters["ms_turns_101_200"] = msPerTurn(stretches[1]);
    run.counters["game_s"] = std::chrono::duration<double>(whole).count();
    run.counters["checksum_low32"] = static_cast<double>(checksum & 0xFFFFFFFFU);
}
BENCHMARK(arenaGame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

// The arena game's state after turn 200, played once.
game::GameState const& arenaStateAt200() {
    static game::GameState const state = [] {
        sdk::MatchOutcome played = sdk::playMatch(bench::arenaRules(), bench::arenaMatch(bench::arenaRules(), 200));
        if (!played) throw std::runtime_error("the match failed: " + played.error());
        return std::move(played).value().finalState;
    }();
    return state;
}

void arenaTurnsOfTheEngine(benchmark::State& run) {
    game::Rules const& rules = bench::arenaRules();
    game::GameState const& start = arenaStateAt200();
    // As the match plays a simultaneous turn.
    game::TurnOptions options;
    options.playForIdleHumans = true;
    options.explainFailedOrders = false;
    std::uint64_t digest = 0;
    for (auto _ : run) {
        game::GameState state = start;
        Clock::time_point const begun = Clock::now();
        for (std::uint32_t turn = 0; turn < kStretch; ++turn)
            static_cast<void>(game::processTurn(rules, state, {}, options));
        run.SetIterationTime(std::chrono::duration<double>(Clock::now() - begun).count() / kStretch);
        digest = game::stateDigest(state);
    }
    run.counters["checksum_low32"] = static_cast<double>(digest & 0xFFFFFFFFU);
}
BENCHMARK(arenaTurnsOfTheEngine)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
