/*
 * Checks how an empire's income for one turn is put together. Colony production, generated points,
 * remote mining and the floor add up to the totals; a master's tariff is taken out of these, and a
 * computer empire's bonus is worked out on what remains. The tests build a small state through the
 * fixture, change one condition at a time and compare the separate parts of the result. Because
 * each part builds on the ones before it, a change to an early part shifts the expected numbers of
 * the later ones.
 */
#include "economy_fixture.h"

#include "game/economy/empire_income.h"

#include <string>

namespace vastrel::game {
namespace {

class EmpireIncomeTest : public testing::EconomyFixture {
protected:
    static constexpr Location kField{kAway, Sector{4, 4}};

    // The amounts are percent values of the field, or the quantity left in it when a test turns on
    // finite_resources.
    ObjectId asteroids(Location where, std::int32_t minerals, std::int32_t organics = 0) {
        Object made;
        made.kind = kObjectAsteroidField;
        made.sector = where.sector;
        made.minerals = minerals;
        made.organics = organics;
        return state.addObject(std::move(made), where.system);
    }

    // A ship with `pods` mining components.
    Vehicle& miner(EmpireId owner, Location where, int pods = 1) {
        // Pods add up: each brings a rate of 100 minerals and 50 organics, so two on one ship mine
        // 200 and 100 at a value of 100.
        std::vector<DesignEntry> entries(static_cast<std::size_t>(pods), DesignEntry{kMiningPod, -1});
        std::int32_t const id = design(kShipHull, std::move(entries));
        state.designs.edit()[static_cast<std::size_t>(id)].owner = owner;
        return vehicle(owner, id, where);
    }

    EmpireIncome incomeOf(EmpireId empire) { return rules->empireIncome(state, empire); }

    // The bonus option belongs to the whole game; the kind decides whether this empire gets it.
    // The id is used as an index, so it must name an empire in the state.
    void makeComputer(EmpireId empire, std::int32_t bonus) {
        state.empires[static_cast<std::size_t>(empire.value)].kind = kEmpireComputer;
        state.options.ai_bonus = bonus;
    }

