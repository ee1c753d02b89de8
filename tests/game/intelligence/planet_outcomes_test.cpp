/*
 * Exercises, through TurnContext::applyEffect, the numbered effects that change a planet, its
 * colony, or the stars and warp points of a system. The fixture builds a small ruleset and one
 * enemy colony, then creates the turn context over them, so both must be ready first. A test sets
 * up the state, applies an effect and compares the outcome's done flag, amount and texts with the
 * state left behind. Where an effect draws random numbers, the test copies the generator
 * beforehand and replays the expected draws on the copy; comparing the two generators then checks
 * how many draws were made as well as their results.
 */
#include "game/intelligence/intel_effects.h"

#include "../economy/economy_fixture.h"
#include "game/numbers/add_to_double.h"
#include "game/turn/turn_context.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <memory>
#include <vector>

namespace vastrel::game {
namespace {

constexpr std::int32_t kMost = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kLeast = std::numeric_limits<std::int32_t>::min();

// The enemy holds a colony of 1000 people on a Medium planet in the system kAway. That leaves room
// for 1000 more, since the size defined here allows 2000.
class PlanetOutcomes : public testing::EconomyFixture {
protected:
    PlanetOutcomes() {
        useRules([](ruleset::Ruleset& ruleset) {
            PlanetSize medium;
            medium.name = "Medium";
            medium.physicalType = "Planet";
            medium.maxPopulation = 2000;
            medium.maxPopulationDomed = 2000;
            ruleset.planetSizes = {medium};
            ruleset.racialTraits.push_back(testing::trait("Immune", "No Plagues", {}));
            ruleset.facilities.push_back(
                testing::facility("Clinic", 30, 1, {}, {testing::ability("Plague Prevention - System", "3")}));
            SectType rocky;
            rocky.physicalType = "Planet";
            rocky.planetSize = "Medium";
            rocky.planetPhysicalType = "Rock";
            SectType yellow;
            yellow.physicalType = "Star";
            yellow.starColor = "Yellow";
            SectType gate;
            gate.physicalType = "Warp Point";
            // The order matters: sector types are known by their position here, and the asteroid
            // test expects type 1, which is the rocky planet. Putting another type before it would
            // break that test.
            ruleset.sectTypes = {gate, rocky, yellow};
        });
        // The tests compare these names literally. Position 0 is the system kHome and position 1
        // is kAway, so messages about the colony speak of Brisk.
        state.galaxy.systems.edit()[0].name = "Ardent";
        state.galaxy.systems.edit()[1].name = "Brisk";
        world = planet(kAway);
        object(world).name = "Brisk I";
        object(world).size = "Medium";
        colony(world, kEnemy);
        context = std::make_unique<TurnContext>(*rules, state);
    }

    // Position of the clinic that the constructor appends to the facilities. It depends on how
    // many facilities the base ruleset already has, so it must move along if that list grows.
    static constexpr std::int32_t kClinic = 17;

    // Colonies are stored at the index of their planet's id. The optional is dereferenced without
    // a check, so this must not be called once an effect has ended the colony; the test that
    // empties the planet looks at the optional itself instead.
    Colony& settled() { return *state.colonies[static_cast<std::size_t>(world.value)]; }

    // The target defaults to the colony's planet, but naming either an object or a system switches
    // that off. With a system alone the object therefore stays none, which is what the star and
    // warp point effects are given.
    EffectOutcome apply(std::uint32_t kind, std::int32_t amount, ObjectId object = ObjectId::none(),
                        SystemId system = SystemId::none(), EmpireId source = kUs) {
        IntelTarget aim;
        aim.target = kEnemy;
        aim.source = source;
        aim.object = object.isSome() || system.isSome() ? object : world;
        aim.system = system;
        return context->applyEffect(kind, aim, amount, random);
    }

