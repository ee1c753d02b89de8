/*
 * Checks the figures the computer players judge the galaxy by: routes, territory, strengths,
 * planet values, upkeep and the order of fleets and colonies. The fixture tests build tiny
 * galaxies by hand and compare with numbers that can be worked out on paper. The sample tests
 * build seeded states and compare a fast or remembering path with a plain calculation made afresh,
 * often while the state changes between the two asks. Shared figures are reached through
 * SharedWeaponDamages::current while a SharedWeaponDamages object is open. Counters checked at the
 * end of many sample tests make sure that the comparisons met enough cases that matter.
 */
#include "../measures_fixture.h"

#include "game/abilities/ability_totals.h"
#include "game/ai/planning/ai_context.h"
#include "game/ai/planning/ai_economy.h"
#include "game/ai/situation/measures.h"
#include "game/numbers/random.h"
#include "game/numbers/saturating.h"
#include "game/queries/system_vehicles.h"
#include "game/queries/vehicle_queries.h"
#include "game/support/sample_states.h"
#include "ruleset/load.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <filesystem>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>

namespace vastrel::game::testing {
namespace {

using ai::kNoRoute;

class Measures : public MeasuresFixture {};

// The answer has one entry for each system, holding the jumps needed to get there from the start.
// From 3 the way is 3 to 0, 0 to 1, 1 to 2, which gives 1, 2 and 3 jumps, with 0 for system 3
// itself.
TEST_F(Measures, JumpsFollowWarpPointsOneWay) {
    systems(5);
    warp(0, 1);
    warp(1, 2);
    warp(2, 1);
    warp(3, 0);  // leads into 0, not out of it
    EXPECT_EQ(ai::warpJumpsFrom(state, 0), (std::vector<std::int32_t>{0, 1, 2, kNoRoute, kNoRoute}));
    EXPECT_EQ(ai::warpJumpsFrom(state, 3), (std::vector<std::int32_t>{1, 2, 3, 0, kNoRoute}));
    EXPECT_EQ(ai::warpJumpsFrom(state, 4), (std::vector<std::int32_t>{kNoRoute, kNoRoute, kNoRoute, kNoRoute, 0}));
    std::vector<std::int32_t> const nowhere(5, kNoRoute);
    // A start outside the galaxy still gets a list of full length, so callers can index it by
    // system; no entry is 0, because no system is the start.
    EXPECT_EQ(ai::warpJumpsFrom(state, -1), nowhere);
    EXPECT_EQ(ai::warpJumpsFrom(state, 5), nowhere);
}

// With four systems the valid ids are 0 to 3, so 7 and -1 drop out, and the repeated 3 is kept
// once.
TEST_F(Measures, ClaimsAreSortedWithinTheGalaxyWithoutRepeats) {
    systems(4);
    us().claimed_systems = {SystemId{3}, SystemId{1}, SystemId{7}, SystemId{3}, SystemId{-1}};
    EXPECT_EQ(ai::claimedSystemsOf(state, kUs), (std::vector<SystemId>{SystemId{1}, SystemId{3}}));
}

TEST_F(Measures, TerritoryIsColoniesAndTheirNeighboursSaveComputerHomes) {
    systems(6);
    warp(0, 1);
    warp(0, 2);
    warp(0, 3);
    warp(0, 4);
    warp(5, 0);  // one way into our system: not a neighbour
    colony(planet(kHome), kUs);
    state.empires[1].home_system = SystemId{1};  // a living computer empire's home
    state.empires[2].kind = kEmpireHuman;
    state.empires[2].home_system = SystemId{2};  // a human's home stays in
    // System 3 is a neighbour by warp like 1, 2 and 4, so this entry alone keeps it out of the
    // territory expected below.
    us().ai_memory.systems_to_leave = {3};
    EXPECT_EQ(ai::territoryOf(state, kUs), (std::vector<SystemId>{SystemId{0}, SystemId{2}, SystemId{4}}));

    // A dead computer empire's home is no obstacle.
    state.empires[1].alive = 0;
    // System 1 comes back because its empire is dead, while system 3 stays out: the list of
    // systems to leave does not depend on any empire's life.
    EXPECT_EQ(ai::territoryOf(state, kUs),
              (std::vector<SystemId>{SystemId{0}, SystemId{1}, SystemId{2}, SystemId{4}}));

    // A computer empire's home held by our own colony stays ours.
    state.empires[1].alive = 1;
    colony(planet(SystemId{1}), kUs);
    // Membership alone is checked here. The empire of system 1 lives again, so without our colony
    // there the system would be left out, as in the first expectation.
    auto const both = ai::territoryOf(state, kUs);
    EXPECT_NE(std::ranges::find(both, SystemId{1}), both.end());
}

TEST_F(Measures, NeutralTerritoryIsOnlyItsColonies) {
    systems(3);
    // This link makes system 1 a neighbour, which an ordinary empire would count as territory. Its
    // absence from both results shows that a neutral empire takes in no neighbours.
    warp(0, 1);
    warp(2, 0);
    colony(planet(kHome), kUs);
    colony(planet(SystemId{2}), kUs);
    us().kind = kEmpireNeutral;
    EXPECT_EQ(ai::territoryOf(state, kUs), (std::vector<SystemId>{SystemId{0}, SystemId{2}}));
    // The kind goes back to human so that the neutral flag set next is the one thing left that can
    // make the empire neutral. Either mark is enough by itself.
    us().kind = kEmpireHuman;
    us().neutral = 1;
    EXPECT_EQ(ai::territoryOf(state, kUs), (std::vector<SystemId>{SystemId{0}, SystemId{2}}));
}

// The sources are added from the weakest to the strongest, and each new one must override the
// last: nothing gives no home, the first colony gives 0, a homeworld in the other system gives 1,
// and the empire's own home_system gives 0 again.
TEST_F(Measures, TerritoryHomeFallsBackToHomeworldThenFirstColony) {
    Empire& them = state.empires[1];
    EXPECT_EQ(ai::territoryHomeOf(state, them), std::nullopt);
    colony(planet(kHome), kEnemy);
    EXPECT_EQ(ai::territoryHomeOf(state, them), 0);
    colony(planet(kAway), kEnemy).homeworld = 1;
    EXPECT_EQ(ai::territoryHomeOf(state, them), 1);
    them.home_system = kHome;
    EXPECT_EQ(ai::territoryHomeOf(state, them), 0);
}

TEST_F(Measures, AColonyOutsideTheGalaxyPlacesNoHome) {
    systems(3);
    warp(0, 1);
    warp(0, 2);
    colony(planet(kHome), kUs);
    Empire& them = state.empires[1];
    ObjectId const first = planet(SystemId{1});
    ObjectId const second = planet(SystemId{2});
    colony(first, kEnemy);
    // The reference is kept through the whole loop, so no colony may be added after this point.
    Colony& later = colony(second, kEnemy);
    // This is the territory when the other empire has no home that can be placed: neither of our
    // neighbours is then left out, although that empire has colonies in or near them.
    std::vector<SystemId> const ours = {SystemId{0}, SystemId{1}, SystemId{2}};
    // Three systems make 0 to 2 valid, so 3 is the first id past the end; 99 lies far beyond it
    // and -5 below the range.
    for (SystemId const outside : {SystemId{3}, SystemId{99}, SystemId{-5}}) {
        SCOPED_TRACE(outside.value);
        // The first colony, no homeworld: the later one inside is no fallback.
        object(first).system = outside;
        later.homeworld = 0;
        EXPECT_EQ(ai::territoryHomeOf(state, them), std::nullopt);
        EXPECT_EQ(ai::territoryOf(state, kUs), ours);
        // The homeworld: the first colony inside is no fallback either.
        object(first).system = SystemId{1};
        object(second).system = outside;
        later.homeworld = 1;
        EXPECT_EQ(ai::territoryHomeOf(state, them), std::nullopt);
        EXPECT_EQ(ai::territoryOf(state, kUs), ours);
        // Both planets are inside the galaxy again, so the next pass starts from the same
        // positions as the first.
        object(second).system = SystemId{2};
    }
    // Inside the galaxy the homeworld places the home, and our neighbour
    // there is left out.
    EXPECT_EQ(ai::territoryHomeOf(state, them), 2);
    // The last pass left the homeworld mark set, so system 2 is their home and drops out. System 1
    // stays although they hold a colony there, because a colony alone does not close a system to
    // us.
    EXPECT_EQ(ai::territoryOf(state, kUs), (std::vector<SystemId>{SystemId{0}, SystemId{1}}));
}

// Being unmet counts as hostile just for another empire that exists in the game; ourselves, no
// empire and an id that names none are not hostile.
TEST_F(Measures, HostileTowardTheUnmetAndTreatiesUpToNone) {
    Empire& self = us();
    EXPECT_TRUE(self.regardsAsHostile(kEnemy));  // never met
    EXPECT_FALSE(self.regardsAsHostile(kUs));
    EXPECT_FALSE(self.regardsAsHostile(EmpireId::none()));
    EXPECT_FALSE(self.regardsAsHostile(EmpireId{9}));
    struct Case {
        Treaty treaty;
        bool hostile;
    };
    // The boundary lies between None and NonAggression: having met without a treaty is still
    // hostile.
    for (Case const c : {Case{Treaty::War, true}, Case{Treaty::NonIntercourse, true}, Case{Treaty::None, true},
                         Case{Treaty::NonAggression, false}}) {
        // The reference self looks into the state, so it sees the treaty that each pass puts in
        // place of the last.
        meet(kUs, kEnemy, c.treaty);
        EXPECT_EQ(self.regardsAsHostile(kEnemy), c.hostile) << static_cast<int>(c.treaty);
    }
}

TEST_F(Measures, VehicleStrengthCountsWeaponsBoardingAndShields) {
    struct Case {
        char const* what;
        std::vector<std::int32_t> components;
        std::int64_t strength;
    };
    // Attack counts 10 a point and shields 5 a point. The laser's best damage of 60 gives 600, the
    // shield's 30 points give 150 and boarding of 25 gives 250. Two shields alone give 0, because
    // shields count only beside some attack.
    std::vector<Case> const cases = {
        {"shields alone", {kShield, kShield}, 0},
        {"laser at its best range", {kLaser}, 600},
        {"laser and shield", {kLaser, kShield}, 600 + 150},
        {"boarding and shield", {kBoarding, kShield}, 250 + 150},
        {"nothing", {}, 0},
    };
    for (Case const& c : cases) {
        // The vehicle is measured before the next pass adds another one, so the reference is not
        // used after the list of vehicles may have moved.
        Vehicle const& ship = vehicle(kUs, design(kShipHull, entries(c.components)), Location{kHome, {}});
        EXPECT_EQ(ai::vehicleStrength(*rules, state, ship), c.strength) << c.what;
    }
}

TEST_F(Measures, BrokenWeaponsDoNotCount) {
    Vehicle& ship = vehicle(kUs, design(kShipHull, entries({kLaser, kLaser})), Location{kHome, {}});
    // The damage list runs beside the design's entries: 10 breaks the first laser and 0 leaves the
    // second whole, so one laser's 60 points remain and give 600.
    ship.component_damage = {10, 0};
    EXPECT_EQ(ai::vehicleStrength(*rules, state, ship), 600);
}

TEST_F(Measures, UnitGroupsCountTenAUnit) {
    Vehicle& fighters = vehicle(kUs, design(kFighterHull, entries({kHeavyGun})), Location{kHome, {}});
    // The group's count scales the figure, 7 times 10 being 70, and an empty group is worth 0.
    fighters.count = 7;
    EXPECT_EQ(ai::vehicleStrength(*rules, state, fighters), 70);
    fighters.count = 0;
    EXPECT_EQ(ai::vehicleStrength(*rules, state, fighters), 0);
}

// Played-looking states with many designs.
SampleSizes manyVehicles() {
    SampleSizes sizes;
    sizes.systems = 30;
    sizes.empires = 6;
    sizes.vehicles = 600;
    return sizes;
}

// What one pass remembers gives every vehicle the strength it has without
// it, over played-looking states with many designs.
TEST(MeasuresOverSamples, RememberedWeaponDamagesChangeNoStrength) {
    std::shared_ptr<Rules const> const rules = sampleStateRules();
    SampleSizes const sizes = manyVehicles();
    for (std::uint64_t const seed : {7U, 1901U, 424242U}) {
        SCOPED_TRACE(seed);
        GameState state = buildTurnSample(*rules, sizes, seed);
        // Some vehicles damaged, some mothballed: their strength is their own,
        // not their design's.
        for (std::size_t i = 0; i < state.vehicles.size(); i += 3) {
            Vehicle& vehicle = state.vehicles[i];
            if (i % 2 == 0) {
                vehicle.component_damage.assign(1, std::numeric_limits<std::int32_t>::max());
            } else {
                vehicle.status = kVehicleMothballed;
            }
        }
        // Created after the wear and used for one pass over a state that no longer changes. Many
        // vehicles share it, so a figure wrongly remembered for a design would show up on a
        // vehicle whose parts or status differ.
        ai::WeaponDamages damages(*rules);
        std::size_t armed = 0;
        for (Vehicle const& vehicle : state.vehicles) {
            std::int64_t const plain = ai::vehicleStrength(*rules, state, vehicle);
            ASSERT_EQ(ai::vehicleStrength(damages, state, vehicle), plain) << "vehicle " << vehicle.id.value;
            armed += plain > 0 ? 1 : 0;
        }
        // Without this the test would also pass on a state where every strength is 0.
        EXPECT_GT(armed, 0U) << "the states hold armed vehicles";
    }
}

// A played-looking state with about one vehicle in seven mothballed and
// about a third of the parts of half the others broken: their working
// abilities are not their designs'.
GameState wornSample(Rules const& rules, SampleSizes const& sizes, std::uint64_t seed) {
    GameState state = buildTurnSample(rules, sizes, seed);
    // Mixing the seed with a constant gives the wear another sequence than the plain seed would,
    // while the same seed still gives the same worn state each time.
    RandomState random = RandomState::fromSeed(seed ^ 0xB0A2DULL);
    for (Vehicle& vehicle : state.vehicles) {
        if (random.below(7) == 0) vehicle.status = kVehicleMothballed;
        // The design id indexes the list directly below, so a vehicle whose id is outside it keeps
        // the damage it has.
        if (vehicle.design < 0 || static_cast<std::size_t>(vehicle.design) >= state.designs.size()) continue;
        std::size_t const entries = state.designs[static_cast<std::size_t>(vehicle.design)].entries.size();
        if (random.below(2) == 0) continue;
        // The list is made exactly as long as the design's entries, with 0 for a whole part; the
        // largest value then breaks a part however tough it is.
        vehicle.component_damage.assign(entries, 0);
        for (std::int32_t& damage : vehicle.component_damage)
            if (random.below(3) == 0) damage = std::numeric_limits<std::int32_t>::max();
    }
    return state;
}

// A ship's or base's strength is what its weapons and whole ability list
// give (boarding added to the weapons, shields counted only for what can
// fight), over played-looking states with parts broken and ships mothballed.
TEST(MeasuresOverSamples, StrengthAsTheWholeAbilityListSays) {
    std::shared_ptr<Rules const> const rules = sampleStateRules();
    SampleSizes const sizes = manyVehicles();
    constexpr std::int64_t kPerPoint = 10;
    constexpr std::int64_t kPerShieldPoint = 5;
    std::size_t armed = 0;
    std::size_t boarding = 0;
    for (std::uint64_t const seed : {12U, 2029U, 646464U}) {
        SCOPED_TRACE(seed);
        GameState const state = wornSample(*rules, sizes, seed);
        for (Vehicle const& vehicle : state.vehicles) {
            // Units and carriers with units aboard are measured by more than their own parts,
            // namely by count and by the fighters they carry. The plain sum below doesn't model
            // that, so they are passed over.
            if (isUnit(rules->vehicleType(state, vehicle)) || !vehicle.cargo.units.empty()) continue;
            std::int64_t weapons = 0;
            if (vehicle.design >= 0 && static_cast<std::size_t>(vehicle.design) < state.designs.size()) {
                Design const& design = state.designs[static_cast<std::size_t>(vehicle.design)];
                for (std::size_t entry = 0; entry < design.entries.size(); ++entry) {
                    // A negative id turns into a huge unsigned one here, -1 into 4,294,967,295, so
                    // the result means something only together with the sign check in the
                    // condition below.
                    Component const* const component =
                        rules->component(static_cast<std::uint32_t>(design.entries[entry].component));
                    if (design.entries[entry].component >= 0 && component != nullptr &&
                        component->weapon.type != WeaponType::None && rules->componentWorks(state, vehicle, entry))
                        weapons = saturatingAdd(weapons, ai::bestWeaponDamage(*rules, design.entries[entry]));
                }
            }
            std::vector<ParsedAbility> const list = rules->vehicleAbilities(state, vehicle);
            std::int64_t const boards = sumAbility(list, AbilityType::BoardingAttack);
            std::int64_t const attack = saturatingAdd(weapons, boards);
            std::int64_t plain = 0;
            // Shields are looked up only when there is some attack, which keeps an unarmed ship at
            // 0 however strong its shields are.
            if (attack > 0) {
                std::int64_t shields = 0;
                for (AbilityType const kind : {AbilityType::ShieldGeneration, AbilityType::PhasedShieldGeneration,
                                               AbilityType::PlanetShieldGeneration})
                    shields = saturatingAdd(shields, sumAbility(list, kind));
                // With 60 points of attack and 30 of shields this gives 600 + 150 = 750. Each step
                // saturates, as the measured function must, so huge values would meet at the same
                // limit instead of wrapping.
                plain = saturatingAdd(saturatingMultiply(kPerPoint, attack), saturatingMultiply(kPerShieldPoint, shields));
            }
            ASSERT_EQ(ai::vehicleStrength(*rules, state, vehicle), plain) << "vehicle " << vehicle.id.value;
            armed += plain > 0 ? 1 : 0;
            boarding += boards > 0 ? 1 : 0;
        }
    }
    EXPECT_GT(armed, 100U);
    EXPECT_GT(boarding, 10U) << "some ships board";
}

// A ship lacks control as its whole ability list says it does (no bridge,
// auxiliary control or master computer).
TEST(MeasuresOverSamples, ControlAsTheWholeAbilityListSays) {
    std::shared_ptr<Rules const> const rules = sampleStateRules();
    SampleSizes const sizes = manyVehicles();
    std::size_t lacking = 0;
    std::size_t controlled = 0;
    for (std::uint64_t const seed : {8U, 3030U, 777777U}) {
        SCOPED_TRACE(seed);
        GameState const state = wornSample(*rules, sizes, seed);
        ai::AiContext context;
        ai::setUpContext(context, *rules, state, state.empires.front().id, false, 2, std::nullopt);
        // The walk goes over the context's own state, not the one it was set up from, so that the
        // ability list and lacksControl speak about the same vehicle record.
        for (Vehicle const& vehicle : context.state.vehicles) {
            std::vector<ParsedAbility> const list = rules->vehicleAbilities(context.state, vehicle);
            bool const plain = !hasAbility(list, AbilityType::ShipBridge) &&
                               !hasAbility(list, AbilityType::ShipAuxiliaryControl) &&
                               !hasAbility(list, AbilityType::MasterComputer);
            ASSERT_EQ(context.lacksControl(vehicle), plain) << "vehicle " << vehicle.id.value;
            (plain ? lacking : controlled) += 1;
        }
    }
    // Both answers must turn up often; otherwise a function that gave one constant answer could
    // pass.
    EXPECT_GT(lacking, 50U);
    EXPECT_GT(controlled, 50U);
}

// How long the figures of WeaponDamagesKeptOverChangesChangeNoStrength live:
// one pass's own, a turn's shared one over every round, or one shared per
// round as turns open and close them, each taking what the last left.
enum class Keeping { OnePass, OneTurn, TurnByTurn };

// One WeaponDamages kept while the state changes under it (as a turn's
// shared one is, which also keeps each vehicle's own figure and the figures
// of the last list by place, and as the next turn's takes it over) gives
// every vehicle and colony the strength it has without it: damage taken or
// repaired, mothballing, a design swapped or its hull (a unit's among them)
// or entries edited under its id, unit stacks and carried fighters come or
// go, units join or leave a group, vehicles are destroyed and built under
// new ids, colonies' facilities, people and units change, and planets'
// abilities are edited.
TEST(MeasuresOverSamples, WeaponDamagesKeptOverChangesChangeNoStrength) {
    std::shared_ptr<Rules const> const rules = sampleStateRules();
    SampleSizes const sizes = manyVehicles();
    // Hull ids are taken to run from 0 without gaps: the count stops at the first id that has no
    // hull, and the later edits draw a hull below it.
    std::uint32_t hulls = 0;
    while (rules->vehicleSize(hulls) != nullptr) ++hulls;
    ASSERT_GT(hulls, 0U);
    std::vector<std::int32_t> shieldFacilities;
    for (std::uint32_t facility = 0; rules->facility(facility) != nullptr; ++facility)
        for (ParsedAbility const& entry : rules->abilitiesOfFacility(facility))
            if (entry.type == AbilityType::PlanetShieldGeneration)
                shieldFacilities.push_back(static_cast<std::int32_t>(facility));
    ASSERT_FALSE(shieldFacilities.empty()) << "the data set has planet shield facilities";
    std::size_t shielded = 0;
    for (Keeping const keeping : {Keeping::OnePass, Keeping::OneTurn, Keeping::TurnByTurn}) {
        for (std::uint64_t const seed : {3U, 4711U, 868686U}) {
            SCOPED_TRACE(::testing::Message() << "seed " << seed << ", keeping " << static_cast<int>(keeping));
            GameState state = buildTurnSample(*rules, sizes, seed);
            // Both live outside the loop over the rounds, because what they remember has to
            // survive the changes made at the end of a round. Just one of them is filled for a
            // given way of keeping.
            std::optional<ai::SharedWeaponDamages> open;
            std::optional<ai::WeaponDamages> own;
            if (keeping == Keeping::OnePass) own.emplace(*rules);
            RandomState random = RandomState::fromSeed(seed);
            // The remainder needs n above 0, so the lists it draws from must not be empty.
            auto const below = [&random](std::size_t n) { return static_cast<std::size_t>(random.next() % n); };
            std::size_t armed = 0;
            for (int round = 0; round < 6; ++round) {
                SCOPED_TRACE(round);
                // OneTurn opens in round 0 and stays open for all six rounds; TurnByTurn opens in
                // each round. The old turn is closed before the new one opens, so that there is
                // something left behind to take over.
                if (keeping == Keeping::TurnByTurn || (keeping == Keeping::OneTurn && round == 0)) {
                    open.reset();
                    open.emplace(*rules);
                }
                // Asked for again in each round, because a turn opened anew may hold another
                // object and a reference from the round before would then dangle.
                ai::WeaponDamages& damages =
                    keeping == Keeping::OnePass ? *own : *ai::SharedWeaponDamages::current(*rules);
                // The list of every vehicle first, as an analysis asks it,
                // then each vehicle alone.
                std::vector<std::int64_t> listed;
                // Asking for the whole list first fills the figures kept by place, so the single
                // asks that follow run against a filled store and not an empty one.
                ai::vehicleStrengths(damages, state, listed);
                ASSERT_EQ(listed.size(), state.vehicles.size());
                for (std::size_t index = 0; index < state.vehicles.size(); ++index) {
                    Vehicle const& vehicle = state.vehicles[index];
                    std::int64_t const plain = ai::vehicleStrength(*rules, state, vehicle);
                    // The list reports 0 for a group with no units left, whatever the single
                    // measure says, so the expected value depends on the count.
                    ASSERT_EQ(listed[index], vehicle.count > 0 ? plain : 0) << "listed vehicle " << vehicle.id.value;
                    ASSERT_EQ(ai::vehicleStrength(damages, state, vehicle), plain) << "vehicle " << vehicle.id.value;
                    armed += plain > 0 ? 1 : 0;
                }
                for (std::optional<Colony> const& colony : state.colonies) {
                    if (!colony) continue;
                    std::int64_t const plain = ai::colonyStrength(*rules, state, *colony);
                    ASSERT_EQ(ai::colonyStrength(damages, state, *colony), plain) << "colony " << colony->planet.value;
                    // Counts colonies whose shield sum is not 0, over all rounds, seeds and ways
                    // of keeping; it is checked once at the end of the test.
                    shielded +=
                        ai::colonyAbilitySum(*rules, state, *colony, AbilityType::PlanetShieldGeneration) != 0 ? 1 : 0;
                }
                // A few vehicles are destroyed and as many built, with the
                // design and damage of another (so a figure by design and
                // damage alone would be at hand) under new ids.
                for (std::size_t built = 0; built < 5; ++built) {
                    // One vehicle goes and one comes in each step, so the number stays the same
                    // but those behind the gap move down a place. A figure kept by place must
                    // therefore not be handed to the vehicle now standing there.
                    state.vehicles.erase(state.vehicles.begin() +
                                         static_cast<std::ptrdiff_t>(below(state.vehicles.size())));
                    // Taken as a copy, because push_back may move the vehicles and the new one
                    // needs an id of its own.
                    Vehicle made = state.vehicles[below(state.vehicles.size())];
                    made.id = VehicleId{state.next_vehicle_id++};
                    state.vehicles.push_back(std::move(made));
                }
                // A round in three leaves the designs and planets alone, and
                // another the designs, so that the next list finds most
                // figures of this one kept.
                std::size_t const kinds = round % 3 == 0 ? 9 : round % 3 == 1 ? 10 : 11;
                for (std::size_t change = 0; change < 60; ++change) {
                    // Drawn for every change, even for those that touch a colony, planet or design
                    // and leave this vehicle alone.
                    Vehicle& vehicle = state.vehicles[below(state.vehicles.size())];
                    auto const someDesign = [&] { return static_cast<std::int32_t>(below(state.designs.size())); };
                    auto const someStack = [&] {
                        // A stack holds 1 to 4 of any design, a ship's included, so the measures
                        // also meet stacks that are no fighters.
                        return UnitStack{someDesign(), 1 + static_cast<std::int32_t>(below(4))};
                    };
                    // With 9 kinds the draw is 0 to 8, which reaches neither the planets'
                    // abilities in case 9 nor the designs in the default. With 10 it reaches case
                    // 9, and with 11 the design edits too.
                    switch (below(kinds)) {
                    case 0:
                        vehicle.component_damage.assign(1 + below(3), std::numeric_limits<std::int32_t>::max());
                        // The new length is 0 to 39, so the list may be cut or may run past the
                        // design's parts. Three broken entries resized to 10 with a fill of 2
                        // become three at the limit followed by seven of 2.
                        if (below(2) == 0) vehicle.component_damage.resize(below(40), static_cast<std::int32_t>(below(3)));
                        break;
                    case 1: vehicle.component_damage.clear(); break;
                    case 2:
                        // Any status other than mothballed becomes mothballed, and a mothballed
                        // vehicle goes back to normal, so drawing the same vehicle twice ends at
                        // normal.
                        vehicle.status = vehicle.status == kVehicleMothballed ? kVehicleNormal : kVehicleMothballed;
                        break;
                    case 3: vehicle.design = someDesign(); break;
                    case 4:
                        if (vehicle.stacks.empty()) vehicle.stacks.push_back(someStack());
                        else vehicle.stacks.clear();
                        break;
                    case 5:
                        if (vehicle.cargo.units.empty()) vehicle.cargo.units.push_back(someStack());
                        else vehicle.cargo.units.clear();
                        break;
                    case 6: {
                        // A colony gains a facility (planet shields half the time) or loses one.
                        std::optional<Colony>& colony = state.colonies[below(state.colonies.size())];
                        // An empty slot uses up the change without effect, so a round makes at
                        // most 60 changes.
                        if (!colony) break;
                        std::vector<std::int32_t>& facilities = colony->facilities;
                        // The other half of the gains draws an id from -2 to 37, so a colony may
                        // also hold ids that are negative.
                        if (below(2) == 0)
                            facilities.push_back(below(2) == 0 ? shieldFacilities[below(shieldFacilities.size())]
                                                               : static_cast<std::int32_t>(below(40)) - 2);
                        else if (!facilities.empty())
                            facilities.erase(facilities.begin() +
                                             static_cast<std::ptrdiff_t>(below(facilities.size())));
                        break;
                    }
                    // A group goes down to 1, and a single unit becomes 1 to 5. The count never
                    // reaches 0 here, so the changed vehicles stay in the list's reckoning.
                    case 7: vehicle.count = vehicle.count > 1 ? 1 : 1 + static_cast<std::int32_t>(below(5)); break;
                    case 8: {
                        // A colony's people or the units it holds change.
                        std::optional<Colony>& colony = state.colonies[below(state.colonies.size())];
                        if (!colony) break;
                        if (below(2) == 0 && !colony->population.empty()) {
                            // Tripling and adding 1 changes the figure even when it is 0: 0
                            // becomes 1 and 5 becomes 16.
                            colony->population[0].amount = colony->population[0].amount * 3 + 1;
                        } else if (colony->cargo.units.empty()) {
                            colony->cargo.units.push_back(someStack());
                        } else {
                            colony->cargo.units.clear();
                        }
                        break;
                    }
                    case 9: {
                        // A colony's planet gains planet shields of its own, or loses its abilities.
                        std::optional<Colony> const& colony = state.colonies[below(state.colonies.size())];
                        if (!colony) break;
                        // The planet's id serves directly as its position in the list of objects,
                        // and the list is reached through edit() because it is about to be
                        // written.
                        std::vector<Ability>& abilities =
                            state.galaxy.objects.edit()[static_cast<std::size_t>(colony->planet.value)].abilities;
                        if (below(2) == 0) {
                            // The name comes from the ability type itself, so that it reads back
                            // as the same kind, and the value lies between 1 and 5.
                            abilities.push_back(Ability{std::string(abilityTypeName(AbilityType::PlanetShieldGeneration)),
                                                        "", std::to_string(1 + below(5)), "0"});
                        } else {
                            abilities.clear();
                        }
                        break;
                    }
                    default: {
                        // The design changes under its old id, so every vehicle and stack that
                        // names it is affected at once while none of their own fields change. A
                        // figure kept by design id alone would now be stale.
                        Design& design = state.designs.edit()[below(state.designs.size())];
                        // Half the draws on a design that still has parts remove its last one;
                        // otherwise the hull is replaced, which can turn a ship into a unit.
                        if (!design.entries.empty() && below(2) == 0) design.entries.pop_back();
                        else design.hull = static_cast<std::int32_t>(below(hulls));
                    }
                    }
                }
            }
            // Checked for each seed and way of keeping, because armed starts again from 0 with
            // each state.
            EXPECT_GT(armed, 100U) << "the states hold armed vehicles";
        }
    }
    EXPECT_GT(shielded, 10U) << "some colonies have planet shields";
}

// The sample data set with every weapon's damage and every facility's planet
// shields times `times`.
ruleset::Ruleset sampleRulesetTimes(std::int32_t times) {
    // A missing or unreadable data set ends the test by an exception, so no caller goes on with an
    // empty ruleset.
    ruleset::LoadResult loaded = ruleset::loadRuleset(std::filesystem::path(VASTREL_TEST_DATA) / "classic" / "Data");
    if (!loaded.ruleset) throw std::runtime_error("the sample data set did not load");
    ruleset::Ruleset set = std::move(*loaded.ruleset);
    // The factor is applied to the loaded copy, so a factor of 1 gives the data set's own damages,
    // while 3 turns 20 at some range into 60.
    for (Component& component : set.components)
        for (std::int32_t& damage : component.weapon.damageAtRange) damage *= times;
    // An ability's value is stored as text, so it is read as a number, multiplied and written
    // back: "100" times 3 becomes "300". Abilities of other kinds keep their values.
    for (Facility& facility : set.facilities)
        for (Ability& ability : facility.abilities)
            if (ai::namesAbility(ability.name, AbilityType::PlanetShieldGeneration))
                ability.value1 = std::to_string(ability.value1Number() * times);
    return set;
}

// A turn's figures kept for the next turn serve only the Rules object they
// were worked out with: Rules made again in the same storage (another data
// set at the same address) find none of them, on the same state.
TEST(MeasuresOverSamples, RulesMadeAgainWhereOthersWereFindNoKeptStrengths) {
    SampleSizes const sizes = manyVehicles();
    // An optional keeps its value inside itself, so destroying the rules and making new ones puts
    // them at the same address, which is what this test depends on.
    std::optional<Rules> rules;
    GameState state;
    Rules const* address = nullptr;
    std::vector<std::int64_t> firstLife;
    std::size_t differing = 0;
    for (std::int32_t const times : {1, 3}) {
        SCOPED_TRACE(times);
        rules.reset();
        rules.emplace(sampleRulesetTimes(times), std::filesystem::path{});
        // The state is built once, with the first rules, and asked again under the second. Any
        // difference between the two lives therefore comes from the rules.
        if (address == nullptr) {
            address = &*rules;
            state = buildTurnSample(*rules, sizes, 5150);
        }
        ASSERT_EQ(&*rules, address) << "made again in the same storage";
        std::vector<std::int64_t> measured;
        {
            // The block ends this turn while its rules still exist. What the turn leaves for the
            // next one is then at hand when the second rules are made at the same address.
            ai::SharedWeaponDamages const open(*rules);
            ai::WeaponDamages& damages = *ai::SharedWeaponDamages::current(*rules);
            ai::vehicleStrengths(damages, state, measured);
            for (std::size_t index = 0; index < state.vehicles.size(); ++index) {
                Vehicle const& vehicle = state.vehicles[index];
                std::int64_t const plain = ai::vehicleStrength(*rules, state, vehicle);
                ASSERT_EQ(measured[index], vehicle.count > 0 ? plain : 0) << "listed vehicle " << vehicle.id.value;
                ASSERT_EQ(ai::vehicleStrength(damages, state, vehicle), plain) << "vehicle " << vehicle.id.value;
            }
            for (std::optional<Colony> const& colony : state.colonies) {
                if (!colony) continue;
                std::int64_t const plain = ai::colonyStrength(*rules, state, *colony);
                ASSERT_EQ(ai::colonyStrength(damages, state, *colony), plain) << "colony " << colony->planet.value;
                // Colonies are appended after the vehicles; both lives walk the same state, so
                // equal positions mean the same vehicle or colony in both lists.
                measured.push_back(plain);
            }
        }
        // The first pass stores its figures. The second compares place by place and counts those
        // that the tripled values changed.
        if (firstLife.empty()) {
            firstLife = measured;
        } else {
            ASSERT_EQ(measured.size(), firstLife.size());
            for (std::size_t index = 0; index < measured.size(); ++index)
                differing += measured[index] != firstLife[index] ? 1 : 0;
        }
    }
    // If the two data sets measured alike, stale figures would equal fresh ones and the
    // comparisons above would prove nothing.
    EXPECT_GT(differing, 100U) << "the second data set measures otherwise";
    // The rules are gone after this, so the figures worked out with them are dropped as well and
    // don't outlive the test.
    rules.reset();
    ai::SharedWeaponDamages::forgetKept();
}

// A planet's value kept by the turn's shared figures is the one worked out
// afresh, asked of every planet of seeded states again and again while their
// colonies and planets are written in place between the asks: people,
// facilities, cargo and the homeworld mark changed, colonies lost,
// resources mined, the resources made finite; and of a planet that is
// no record of the state.
TEST(MeasuresOverSamples, KeptPlanetValuesAreThoseWorkedOutAfresh) {
    std::shared_ptr<Rules const> const rules = sampleStateRules();
    SampleSizes const sizes = manyVehicles();
    for (std::uint64_t const seed : {19U, 4096U, 777777U}) {
        SCOPED_TRACE(seed);
        GameState state = buildTurnSample(*rules, sizes, seed);
        RandomState random = RandomState::fromSeed(seed ^ 0x9A1E5ULL);
        // Opened once for the seed and kept through all eight rounds, so every answer after the
        // first round could come from a value kept before the changes.
        ai::SharedWeaponDamages const open(*rules);
        ai::WeaponDamages& damages = *ai::SharedWeaponDamages::current(*rules);
        std::size_t changed = 0;
        std::vector<std::int64_t> before;
        for (std::int32_t round = 0; round < 8; ++round) {
            SCOPED_TRACE(round);
            std::vector<std::int64_t> values;
            for (Object const& object : state.galaxy.objects.list()) {
                if (object.kind != kObjectPlanet) continue;
                Colony const* const colony = state.findColony(object.id);
                std::int64_t const plain = ai::planetValue(state, object, colony);
                ASSERT_EQ(ai::planetValue(damages, state, object, colony), plain) << "planet " << object.id.value;
                values.push_back(plain);
            }
            // Eight rounds give seven comparisons with the round before, and the check after the
            // loop wants at least six of them to differ. The first round has nothing to compare
            // with.
            if (!before.empty()) changed += values != before ? 1 : 0;
            before = values;
            for (std::optional<Colony>& slot : state.colonies) {
                // About one colony in four changes in a round. A slot that has lost its colony
                // stays empty, so later rounds also ask for the planet without one.
                if (!slot || random.below(4) != 0) continue;
                switch (random.below(5)) {
                    case 0:
                        if (!slot->population.empty()) slot->population.front().amount += 7;
                        break;
                    case 1: slot->facilities.push_back(0); break;
                    case 2: slot->cargo.units.push_back(UnitStack{0, 3}); break;
                    case 3: slot->homeworld = slot->homeworld != 0 ? 0 : 1; break;
                    default: slot.reset(); break;
                }
            }
            // The switch happens after the asks of round 3, so rounds 0 to 3 are valued under one
            // setting and rounds 4 to 7 under the other. No single planet is written, yet kept
            // values may no longer hold.
            if (round == 3) state.options.finite_resources = !state.options.finite_resources;
            // Resources change after odd rounds only, so in the even ones the colonies, and not
            // the planets, are what a kept value has to follow.
            if (round % 2 == 1) {
                for (Object& object : state.galaxy.objects.edit())
                    if (random.below(3) == 0) object.minerals += 11;
            }
        }
        EXPECT_GE(changed, 6U);
        // A copy has the same id and contents as the record in the state but another address, so a
        // store that finds planets by their place in the list must notice that this is not one of
        // them.
        Object const apart = state.galaxy.objects.list().front();
        EXPECT_EQ(ai::planetValue(damages, state, apart, nullptr), ai::planetValue(state, apart, nullptr));
    }
}

// The ship upkeep, each design's cost worked out once, is the sum of every
// counted vehicle's own maintenance, over states with many designs, some
// vehicles mothballed or gone.
TEST(MeasuresOverSamples, ShipUpkeepIsEachVehiclesMaintenance) {
    std::shared_ptr<Rules const> const rules = sampleStateRules();
    SampleSizes const sizes = manyVehicles();
    for (std::uint64_t const seed : {11U, 2027U, 313131U}) {
        SCOPED_TRACE(seed);
        GameState state = buildTurnSample(*rules, sizes, seed);
        // Steps of five alternate: vehicles 0, 10 and 20 are mothballed, while 5, 15 and 25 are
        // left with a count of 0 and so drop out of the sum.
        for (std::size_t i = 0; i < state.vehicles.size(); i += 5) {
            if (i % 2 == 0) state.vehicles[i].status = kVehicleMothballed;
            else state.vehicles[i].count = 0;
        }
        // Built after the edits above, because it is handed to vehicleMaintenance and should
        // describe the state that is being measured.
        SystemVehicles const index(state);
        std::size_t paying = 0;
        for (Empire const& empire : state.empires) {
            Resources plain;
            for (Vehicle const& vehicle : state.vehicles) {
                if (vehicle.owner != empire.id || vehicle.count <= 0 || vehicle.design < 0 ||
                    static_cast<std::size_t>(vehicle.design) >= state.designs.size())
                    continue;
                Design const& design = state.designs[static_cast<std::size_t>(vehicle.design)];
                Hull const* const hull = rules->vehicleSize(static_cast<std::uint32_t>(design.hull));
                // Vehicles on hulls that ask for a share of colony modules are not part of ship
                // upkeep, so they are passed over before their maintenance is asked.
                if (hull != nullptr && hull->pctColonyModules > 0) continue;
                Resources const own = rules->vehicleMaintenance(state, vehicle, &index);
                // Counts vehicles whose maintenance is not zero in at least one resource, to show
                // that the sums compared are not all empty.
                paying += own == Resources{} ? 0 : 1;
                plain = saturatingAdd(plain, own);
            }
            ASSERT_EQ(ai::shipUpkeepOf(*rules, state, empire.id), plain) << "empire " << empire.id.value;
        }
        EXPECT_GT(paying, 0U) << "the states hold vehicles that pay upkeep";
    }
}

TEST_F(Measures, CarriedFightersAddTheirDamageOthersNot) {
    std::int32_t const fighter = design(kFighterHull, entries({kLaser}));
    std::int32_t const troop = design(10, entries({kLaser}));
    Vehicle& carrier = vehicle(kUs, design(kShipHull, entries({kBay})), Location{kHome, {}});
    // Only the first stack counts, with 10 × 3 × 60 = 1,800. The troops add nothing aboard a ship,
    // the negative stack is ignored and not subtracted, and 99 names no design.
    carrier.cargo.units = {UnitStack{fighter, 3}, UnitStack{troop, 5}, UnitStack{fighter, -2}, UnitStack{99, 4}};
    EXPECT_EQ(ai::vehicleStrength(*rules, state, carrier), 10 * 3 * 60);
}

TEST_F(Measures, StrengthSaturatesAtTheLimit) {
    std::vector<std::int32_t> guns(200, kHeavyGun);
    std::int32_t const fighter = design(kFighterHull, entries(guns));
    Vehicle& carrier = vehicle(kUs, design(kShipHull, entries({kBay})), Location{kHome, {}});
    // Fifty stacks of 2,147,483,647 fighters with 200 guns each go far past 64 bits, so the result
    // must stop at the limit and not wrap to a negative strength.
    carrier.cargo.units.assign(50, UnitStack{fighter, std::numeric_limits<std::int32_t>::max()});
    EXPECT_EQ(ai::vehicleStrength(*rules, state, carrier), std::numeric_limits<std::int64_t>::max());

    Colony& held = colony(planet(kHome), kUs, {}, 250);
    // The same stacks held by a colony, which has people of its own besides: adding their share to
    // a sum already at the limit must leave it there.
    held.cargo.units = carrier.cargo.units;
    EXPECT_EQ(ai::colonyStrength(*rules, state, held), std::numeric_limits<std::int64_t>::max());
}

TEST_F(Measures, ColonyStrengthIsShieldsPeopleAndUnits) {
    std::int32_t const troop = design(10, entries({kLaser, kShield}));
    Colony& held = colony(planet(kHome), kUs, {}, 250);
    held.cargo.units = {UnitStack{troop, 2}};
    // The total is 20 + 1,200 = 1,220. Troops count with their laser here, 10 × 2 × 60, although
    // they add nothing aboard a ship, and the shield part on their design brings no extra
    // strength.
    EXPECT_EQ(ai::colonyStrength(*rules, state, held), 10 * 2 + 10 * 2 * 60);
}

TEST_F(Measures, PlanetValueKeepsTwentyFourBits) {
    state.options.finite_resources = true;
    ObjectId const home = planet(kHome);
    object(home).minerals = 0;
    object(home).organics = 0;
    object(home).radioactives = 0;
    Colony& held = colony(home, kUs, {}, 1000);  // 100,000 from its people
    held.homeworld = 1;
    // The exact sum is 1,000,000,000 for the homeworld plus 100,000, or 1,000,100,000. Numbers of
    // this size kept to 24 bits lie 64 apart, and the sum falls halfway between two of them; the
    // tie goes to the even one, 1,000,099,968.
    EXPECT_EQ(ai::planetValue(state, object(home), &held), 1'000'099'968);

    state.options.finite_resources = false;
    held.homeworld = 0;
    held.facilities = {kFarm, kMine};
    held.cargo.population = {PopulationGroup{kUs, 3}};
    held.cargo.units = {UnitStack{0, 2}, UnitStack{0, -5}};
    object(home).minerals = 7;
    // The 7 minerals give 7,000, as the ask without a colony below confirms, and the people
    // 100,000 as before. The whole 2,157,000 is under 2^24 = 16,777,216, so nothing is rounded.
    // The stack of -5 takes nothing away.
    EXPECT_EQ(ai::planetValue(state, object(home), &held), 7000 + 100'000 + 2'000'000 + 50'000);
    EXPECT_EQ(ai::planetValue(state, object(home), nullptr), 7000);
}

TEST_F(Measures, FleetVehiclesOldestFirst) {
    Fleet fleet;
    fleet.owner = kUs;
    fleet.location = Location{kHome, {}};
    // Ids are kept and not references, because adding the second vehicle may move the first.
    VehicleId const first = vehicle(kUs, design(kShipHull), fleet.location).id;
    VehicleId const second = vehicle(kUs, design(kShipHull), fleet.location).id;
    // The members are listed in the wrong order, and 77 names no vehicle, so the answer must both
    // sort them and leave out the missing one.
    fleet.members = {second, first, VehicleId{77}};
    FleetId const id = state.addFleet(std::move(fleet)).id;
    // The vehicles are pointed back at their fleet so that both sides agree; the null check passes
    // over 77.
    for (VehicleId const member : state.fleet(id)->members)
        if (Vehicle* v = state.findVehicle(member)) v->fleet = id;
    auto const members = ai::fleetVehicles(state, *state.fleet(id));
    ASSERT_EQ(members.size(), 2U);
    EXPECT_EQ(members[0].get().id, first);
    EXPECT_EQ(members[1].get().id, second);
    EXPECT_EQ(ai::fleetLeadVehicle(state, *state.fleet(id))->id, first);
    // With no members left there is no lead vehicle, and the answer is null.
    state.fleet(id)->members.clear();
    EXPECT_EQ(ai::fleetLeadVehicle(state, *state.fleet(id)), nullptr);
}

TEST_F(Measures, ForeignColoniesInCreationOrder) {
    std::vector<ai::ForeignColony> colonies(3);
    colonies[0].creationIndex = 2;
    colonies[1].creationIndex = 0;
    colonies[2].creationIndex = 1;
    auto const ordered = ai::foreignColoniesInCreationOrder(colonies);
    ASSERT_EQ(ordered.size(), 3U);
    // Addresses are compared because the result refers to the caller's own records, which must
    // therefore outlive it. Creation indices 2, 0, 1 put the second record first, then the third,
    // then the first.
    EXPECT_EQ(&ordered[0].get(), &colonies[1]);
    EXPECT_EQ(&ordered[1].get(), &colonies[2]);
    EXPECT_EQ(&ordered[2].get(), &colonies[0]);
}

// The keyed ranking and the placement by creation index leave the colonies
// where quickSort by foreignColonyBefore and the sorts by index leave them:
// lists full of ties, signed extremes, and indices repeated, missing or far.
TEST(ForeignColonyOrders, KeyedAndPlacedMatchTheSorts) {
    constexpr std::int64_t kMost = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t kLeast = std::numeric_limits<std::int64_t>::min();
    // The values sit on both sides of tens and of 0, beside the two ends of the 64-bit range,
    // where subtracting one strength from another would overflow.
    std::array<std::int64_t, 9> const strengths{0, 9, 10, 19, -1, -10, -11, kMost, kLeast};
    std::array<std::int32_t, 6> const small{0, 1, 2, -1, std::numeric_limits<std::int32_t>::max(),
                                            std::numeric_limits<std::int32_t>::min()};
    RandomState random = RandomState::fromSeed(342);
    for (std::size_t round = 0; round < 300; ++round) {
        // The length is 0 to 59, so empty lists and lists of one are met as well.
        std::size_t const count = random.below(60);
        std::uint64_t const indexKind = random.below(4);
        std::vector<ai::ForeignColony> colonies(count);
        for (std::size_t i = 0; i < count; ++i) {
            ai::ForeignColony& colony = colonies[i];
            // The position in the first list marks each colony, so two that tie in rank can still
            // be told apart when the results are compared.
            colony.planet = static_cast<std::uint32_t>(i);
            // Even rounds draw from 0, 1 and 2 alone, and rounds divisible by three limit the
            // anger to 0 and 1, which makes many ties. The others also use -1 and the extremes.
            colony.jumps = small[random.below(round % 2 == 0 ? 3 : small.size())];
            colony.anger = small[random.below(round % 3 == 0 ? 2 : small.size())];
            colony.strength = strengths[random.below(strengths.size())];
            // The 0 to 2 added here blurs the small values. The two extremes are left as they are,
            // since adding to the largest would overflow.
            if (colony.strength > -100 && colony.strength < 100)
                colony.strength += static_cast<std::int64_t>(random.below(3));
            colony.creationIndex = static_cast<std::int32_t>(i);
            // The four kinds of index are: 0, a full run shuffled below; 1, draws from 0 to count,
            // with repeats and gaps; 2, distinct but far, 500, 507, 514 and so on; 3, a run in
            // which every fifth is negated, such as -5 and -10.
            if (indexKind == 1) colony.creationIndex = static_cast<std::int32_t>(random.below(count + 1));
            if (indexKind == 2) colony.creationIndex = static_cast<std::int32_t>(i * 7 + 500);
            if (indexKind == 3 && i % 5 == 0) colony.creationIndex = -static_cast<std::int32_t>(i);
        }
        if (indexKind == 0) {
            // Swaps each place, from the last down, with one at or before it, which shuffles the
            // whole list; with fewer than two colonies the loop does not run.
            for (std::size_t i = count; i > 1; --i) std::swap(colonies[i - 1], colonies[random.below(i)]);
        }
        std::vector<ai::ForeignColony> quick = colonies;
        ai::quickSort(quick, [](auto const& a, auto const& b) noexcept { return ai::foreignColonyBefore(a, b); });
        std::vector<ai::ForeignColony> keyed = colonies;
        ai::rankForeignColonies(keyed);
        // The whole lists must agree, so even colonies that tie have to end where quickSort
        // happens to put them, not just in some valid order.
        EXPECT_EQ(keyed, quick) << round;

        std::vector<std::reference_wrapper<ai::ForeignColony const>> stable(colonies.begin(), colonies.end());
        // A stable sort keeps colonies with equal indices in their list order, so the placement
        // has to do the same; the addresses compared below would show two of them swapped.
        std::ranges::stable_sort(stable, {}, [](ai::ForeignColony const& colony) { return colony.creationIndex; });
        auto const placed = ai::foreignColoniesInCreationOrder(colonies);
        ASSERT_EQ(placed.size(), stable.size()) << round;
        for (std::size_t i = 0; i < placed.size(); ++i) EXPECT_EQ(&placed[i].get(), &stable[i].get()) << round;

        std::vector<ai::ForeignColony> sorted = colonies;
        // std::sort promises no order among equal indices, so orderByCreation is held to the very
        // arrangement this library's sort gives for the same input and comparison.
        std::sort(sorted.begin(), sorted.end(),
                  [](ai::ForeignColony const& a, ai::ForeignColony const& b) { return a.creationIndex < b.creationIndex; });
        std::vector<ai::ForeignColony> ordered = colonies;
        ai::orderByCreation(ordered);
        EXPECT_EQ(ordered, sorted) << round;
    }
}

TEST_F(Measures, ConstructionBonusLeavesHumansAlone) {
    for (std::int32_t const bonus : {-1, 0, 1, 2, 3, 9}) {
        state.options.ai_bonus = bonus;
        std::int64_t const expected[] = {100, 150, 200, 300};
        // Settings outside 0 to 3 count as the nearest end: -1 gives 100 and 9 gives 300.
        EXPECT_EQ(state.computerConstructionPercent(kEnemy), expected[std::clamp(bonus, 0, 3)]) << bonus;
        state.empires[2].kind = kEmpireHuman;
        EXPECT_EQ(state.computerConstructionPercent(kNeighbour), 100) << bonus;
    }
}

// The test without the list must answer as the list does for every kind,
// over planets of the data set and planets given names in other cases and
// spacing.
TEST(ColonyAbilities, TestWithoutTheListAnswersAsTheList) {
    std::shared_ptr<Rules const> const rules = sampleStateRules();
    std::size_t found = 0;
    std::size_t supplied = 0;
    for (std::uint64_t const seed : {5U, 90210U}) {
        SCOPED_TRACE(::testing::Message() << "seed " << seed);
        GameState state = buildTurnSample(*rules, manyVehicles(), seed);
        std::size_t renamed = 0;
        for (Object& object : state.galaxy.objects.edit()) {
            // The counter moves only for objects that have abilities, because the empty test comes
            // first and ends the condition. Every third of those is renamed.
            if (object.abilities.empty() || ++renamed % 3 != 0) continue;
            // Leading, trailing and doubled spaces and mixed case must still read as the supply
            // ability. Its values stay those of the ability that was there.
            object.abilities.front().name = " supply  GENERATION ";
        }
        for (std::optional<Colony> const& colony : state.colonies) {
            if (!colony) continue;
            std::vector<ParsedAbility> const list = rules->planetAbilities(state, *colony);
            // Kinds that no colony has are asked too, so a wrong yes is caught as well as a wrong
            // no.
            for (int kind = 0; kind < kAbilityTypeCount; ++kind) {
                auto const type = static_cast<AbilityType>(kind);
                bool const expected = hasAbility(list, type);
                ASSERT_EQ(ai::colonyHasAbility(*rules, state, *colony, type), expected)
                    << "colony " << colony->planet.value << ", kind " << kind;
                found += expected ? 1 : 0;
            }
            supplied += hasAbility(list, AbilityType::SupplyGeneration) ? 1 : 0;
        }
    }
    // Both counters run over the two seeds together; the second shows that the kind given odd
    // names above was really present on some colony.
    EXPECT_GT(found, 0U);
    EXPECT_GT(supplied, 0U) << "some colony generates supply";
}

}  // namespace
}  // namespace vastrel::game::testing