    // `subject` pays tribute to `master` under a Subjugation.
    void subjugate(EmpireId subject, EmpireId master) {
        // Both sides hold the same treaty, so it does not tell who rules. The mark in the master's
        // relation to the subject does.
        setTreaty(subject, master, Treaty::Subjugation);
        setTreaty(master, subject, Treaty::Subjugation);
        state.empires[static_cast<std::size_t>(master.value)].relations[static_cast<std::size_t>(subject.value)]
            .dominant = 1;
    }
};

// Each row gives our yield, the number of mining entries and the enemy's yield. An entry stands
// for one resource mined from one field, so a field with both minerals and organics gives two.
TEST_F(EmpireIncomeTest, RemoteMining) {
    struct Case {
        std::string name;
        std::function<void()> setup;
        Resources ours;
        std::size_t entries;
        Resources enemys;
    };
    std::vector<Case> const cases = {
        {"rate 100 at a value of 40 takes 40",
         [this] {
             asteroids(kField, 40);
             miner(kUs, kField);
         },
         {40, 0, 0}, 1, {}},
        {"only the first miner in slot order mines a sector",
         [this] {
             // The two-pod ship is made second but has the lower slot, so it mines and the other
             // adds nothing: 200 and 100, not 300 and 150.
             asteroids(kField, 100, 100);
             miner(kUs, kField).slot = 50;
             miner(kUs, kField, 2).slot = 40;
         },
         {200, 100, 0}, 2, {}},
        {"another empire's miner mines the same sector",
         [this] {
             // The limit of one miner for each sector is kept per empire, so both take the full
             // 40.
             asteroids(kField, 40);
             miner(kUs, kField);
             miner(kEnemy, kField);
         },
         {40, 0, 0}, 1, {40, 0, 0}},
        {"miners in different sectors each mine",
         [this] {
             asteroids(kField, 40);
             asteroids(Location{kAway, Sector{5, 5}}, 10);
             miner(kUs, kField);
             miner(kUs, Location{kAway, Sector{5, 5}});
         },
         {50, 0, 0}, 2, {}},
        {"a colonised asteroid field is not mined, a value of 0 gives no entry",
         [this] {
             // Both fields lie in the same sector. The colonised one is passed over, and the other
             // yields 50 x 40 / 100 = 20 organics.
             colony(asteroids(kField, 100, 100), kNeighbour);
             asteroids(kField, 0, 40);
             miner(kUs, kField);
         },
         {0, 20, 0}, 1, {}},
        {"a finite game takes what is left up to the rate",
         [this] {
             // The smaller of rate and remainder counts: 25 of the 100 minerals the pod could
             // take, and its full 50 out of 500 organics.
             state.options.finite_resources = true;
             asteroids(kField, 25, 500);
             miner(kUs, kField);
         },
         {25, 50, 0}, 2, {}},
        {"a miner whose mining component is destroyed mines nothing",
         [this] {
             // The pod is the design's only component, so the single damage figure belongs to it.
             asteroids(kField, 40);
             miner(kUs, kField).component_damage = {10};
         },
         {}, 0, {}},
        {"a mothballed miner mines nothing and leaves the sector to the next",
         [this] {
             // The mothballed ship has two pods, so a yield of 200 would show that it had mined;
             // 100 can only come from the second ship.
             asteroids(kField, 100);
             miner(kUs, kField, 2).status = kVehicleMothballed;
             miner(kUs, kField);
         },
         {100, 0, 0}, 1, {}},
        {"a ship without mining components takes no sector",
         [this] {
             // Slot 0 comes first in order, but without pods the ship does not use up the sector's
             // one turn at mining.
             asteroids(kField, 100);
             vehicle(kUs, design(kShipHull), kField).slot = 0;
             miner(kUs, kField).slot = 9;
         },
         {100, 0, 0}, 1, {}},
    };
    // Each setup writes into the shared state, so every row starts from this copy; otherwise
    // fields and miners of earlier rows would add to the yield.
    GameState const fresh = state;
    for (Case const& c : cases) {
        state = fresh;
        c.setup();
        EmpireIncome const ours = incomeOf(kUs);
        EXPECT_EQ(ours.remote_mining, c.ours) << c.name;
        EXPECT_EQ(ours.mining.size(), c.entries) << c.name;
        EXPECT_EQ(incomeOf(kEnemy).remote_mining, c.enemys) << c.name;
    }
}

// The colony delivers no resources, though 50 organics are generated and 50 mined. Neither counts
// against the floor, so organics total 200 + 50 + 50 = 300. The lab's 300 research and 100
// intelligence are joined by 30 and 7 generated points.
TEST_F(EmpireIncomeTest, GeneratedPointsAddToTheTotalsButNeverLiftTheFloor) {
    colony(planet(), kUs, {kGenerator, kLab, kSpaceport});
    vehicle(kUs, design(kShipHull, {DesignEntry{kBeacon, -1}}), kField);
    vehicle(kUs, design(kShipHull, {DesignEntry{kBeacon, -1}}), kField).status = kVehicleMothballed;
    asteroids(kField, 0, 100);
    miner(kUs, kField);

    EmpireIncome const income = incomeOf(kUs);
    EXPECT_EQ(income.generated, (Resources{0, 50, 0}));
    EXPECT_EQ(income.remote_mining, (Resources{0, 50, 0}));
    // No colony delivers any resource: the floor holds in all three.
    EXPECT_EQ(income.floor, (Resources{200, 200, 200}));
    EXPECT_EQ(income.totals.delivered, (Resources{200, 300, 200}));
    EXPECT_EQ(income.totals.research, 300 + 30);
    EXPECT_EQ(income.totals.intelligence, 100 + 7);
    EXPECT_EQ(income.research, 330);
    EXPECT_EQ(income.computer_bonus, Resources{});
    EXPECT_EQ(income.tariffs_out, Resources{});
}

// The farm is cut down to a yield of 1 to show that the floor is no top-up: one unit delivered is
// enough to lose it, and organics stay at 1 instead of rising to 200.
TEST_F(EmpireIncomeTest, TheFloorIsForResourcesTheColoniesDeliverNoneOf) {
    useRules([](ruleset::Ruleset& ruleset) {
        ruleset.facilities[kFarm].abilities = {testing::ability("Resource Generation - Organics", "1")};
        ruleset.settings.set("Minimum Empire Radioactives Generation", "7");
    });
    colony(planet(), kUs, {kFarm, kSpaceport});
    EmpireIncome const income = incomeOf(kUs);
    EXPECT_EQ(income.production.delivered, (Resources{0, 1, 0}));
    EXPECT_EQ(income.floor, (Resources{200, 0, 7}));
    EXPECT_EQ(rules->empireGrossIncome(state, kUs).delivered, (Resources{200, 1, 7}));

    // A dead empire gets no floor, and its gross income is empty, just like that of an id no
    // empire has.
    state.empires[0].alive = 0;
    EXPECT_EQ(incomeOf(kUs).floor, Resources{});
    EXPECT_EQ(rules->empireGrossIncome(state, kUs), EmpireProduction{});
    EXPECT_EQ(rules->empireGrossIncome(state, EmpireId{9}), EmpireProduction{});
}

// The mine could take more than the 500 left, so the depletion and the delivered amount both stop
// at 500.
TEST_F(EmpireIncomeTest, FiniteGamesListWhatColoniesTakeFromTheirPlanets) {
    state.options.finite_resources = true;
    ObjectId const where = planet();
    object(where).minerals = 500;
    colony(where, kUs, {kMine, kSpaceport});
    EmpireIncome const income = incomeOf(kUs);
    ASSERT_EQ(income.depletions.size(), 1U);
    EXPECT_EQ(income.depletions[0], (Depletion{where, Resources{500, 0, 0}}));
    EXPECT_EQ(income.production.delivered.minerals, 500);
}

// The factor rises 1, 2, 3, 5 for options 0 to 3. Values outside that range are held at its ends,
// so -2 gives 1 and 9 gives 5. A human empire stays at 1 whatever the option; a neutral one is
// treated like a computer.
TEST_F(EmpireIncomeTest, TheComputerMultiplierFollowsTheBonusOption) {
    struct Case {
        std::uint8_t kind;
        std::int32_t bonus;
        std::int64_t multiplier;
    };
    for (Case const& c : {
             Case{kEmpireHuman, 3, 1},
             Case{kEmpireComputer, -2, 1},
             Case{kEmpireComputer, 0, 1},
             Case{kEmpireComputer, 1, 2},
             Case{kEmpireComputer, 2, 3},
             Case{kEmpireComputer, 3, 5},
             Case{kEmpireComputer, 9, 5},
             Case{kEmpireNeutral, 2, 3},
         }) {
        state.empires[1].kind = c.kind;
        state.options.ai_bonus = c.bonus;
        EXPECT_EQ(state.computerBonusFactor(kEnemy), c.multiplier) << int{c.kind} << " " << c.bonus;
    }
    // Ids without a bonus give 1, not 0, so a caller can multiply by the result without a check.
    EXPECT_EQ(state.computerBonusFactor(EmpireId::none()), 1);
    EXPECT_EQ(state.computerBonusFactor(EmpireId{3}), 1);
}

TEST_F(EmpireIncomeTest, AComputerEmpireGetsItsBonusOnTopOfItsTotals) {
    colony(planet(), kUs, {kLab, kFarm, kSpaceport});
    // Option 7 lies past the top step and must give the same factor 5 as option 3.
    for (std::int32_t const bonus : {3, 7}) {
        makeComputer(kUs, bonus);
        EmpireIncome const income = incomeOf(kUs);
        EXPECT_EQ(income.research, 5 * 300);
        EXPECT_EQ(income.intelligence, 5 * 100);
        // For resources the bonus is kept apart and holds only the extra: factor 5 adds 4 x 800
        // organics to the 800 in the totals. Research and intelligence are multiplied in place.
        EXPECT_EQ(income.computer_bonus, (Resources{4 * 200, 4 * 800, 4 * 200}));
        // The totals stay the gross income without the bonus.
        EXPECT_EQ(income.totals.delivered, (Resources{200, 800, 200}));
        EXPECT_EQ(income.totals.research, 300);
    }
}

TEST_F(EmpireIncomeTest, ASubjectPaysTariffsOnlyOutOfWhatItHas) {
    // Without the mineral floor this colony leaves minerals at 0, which gives the test a resource
    // the master asks for in vain.
    useRules([](ruleset::Ruleset& ruleset) { ruleset.settings.set("Minimum Empire Minerals Generation", "0"); });
    colony(planet(), kUs, {kLab, kFarm, kSpaceport});
    // Asks a fixed amount of everything, more than some totals hold.
    std::vector<IncomeFigures> asked;
    // The rule notes the totals it is given, so the test can tell both whether it was asked and
    // with which figures.
    TributeRule const greedy = [&](Rules const&, GameState const&, EmpireId, IncomeFigures const& totals) {
        asked.push_back(totals);
        return IncomeFigures{Resources{300, 300, -5}, 1000, 40};
    };

    EXPECT_EQ(incomeWithTribute(*rules, state, kUs, greedy).tariffs_out, Resources{});
    EXPECT_TRUE(asked.empty()) << "no master, nothing to ask";

    subjugate(kUs, kEnemy);
    EmpireIncome income = incomeWithTribute(*rules, state, kUs, greedy);
    ASSERT_EQ(asked.size(), 1U);
    // The rule sees the totals with the floor included: the 200 radioactives come from there.
    EXPECT_EQ(asked[0], (IncomeFigures{Resources{0, 800, 200}, 300, 100}));
    // No minerals, so no mineral tariff; a negative tariff is none.
    EXPECT_EQ(income.tariffs_out, (Resources{0, 300, 0}));
    // Of 300 research 1,000 is asked, so all of it goes and nothing turns negative; intelligence
    // keeps 100 - 40 = 60.
    EXPECT_EQ(income.research, 0);
    EXPECT_EQ(income.intelligence, 60);

    makeComputer(kUs, 1);  // twice the rest, and the rest once more as bonus
    income = incomeWithTribute(*rules, state, kUs, greedy);
    // The bonus is worked out after the tariff: organics 800 - 300 = 500, and radioactives the
    // full 200, since the negative demand took nothing.
    EXPECT_EQ(income.computer_bonus, (Resources{0, 500, 200}));
    EXPECT_EQ(income.intelligence, 120);

    // The real rule takes a subject's 40 percent.
    EXPECT_EQ(incomeOf(kUs).tariffs_out, (Resources{0, 320, 80}));

    // The treaty and the mark of mastery stay in place, so only the master's death can end the
    // tariff. The record is emptied first, as it still holds the earlier calls.
    state.empires[1].alive = 0;
    asked.clear();
    EXPECT_EQ(incomeWithTribute(*rules, state, kUs, greedy).tariffs_out, Resources{});
    EXPECT_TRUE(asked.empty()) << "a dead master takes nothing";
}

}  // namespace
}  // namespace vastrel::game
