// Whole turns of a played game: 20 computer empires on the largest galaxy
// the sample data set allows, played from a fixed seed once per run of the
// program, and one turn timed from the states of turns 100, 200 and 300,
// computer players included. Each phase's time (exclusive of the phases it
// calls) is a counter beside the turn's time, with the instructions of the
// turn in user space where the machine lets the program count them (where
// it does not, vastrel_whole_game_turn replays one turn under callgrind).
//
// The game is played before the first benchmark and is not part of any
// figure; its digest at each timed turn is a counter, so that two builds
// can be seen to play the same game.

#include "game/codec/state_digest.h"
#include "game/movement/combat_hooks.h"
#include "game/movement/day_loop.h"
#include "game/turn/seams.h"
#include "game/turn/turn_context.h"
#include "platform/instruction_counter.h"
#include "whole_game.h"

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace vastrel::game;
using Clock = std::chrono::steady_clock;

// Times processTurn on kept states of one played game and splits the time by phase. playedGame
// plays the game once and keeps a copy of the state at each timed turn; wholeTurn copies one of
// them per iteration and plays a single turn on it. Meanwhile a TimedSeams object is installed,
// whose overrides open a phase on its PhaseClock through an InPhase guard and then do the default
// work. After the loop the phase shares, sizes, digests and instruction counts become counters.
constexpr std::array<std::int32_t, 3> kTimedTurns = {100, 200, 300};

// The values index both PhaseClock::spent and kPhaseNames, so a new phase needs its name at the
// same position. PhaseCount must stay last, because it sizes both arrays.
enum Phase : std::size_t { Orders, Computer, Movement, Battles, EndOfTurn, Visibility, PhaseCount };

// "orders" holds what no seam covers: the computer players' commands applied
// to the state, the human orders (none here) and the turn's own frame.
constexpr std::array<char const*, PhaseCount> kPhaseNames = {"orders", "computer", "movement",
                                                             "battles", "end_of_turn", "visibility"};

// Charges the time between two marks to the innermost open phase, so that a
// phase that calls another (the end of turn calls the economy planner, and
// movement fights battles) is charged only for its own work.
class PhaseClock {
public:
    std::array<Clock::duration, PhaseCount> spent{};

    // Leaves only Orders open and sets the mark to now, but does not clear spent: the times add up
    // over all iterations of a run, and the shares are taken from the sums.
    void start() {
        open_.assign(1, Orders);
        mark_ = Clock::now();
    }
    // Charges before pushing, so the time up to here goes to the phase that was open until now.
    void enter(Phase phase) {
        charge();
        open_.push_back(phase);
    }
    // Charges before popping, so the time since the last mark goes to the phase that ends. Each
    // call must match one enter, or the stack would lose its bottom entry and charge would read
    // from an empty vector.
    void leave() {
        charge();
        open_.pop_back();
    }
    void stop() { charge(); }

private:
    // Adds the time since the last mark to the phase on top and moves the mark, so no interval is
    // counted twice. Example: start at 0 ms, enter EndOfTurn at 10, enter Computer at 14, leave at
    // 20, leave at 25. Orders gets 10, Computer 6, and EndOfTurn 4 + 5 = 9, which together make
    // the 25 ms.
    void charge() {
        Clock::time_point const now = Clock::now();
        spent[open_.back()] += now - mark_;
        mark_ = now;
    }

    // The open phases, innermost last. Orders stays at the bottom and takes whatever runs outside
    // the other phases.
    std::vector<Phase> open_{Orders};
    Clock::time_point mark_ = Clock::now();
};

// Keeps a phase open for the life of a scope, so enter and leave stay paired on an early return or
// an exception too. Copying is deleted because a copy would call leave a second time for one
// enter.
class InPhase {
public:
    InPhase(PhaseClock& clock, Phase phase) : clock_(clock) { clock_.enter(phase); }
    ~InPhase() { clock_.leave(); }
    InPhase(InPhase const&) = delete;
    InPhase& operator=(InPhase const&) = delete;

private:
    PhaseClock& clock_;
};

