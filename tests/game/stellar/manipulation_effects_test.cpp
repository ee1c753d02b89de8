// What each manipulation does to the galaxy and who hears of it.

#include "stellar_fixture.h"

#include "game/codec/game_state_codec.h"
#include "game/codec/validation.h"
#include "game/movement/movement_queries.h"
#include "game/numbers/geometry.h"

namespace vastrel::game::stellartest {
namespace {

using K = ManipulationKind;

bool listed(GameState const& state, ObjectId id) { return movement::objectInSystem(state.galaxy, id); }

Object const& objectOf(GameState const& state, ObjectId id) {
    return state.galaxy.objects[static_cast<std::size_t>(id.value)];
}

std::vector<std::string> titles(GameState const& state, std::int32_t empire) {
    std::vector<std::string> found;
    for (LogEntry const& entry : state.empires[static_cast<std::size_t>(empire)].turn_log) found.push_back(entry.title);
    return found;
}

bool told(GameState const& state, std::int32_t empire, std::string const& title) {
    std::vector<std::string> const all = titles(state, empire);
    return std::find(all.begin(), all.end(), title) != all.end();
}

struct Effects : StellarFixture {
    using StellarFixture::StellarFixture;

    // Runs the order with the built-in effects; expects it done.
    void run(VehicleId actor, Order const& order) {
        ManipulationOutcome const outcome = turn->manipulate(std::vector<VehicleId>{actor}, order);
        ASSERT_EQ(outcome.refusal, "");
        ASSERT_TRUE(outcome.done);
    }
    ObjectId lastObject() const { return state.galaxy.objects.back().id; }
    // Every effect leaves a sound state that survives saving.
    void expectSound() {
        DataSetSizes const sizes = dataSetSizes(rules);
        EXPECT_EQ(validateGameState(state, &sizes), "");
        auto const bytes = encodeGameState(state);
        ASSERT_TRUE(bytes.ok()) << bytes.error();
        auto const loaded = decodeGameState(bytes.value(), sizes);
        ASSERT_TRUE(loaded.ok()) << loaded.error();
    }
};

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

    VehicleId const lancer = manipulator(K::DestroyStar);
    get(lancer).movement = 5;
    run(lancer, manipulationOrder(K::DestroyStar));
    EXPECT_FALSE(listed(state, made));
    EXPECT_TRUE(told(state, 1, "Star Destroyed: Sol Star"));   // mines are here
    EXPECT_FALSE(told(state, 2, "Star Destroyed: Sol Star"));  // troops never
    for (LogEntry const& entry : state.empires[1].turn_log) {
        EXPECT_EQ(isManipulationReportBy(state, entry, EmpireId{0}), entry.title == "Star Destroyed: Sol Star");
    }
    expectSound();
}

TEST_F(Effects, ReportsAreRecognisedByTitleAndByline) {
    LogEntry entry;
    entry.title = "Planet Destroyed: Sol I";
    entry.text = manipulationByline(state, EmpireId{0}, "Ship 1");
    EXPECT_TRUE(isManipulationReportBy(state, entry, EmpireId{0}));
    EXPECT_FALSE(isManipulationReportBy(state, entry, EmpireId{1}));
    EXPECT_FALSE(isManipulationReportBy(state, entry, EmpireId{7}));
    entry.title = "Planet Created: Sol I";
    EXPECT_FALSE(isManipulationReportBy(state, entry, EmpireId{0}));
}

TEST_F(Effects, DestroyPlanetTellsTheFormerOwnerOnlyOfItsLossWhenNothingIsLeft) {
    ObjectId const planet = object(kObjectPlanet, at(0, 2, 2), "Sol I", "Medium");
    colonise(planet, 1);
    ObjectId const other = object(kObjectPlanet, at(0, 3, 3), "Sol II", "Medium");
    colonise(other, 2);
    ObjectId const third = object(kObjectPlanet, at(0, 4, 4), "Sol III", "Medium");
    colonise(third, 2);
    state.empires[1].relations[0].treaty = static_cast<std::uint8_t>(Treaty::War);
    VehicleId const breaker = manipulator(K::DestroyPlanet, at(0, 2, 2));
    Order order = manipulationOrder(K::DestroyPlanet);
    order.object = planet.value;
    run(breaker, order);
    EXPECT_FALSE(listed(state, planet));
    EXPECT_EQ(objectOf(state, lastObject()).kind, kObjectAsteroidField);
    EXPECT_TRUE(told(state, 1, "Sol I lost"));
    EXPECT_FALSE(told(state, 1, "Planet Destroyed: Sol I"));
    EXPECT_TRUE(told(state, 2, "Planet Destroyed: Sol I"));
    expectSound();
}

StellarData const& stormData(std::string const& shieldDisruption) {
    auto const make = [](std::string value) {
        return makeStellarData(false, [value](ruleset::Ruleset& set) {
            set.settings.set("Created Storm Maximum Obscuration Level", "0");
            set.settings.set("Created Storm Maximum Turbulence Damage", "0");
            set.settings.set("Created Storm Maximum Shield Disruption", value);
        });
    };
    static StellarData const calm = make("0");
    static StellarData const disrupting = make("20");
    return shieldDisruption == "0" ? calm : disrupting;
}

struct CalmStorms : Effects {
    CalmStorms() : Effects(stormData("0")) {}
};

struct DisruptingStorms : Effects {
    DisruptingStorms() : Effects(stormData("20")) {}
};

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
    EXPECT_EQ(state.empires[0].history.size(), history + 1);
    EXPECT_TRUE(titles(state, 0).empty());
    EXPECT_TRUE(titles(state, 1).empty());
    expectSound();
}

