// Construction rates, item costs, builder status, blocked and repeatable
// items.

#include "construction_fixture.h"

#include <limits>

namespace vastrel::game::testing {
namespace {

using ConstructionRates = ConstructionFixture;

// Anger 90 is the first value that counts as rioting. The rate drops to nothing there and the
// status names the reason, while at 89 the yard still gives its full 500 and 300.
TEST_F(ConstructionRates, ColonyBuildsBelowAngerNinety) {
    ObjectId const home = medium();
    Colony& yard = colony(home, kUs, {kYard});
    for (auto const& [anger, rate, status] : {std::tuple{89, Resources{500, 300, 0}, ""},
                                              std::tuple{90, Resources{}, "rioting"}}) {
        yard.anger = anger;
        EXPECT_EQ(rules->constructionRate(state, kUs, at(home)), rate) << anger;
        EXPECT_EQ(builderStatus(*rules, state, at(home)), status) << anger;
    }
}

TEST_F(ConstructionRates, YardModifiersAtMinusOneHundredStopTheYard) {
    ObjectId const home = medium();
    colony(home, kUs, {kYard});
    // The trait's 10 and the aptitude's distance from 100 are added. Aptitude 100 gives 110
    // percent, or 550 and 330. Aptitude -9 gives -109 + 10 = -99, which leaves 1 percent, or 5 and
    // 3. Aptitude -10 lands on -100 and stops the yard, and anything lower is held at zero instead
    // of going negative.
    race(kUs).traits = {kPlanetaryYardTrait};  // +10
    struct Case {
        std::int32_t aptitude;
        Resources rate;
    };
    for (Case const& c : {Case{100, {550, 330, 0}}, Case{-10, {0, 0, 0}}, Case{-9, {5, 3, 0}}, Case{-50, {0, 0, 0}}}) {
        setConstruction(kUs, c.aptitude);
        EXPECT_EQ(rules->constructionRate(state, kUs, at(home)), c.rate) << c.aptitude;
    }
}

TEST_F(ConstructionRates, ColonyWithoutYardUsesBaseRatesAndPopulationOnly) {
    // Without a yard the empire's base rates apply, scaled by the population row: organics 1,000
    // at 60 percent is 600. The two rates not set here come out as 2,000 at 60 percent, or 1,200.
    useRules([](ruleset::Ruleset& ruleset) {
        ruleset.settings.set("Number Of Population Modifiers", "1");
        ruleset.settings.set("Pop Modifier 1 Population Amount", "1000000");
        ruleset.settings.set("Pop Modifier 1 SY Rate Modifier Percent", "60");
        ruleset.settings.set("Empire Base Planet Organic Usage Rate", "1000");
    });
    ObjectId const home = medium();
    colony(home, kUs, {kFarm});
    setConstruction(kUs, 300);  // not applied without a yard
    // Like the aptitude, the trait belongs to yards and leaves the base rates alone.
    race(kUs).traits = {kPlanetaryYardTrait};
    EXPECT_EQ(rules->constructionRate(state, kUs, at(home)), (Resources{1200, 600, 1200}));
}

TEST_F(ConstructionRates, ColonyThatCannotBuildRatesZero) {
    ObjectId const empty = medium();
    // The yard is present but nobody lives there, so the rate is zero and the status gives the
    // missing population as the cause.
    colony(empty, kUs, {kYard}, 0);
    ObjectId const theirs = medium(kAway);
    colony(theirs, kEnemy, {kYard});
    EXPECT_EQ(rules->constructionRate(state, kUs, at(empty)), Resources{});
    EXPECT_EQ(builderStatus(*rules, state, at(empty)), "no population");
    // Asking on behalf of an empire that does not own the colony gives zero, even though the yard
    // itself could build.
    EXPECT_EQ(rules->constructionRate(state, kUs, at(theirs)), Resources{});
    // An empire number beyond the list is answered with zero as well.
    EXPECT_EQ(rules->constructionRate(state, EmpireId{7}, at(empty)), Resources{});
    // A planet without a colony has no builder, and the status says so instead of failing.
    EXPECT_EQ(builderStatus(*rules, state, at(medium(kAway, Sector{1, 1}))), "gone");
}

TEST_F(ConstructionRates, EmergencyBeatsSlowAndComputerBonusApplies) {
    ObjectId const home = medium();
    Colony& yard = colony(home, kUs, {kYard});
    // A slowed queue works at 25 percent: 500 becomes 125 and 300 becomes 75.
    yard.queue.slow_turns = 3;
    EXPECT_EQ(rules->constructionRate(state, kUs, at(home)), (Resources{125, 75, 0}));
    // Emergency work runs at 150 percent of the normal rate. The slow turns are still set but have
    // no effect, otherwise the result would be below 750.
    yard.queue.emergency = 1;
    EXPECT_EQ(rules->constructionRate(state, kUs, at(home)), (Resources{750, 450, 0}));
    // A fresh queue clears both states, so that the loop below measures the computer bonus alone.
    yard.queue = ConstructionQueue{};
    state.empires[0].kind = kEmpireComputer;
    // The bonus steps are 100, 150, 200 and 300 percent of the yard's 500 minerals. A value past
    // the last step, such as 9, counts as 3.
    for (auto const& [bonus, minerals] : {std::pair{0, 500}, std::pair{1, 750}, std::pair{2, 1000}, std::pair{3, 1500},
                                          std::pair{9, 1500}}) {
        state.options.ai_bonus = bonus;
        EXPECT_EQ(rules->constructionRate(state, kUs, at(home)).minerals, minerals) << bonus;
    }
}

TEST_F(ConstructionRates, VehicleYardsByStateAndRace) {
    // One yard pod supplies everything the ship can build with, so whatever disables the pod ends
    // its rate.
    Vehicle& ship = yardShip();
    QueueTarget const target = on(ship);
    EXPECT_EQ(rules->constructionRate(state, kUs, target), (Resources{1000, 0, 200}));
    EXPECT_EQ(builderStatus(*rules, state, target), "");

    ship.status = kVehicleCloaked;  // still builds, but says why it may not
    EXPECT_EQ(rules->constructionRate(state, kUs, target), (Resources{1000, 0, 200}));
    EXPECT_EQ(builderStatus(*rules, state, target), "cloaked");

    // A mothballed ship counts as having no yard at all, whereas a cloaked one keeps its rate.
    ship.status = kVehicleMothballed;
    EXPECT_EQ(rules->constructionRate(state, kUs, target), Resources{});
    EXPECT_EQ(builderStatus(*rules, state, target), "no yard");

    ship.status = kVehicleNormal;
    setConstruction(kUs, 150);  // not held: 150 percent
    EXPECT_EQ(rules->constructionRate(state, kUs, target), (Resources{1500, 0, 300}));
    setConstruction(kUs, -20);  // a factor below zero ends at zero
    EXPECT_EQ(rules->constructionRate(state, kUs, target), Resources{});

    setConstruction(kUs, 100);
    // Damage of 10 equals the pod's structure, so the only yard on board is destroyed.
    ship.component_damage = {10};
    EXPECT_EQ(rules->constructionRate(state, kUs, target), Resources{});
    EXPECT_EQ(builderStatus(*rules, state, target), "no yard");
    EXPECT_EQ(rules->constructionRate(state, kEnemy, target), Resources{});
    // A vehicle id that does not exist gets the same answer as a planet without a colony.
    EXPECT_EQ(builderStatus(*rules, state, QueueTarget{ObjectId::none(), VehicleId{99}}), "gone");
}

// Counts below 1 are charged as one for vehicles and facilities, but as nothing for upgrades,
// where 0 means there is nothing to upgrade. Designs and facilities that do not exist cost
// nothing.
TEST_F(ConstructionRates, CostsByKindAndCountNeverWrap) {
    std::int32_t const ship = design(kFreighterHull);  // (1,000, 0, 500)
    constexpr std::int32_t kHuge = std::numeric_limits<std::int32_t>::max();
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    struct Case {
        QueueItem item;
        Resources cost;
    };
    // An upgrade costs half the new facility: Yard II at 2,000 gives 1,000 each, or 3,000 for
    // three. Three vaults would come to 12e18, beyond the 64-bit limit of about 9.2e18, so the
    // cost stays at that limit. The largest count of ships still fits and must come out exact.
    for (Case const& c : {
             Case{vehicleItem(ship, 0), {1000, 0, 500}},
             Case{vehicleItem(ship, 1), {1000, 0, 500}},
             Case{vehicleItem(ship, 3), {3000, 0, 1500}},
             Case{vehicleItem(-1), {}},
             Case{vehicleItem(77), {}},
             Case{facilityItem(kYard, -4), {1000, 200, 100}},
             Case{facilityItem(kYard, 3), {3000, 600, 300}},
             Case{facilityItem(99, 3), {}},
             Case{upgradeItem(kYardII, 0), {}},
             Case{upgradeItem(kYardII, -2), {}},
             Case{upgradeItem(kYardII, 3), {3000, 0, 0}},
             Case{facilityItem(kVault, 3), {kMax, 0, 0}},
             Case{facilityItem(kVault, kHuge), {kMax, 0, 0}},
             Case{upgradeItem(kVault, kHuge), {kMax, 0, 0}},
             Case{vehicleItem(ship, kHuge), {1000LL * kHuge, 0, 500LL * kHuge}},
         }) {
        EXPECT_EQ(rules->queueItemCost(state, c.item), c.cost) << int{c.item.kind} << " " << c.item.count;
    }
    QueueItem odd = facilityItem(kYard);
    // An item kind the rules do not know costs nothing, although its facility number is valid.
    odd.kind = 9;
    EXPECT_EQ(rules->queueItemCost(state, odd), Resources{});
}

TEST_F(ConstructionRates, UpgradesCountLowerFacilitiesOfTheFamily) {
    // Two first-level yards lie below Yard II. The existing Yard II is not lower than itself, and
    // the farm belongs to another family.
    Colony& built = colony(medium(), kUs, {kYard, kFarm, kYard, kYardII});
    EXPECT_EQ(rules->lowerFacilityCount(built, kYardII), 2);
    EXPECT_EQ(rules->lowerFacilityCount(built, kYard), 0);
    // A facility number outside the data set counts as having nothing below it.
    EXPECT_EQ(rules->lowerFacilityCount(built, 500), 0);
    // The item takes its count from the lower facilities found, here 2, and carries -1 in the
    // design field because it builds no vehicle.
    EXPECT_EQ(makeUpgradeItem(*rules, built, kYardII), (QueueItem{kQueueItemUpgrade, -1, kYardII, 2, {}}));
}

TEST_F(ConstructionRates, CloakedColonyBuildsNoShipsButTheRest) {
    ObjectId const home = medium();
    Colony& yard = colony(home, kUs, {kYard});
    // Cloaking stops ships and bases. Fighters, facilities and upgrades go on.
    yard.cloaked = 1;
    std::int32_t const ship = design(kShipHull);
    std::int32_t const base = design(kBaseHull);
    std::int32_t const fighters = design(kFighterHull);
    EXPECT_TRUE(rules->itemBlocked(state, at(home), vehicleItem(ship)));
    EXPECT_TRUE(rules->itemBlocked(state, at(home), vehicleItem(base)));
    EXPECT_FALSE(rules->itemBlocked(state, at(home), vehicleItem(fighters)));
    // An item whose design does not exist is not blocked here, and neither is an upgrade to a
    // facility that does not exist.
    EXPECT_FALSE(rules->itemBlocked(state, at(home), vehicleItem(-1)));
    EXPECT_FALSE(rules->itemBlocked(state, at(home), facilityItem(kFarm)));
    EXPECT_FALSE(rules->itemBlocked(state, at(home), upgradeItem(kYardII, 1)));
    EXPECT_TRUE(rules->itemBlocked(state, at(home), upgradeItem(kYard, 1)));  // nothing lower
    EXPECT_FALSE(rules->itemBlocked(state, at(home), upgradeItem(500, 1)));
    yard.cloaked = 0;
    EXPECT_FALSE(rules->itemBlocked(state, at(home), vehicleItem(ship)));
    // The same upgrade with nothing lower was blocked under the cloak, so that check applies only
    // while the colony is cloaked.
    EXPECT_FALSE(rules->itemBlocked(state, at(home), upgradeItem(kYard, 1)));

    Vehicle& builder = yardShip();
    EXPECT_FALSE(rules->itemBlocked(state, on(builder), vehicleItem(ship)));
    // A ship in space has nowhere to put a facility, so these items are blocked whatever its
    // state.
    EXPECT_TRUE(rules->itemBlocked(state, on(builder), facilityItem(kFarm)));
    // For a builder that does not exist nothing is reported as blocked. Callers learn about it
    // from the status "gone".
    EXPECT_FALSE(rules->itemBlocked(state, QueueTarget{ObjectId::none(), VehicleId{99}}, facilityItem(kFarm)));
}

TEST_F(ConstructionRates, RepeatsNeverASecondYard) {
    ObjectId const withYard = medium();
    colony(withYard, kUs, {kYard});
    ObjectId const without = medium(kAway);
    colony(without, kUs, {kFarm});
    EXPECT_FALSE(rules->canRepeatItem(state, kUs, withYard, facilityItem(kYard)));
    // Yard II is refused too, although only the first yard is built, because what counts is having
    // a yard of any level.
    EXPECT_FALSE(rules->canRepeatItem(state, kUs, withYard, facilityItem(kYardII)));
    EXPECT_TRUE(rules->canRepeatItem(state, kUs, withYard, facilityItem(kFarm)));
    EXPECT_TRUE(rules->canRepeatItem(state, kUs, without, facilityItem(kYard)));
    // An upgrade is not repeated, even at a colony where a new yard would be.
    EXPECT_FALSE(rules->canRepeatItem(state, kUs, without, upgradeItem(kYardII, 1)));
    EXPECT_TRUE(rules->canRepeatItem(state, kUs, without, vehicleItem(design(kShipHull))));
    EXPECT_FALSE(rules->canRepeatItem(state, kUs, without, vehicleItem(42)));
    // A full colony repeats no facility.
    state.colonies[static_cast<std::size_t>(without.value)]->facilities.assign(10, kFarm);
    EXPECT_FALSE(rules->canRepeatItem(state, kUs, without, facilityItem(kFarm)));
}

TEST_F(ConstructionRates, QueueOfNamesColonyOrVehicle) {
    ObjectId const home = medium();
    Colony& built = colony(home, kUs, {kYard});
    Vehicle& ship = yardShip();
    // Comparing addresses shows that queueOf hands out the real queue of the colony or vehicle and
    // not a copy, so changes made through it take effect.
    EXPECT_EQ(state.queueOf(at(home)), &built.queue);
    EXPECT_EQ(state.queueOf(on(ship)), &ship.queue);
    EXPECT_EQ(state.queueOf(at(medium(kAway))), nullptr);
    EXPECT_EQ(state.queueOf(QueueTarget{ObjectId::none(), VehicleId{99}}), nullptr);
    // An object id beyond the list gives null just as a planet without a colony does.
    EXPECT_EQ(state.queueOf(at(ObjectId{999})), nullptr);
}

}  // namespace
}  // namespace vastrel::game::testing