// The real seams, each charged to its phase.
class TimedSeams : public TurnSeams {
public:
    // Public because wholeTurn starts and stops it around each turn and reads the sums at the end.
    PhaseClock clock;

// Writes an override that opens the phase and then calls the base version. The qualified
// TurnSeams:: call is needed: without it the override would call itself without end. The guard has
// to come first, since it charges only what runs after it.
#define EMPIRE_PHASE(member, phase)                                                                            \
    void member(TurnContext& context, EmpireId empire) override {                                             \
        InPhase const in(clock, phase);                                                                        \
        TurnSeams::member(context, empire);                                                                    \
    }
    EMPIRE_PHASE(recordTurnStats, EndOfTurn)
    EMPIRE_PHASE(runIntelligence, EndOfTurn)
    EMPIRE_PHASE(runResearch, EndOfTurn)
    EMPIRE_PHASE(collectIncome, EndOfTurn)
    EMPIRE_PHASE(payMaintenance, EndOfTurn)
    EMPIRE_PHASE(growPopulation, EndOfTurn)
    EMPIRE_PHASE(updateHappiness, EndOfTurn)
    EMPIRE_PHASE(runConstruction, EndOfTurn)
    EMPIRE_PHASE(repairVehicles, EndOfTurn)
    EMPIRE_PHASE(supplyVehicles, EndOfTurn)
    EMPIRE_PHASE(updateStorage, EndOfTurn)
    EMPIRE_PHASE(colonyUpkeep, EndOfTurn)
    EMPIRE_PHASE(vehicleUpkeep, EndOfTurn)
    EMPIRE_PHASE(shareStarCharts, EndOfTurn)
    EMPIRE_PHASE(refillMovement, Movement)
    EMPIRE_PHASE(runGroundCombat, Battles)
    EMPIRE_PHASE(recomputeClaimedSystems, Computer)
    EMPIRE_PHASE(playerTurnStart, Computer)
#undef EMPIRE_PHASE

#define CONTEXT_PHASE(member, phase)                                                                           \
    void member(TurnContext& context) override {                                                               \
        InPhase const in(clock, phase);                                                                        \
        TurnSeams::member(context);                                                                            \
    }
    CONTEXT_PHASE(removeUnusedObsoleteDesigns, EndOfTurn)
    CONTEXT_PHASE(reportLostContacts, EndOfTurn)
    CONTEXT_PHASE(resetMovementPoints, Movement)
    CONTEXT_PHASE(blackHoleDamage, Movement)
    CONTEXT_PHASE(updateComputerStates, Computer)
    CONTEXT_PHASE(reviewComputerStates, Computer)
#undef CONTEXT_PHASE

    void updateKnowledge(Rules const& rules, GameState& state) override {
        InPhase const in(clock, Visibility);
        TurnSeams::updateKnowledge(rules, state);
    }
    void updateEconomySummaries(Rules const& rules, GameState& state) override {
        InPhase const in(clock, EndOfTurn);
        TurnSeams::updateEconomySummaries(rules, state);
    }
    void destroyEmpire(TurnContext& context, EmpireId empire, bool force) override {
        InPhase const in(clock, EndOfTurn);
        TurnSeams::destroyEmpire(context, empire, force);
    }
    void checkVictory(TurnContext& context, std::int32_t turn) override {
        InPhase const in(clock, EndOfTurn);
        TurnSeams::checkVictory(context, turn);
    }
    void pruneDatedRecords(GameState& state, EmpireId empire) override {
        InPhase const in(clock, EndOfTurn);
        TurnSeams::pruneDatedRecords(state, empire);
    }
    void refreshColonyAfterChange(TurnContext& context, Colony& colony, EmpireId viewer) override {
        // Counted with the visibility share, whichever phase the refresh is called from.
        InPhase const in(clock, Visibility);
        TurnSeams::refreshColonyAfterChange(context, colony, viewer);
    }
    void deliverDiplomaticMessages(TurnContext& context, std::optional<std::int32_t> turn,
                                   std::int32_t mode) override {
        InPhase const in(clock, EndOfTurn);
        TurnSeams::deliverDiplomaticMessages(context, turn, mode);
    }
    void fireScheduledEvents(TurnContext& context, EventSeed const& seed) override {
        InPhase const in(clock, EndOfTurn);
        TurnSeams::fireScheduledEvents(context, seed);
    }
    void drawRandomEvents(TurnContext& context, std::int32_t turn, EventSeed const& seed) override {
        InPhase const in(clock, EndOfTurn);
        TurnSeams::drawRandomEvents(context, turn, seed);
    }

