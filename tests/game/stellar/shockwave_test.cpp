// Shockwaves, destroyed planets, closed warp links and lost colonies.

#include "sound_state.h"
#include "stellar_fixture.h"

#include "../support/sample_states.h"
#include "game/codec/validation.h"
#include "game/movement/movement_queries.h"

namespace vastrel::game::stellartest {
namespace {

// Doubles as expected text: the tests look for it unchanged in the loss entry and at the end of
// the colony's history line.
constexpr char const* kReason = "A star exploded in the system.";

// Being listed in a system is what decides whether an object is still in play. A removed object
// keeps its record in galaxy.objects, so the tests ask this instead of looking for a missing
// record.
bool listed(GameState const& state, ObjectId id) { return movement::objectInSystem(state.galaxy, id); }

// An object's id is its index in galaxy.objects, so this also reads objects that are no longer
// listed. The id must name an existing record; none or a number past the end would index out of
// bounds.
Object const& objectOf(GameState const& state, ObjectId id) {
    return state.galaxy.objects[static_cast<std::size_t>(id.value)];
}

// Returns copies, in log order, so a caller can check both how often a title was posted and what
// the entries say.
std::vector<LogEntry> entriesTitled(Empire const& empire, std::string const& title) {
    std::vector<LogEntry> found;
    for (LogEntry const& entry : empire.turn_log)
        if (entry.title == title) found.push_back(entry);
    return found;
}

// Sol holds one of everything; Vega a ship and the far end of Sol's link.
struct Shockwave : StellarFixture {
    // The ids follow the order of creation in the constructor, not the order of declaration here.
    ObjectId starId, storm, comet, cinder, point, far, planet, field, tiny;
    VehicleId lancer, escort, enemy, wreck, outsider;
    FleetId fleet;

