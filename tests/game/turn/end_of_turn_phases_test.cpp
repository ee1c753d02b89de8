// One empire's end of turn on the real phases: the resources pass through
// income, then maintenance, then the storage cap, and a rules mod sees every
// numbered phase between its two hook runs, then each colony once.

#include "game/abilities/ability_totals.h"
#include "game/economy/empire_income.h"
#include "game/turn/empire_end_of_turn.h"
#include "game/turn/turn_context.h"

#include "turn_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace vastrel::game::testing {
namespace {

// Searches the rules instead of naming an index, so the fixture still works when the facility list
// is reordered. Gives the first match, or -1 when there is none, which SetUp turns into a failure.
std::int32_t firstFacilityWith(Rules const& rules, AbilityType kind) {
    for (std::size_t i = 0; i < rules.facilities.size(); ++i)
        if (hasAbility(rules.abilitiesOfFacility(static_cast<std::uint32_t>(i)), kind)) return static_cast<std::int32_t>(i);
    return -1;
}

// A mineral cost above zero is required because the tests need a ship whose upkeep in minerals is
// not zero. Returns -1 when no hull qualifies.
std::int32_t firstShipHull(Rules const& rules) {
    for (std::size_t i = 0; i < rules.vehicleSizes.size(); ++i)
        if (rules.vehicleSizes[i].vehicleType == VehicleType::Ship && rules.vehicleSizes[i].costMinerals > 0)
            return static_cast<std::int32_t>(i);
    return -1;
}

// One human empire: a homeworld that mines and a second colony, both
// without queues, and one ship in orbit that pays upkeep.
struct OneEmpire : ::testing::Test {
    // No seams are installed in this fixture, so the phases run for real and the expected figures
    // are taken from the same rules.
    Rules const& rules = turnRules();
    GameState state;
    std::vector<ObjectId> planets;

    // The setup is here and not in a constructor because the ASSERT macros return from a void
    // function, which a constructor does not allow.
    void SetUp() override {
        System system;
        system.id = SystemId{0};
        system.name = "Kestrel";
        state.galaxy.systems.edit().push_back(system);
        // The star is added before the planets, so planet ids do not match the loop counter below.
        // They are collected in planets for that reason.
        Object star;
        star.kind = kObjectStar;
        star.sector = Sector{6, 6};
        state.addObject(star, SystemId{0});

        Empire empire;
        empire.id = EmpireId{0};
        empire.name = "Kestrel Union";
        empire.kind = kEmpireHuman;
        empire.race.atmosphere = "Oxygen";
        // One relation and one empire: lists like this are indexed by empire, so even a lone
        // empire needs the entry for itself. The tech levels get one zero for each area.
        empire.relations.resize(1);
        empire.research.tech_levels.resize(rules.techAreas.size());
        empire.home_system = SystemId{0};
        state.empires.push_back(empire);

        std::int32_t const mine = firstFacilityWith(rules, AbilityType::ResourceGenerationMinerals);
        ASSERT_GE(mine, 0);
        for (int i = 0; i < 2; ++i) {
            Object planet;
            planet.kind = kObjectPlanet;
            planet.name = core::format("Kestrel {}", i + 1);
            planet.size = "Medium";
            planet.atmosphere = "Oxygen";
            planet.sector = Sector{static_cast<std::uint8_t>(3 + i), 4};
            planet.conditions = 0.5;
            planet.minerals = planet.organics = planet.radioactives = 100;
            ObjectId const id = state.addObject(planet, SystemId{0});
            planets.push_back(id);
            Colony colony;
            colony.planet = id;
            colony.owner = EmpireId{0};
            colony.homeworld = i == 0 ? 1 : 0;
            colony.anger = 20;
            colony.population.push_back(PopulationGroup{EmpireId{0}, 2000});
            // Two mines on each of two colonies. The first test asserts that the income they bring
            // is larger than the ship's upkeep.
            colony.facilities = {mine, mine};
            // Works because adding the planet has already made room for a colony under its id.
            state.colonies[static_cast<std::size_t>(id.value)] = colony;
        }

        std::int32_t const hull = firstShipHull(rules);
        ASSERT_GE(hull, 0);
        Design design;
        design.owner = EmpireId{0};
        design.name = "Picket";
        // The design has a hull and no components, so the ship's cost comes from the hull chosen
        // above.
        design.hull = hull;
        std::int32_t const designId = state.addDesign(design);
        // The design is entered twice, in the state's list and in the empire's own list of design
        // numbers.
        state.empires[0].designs.push_back(designId);
        Vehicle ship;
        ship.owner = EmpireId{0};
        ship.design = designId;
        ship.name = "Picket 1";
        ship.location = state.findObject(planets[0])->location();
        ship.supply = 100;
        state.addVehicle(ship);
    }

