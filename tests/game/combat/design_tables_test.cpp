// Per-design tables change no result: seeded runs of hits and queries give
// the same figures, vehicles and draws with the tables open as without.

#include "combat_fixture.h"
#include "hit_scenario.h"

#include "game/combat/detail/destruction_order.h"
#include "game/support/sample_states.h"

#include <memory>
#include <optional>

namespace vastrel::game::combattest {
namespace {

// The combat data set, which holds every ability a hit reads (armor,
// emissive armor, shields of both kinds, regeneration from damage, reactors,
// computers, mounts), with hulls that hold some of them too.
std::shared_ptr<Rules const> tableRules() {
    using testing::ability;
    ruleset::Ruleset set = *combatRules();
    Hull glowing = hull("Glowing Ship", VehicleType::Ship);
    glowing.abilities = {ability("Emissive Armor", "4"), ability("Shield Generation From Damage", "2"),
                         ability("Shield Generation", "10"), ability("Phased Shield Generation", "5")};
    Hull fortress = hull("Glowing Base", VehicleType::Base);
    fortress.abilities = {ability("Emissive Armor", "7"), ability("Phased Shield Generation", "20")};
    set.vehicleSizes.push_back(glowing);
    set.vehicleSizes.push_back(fortress);
    return testing::makeRules(std::move(set));
}

// Ships, bases and unit groups of random designs.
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
        state.addDesign(design(random.uniform(0, static_cast<std::int32_t>(rules.vehicleSizes.size()) - 1), std::move(list)));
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

struct SeededRun {
    std::vector<std::int64_t> log;
    GameState state;
    int misreportedWrites = 0;
    int listsChanged = 0;
};

// The same seeded run on a copy of the state, with tables open or not.
template <typename MakeState>
SeededRun runOf(Rules const& rules, MakeState&& make, ScenarioOptions options, bool tables) {
    std::optional<combat::DesignTableScope> scope;
    if (tables) scope.emplace(rules);
    SeededRun run{{}, make()};
    HitScenario scenario(rules, run.state, options);
    run.log = scenario.run();
    run.misreportedWrites = scenario.misreportedWrites();
    run.listsChanged = scenario.listsChanged();
    return run;
}

// A battle keeps what it worked out of a damage list until a hit reports
// the list written: every hit that changed it says so, and every one that
// says so changed it.
void expectWritesReported(SeededRun const& run) {
    EXPECT_EQ(run.misreportedWrites, 0);
    EXPECT_GT(run.listsChanged, 0);
}

class TablesChangeNothing : public ::testing::TestWithParam<std::uint64_t> {};

TEST_P(TablesChangeNothing, OnEveryAbilityAHitReads) {
    auto const rules = tableRules();
    std::uint64_t const seed = GetParam();
    ScenarioOptions const options{seed, 3000, seed % 2 == 0};
    auto make = [&] { return randomFleet(*rules, seed); };
    SeededRun const plain = runOf(*rules, make, options, false);
    SeededRun const tabled = runOf(*rules, make, options, true);
    ASSERT_EQ(plain.log.size(), tabled.log.size());
    EXPECT_TRUE(plain.log == tabled.log);
    EXPECT_TRUE(plain.state == tabled.state);
    expectWritesReported(plain);
    expectWritesReported(tabled);
}

TEST_P(TablesChangeNothing, OnSampleGames) {
    auto const rules = testing::sampleStateRules();
    std::uint64_t const seed = GetParam();
    ScenarioOptions const options{seed, 3000, seed % 2 == 0};
    auto make = [&] { return testing::SampleStateBuilder(seed).build(*rules, testing::SampleSizes{}); };
    SeededRun const plain = runOf(*rules, make, options, false);
    SeededRun const tabled = runOf(*rules, make, options, true);
    ASSERT_EQ(plain.log.size(), tabled.log.size());
    EXPECT_TRUE(plain.log == tabled.log);
    EXPECT_TRUE(plain.state == tabled.state);
    expectWritesReported(plain);
    expectWritesReported(tabled);
}

INSTANTIATE_TEST_SUITE_P(Seeds, TablesChangeNothing, ::testing::Values(1, 2, 3, 4, 5, 6));

// A vehicle with no further unit stack whose open table lists no entry of a
// kind carries none of it: the fire maps take its sum and largest as 0
// without asking.
TEST_P(TablesChangeNothing, AKindNoEntryListsIsCarriedByNone) {
    auto const rules = tableRules();
    GameState const state = randomFleet(*rules, GetParam());
    combat::DesignTableScope const scope(*rules);
    std::int32_t passed = 0;
    std::int32_t carried = 0;
    for (Vehicle const& vehicle : state.vehicles) {
        combat::DesignTable const* const table = combat::openTable(*rules, state, vehicle.design);
        for (AbilityType const kind : {AbilityType::ShieldRegeneration, AbilityType::EmissiveArmor}) {
            std::int64_t const sum = rules->vehicleAbilitySum(state, vehicle, kind);
            std::int64_t const most = rules->vehicleAbilityMax(state, vehicle, kind);
            if (vehicle.stacks.size() <= 1 && table != nullptr && table->entriesWith(kind).empty()) {
                ++passed;
                EXPECT_EQ(sum, 0);
                EXPECT_EQ(most, 0);
            } else if (sum != 0 || most != 0) {
                ++carried;
            }
        }
    }
    EXPECT_GT(passed, 0);
    EXPECT_GT(carried, 0);
}

using DesignTablesTest = CombatTest;

TEST_F(DesignTablesTest, ATableIsMadeAgainWhenItsDesignChanges) {
    combat::DesignTableScope const scope(rules);
    std::int32_t const id = addDesign(kShip, entries({kPlate, kShield}));
    combat::DesignTable const* table = combat::openTable(rules, state, id);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->structures, (std::vector<std::int32_t>{10, 10}));
    ASSERT_EQ(table->shieldEntries.size(), 1U);
    state.designs.edit()[static_cast<std::size_t>(id)].entries[0] = entry(kHeavyPlate);
    table = combat::openTable(rules, state, id);
    EXPECT_EQ(table->structures, (std::vector<std::int32_t>{20, 10}));
    state.designs.edit()[static_cast<std::size_t>(id)].entries[1] = entry(kShield, kHeavyMount);
    table = combat::openTable(rules, state, id);
    EXPECT_EQ(table->structures, (std::vector<std::int32_t>{20, 15}));
    EXPECT_EQ(table->shieldEntries.at(0).normal, 50);
    EXPECT_EQ(combat::openTable(rules, state, id + 1), nullptr);
}

TEST_F(DesignTablesTest, ScopesOpenTablesForTheirRulesOnly) {
    auto const other = combatRules();
    EXPECT_EQ(combat::openTables(rules), nullptr);
    {
        combat::DesignTableScope const outer(rules);
        combat::DesignTables* const tables = combat::openTables(rules);
        ASSERT_NE(tables, nullptr);
        {
            combat::DesignTableScope const same(rules);
            EXPECT_EQ(combat::openTables(rules), tables);
            combat::DesignTableScope const inner(*other);
            EXPECT_EQ(combat::openTables(rules), nullptr);
            EXPECT_NE(combat::openTables(*other), nullptr);
        }
        EXPECT_EQ(combat::openTables(rules), tables);
        EXPECT_EQ(combat::openTables(*other), nullptr);
    }
    EXPECT_EQ(combat::openTables(rules), nullptr);
}

// A battle kept alive (a tactical one waiting for its player) may outlive
// a scope opened after it: closing out of order must leave only live tables.
TEST_F(DesignTablesTest, ScopesClosedOutOfOrderLeaveNoStaleTables) {
    auto const other = combatRules();
    auto first = std::make_unique<combat::DesignTableScope>(rules);
    auto second = std::make_unique<combat::DesignTableScope>(*other);
    combat::DesignTables* const secondTables = combat::openTables(*other);
    ASSERT_NE(secondTables, nullptr);
    first.reset();
    EXPECT_EQ(combat::openTables(*other), secondTables);
    EXPECT_EQ(combat::openTables(rules), nullptr);
    second.reset();
    EXPECT_EQ(combat::openTables(*other), nullptr);
    EXPECT_EQ(combat::openTables(rules), nullptr);
    combat::DesignTableScope const again(rules);
    EXPECT_NE(combat::openTables(rules), nullptr);
}

// Candidate lists of every length the two ways of finding a pick split at,
// light and heavy, with weightless and negative structures among them.
TEST(DestructionOrder, CountedRunningWeightsPickAsTheTreeDoes) {
    RandomState script = RandomState::fromSeed(77);
    combat::detail::DestructionLists counted;
    combat::detail::DestructionLists walked;
    for (int list = 0; list < 3000; ++list) {
        std::int32_t const length = script.uniform(0, 70);
        std::int32_t const heaviest = script.uniform(0, 3) == 0 ? 200'000'000 : script.uniform(0, 60);
        counted.candidates.clear();
        for (std::int32_t i = 0; i < length; ++i) {
            std::int32_t const structure = script.uniform(0, 9) == 0 ? script.uniform(-5, 0) : script.uniform(1, heaviest);
            counted.candidates.push_back({static_cast<std::size_t>(i), structure, script.uniform(0, 2) == 0});
        }
        walked.candidates = counted.candidates;
        RandomState a = RandomState::fromSeed(static_cast<std::uint64_t>(list));
        RandomState b = a;
        combat::detail::destructionOrder(counted, a);
        combat::detail::destructionOrderByTree(walked, b);
        ASSERT_EQ(counted.order, walked.order) << "list " << list << " of " << length;
        ASSERT_EQ(a, b) << "list " << list;
    }
}

TEST(DestructionOrder, ArmorFallsFirstInTheReverseOfItsDraws) {
    combat::detail::DestructionLists lists;
    // Weightless candidates draw nothing and fall in list order.
    lists.candidates = {{0, 0, false}, {1, 0, true}, {2, 0, false}, {3, 0, true}};
    RandomState random = RandomState::fromSeed(3);
    RandomState const before = random;
    combat::detail::destructionOrder(lists, random);
    EXPECT_EQ(lists.order, (std::vector<std::uint32_t>{3, 1, 0, 2}));
    EXPECT_EQ(random, before);
}

}  // namespace
}  // namespace vastrel::game::combattest