    // The default movement, with the battles it starts charged apart.
    void runMovement(TurnContext& context) override {
        // This override does not forward to TurnSeams::runMovement, because the start of a battle
        // has to be wrapped. A change to the base version therefore does not reach this benchmark
        // by itself.
        InPhase const in(clock, Movement);
        movement::CombatHooks hooks;
        hooks.check = combat::combatExpectedAt;
        // Runs while Movement is open, so Battles is stacked on top of it and the battle's time is
        // left out of the movement share. Capturing this gives the hook the clock.
        hooks.start = [this](TurnContext& turn, Location location, std::span<VehicleId const> entered,
                             combat::BattleCheck const& check) {
            InPhase const battle(clock, Battles);
            combat::startSpaceBattle(turn, location, entered, check);
        };
        movement::runMovementDays(context, hooks);
    }
    std::vector<EntryQuestion> moveEmpireVehicles(TurnContext& context, MoveRequest const& request) override {
        InPhase const in(clock, Movement);
        // The returned value is built before the guard is destroyed, so the whole call is charged
        // to the phase. The same holds for the other overrides that return a value.
        return TurnSeams::moveEmpireVehicles(context, request);
    }

    std::optional<ai::TurnStartSnapshot> analyzeSituation(Rules const& rules, GameState const& state,
                                                          EmpireId empire) override {
        InPhase const in(clock, Computer);
        return TurnSeams::analyzeSituation(rules, state, empire);
    }
    void computerTurnStart(TurnContext& context, EmpireId empire, bool builtInPlays) override {
        InPhase const in(clock, Computer);
        TurnSeams::computerTurnStart(context, empire, builtInPlays);
    }
    void reviewDiplomaticMessages(TurnContext& context, EmpireId empire, ai::MessageReview const& review) override {
        InPhase const in(clock, Computer);
        TurnSeams::reviewDiplomaticMessages(context, empire, review);
    }
    std::vector<cmd::Command> planPolitics(Rules const& rules, GameState const& state, EmpireId empire,
                                           std::uint32_t areas) override {
        InPhase const in(clock, Computer);
        return TurnSeams::planPolitics(rules, state, empire, areas);
    }
    ai::OrdersPlan planOrders(Rules const& rules, GameState const& state, EmpireId empire,
                              std::vector<SystemId> const& claimedSystems,
                              std::optional<ai::TurnStartSnapshot> const& snapshot, std::uint32_t areas) override {
        InPhase const in(clock, Computer);
        return TurnSeams::planOrders(rules, state, empire, claimedSystems, snapshot, areas);
    }
    ai::EconomyPlan prepareEconomy(Rules const& rules, GameState const& state, EmpireId empire,
                                   std::vector<SystemId> const& claimedSystems) override {
        // Charged to the computer players even when the end of turn asks for the plan; the rest of
        // that phase goes on being charged to EndOfTurn once this returns.
        InPhase const in(clock, Computer);
        return TurnSeams::prepareEconomy(rules, state, empire, claimedSystems);
    }
    std::vector<cmd::Command> planEconomy(Rules const& rules, GameState const& state, EmpireId empire,
                                          std::uint64_t input, std::optional<ai::EconomyPlan> const& plan,
                                          std::optional<ai::TurnStartSnapshot> const& snapshot,
                                          std::uint32_t areas) override {
        InPhase const in(clock, Computer);
        return TurnSeams::planEconomy(rules, state, empire, input, plan, snapshot, areas);
    }
    void readTurnStartMark(TurnContext& context, EmpireId empire, LastPlayerTurn const& previous) override {
        InPhase const in(clock, Computer);
        TurnSeams::readTurnStartMark(context, empire, previous);
    }
};

struct Sizes {
    std::size_t vehicles = 0;
    std::size_t colonies = 0;
    std::size_t designs = 0;
};

// Dead vehicles and empty colony slots stay in their lists, so both are counted one by one.
// Designs are counted by the length of their list.
Sizes sizesOf(GameState const& state) {
    Sizes sizes;
    for (Vehicle const& vehicle : state.vehicles) sizes.vehicles += vehicle.isAlive() ? 1 : 0;
    for (std::optional<Colony> const& colony : state.colonies) sizes.colonies += colony ? 1 : 0;
    sizes.designs = state.designs.size();
    return sizes;
}

// The states before the timed turns, played once.
struct PlayedGame {
    // Keyed by turn number. A timed turn that the game did not reach has no entry.
    std::map<std::int32_t, GameState> states;
};

