/*
 * Builds small game states by hand and checks two groups of GameState queries: what lies in a
 * sector (planets, colonies, breathable air) and how an empire's treaty reads as hostile or
 * allied. The place tests share a fixture that adds objects first and then fills the colony slots
 * their ids point to. The treaty tests write relations straight into the empires and ask in both
 * directions, with missing empires as edge cases.
 */
#include "game/model/game_state.h"

#include "../model/state_fixture.h"

#include <gtest/gtest.h>

namespace vastrel::game {
namespace {

using testing::at;
using testing::StateFixture;

class PlanetPlaces : public ::testing::Test {
protected:
    // The defaults let a test name just what matters to it. The returned id doubles as the index
    // of the object and of its colony slot.
    ObjectId add(std::uint8_t kind, Sector sector, std::int32_t system = 0, std::string atmosphere = "Oxygen") {
        Object object;
        object.kind = kind;
        object.sector = sector;
        object.atmosphere = std::move(atmosphere);
        return fixture.state.addObject(std::move(object), SystemId{system});
    }

    Colony& colonise(ObjectId planet, std::int32_t owner) {
        Colony colony;
        colony.planet = planet;
        colony.owner = EmpireId{owner};
        // The planet must come from add first, since its id is used directly as the index here.
        auto& slot = fixture.state.colonies[static_cast<std::size_t>(planet.value)];
        slot = colony;
        // Refers to the stored colony, so a later change through it is seen by the next query.
        return *slot;
    }