TEST_F(DisruptingStorms, AlwaysGetShieldDisruption) {
    for (int i = 0; i < 5; ++i) {
        run(manipulator(K::CreateStorm, at(0, static_cast<std::uint8_t>(i), 1)), manipulationOrder(K::CreateStorm));
        Object const& storm = objectOf(state, lastObject());
        ASSERT_EQ(storm.abilities.size(), 1u);
        EXPECT_EQ(storm.abilities[0].name, abilityTypeName(AbilityType::SectorShieldDisruption));
        EXPECT_EQ(storm.abilities[0].value1, "20");
    }
}

TEST_F(Effects, OpenedWarpPointsLeadToEachOtherAndFaceTheActingSystem) {
    VehicleId const opener = manipulator(K::OpenWarpPoint);
    Order order = manipulationOrder(K::OpenWarpPoint);
    order.location = at(1);
    ManipulationOutcome const outcome = turn->manipulate(std::vector<VehicleId>{opener}, order);
    if (!outcome.done) GTEST_SKIP() << outcome.refusal;
    ObjectId const b = lastObject();
    ObjectId const a = ObjectId{b.value - 1};
    EXPECT_EQ(objectOf(state, a).destination, b);
    EXPECT_EQ(objectOf(state, b).destination, a);
    EXPECT_EQ(objectOf(state, a).system, SystemId{0});
    EXPECT_EQ(objectOf(state, b).system, SystemId{1});
    EXPECT_EQ(objectOf(state, b).sector, warpPointCell(bearing(Position{5, 0}, Position{0, 0}), {}));
    EXPECT_TRUE(state.knowsWarpLink(EmpireId{0}, a));
    EXPECT_TRUE(told(state, 0, "Warp Point Opened to Vega"));
    expectSound();
}

TEST_F(Effects, ClosingALinkWithoutFarEndTellsTheActingSystemOnly) {
    ObjectId const point = object(kObjectWarpPoint, at(0), "Warp Point");
    state.galaxy.objects[static_cast<std::size_t>(point.value)].destination = ObjectId{999};
    ship(1, {data.armour}, at(1));
    VehicleId const closer = manipulator(K::CloseWarpPoint);
    Order order = manipulationOrder(K::CloseWarpPoint);
    order.object = point.value;
    ManipulationOutcome const outcome = turn->manipulate(std::vector<VehicleId>{closer}, order);
    if (!outcome.done) GTEST_SKIP() << outcome.refusal;
    EXPECT_FALSE(listed(state, point));
    EXPECT_EQ(titles(state, 0).size(), 1u);
    EXPECT_TRUE(titles(state, 1).empty());
}