    ObjectId world;
    std::unique_ptr<TurnContext> context;  // made once the rules are final
    // The fixed seed makes each run take the same branches in the tests that draw.
    Random random = RandomState::fromSeed(64);
};

TEST_F(PlanetOutcomes, ThePlanetIsNamedForTheMessages) {
    EffectOutcome const outcome = apply(17, 0);
    EXPECT_EQ(outcome.texts.PlanetName, "Brisk I");
    EXPECT_EQ(outcome.texts.SystemName, "Brisk");
    // The planet was created without naming a sector, so this is the fixture's default place for
    // it.
    EXPECT_EQ(outcome.texts.SectorName, "(3, 3)");
}

TEST_F(PlanetOutcomes, ConditionsChangeInTenthsAndStayBetweenZeroAndOneAndAHalf) {
    struct Case {
        std::int32_t amount;
        double after;
        std::int64_t reported;
    };
    // From 0.8 an amount of 5 adds 0.5 and reports 50, the change in percent. An amount of 10
    // would reach 1.8, stops at 1.5 and reports 70, so the report is the change that took place
    // and not the one asked for. The two extremes must give the same limits without wrapping.
    for (Case const c : {Case{5, 1.3, 50}, Case{10, 1.5, 70}, Case{-20, 0.0, -80}, Case{kMost, 1.5, 70},
                         Case{kLeast, 0.0, -80}}) {
        object(world).conditions = 0.8;
        EffectOutcome const outcome = apply(13, c.amount);
        EXPECT_TRUE(outcome.done);
        // This compares doubles exactly, so the effect has to arrive at the very value of the
        // literal and not just near it.
        EXPECT_EQ(object(world).conditions, c.after) << c.amount;
        EXPECT_EQ(outcome.amount, c.reported) << c.amount;
    }
    object(world).kind = kObjectStar;
    EXPECT_FALSE(apply(13, 5).done);
    // 12.5 goes down to 12 while 13.5 goes up to 14, so plain rounding of halves upwards would
    // fail the first check.
    EXPECT_EQ(percentOfDouble(0.125), 12);  // ties go to even
    EXPECT_EQ(percentOfDouble(0.135), 14);
}

TEST_F(PlanetOutcomes, ValueChangesFollowTheResourceModel) {
    struct Case {
        bool finite;
        std::int32_t amount;
        std::int32_t before;
        std::int32_t after;
        std::int64_t reported;
    };
    // With finite resources an amount of 2 adds 2000 but 600 adds just 600, so small amounts are
    // scaled up; these cases do not fix where that stops. Without them amounts count as they are
    // and the value stays between 0 and 250: 100 plus 500 gives 250 and reports 150. The finite
    // ceiling is 999,000,000.
    for (Case const c : {Case{true, 2, 100, 2100, 2000}, Case{true, 600, 100, 700, 600}, Case{false, 2, 100, 102, 2},
                         Case{false, 500, 100, 250, 150}, Case{false, -300, 100, 0, -100},
                         Case{true, kMost, 100, 999'000'000, 999'000'000 - 100}, Case{true, kLeast, 100, 0, -100}}) {
        state.options.finite_resources = c.finite;
        // The three values start equal so that the single reported number, a mean over the three,
        // equals the change of each.
        object(world).minerals = c.before;
        object(world).organics = c.before;
        object(world).radioactives = c.before;
        EffectOutcome const outcome = apply(14, c.amount);
        EXPECT_TRUE(outcome.done);
        EXPECT_EQ(object(world).minerals, c.after) << c.finite << " " << c.amount;
        EXPECT_EQ(object(world).radioactives, c.after) << c.finite << " " << c.amount;
        EXPECT_EQ(outcome.amount, c.reported) << c.finite << " " << c.amount;
    }
}

TEST_F(PlanetOutcomes, ANegativeSumIsZeroEvenAboveAMinimum) {
    useRules([](ruleset::Ruleset& ruleset) { ruleset.settings.set("Minimum Planet Percent Value", "20"); });
    // The fixture's context was made from the rules before the minimum was set, so the changed
    // rules need a context of their own.
    TurnContext local{*rules, state};
    IntelTarget aim;
    aim.object = world;
    object(world).minerals = 100;
    object(world).organics = 10;
    object(world).radioactives = 50;
    EffectOutcome const outcome = local.applyEffect(14, aim, -30, random);
    EXPECT_EQ(object(world).minerals, 70);
    // 10 - 30 is below zero and ends at 0, not at the minimum of 20. The radioactives, at 50 - 30,
    // land exactly on that minimum.
    EXPECT_EQ(object(world).organics, 0);
    EXPECT_EQ(object(world).radioactives, 20);
    // The changes that took place are averaged, so organics count as -10. The sum of -70 divided
    // by 3 is -23, as integer division drops the fraction.
    EXPECT_EQ(outcome.amount, (-30 - 10 - 30) / 3);
}

TEST_F(PlanetOutcomes, PopulationChangesDrawAFifthEitherWay) {
    // 3 never draws.
    Random before = random;
    // A fifth of 3 is 0 in whole numbers, which leaves no range to draw from.
    EffectOutcome grown = apply(15, 3);
    EXPECT_EQ(random, before);
    EXPECT_EQ(grown.amount, 3);
    EXPECT_EQ(settled().totalPopulation(), 1003);

    Random expected = random;
    // A fifth of 10 is 2, so the growth lies between 8 and 12. The bounds must match those of the
    // effect, or the generators drift apart.
    std::int64_t const r = expected.uniform(std::int64_t{-2}, std::int64_t{2});
    grown = apply(15, 10);
    EXPECT_EQ(random, expected);
    EXPECT_EQ(grown.amount, 10 + r);

    EXPECT_FALSE(apply(15, 0).done);
    // Growth stops at the planet's room.
    EffectOutcome const full = apply(15, kMost);
    // The largest amount with up to a fifth added does not fit in 32 bits, yet the colony must
    // simply end up full.
    EXPECT_TRUE(full.done);
    EXPECT_EQ(settled().totalPopulation(), 2000);
    EXPECT_EQ(apply(15, 5).amount, 0);
}

TEST_F(PlanetOutcomes, GrowthNeedsPeopleOfTheOwnersRace) {
    // The colony still belongs to kEnemy but holds just people of another race. The effect counts
    // as done while adding nobody.
    settled().population = {PopulationGroup{kNeighbour, 50}};
    EffectOutcome const outcome = apply(15, 4);
    EXPECT_TRUE(outcome.done);
    EXPECT_EQ(outcome.amount, 0);
    EXPECT_EQ(settled().totalPopulation(), 50);
}

TEST_F(PlanetOutcomes, ALossThatEmptiesThePlanetKillsFirstAndThenEndsTheColony) {
    EffectOutcome const outcome = apply(15, kLeast);
    EXPECT_TRUE(outcome.done);
    // A loss is reported as a positive head count, unlike the signed changes of conditions and
    // values.
    EXPECT_EQ(outcome.amount, 1000);
    EXPECT_FALSE(state.colonies[static_cast<std::size_t>(world.value)].has_value());
    ASSERT_GE(context->happinessEvents.size(), 2U);
    // The deaths must be recorded before the loss of the planet, and they carry the number killed.
    EXPECT_EQ(context->happinessEvents[0], (HappinessEvent{kEnemy, "1M Population Killed", kAway, world, 1000}));
    EXPECT_EQ(context->happinessEvents[1].trigger, "Any Planet Lost");
    EXPECT_FALSE(apply(15, -5).done);  // no colony left
}

TEST_F(PlanetOutcomes, AngerAndRiotsStopAtTheCap) {
    struct Case {
        std::uint32_t kind;
        bool homeworld;
        std::int32_t before;
        std::int32_t amount;
        std::int32_t after;
        std::int64_t reported;
    };
    // The cap is 80 on a homeworld and 100 elsewhere. Kind 16 adds its amount, so 70 plus 30 on a
    // homeworld gives 80 and reports 10. Kind 17 goes straight to the cap whatever its amount:
    // from 30 it reports 50 or 70.
    for (Case const c : {Case{16, true, 70, 30, 80, 10}, Case{16, false, 20, -100, 0, -20},
                         Case{16, false, 70, kMost, 100, 30}, Case{16, false, 70, kLeast, 0, -70},
                         Case{17, true, 30, 0, 80, 50}, Case{17, false, 30, 0, 100, 70}}) {
        settled().homeworld = c.homeworld ? 1 : 0;
        settled().anger = c.before;
        EffectOutcome const outcome = apply(c.kind, c.amount);
        EXPECT_TRUE(outcome.done);
        EXPECT_EQ(settled().anger, c.after) << c.kind << " " << c.amount;
        EXPECT_EQ(outcome.amount, c.reported) << c.kind << " " << c.amount;
    }
    race(kEnemy).traits = {kEmotionless};
    EXPECT_FALSE(apply(16, 10).done);
    EXPECT_FALSE(apply(17, 0).done);
}

TEST_F(PlanetOutcomes, RebellionDrawsUnlessTheGameIsFull) {
    // A first draw of 1 founds a rebel empire; else a second of 1 hands the
    // colony to the source.
    Random expected = random;
    std::int32_t const first = expected.uniform(1, 4);
    // The second draw happens only if the first was not 1. Drawing it regardless would leave the
    // copy one step ahead of the real generator.
    std::int32_t const second = first == 1 ? 0 : expected.uniform(1, 4);
    EffectOutcome const outcome = apply(18, 0);
    EXPECT_EQ(random, expected);
    EXPECT_EQ(outcome.done, first == 1 || second == 1);
    // The three empires have the ids 0 to 2, so a newly founded one gets 3.
    EmpireId const owner = first == 1 ? EmpireId{3} : (second == 1 ? kUs : kEnemy);
    EXPECT_EQ(settled().owner, owner);
    EXPECT_EQ(state.empires.size(), first == 1 ? 4U : 3U);

    // At 20 empires the effect is refused before it touches the generator.
    state.empires.resize(20);
    Random const before = random;
    EXPECT_FALSE(apply(18, 0).done);
    EXPECT_EQ(random, before);
}

TEST_F(PlanetOutcomes, WithoutASourceTheColonyBreaksAwayWithoutADraw) {
    Random const before = random;
    EffectOutcome const outcome = apply(18, 0, ObjectId::none(), SystemId::none(), EmpireId::none());
    EXPECT_EQ(random, before);
    EXPECT_TRUE(outcome.done);
    EXPECT_EQ(outcome.amount, 1);
    EXPECT_EQ(settled().owner, EmpireId{3});
    // The new empire is named after the system, and the colony it broke away with becomes its
    // homeworld.
    EXPECT_EQ(state.empires[3].name, "Brisk");
    EXPECT_EQ(settled().homeworld, 1);
}

TEST_F(PlanetOutcomes, CargoDamageKillsCarriedPeopleThenUnits) {
    std::int32_t const fighter = design(kFighterHull, {{kPlating, -1}});
    EXPECT_FALSE(apply(19, 25).done);
    struct Case {
        std::int64_t carried;
        std::int32_t amount;
        std::int64_t reported;
        std::int64_t left;
        std::int32_t units;
    };
    // The cases work out at 10 points for each person and then 10 for each unit, with the
    // remainder lost. So 25 points kill two of five people; with one person aboard they kill that
    // one and then a fighter. Zero and negative amounts do nothing but still count as done,
    // because there is cargo to hit.
    for (Case const c : {Case{5, 25, 2, 3, 4}, Case{1, 25, 2, 0, 3}, Case{5, 0, 0, 5, 4}, Case{5, kLeast, 0, 5, 4},
                         Case{5, kMost, 9, 0, 0}}) {
        settled().cargo.population = {PopulationGroup{kEnemy, c.carried}};
        settled().cargo.units = {UnitStack{fighter, 4}};
        EffectOutcome const outcome = apply(19, c.amount);
        EXPECT_TRUE(outcome.done);
        EXPECT_EQ(outcome.amount, c.reported) << c.carried << " " << c.amount;
        std::int64_t left = 0;
        for (PopulationGroup const& group : settled().cargo.population) left += group.amount;
        EXPECT_EQ(left, c.left) << c.carried << " " << c.amount;
        std::int32_t units = 0;
        for (UnitStack const& stack : settled().cargo.units) units += stack.count;
        EXPECT_EQ(units, c.units) << c.carried << " " << c.amount;
    }
}

TEST_F(PlanetOutcomes, FacilityDamageNeverExceedsTheFacilities) {
    settled().facilities = {kFarm, kFarm, kFarm};
    EffectOutcome const outcome = apply(20, 5);
    EXPECT_TRUE(outcome.done);
    EXPECT_EQ(outcome.amount, 3);
    EXPECT_TRUE(settled().facilities.empty());
    EXPECT_EQ(outcome.texts.FacilityName, "Farm");
    EXPECT_FALSE(apply(20, 5).done);

    settled().facilities = {kFarm, kMine, kFarm, kShed};
    // Unlike cargo damage, an amount of zero or less is refused here even though there is
    // something to destroy.
    EXPECT_FALSE(apply(20, 0).done);
    EXPECT_FALSE(apply(20, kLeast).done);
    EXPECT_EQ(apply(20, 2).amount, 2);
    EXPECT_EQ(settled().facilities.size(), 2U);
    EXPECT_EQ(apply(20, kMost).amount, 2);
    EXPECT_TRUE(settled().facilities.empty());
}

TEST_F(PlanetOutcomes, PlaguesAndTheirCure) {
    EffectOutcome outcome = apply(23, 0);  // acts as level 1
    EXPECT_TRUE(outcome.done);
    EXPECT_EQ(outcome.amount, 1);
    EXPECT_EQ(settled().plague_level, 1);
    EXPECT_EQ(context->happinessEvents.back(), (HappinessEvent{kEnemy, "Planet Plagued", kAway, world, 1}));

    settled().facilities = {kClinic};
    // The clinic's ability has the value 3, so it holds off plagues up to level 3 and lets level 4
    // through.
    EXPECT_FALSE(apply(23, 3).done);
    EXPECT_EQ(apply(23, 4).amount, 4);
    EXPECT_EQ(settled().plague_level, 4);
    EXPECT_FALSE(apply(23, 2).done);  // resisted
    outcome = apply(24, 0);
    EXPECT_TRUE(outcome.done);
    // The cure reports the level it removed. Once the level is 0, a second cure has nothing to do.
    EXPECT_EQ(outcome.amount, 4);
    EXPECT_EQ(settled().plague_level, 0);
    EXPECT_FALSE(apply(24, 0).done);

    race(kEnemy).traits = {3};  // Immune
    // The clinic is still standing, but level 9 is beyond it, so it is the trait that stops this
    // plague.
    EXPECT_FALSE(apply(23, 9).done);
}

TEST_F(PlanetOutcomes, AnAsteroidFieldBecomesAPlanet) {
    ObjectId const rocks = planet(kAway, Sector{7, 7});
    object(rocks).kind = kObjectAsteroidField;
    object(rocks).size = "Medium";
    EXPECT_TRUE(apply(25, 0, rocks).done);
    EXPECT_EQ(object(rocks).kind, kObjectPlanet);
    // The sector type is chosen to fit the field's size, and the surface is taken from that type.
    // A second attempt fails since the object is a planet by then.
    EXPECT_EQ(object(rocks).sector_type, 1);
    EXPECT_EQ(object(rocks).surface, "Rock");
    EXPECT_FALSE(apply(25, 0, rocks).done);
}

TEST_F(PlanetOutcomes, AThirdStarGetsTheLetterC) {
    star(kAway);
    // A destroyed star still uses up a letter, which makes the new one the third.
    star(kAway, kObjectDestroyedStar);
    std::size_t const before = state.galaxy.objects.size();
    EffectOutcome const outcome = apply(27, 0, ObjectId::none(), kAway);
    EXPECT_TRUE(outcome.done);
    ASSERT_EQ(state.galaxy.objects.size(), before + 1);
    Object const& made = state.galaxy.objects.back();
    EXPECT_EQ(made.name, "Brisk C");
    EXPECT_EQ(made.kind, kObjectStar);
    EXPECT_EQ(made.star_color, "Yellow");
    EXPECT_EQ(outcome.texts.StarName, "Brisk C");
    EXPECT_TRUE(state.isListedInSystem(made.id));
    // A system without stars starts at A. This call adds another object, so it comes after the
    // last use of the reference into the list.
    EXPECT_EQ(apply(27, 0, ObjectId::none(), kHome).texts.StarName, "Ardent A");
}

TEST_F(PlanetOutcomes, OpenedWarpPointsLeadToEachOther) {
    EffectOutcome const outcome = apply(29, 0, ObjectId::none(), kAway);
    ASSERT_TRUE(outcome.done);
    std::vector<ObjectId> const near = state.galaxy.warpPointsIn(kAway);
    std::vector<ObjectId> const far = state.galaxy.warpPointsIn(kHome);
    ASSERT_EQ(near.size(), 1U);
    ASSERT_EQ(far.size(), 1U);
    Object const& first = object(near[0]);
    Object const& second = object(far[0]);
    EXPECT_EQ(first.destination, far[0]);
    EXPECT_EQ(second.destination, near[0]);
    // Sectors run from 0 to 12 with (6, 6) in the middle. A larger axis distance of 6 means that
    // the point lies on the outer edge.
    EXPECT_EQ(std::max(std::abs(first.sector.x - 6), std::abs(first.sector.y - 6)), 6);
    EXPECT_EQ(std::max(std::abs(second.sector.x - 6), std::abs(second.sector.y - 6)), 6);
    EXPECT_EQ(outcome.texts.WarpPointName, "Brisk Warp Point 1");
    // The two systems are linked now: nowhere is left to lead.
    EXPECT_FALSE(apply(29, 0, ObjectId::none(), kAway).done);

    // Closing one end closes the link.
    EXPECT_TRUE(apply(30, 0, near[0]).done);
    EXPECT_TRUE(state.galaxy.warpPointsIn(kAway).empty());
    EXPECT_TRUE(state.galaxy.warpPointsIn(kHome).empty());
    EXPECT_FALSE(apply(30, 0, world).done);
}

TEST_F(PlanetOutcomes, DestroyedPlanetsAndStarsGoThroughStellarManipulation) {
    EXPECT_FALSE(apply(26, 0, ObjectId::none(), kAway).done);  // no object named
    ObjectId const sun = star(kAway);
    EXPECT_FALSE(apply(26, 0, sun).done);
    // Each effect is tried on the wrong sort of object while both targets still exist, so the
    // refusal comes from the kind of object and not from its absence.
    EXPECT_FALSE(apply(28, 0, world).done);
    EXPECT_TRUE(apply(26, 0, world).done);
    EXPECT_FALSE(state.isListedInSystem(world));
    EXPECT_TRUE(apply(28, 0, sun).done);
    EXPECT_FALSE(state.isListedInSystem(sun));
}

}  // namespace
}  // namespace vastrel::game