    StateFixture fixture{3};
    // Members are initialised in declaration order, so this alias stands after the fixture it
    // refers to.
    GameState& state = fixture.state;
};

TEST_F(PlanetPlaces, PlanetsAtAreThePlanetsAndAsteroidFieldsOfTheSectorInSlotOrder) {
    ObjectId const star = add(kObjectStar, Sector{4, 4});
    ObjectId const planet = add(kObjectPlanet, Sector{4, 4});
    add(kObjectPlanet, Sector{4, 5});
    add(kObjectStorm, Sector{4, 4});
    ObjectId const field = add(kObjectAsteroidField, Sector{4, 4});
    // Same sector but another system, so matching on the sector alone would wrongly list it.
    add(kObjectPlanet, Sector{4, 4}, 1);
    EXPECT_EQ(state.planetsAt(at(0, 4, 4)), (std::vector<ObjectId>{planet, field}));
    // An empty sector, a negative system and a system past the list give an empty answer, not a
    // failure.
    EXPECT_TRUE(state.planetsAt(at(0, 0, 0)).empty());
    EXPECT_TRUE(state.planetsAt(at(-1, 4, 4)).empty());
    EXPECT_TRUE(state.planetsAt(at(7, 4, 4)).empty());
    EXPECT_EQ(state.objectSlot(star), slotOf(state.galaxy.objects[0]));
    EXPECT_EQ(state.objectSlot(field), state.galaxy.objects[static_cast<std::size_t>(field.value)].slot);
    // Ids before or past the object list answer -1.
    EXPECT_EQ(state.objectSlot(ObjectId{-1}), -1);
    EXPECT_EQ(state.objectSlot(ObjectId{99}), -1);
}

TEST_F(PlanetPlaces, ColonyOfEmpireAtIsTheFirstPlanetItOwnsThere) {
    ObjectId const first = add(kObjectPlanet, Sector{4, 4});
    ObjectId const second = add(kObjectAsteroidField, Sector{4, 4});
    ObjectId const storm = add(kObjectStorm, Sector{4, 4});
    EXPECT_EQ(state.colonyOfEmpireAt(EmpireId{0}, at(0, 4, 4)), nullptr);
    // The first planet goes to empire 1, so the search for empire 0 has to pass over it and go on
    // to the asteroid field.
    colonise(second, 0);
    colonise(first, 1);
    colonise(storm, 2);
    EXPECT_EQ(state.colonyOfEmpireAt(EmpireId{0}, at(0, 4, 4)), state.findColony(second));
    EXPECT_EQ(state.colonyOfEmpireAt(EmpireId{1}, at(0, 4, 4)), state.findColony(first));
    // Only planets and asteroid fields hold colonies that count.
    EXPECT_EQ(state.colonyOfEmpireAt(EmpireId{2}, at(0, 4, 4)), nullptr);
}

TEST_F(PlanetPlaces, BreathableByTheOwnerOrEveryPeopleOfTheColony) {
    state.empires[1].race.atmosphere = "Methane";
    // The capitals and spaces must not matter when this is compared with a race's atmosphere.
    ObjectId const planet = add(kObjectPlanet, Sector{1, 1}, 0, " OXYGEN ");
    Colony& colony = colonise(planet, 0);
    // Nobody lives here yet, so the owner's race decides.
    EXPECT_TRUE(state.breathable(colony));
    colony.owner = EmpireId{1};
    EXPECT_FALSE(state.breathable(colony));
    // With people, the owner's race no longer matters.
    colony.population = {{EmpireId{0}, 100}};
    EXPECT_TRUE(state.breathable(colony));
    // Five methane breathers among a hundred others are enough to spoil the answer.
    colony.population.push_back({EmpireId{1}, 5});
    EXPECT_FALSE(state.breathable(colony));
    // People of no empire need no air.
    colony.population = {{EmpireId{-1}, 100}};
    EXPECT_TRUE(state.breathable(colony));
    // People of an empire the state lacks breathe nothing.
    colony.population = {{EmpireId{9}, 100}};
    EXPECT_FALSE(state.breathable(colony));
}

TEST(Treaties, HostileAndAlliedReadOneDirection) {
    StateFixture fixture(3);
    GameState& state = fixture.state;
    auto const set = [&](std::int32_t a, std::int32_t b, Treaty treaty) {
        // Writes one direction; what b holds towards a stays as it was.
        state.empires[static_cast<std::size_t>(a)].relations[static_cast<std::size_t>(b)].treaty =
            static_cast<std::uint8_t>(treaty);
    };
    struct Case {
        Treaty treaty;
        bool hostile;
        bool allied;
    };
    for (Case const& c : {Case{Treaty::War, true, false}, Case{Treaty::NonIntercourse, true, false},
                          Case{Treaty::None, true, false}, Case{Treaty::NonAggression, false, false},
                          Case{Treaty::Subjugation, false, false}, Case{Treaty::Protectorate, false, false},
                          Case{Treaty::TradeAlliance, false, false}, Case{Treaty::TradeAndResearchAlliance, false, false},
                          Case{Treaty::MilitaryAlliance, false, true}, Case{Treaty::Partnership, false, true}}) {
        set(0, 1, c.treaty);
        set(1, 0, Treaty::NonAggression);
        EXPECT_EQ(state.hostile(EmpireId{0}, EmpireId{1}), c.hostile) << treatyName(c.treaty);
        EXPECT_EQ(state.allied(EmpireId{0}, EmpireId{1}), c.allied) << treatyName(c.treaty);
        // Empire 1 holds a non-aggression treaty throughout, so a query that read the other side's
        // relation would fail here, for instance in the War case.
        EXPECT_FALSE(state.hostile(EmpireId{1}, EmpireId{0}));
        EXPECT_FALSE(state.allied(EmpireId{1}, EmpireId{0}));
    }
}

TEST(Treaties, SelfNoneAndMissingEmpires) {
    StateFixture fixture(2);
    GameState& state = fixture.state;
    // A stored war with oneself must be ignored: an empire counts as its own ally.
    state.empires[0].relations[0].treaty = static_cast<std::uint8_t>(Treaty::War);
    EXPECT_FALSE(state.hostile(EmpireId{0}, EmpireId{0}));
    EXPECT_TRUE(state.allied(EmpireId{0}, EmpireId{0}));
    EXPECT_FALSE(state.hostile(EmpireId{-1}, EmpireId{0}));
    EXPECT_FALSE(state.hostile(EmpireId{0}, EmpireId{-1}));
    EXPECT_FALSE(state.allied(EmpireId{-1}, EmpireId{0}));
    EXPECT_FALSE(state.allied(EmpireId{0}, EmpireId{-1}));
    EXPECT_FALSE(state.hostile(EmpireId{0}, EmpireId{5}));
    EXPECT_FALSE(state.allied(EmpireId{5}, EmpireId{0}));
    // A relation list too short for the other empire reads as a fresh relation.
    state.empires[0].relations.resize(1);
    // A fresh relation is hostile and not allied, the same answers Treaty::None gives.
    EXPECT_TRUE(state.hostile(EmpireId{0}, EmpireId{1}));
    EXPECT_FALSE(state.allied(EmpireId{0}, EmpireId{1}));
}

}  // namespace
}  // namespace vastrel::game
