/*
 * Checks what the game state can say about an empire's place in the galaxy: its colonies in a
 * system, its home system and the number of stars. The fixture builds two systems and two empires;
 * a test adds objects to a system and then settles some of them, in that order, because a colony
 * is stored under its object's number. Numbers that name no system or empire must give an empty
 * answer.
 */
#include "game/model/game_state.h"

#include <gtest/gtest.h>

#include <vector>

namespace vastrel::game {
namespace {

class EmpireSystems : public ::testing::Test {
protected:
    // Each id equals the position in its list, so the number in an id can serve as the index.
    EmpireSystems() {
        for (std::int32_t i = 0; i < 2; ++i) {
            System system;
            system.id = SystemId{i};
            state.galaxy.systems.edit().push_back(system);
            Empire empire;
            empire.id = EmpireId{i};
            state.empires.push_back(empire);
        }
    }

    ObjectId add(SystemId system, std::uint8_t kind = kObjectPlanet) {
        Object object;
        object.kind = kind;
        return state.addObject(std::move(object), system);
    }

    // Needs an id returned by add(), whose slot in colonies then exists. Settling the same planet
    // again replaces its colony.
    void settle(ObjectId planet, EmpireId owner, bool homeworld = false) {
        Colony colony;
        colony.planet = planet;
        colony.owner = owner;
        colony.homeworld = homeworld ? 1 : 0;
        state.colonies[static_cast<std::size_t>(planet.value)] = colony;
    }

    GameState state;
    SystemId const first{0};
    SystemId const second{1};
    EmpireId const us{0};
    EmpireId const them{1};
};

TEST_F(EmpireSystems, ColoniesInASystemFollowItsObjectList) {
    ObjectId const a = add(first);
    ObjectId const b = add(second);
    ObjectId const c = add(first);
    ObjectId const d = add(first);
    settle(d, us);
    settle(a, us);
    settle(c, them);
    settle(b, us);
    // Listed in slot order, not in the order settled.
    std::vector<ObjectId>& listed = state.galaxy.systems.edit()[0].objects;
    // The system lists a, c, d; the swap makes it d, c, a. Leaving out c, which is theirs, gives
    // d, a, and b is in the other system.
    std::swap(listed[0], listed[2]);
    std::vector<ObjectId> planets;
    for (Colony const* colony : state.empireColoniesIn(us, first)) planets.push_back(colony->planet);
    EXPECT_EQ(planets, (std::vector<ObjectId>{d, a}));
    EXPECT_TRUE(state.empireColoniesIn(us, SystemId{2}).empty());
    EXPECT_TRUE(state.empireColoniesIn(us, SystemId::none()).empty());
}

// Our outpost in the first system is no homeworld and does not count until that system is recorded
// as home. A recorded home then wins over the homeworld in the second system. An empire that does
// not exist has no home.
TEST_F(EmpireSystems, HomeSystemIsTheRecordedOneElseTheFirstHomeworldsSystem) {
    EXPECT_EQ(state.homeSystem(us), SystemId::none());
    ObjectId const outpost = add(first);
    ObjectId const homeworld = add(second);
    ObjectId const theirs = add(first);
    settle(outpost, us);
    settle(homeworld, us, true);
    settle(theirs, them, true);
    EXPECT_EQ(state.homeSystem(us), second);
    EXPECT_EQ(state.homeSystem(them), first);
    state.empires[0].home_system = first;
    EXPECT_EQ(state.homeSystem(us), first);
    state.empires[0].home_system = SystemId{7};  // names no system: ignored
    EXPECT_EQ(state.homeSystem(us), second);
    EXPECT_EQ(state.homeSystem(EmpireId{5}), SystemId::none());
}

// A destroyed star still counts, so the first system has 2, while its planet and warp point add
// nothing.
TEST_F(EmpireSystems, StarsAndDestroyedStarsCount) {
    add(first, kObjectStar);
    add(first, kObjectDestroyedStar);
    add(first, kObjectPlanet);
    add(first, kObjectWarpPoint);
    add(second, kObjectStar);
    EXPECT_EQ(state.starCount(first), 2);
    EXPECT_EQ(state.starCount(second), 1);
    EXPECT_EQ(state.starCount(SystemId{2}), 0);
    EXPECT_EQ(state.starCount(SystemId::none()), 0);
}

}  // namespace
}  // namespace vastrel::game