PlayedGame const& playedGame() {
    static PlayedGame const game = [] {
        Rules const& rules = vastrel::bench::wholeGameRules();
        GameState state = vastrel::bench::newWholeGame(rules);
        PlayedGame played;
        // One state is played onwards from turn to turn, so kTimedTurns must rise.
        for (std::int32_t const turn : kTimedTurns) {
            vastrel::bench::playWholeGameTo(rules, state, turn);
            // Stores a copy, and only if the turn was reached. If the game ended at turn 150, the
            // state for 100 is kept, and the passes for 200 and 300 play nothing and store
            // nothing.
            if (state.turn == turn) played.states.emplace(turn, state);
        }
        return played;
    }();
    return game;
}

void wholeTurn(benchmark::State& run) {
    std::int32_t const turn = static_cast<std::int32_t>(run.range(0));
    Rules const& rules = vastrel::bench::wholeGameRules();
    // Fetched before the timed seams are installed, so playing the game adds nothing to their
    // clock.
    PlayedGame const& game = playedGame();
    auto const found = game.states.find(turn);
    if (found == game.states.end()) {
        run.SkipWithError("the game ended before this turn");
        return;
    }
    TimedSeams seams;
    // Declared after seams, so it is destroyed first and the seams outlive their installation.
    ScopedTurnSeams const installed(seams);
    vastrel::bench::InstructionCounter const counter;
    std::uint64_t instructions = 0;
    std::int64_t turns = 0;
    std::uint64_t after = 0;
    for (auto _ : run) {
        run.PauseTiming();
        // A fresh copy for each iteration, since processTurn changes the state and every iteration
        // must time the same turn. It is made while the timing is paused.
        GameState state = found->second;
        std::uint64_t const before = counter.read();
        seams.clock.start();
        run.ResumeTiming();
        TurnResult const result = processTurn(rules, state, {}, TurnOptions{});
        benchmark::DoNotOptimize(result);
        run.PauseTiming();
        seams.clock.stop();
        // Read before the digest and the clean-up below, so neither adds to the instruction count.
        instructions += counter.read() - before;
        ++turns;
        if (turns == 1) after = stateDigest(state);
        {
            // Takes over the played state and destroys it while the timing is still paused. Left
            // to the end of the loop body, its contents would be freed after ResumeTiming and add
            // to the turn's time.
            GameState const discarded = std::move(state);
        }
        run.ResumeTiming();
    }
    Clock::duration total{};
    for (Clock::duration const each : seams.clock.spent) total += each;
    for (std::size_t phase = 0; phase < PhaseCount; ++phase) {
        // Each share is a part of the sum over all phases, so the shares add up to 100. With 30 ms
        // of movement in a total of 120 ms, the movement counter shows 25.
        double const spent = static_cast<double>(seams.clock.spent[phase].count());
        run.counters[std::string("%") + kPhaseNames[phase]] =
            total.count() > 0 ? 100.0 * spent / static_cast<double>(total.count()) : 0.0;
    }
    // Sizes of the state before the turn, the one each iteration starts from.
    Sizes const sizes = sizesOf(found->second);
    run.counters["vehicles"] = static_cast<double>(sizes.vehicles);
    run.counters["colonies"] = static_cast<double>(sizes.colonies);
    run.counters["designs"] = static_cast<double>(sizes.designs);
    // The low 32 bits of the digest of the played state, exact in a double:
    // a change that only speeds the engine up leaves it where it was.
    run.counters["digest"] = static_cast<double>(stateDigest(found->second) & 0xFFFFFFFFU);
    run.counters["digest_after"] = static_cast<double>(after & 0xFFFFFFFFU);
    if (counter.available() && turns > 0) {
        // Example: 2.4e9 instructions over 3 turns are 8e8 per turn, shown as 800 Minstr; with
        // 8,000 vehicles and colonies together, that is 100 kinstr/item.
        double const perTurn = static_cast<double>(instructions) / static_cast<double>(turns);
        run.counters["Minstr"] = perTurn / 1e6;
        run.counters["kinstr/item"] = perTurn / 1e3 / static_cast<double>(sizes.vehicles + sizes.colonies);
    }
}
// Each argument must also stand in kTimedTurns; for another turn no state is kept, and the run is
// skipped with an error.
BENCHMARK(wholeTurn)->Arg(100)->Arg(200)->Arg(300)->Unit(benchmark::kMillisecond);

}  // namespace
