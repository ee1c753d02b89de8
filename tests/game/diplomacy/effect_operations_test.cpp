/*
 * Exercises the building blocks of event effects directly: losing vehicles and cargo units, taking
 * population, dropping messages, plague protection, and picking or creating things in sectors.
 * Small rule sets and states are built per fixture, and the tests compare the changed state with
 * exact expected values. Where chance is involved, a copy of the random generator is advanced by
 * hand and compared with the one the code used, which pins down the number of draws as well as the
 * result. Many tests also pass ids outside the lists and expect an empty result or no change.
 */
#include "game/diplomacy/effect_operations.h"
#include "game/diplomacy/sector_operations.h"

#include "../economy/economy_fixture.h"
#include "game/turn/turn_context.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace vastrel::game {
namespace {

using testing::EconomyFixture;

// --- Vehicles and designs ---

class EventLosses : public EconomyFixture {
protected:
    // These designs are declared before the context so that they are in the state when it is
    // built. Fighter and bomber share a hull but are separate designs, which lets the tests tell
    // their loss counts apart.
    std::int32_t ship = design(kShipHull);
    std::int32_t fighter = design(kFighterHull);
    std::int32_t bomber = design(kFighterHull);
    TurnContext context{*rules, state};

    // A design id is also its index in state.designs, so the id must come from design().
    std::int32_t lost(std::int32_t id) const { return state.designs[static_cast<std::size_t>(id)].lost; }
};

TEST_F(EventLosses, ADeadVehicleIsLeftAlone) {
    Vehicle& gone = vehicle(kUs, ship, Location{kHome, {}});
    // A count of 0 marks a vehicle as gone; losing it again must not raise the design's loss count
    // or upset anyone a second time.
    gone.count = 0;
    context.loseVehicleToEvent(gone.id);
    EXPECT_EQ(lost(ship), 0);
    EXPECT_TRUE(context.happinessEvents.empty());
}

TEST_F(EventLosses, TheVehicleItsStacksAndItsCargoAreCountedLost) {
    Vehicle& carrier = vehicle(kUs, ship, Location{kAway, Sector{2, 3}});
    carrier.cargo.units = {UnitStack{fighter, 4}, UnitStack{bomber, 2}};
    VehicleId const id = carrier.id;
    context.loseVehicleToEvent(id);

    Vehicle const& after = *state.findVehicle(id);  // still listed
    EXPECT_EQ(after.count, 0);
    EXPECT_EQ(after.cargo.units.size(), 2U);  // the cargo itself stays
    EXPECT_EQ(lost(ship), 1);
    EXPECT_EQ(lost(fighter), 4);
    EXPECT_EQ(lost(bomber), 2);
    // One loss yields two events, one without a place and one tied to the system. The six units in
    // the cargo raise loss counts but add no events of their own.
    std::vector<HappinessEvent> const expected = {
        {kUs, "Any Ship Lost", SystemId::none(), ObjectId::none(), 1},
        {kUs, "Ship Lost in System", kAway, ObjectId::none(), 1},
    };
    EXPECT_EQ(context.happinessEvents, expected);
}

TEST_F(EventLosses, AUnitGroupCountsItsStacksOrItsOwnDesign) {
    Vehicle& plain = vehicle(kUs, fighter, Location{kHome, {}});
    plain.count = 6;
    // The id is copied now so that the test does not use this reference after the next vehicle is
    // added, which may move the list.
    VehicleId const plainId = plain.id;
    Vehicle& mixed = vehicle(kUs, fighter, Location{kHome, {}});
    mixed.count = 5;
    mixed.stacks = {UnitStack{fighter, 3}, UnitStack{bomber, 2}};
    VehicleId const mixedId = mixed.id;
    context.loseVehicleToEvent(plainId);
    context.loseVehicleToEvent(mixedId);
    // The plain group has no stacks, so its count of 6 goes to its own design; the mixed one adds
    // 3 fighters from its stacks, giving 9. Its count of 5 is not added on top.
    EXPECT_EQ(lost(fighter), 9);
    EXPECT_EQ(lost(bomber), 2);
    EXPECT_TRUE(state.findVehicle(mixedId)->stacks.empty());
    EXPECT_EQ(context.happinessEvents.size(), 4U);
}

TEST_F(EventLosses, DesignsOfKindKeepTheListOrder) {
    std::int32_t const base = design(kBaseHull);
    // The list order differs from the order the designs were made in: base was made last but is
    // listed before ship, so a result sorted by id would fail.
    for (std::int32_t const id : {fighter, base, ship, bomber}) state.empires[0].designs.push_back(id);
    state.empires[0].designs.push_back(99);  // names no design
    EXPECT_EQ(designsOfKind(*rules, state, kUs, false), (std::vector<std::int32_t>{base, ship}));
    EXPECT_EQ(designsOfKind(*rules, state, kUs, true), (std::vector<std::int32_t>{fighter, bomber}));
    EXPECT_TRUE(designsOfKind(*rules, state, EmpireId{7}, false).empty());
}

// --- Cargo units ---

class CargoUnits : public EventLosses {
protected:
    Random random = Random::fromSeed(11);
    std::int64_t hitPoints = 10;
    // Gives all designs the same hitPoints value, so a test can set the cost of a unit without
    // building components. It is read at call time, so changing the field before the call is
    // enough.
    std::int64_t destroy(UnitStacks& stacks, std::int64_t damage) {
        return destroyCargoUnits(state, stacks, damage, random, [&](std::int32_t) { return hitPoints; });
    }
};

TEST_F(CargoUnits, TooLittleDamageStillMakesEveryPick) {
    UnitStacks one = {UnitStack{fighter, 3}};
    Random const before = random;
    // One point of damage cannot destroy a unit with 10 hit points, so these calls isolate the
    // drawing of random numbers.
    EXPECT_EQ(destroy(one, 1), 0);
    EXPECT_EQ(random, before);  // one stack: no draws

    UnitStacks two = {UnitStack{fighter, 3}, UnitStack{bomber, 3}};
    Random expected = random;
    // Replays the twenty picks between two stacks. If the code stopped early once the damage
    // proved too small, the generators would differ and later random results would shift.
    for (int i = 0; i < 20; ++i) (void)expected.below(2);
    EXPECT_EQ(destroy(two, 1), 0);
    EXPECT_EQ(random, expected);
    EXPECT_EQ(lost(fighter) + lost(bomber), 0);
}

TEST_F(CargoUnits, TheDamageIsCutToFiftyThousand) {
    // Equal to the damage limit, so the cut damage pays for exactly one unit. Without the limit,
    // 10,000,000 points would cover all five, which need 250,000.
    hitPoints = 50'000;
    UnitStacks stacks = {UnitStack{fighter, 5}};
    EXPECT_EQ(destroy(stacks, 10'000'000), 1);
    EXPECT_EQ(stacks, (UnitStacks{UnitStack{fighter, 4}}));
    EXPECT_EQ(lost(fighter), 1);
}

TEST_F(CargoUnits, EmptiedStacksGoAndWeakUnitsCostOne) {
    hitPoints = 0;
    // Three edge cases together: a normal stack, one whose id 999 names no design, and one that is
    // already empty. With hit points of 0, a unit costs one point, so 50 points are more than
    // enough.
    UnitStacks stacks = {UnitStack{fighter, 2}, UnitStack{999, 4}, UnitStack{bomber, 0}};
    std::int64_t const destroyed = destroy(stacks, 50);
    // Twenty picks at most, of which the unknown design's do nothing.
    EXPECT_LE(destroyed, 2);
    // The exact number depends on where the picks land, so the test ties the result to the loss
    // count instead of to a fixed number.
    EXPECT_EQ(lost(fighter), destroyed);
    for (UnitStack const& stack : stacks) EXPECT_GT(stack.count, 0);
}

TEST_F(CargoUnits, TheRulesTakeStructureAndShieldsAsHitPoints) {
    std::int32_t const plated = design(kFighterHull, {DesignEntry{kPlating, -1}});
    UnitStacks stacks = {UnitStack{plated, 5}};
    // Plating gives 10 structure: 25 points destroy two units.
    EXPECT_EQ(rules->destroyCargoUnits(state, stacks, 25, random), 2);
    EXPECT_EQ(stacks.front().count, 3);
}

// --- Counts, population and messages ---

TEST(EffectOperations, MostIndexIsTheFirstLargestAboveZero) {
    struct Case {
        std::vector<std::int64_t> counts;
        std::optional<std::size_t> most;
    };
    // In the first case 5 occurs at indexes 2 and 3, and the earlier wins. Zero and negative
    // counts never qualify, so {-4, -1} has no answer even though -1 is the largest.
    std::vector<Case> const cases = {
        {{0, 3, 5, 5}, 2}, {{0, 0, 0}, std::nullopt}, {{-4, -1}, std::nullopt}, {{}, std::nullopt}, {{7}, 0},
    };
    for (Case const& c : cases) EXPECT_EQ(mostIndex(c.counts), c.most);
}

TEST(EffectOperations, TakePopulationWalksTheGroupsInOrder) {
    struct Case {
        std::vector<std::int64_t> groups;
        std::int64_t amount;
        std::int64_t taken;
        std::vector<std::int64_t> left;
    };
    // Taking 5 from {3, 4} uses up the first group and 2 of the second, leaving {2}. Asking for
    // 100 takes the 7 there are. A negative group gives nothing and is removed, so {-2, 3} still
    // yields the full 2 from its second group.
    std::vector<Case> const cases = {
        {{3, 4}, 5, 5, {2}},
        {{3, 4}, 100, 7, {}},
        {{-2, 3}, 2, 2, {1}},
        {{0, 3}, 0, 0, {3}},  // nothing to take, but the empty group goes
        {{}, 5, 0, {}},
    };
    for (Case const& c : cases) {
        PopulationGroups groups;
        for (std::int64_t const amount : c.groups) groups.push_back(PopulationGroup{EmpireId{0}, amount});
        EXPECT_EQ(takePopulation(groups, c.amount), c.taken);
        std::vector<std::int64_t> left;
        for (PopulationGroup const& group : groups) left.push_back(group.amount);
        EXPECT_EQ(left, c.left);
    }
}

TEST(EffectOperations, DropRecentMessagesTakesThisAndLastTurnsBetweenThePair) {
    GameState state;
    state.turn = 10;
    auto message = [](std::int32_t from, std::int32_t to, std::int32_t turn) {
        Message made;
        made.from_empire = EmpireId{from};
        made.to_empire = EmpireId{to};
        made.sent_turn = turn;
        // Gives each message here its own id, such as 109 for 0 to 1 on turn 9 and 1009 for 1 to
        // 0, so that the comparison at the end can tell them apart.
        made.id = from * 1000 + to * 100 + turn;
        return made;
    };
    state.messages = {message(0, 1, 8), message(0, 1, 9), message(1, 0, 10), message(0, 2, 10),
                      message(1, 0, 8), message(1, 0, 9)};
    EXPECT_EQ(dropRecentMessages(state, EmpireId{0}, EmpireId{1}), 3U);
    // On turn 10, messages from turns 9 and 10 go in both directions. Those from turn 8 stay, as
    // does the one to empire 2, and the kept ones hold their order.
    std::vector<Message> const kept = {message(0, 1, 8), message(0, 2, 10), message(1, 0, 8)};
    EXPECT_EQ(state.messages, kept);
}

// --- Plague ---

class Plague : public EconomyFixture {
protected:
    Plague() {
        useRules([](ruleset::Ruleset& ruleset) {
            ruleset.facilities.push_back(
                testing::facility("Clinic", 30, 1, {}, {testing::ability("Plague Prevention - System", "40")}));
            ruleset.facilities.push_back(
                testing::facility("Hospital", 31, 1, {}, {testing::ability("Plague Prevention - System", "70")}));
            ruleset.racialTraits.push_back(testing::trait("Immune", "No Plagues", {}));
        });
    }
    // Indexes of the two facilities appended above; they shift if the base rules gain or lose a
    // facility.
    static constexpr std::int32_t kClinic = 17;
    static constexpr std::int32_t kHospital = 18;
};

TEST_F(Plague, ProtectionComesFromTheOwnersColoniesInTheSystem) {
    ObjectId const sickPlanet = planet();
    ObjectId const clinicPlanet = planet(kHome, Sector{4, 4});
    ObjectId const enemyPlanet = planet(kHome, Sector{5, 5});
    ObjectId const awayPlanet = planet(kAway);
    // All planets are added before this reference is taken, because the colony list grows along
    // with the object list and growing could move the colony.
    Colony& sick = colony(sickPlanet, kUs);
    colony(clinicPlanet, kUs, {kClinic});
    colony(enemyPlanet, kEnemy, {kHospital});
    colony(awayPlanet, kUs, {kHospital});
    // Only the clinic counts: the enemy's hospital is in the same system but has another owner,
    // and the other hospital has the right owner but is in another system.
    EXPECT_EQ(rules->plagueProtection(state, sick), 40);
    sick.facilities = {kHospital};
    // The best facility counts, not the sum: 70 and 40 in the same system give 70, not 110.
    EXPECT_EQ(rules->plagueProtection(state, sick), 70);
    sick.facilities.clear();
    EXPECT_EQ(rules->plagueProtection(state, *state.findColony(enemyPlanet)), 70);  // the enemy's own
}

TEST_F(Plague, NoPlaguesIsARacialTrait) {
    // Index of the trait the constructor appends, after three that the base rules already have.
    race(kEnemy).traits = {3};
    EXPECT_TRUE(rules->hasNoPlagues(state, kEnemy));
    EXPECT_FALSE(rules->hasNoPlagues(state, kUs));
    EXPECT_FALSE(rules->hasNoPlagues(state, EmpireId{9}));
    EXPECT_FALSE(rules->hasNoPlagues(state, EmpireId::none()));
}

// --- Sectors and warp points ---

class Sectors : public EconomyFixture {
protected:
    Random random = Random::fromSeed(5);

