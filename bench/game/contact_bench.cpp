// The contact check, which runs after every movement step: on the busiest
// system and on every system of a large game (20 empires, 255 systems linked
// in a ring, 6,000 vehicles, cloaks, storms and colonies with veils). "Cold"
// runs start with nobody in contact, so every meeting is made (and reported)
// in each iteration; "warm" runs start with every possible meeting made,
// which is how the check finds most systems during a game. In the "stranded"
// game two empires have lost every colony: nobody can meet them, so every
// system where they fly goes through presence, sight and the route test on
// every check. In the "unlinked" game every warp point leads nowhere, so
// empires meet only where both hold colonies: the pairs that never meet are
// looked at (presence, sight, routes) in every system on every check, the
// worst the check meets in a game.

#include "game/diplomacy/contact.h"
#include "game/turn/turn_context.h"
#include "game/visibility/plausible_states.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace {

using namespace vastrel::game;

struct LargeGame {
    std::shared_ptr<Rules const> rules = sight::makeSightRules();
    GameState cold;  // nobody has met
    GameState warm;  // every meeting the check can make is made
    GameState stranded;  // as warm, but empires 18 and 19 have no colony left
    GameState unlinked;  // no warp point leads anywhere
    SystemId busiest;
};

LargeGame const& largeGame() {
    static LargeGame const game = [] {
        LargeGame made;
        sight::PlausibleSizes sizes;
        sizes.systems = 255;
        sizes.planetsPerSystem = 6;
        sizes.empires = 20;
        sizes.vehicles = 6'000;
        sizes.stormPercent = 25;
        sizes.cloakedPercent = 20;
        sizes.partnershipPercent = 5;
        made.cold = sight::PlausibleStateBuilder(2031).build(*made.rules, sizes);
        made.rules->updateKnowledge(made.cold);
        std::vector<std::int32_t> vehiclesIn(made.cold.galaxy.systems.size(), 0);
        for (Vehicle const& vehicle : made.cold.vehicles) ++vehiclesIn[static_cast<std::size_t>(vehicle.location.system.value)];
        made.busiest = SystemId{static_cast<std::int32_t>(std::max_element(vehiclesIn.begin(), vehiclesIn.end()) -
                                                          vehiclesIn.begin())};
        made.warm = made.cold;
        TurnContext context(*made.rules, made.warm);
        for (System const& system : made.warm.galaxy.systems) context.checkContacts(system.id, EmpireId::none());
        made.stranded = made.cold;
        for (std::optional<Colony>& colony : made.stranded.colonies)
            if (colony && colony->owner.value >= 18) colony.reset();
        TurnContext strandedContext(*made.rules, made.stranded);
        for (System const& system : made.stranded.galaxy.systems)
            strandedContext.checkContacts(system.id, EmpireId::none());
        made.unlinked = made.cold;
        for (Object& object : made.unlinked.galaxy.objects.edit()) object.destination = ObjectId::none();
        TurnContext unlinkedContext(*made.rules, made.unlinked);
        for (System const& system : made.unlinked.galaxy.systems)
            unlinkedContext.checkContacts(system.id, EmpireId::none());
        return made;
    }();
    return game;
}

std::int64_t contactsIn(GameState const& state) {
    std::int64_t contacts = 0;
    for (Empire const& empire : state.empires)
        for (Relation const& relation : empire.relations) contacts += relation.contact;
    return contacts;
}

void forgetContacts(GameState& state) {
    for (Empire& empire : state.empires) {
        for (Relation& relation : empire.relations) relation.contact = 0;
        empire.turn_log.clear();
        empire.history.clear();
    }
}

template <typename Check>
void runCold(benchmark::State& run, Check const& check) {
    LargeGame const& game = largeGame();
    GameState state = game.cold;
    TurnContext context(*game.rules, state);
    for (auto _ : run) {
        run.PauseTiming();
        forgetContacts(state);
        run.ResumeTiming();
        check(context);
    }
    run.counters["contacts"] = static_cast<double>(contactsIn(state));
}

template <typename Check>
void runWarm(benchmark::State& run, Check const& check, GameState const LargeGame::*start = &LargeGame::warm) {
    LargeGame const& game = largeGame();
    GameState state = game.*start;
    TurnContext context(*game.rules, state);
    std::int64_t const before = contactsIn(state);
    for (auto _ : run) check(context);
    run.counters["contacts"] = static_cast<double>(contactsIn(state));
    run.counters["new_contacts"] = static_cast<double>(contactsIn(state) - before);
}

void everySystem(TurnContext& context) {
    for (System const& system : context.state->galaxy.systems) context.checkContacts(system.id, EmpireId::none());
}

void busiestSystem(TurnContext& context) { context.checkContacts(largeGame().busiest, EmpireId::none()); }

void checkContactsBusySystemCold(benchmark::State& run) { runCold(run, busiestSystem); }
BENCHMARK(checkContactsBusySystemCold)->Unit(benchmark::kMicrosecond);

void checkContactsBusySystemWarm(benchmark::State& run) { runWarm(run, busiestSystem); }
BENCHMARK(checkContactsBusySystemWarm)->Unit(benchmark::kMicrosecond);

void checkContactsGalaxyCold(benchmark::State& run) { runCold(run, everySystem); }
BENCHMARK(checkContactsGalaxyCold)->Unit(benchmark::kMillisecond);

void checkContactsGalaxyWarm(benchmark::State& run) {
    runWarm(run, everySystem);
    run.counters["per_system"] = benchmark::Counter(
        static_cast<double>(run.iterations()) * static_cast<double>(largeGame().warm.galaxy.systems.size()),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(checkContactsGalaxyWarm)->Unit(benchmark::kMillisecond);

void checkContactsGalaxyStranded(benchmark::State& run) {
    runWarm(run, everySystem, &LargeGame::stranded);
    run.counters["per_system"] = benchmark::Counter(
        static_cast<double>(run.iterations()) * static_cast<double>(largeGame().warm.galaxy.systems.size()),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(checkContactsGalaxyStranded)->Unit(benchmark::kMillisecond);

void checkContactsGalaxyUnlinked(benchmark::State& run) {
    runWarm(run, everySystem, &LargeGame::unlinked);
    run.counters["per_system"] = benchmark::Counter(
        static_cast<double>(run.iterations()) * static_cast<double>(largeGame().warm.galaxy.systems.size()),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(checkContactsGalaxyUnlinked)->Unit(benchmark::kMillisecond);

// The lost-contact pass of a turn, in which every contact keeps its route.
void loseContactsWarm(benchmark::State& run) { runWarm(run, [](TurnContext& context) { context.loseContacts(); }); }
BENCHMARK(loseContactsWarm)->Unit(benchmark::kMicrosecond);

}  // namespace