    Shockwave() {
        // The objects are added as star, storm, planet, comet, both warp points, asteroid field,
        // tiny planet and destroyed star. The tests depend on planet, field, tiny coming in that
        // order, because replacements are expected in it.
        starId = star(0);
        storm = object(kObjectStorm, at(0, 3, 3), "Ion Storm");
        planet = object(kObjectPlanet, at(0, 2, 2), "Sol I", "Medium");
        comet = object(kObjectComet, at(0, 4, 4), "Comet");
        std::tie(point, far) = link(at(0, 0, 0), at(1, 12, 12));
        field = object(kObjectAsteroidField, at(0, 8, 8), "Sol Belt", "Small");
        tiny = object(kObjectPlanet, at(0, 9, 9), "Sol II", "Tiny");
        cinder = object(kObjectDestroyedStar, at(0, 10, 10), "Old Sol");
        // The two colonies have different owners, so a loss posted to the wrong empire would show
        // up.
        colonise(planet, 1);
        colonise(tiny, 0);
        lancer = manipulator(ManipulationKind::DestroyStar);
        escort = ship(0, {data.armour});
        enemy = ship(1, {data.armour}, at(0, 2, 2));
        // Its count is set to zero next. Such a vehicle must leave the list with the others, yet
        // must not be reported as destroyed.
        wreck = ship(1, {data.armour}, at(0, 5, 5));
        get(wreck).count = 0;
        // In Vega, outside the shockwave, to show that only the struck system loses its vehicles.
        outsider = ship(1, {data.armour}, at(1, 1, 1));
        Fleet made;
        made.owner = EmpireId{0};
        made.name = "Lance Fleet";
        made.location = at(0);
        fleet = state.addFleet(made).id;
        // The fleet holds only ships that will die, so it ends up empty and has to be dropped as
        // well.
        state.fleet(fleet)->add(get(lancer));
        state.fleet(fleet)->add(get(escort));
    }
};

TEST_F(Shockwave, WipesEverythingButTheWarpPoints) {
    std::size_t const objectsBefore = state.galaxy.objects.size();
    // A copy of the generator taken before the call. Drawing from it below replays the picks the
    // shockwave should have made.
    RandomState draws = state.random_state;
    turn->shockwave(SystemId{0}, kReason, state.random_state, false);

    EXPECT_TRUE(listed(state, point));
    EXPECT_TRUE(listed(state, far));
    // The surviving warp point must still lead to its far end; being listed alone would not prove
    // the link intact.
    EXPECT_EQ(objectOf(state, point).destination, far);
    for (ObjectId const gone : {starId, storm, comet, cinder, planet, field, tiny}) {
        EXPECT_FALSE(listed(state, gone)) << gone.value;
    }
    // Each planet and asteroid field, in slot order, has a new asteroid field
    // of its name in its sector; the old records stay as they were.
    ASSERT_EQ(state.galaxy.objects.size(), objectsBefore + 3);
    // Size 0 with empty filters gives the asteroid types of any size. The shockwave draws from
    // this whole list, so a Medium planet need not become a Medium field, unlike in destroyPlanet.
    std::vector<std::uint32_t> const types = rules.sectTypesFor(kObjectAsteroidField, 0, {}, {});
    // With a single type a draw could only give index 0, and the comparison of drawn types below
    // would prove nothing.
    ASSERT_GE(types.size(), 2u);
    ObjectId const replaced[] = {planet, field, tiny};
    for (std::size_t i = 0; i < 3; ++i) {
        // New records are appended, so their ids start at the old count. The fixture makes 9
        // objects, so the three fields get ids 9, 10 and 11.
        ObjectId const id{static_cast<std::int32_t>(objectsBefore + i)};
        Object const& made = objectOf(state, id);
        Object const& old = objectOf(state, replaced[i]);
        SCOPED_TRACE(old.name);
        EXPECT_TRUE(listed(state, id));
        EXPECT_EQ(made.kind, kObjectAsteroidField);
        EXPECT_EQ(made.name, old.name);
        EXPECT_EQ(made.sector, old.sector);
        // The field lies in the old object's sector but takes a slot of its own; the old record
        // keeps its slot.
        EXPECT_NE(made.slot, old.slot);
        EXPECT_EQ(state.findColony(id), nullptr);
        // One draw per replaced object, in the order of the array above. A different order or an
        // extra draw would shift the results that follow.
        EXPECT_EQ(made.sector_type, static_cast<std::int32_t>(types[draws.below(types.size())]));
        // The size comes from the drawn sector type and not from the object that was replaced.
        EXPECT_EQ(made.size, rules.sectTypes[static_cast<std::size_t>(made.sector_type)].planetSize);
    }
    EXPECT_EQ(objectOf(state, planet).kind, kObjectPlanet);
    // Equal generators show that exactly three numbers were drawn, none of them for the star, the
    // storm or the comet.
    EXPECT_EQ(state.random_state, draws);

    // One loss report and one history entry per colony.
    for (auto [owner, name] : {std::pair{1, "Sol I"}, std::pair{0, "Sol II"}}) {
        Empire const& empire = state.empires[static_cast<std::size_t>(owner)];
        std::vector<LogEntry> const lost = entriesTitled(empire, std::string(name) + " lost");
        ASSERT_EQ(lost.size(), 1u) << name;
        EXPECT_EQ(lost[0].text, kReason);
        EXPECT_EQ(lost[0].category, 3);
        EXPECT_EQ(lost[0].subject, "PlanetDestroyed");
        ASSERT_EQ(empire.history.size(), 1u);
        EXPECT_EQ(empire.history[0].text, std::string("Lost the colony on ") + name + ". " + kReason);
    }
    EXPECT_EQ(state.findColony(planet), nullptr);
    EXPECT_EQ(state.findColony(tiny), nullptr);

    // The system's vehicles are gone from the list, the wreck too; the fleet
    // left empty is dropped; the living ones were reported lost.
    for (VehicleId const id : {lancer, escort, enemy, wreck}) EXPECT_EQ(state.findVehicle(id), nullptr);
    // Must stop the test on failure, since get() below dereferences the same lookup.
    ASSERT_NE(state.findVehicle(outsider), nullptr);
    EXPECT_EQ(state.fleet(fleet), nullptr);
    EXPECT_EQ(entriesTitled(state.empires[1], get(outsider).name + " destroyed").size(), 0u);
    std::size_t reportedLost = 0;
    for (Empire const& empire : state.empires)
        for (LogEntry const& entry : empire.turn_log)
            if (entry.title.ends_with(" destroyed")) ++reportedLost;
    // The three are lancer, escort and enemy, counted over the logs of all empires. The wreck adds
    // nothing because its count was zero.
    EXPECT_EQ(reportedLost, 3u);
}

// The last argument set to true removes planets and asteroid fields without putting fields in
// their place. No object is added and no random number is drawn, but the colony owners still get
// their loss entries.
TEST_F(Shockwave, WithVanishPlanetsGoWithoutReplacement) {
    std::size_t const objectsBefore = state.galaxy.objects.size();
    RandomState const draws = state.random_state;
    turn->shockwave(SystemId{0}, "The system collapsed into a black hole.", state.random_state, true);
    EXPECT_EQ(state.galaxy.objects.size(), objectsBefore);
    EXPECT_EQ(state.random_state, draws);
    EXPECT_EQ(state.galaxy.systems[0].objects, (std::vector<ObjectId>{point}));
    EXPECT_EQ(entriesTitled(state.empires[1], "Sol I lost").size(), 1u);
    EXPECT_EQ(entriesTitled(state.empires[0], "Sol II lost").size(), 1u);
}

// Checks the wiped state as a whole: leftover references to removed ships, fleets or colonies
// could fail validation or the round trip through the codec.
TEST_F(Shockwave, TheStateStillValidatesAndSurvivesASave) {
    turn->shockwave(SystemId{0}, kReason, state.random_state, false);
    expectSoundState(rules, state);
}

TEST_F(Shockwave, AnExplodingStarWipesItsSystemOnlyWhileListed) {
    GameState const before = state;
    // Neither an empty id nor one past the last record may change anything, the random state
    // included.
    for (ObjectId const nothing : {ObjectId::none(), ObjectId{999}}) {
        turn->explodeStar(nothing, "The star exploded.", state.random_state);
        EXPECT_TRUE(state == before);
    }
    turn->explodeStar(starId, "The star exploded.", state.random_state);
    EXPECT_FALSE(listed(state, starId));
    EXPECT_EQ(state.findVehicle(lancer), nullptr);
    GameState const after = state;
    // The star's record still exists after the first explosion, but it is no longer listed. The
    // second call must therefore do nothing, or it would strike the warp point's system again.
    turn->explodeStar(starId, "The star exploded.", state.random_state);
    EXPECT_TRUE(state == after);
}

TEST(SampleShockwave, SeededStatesValidateAfterASystemIsWiped) {
    StellarData const& data = stellarData();
    DataSetSizes const sizes = dataSetSizes(*data.rules);
    for (std::uint64_t seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE(seed);
        GameState state = testing::SampleStateBuilder(seed).build(*data.rules, testing::SampleSizes{});
        // Validated before the shockwaves too, so a failure afterwards comes from them and not
        // from the sample builder.
        ASSERT_EQ(validateGameState(state, &sizes), "");
        TurnContext turn(*data.rules, state);
        for (std::int32_t system = 0; system < 3; ++system) {
            // Systems 0 and 1 get replacement fields and system 2 loses its planets for good, so
            // each state goes through both modes in turn.
            turn.shockwave(SystemId{system}, kReason, state.random_state, system == 2);
        }
        expectSoundState(*data.rules, state);
        // Systems 0 to 2 were wiped, so a vehicle still in the list must be in system 3 or beyond.
        for (Vehicle const& vehicle : state.vehicles) EXPECT_GE(vehicle.location.system.value, 3);
    }
}

using DestroyPlanet = StellarFixture;

TEST_F(DestroyPlanet, APlanetBecomesAnAsteroidFieldOfItsSize) {
    ObjectId const medium = object(kObjectPlanet, at(0, 2, 2), "Sol I", "Medium");
    colonise(medium, 1);
    std::size_t const before = state.galaxy.objects.size();
    turn->destroyPlanet(medium, "The planet was destroyed.", state.random_state);
    ASSERT_EQ(state.galaxy.objects.size(), before + 1);
    // The planet is object 0 here, so the count before the call is 1 and the new field becomes
    // object 1.
    ObjectId const made{static_cast<std::int32_t>(before)};
    Object const& field = objectOf(state, made);
    EXPECT_EQ(field.kind, kObjectAsteroidField);
    EXPECT_EQ(field.name, "Sol I");
    EXPECT_EQ(field.sector, (Sector{2, 2}));
    // Medium has size number 3. The field keeps the planet's size when the data has asteroid types
    // of that size.
    EXPECT_EQ(rules.objectSizeNumber(field), 3);
    EXPECT_FALSE(listed(state, medium));
    EXPECT_EQ(state.galaxy.systems[0].objects, (std::vector<ObjectId>{made}));
    EXPECT_EQ(entriesTitled(state.empires[1], "Sol I lost").size(), 1u);
}

// No asteroid type is Tiny, so the pick falls back to the types of any size instead of failing or
// leaving the planet without a field.
TEST_F(DestroyPlanet, ASizeWithoutAsteroidTypesTakesAnyAsteroidType) {
    ObjectId const small = object(kObjectPlanet, at(0, 2, 2), "Sol I", "Tiny");
    turn->destroyPlanet(small, "The planet was destroyed.", state.random_state);
    Object const& field = state.galaxy.objects.back();
    EXPECT_EQ(field.kind, kObjectAsteroidField);
    std::vector<std::uint32_t> const any = rules.sectTypesFor(kObjectAsteroidField, 0, {}, {});
    EXPECT_NE(std::find(any.begin(), any.end(), static_cast<std::uint32_t>(field.sector_type)), any.end());
}

TEST_F(DestroyPlanet, WhatIsNotAListedPlanetIsLeftAlone) {
    ObjectId const field = object(kObjectAsteroidField, at(0), "Belt", "Small");
    ObjectId const sun = star(0);
    ObjectId const gone = object(kObjectPlanet, at(0), "Gone", "Medium");
    // The record stays and is still a planet; only its listing is gone. That alone must make
    // destroyPlanet refuse it.
    state.galaxy.removeFromSystem(gone);
    GameState const before = state;
    // One state serves all five ids, and since none may change it, the comparison with the first
    // copy stays valid throughout.
    for (ObjectId const id : {field, sun, gone, ObjectId::none(), ObjectId{77}}) {
        turn->destroyPlanet(id, "The planet was destroyed.", state.random_state);
        EXPECT_TRUE(state == before) << id.value;
    }
}

using LostColony = StellarFixture;

TEST_F(LostColony, APlanetWithoutAColonyPostsNothing) {
    ObjectId const planet = object(kObjectPlanet, at(0), "Sol I", "Medium");
    GameState const before = state;
    turn->removeLostColony(planet, "Gone.");
    // An id without any object record is ignored in the same way as a planet without a colony.
    turn->removeLostColony(ObjectId{99}, "Gone.");
    EXPECT_TRUE(state == before);
}

using WarpLinks = StellarFixture;

TEST_F(WarpLinks, ClosingTakesBothEndsOutAndLeavesThemLeadingNowhere) {
    auto const [a, b] = link(at(0, 0, 0), at(1, 12, 12));
    // An unrelated warp point in the same system, which must stay listed when its neighbour is
    // closed.
    ObjectId const other = object(kObjectWarpPoint, at(0, 1, 0), "Warp Point");
    state.closeWarpPoint(a);
    EXPECT_FALSE(listed(state, a));
    EXPECT_FALSE(listed(state, b));
    EXPECT_TRUE(objectOf(state, a).destination.isNone());
    EXPECT_TRUE(objectOf(state, b).destination.isNone());
    EXPECT_TRUE(state.galaxy.warpPointsIn(SystemId{1}).empty());
    EXPECT_EQ(state.galaxy.warpPointsIn(SystemId{0}), std::vector<ObjectId>{other});
}

TEST_F(WarpLinks, AnEndAlreadyGoneLeavesOnlyThisOne) {
    auto const [a, b] = link(at(0, 0, 0), at(1, 12, 12));
    // Only the listing is cleared, so the record of b remains and the link is half gone.
    state.galaxy.systems.edit()[1].objects.clear();  // b left its system; it still names a
    state.closeWarpPoint(a);
    EXPECT_FALSE(listed(state, a));
    // Closing a resets the far end only while that end is listed; here b keeps its old
    // destination.
    EXPECT_EQ(objectOf(state, b).destination, a);
    GameState const before = state;
    state.closeWarpPoint(b);  // neither end listed now
    state.closeWarpPoint(ObjectId{500});
    // The star is created inside the argument and must survive, since it is no warp point. Sol was
    // empty after a was closed, so its list grows from 0 to 1.
    state.closeWarpPoint(star(0));
    EXPECT_EQ(state.galaxy.systems[0].objects.size(), before.galaxy.systems[0].objects.size() + 1);
}

TEST_F(WarpLinks, RemovingFromASystemKeepsTheOthersInOrder) {
    ObjectId const one = object(kObjectPlanet, at(0), "One", "Small");
    ObjectId const two = object(kObjectPlanet, at(0), "Two", "Small");
    ObjectId const three = object(kObjectPlanet, at(0), "Three", "Small");
    // The list now reads one, two, three, two. Removal has to take out both entries of two, not
    // just the first, and leave one before three.
    state.galaxy.systems.edit()[0].objects.push_back(two);  // listed twice
    state.galaxy.removeFromSystem(two);
    EXPECT_EQ(state.galaxy.systems[0].objects, (std::vector<ObjectId>{one, three}));
    state.galaxy.removeFromSystem(ObjectId{1234});
    EXPECT_EQ(state.galaxy.systems[0].objects.size(), 2u);
}

}  // namespace
}  // namespace vastrel::game::stellartest
