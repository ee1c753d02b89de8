// The status icons of vehicles, colonies, planets and fleets on small games
// of the sample data set.

#include "client/classic/main_window_state.h"

#include "client/classic/reports/status_icons.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace vastrel::client::classic::testing {
namespace {

using game::Sector;
namespace icon = status_icon;

// Builds small games and checks which icon numbers the status icon functions return for vehicles,
// cargo, colonies, planets and fleets. The vehicle rules run from a table: a case's lambda fills a
// game of its own and returns a vehicle id, and one loop looks that vehicle up, asks for its icons
// and checks which are held and which are absent. The other tests use the fixture's own game and
// compare whole lists, so they fix the order of the icons as well. Both styles share the helpers
// of IconGame.
constexpr Sector kHere{3, 3};
// A second sector, so that a thing placed here shares no sector with what stands at kHere.
constexpr Sector kThere{9, 2};

// One small game: a test body of its own, so that each case of a table
// builds its own, and its helpers open to the cases.
class IconGame : public MainWindowState {
public:
    // gtest leaves TestBody pure virtual, so without this override IconGame could not be created
    // as a local object. gtest does not call SetUp or TearDown on such a local, so a case may rely
    // only on what construction provides. TEST_F still works, as the class it generates overrides
    // TestBody again.
    void TestBody() override {}

    using MainWindowState::at;
    using MainWindowState::design;
    using MainWindowState::fleet;
    using MainWindowState::object;
    using MainWindowState::rules;
    using MainWindowState::settle;
    using MainWindowState::state;
    using MainWindowState::vehicle;
    using MainWindowState::warship;

