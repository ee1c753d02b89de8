// Hits as battles deal them, on the sample data set: a million hits on
// ships of 40 components and on unit groups of five stacks. The goal is
// below 1 µs per hit on average; each benchmark iteration is one hit.

#include "game/combat/combat.h"
#include "game/model/game_state.h"
#include "game/rules/rules.h"
#include "game/support/sample_states.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace vastrel::game;

// Both benchmarks pass this to Iterations, so the library does not choose the count itself. With
// the fixed seeds below, each run deals the same sequence of sizes and types.
constexpr std::int64_t kHits = 1'000'000;

// Subtracting the start of the components array turns the found pointer into the index that design
// entries hold. An unknown name gives 0, the index of the first component.
std::int32_t componentNamed(Rules const& rules, std::string const& name) {
    Component const* const component = rules.findComponent(name);
    return component == nullptr ? 0 : static_cast<std::int32_t>(component - rules.components.data());
}

// The first mount with this long name wins. No match gives -1, the same value an entry without a
// mount carries.
std::int32_t mountNamed(Rules const& rules, std::string const& name) {
    for (std::size_t i = 0; i < rules.mounts.size(); ++i) {
        if (rules.mounts[i].longName == name) return static_cast<std::int32_t>(i);
    }
    return -1;
}

// Unlike mountNamed, an unknown name falls back to index 0, the first vehicle size.
std::int32_t hullNamed(Rules const& rules, std::string const& name) {
    for (std::size_t i = 0; i < rules.vehicleSizes.size(); ++i) {
        if (rules.vehicleSizes[i].name == name) return static_cast<std::int32_t>(i);
    }
    return 0;
}

// One line of a parts list: a component index, how often it is fitted, and the mount shared by all
// its copies, -1 for none.
struct Parts {
    std::int32_t component;
    std::int32_t copies;
    std::int32_t mount = -1;
};

// Each copy becomes an entry of its own, in list order: a part with 3 copies adds three equal
// entries.
Design designOf(Rules const& rules, std::string const& hull, std::vector<Parts> const& parts) {
    Design design;
    design.owner = EmpireId{0};
    design.name = hull;
    design.hull = hullNamed(rules, hull);
    for (Parts const& p : parts) {
        for (std::int32_t i = 0; i < p.copies; ++i) design.entries.push_back(DesignEntry{p.component, p.mount});
    }
    return design;
}

// Whole damage figures as weapons deal them, drawn once so that the timed
// loop only hits.
std::vector<std::int64_t> hitSizes(std::uint64_t seed, std::int64_t low, std::int64_t high) {
    Random random = Random::fromSeed(seed);
    // The loops cycle through these 4096 figures. As 4096 is no multiple of the five damage types,
    // hit 4096 pairs the first size with the second type, and a pairing of size and type repeats
    // only after 20,480 hits.
    std::vector<std::int64_t> sizes(4096);
    for (std::int64_t& size : sizes) size = random.uniform(low, high);
    return sizes;
}

void BM_HitsOnShipsOf40Components(benchmark::State& bench) {
    auto const rules = testing::sampleStateRules();
    Rules const& r = *rules;
    GameState state;
    state.empires.push_back(Empire{});
    state.empires[0].id = EmpireId{0};
    std::int32_t const heavy = mountNamed(r, "Heavy Mount");
    std::int32_t const reinforced = mountNamed(r, "Reinforced Mount");
    // The copies must add up to the 40 of the benchmark's name: 1+2+3+6+2+3+1+5+3+5+5+4.
    Design const design = designOf(r, "Dreadnought",
                                   {{componentNamed(r, "Command Deck"), 1},
                                    {componentNamed(r, "Life Support Pod"), 2},
                                    {componentNamed(r, "Crew Berths"), 3},
                                    {componentNamed(r, "Ion Drive II"), 6},
                                    {componentNamed(r, "Supply Cask"), 2},
                                    {componentNamed(r, "Lattice Shield II"), 3},
                                    {componentNamed(r, "Phase Veil"), 1},
                                    {componentNamed(r, "Ceramite Plating I"), 5},
                                    {componentNamed(r, "Ceramite Plating II"), 3, reinforced},
                                    {componentNamed(r, "Pulse Lance I"), 5},
                                    {componentNamed(r, "Pulse Lance II"), 5, heavy},
                                    {componentNamed(r, "Needle Torpedo"), 4}});
    std::int32_t const id = state.addDesign(design);
    constexpr std::size_t kShips = 64;
    for (std::size_t i = 0; i < kShips; ++i) {
        Vehicle ship;
        ship.owner = EmpireId{0};
        ship.design = id;
        ship.supply = 1000;
        state.addVehicle(std::move(ship));
    }
    // Shields and carries run parallel to state.vehicles: slot i belongs to ship i, as the state
    // held no vehicles before the loop above.
    std::vector<combat::ShieldState> shields(kShips);
    std::vector<std::int64_t> carries(kShips, 0);
    for (std::size_t i = 0; i < kShips; ++i) r.refreshShields(state, state.vehicles[i], 0, 0, shields[i], true);
    std::vector<std::int64_t> const sizes = hitSizes(17, 5, 150);
    // Normal stands twice, so two hits in five are of that type. The loop picks with hit % 5,
    // which must change along with the length of this list.
    combat::DamageType const types[] = {combat::DamageType::Normal, combat::DamageType::Normal,
                                        combat::DamageType::SkipsAllShields, combat::DamageType::QuadDamageToShields,
                                        combat::DamageType::SkipsArmor};
    Random random = Random::fromSeed(99);
    // As a battle does: the design's figures are worked out once.
    combat::DesignTableScope const tables(r);
    std::size_t hit = 0;
    std::int64_t destroyed = 0;
    for (auto _ : bench) {
        // Hits go round the ships in turn: hit 65 lands on ship 1.
        std::size_t const ship = hit % kShips;
        Vehicle& target = state.vehicles[ship];
        combat::VehicleHit const result = r.damageVehicle(state, target, shields[ship], carries[ship],
                                                          sizes[hit % sizes.size()], types[hit % 5], random);
        benchmark::DoNotOptimize(result);
        if (result.destroyed) {
            // A fresh ship takes the wreck's place.
            ++destroyed;
            // The damage list is emptied before the refresh, so that refreshShields is given a
            // ship without recorded damage. This reset is part of the timed loop and averaged into
            // the time per hit.
            target.component_damage.clear();
            carries[ship] = 0;
            r.refreshShields(state, target, 0, 0, shields[ship], true);
        } else if (hit % (kShips * 4) < kShips) {
            // Shields come back at the start of each round.
            r.refreshShields(state, target, 0, 0, shields[ship], true);
        }
        ++hit;
    }
    bench.counters["ships_destroyed"] = static_cast<double>(destroyed);
}
BENCHMARK(BM_HitsOnShipsOf40Components)->Iterations(kHits)->Unit(benchmark::kNanosecond);