    Sectors() {
        useRules([](ruleset::Ruleset& ruleset) {
            auto type = [](std::string physical, std::string planetSize, std::string starSize) {
                SectType made;
                made.physicalType = std::move(physical);
                made.planetSize = std::move(planetSize);
                made.starSize = std::move(starSize);
                made.starAge = "Old";
                return made;
            };
            // Replaces the list instead of adding to it, so the tests can rely on the positions: 1
            // and 3 are planets, 2 is the warp point, 0 and 4 are stars.
            ruleset.sectTypes = {type("Star", "", "Large"), type("Planet", "Tiny", ""), type("Warp Point", "", ""),
                                 type("Planet", "Huge", ""), type("Star", "", "Small")};
        });
        state.galaxy.systems.edit()[0].name = "Orin";
    }

    ObjectId warpPoint(SystemId system, ObjectId destination = ObjectId::none()) {
        Object made;
        made.kind = kObjectWarpPoint;
        made.destination = destination;
        return state.addObject(made, system);
    }
};

TEST_F(Sectors, FreeSectorsRunRowByRow) {
    std::vector<Sector> all = freeSectors(state, kHome, false);
    // The grid is 13 by 13, with x running fastest. Its edge has 4 * 13 - 4 = 48 sectors, as the
    // corners are shared.
    ASSERT_EQ(all.size(), 169U);
    EXPECT_EQ(all[0], (Sector{0, 0}));
    EXPECT_EQ(all[1], (Sector{1, 0}));
    EXPECT_EQ(freeSectors(state, kHome, true).size(), 48U);

    // This corner is on the edge and (6, 6) is the centre, so the full list loses two sectors and
    // the edge list one.
    planet(kHome, Sector{0, 0});
    planet(kHome, Sector{6, 6});
    all = freeSectors(state, kHome, false);
    EXPECT_EQ(all.size(), 167U);
    EXPECT_EQ(all[0], (Sector{1, 0}));
    EXPECT_EQ(freeSectors(state, kHome, true).size(), 47U);
    EXPECT_TRUE(freeSectors(state, SystemId{5}, false).empty());
}

TEST_F(Sectors, PicksDrawOnlyAmongTwoOrMore) {
    Random const before = random;
    EXPECT_EQ(pickSector(std::vector<Sector>{}, random), std::nullopt);
    EXPECT_EQ(pickSector(std::vector<Sector>{Sector{2, 9}}, random), (Sector{2, 9}));
    EXPECT_EQ(pickIndex(std::vector<std::uint32_t>{7}, random), 7U);
    EXPECT_EQ(random, before);
    Random expected = random;
    std::vector<std::uint32_t> const values = {4, 5, 6};
    // The two calls use different generators, so the order in which they are evaluated does not
    // matter.
    EXPECT_EQ(pickIndex(values, random), values[expected.below(3)]);
    EXPECT_EQ(random, expected);
}

TEST_F(Sectors, SectorTypesByPhysicalTypeAndSize) {
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(rules->pickSectorType("planet", "huge", random), 3U);  // names compare as data-set names
        EXPECT_EQ(rules->pickSectorType("Star", "Small", random), 4U);
        // No planet type has this size, so the pick falls back to the physical type alone and may
        // give either planet; the loop repeats it because the choice is random.
        std::optional<std::uint32_t> const any = rules->pickSectorType("Planet", "Medium", random);
        EXPECT_TRUE(any == 1U || any == 3U);
    }
    EXPECT_EQ(rules->pickSectorType("Comet", "", random), std::nullopt);
}

