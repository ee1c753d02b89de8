/*
 * Pins down how chooseIntelTarget accepts a named target or draws one, and how many random numbers
 * it uses on the way. The fixture holds the game state, the rules and one generator, and choose
 * hands all three to the function under test. Tests that care about draws copy the generator
 * first, replay the expected below and percentRoll calls on the copy in the same order, then
 * compare both generators. An extra, missing or reordered draw therefore fails a test even when
 * the chosen target is right. The last test builds its own state and checks the list of systems
 * where an empire has colonies.
 */
#include "game/intelligence/intel_targets.h"

#include "../economy/economy_fixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace vastrel::game {
namespace {

// These values go straight to chooseIntelTarget, and all lie within the 0 to 45 range that the
// dead-empire test sweeps.
constexpr EffectKind kShipDamage = 0;
constexpr EffectKind kShipRebel = 3;
constexpr EffectKind kShipLocations = 8;
constexpr EffectKind kPlanetRiot = 17;
constexpr EffectKind kPlanetDestroyed = 26;
constexpr EffectKind kStarCreated = 27;
constexpr EffectKind kStarDestroyed = 28;
constexpr EffectKind kWarpOpened = 29;
constexpr EffectKind kResearchSteal = 33;
constexpr EffectKind kResearchDelete = 34;
constexpr EffectKind kIntelDelete = 35;
constexpr EffectKind kDisruptTrade = 36;
constexpr EffectKind kSystemInfo = 41;
constexpr EffectKind kIntelDefense = 44;

class IntelTargets : public testing::EconomyFixture {
protected:
    // Every empire starts level in both areas, so nobody is ahead until a test raises a level. The
    // two areas match the two entries in tech_levels, which makes 0 and 1 the valid area numbers.
    IntelTargets() {
        for (Empire& each : state.empires) each.research.tech_levels = {0, 0};
        useRules([](ruleset::Ruleset& ruleset) {
            ruleset.techAreas = {testing::techArea("Espionage"), testing::techArea("Stealth")};
        });
    }

    // The protection of the system against hostile agents.
    void protect(SystemId system, std::string const& value) {
        // This appends, so a second call for the same system adds another ability beside the
        // first. The system's id must be a valid index into the galaxy's systems.
        state.galaxy.systems.edit()[static_cast<std::size_t>(system.value)].abilities.push_back(
            testing::ability("Change Bad Intelligence Chance - System", value));
    }

    VehicleId ship(EmpireId owner, SystemId where, std::int32_t hull = kShipHull) {
        return vehicle(owner, design(hull), Location{where, Sector{2, 2}}).id;
    }

    // Only the two empires are filled in. With the other fields at their defaults the request
    // means "draw one"; a test names a particular ship, object, system or area by setting that
    // field afterwards.
    IntelTarget against(EmpireId target, EmpireId source = kUs) const {
        IntelTarget wanted;
        wanted.target = target;
        wanted.source = source;
        return wanted;
    }

    // Draws advance the fixture's generator, so a copy meant for comparison must be taken before
    // this call.
    std::optional<IntelTarget> choose(EffectKind kind, IntelTarget const& wanted) {
        return chooseIntelTarget(*rules, state, kind, wanted, random);
    }