// One group takes every hit until its last unit dies, then is refilled, so the loop also runs
// through groups that are partly shot away.
void BM_HitsOnUnitGroupsOfFiveStacks(benchmark::State& bench) {
    auto const rules = testing::sampleStateRules();
    Rules const& r = *rules;
    GameState state;
    std::int32_t const plating = componentNamed(r, "Ceramite Plating I");
    std::int32_t const shield = componentNamed(r, "Lattice Shield I");
    std::int32_t const phase = componentNamed(r, "Phase Veil");
    std::int32_t const lance = componentNamed(r, "Pulse Lance I");
    // Braced initialisers are evaluated from left to right, so the designs are added in the order
    // written and stack i holds the i-th design.
    std::vector<std::int32_t> designs = {
        state.addDesign(designOf(r, "Light Fighter", {{lance, 1}})),
        state.addDesign(designOf(r, "Light Fighter", {{lance, 1}, {shield, 1}})),
        state.addDesign(designOf(r, "Heavy Fighter", {{lance, 2}, {plating, 1}})),
        state.addDesign(designOf(r, "Heavy Fighter", {{lance, 1}, {phase, 1}})),
        state.addDesign(designOf(r, "Watch Satellite", {{lance, 2}, {shield, 1}})),
    };
    constexpr std::int32_t kUnits = 20;
    UnitStacks stacks;
    for (std::int32_t const d : designs) stacks.push_back(UnitStack{d, kUnits});
    // Positions in stacks, not design ids: all five stacks can be hit.
    std::vector<std::int32_t> const candidates = {0, 1, 2, 3, 4};
    std::vector<std::int32_t> kills;
    std::vector<std::int64_t> const sizes = hitSizes(23, 10, 200);
    combat::DamageType const types[] = {combat::DamageType::Normal, combat::DamageType::ShieldsOnly,
                                        combat::DamageType::SkipsAllShields, combat::DamageType::Normal,
                                        combat::DamageType::SkipsNormalShields};
    Random random = Random::fromSeed(41);
    // Carry and pool belong to the whole group, not to one stack, and last from hit to hit until
    // the group is replaced.
    std::int64_t carry = 0;
    std::int64_t pool = 0;
    // A running count of living units, 100 at the start, spares summing the stacks after each hit.
    std::int64_t left = kUnits * 5;
    std::size_t hit = 0;
    std::int64_t killed = 0;
    for (auto _ : bench) {
        std::int32_t const dead = r.damageUnitGroup(state, stacks, candidates, carry, pool, sizes[hit % sizes.size()],
                                                    types[hit % 5], random, kills);
        benchmark::DoNotOptimize(dead);
        killed += dead;
        left -= dead;
        // The stacks are refilled in place, keeping their designs and order, so the candidate
        // positions still fit. Carry and pool go back to zero with them, or the new group would
        // inherit them from the old one.
        if (left <= 0) {
            // The group is gone: the next one takes its place.
            for (UnitStack& stack : stacks) stack.count = kUnits;
            left = kUnits * 5;
            carry = 0;
            pool = 0;
        }
        ++hit;
    }
    // A total over all hits, not a rate: 250 would mean two whole groups and half of a third.
    bench.counters["units_killed"] = static_cast<double>(killed);
}
BENCHMARK(BM_HitsOnUnitGroupsOfFiveStacks)->Iterations(kHits)->Unit(benchmark::kNanosecond);

}  // namespace
