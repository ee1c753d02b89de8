// A headless match of four built-in computer players on a medium quadrant
// (the setup's defaults otherwise) for 100 turns on the sample data set, on
// the caller's thread. The reported time is the match's own elapsed time
// divided by the turns it played: the time per turn, new game and the
// match's bookkeeping included. Goal: under 50 ms per turn on average.
//
// The match's checksum is a counter, so that two builds can be seen to play
// the same game.

#include "sdk/matches/match.h"

#include "game/whole_game.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <stdexcept>

namespace {

using namespace vastrel;

constexpr std::uint32_t kTurns = 100;
constexpr std::size_t kEmpires = 4;
constexpr std::uint64_t kSeed = 20261227;

void BM_MatchTurn(benchmark::State& state) {
    game::Rules const& rules = bench::wholeGameRules();
    std::uint64_t checksum = 0;
    std::uint32_t played = 0;
    for (auto _ : state) {
        sdk::MatchSetup setup;
        setup.game.seed = kSeed;
        setup.game.options.quadrant_size = 1;
        setup.game.empires.resize(kEmpires);
        setup.seats.resize(kEmpires);
        setup.turns = kTurns;
        sdk::MatchOutcome const outcome = sdk::playMatch(rules, std::move(setup));
        if (!outcome) throw std::runtime_error("the match failed: " + outcome.error());
        played = outcome.value().turnsPlayed;
        checksum = outcome.value().checksum;
        double const seconds = static_cast<double>(outcome.value().elapsed) / 1e9;
        state.SetIterationTime(seconds / static_cast<double>(played == 0 ? 1 : played));
    }
    state.counters["turns"] = static_cast<double>(played);
    state.counters["checksum_low32"] = static_cast<double>(checksum & 0xFFFFFFFFU);
}
BENCHMARK(BM_MatchTurn)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
