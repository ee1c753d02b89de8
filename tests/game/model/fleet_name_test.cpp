/*
 * Checks how a new fleet gets its default name and which names count as taken in the game state.
 * Each test builds a StateFixture, sets an empire's fleets_created or adds named fleets, and
 * compares what fleetName answers. The last test covers nameInUse, which looks at vehicles and
 * objects but not at fleets or designs.
 */
#include "game/model/fleet_name.h"

#include "state_fixture.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace vastrel::game {
namespace {

using testing::at;
using testing::StateFixture;

// Adds a fleet whose name is already chosen, so that a test can occupy a name for one owner. The
// location only has to be a usable place, and at(0) serves for all of them.
void addNamedFleet(StateFixture& f, std::string name, std::int32_t owner) {
    Fleet fleet;
    fleet.owner = EmpireId{owner};
    fleet.name = std::move(name);
    fleet.location = at(0);
    f.state.addFleet(std::move(fleet));
}

TEST(FleetName, StartsAtAlphaAndSkipsTheEmpiresOwnNamesOnly) {
    StateFixture f;
    EXPECT_EQ(fleetName(f.state, EmpireId{0}), "Alpha Fleet");
    // Empire 1 taking the name leaves it free for empire 0. Once empire 0 holds it too, both are
    // moved on to Beta.
    addNamedFleet(f, "Alpha Fleet", 1);
    EXPECT_EQ(fleetName(f.state, EmpireId{0}), "Alpha Fleet");
    addNamedFleet(f, "Alpha Fleet", 0);
    EXPECT_EQ(fleetName(f.state, EmpireId{0}), "Beta Fleet");
    EXPECT_EQ(fleetName(f.state, EmpireId{1}), "Beta Fleet");
}

// Each decimal digit of the counter becomes one word, Alpha for 0 up to Kappa for 9, highest digit
// first: 10 has the digits 1 and 0 and reads Beta Alpha. A negative counter reads as 0. No fleet
// is added here, so no name is skipped and only the counter decides.
TEST(FleetName, FollowsTheEmpiresFleetCounter) {
    struct Case {
        std::int32_t counter;
        char const* name;
    };
    Case const cases[] = {
        {0, "Alpha Fleet"},           {3, "Delta Fleet"},
        {9, "Kappa Fleet"},           {10, "Beta Alpha Fleet"},
        {99, "Kappa Kappa Fleet"},    {100, "Beta Alpha Alpha Fleet"},
        {999, "Kappa Kappa Kappa Fleet"}, {-4, "Alpha Fleet"},
    };
    StateFixture f;
    for (Case const& c : cases) {
        SCOPED_TRACE(c.counter);
        f.state.empires[0].fleets_created = c.counter;
        EXPECT_EQ(fleetName(f.state, EmpireId{0}), c.name);
    }
}

TEST(FleetName, AnUnknownEmpireCountsFromNothing) {
    StateFixture f;
    EXPECT_EQ(fleetName(f.state, EmpireId{}), "Alpha Fleet");
    EXPECT_EQ(fleetName(f.state, EmpireId{7}), "Alpha Fleet");
}

TEST(FleetName, EveryCounterUpToAThousandGivesANameOfItsOwn) {
    StateFixture f;
    std::set<std::string> names;
    for (std::int32_t counter = 0; counter < 1000; ++counter) {
        f.state.empires[0].fleets_created = counter;
        names.insert(fleetName(f.state, EmpireId{0}));
    }
    // The set drops duplicates, so a size of 1000 means no two counters shared a name.
    EXPECT_EQ(names.size(), 1000U);
}

// Above 100 the names come round every 1000 numbers: once all of them are
// taken, however far the counter has gone, the fleet is named by number.
TEST(FleetName, WhenEveryNameAboveAHundredIsTakenTheNumberNamesTheFleet) {
    StateFixture f;
    Empire& empire = f.state.empires[0];
    // A full round of 1000 counters, each name given to empire 0 as soon as it is made. The
    // counter is set afresh on each pass, so the names don't depend on whether addFleet moves it.
    for (std::int32_t counter = 100; counter < 1100; ++counter) {
        empire.fleets_created = counter;
        addNamedFleet(f, fleetName(f.state, EmpireId{0}), 0);
    }
    for (std::int32_t const counter : {100, 1100, 5000, 123456}) {
        empire.fleets_created = counter;
        // The number is one more than the counter, so 100 gives "Fleet 101".
        EXPECT_EQ(fleetName(f.state, EmpireId{0}), "Fleet " + std::to_string(counter + 1));
    }
    // Below 100 the two-word names are still free.
    empire.fleets_created = 95;
    EXPECT_EQ(fleetName(f.state, EmpireId{0}), "Kappa Zeta Fleet");
}

TEST(NameInUse, LivingVehiclesAndListedObjectsOnly) {
    StateFixture f;
    VehicleId const living = f.vehicle(at(0));
    f.get(living).name = "Endeavour";
    VehicleId const lost = f.vehicle(at(0));
    f.get(lost).name = "Valiant";
    // A count of 0 is what makes this vehicle lost, and its name becomes free again.
    f.get(lost).count = 0;
    Object star;
    star.kind = kObjectStar;
    star.name = "Sol";
    f.state.addObject(star, SystemId{0});
    Object stray;
    stray.name = "Nowhere";
    // Unlike the star in system 0, this object goes to system 9, where it ends up unlisted, so its
    // name doesn't count.
    f.state.addObject(stray, SystemId{9});
    addNamedFleet(f, "Home Fleet", 0);
    Design design;
    design.name = "Frigate";
    f.state.addDesign(design);

    EXPECT_TRUE(f.state.nameInUse("Endeavour"));
    EXPECT_TRUE(f.state.nameInUse("Sol"));
    EXPECT_FALSE(f.state.nameInUse("endeavour"));
    EXPECT_FALSE(f.state.nameInUse("Valiant"));
    EXPECT_FALSE(f.state.nameInUse("Nowhere"));
    EXPECT_FALSE(f.state.nameInUse("Home Fleet"));
    EXPECT_FALSE(f.state.nameInUse("Frigate"));
    EXPECT_FALSE(f.state.nameInUse(""));
}

}  // namespace
}  // namespace vastrel::game
