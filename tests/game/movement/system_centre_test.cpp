// What systems with a pulling, shoving or destructive centre do to ships
// once a turn: diagonal steps toward the centre, then toward the turn's one
// random sector, and the damage at the centre with its reports.

#include "game/movement/system_centre.h"
#include "game/turn/seams.h"

#include "step_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vastrel::game::steptest {
namespace {

using routetest::abilityOf;

// Puts abilities on systems, runs the turn's centre pass once and compares where ships end, what
// is left of them and what the log says. A pass pulls ships toward sector (6, 6), then shoves them
// toward one random sector shared by all systems, then damages what stands at a destructive
// centre. The random sector comes from the generator in the state, so a test must predict it
// before the pass advances that generator.
struct SystemCentre : StepFixture {
    void give(std::int32_t system, std::string ability, std::string value) {
        state.galaxy.systems.edit()[static_cast<std::size_t>(system)].abilities.push_back(
            abilityOf(std::move(ability), std::move(value)));
    }

    // The sector the call will draw, from a copy of the generator.
    Sector drawnTarget() const {
        // Drawing from a copy leaves the state's generator where it was, so the pass still draws
        // this same number.
        RandomState copy = state.random_state;
        std::uint64_t const r = copy.below(145);
        // The draw runs from 0 to 144, which gives x from 0 to 12 but y only up to 11. For example
        // 30 becomes sector (4, 2), and 144, the highest, becomes (1, 11).
        return Sector{static_cast<std::uint8_t>(r % 13), static_cast<std::uint8_t>(r / 13)};
    }

    void pass() { turnSeams().blackHoleDamage(*turn); }
};

TEST_F(SystemCentre, ThePullDrawsShipsDiagonallyTowardTheCentre) {
    struct Case {
        Sector from;
        std::string pull;
        Sector to;
    };
    // Each step changes both coordinates by one until they reach 6: (12, 1) pulled by 4 passes
    // (11, 2), (10, 3) and (9, 4) to (8, 5). A coordinate already at 6 stays, spare steps at the
    // centre are lost, and a pull of zero or less moves nothing.
    std::vector<Case> const cases = {
        {Sector{0, 0}, "3", Sector{3, 3}},   {Sector{0, 0}, "10", Sector{6, 6}}, {Sector{6, 2}, "2", Sector{6, 4}},
        {Sector{12, 1}, "4", Sector{8, 5}},  {Sector{9, 6}, "1", Sector{8, 6}},  {Sector{0, 0}, "0", Sector{0, 0}},
        {Sector{0, 0}, "-3", Sector{0, 0}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.pull);
        // Abilities pile up on a system, so the pull of the case before has to go first.
        state.galaxy.systems.edit()[0].abilities.clear();
        give(0, "System - Movement Towards Center", c.pull);
        VehicleId const id = vehicle(cruiser(), Location{SystemId{0}, c.from}).id;
        pass();
        EXPECT_EQ(get(id).location.sector, c.to);
        EXPECT_EQ(get(id).location.system, SystemId{0});
    }
}

TEST_F(SystemCentre, AFleetFollowsItsPulledShips) {
    give(0, "System - Movement Towards Center", "2");
    VehicleId const a = vehicle(cruiser(), at(0, 1, 1)).id;
    FleetId const id = fleet({a});
    pass();
    EXPECT_EQ(state.fleet(id)->location, at(0, 3, 3));
}

TEST_F(SystemCentre, EverySystemShovesTowardTheTurnsOneRandomSector) {
    // Twenty steps are more than the twelve that cross a system, so both ships reach the target
    // from their corners wherever it lies.
    give(0, "System - Movement Random", "20");
    give(1, "System - Movement Random", "20");
    Sector const target = drawnTarget();
    EXPECT_LE(target.y, 11);
    VehicleId const a = vehicle(cruiser(), at(0, 0, 0)).id;
    VehicleId const b = vehicle(cruiser(), at(1, 12, 12)).id;
    pass();
    EXPECT_EQ(get(a).location.sector, target);
    EXPECT_EQ(get(b).location.sector, target);
}

TEST_F(SystemCentre, TheCentresPullComesBeforeTheShove) {
    give(0, "System - Movement Towards Center", "3");
    give(0, "System - Movement Random", "1");
    Sector const target = drawnTarget();
    VehicleId const id = vehicle(cruiser(), at(0, 0, 0)).id;
    pass();
    auto toward = [](std::uint8_t from, std::uint8_t to) {
        return static_cast<std::uint8_t>(from < to ? from + 1 : from > to ? from - 1 : from);
    };
    // Three pulls bring the ship to (3, 3) and one shove follows. With a target of (0, 0) that
    // ends at (2, 2); shoving first would do nothing and leave it at (3, 3).
    EXPECT_EQ(get(id).location.sector, (Sector{toward(3, target.x), toward(3, target.y)}));
}

TEST_F(SystemCentre, TheGeneratorAdvancesEvenWhenNoSystemActs) {
    RandomState const before = state.random_state;
    VehicleId const id = vehicle(cruiser(), at(0, 0, 0)).id;
    pass();
    // The sector is drawn before it matters whether a system uses it, so later draws do not depend
    // on which abilities the galaxy has.
    EXPECT_NE(state.random_state, before);
    EXPECT_EQ(get(id).location, at(0, 0, 0));
}

TEST_F(SystemCentre, TheCentreDamagesWhatEndsThere) {
    give(0, "System - Movement Towards Center", "6");
    give(0, "System - Destructive Center", "30");
    std::int32_t const sturdy = design(kShipHull, {kEngine, kStore, kSlab});
    Vehicle& survivor = vehicle(sturdy, at(0, 0, 0));
    survivor.name = "Survivor";
    VehicleId const kept = survivor.id;
    // This ship already stands at the centre and is not moved by the pull, yet it is damaged like
    // those that arrive.
    Vehicle& doomed = vehicle(design(kShipHull, {kPlate}), at(0, 6, 6));
    doomed.name = "Doomed";
    VehicleId const lost = doomed.id;
    VehicleId const away = vehicle(sturdy, at(1, 6, 6)).id;  // no destructive centre there
    VehicleId const corner = vehicle(sturdy, at(0, 12, 0)).id;  // reaches the centre with the sixth step
    pass();

    EXPECT_EQ(get(kept).location, at(0, 6, 6));
    EXPECT_EQ(state.findVehicle(lost), nullptr);  // removed
    EXPECT_EQ(get(away).location, at(1, 6, 6));
    EXPECT_EQ(get(corner).location, at(0, 6, 6));
    std::vector<std::string> titles;
    for (LogEntry const& entry : log(0)) titles.push_back(entry.title);
    std::string const cornerName = get(corner).name;
    // The reports follow the order in which the vehicles were added. The ship after the destroyed
    // one is still damaged, so the removal does not make the pass skip a vehicle.
    EXPECT_EQ(titles, (std::vector<std::string>{"Survivor damaged", "Doomed destroyed", cornerName + " damaged"}));
    EXPECT_EQ(log(0)[0].text, "Damaged at the centre of the system.");
    EXPECT_EQ(log(0)[0].category, 3);
    EXPECT_EQ(log(0)[0].subject, "ShipDamaged");
    EXPECT_EQ(log(0)[1].text, "Torn apart at the centre of the system.");
}

}  // namespace
}  // namespace vastrel::game::steptest
