// A planet hit in a battle: shields, weapon platforms and the rest of its
// garrison, its people and facilities, the planet-only weapons, a colony
// wiped out, and the cargo cut to the colony's room.

#include "field_fixture.h"

#include "game/numbers/extended.h"

#include <functional>
#include <tuple>

namespace vastrel::game::battletest {
namespace {

using combat::DamageType;
using combat::PieceKind;

constexpr std::uint8_t kRemovedEvent = 4;

struct PlanetDamageTest : FieldTest {
    std::int32_t platformDesign = addDesign(kPlatform, {kPlate});
    std::int32_t troopDesign = addDesign(kTroop, {kPlate});

    // Every planet made here goes to square (20, 20), so a test that makes several destroys one
    // before placing the next.
    std::int32_t planet(std::vector<std::int32_t> facilities, std::int64_t population,
                        UnitStacks units = {}) {
        combat::Piece piece = planetPiece(std::move(facilities), population, kThem);
        piece.vehicle.cargo.units = std::move(units);
        return put(std::move(piece), 20, 20);
    }
    combat::Piece& at(std::int32_t index) { return battle().pieces[static_cast<std::size_t>(index)]; }
    std::int32_t units(std::int32_t index, std::int32_t design) {
        std::int32_t total = 0;
        for (UnitStack const& stack : at(index).vehicle.cargo.units)
            if (stack.design == design) total += stack.count;
        return total;
    }
    std::int64_t people(std::int32_t index) {
        std::int64_t total = 0;
        for (PopulationGroup const& group : at(index).population) total += group.amount;
        return total;
    }
    // Their colony on the state's one planet, whose room a planet piece of
    // it fits its cargo to.
    Colony& holdColony() {
        state.galaxy.objects.edit().resize(1);
        state.colonies.resize(1);
        Colony colony;
        colony.planet = ObjectId{0};
        colony.owner = kThem;
        state.colonies[0] = colony;
        return *state.colonies[0];
    }
    std::int32_t lost(std::int32_t index) {
        std::int32_t count = 0;
        for (std::uint8_t const flag : at(index).facilityLost) count += flag;
        return count;
    }
};

TEST_F(PlanetDamageTest, HitsByTypeAmountAndColony) {
    struct Case {
        std::string name;
        std::vector<std::int32_t> facilities;
        std::int64_t population;
        std::int32_t platforms, troops;
        DamageType type;
        std::int64_t amount;
        std::int64_t peopleAfter;
        std::int32_t platformsAfter, troopsAfter, shieldsAfter;
        std::int32_t facilitiesLost;  // -1: left to the one-in-three draw
        bool draws;
    };
    // The ward gives 40 shield points and a person is worth 10 points of damage: 65 on the
    // population leaves 25 past the shields, which kills two. In the platform case 10 points
    // destroy the platform and then, undiminished, one of the three troops. The push has 60 points
    // left after the shields, yet harms nobody. `draws` is true only where an ordinary or
    // shield-skipping hit reaches the people.
    std::vector<Case> const cases = {
        {"absorbed whole by the shields", {kWard}, 10, 1, 1, DamageType::Normal, 30, 10, 1, 1, 10, 0, false},
        {"the last platform's hit falls again, whole, on the troops", {}, 10, 1, 3, DamageType::Normal, 10, 10, 0, 2,
         0, 0, false},
        {"a hit below one person's worth still kills one", {}, 10, 0, 0, DamageType::Normal, 5, 9, 0, 0, 0, 0, true},
        {"people directly, units untouched", {kWard}, 10, 0, 2, DamageType::OnlyPlanetPopulation, 65, 8, 0, 2, 0, 0,
         false},
        {"planet-only types stop at the shields", {kWard}, 10, 0, 0, DamageType::OnlyPlanetPopulation, 40, 10, 0, 0,
         0, 0, false},
        {"one spaceport a hit", {kSpaceport, kWard, kSpaceport}, 10, 0, 0, DamageType::OnlySpaceports, 41, 10, 0, 0,
         0, 1, false},
        {"a depot, not the spaceport", {kSpaceport, kDepot}, 10, 0, 0, DamageType::OnlyResupplyDepots, 1, 10, 0, 0, 0,
         1, false},
        {"no depot to knock out", {kSpaceport}, 10, 0, 0, DamageType::OnlyResupplyDepots, 1, 10, 0, 0, 0, 0, false},
        {"a push only lowers the shields", {kWard}, 10, 1, 0, DamageType::PushesTarget, 100, 10, 1, 0, 0, 0, false},
        {"only weapons does nothing to a planet", {kWard}, 10, 0, 0, DamageType::OnlyWeapons, 100, 10, 0, 0, 40, 0,
         false},
        {"a skipping hit passes the shields", {kWard}, 10, 0, 0, DamageType::SkipsAllShields, 20, 8, 0, 0, 40, -1,
         true},
    };
    for (Case const& c : cases) {
        UnitStacks stacks;
        if (c.platforms > 0) stacks.push_back(UnitStack{platformDesign, c.platforms});
        if (c.troops > 0) stacks.push_back(UnitStack{troopDesign, c.troops});
        std::int32_t const target = planet(c.facilities, c.population, stacks);
        Random const before = random;
        battle().applyDamage(-1, target, c.type, c.amount);
        EXPECT_EQ(people(target), c.peopleAfter) << c.name;
        EXPECT_EQ(units(target, platformDesign), c.platforms == 0 ? 0 : c.platformsAfter) << c.name;
        EXPECT_EQ(units(target, troopDesign), c.troopsAfter) << c.name;
        EXPECT_EQ(at(target).shields, c.shieldsAfter) << c.name;
        if (c.facilitiesLost >= 0) {
            EXPECT_EQ(lost(target), c.facilitiesLost) << c.name;
        }
        // The shared generator's next number can differ from the saved copy's only if the hit has
        // drawn from it. This call itself moves the shared generator on by one, which does not
        // matter because each case saves its own copy.
        EXPECT_EQ(random.next() != Random{before}.next(), c.draws) << c.name;
        battle().destroyPiece(target, -1);
    }
}

TEST_F(PlanetDamageTest, UnitsLostAreCountedPerDesign) {
    std::int32_t const target = planet({}, 10, {{platformDesign, 1}, {troopDesign, 3}});
    // The first hit destroys the platform and, falling again on the troops, one of them; the
    // second takes another troop. That makes 1 and 2, counted both on the piece and, per design,
    // in the state.
    battle().applyDamage(-1, target, DamageType::Normal, 10);
    battle().applyDamage(-1, target, DamageType::Normal, 10);
    EXPECT_EQ(at(target).unitsLost, (UnitStacks{{platformDesign, 1}, {troopDesign, 2}}));
    EXPECT_EQ(state.designs[static_cast<std::size_t>(platformDesign)].lost, 1);
    EXPECT_EQ(state.designs[static_cast<std::size_t>(troopDesign)].lost, 2);
}

TEST_F(PlanetDamageTest, PlagueRisesUnlessTheOwnersRaceIsImmune) {
    for (bool const immune : {false, true}) {
        state.empires[1].race.traits = immune ? std::vector<std::int32_t>{kNoPlagues} : std::vector<std::int32_t>{};
        std::int32_t const target = planet({}, 10);
        battle().applyDamage(-1, target, DamageType::PlagueLevel3, 1);
        // The weaker plague comes second and must leave the level at 3: a later hit does not lower
        // it. The people are not reduced by the hit itself.
        battle().applyDamage(-1, target, DamageType::PlagueLevel1, 1);
        EXPECT_EQ(at(target).plague, immune ? 0 : 3) << immune;
        EXPECT_EQ(people(target), 10);
        battle().destroyPiece(target, -1);
    }
}

TEST_F(PlanetDamageTest, ConditionsFallInTheGameStateAtOnce) {
    state.galaxy.objects.edit().resize(1);
    state.galaxy.objects.edit()[0].conditions = 0.8;
    combat::Piece piece = planetPiece({kWard}, 10, kThem);
    piece.objectId = ObjectId{0};
    std::int32_t const target = put(std::move(piece), 20, 20);
    battle().applyDamage(-1, target, DamageType::OnlyPlanetConditions, 45);  // 5 pass the shields
    // Each point past the shields costs a tenth, so 5 points take 0.5 from 0.8. The tenth is made
    // by division because the results are compared exactly, and a 0.1 already rounded to double
    // could differ in the last bit.
    Extended const tenth = Extended::fromInteger(1) / Extended::fromInteger(10);
    EXPECT_EQ(state.galaxy.objects[0].conditions,
              Extended::toDouble(Extended::fromDouble(0.8) - Extended::fromInteger(5) * tenth));
    // The first hit has used up the shields. 500 points would take off 50, so the value has to
    // stop at 0.
    battle().applyDamage(-1, target, DamageType::OnlyPlanetConditions, 500);
    EXPECT_EQ(state.galaxy.objects[0].conditions, 0.0);
}

TEST_F(PlanetDamageTest, AWipedOutColonyIsReportedOnceAndBecomesAnObstacle) {
    std::int32_t const shooter = ship(kUs, {kGun}, 10, 10);
    std::int32_t const target = planet({}, 1);
    std::size_t const lines = battle().record.summary.size();
    battle().applyDamage(shooter, target, DamageType::Normal, 30);
    combat::Piece const& ruin = at(target);
    EXPECT_EQ(ruin.wipedOut, 1);
    EXPECT_EQ(ruin.kind, PieceKind::Obstacle);
    EXPECT_TRUE(ruin.owner.isNone());
    // Wiped out is not destroyed: the piece stays alive and keeps its squares, as an obstacle with
    // no owner and no weapons.
    EXPECT_EQ(ruin.alive, 1);
    EXPECT_TRUE(ruin.weapons.empty());
    EXPECT_EQ(battle().cellAt(21, 21), target);
    EXPECT_EQ(ruin.populationKilled, 1);
    ASSERT_EQ(battle().record.summary.size(), lines + 1);
    EXPECT_EQ(battle().record.summary.back(), "Turn 1: the colony on Planet was wiped out");
    EXPECT_EQ(battle().record.events.back().kind, kRemovedEvent);
    EXPECT_EQ(battle().record.events.back().target, shooter);
    // Whole points and tenths are added up, so the check holds whether or not the ten tenths were
    // carried over into a point.
    EXPECT_EQ(at(shooter).vehicle.experience_tenths + at(shooter).vehicle.experience * 10, 10);

    std::size_t const events = battle().record.events.size();
    // The target is an obstacle by now, so neither an ordinary nor a planet-only hit may report
    // the loss of the colony again.
    battle().applyDamage(shooter, target, DamageType::Normal, 30);
    battle().applyDamage(shooter, target, DamageType::OnlyPlanetPopulation, 30);
    EXPECT_EQ(battle().record.summary.size(), lines + 1);
    EXPECT_EQ(battle().record.events.size(), events);
}

TEST_F(PlanetDamageTest, FacilitiesFollowTheHitPointsLeft) {
    struct Case {
        std::int64_t initial, population;
        std::int32_t intactAfter;
    };
    // 10 hit points a person: 400 over 4 facilities is 100 each; fewer
    // hit points than facilities at the start keep none.
    std::vector<Case> const cases = {{400, 15, 1}, {400, 40, 4}, {400, 0, 0}, {3, 1, 0}};
    for (Case const& c : cases) {
        std::int32_t const target = planet({kWard, kWard, kDome, kDepot}, c.population);
        at(target).hitPoints = c.initial;
        battle().destroyFacilities(target);
        EXPECT_EQ(battle().countIntactFacilities(target), c.intactAfter) << c.initial << " " << c.population;
        battle().destroyPiece(target, -1);
    }
}

TEST_F(PlanetDamageTest, CargoIsCutToTheColonysRoomCountingUnitsLost) {
    holdColony().cargo.population = {PopulationGroup{kThem, 10}};

    combat::Piece piece = planetPiece({kStore}, 10, kThem);
    piece.objectId = ObjectId{0};
    piece.vehicle.cargo.population = {PopulationGroup{kThem, 10}};  // 50 of the store's 100
    piece.vehicle.cargo.units = {UnitStack{troopDesign, 0}};
    std::int32_t const target = put(std::move(piece), 20, 20);
    battle().fitPlanetCargo(target);
    EXPECT_EQ(at(target).vehicle.cargo.population.size(), 1u);

    // No troop is aboard, yet the lost one still takes its 500 out of a room of 100. Nothing is
    // left for the people carried, who fitted with their 50 before, so the whole group goes.
    at(target).unitsLost = {UnitStack{troopDesign, 1}};  // a 500 kT hull
    battle().fitPlanetCargo(target);
    EXPECT_TRUE(at(target).vehicle.cargo.population.empty());
    EXPECT_EQ(at(target).vehicle.cargo.units, (UnitStacks{{troopDesign, 0}}));
    EXPECT_EQ(state.colonies[0]->cargo.population.size(), 1u);  // the battle's copy only
}

// Hit after hit a planet's facilities, garrison, people and holder change:
// the shields, to-hit figures and cargo room kept for it are those worked
// out afresh each time.
TEST_F(PlanetDamageTest, KeptPlanetFiguresAreThoseWorkedOutAfresh) {
    holdColony();
    std::int32_t const aimingPlatform = addDesign(kPlatform, {kAimPlus, kPlate});
    std::vector<std::int32_t> const offered = {kTargeting, kTargetingII, kFlawless, kWard,
                                               kPhaseWard, kDome,        kStore,    kStore};
    std::size_t compared = 0;
    std::size_t differed = 0;
    for (std::uint64_t const seed : {8U, 313U, 4242U}) {
        Random dice = Random::fromSeed(seed);
        // Room for 1,100 with the ward: the two platforms and the people
        // carried take 1,060 of it.
        std::vector<std::int32_t> facilities(11, kStore);
        // Losing a single store brings the room from 1,100 down to 1,000, below the 1,060 in use,
        // so one removal is enough to make the cargo too large.
        facilities.push_back(kWard);
        combat::Piece made = planetPiece(std::move(facilities), 10, kThem);
        made.objectId = ObjectId{0};
        made.vehicle.cargo.units = {UnitStack{aimingPlatform, 1}, UnitStack{platformDesign, 1}};
        std::int32_t const target = put(std::move(made), 20, 20);
        std::tuple<std::int32_t, std::uint8_t, std::int32_t, std::uint8_t> last{};
        for (std::int32_t step = 0; step < 40; ++step) {
            combat::Piece& piece = at(target);
            switch (dice.below(5)) {
            case 0: piece.facilities.push_back(offered[dice.below(offered.size())]); break;
            case 1:
                if (!piece.facilities.empty())
                    piece.facilities.erase(piece.facilities.begin() +
                                           static_cast<std::ptrdiff_t>(dice.below(piece.facilities.size())));
                break;
            case 2: {
                UnitStack& stack = piece.vehicle.cargo.units[dice.below(piece.vehicle.cargo.units.size())];
                // The stack stays in the list at 0, so the same unit can be lost and come back in
                // later steps.
                stack.count = stack.count > 0 ? 0 : 1;
                break;
            }
            case 3:
                // The second draw is made only while there is a single group, since the || skips
                // it otherwise. The population thus moves between one group and two.
                if (piece.population.size() > 1 || dice.below(2) == 0)
                    piece.population = {PopulationGroup{kThem, 10}};
                else
                    piece.population.push_back(PopulationGroup{kUs, 5});
                break;
            default: piece.captor = piece.captor.isSome() ? EmpireId::none() : kUs; break;
            }
            // This is set again at every step because the fitting in the step before may have
            // dropped the people carried.
            piece.vehicle.cargo.population = {PopulationGroup{kThem, 12}};  // 60 of a store's 100
            // fitPlanetCargo cuts the cargo in place, so it is copied before the first run and put
            // back before the second. Otherwise the second would start from cargo already cut.
            Cargo const cargo = piece.vehicle.cargo;
            auto const figures = [&] {
                battle().refreshAfterChange(target);
                battle().fitPlanetCargo(target);
                combat::Piece const& now = at(target);
                return std::make_tuple(now.toHitOffense, now.alwaysHits, now.shieldsMax, now.shieldKind,
                                       now.vehicle.cargo);
            };
            // This run may use what the battle kept from the step before. Clearing planetFigures
            // then makes the second run work everything out anew, and what that run leaves behind
            // is what the next step is tested against. The two runs must therefore stay in this
            // order.
            auto const kept = figures();
            at(target).vehicle.cargo = cargo;
            battle().planetFigures.clear();
            auto const afresh = figures();
            EXPECT_EQ(kept, afresh) << seed << " step " << step;
            ++compared;
            // Tracks how often the result changes from step to step, leaving out the shield kind
            // and reducing the cargo to its number of population groups. Asking for more than 30
            // changes in the 3 * 40 = 120 steps shows that the comparison was not made on figures
            // that stood still.
            auto const shown = std::make_tuple(std::get<0>(afresh), std::get<1>(afresh), std::get<2>(afresh),
                                               static_cast<std::uint8_t>(std::get<4>(afresh).population.size()));
            differed += shown != last ? 1 : 0;
            last = shown;
        }
        battle().destroyPiece(target, -1);
    }
    EXPECT_EQ(compared, 120U);
    EXPECT_GT(differed, 30U);
}

}  // namespace
}  // namespace vastrel::game::battletest