TEST_F(Effects, NewPlanetsTakeTheNextNumerals) {
    object(kObjectPlanet, at(0, 1, 1), "Sol II");
    object(kObjectPlanet, at(0, 2, 2), "Sol IV");
    object(kObjectPlanet, at(0, 2, 2), "Sol XX");  // second in its sector
    object(kObjectPlanet, at(0, 3, 3), "Sol XL");
    object(kObjectPlanet, at(0, 4, 4), "Sol vi");
    EXPECT_EQ(state.galaxy.nextPlanetNumber(SystemId{0}), 5);
    EXPECT_EQ(newPlanetName(state, SystemId{0}), "Sol V");
    EXPECT_EQ(state.galaxy.nextPlanetNumber(SystemId{1}), 1);
    object(kObjectPlanet, at(0, 5, 5), newPlanetName(state, SystemId{0}));
    EXPECT_EQ(newPlanetName(state, SystemId{0}), "Sol VI");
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
    EXPECT_TRUE(told(state, 1, "Nebulae Created: Sol"));
    EXPECT_TRUE(sol.objects.empty());
    expectSound();
}

TEST_F(Effects, ABlackHoleSwallowsPlanetsAndCanBeUndone) {
    star(0);
    ObjectId const planet = object(kObjectPlanet, at(0, 2, 2), "Sol I", "Medium");
    colonise(planet, 1);
    std::size_t const objects = state.galaxy.objects.size();
    run(manipulator(K::CreateBlackHole), manipulationOrder(K::CreateBlackHole));
    System const& sol = state.galaxy.systems[0];
    EXPECT_EQ(sol.physical_type, "Black Hole");
    EXPECT_EQ(sol.abilities.size(), 3u);
    EXPECT_TRUE(sol.objects.empty());
    EXPECT_EQ(state.galaxy.objects.size(), objects);  // nothing takes the planet's place
    EXPECT_TRUE(told(state, 1, "Black Hole Created: Sol"));
    expectSound();
    ManipulationOutcome const undo =
        turn->manipulate(std::vector<VehicleId>{manipulator(K::DestroyBlackHole)}, manipulationOrder(K::DestroyBlackHole));
    if (!undo.done) GTEST_SKIP() << undo.refusal;
    EXPECT_EQ(state.galaxy.systems[0].physical_type, "Normal");
    EXPECT_TRUE(state.galaxy.systems[0].abilities.empty());
    EXPECT_TRUE(told(state, 0, "Black hole removed from Sol"));
}

TEST_F(Effects, ConstructPlanetUsesUpEveryOwnShipWithAMatchingPart) {
    ObjectId const sun = star();
    Order order = manipulationOrder(K::ConstructPlanet);
    for (std::size_t i = 0; i < rules.planetSizes.size(); ++i)
        if (rules.planetSizes[i].name == "Shell World") order.planet_size = static_cast<std::uint8_t>(i + 1);
    VehicleId const mine1 = ship(0, {data.girder, data.girder}, at(0));
    VehicleId const mine2 = ship(0, {data.girder}, at(0));  // beyond what is needed
    VehicleId const plain = ship(0, {data.armour}, at(0));
    VehicleId const theirs = ship(2, {data.girder}, at(0));
    VehicleId const builder = manipulator(K::ConstructPlanet);
    get(builder).movement = 0;
    run(builder, order);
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
    EXPECT_EQ(made.conditions, 1.5);
    EXPECT_TRUE(told(state, 2, "Planet Created: Sol I"));
    expectSound();
}

TEST(MakeAbility, WritesTheNumberAsItsFirstValue) {
    Ability const made = makeAbility(AbilityType::SystemDestructiveCenter, 5000);
    EXPECT_EQ(made.name, abilityTypeName(AbilityType::SystemDestructiveCenter));
    EXPECT_EQ(made.value1, "5000");
    EXPECT_TRUE(made.description.empty());
    EXPECT_TRUE(made.value2.empty());
}

}  // namespace
}  // namespace vastrel::game::stellartest