    // Callers vary the name only; the description is filler that no check here reads.
    static game::Ability ability(std::string name) {
        game::Ability made;
        made.name = std::move(name);
        made.description = "An ability.";
        return made;
    }
    // Appends one item, which is enough for the building icon to be expected. The design belongs
    // to kViewer even when the queue is that of a colony of kOther, as in the colony test.
    void queueSomething(game::ConstructionQueue& queue) {
        game::QueueItem item;
        item.design = warship(kViewer);
        queue.items.push_back(item);
    }
};

using StatusIconsTest = IconGame;

// Looks for the icon at any position, so the table cases say nothing about order;
// TheOrderOfTheRules does that.
bool holds(StatusIcons const& icons, std::uint32_t wanted) {
    return std::find(icons.begin(), icons.end(), wanted) != icons.end();
}

// One row of the vehicle table. An icon in neither list is not judged by the row, except that it
// may not appear twice, so a row names the icons its rule decides between.
struct VehicleCase {
    char const* what;
    // Builds the state and gives the vehicle whose icons are looked at.
    std::function<game::VehicleId(IconGame&)> build;
    // Empty where the rule gives no icon; the row then rests on notShown alone.
    std::vector<std::uint32_t> shown;
    std::vector<std::uint32_t> notShown;
};

// The sample data set warns below 20 supply.
std::vector<VehicleCase> const& vehicleCases() {
    // Built on the first call and kept. The rows hold lambdas and not games, so nothing is built
    // until the test runs a row, and no row sees the state of another.
    static std::vector<VehicleCase> const cases = {
        {"a mothballed ship without supply",
         [](IconGame& s) {
             game::VehicleId const id = s.vehicle(kViewer, s.warship(kViewer), kHere);
             s.at(id).supply = 0;
             // The supply of 0 would give kNoSupply, as the next case shows; being mothballed
             // hides both supply icons.
             s.at(id).status = game::kVehicleMothballed;
             return id;
         },
         {icon::kMothballed},
         {icon::kNoSupply, icon::kLowSupply}},
        {"a ship without supply",
         [](IconGame& s) {
             game::VehicleId const id = s.vehicle(kViewer, s.warship(kViewer), kHere);
             // 0 is also below 20, yet only kNoSupply is expected: the two supply icons exclude
             // each other.
             s.at(id).supply = 0;
             return id;
         },
         {icon::kNoSupply},
         {icon::kLowSupply, icon::kMothballed}},
        {"a cloaked ship at a working space yard, building",
         [](IconGame& s) {
             game::VehicleId const id =
                 s.vehicle(kViewer, s.warship(kViewer, "Cruiser", {"Yard Assembly Frame"}), kHere);
             // The cloak hides the yard icon and the building icon, although the ship has the yard
             // component and an item in its queue. kRepairs is absent because no repair component
             // is fitted.
             s.at(id).status = game::kVehicleCloaked;
             s.queueSomething(s.at(id).queue);
             return id;
         },
         {icon::kCloaked},
         {icon::kSpaceYard, icon::kBuilding, icon::kRepairs}},
        {"a cloaked ship at a working space yard with component repair",
         [](IconGame& s) {
             game::VehicleId const id = s.vehicle(
                 kViewer, s.warship(kViewer, "Cruiser", {"Yard Assembly Frame", "Damage Control Bay"}), kHere);
             // With the yard icon hidden by the cloak, the repair component shows its own icon.
             // The next case has the same design without the cloak, and there the yard icon takes
             // the place of kRepairs.
             s.at(id).status = game::kVehicleCloaked;
             s.queueSomething(s.at(id).queue);
             return id;
         },
         {icon::kCloaked, icon::kRepairs},
         {icon::kSpaceYard, icon::kBuilding}},
        {"a space yard ship with component repair shows the yard and its building only",
         [](IconGame& s) {
             // The design has both components, but a visible yard leaves kRepairs out, so one ship
             // does not show both.
             game::VehicleId const id = s.vehicle(
                 kViewer, s.warship(kViewer, "Cruiser", {"Yard Assembly Frame", "Damage Control Bay"}), kHere);
             s.queueSomething(s.at(id).queue);
             return id;
         },
         {icon::kSpaceYard, icon::kBuilding},
         {icon::kRepairs, icon::kCloaked}},
        {"a base below the warning amount",
         [](IconGame& s) {
             game::VehicleId const id = s.vehicle(kViewer, s.design(kViewer, "Outpost Base"), kHere);
             // One below the warning amount of 20; a base is held to the same limit as a ship.
             s.at(id).supply = 19;
             return id;
         },
         {icon::kLowSupply},
         {icon::kNoSupply}},
        {"a ship below the warning amount",
         [](IconGame& s) {
             game::VehicleId const id = s.vehicle(kViewer, s.warship(kViewer), kHere);
             // 19 is below 20 and warns. Together with the next case this fixes the edge of the
             // comparison.
             s.at(id).supply = 19;
             return id;
         },
         {icon::kLowSupply},
         {icon::kNoSupply}},
        {"a ship at the warning amount",
         [](IconGame& s) {
             game::VehicleId const id = s.vehicle(kViewer, s.warship(kViewer), kHere);
             // Exactly 20 does not warn, so the test is "less than" and not "at most".
             s.at(id).supply = 20;
             return id;
         },
         {},
         {icon::kLowSupply, icon::kNoSupply}},
        {"a fighter group below the ships' warning amount",
         [](IconGame& s) {
             game::VehicleId const id = s.vehicle(kViewer, s.design(kViewer, "Light Fighter", {}, false), kHere, {}, 4);
             // Fighters are measured against a tenth of the ships' amount: 20 / 10 = 2. A supply
             // of 2 is not below 2, so no icon shows, though a ship with 2 would warn.
             s.at(id).supply = 2;
             return id;
         },
         {},
         {icon::kLowSupply, icon::kNoSupply}},
        {"a fighter group below a tenth of it",
         [](IconGame& s) {
             game::VehicleId const id = s.vehicle(kViewer, s.design(kViewer, "Light Fighter", {}, false), kHere, {}, 4);
             // 1 is below the fighters' limit of 2 and above zero, so the group warns as low and
             // not as empty.
             s.at(id).supply = 1;
             return id;
         },
         {icon::kLowSupply},
         {icon::kNoSupply}},
        {"a satellite group without supply",
         [](IconGame& s) {
             game::VehicleId const id =
                 s.vehicle(kViewer, s.design(kViewer, "Watch Satellite", {}, false), kHere, {}, 3);
             // Satellites show no supply icon even at 0, where a ship would show kNoSupply.
             s.at(id).supply = 0;
             return id;
         },
         {},
         {icon::kLowSupply, icon::kNoSupply}},
        {"a mine group without supply",
         [](IconGame& s) {
             game::VehicleId const id = s.vehicle(kViewer, s.design(kViewer, "Pocket Mine", {}, false), kHere, {}, 3);
             // Mines follow the satellites: a supply of 0 gives neither icon.
             s.at(id).supply = 0;
             return id;
         },
         {},
         {icon::kLowSupply, icon::kNoSupply}},
        {"a damaged ship beside a ship of its owner that repairs",
         [](IconGame& s) {
             game::VehicleId const id = s.vehicle(kViewer, s.warship(kViewer), kHere);
             // One entry in the damage list is enough for kDamaged. This ship has no repair
             // component itself, so kRepairsHere can only come from the second ship in the sector.
             s.at(id).component_damage.push_back(1);
             (void)s.vehicle(kViewer, s.warship(kViewer, "Cruiser", {"Damage Control Bay"}), kHere);
             return id;
         },
         {icon::kDamaged, icon::kRepairsHere},
         {}},
        {"a damaged ship beside another empire's ship that repairs",
         [](IconGame& s) {
             game::VehicleId const id = s.vehicle(kViewer, s.warship(kViewer), kHere);
             // The sector holds the same two kinds of ship as in the case before, but the
             // repairing one belongs to kOther, so kRepairsHere must stay away.
             s.at(id).component_damage.push_back(1);
             (void)s.vehicle(kOther, s.warship(kOther, "Cruiser", {"Damage Control Bay"}), kHere);
             return id;
         },
         {icon::kDamaged},
         {icon::kRepairsHere}},
        {"the orders repeat, the first a Sentry, under a minister",
         [](IconGame& s) {
             game::VehicleId const id = s.vehicle(kViewer, s.warship(kViewer), kHere);
             game::Order sentry;
             sentry.kind = 7;
             s.at(id).orders.push_back(sentry);
             // The order, the repeat flag and the minister flag each give an icon of their own,
             // and none of them displaces another.
             s.at(id).repeat_orders = 1;
             s.at(id).minister = 1;
             return id;
         },
         {icon::kSentry, icon::kRepeats, icon::kMinister},
         {}},
        {"the first of two remote miners at an uncolonised field",
         [](IconGame& s) {
             (void)s.object(game::kObjectAsteroidField, kHere, "Belt");
             std::int32_t const miner = s.warship(kViewer, "Cruiser", {"Remote Extractor"});
             // The design for kViewer's miner is made before this ship, but this ship is the first
             // vehicle. The icon therefore goes by the order of the vehicles and not by that of
             // the designs or by who is looking.
             game::VehicleId const first = s.vehicle(kOther, s.warship(kOther, "Cruiser", {"Remote Extractor"}), kHere);
             (void)s.vehicle(kViewer, miner, kHere);
             return first;
         },
         {icon::kRemoteMining},
         {}},
        {"the second of two remote miners at an uncolonised field",
         [](IconGame& s) {
             (void)s.object(game::kObjectAsteroidField, kHere, "Belt");
             (void)s.vehicle(kOther, s.warship(kOther, "Cruiser", {"Remote Extractor"}), kHere);
             // kOther's miner was placed first and has the field, so this one shows nothing
             // although it has the same component and stands in the same sector.
             return s.vehicle(kViewer, s.warship(kViewer, "Cruiser", {"Remote Extractor"}), kHere);
         },
         {},
         {icon::kRemoteMining}},
        {"a remote miner after a destroyed one",
         [](IconGame& s) {
             (void)s.object(game::kObjectAsteroidField, kHere, "Belt");
             game::VehicleId const gone =
                 s.vehicle(kOther, s.warship(kOther, "Cruiser", {"Remote Extractor"}), kHere);
             // The vehicle keeps its place in the state with a count of 0. It must be passed over,
             // or it would still claim the field ahead of the miner made next.
             s.at(gone).count = 0;
             return s.vehicle(kViewer, s.warship(kViewer, "Cruiser", {"Remote Extractor"}), kHere);
         },
         {icon::kRemoteMining},
         {}},
        {"a remote miner where every field is colonised",
         [](IconGame& s) {
             (void)s.settle(s.object(game::kObjectAsteroidField, kHere, "Belt"), kOther);
             // The sector's only field has been settled by kOther, which leaves nothing for the
             // miner to work.
             return s.vehicle(kViewer, s.warship(kViewer, "Cruiser", {"Remote Extractor"}), kHere);
         },
         {},
         {icon::kRemoteMining}},
        {"a remote miner by a field beyond the colony table",
         [](IconGame& s) {
             (void)s.object(game::kObjectAsteroidField, kHere, "Belt");
             // With the table emptied, the field's id lies past its end. That has to read as "no
             // colony" rather than as an index into the table, so the field still counts as free.
             s.state.colonies.clear();
             return s.vehicle(kViewer, s.warship(kViewer, "Cruiser", {"Remote Extractor"}), kHere);
         },
         {icon::kRemoteMining},
         {}},
        {"a remote miner elsewhere than the field",
         [](IconGame& s) {
             (void)s.object(game::kObjectAsteroidField, kHere, "Belt");
             // The field lies at (3, 3) and the miner at (9, 2); a field counts only in the
             // miner's own sector.
             return s.vehicle(kViewer, s.warship(kViewer, "Cruiser", {"Remote Extractor"}), kThere);
         },
         {},
         {icon::kRemoteMining}},
    };
    return cases;
}

// Runs the rows one after another. The checks are EXPECTs, so a failing icon does not stop the
// remaining rows, and the trace adds the row's text to the message.
TEST(VehicleIcons, EachRuleShowsItsIconAndNoOther) {
    for (VehicleCase const& c : vehicleCases()) {
        SCOPED_TRACE(c.what);
        // A new game for each row: repairs and remote mining depend on the other vehicles in the
        // sector, so ships left by an earlier row would change the result.
        IconGame fresh;
        game::VehicleId const id = c.build(fresh);
        // The lambda returns an id, so the vehicle is looked up only once the row has finished
        // changing the state. The result of the lookup is dereferenced unchecked; a row must
        // return an id that exists.
        StatusIcons const icons = vehicleStatusIcons(fresh.rules, fresh.state, *fresh.state.findVehicle(id));
        for (std::uint32_t const wanted : c.shown) EXPECT_TRUE(holds(icons, wanted)) << wanted;
        for (std::uint32_t const unwanted : c.notShown) EXPECT_FALSE(holds(icons, unwanted)) << unwanted;
        // An icon may come from one rule only: each number in the list has to occur exactly once.
        for (std::uint32_t const each : icons) EXPECT_EQ(std::count(icons.begin(), icons.end(), each), 1);
    }
}

// Sets off as many rules as one ship can here and compares the whole list, so a rule that moves,
// repeats or goes missing fails the test.
TEST_F(StatusIconsTest, TheOrderOfTheRules) {
    game::VehicleId const id =
        vehicle(kViewer, warship(kViewer, "Cruiser", {"Yard Assembly Frame", "Damage Control Bay"}), kHere);
    // Held for the rest of the test. Only designs are made after this point and no further vehicle
    // is added.
    game::Vehicle& ship = at(id);
    ship.supply = 5;
    ship.component_damage.push_back(3);
    ship.repeat_orders = 1;
    ship.minister = 1;
    queueSomething(ship.queue);
    // The drones are loaded before the troops, but kTroops is expected before kDrones: the order
    // comes from the rules and not from the cargo.
    ship.cargo.units.push_back(game::UnitStack{design(kViewer, "Scout Drone", {}, false), 2});
    ship.cargo.units.push_back(game::UnitStack{design(kViewer, "Infantry Troop", {}, false), 1});
    ship.cargo.population.push_back(game::PopulationGroup{kViewer, 3});
    // kRepairsHere shows although this is the only ship placed, so its own repair component counts
    // for the sector. kRepairs is missing because the yard is visible.
    EXPECT_EQ(vehicleStatusIcons(rules, state, ship),
              (StatusIcons{icon::kLowSupply, icon::kDamaged, icon::kRepairsHere, icon::kSpaceYard, icon::kRepeats,
                           icon::kMinister, icon::kBuilding, icon::kTroops, icon::kDrones, icon::kPopulation}));
}

TEST_F(StatusIconsTest, CargoCountsOnlyStacksWithUnitsAndPeople) {
    game::Cargo cargo;
    // A stack of 0 units gives no icon, so kFighters-like icons depend on the count and not on the
    // stack being there.
    cargo.units.push_back(game::UnitStack{design(kViewer, "Light Fighter", {}, false), 0});
    cargo.units.push_back(game::UnitStack{design(kViewer, "Pocket Mine", {}, false), 2});
    // No design has the number 999; the stack has to be skipped and not looked up past the end of
    // the designs.
    cargo.units.push_back(game::UnitStack{999, 2});
    cargo.population.push_back(game::PopulationGroup{kViewer, 0});
    StatusIcons icons;
    cargoStatusIcons(rules, state, cargo, icons);
    EXPECT_EQ(icons, (StatusIcons{icon::kMines}));
    // Two groups of INT64_MAX overflow a signed 64-bit sum, which is undefined and would commonly
    // wrap to -2, a total that is not above zero. The population icon must show all the same.
    cargo.population.push_back(game::PopulationGroup{kOther, INT64_MAX});
    cargo.population.push_back(game::PopulationGroup{kOther, INT64_MAX});
    // The list still holds kMines from the first call; the result must hold it once, with
    // kPopulation after it.
    cargoStatusIcons(rules, state, cargo, icons);
    EXPECT_EQ(icons, (StatusIcons{icon::kMines, icon::kPopulation}));
}

TEST_F(StatusIconsTest, ColoniesAndPlanetsAsTheEmpireSeesThem) {
    game::ObjectId const ruins = object(game::kObjectPlanet, kHere, "Relic", "Small");
    // The object's id serves as its index in the galaxy's list, which is written through edit().
    // The ability sits on the planet and not on the colony, which is why kRuins outlasts the
    // colony table below.
    state.galaxy.objects.edit()[static_cast<std::size_t>(ruins.value)].abilities.push_back(ability("Ancient Ruins"));
    game::Colony& colony = settle(ruins, kOther);
    colony.cloaked = 1;
    colony.minister = 1;
    queueSomething(colony.queue);

    // kViewer does not own the colony, so the cloak, the minister and the queue stay hidden and
    // only the planet's own icon is left.
    EXPECT_EQ(planetStatusIcons(rules, state, kViewer, ruins.value), (StatusIcons{icon::kRuins}));
    StatusIcons const own = planetStatusIcons(rules, state, kOther, ruins.value);
    // For the owner the planet's icons are those of the colony, in the same order, with true as
    // the last argument.
    EXPECT_EQ(own, colonyStatusIcons(rules, state, *state.findColony(ruins), true));
    EXPECT_TRUE(holds(own, icon::kCloaked) && holds(own, icon::kMinister) && holds(own, icon::kBuilding) &&
                holds(own, icon::kRuins));
    EXPECT_FALSE(holds(own, icon::kNoSpaceport));
    // The last argument decides kNoSpaceport for one and the same colony: with true the icon is
    // absent, with false it shows.
    EXPECT_TRUE(holds(colonyStatusIcons(rules, state, *state.findColony(ruins), false), icon::kNoSpaceport));

    game::ObjectId const bare = object(game::kObjectPlanet, kThere, "Bare", "Small");
    // A planet with neither a colony nor an ability gives an empty list.
    EXPECT_EQ(planetStatusIcons(rules, state, kViewer, bare.value), StatusIcons{});
    // Numbers that name no object, below zero or past the last one, give an empty list and must
    // not be used as an index.
    EXPECT_EQ(planetStatusIcons(rules, state, kViewer, -1), StatusIcons{});
    EXPECT_EQ(planetStatusIcons(rules, state, kViewer, 4096), StatusIcons{});
    // Without a colony entry even kOther is no longer an owner and sees the ruins only.
    state.colonies.clear();
    EXPECT_EQ(planetStatusIcons(rules, state, kOther, ruins.value), (StatusIcons{icon::kRuins}));
}

// Two ships are needed here: with both cloaked, the fleet must still show a single kCloaked.
TEST_F(StatusIconsTest, AFleetShowsItsMinisterAndOneCloak) {
    game::VehicleId const a = vehicle(kViewer, warship(kViewer), kHere);
    game::VehicleId const b = vehicle(kViewer, warship(kViewer), kHere);
    game::FleetId const id = fleet(kViewer, "Wing", {a, b});
    // The starting point: visible ships and no minister give no icon, so the icons below come from
    // the three changes that follow.
    EXPECT_EQ(fleetStatusIcons(state, *state.fleet(id)), StatusIcons{});
    at(a).status = game::kVehicleCloaked;
    at(b).status = game::kVehicleCloaked;
    // The flag is the fleet's own; neither ship has a minister set by the test.
    state.fleet(id)->minister = 1;
    EXPECT_EQ(fleetStatusIcons(state, *state.fleet(id)), (StatusIcons{icon::kMinister, icon::kCloaked}));
}

}  // namespace
}  // namespace vastrel::client::classic::testing
