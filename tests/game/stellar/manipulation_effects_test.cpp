// What each manipulation does to the galaxy and who hears of it.

#include "sound_state.h"
#include "stellar_fixture.h"

#include "game/galaxy/space_objects.h"
#include "game/movement/movement_queries.h"
#include "game/numbers/geometry.h"

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace vastrel::game::stellartest {
namespace {

using K = ManipulationKind;

// Looks in the object lists of the systems, not in the galaxy's object table. An object that was
// removed from its system gives false here although its record can still be read through objectOf.
bool listed(GameState const& state, ObjectId id) { return movement::objectInSystem(state.galaxy, id); }

// An object's id is its index in the table, so the id must belong to an existing record. Because
// removal only takes an object off its system's list, ids obtained before a manipulation stay good
// after it.
Object const& objectOf(GameState const& state, ObjectId id) {
    return state.galaxy.objects[static_cast<std::size_t>(id.value)];
}

// Copies the titles in log order, so a test can compare the whole list and thereby also show that
// nothing else was reported.
std::vector<std::string> titles(GameState const& state, std::int32_t empire) {
    std::vector<std::string> found;
    for (LogEntry const& entry : state.empires[static_cast<std::size_t>(empire)].turn_log) found.push_back(entry.title);
    return found;
}

// Matches the complete title, not a part of it. A false result therefore only rules out that exact
// wording; tests that want silence check that titles is empty.
bool told(GameState const& state, std::int32_t empire, std::string const& title) {
    std::vector<std::string> const all = titles(state, empire);
    return std::find(all.begin(), all.end(), title) != all.end();
}

// Base for the tests below: they set up a galaxy, act through run, then read the result from the
// state, the turn logs and the histories. Constructors are inherited so that the storm fixtures
// can pass in their own rules data.
struct Effects : StellarFixture {
    using StellarFixture::StellarFixture;

    // Runs the order with the built-in effects; expects it done.
    void run(VehicleId actor, Order const& order) {
        // The order goes through the turn with a list of one vehicle, so checking and carrying out
        // happen as one step. The test that needs to step in between the two builds a
        // ManipulationPlan itself.
        ManipulationOutcome const outcome = turn->manipulate(std::vector<VehicleId>{actor}, order);
        // The refusal is compared before done so that a failure prints the reason. An ASSERT in a
        // helper leaves only the helper: the calling test goes on after a refused order.
        ASSERT_EQ(outcome.refusal, "");
        ASSERT_TRUE(outcome.done);
    }
    // New objects are appended to the table, so this is the newest one, provided that the order
    // just run made something. If it made nothing, this is an older object. The table must not be
    // empty.
    ObjectId lastObject() const { return state.galaxy.objects.back().id; }
    // Every effect leaves a sound state that survives saving.
    void expectSound() { expectSoundState(rules, state); }
    // One count per empire, in empire order. Comparing two of these lists checks at once who got a
    // new entry and who did not.
    std::vector<std::size_t> historySizes() const {
        std::vector<std::size_t> sizes;
        for (Empire const& empire : state.empires) sizes.push_back(empire.history.size());
        return sizes;
    }
    // Returns the first entry with exactly this title, or null when there is none. The pointer
    // leads into the live turn log, so use it before another order adds entries.
    LogEntry const* message(std::int32_t empire, std::string const& title) const {
        for (LogEntry const& entry : state.empires[static_cast<std::size_t>(empire)].turn_log)
            if (entry.title == title) return &entry;
        return nullptr;
    }
};

// The asteroid field becomes a planet: a copy of it with a new id, its
// sector and resource values kept, a sector type picked among the
// candidates and its conditions drawn, in that order.
TEST_F(Effects, CreatePlanetTurnsTheFieldIntoANewPlanet) {
    star();
    ObjectId const field = object(kObjectAsteroidField, at(0, 2, 2), "Belt", "Medium");
    Object& belt = state.galaxy.objects.edit()[static_cast<std::size_t>(field.value)];
    // Three different amounts, so that a mix-up between the resources would show in the values of
    // the new planet.
    belt.minerals = 123;
    belt.organics = 45;
    belt.radioactives = 67;
    // The ability marks the difference between the two records: the new planet must come out
    // without it, while the removed field must still have it.
    belt.abilities = {makeAbility(AbilityType::SectorDamage, 4)};
    // Empire 1 has only mines in the system and empire 2 an armed-hull-free plain ship, which is
    // what separates the two expectations about who is told.
    ship(1, {data.armour}, at(0, 1, 1), data.mineHull);
    ship(2, {data.armour}, at(0, 9, 9));
    VehicleId const maker = manipulator(K::CreatePlanet, at(0, 2, 2));

    // A Medium field (size 3) under a manipulator of size 5: planets of size 3.
    std::vector<std::uint32_t> const candidates = rules.sectTypesFor(kObjectPlanet, 3, {}, {});
    // With a single candidate every draw would pick the same type, and the test could not tell a
    // right pick from a wrong one.
    ASSERT_GE(candidates.size(), 2u);
    // A copy of the generator, taken after the setup and before the order. Drawing from the copy
    // predicts the results without disturbing the state under test.
    RandomState expected = state.random_state;
    // These two draws must stay in this order, type first and conditions second. Swapped, they
    // would use other random numbers, and both the predicted values and the final generator state
    // would differ.
    std::uint32_t const type = candidates[static_cast<std::size_t>(expected.below(candidates.size()))];
    double const conditions = randomConditions(false, expected);
    std::size_t const objects = state.galaxy.objects.size();

    run(maker, manipulationOrder(K::CreatePlanet));
    ASSERT_EQ(state.galaxy.objects.size(), objects + 1);
    ObjectId const made = lastObject();
    Object const& planet = objectOf(state, made);
    SectType const& picked = rules.sectTypes[type];
    EXPECT_EQ(planet.kind, kObjectPlanet);
    EXPECT_EQ(planet.system, SystemId{0});
    EXPECT_EQ(planet.sector, (Sector{2, 2}));
    EXPECT_EQ(planet.sector_type, static_cast<std::int32_t>(type));
    EXPECT_EQ(planet.size, picked.planetSize);
    EXPECT_EQ(planet.surface, picked.planetPhysicalType);
    EXPECT_EQ(planet.atmosphere, picked.planetAtmosphere);
    EXPECT_TRUE(planet.abilities.empty());
    EXPECT_EQ(planet.conditions, conditions);
    EXPECT_EQ(planet.name, "Sol I");
    EXPECT_EQ(planet.minerals, 123);
    EXPECT_EQ(planet.organics, 45);
    EXPECT_EQ(planet.radioactives, 67);
    // Equal generators mean that the order used exactly the two predicted draws. One extra or
    // missing draw would fail here even if the planet looked right.
    EXPECT_EQ(state.random_state, expected);
    EXPECT_TRUE(listed(state, made));
    // The field leaves its system but keeps its record.
    EXPECT_FALSE(listed(state, field));
    EXPECT_EQ(objectOf(state, field).kind, kObjectAsteroidField);
    ASSERT_EQ(objectOf(state, field).abilities.size(), 1u);
    EXPECT_EQ(objectOf(state, field).abilities[0].value1, "4");

    LogEntry const* const told0 = message(0, "Planet Created: Sol I");
    ASSERT_NE(told0, nullptr);
    EXPECT_EQ(told0->subject, "PlanetCreated");
    EXPECT_EQ(told0->text, manipulationByline(state, EmpireId{0}, get(maker).name));
    EXPECT_TRUE(told(state, 2, "Planet Created: Sol I"));
    EXPECT_FALSE(told(state, 1, "Planet Created: Sol I"));  // mines are not counted
    // The byline is right, but a creation title does not count as a report in this sense; the
    // recogniser looks at both.
    EXPECT_FALSE(isManipulationReportBy(state, *told0, EmpireId{0}));
    expectSound();
}

// Without a planet type to make, the field still goes and the title still
// names the planet that was planned; nothing is drawn.
TEST_F(Effects, CreatePlanetWithoutCandidatesOnlyRemovesTheField) {
    star();
    ObjectId const field = object(kObjectAsteroidField, at(0, 2, 2), "Belt", "Medium");
    VehicleId const maker = manipulator(K::CreatePlanet, at(0, 2, 2));
    // The plan is driven by hand because the list of candidates has to be changed between check
    // and carryOut. It is check that fills in the target, as the assertion after it confirms.
    ManipulationPlan plan(rules, state, manipulationOrder(K::CreatePlanet), ManipulationMode::Movement, turn.get());
    ASSERT_EQ(plan.check(std::vector<VehicleId>{maker}), "");
    ASSERT_EQ(plan.target, field);
    // Must come after check, which would otherwise still have the candidates in place for
    // carryOut.
    plan.sectorTypes.clear();
    std::size_t const objects = state.galaxy.objects.size();
    RandomState const draws = state.random_state;
    plan.carryOut();
    EXPECT_FALSE(listed(state, field));
    EXPECT_EQ(state.galaxy.objects.size(), objects);
    EXPECT_EQ(state.random_state, draws);
    // Compares the whole log: one report and nothing more, even though no planet was added.
    EXPECT_EQ(titles(state, 0), std::vector<std::string>{"Planet Created: Sol I"});
    ASSERT_FALSE(state.empires[0].history.empty());
    // The history joins title and author in one line, whereas the turn log keeps the title and the
    // byline in separate fields.
    EXPECT_EQ(state.empires[0].history.back().text, "Planet Created: Sol I (by " + get(maker).name + ")");
    expectSound();
}

TEST_F(Effects, StarsComeAndGoWithTheirWitnesses) {
    VehicleId const maker = manipulator(K::CreateStar);
    ship(1, {data.armour}, at(0, 1, 1), data.mineHull);
    ship(2, {data.armour}, at(0, 1, 1), data.troopHull);
    run(maker, manipulationOrder(K::CreateStar));
    ObjectId const made = lastObject();
    EXPECT_EQ(objectOf(state, made).kind, kObjectStar);
    EXPECT_EQ(objectOf(state, made).name, "Sol Star");
    EXPECT_TRUE(listed(state, made));
    EXPECT_TRUE(told(state, 0, "Star Created: Sol Star"));
    EXPECT_FALSE(told(state, 1, "Star Created: Sol Star"));  // mines are not counted
    EXPECT_FALSE(told(state, 2, "Star Created: Sol Star"));  // nor ever troops
    expectSound();

    // The star made above is the target, so the second half depends on the first. The same mines
    // and troops stay in place, which shows that the rule for witnesses differs between the two
    // kinds.
    VehicleId const lancer = manipulator(K::DestroyStar);
    get(lancer).movement = 5;
    run(lancer, manipulationOrder(K::DestroyStar));
    EXPECT_FALSE(listed(state, made));
    EXPECT_TRUE(told(state, 1, "Star Destroyed: Sol Star"));   // mines are here
    EXPECT_FALSE(told(state, 2, "Star Destroyed: Sol Star"));  // troops never
    // Goes through the whole log of empire 1 and expects the recogniser to accept the destruction
    // report and reject any other entry.
    for (LogEntry const& entry : state.empires[1].turn_log) {
        EXPECT_EQ(isManipulationReportBy(state, entry, EmpireId{0}), entry.title == "Star Destroyed: Sol Star");
    }
    expectSound();
}

TEST_F(Effects, ReportsAreRecognisedByTitleAndByline) {
    LogEntry entry;
    entry.title = "Planet Destroyed: Sol I";
    // The byline names empire 0, so the same entry is a report by empire 0 and by no other id
    // tried here. Changing only the title afterwards shows that a matching byline alone is not
    // enough.
    entry.text = manipulationByline(state, EmpireId{0}, "Ship 1");
    EXPECT_TRUE(isManipulationReportBy(state, entry, EmpireId{0}));
    EXPECT_FALSE(isManipulationReportBy(state, entry, EmpireId{1}));
    EXPECT_FALSE(isManipulationReportBy(state, entry, EmpireId{7}));
    entry.title = "Planet Created: Sol I";
    EXPECT_FALSE(isManipulationReportBy(state, entry, EmpireId{0}));
}

// Empire 1 loses its only colony and has no vehicle there, so it gets the loss notice alone.
// Empire 2 still holds two colonies in the system and therefore gets the report of the
// manipulation.
TEST_F(Effects, DestroyPlanetTellsTheFormerOwnerOnlyOfItsLossWhenNothingIsLeft) {
    ObjectId const planet = object(kObjectPlanet, at(0, 2, 2), "Sol I", "Medium");
    colonise(planet, 1);
    ObjectId const other = object(kObjectPlanet, at(0, 3, 3), "Sol II", "Medium");
    colonise(other, 2);
    ObjectId const third = object(kObjectPlanet, at(0, 4, 4), "Sol III", "Medium");
    colonise(third, 2);
    // The treaty does not decide the outcome for empire 1: the NothingLeft case further down
    // leaves it unset and expects the same titles.
    state.empires[1].relations[0].treaty = static_cast<std::uint8_t>(Treaty::War);
    VehicleId const breaker = manipulator(K::DestroyPlanet, at(0, 2, 2));
    Order order = manipulationOrder(K::DestroyPlanet);
    order.object = planet.value;
    run(breaker, order);
    EXPECT_FALSE(listed(state, planet));
    // The destroyed planet is replaced by a new asteroid field at the end of the table; its own
    // record is not turned into one.
    EXPECT_EQ(objectOf(state, lastObject()).kind, kObjectAsteroidField);
    EXPECT_TRUE(told(state, 1, "Sol I lost"));
    EXPECT_FALSE(told(state, 1, "Planet Destroyed: Sol I"));
    EXPECT_TRUE(told(state, 2, "Planet Destroyed: Sol I"));
    expectSound();
}

// The former owner of a destroyed planet hears of the manipulation when it
// still has a counted vehicle or colony in the system; troops and mines do
// not count.
struct FormerOwnerCase {
    // Used both as the suffix of the test's name and as the printed form of the case, so it must
    // be unique and made of letters, digits or underscores.
    std::string name;
    // Places what the former owner still has in the system. It gets the fixture as an argument
    // because the cases are built before any fixture exists.
    std::function<void(Effects&)> leave;
    // Whether the former owner should hear of the manipulation. The loss notice is expected in
    // every case.
    bool told;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(FormerOwnerCase const& c, std::ostream* out) { *out << c.name; }

struct DestroyPlanetFormerOwner : Effects, ::testing::WithParamInterface<FormerOwnerCase> {};

TEST_P(DestroyPlanetFormerOwner, IsToldOfTheManipulationOnlyWithSomethingLeft) {
    ObjectId const planet = object(kObjectPlanet, at(0, 2, 2), "Sol I", "Medium");
    colonise(planet, 1);
    // Runs before the order, so the remaining vehicles or colony are already there when the
    // witnesses are determined.
    GetParam().leave(*this);
    VehicleId const breaker = manipulator(K::DestroyPlanet, at(0, 2, 2));
    Order order = manipulationOrder(K::DestroyPlanet);
    order.object = planet.value;
    run(breaker, order);
    EXPECT_TRUE(told(state, 1, "Sol I lost"));
    EXPECT_EQ(told(state, 1, "Planet Destroyed: Sol I"), GetParam().told);
    // In the cases where nothing is told, message returns null and the details are skipped; the
    // comparison above has already checked that the report is absent.
    if (LogEntry const* const news = message(1, "Planet Destroyed: Sol I")) {
        EXPECT_EQ(news->subject, "PlanetDestroyed");
        EXPECT_TRUE(isManipulationReportBy(state, *news, EmpireId{0}));
    }
    expectSound();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DestroyPlanetFormerOwner,
    ::testing::Values(
        FormerOwnerCase{"NothingLeft", [](Effects&) {}, false},
        FormerOwnerCase{"AShipLeft", [](Effects& f) { f.ship(1, {f.data.armour}, at(0, 9, 9)); }, true},
        FormerOwnerCase{"AColonyLeft",
                        [](Effects& f) { f.colonise(f.object(kObjectPlanet, at(0, 4, 4), "Sol II", "Medium"), 1); },
                        true},
        FormerOwnerCase{"OnlyTroopsLeft",
                        [](Effects& f) { f.ship(1, {f.data.armour}, at(0, 9, 9), f.data.troopHull); }, false},
        FormerOwnerCase{"OnlyMinesLeft",
                        [](Effects& f) { f.ship(1, {f.data.armour}, at(0, 9, 9), f.data.mineHull); }, false}),
    [](::testing::TestParamInfo<FormerOwnerCase> const& info) { return info.param.name; });

// Builds both sets of rules once, on the first call, and keeps them until the program ends, so
// fixtures can hold the reference. Only "0" selects the calm set; any other text gives the one
// with a maximum disruption of 20.
StellarData const& stormData(std::string const& shieldDisruption) {
    auto const make = [](std::string value) {
        return makeStellarData(false, [value](ruleset::Ruleset& set) {
            // Obscuration and turbulence are zero in both sets, so shield disruption is the only
            // ability that a created storm can get.
            set.settings.set("Created Storm Maximum Obscuration Level", "0");
            set.settings.set("Created Storm Maximum Turbulence Damage", "0");
            set.settings.set("Created Storm Maximum Shield Disruption", value);
        });
    };
    static StellarData const calm = make("0");
    static StellarData const disrupting = make("20");
    return shieldDisruption == "0" ? calm : disrupting;
}

// GoogleTest creates fixtures without arguments, so the choice of rules has to sit in a default
// constructor.
struct CalmStorms : Effects {
    CalmStorms() : Effects(stormData("0")) {}
};

struct DisruptingStorms : Effects {
    DisruptingStorms() : Effects(stormData("20")) {}
};

// With all three maxima at zero, no ability is rolled. The copied generator is advanced by a
// single draw over the storm types, its result thrown away, and must then equal the real one.
TEST_F(CalmStorms, WriteOnlyHistoryAndDrawOnlyTheirSectorType) {
    VehicleId const maker = manipulator(K::CreateStorm);
    ship(1, {data.armour}, at(0, 1, 1));
    RandomState expected = state.random_state;
    (void)expected.below(rules.sectTypesFor(kObjectStorm, 0, {}, {}).size());
    std::size_t const history = state.empires[0].history.size();
    run(maker, manipulationOrder(K::CreateStorm));
    Object const& storm = objectOf(state, lastObject());
    EXPECT_EQ(storm.kind, kObjectStorm);
    EXPECT_EQ(storm.name, "Storm");
    EXPECT_TRUE(storm.abilities.empty());
    EXPECT_EQ(state.random_state, expected);
    // The actor gains one history entry while its turn log stays empty. The ship of empire 1 is
    // present as a possible witness and is told nothing either.
    EXPECT_EQ(state.empires[0].history.size(), history + 1);
    EXPECT_TRUE(titles(state, 0).empty());
    EXPECT_TRUE(titles(state, 1).empty());
    expectSound();
}

// Five storms in the sectors (0,1) to (4,1), each made with a later generator state. All get the
// full 20, so the strength is the maximum itself and not a roll up to it.
TEST_F(DisruptingStorms, AlwaysGetShieldDisruption) {
    for (int i = 0; i < 5; ++i) {
        run(manipulator(K::CreateStorm, at(0, static_cast<std::uint8_t>(i), 1)), manipulationOrder(K::CreateStorm));
        Object const& storm = objectOf(state, lastObject());
        ASSERT_EQ(storm.abilities.size(), 1u);
        EXPECT_EQ(storm.abilities[0].name, abilityTypeName(AbilityType::SectorShieldDisruption));
        EXPECT_EQ(storm.abilities[0].value1, "20");
        expectSound();
    }
}

TEST_F(Effects, DestroyingAStormWritesOnlyTheActorsHistory) {
    ObjectId const storm = object(kObjectStorm, at(0), "Storm");
    ship(1, {data.armour}, at(0, 1, 1));
    ship(2, {data.armour}, at(0, 2, 2));
    VehicleId const breaker = manipulator(K::DestroyStorm);
    // Taken after the setup, so that only entries written by the order can make a difference. Only
    // the actor's count, at index 0, is expected to rise.
    std::vector<std::size_t> expected = historySizes();
    ++expected[0];
    run(breaker, manipulationOrder(K::DestroyStorm));
    EXPECT_FALSE(listed(state, storm));
    EXPECT_EQ(historySizes(), expected);
    HistoryEntry const& entry = state.empires[0].history.back();
    EXPECT_EQ(entry.text, "Storm destroyed in Sol (by " + get(breaker).name + ")");
    // No other party is involved in a storm's end, so the entry names the acting empire itself.
    EXPECT_EQ(entry.other_empire, EmpireId{0});
    EXPECT_EQ(entry.location, at(0));
    for (std::int32_t empire = 0; empire < 3; ++empire) EXPECT_TRUE(titles(state, empire).empty()) << empire;
    expectSound();
}

TEST_F(Effects, OpenedWarpPointsLeadToEachOtherAndFaceTheActingSystem) {
    VehicleId const opener = manipulator(K::OpenWarpPoint);
    Order order = manipulationOrder(K::OpenWarpPoint);
    // The location gives the system to connect with; the near end is opened where the acting
    // vehicle is.
    order.location = at(1);
    run(opener, order);
    ObjectId const b = lastObject();
    // The near end is added first and the far end right after it, so the two ids are neighbours.
    // The lookup of the near end relies on that order.
    ObjectId const a = ObjectId{b.value - 1};
    EXPECT_EQ(objectOf(state, a).destination, b);
    EXPECT_EQ(objectOf(state, b).destination, a);
    EXPECT_EQ(objectOf(state, a).system, SystemId{0});
    EXPECT_EQ(objectOf(state, b).system, SystemId{1});
    // The far end is placed by the bearing from its own system back to the acting one. The empty
    // list stands for an edge without other warp points.
    EXPECT_EQ(objectOf(state, b).sector, warpPointCell(bearing(Position{5, 0}, Position{0, 0}), {}));
    EXPECT_TRUE(state.knowsWarpLink(EmpireId{0}, a));
    EXPECT_TRUE(told(state, 0, "Warp Point Opened to Vega"));
    expectSound();
}

// Vega lies three east and one south of Sol; its edge sector facing Sol,
// (0, 5), already holds a warp point toward Rigel, whose bearing is the
// greater: the new warp point moves along the edge the other way.
TEST_F(Effects, OpeningTowardAnOccupiedEdgeSectorPlacesTheWarpPointAroundIt) {
    // The positions are changed before anything is linked or measured, since the bearings and the
    // expected sectors all follow from them.
    state.galaxy.systems.edit()[1].x = 3;
    state.galaxy.systems.edit()[1].y = 1;
    state.galaxy.systems.edit()[2].x = 1;
    state.galaxy.systems.edit()[2].y = -3;
    std::int32_t const towardSol = bearing(Position{3, 1}, Position{0, 0});
    // edgeCell takes the number of sectors along a side, which is one more than the highest sector
    // index.
    EdgeCell const facing = edgeCell(towardSol, kSectorMax + 1);
    // These assertions guard the setup. If the geometry gave another sector, the link below would
    // not block the way and the test would no longer cover the occupied edge.
    ASSERT_EQ(facing.x, 0);
    ASSERT_EQ(facing.y, 5);
    link(at(1, 0, 5), at(2, 12, 12));
    std::vector<PlacedWarpPoint> const placed = state.galaxy.warpPointBearings(SystemId{1});
    ASSERT_EQ(placed, (std::vector<PlacedWarpPoint>{{Sector{0, 5}, bearing(Position{3, 1}, Position{1, -3})}}));
    ASSERT_GT(placed.front().bearing, towardSol);
    // Worked out before the order runs, because afterwards the new warp point would itself be in
    // the list. Rigel's bearing is the greater, so the point goes from (0, 5) to (0, 6).
    Sector const expected = warpPointCell(towardSol, placed);
    EXPECT_EQ(expected, (Sector{0, 6}));
    EXPECT_NE(expected, warpPointCell(towardSol, {}));  // (0, 4) on a free edge

    Order order = manipulationOrder(K::OpenWarpPoint);
    order.location = at(1);
    run(manipulator(K::OpenWarpPoint), order);
    ObjectId const b = lastObject();
    ObjectId const a = ObjectId{b.value - 1};
    EXPECT_EQ(objectOf(state, b).system, SystemId{1});
    EXPECT_EQ(objectOf(state, b).sector, expected);
    EXPECT_EQ(objectOf(state, a).destination, b);
    EXPECT_EQ(objectOf(state, b).destination, a);
    expectSound();
}

TEST_F(Effects, ClosingALinkWithoutFarEndTellsTheActingSystemOnly) {
    ObjectId const point = object(kObjectWarpPoint, at(0), "Warp Point");
    // No object has the id 999, so the destination cannot be found and there is no far system to
    // inform. The ship of empire 1 in system 1 would notice if one were informed anyway.
    state.galaxy.objects.edit()[static_cast<std::size_t>(point.value)].destination = ObjectId{999};
    ship(1, {data.armour}, at(1));
    VehicleId const closer = manipulator(K::CloseWarpPoint);
    Order order = manipulationOrder(K::CloseWarpPoint);
    order.object = point.value;
    run(closer, order);
    EXPECT_FALSE(listed(state, point));
    EXPECT_EQ(titles(state, 0).size(), 1u);
    EXPECT_TRUE(titles(state, 1).empty());
    expectSound();
}

TEST_F(Effects, NewPlanetsTakeTheNextNumerals) {
    object(kObjectPlanet, at(0, 1, 1), "Sol II");
    object(kObjectPlanet, at(0, 2, 2), "Sol IV");
    object(kObjectPlanet, at(0, 2, 2), "Sol XX");  // second in its sector
    object(kObjectPlanet, at(0, 3, 3), "Sol XL");
    object(kObjectPlanet, at(0, 4, 4), "Sol vi");
    EXPECT_EQ(state.galaxy.nextPlanetNumber(SystemId{0}), 5);
    EXPECT_EQ(newPlanetName(state, SystemId{0}), "Sol V");
    // A system without planets starts at 1, not 0.
    EXPECT_EQ(state.galaxy.nextPlanetNumber(SystemId{1}), 1);

    // Two planets made from two fields, one after the other.
    star();
    ObjectId const fields[] = {object(kObjectAsteroidField, at(0, 7, 7), "Belt", "Medium"),
                               object(kObjectAsteroidField, at(0, 8, 8), "Belt", "Medium")};
    std::vector<std::string> made;
    for (ObjectId const field : fields) {
        // Copied before the order runs: the order adds to the object table, which may move its
        // records and leave a reference into it invalid.
        Location const where = objectOf(state, field).location();
        run(manipulator(K::CreatePlanet, where), manipulationOrder(K::CreatePlanet));
        EXPECT_FALSE(listed(state, field));
        // The name is taken from the galaxy as it is now, so the second planet must already see
        // the first: V, then VI.
        made.push_back(objectOf(state, lastObject()).name);
        EXPECT_EQ(objectOf(state, lastObject()).location(), where);
    }
    EXPECT_EQ(made, (std::vector<std::string>{"Sol V", "Sol VI"}));
    EXPECT_TRUE(told(state, 0, "Planet Created: Sol V"));
    EXPECT_TRUE(told(state, 0, "Planet Created: Sol VI"));
    EXPECT_EQ(newPlanetName(state, SystemId{0}), "Sol VII");
    expectSound();
}

TEST_F(Effects, NebulaeAndBlackHolesChangeTheSystem) {
    star(0);
    ship(1, {data.armour}, at(0, 1, 1), data.mineHull);
    VehicleId const maker = manipulator(K::CreateNebulae);
    run(maker, manipulationOrder(K::CreateNebulae));
    System const& sol = state.galaxy.systems[0];
    EXPECT_EQ(sol.physical_type, "Nebulae");
    ASSERT_EQ(sol.abilities.size(), 1u);
    EXPECT_EQ(sol.abilities[0].value1, "3");
    // Mines count as witnesses here, in contrast to the creation of a star or planet.
    EXPECT_TRUE(told(state, 1, "Nebulae Created: Sol"));
    // The star is used up by the change, which leaves the system without objects.
    EXPECT_TRUE(sol.objects.empty());
    expectSound();

    // And back to a normal system; mines are not told of that.
    ship(1, {data.armour}, at(0, 1, 1), data.mineHull);
    // Gives empire 2 a vehicle that counts, so the removal has one witness that is told next to
    // the mines that are not.
    ship(2, {data.armour}, at(0, 2, 2));
    run(manipulator(K::DestroyNebulae), manipulationOrder(K::DestroyNebulae));
    EXPECT_EQ(sol.physical_type, "Normal");
    EXPECT_TRUE(sol.abilities.empty());
    // The title says "removed" while the subject still follows the name of the kind,
    // NebulaeDestroyed. Code that looks for one cannot derive it from the other.
    LogEntry const* const news = message(2, "Nebula removed from Sol");
    ASSERT_NE(news, nullptr);
    EXPECT_EQ(news->subject, "NebulaeDestroyed");
    EXPECT_TRUE(told(state, 0, "Nebula removed from Sol"));
    EXPECT_FALSE(told(state, 1, "Nebula removed from Sol"));
    expectSound();
}

TEST_F(Effects, ABlackHoleSwallowsPlanetsAndCanBeUndone) {
    star(0);
    ObjectId const planet = object(kObjectPlanet, at(0, 2, 2), "Sol I", "Medium");
    colonise(planet, 1);
    // Counted after the setup, to show that the planet is not replaced by an asteroid field as it
    // is with DestroyPlanet.
    std::size_t const objects = state.galaxy.objects.size();
    run(manipulator(K::CreateBlackHole), manipulationOrder(K::CreateBlackHole));
    System const& sol = state.galaxy.systems[0];
    EXPECT_EQ(sol.physical_type, "Black Hole");
    EXPECT_EQ(sol.abilities.size(), 3u);
    EXPECT_TRUE(sol.objects.empty());
    EXPECT_EQ(state.galaxy.objects.size(), objects);  // nothing takes the planet's place
    // Empire 1 hears of it although its only colony there has just been swallowed, unlike the
    // owner in the DestroyPlanet case with nothing left.
    EXPECT_TRUE(told(state, 1, "Black Hole Created: Sol"));
    expectSound();
    // Undoing restores the type and clears the abilities of the system; the test makes no claim
    // about the swallowed objects.
    run(manipulator(K::DestroyBlackHole), manipulationOrder(K::DestroyBlackHole));
    EXPECT_EQ(state.galaxy.systems[0].physical_type, "Normal");
    EXPECT_TRUE(state.galaxy.systems[0].abilities.empty());
    EXPECT_TRUE(told(state, 0, "Black hole removed from Sol"));
    expectSound();
}

TEST_F(Effects, ConstructPlanetUsesUpEveryOwnShipWithAMatchingPart) {
    ObjectId const sun = star();
    Order order = manipulationOrder(K::ConstructPlanet);
    // The order stores the size as the index plus one, so the first entry in the rules is 1. The
    // loop finds it by name and does not depend on the order of the sizes.
    for (std::size_t i = 0; i < rules.planetSizes.size(); ++i)
        if (rules.planetSizes[i].name == "Shell World") order.planet_size = static_cast<std::uint8_t>(i + 1);
    VehicleId const mine1 = ship(0, {data.girder, data.girder}, at(0));
    VehicleId const mine2 = ship(0, {data.girder}, at(0));  // beyond what is needed
    // The two ships that must survive each miss one condition: this one has no girder, and the
    // next has a girder but belongs to empire 2.
    VehicleId const plain = ship(0, {data.armour}, at(0));
    VehicleId const theirs = ship(2, {data.girder}, at(0));
    VehicleId const builder = manipulator(K::ConstructPlanet);
    get(builder).movement = 0;
    run(builder, order);
    // A used-up vehicle may have lost its record or may remain with a count of zero; both are
    // accepted. The builder itself is among those used up.
    for (VehicleId const gone : {mine1, mine2, builder}) {
        Vehicle const* const left = state.findVehicle(gone);
        EXPECT_TRUE(left == nullptr || left->count == 0);
    }
    EXPECT_NE(state.findVehicle(plain), nullptr);
    EXPECT_NE(state.findVehicle(theirs), nullptr);
    EXPECT_FALSE(listed(state, sun));
    Object const& made = objectOf(state, lastObject());
    EXPECT_EQ(made.kind, kObjectPlanet);
    EXPECT_EQ(made.size, "Shell World");
    EXPECT_EQ(made.name, "Sol I");
    EXPECT_EQ(made.minerals, 150);
    // An exact comparison works because 1.5 has an exact binary form.
    EXPECT_EQ(made.conditions, 1.5);
    EXPECT_TRUE(told(state, 2, "Planet Created: Sol I"));
    expectSound();
}

// The number becomes plain decimal text in value1, which is why other tests compare with strings
// such as "4" and "20". The remaining texts stay empty.
TEST(MakeAbility, WritesTheNumberAsItsFirstValue) {
    Ability const made = makeAbility(AbilityType::SystemDestructiveCenter, 5000);
    EXPECT_EQ(made.name, abilityTypeName(AbilityType::SystemDestructiveCenter));
    EXPECT_EQ(made.value1, "5000");
    EXPECT_TRUE(made.description.empty());
    EXPECT_TRUE(made.value2.empty());
}

}  // namespace
}  // namespace vastrel::game::stellartest