    // The income the income phase adds, from the rules' own figures.
    std::int64_t mineralIncome() const {
        // Reads the state as it is at the call, so a test must ask before it runs the turn.
        // Everything that adds minerals is summed and the tariffs paid out are taken off.
        EmpireIncome const income = rules.empireIncome(state, EmpireId{0});
        return income.production.delivered.minerals + income.remote_mining.minerals + income.generated.minerals +
               income.floor.minerals + income.computer_bonus.minerals - income.tariffs_out.minerals;
    }
};

TEST_F(OneEmpire, StoresTakeIncomeThenPayMaintenanceThenMeetTheCap) {
    // All three figures come from the state before any turn is played, and each case then starts
    // from a copy of that state.
    std::int64_t const income = mineralIncome();
    std::int64_t const upkeep = rules.empireMaintenance(state, EmpireId{0}).minerals;
    std::int64_t const cap = rules.storageCapacity(state, EmpireId{0}).minerals;
    // The cases below tell the orders apart only with these figures.
    ASSERT_GT(upkeep, 0);
    // With income above upkeep an empty store can pay within the turn, and with the cap above
    // income the starting store of the second case stays above zero.
    ASSERT_GT(income, upkeep);
    ASSERT_GT(cap, income);

    struct Case {
        char const* what;
        std::int64_t stored;
        std::int64_t expected;
    };
    // With cap 1000, income 100 and upkeep 11, the second case starts at 1000 - 100 + 5 = 905.
    // Income makes it 1005 and upkeep leaves 994, which equals 1000 - 5 - 1. Capping first would
    // give 1000 - 11 = 989. The remainder term keeps the sum exact for an odd upkeep.
    Case const cases[] = {
        // Paid before the income came, the upkeep would abandon the ship.
        {"an empty store pays upkeep out of the turn's income", 0, income - upkeep},
        // Capped before the upkeep, the store would end at cap - upkeep.
        {"upkeep is paid before the cap", cap - income + upkeep / 2, cap - upkeep / 2 - upkeep % 2},
        {"what is left over the cap is lost", cap, cap},
    };
    for (Case const& each : cases) {
        SCOPED_TRACE(each.what);
        // Each case plays on its own copy, because a turn changes the store and much else in the
        // state.
        GameState played = state;
        played.empires[0].stored.minerals = each.stored;
        TurnContext context(rules, played);
        empireEndOfTurn(context, EmpireId{0}, false);
        EXPECT_EQ(played.empires[0].stored.minerals, each.expected)
            << "stored " << each.stored << ", income " << income << ", upkeep " << upkeep << ", cap " << cap;
        // A ship whose upkeep cannot be paid is abandoned, so the count also shows that the store
        // covered it.
        EXPECT_EQ(played.vehicles.size(), 1U) << "nothing abandoned";
        EXPECT_EQ(played.empires[0].economy.maintenance.minerals, upkeep);
        EXPECT_EQ(played.empires[0].economy.storage_capacity.minerals, cap);
        // Zero in the first two cases, which end below the cap. In the third the store starts at
        // the cap, so the loss is income minus upkeep.
        EXPECT_EQ(played.empires[0].economy.lost_to_storage.minerals,
                  std::max<std::int64_t>(each.stored + income - upkeep - cap, 0));
    }
}

TEST_F(OneEmpire, AModSeesEachPhaseBetweenItsHooksThenEachColony) {
    Log log;
    RecordingHooks hooks(log);
    hooks.handled = {RulesHook::EmpireEndOfTurn, RulesHook::ColonyEndOfTurn};
    // The minerals in store as each hook runs.
    std::map<std::pair<int, int>, std::int64_t> seen;
    // Runs inside the hook, after the fake has logged it, which is why each colony line follows
    // its hook line. Colony hooks return early because they carry no step and would add a false
    // entry to the map.
    hooks.onRun = [&](TurnContext& turn, RulesHook hook, RulesHookArgs const& args) {
        if (hook == RulesHook::ColonyEndOfTurn) {
            log.push_back(core::format("colony:{}", args.colony.value));
            return;
        }
        seen[{args.step, args.after}] = turn.state->empires[0].stored.minerals;
    };
    // Enough to pay from, yet it must stay far enough below the cap that nothing is lost, since
    // the final figure allows for no loss.
    std::int64_t const stored = 1'000;
    state.empires[0].stored.minerals = stored;
    // Both figures are read before the turn, because the context below works on state itself and
    // not on a copy.
    std::int64_t const income = mineralIncome();
    std::int64_t const upkeep = rules.empireMaintenance(state, EmpireId{0}).minerals;
    TurnContext context(rules, state);
    context.rulesHooks = &hooks;
    empireEndOfTurn(context, EmpireId{0}, false);

    // Ten steps with two runs each make twenty lines, followed by two lines for each of the two
    // colonies. Comparing the whole log shows that no colony hook comes before the last step has
    // closed.
    Log expected;
    for (int step = 0; step < kEndOfTurnStepCount; ++step)
        for (int after = 0; after < 2; ++after)
            expected.push_back(core::format("hook:empire_end_of_turn:0:{}:{}", step, after));
    for (ObjectId const planet : planets) {
        expected.push_back(core::format("hook:colony_end_of_turn:0:{}:0", kNoEndOfTurnStep));
        expected.push_back(core::format("colony:{}", planet.value));
    }
    EXPECT_EQ(log, expected);
    // Income lands inside phase 2 and upkeep inside phase 3, nowhere else.
    EXPECT_EQ(seen.at({2, 0}), stored);
    EXPECT_EQ(seen.at({2, 1}), stored + income);
    EXPECT_EQ(seen.at({3, 0}), stored + income);
    EXPECT_EQ(seen.at({3, 1}), stored + income - upkeep);
    // Step 9 is the last one, so an unchanged amount here means that none of the later steps
    // touched the store.
    EXPECT_EQ(seen.at({9, 1}), stored + income - upkeep);
    EXPECT_EQ(state.empires[0].stored.minerals, stored + income - upkeep);
}

// Two limits are at work. Income stops at 2,000,000,000 and leaves a larger store as it is, while
// the storage phase later cuts down to the empire's own capacity. The hook reads the store between
// the two.
TEST_F(OneEmpire, IncomeNeverLiftsAStorePastTheCapNorCutsOneAboveIt) {
    Log log;
    RecordingHooks hooks(log);
    hooks.handled = {RulesHook::EmpireEndOfTurn};
    std::vector<std::int64_t> afterIncome;
    hooks.onRun = [&](TurnContext& turn, RulesHook, RulesHookArgs const& args) {
        // Keeps the amount right after income, before upkeep and the storage cap can change it.
        if (args.step == 2 && args.after == 1) afterIncome.push_back(turn.state->empires[0].stored.minerals);
    };
    // With an income of 1 the first case would land on 2,000,000,000 exactly and would not show
    // that anything was held back.
    ASSERT_GT(mineralIncome(), 1);
    std::int64_t const cap = rules.storageCapacity(state, EmpireId{0}).minerals;
    struct Case {
        std::int64_t stored;
        std::int64_t afterIncome;
    };
    for (Case const each : {Case{1'999'999'999, 2'000'000'000}, Case{2'100'000'000, 2'100'000'000}}) {
        SCOPED_TRACE(each.stored);
        GameState played = state;
        played.empires[0].stored.minerals = each.stored;
        TurnContext context(rules, played);
        context.rulesHooks = &hooks;
        // The hooks and this list are shared by both cases, so the amount from the first must be
        // removed.
        afterIncome.clear();
        empireEndOfTurn(context, EmpireId{0}, false);
        // Comparing with a list of one value also checks that the hook after income ran exactly
        // once.
        EXPECT_EQ(afterIncome, std::vector<std::int64_t>{each.afterIncome});
        EXPECT_EQ(played.empires[0].stored.minerals, cap) << "storage cuts what is left to the cap";
    }
}

}  // namespace
}  // namespace vastrel::game::testing