TEST_F(Sectors, ApplyingASectorTypeByKind) {
    // One type with both planet and star fields set, so that the test shows which of them each
    // kind of object takes.
    std::vector<SectType> types(1);
    types[0].planetSize = "Tiny";
    types[0].planetAtmosphere = "Methane";
    types[0].starColor = "Red";
    Object rock;
    rock.kind = kObjectAsteroidField;
    rock.size = "Small";
    rock.surface = "Ice";
    applySectorType(types, rock, 0);
    EXPECT_EQ(rock.size, "Tiny");
    EXPECT_EQ(rock.surface, "Ice");  // the type says no surface
    EXPECT_EQ(rock.atmosphere, "Methane");
    EXPECT_EQ(rock.star_color, "");

    Object sun;
    sun.kind = kObjectStar;
    sun.size = "Large";
    sun.star_age = "Young";
    applySectorType(types, sun, 0);
    // The type has no star size, so the old size stays; its planet size "Tiny" is not used for a
    // star.
    EXPECT_EQ(sun.size, "Large");
    EXPECT_EQ(sun.star_age, "");  // always copied
    EXPECT_EQ(sun.star_color, "Red");

    Object storm;
    storm.kind = kObjectStorm;
    applySectorType(types, storm, 0);
    EXPECT_EQ(storm.sector_type, 0);
    EXPECT_EQ(storm.atmosphere, "");
    applySectorType(types, storm, 1);  // beyond the list
    EXPECT_EQ(storm.sector_type, 0);
}

