// Per-design tables change no result: seeded runs of hits and queries give
// the same figures, vehicles and draws with the tables open as without.

#include "combat_fixture.h"
#include "hit_scenario.h"

#include "game/support/sample_states.h"

#include <fmt/format.h>

#include "game/turn/turn_context.h"

#include <cstdio>
#include <optional>

namespace vastrel::game::combattest {
namespace {

// Ships, bases and unit groups of random designs over the combat data set,
// which holds every ability a hit reads: armor, emissive armor, shields of
// both kinds, regeneration from damage, reactors, computers and mounts.
GameState randomFleet(Rules const& rules, std::uint64_t seed) {
    RandomState random = RandomState::fromSeed(seed);
    GameState state;
    auto const components = static_cast<std::int32_t>(rules.components.size());
    auto const mounts = static_cast<std::int32_t>(rules.mounts.size());
    for (int d = 0; d < 12; ++d) {
        std::vector<DesignEntry> list;
        std::int32_t const size = random.uniform(0, 30);
        for (std::int32_t e = 0; e < size; ++e) {
            // Now and then a component or mount that names nothing.
            std::int32_t const component = random.uniform(0, 40) == 0 ? components + 3 : random.uniform(0, components - 1);
            std::int32_t const mount = random.uniform(0, 3) == 0 ? random.uniform(-1, mounts) : -1;
            list.push_back(entry(component, mount));
        }
        state.addDesign(design(random.uniform(0, 3), std::move(list)));
    }
    for (int v = 0; v < 40; ++v) {
        Vehicle vehicle;
        vehicle.name = "Target";
        vehicle.design = random.uniform(0, 11);
        vehicle.supply = random.uniform(0, 2) == 0 ? 0 : random.uniform(1, 400);
        if (random.uniform(0, 4) == 0) {
            for (int s = random.uniform(1, 4); s > 0; --s) vehicle.stacks.push_back(UnitStack{random.uniform(-1, 12), 5});
        }
        if (random.uniform(0, 3) == 0) vehicle.cargo.population.push_back(PopulationGroup{EmpireId{0}, 30});
        state.addVehicle(std::move(vehicle));
    }
    return state;
}

std::uint64_t digestOf(std::vector<std::int64_t> const& log) {
    std::uint64_t hash = 1469598103934665603ULL;
    for (std::int64_t const value : log) {
        hash ^= static_cast<std::uint64_t>(value);
        hash *= 1099511628211ULL;
    }
    return hash;
}

TEST(DesignTables, PrintDigests) {
    auto const combat = combatRules();
    auto const sample = testing::sampleStateRules();
    for (std::uint64_t seed = 1; seed <= 6; ++seed) {
        bool const edit = seed % 2 == 0;
      for (int scoped = 0; scoped < 2; ++scoped) {
        std::optional<combat::DesignTableScope> s1, s2;
        if (scoped) { s1.emplace(*combat); s2.emplace(*sample); }
        GameState fleet = randomFleet(*combat, seed);
        auto const a = HitScenario(*combat, fleet, {seed, 3000, edit}).run();
        GameState game = testing::SampleStateBuilder(seed).build(*sample, testing::SampleSizes{});
        auto const b = HitScenario(*sample, game, {seed, 3000, edit}).run();
        std::printf("seed %llu: %zu %016llx %zu %016llx\n", static_cast<unsigned long long>(seed), a.size(),
                    static_cast<unsigned long long>(digestOf(a)), b.size(),
                    static_cast<unsigned long long>(digestOf(b)));
      }
    }
}


std::int32_t componentNamed(Rules const& rules, std::string const& name) {
    Component const* const component = rules.findComponent(name);
    return component == nullptr ? 0 : static_cast<std::int32_t>(component - rules.components.data());
}

std::int32_t hullNamed(Rules const& rules, std::string const& name) {
    for (std::size_t i = 0; i < rules.vehicleSizes.size(); ++i) {
        if (rules.vehicleSizes[i].name == name) return static_cast<std::int32_t>(i);
    }
    return 0;
}

std::int32_t addDesignTo(GameState& state, Rules const& rules, EmpireId owner, std::string const& hull,
                       std::vector<std::pair<std::string, int>> const& parts) {
    Design design;
    design.owner = owner;
    design.name = hull;
    design.hull = hullNamed(rules, hull);
    for (auto const& [name, copies] : parts) {
        for (int i = 0; i < copies; ++i) design.entries.push_back(DesignEntry{componentNamed(rules, name), -1});
    }
    return state.addDesign(std::move(design));
}

GameState minefield(Rules const& rules, Location where) {
    GameState state;
    state.turn = 40;
    System system;
    system.id = SystemId{0};
    system.name = "Field";
    state.galaxy.systems.push_back(system);
    for (std::int32_t e = 0; e < 3; ++e) {
        Empire empire;
        empire.id = EmpireId{e};
        empire.relations.resize(3);
        state.empires.push_back(std::move(empire));
    }
    std::int32_t const cruiser = addDesignTo(state, rules, EmpireId{0}, "Cruiser",
                                           {{"Command Deck", 1},
                                            {"Ion Drive II", 4},
                                            {"Ceramite Plating I", 12},
                                            {"Ceramite Plating II", 6},
                                            {"Pulse Lance I", 4}});
    std::int32_t const fighter =
        addDesignTo(state, rules, EmpireId{0}, "Light Fighter", {{"Ceramite Plating I", 1}, {"Dart Cannon", 1}});
    std::int32_t const mineA = addDesignTo(state, rules, EmpireId{1}, "Pocket Mine", {{"Sunspear Warhead", 1}});
    std::int32_t const mineB = addDesignTo(state, rules, EmpireId{2}, "Pocket Mine", {{"Sunspear Warhead", 2}});
    auto add = [&](EmpireId owner, std::int32_t design, std::int32_t count) {
        Vehicle vehicle;
        vehicle.owner = owner;
        vehicle.design = design;
        vehicle.name = "Vehicle";
        vehicle.count = count;
        vehicle.location = where;
        state.addVehicle(std::move(vehicle));
    };
    for (int i = 0; i < 200; ++i) add(EmpireId{0}, cruiser, 1);
    for (int i = 0; i < 50; ++i) add(EmpireId{0}, fighter, 20);
    add(EmpireId{1}, mineA, 200);
    add(EmpireId{2}, mineB, 150);
    add(EmpireId{1}, mineA, 150);
    return state;
}

TEST(DesignTables, PrintMinefieldDigest) {
    auto const rules = testing::sampleStateRules();
    Location const where{SystemId{0}, Sector{4, 4}};
    GameState state = minefield(*rules, where);
    Random random = Random::fromSeed(5);
    TurnContext turn(*rules, state);
    turn.runMinefields(where, {}, random);
    std::vector<std::int64_t> log;
    for (Vehicle const& v : state.vehicles) {
        log.push_back(v.count);
        for (auto d : v.component_damage) log.push_back(d);
        for (auto s : v.stacks) log.push_back(s.count);
        log.push_back(v.supply);
        log.push_back(v.movement);
    }
    for (Design const& d : state.designs) { log.push_back(d.lost); log.push_back(d.enemy_tonnage_destroyed); }
    log.push_back(static_cast<std::int64_t>(random.s0));
    log.push_back(static_cast<std::int64_t>(turn.happinessEvents.size()));
    std::printf("minefield %zu %016llx\n", log.size(), static_cast<unsigned long long>(digestOf(log)));
}

}  // namespace
}  // namespace vastrel::game::combattest