    // The fixed seed makes each run repeat the same draws.
    Random random = RandomState::fromSeed(64);
};

TEST_F(IntelTargets, ADeadOrMissingTargetEmpireGivesNoTargetForEveryKind) {
    // Gives the ship kinds a candidate, so their refusal comes from the dead empire and not from
    // an empty list.
    ship(kEnemy, kAway);
    state.empires[1].alive = 0;
    for (int kind = 0; kind < 46; ++kind) {
        // Copied anew for each kind, so a stray draw is reported against the kind that made it.
        Random const before = random;
        EXPECT_FALSE(choose(static_cast<EffectKind>(kind), against(kEnemy)).has_value()) << kind;
        EXPECT_FALSE(choose(static_cast<EffectKind>(kind), against(EmpireId{9})).has_value()) << kind;
        EXPECT_FALSE(choose(static_cast<EffectKind>(kind), against(EmpireId::none())).has_value()) << kind;
        EXPECT_EQ(random, before) << kind;
    }
}

TEST_F(IntelTargets, KindsThatNeedASourceRefuseAnEmpireAimingAtItself) {
    VehicleId const own = ship(kUs, kHome);
    IntelTarget wanted = against(kUs, kUs);
    // Naming an existing ship leaves the source rule as the reason to refuse; the ship damage
    // check below accepts the very same request.
    wanted.vehicle = own;
    EXPECT_FALSE(choose(kShipRebel, wanted).has_value());
    EXPECT_FALSE(choose(kShipLocations, wanted).has_value());
    EXPECT_EQ(choose(kShipDamage, wanted), wanted);
    // Must come after the checks above, because a dead empire is refused as a target too.
    state.empires[0].alive = 0;
    EXPECT_FALSE(choose(kShipRebel, against(kEnemy, kUs)).has_value());
}

TEST_F(IntelTargets, ANamedShipIsCheckedWithoutARoll) {
    protect(kAway, "50");
    VehicleId const theirs = ship(kEnemy, kAway);
    VehicleId const group = ship(kEnemy, kAway, kFighterHull);
    VehicleId const wreck = ship(kEnemy, kAway);
    // A vehicle whose count is zero can still be looked up but is no longer a valid target.
    state.findVehicle(wreck)->count = 0;
    VehicleId const ours = ship(kUs, kAway);

    IntelTarget wanted = against(kEnemy);
    Random const before = random;
    // One reason to refuse each: a fighter hull, a count of zero, another owner and an unknown id.
    for (VehicleId const refused : {group, wreck, ours, VehicleId{77}}) {
        wanted.vehicle = refused;
        EXPECT_FALSE(choose(kShipDamage, wanted).has_value()) << refused.value;
    }
    wanted.vehicle = theirs;
    EXPECT_EQ(choose(kShipDamage, wanted), wanted);
    // One comparison covers all five calls, refused and accepted alike.
    EXPECT_EQ(random, before);
}

TEST_F(IntelTargets, AProtectionOfExactly100BlocksNothing) {
    protect(kAway, "100");
    VehicleId const first = ship(kEnemy, kAway);
    VehicleId const second = ship(kEnemy, kAway);
    ship(kEnemy, kAway, kFighterHull);  // never a candidate
    Random expected = random;
    // The fighter group is left out before the draw, so the bound is 2 and not 3. Index 0 means
    // the ship created first.
    auto const pick = expected.below(2);
    std::optional<IntelTarget> const chosen = choose(kShipDamage, against(kEnemy));
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(chosen->vehicle, pick == 0 ? first : second);
    EXPECT_EQ(random, expected);  // one pick, no roll
}

TEST_F(IntelTargets, ABlockedCandidateLeavesTheList) {
    // Above 100 every roll fails: the second pick is the only ship left,
    // taken without a draw but still rolled.
    protect(kAway, "150");
    ship(kEnemy, kAway);
    ship(kEnemy, kAway);
    Random expected = random;
    (void)expected.below(2);
    (void)expected.percentRoll();
    (void)expected.percentRoll();
    // The first pick is blocked and removed, then the second, and an empty list ends the search
    // with no further draw.
    EXPECT_FALSE(choose(kShipDamage, against(kEnemy)).has_value());
    EXPECT_EQ(random, expected);
}

TEST_F(IntelTargets, AListOfOneDrawsNoIndexButStillRolls) {
    protect(kAway, "50");
    VehicleId const only = ship(kEnemy, kAway);
    Random expected = random;
    // A roll passes when it reaches the protection: 50 gets through, 49 is blocked.
    bool const passes = expected.percentRoll() >= 50;
    std::optional<IntelTarget> const chosen = choose(kShipDamage, against(kEnemy));
    EXPECT_EQ(chosen.has_value(), passes);
    // Either outcome is accepted, as long as it agrees with the replayed roll.
    if (chosen.has_value()) {
        EXPECT_EQ(chosen->vehicle, only);
    }
    EXPECT_EQ(random, expected);
}

TEST_F(IntelTargets, TheSearchEndsAfterAThousandFailures) {
    protect(kAway, "150");
    std::int32_t const hull = design(kShipHull);
    // With 1500 ships, 500 are still untried after a thousand failures, so the limit ends the
    // search and not an empty list.
    for (int i = 0; i < 1500; ++i) vehicle(kEnemy, hull, Location{kAway, Sector{1, 1}});
    Random expected = random;
    // Each blocked ship leaves the list, so the bounds run 1500, 1499 and so on down to 501.
    for (std::uint64_t i = 0; i < 1000; ++i) {
        (void)expected.below(1500 - i);
        (void)expected.percentRoll();
    }
    EXPECT_FALSE(choose(kShipDamage, against(kEnemy)).has_value());
    EXPECT_EQ(random, expected);
}

TEST_F(IntelTargets, PlanetsAreTheTargetsOwnColonies) {
    ObjectId const theirs = planet(kAway);
    colony(theirs, kEnemy);
    ObjectId const ours = planet(kHome);
    colony(ours, kUs);
    ObjectId const empty = planet(kHome, Sector{5, 5});

    IntelTarget wanted = against(kEnemy);
    // Refused in turn: another empire's colony, a planet without a colony and an unknown object.
    for (ObjectId const refused : {ours, empty, ObjectId{40}}) {
        wanted.object = refused;
        EXPECT_FALSE(choose(kPlanetRiot, wanted).has_value()) << refused.value;
    }
    wanted.object = theirs;
    EXPECT_EQ(choose(kPlanetRiot, wanted), wanted);
    std::optional<IntelTarget> const drawn = choose(kPlanetRiot, against(kEnemy));
    ASSERT_TRUE(drawn.has_value());
    EXPECT_EQ(drawn->object, theirs);
}

TEST_F(IntelTargets, StellarKindsNeverTouchHomeworlds) {
    ObjectId const home = planet(kAway);
    colony(home, kEnemy).homeworld = 1;
    // The star shares the homeworld's system, which is enough to rule it out.
    ObjectId const sun = star(kAway);
    IntelTarget wanted = against(kEnemy);
    wanted.object = home;
    EXPECT_FALSE(choose(kPlanetDestroyed, wanted).has_value());
    wanted.object = sun;
    EXPECT_FALSE(choose(kStarDestroyed, wanted).has_value());
    for (int round = 0; round < 20; ++round) {
        EXPECT_FALSE(choose(kPlanetDestroyed, against(kEnemy)).has_value());
        EXPECT_FALSE(choose(kStarDestroyed, against(kEnemy)).has_value());
    }
    // This planet has no colony, yet it qualifies because the target has a colony in the same
    // system. A riot, by contrast, needs the target's own colony.
    ObjectId const other = planet(kAway, Sector{8, 8});
    // Repeated because a single draw could miss the homeworld by luck.
    for (int round = 0; round < 20; ++round) {
        std::optional<IntelTarget> const chosen = choose(kPlanetDestroyed, against(kEnemy));
        ASSERT_TRUE(chosen.has_value());
        EXPECT_EQ(chosen->object, other);
    }
    // Once no homeworld is left in the system its star may go.
    state.colonies[static_cast<std::size_t>(home.value)]->homeworld = 0;
    wanted.object = sun;
    EXPECT_EQ(choose(kStarDestroyed, wanted), wanted);
}

TEST_F(IntelTargets, AStarNeedsAFreeSectorInASystemOfTheTarget) {
    ObjectId const where = planet(kAway);
    colony(where, kEnemy);
    IntelTarget wanted = against(kEnemy);
    wanted.system = kAway;
    EXPECT_EQ(choose(kStarCreated, wanted), wanted);
    for (std::uint8_t y = 0; y < 13; ++y) {
        for (std::uint8_t x = 0; x < 13; ++x) {
            // Sector 3,3 is skipped because the first planet already stands there; together they
            // fill all 13 by 13 sectors.
            if (x != 3 || y != 3) planet(kAway, Sector{x, y});
        }
    }
    EXPECT_FALSE(choose(kStarCreated, wanted).has_value());
    EXPECT_FALSE(choose(kStarCreated, against(kEnemy)).has_value());
    // A new warp link needs room on both edges as well.
    EXPECT_FALSE(choose(kWarpOpened, against(kEnemy)).has_value());
}

TEST_F(IntelTargets, ResearchTheftLooksForAnAreaWhereTheThiefIsAhead) {
    // Equal levels do not count as ahead.
    EXPECT_FALSE(choose(kResearchSteal, against(kEnemy)).has_value());
    // Only area 1 now has the thief ahead, 3 against 0, so the draw has one possible result.
    state.empires[0].research.tech_levels = {0, 3};
    std::optional<IntelTarget> const chosen = choose(kResearchSteal, against(kEnemy));
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(chosen->tech, 1U);
    IntelTarget named = against(kEnemy);
    // A named area only has to exist: area 0 is accepted although both empires stand at 0 there.
    named.tech = 0;
    EXPECT_EQ(choose(kResearchSteal, named), named);
    named.tech = 2;
    EXPECT_FALSE(choose(kResearchSteal, named).has_value());
}

TEST_F(IntelTargets, DeletingAProjectNeedsOne) {
    EXPECT_FALSE(choose(kResearchDelete, against(kEnemy)).has_value());
    EXPECT_FALSE(choose(kIntelDelete, against(kEnemy)).has_value());
    state.empires[1].research.queue.push_back(ResearchItem{0, 5});
    state.empires[1].intelligence.queue.push_back(IntelItem{});
    // The result equals the request, so the chosen target does not say which queued project is
    // meant.
    EXPECT_EQ(choose(kResearchDelete, against(kEnemy)), against(kEnemy));
    EXPECT_EQ(choose(kIntelDelete, against(kEnemy)), against(kEnemy));
    // This kind finds no target even though both queues are now filled.
    EXPECT_FALSE(choose(kIntelDefense, against(kEnemy)).has_value());
}

TEST_F(IntelTargets, PoliticsNamesAnyEmpireOrDrawsALivingContactOfTheSource) {
    state.empires[2].alive = 0;
    IntelTarget named = against(kEnemy);
    named.other = kNeighbour;
    EXPECT_EQ(choose(kDisruptTrade, named), named);  // dead, but named
    named.other = EmpireId{3};
    EXPECT_FALSE(choose(kDisruptTrade, named).has_value());

    EXPECT_FALSE(choose(kDisruptTrade, against(kEnemy)).has_value());
    state.empires[2].alive = 1;
    EXPECT_FALSE(choose(kDisruptTrade, against(kEnemy)).has_value());  // no contact yet
    // Contact is read from the source's relations, not from those of the target.
    state.empires[0].relations[2].contact = 1;
    Random const before = random;
    std::optional<IntelTarget> const chosen = choose(kDisruptTrade, against(kEnemy));
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(chosen->other, kNeighbour);
    EXPECT_EQ(random, before);  // a single candidate takes no draw
}

TEST_F(IntelTargets, SystemInformationRollsInTheDrawnSystem) {
    protect(kHome, "150");
    protect(kAway, "150");
    EXPECT_FALSE(choose(kSystemInfo, against(kEnemy)).has_value());
    IntelTarget named = against(kEnemy);
    // Naming the system skips the roll, so even a protection of 150 does not block it.
    named.system = kHome;
    EXPECT_EQ(choose(kSystemInfo, named), named);
    named.system = SystemId{2};
    EXPECT_FALSE(choose(kSystemInfo, named).has_value());
}

TEST_F(IntelTargets, ASystemsProtectionIsTheLargestAmongItAndItsObjects) {
    EXPECT_EQ(state.systemAbility(kAway, AbilityType::ChangeBadIntelligenceChanceSystem), 0);
    protect(kAway, "-40");
    // Zero is the floor, so a negative value alone does not lower the result.
    EXPECT_EQ(state.systemAbility(kAway, AbilityType::ChangeBadIntelligenceChanceSystem), 0);
    protect(kAway, "20");
    ObjectId const moon = planet(kAway);
    object(moon).abilities.push_back(testing::ability("Change Bad Intelligence Chance - System", "35"));
    // The largest of -40, 20 and 35 counts; adding them up would give 15.
    EXPECT_EQ(state.systemAbility(kAway, AbilityType::ChangeBadIntelligenceChanceSystem), 35);
    EXPECT_EQ(state.systemAbility(SystemId::none(), AbilityType::ChangeBadIntelligenceChanceSystem), 0);
}

TEST(ColonySystems, AreSortedAndListedOnce) {
    GameState state;
    state.galaxy.systems.edit().resize(4);
    // Planets 0, 1 and 2 go to systems 3, 1 and 3, which is both out of order and has a repeat.
    for (std::int32_t const system : {3, 1, 3}) {
        Object planet;
        state.addObject(planet, SystemId{system});
    }
    state.colonies.resize(3);
    for (std::int32_t i = 0; i < 3; ++i) {
        Colony colony;
        colony.planet = ObjectId{i};
        colony.owner = EmpireId{0};
        state.colonies[static_cast<std::size_t>(i)] = colony;
    }
    // The systems 3, 1, 3 come back as 1, 3.
    EXPECT_EQ(colonySystems(state, EmpireId{0}), (std::vector<SystemId>{SystemId{1}, SystemId{3}}));
    EXPECT_TRUE(colonySystems(state, EmpireId{1}).empty());
}

}  // namespace
}  // namespace vastrel::game