TEST_F(Sectors, NewWarpPointsAreNumberedOnFromTheSystemsOwn) {
    ObjectId const first = createWarpPoint(*rules, state, random, kHome, Sector{0, 6});
    Object const& made = object(first);
    EXPECT_EQ(made.name, "Orin Warp Point 1");
    EXPECT_EQ(made.kind, kObjectWarpPoint);
    EXPECT_EQ(made.sector, (Sector{0, 6}));
    EXPECT_EQ(made.system, kHome);
    EXPECT_EQ(made.conditions, 0.5);
    EXPECT_EQ(made.sector_type, 2);
    EXPECT_TRUE(made.destination.isNone());
    EXPECT_EQ(state.galaxy.systems[0].objects.back(), first);
    // Adding an object must extend the colony list too, so that the two lists stay the same
    // length.
    EXPECT_EQ(state.colonies.size(), state.galaxy.objects.size());

    createWarpPoint(*rules, state, random, kHome, Sector{1, 6});
    createWarpPoint(*rules, state, random, kHome, Sector{2, 6});
    EXPECT_EQ(object(createWarpPoint(*rules, state, random, kHome, Sector{3, 6})).name, "Orin Warp Point 4");
    // Noted before the failing call, to show that an unknown system returns no id and also leaves
    // no stray object behind.
    std::size_t const objects = state.galaxy.objects.size();
    EXPECT_TRUE(createWarpPoint(*rules, state, random, SystemId{9}, Sector{}).isNone());
    EXPECT_EQ(state.galaxy.objects.size(), objects);
}

TEST_F(Sectors, WarpLinkCandidatesAreUnlinkedSystemsWithRoomOnTheEdge) {
    for (std::int32_t i = 2; i < 4; ++i) {
        System system;
        system.id = SystemId{i};
        state.galaxy.systems.edit().push_back(system);
    }
    ObjectId const far = warpPoint(SystemId{2});
    warpPoint(kHome, far);
    // The loop walks a list made once, before the first planet is added, so filling the edge does
    // not disturb it. System 3 is then left without room for a warp point.
    for (Sector const sector : freeSectors(state, SystemId{3}, true)) planet(SystemId{3}, sector);
    // From home, system 2 is already linked and system 3 is full, so one remains. The starting
    // system itself is never offered.
    EXPECT_EQ(warpLinkCandidates(state, kHome), std::vector<SystemId>{kAway});
    EXPECT_EQ(warpLinkCandidates(state, kAway), (std::vector<SystemId>{kHome, SystemId{2}}));
}

}  // namespace
}  // namespace vastrel::game
