// Completing paid queue items: ships and bases up to the ship limit, units
// stowed room by room, facilities with their room checked once, upgrades
// index by index, and the items that turn out invalid.

#include "construction_step_fixture.h"
#include "game/construction/unit_rooms.h"
#include "game/movement/movement_queries.h"

#include <algorithm>

namespace vastrel::game::testing {
namespace {

using Outcome = TurnContext::ItemOutcome;

// Every call in a test works on the same state, context and limit flag, so several completions in
// a row act like the items of one turn step. Log entries and happiness events pile up between
// calls, which is why tests with a table of cases clear what they compare before each case.
class Completion : public ConstructionStepFixture {
protected:
    // Target and place are passed separately, so a test can pair a builder with a sector of its
    // choosing, even a builder that no longer exists. A waypoint of -1 means the queue has none.
    Outcome complete(QueueTarget const& target, Location where, QueueItem const& item, std::int32_t waypoint = -1) {
        return context->completeQueueItem(kUs, Builder{target, where}, item, waypoint, shipLimitReported);
    }
    Outcome completeAt(ObjectId planet, QueueItem const& item, std::int32_t waypoint = -1) {
        return complete(at(planet), placeOf(planet), item, waypoint);
    }

    // Asks the rules for the count instead of taking the size of the vehicle list, because that
    // list also holds unit groups.
    std::int32_t shipsOf(EmpireId empire) { return rules->shipAndBaseCount(state, empire); }
    std::int64_t count(std::string const& title) {
        return std::count_if(log().begin(), log().end(), [&](LogEntry const& entry) { return entry.title == title; });
    }

    // Starts false for each test and is handed to every completion. Once a refusal at the ship
    // limit has been logged, later refusals stay silent.
    bool shipLimitReported = false;
};

// The limit is compared once, before the item starts. Two ships stand against a limit of 3, so the
// item may begin, and all three of its ships are made: 2 + 3 = 5, two over the limit.
TEST_F(Completion, ShipItemIsBuiltWholeWhenBegunBelowTheLimit) {
    std::int32_t const ship = design(kShipHull);
    // The refusal below puts the design's name in its title, so the design needs a known one.
    state.designs.edit()[static_cast<std::size_t>(ship)].name = "Cutter";
    ObjectId const home = yardColony("Alpha", {});
    state.options.max_ships_per_player = 3;
    vehicle(kUs, ship, placeOf(home));
    vehicle(kUs, ship, placeOf(home));

    EXPECT_EQ(completeAt(home, vehicleItem(ship, 3)), Outcome::Built);
    EXPECT_EQ(shipsOf(kUs), 5);
    Design const& built = state.designs[static_cast<std::size_t>(ship)];
    // The two counters differ: built grows by one for each ship, while ever_built is 1 after a
    // batch of three.
    EXPECT_EQ(built.built, 3);
    EXPECT_EQ(built.ever_built, 1);
    ASSERT_EQ(log().size(), 3U);
    for (LogEntry const& entry : log()) {
        EXPECT_EQ(entry.text, "Built at Alpha.");
        EXPECT_EQ(entry.subject, "hull:" + std::to_string(ship));
        EXPECT_EQ(entry.category, 0);
        EXPECT_EQ(entry.location, placeOf(home));
    }
    // New ships go to the end of the vehicle list and are logged in the same order, so the third
    // from last matches the first entry and the last one matches the third.
    EXPECT_EQ(log()[0].title, state.vehicles.end()[-3].name + " completed");
    EXPECT_EQ(log()[2].title, state.vehicles.back().name + " completed");

    // Now at the limit: nothing more, one report for the whole step.
    EXPECT_EQ(completeAt(home, vehicleItem(ship, 1)), Outcome::NotBuilt);
    EXPECT_EQ(completeAt(home, vehicleItem(ship, 2)), Outcome::NotBuilt);
    EXPECT_EQ(shipsOf(kUs), 5);
    // Two refused items add a single entry to the three from before, 3 + 1 = 4.
    ASSERT_EQ(log().size(), 4U);
    EXPECT_EQ(log().back().title, "Alpha cannot build Cutter");
    EXPECT_EQ(log().back().text, "The empire has reached its limit on ships.");
    EXPECT_EQ(log().back().subject, "AtMaxShips");
    EXPECT_EQ(log().back().go_to, kGoToNone);
}

// A queue's waypoint becomes a move order on each new ship, and the hull's size feeds the empire's
// experience, not the ship's own.
TEST_F(Completion, NewShipTakesTheWaypointAndAddsHullSizeTenthsToTheEmpire) {
    std::int32_t const big = design(kBigHull);
    ObjectId const home = yardColony("Alpha", {});
    Location const waypoint{kAway, Sector{8, 2}};
    // Index 3 is marked as set and is the one passed below. Index 4 stays unset, to show that
    // naming such a waypoint still builds the ship but gives it no order.
    us().waypoints[3].set = 1;
    us().waypoints[3].location = waypoint;
    us().experience = 7;

    EXPECT_EQ(completeAt(home, vehicleItem(big, 2), 3), Outcome::Built);
    // The tenths are cut off ship by ship: 7 + 12 + 12 = 31. Cutting the sum of 250 kT instead
    // would give 25 and a total of 32.
    EXPECT_EQ(us().experience, 7 + 2 * 12);  // 125 kT: 12 a ship
    // No vehicle was placed before, so this loop sees just the two new ships.
    for (Vehicle const& made : state.vehicles) {
        EXPECT_EQ(made.location, placeOf(home));
        ASSERT_EQ(made.orders.size(), 1U);
        EXPECT_EQ(made.orders[0].kind, movement::kOrderMoveTo);
        EXPECT_EQ(made.orders[0].location, waypoint);
        EXPECT_EQ(made.experience, 0);
    }
    // An unset waypoint orders nothing.
    EXPECT_EQ(completeAt(home, vehicleItem(big, 1), 4), Outcome::Built);
    EXPECT_TRUE(state.vehicles.back().orders.empty());
}

// Each ship raises two events: one tied to the system and planet where it was built, and one for
// the empire with neither. A yard ship counts as building at the planet in its sector, and in
// empty space the first event keeps the system but names no planet.
TEST_F(Completion, ShipConstructedIsFeltAtTheBuildersPlanet) {
    std::int32_t const ship = design(kShipHull);
    ObjectId const home = yardColony("Alpha", {});
    // This planet has no colony, yet the event still names it: sharing the sector is enough.
    ObjectId const nearby = medium(kAway, Sector{4, 4});
    Location const empty{kAway, Sector{9, 9}};
    VehicleId const yardAtPlanet = yardShip(Location{kAway, Sector{4, 4}}).id;
    VehicleId const yardInSpace = yardShip(empty).id;
    struct Case {
        QueueTarget target;
        Location where;
        ObjectId felt;
    };
    for (Case const& c : {
             Case{at(home), placeOf(home), home},
             Case{vehicleTarget(yardAtPlanet), placeOf(nearby), nearby},
             Case{vehicleTarget(yardInSpace), empty, ObjectId::none()},
         }) {
        // The context is shared by the three cases, so events of the case before would otherwise
        // be compared again.
        context->happinessEvents.clear();
        EXPECT_EQ(complete(c.target, c.where, vehicleItem(ship)), Outcome::Built);
        EXPECT_EQ(context->happinessEvents,
                  (std::vector<HappinessEvent>{
                      HappinessEvent{kUs, "Ship Constructed", c.where.system, c.felt, 1},
                      HappinessEvent{kUs, "Any Ship Constructed", SystemId::none(), ObjectId::none(), 1},
                  }));
    }
}

// Ships are reported one call each with a count of 1, units in one call for the whole batch. Two
// ships, one more from the yard ship and two fighters therefore make 2 + 1 + 1 = 4 calls.
TEST_F(Completion, HookSeesEachShipAndEachBatchOfUnits) {
    BuiltVehicleHooks hooks;
    // The context is given only the address, so the hooks object has to outlive the completions
    // below.
    context->rulesHooks = &hooks;
    std::int32_t const ship = design(kShipHull);
    std::int32_t const fighter = design(kPodHull);
    ObjectId const home = yardColony("Alpha", {});
    // Units need cargo space. Without this the fighters would not be stowed and the fourth call
    // would not come.
    object(home).abilities.push_back(ability("Cargo Storage", "30"));
    VehicleId const yard = yardShip(Location{kAway, Sector{1, 1}}).id;

    EXPECT_EQ(completeAt(home, vehicleItem(ship, 2)), Outcome::Built);
    EXPECT_EQ(complete(vehicleTarget(yard), Location{kAway, Sector{1, 1}}, vehicleItem(ship)), Outcome::Built);
    EXPECT_EQ(completeAt(home, vehicleItem(fighter, 2)), Outcome::Built);

    ASSERT_EQ(hooks.built.size(), 4U);
    // The fighters went into cargo and added no vehicles, so the last three vehicles are still the
    // three ships, with the yard ship before them.
    VehicleId const first = state.vehicles.end()[-3].id;
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(hooks.built[i].vehicle, state.vehicles[state.vehicles.size() - 3 + i].id) << i;
        EXPECT_EQ(hooks.built[i].design, ship);
        EXPECT_EQ(hooks.built[i].count, 1);
        EXPECT_TRUE(hooks.built[i].location_present);
    }
    EXPECT_EQ(hooks.built[0].vehicle, first);
    EXPECT_EQ(hooks.built[0].colony, home);
    EXPECT_EQ(hooks.built[0].location, placeOf(home));
    // A yard ship has no colony, so the call carries none but still gives the location.
    EXPECT_EQ(hooks.built[2].colony, ObjectId::none());
    EXPECT_EQ(hooks.built[2].location, (Location{kAway, Sector{1, 1}}));
    // Stowed units are only a count in a cargo stack, so there is no vehicle to name. Design and
    // count identify the batch.
    EXPECT_EQ(hooks.built[3].vehicle, VehicleId::none());
    EXPECT_EQ(hooks.built[3].design, fighter);
    EXPECT_EQ(hooks.built[3].count, 2);
    EXPECT_EQ(hooks.built[3].colony, home);
}

// Units are placed one at a time, and one without room does not undo those already stowed. With 30
// kT free, five fighters of 10 kT give three stowed and two reported.
TEST_F(Completion, UnitsFillTheRoomsAndTheRestAreReportedWithoutRoom) {
    std::int32_t const fighter = design(kPodHull);
    state.designs.edit()[static_cast<std::size_t>(fighter)].name = "Wasp";
    ObjectId const home = yardColony("Alpha", {});
    object(home).abilities.push_back(ability("Cargo Storage", "30"));  // three 10 kT units

    // The outcome is NotBuilt as soon as some units found no room, although three were in fact
    // made. Callers can't read it as nothing having changed.
    EXPECT_EQ(completeAt(home, vehicleItem(fighter, 5)), Outcome::NotBuilt);
    EXPECT_EQ(colonyAt(home).cargo.units, (UnitStacks{{fighter, 3}}));
    // Each unit without room gets its own entry, written before the one summary of the batch,
    // which counts only the stowed units.
    EXPECT_EQ(titles(), (std::vector<std::string>{"No Storage Available at Alpha", "No Storage Available at Alpha",
                                                  "3 x Wasp completed"}));
    EXPECT_EQ(log()[0].text, "A Wasp found no cargo space in the sector and was not built.");
    EXPECT_EQ(log()[0].subject, "NotEnoughCargoSpace");
    EXPECT_EQ(log()[2].text, "Built at Alpha.");
    EXPECT_EQ(log()[2].subject, "hull:" + std::to_string(fighter));
    Design const& built = state.designs[static_cast<std::size_t>(fighter)];
    // Only stowed units count as built: 3, not the 5 ordered.
    EXPECT_EQ(built.built, 3);
    EXPECT_EQ(built.ever_built, 1);
    // Units, unlike ships and facilities, raise no happiness event and give no experience.
    EXPECT_TRUE(context->happinessEvents.empty());
    EXPECT_EQ(us().experience, 0);

    // Full now: the next item builds nothing and says so once per unit.
    EXPECT_EQ(completeAt(home, vehicleItem(fighter, 2)), Outcome::NotBuilt);
    // Two entries from the first item plus two from this one. With nothing stowed, the summary is
    // left out instead of reporting zero.
    EXPECT_EQ(count("No Storage Available at Alpha"), 4);
    EXPECT_EQ(count("0 x Wasp completed"), 0);
}

// The builder's own cargo comes first whatever its slot, and the rest follow by slot, colonies and
// ships mixed. Foreign owners, other sectors, vehicles with a count of 0 and unit groups give no
// room.
TEST_F(Completion, UnitRoomsAreTheBuilderThenOurColoniesAndShipsOfTheSectorBySlot) {
    std::int32_t const carrier = design(kShipHull, {DesignEntry{kCargoBay}});
    std::int32_t const fighter = design(kPodHull);
    Sector const here{5, 5};
    medium(kAway, Sector{0, 0});  // takes the first slot
    ObjectId const home = yardColony("Alpha", {}, here);
    ObjectId const second = yardColony("Beta", {}, here);
    ObjectId const foreign = medium(kHome, here);
    colony(foreign, kEnemy);
    ObjectId const elsewhere = yardColony("Gamma", {}, Sector{6, 5});
    for (ObjectId const planet : {home, second, foreign, elsewhere})
        object(planet).abilities.push_back(ability("Cargo Storage", "20"));
    Location const place = placeOf(home);
    VehicleId const shipA = vehicle(kUs, carrier, place).id;
    VehicleId const dead = vehicle(kUs, carrier, place).id;
    // The vehicle stays in the state with its cargo bay, so only its count keeps it off the list.
    state.findVehicle(dead)->count = 0;
    vehicle(kEnemy, carrier, place);
    VehicleId const group = vehicle(kUs, fighter, place).id;
    // A slot just below the other colony's puts this ship before it.
    VehicleId const shipB = vehicle(kUs, carrier, place).id;
    // Made last but given a lower slot than Alpha, this ship shows that order follows the slot and
    // not the place in the vehicle list.
    state.findVehicle(shipB)->slot = object(home).slot - 1;
    state.findVehicle(shipA)->cargo.units = {UnitStack{fighter, 1}};  // 20 of 30 left

    std::vector<construction::CargoRoom> const rooms = construction::unitRooms(*rules, state, kUs,
                                                                                Builder{at(second), place});
    // Rooms point at the cargo inside the state, so comparing addresses tells which holder each
    // one is. The free space alone could not, as three of the four rooms have 20.
    std::vector<Cargo const*> order;
    std::vector<std::int64_t> free;
    for (construction::CargoRoom const& room : rooms) {
        order.push_back(room.cargo);
        free.push_back(room.free);
    }
    EXPECT_EQ(order, (std::vector<Cargo const*>{&colonyAt(second).cargo, &state.findVehicle(shipB)->cargo,
                                                &colonyAt(home).cargo, &state.findVehicle(shipA)->cargo}));
    EXPECT_EQ(free, (std::vector<std::int64_t>{20, 30, 20, 20}));
    EXPECT_EQ(std::find(order.begin(), order.end(), &state.findVehicle(group)->cargo), order.end());
}

// The rooms for a number of units stow them as all the sector's rooms do,
// whether the builder's own has space for them all, for some or for none.
TEST_F(Completion, RoomsForSomeUnitsStowThemAsAllTheRoomsDo) {
    // The builder has 20 kT and the ship 30 kT. Five fighters fill both exactly, two on the colony
    // and three aboard, while a builder already holding three is 10 kT over and must be passed by
    // even for units of 0 kT.
    std::int32_t const carrier = design(kShipHull, {DesignEntry{kCargoBay}});
    std::int32_t const fighter = design(kPodHull);  // 10 kT
    std::int32_t const mote = design(kDustHull);    // 0 kT
    ObjectId const home = yardColony("Alpha", {});
    object(home).abilities.push_back(ability("Cargo Storage", "20"));
    VehicleId const ship = vehicle(kUs, carrier, placeOf(home)).id;
    struct Case {
        std::int32_t design;
        std::int32_t units;
        std::int32_t held;  // fighters in the builder's cargo before
    };
    for (Case const& c : {
             Case{fighter, 0, 0}, Case{fighter, 1, 0}, Case{fighter, 2, 0}, Case{fighter, 3, 0},
             Case{fighter, 5, 0}, Case{fighter, 1, 1}, Case{fighter, 2, 1}, Case{fighter, 1, 2},
             Case{fighter, 1, 3}, Case{mote, 2, 2}, Case{mote, 2, 3}, Case{fighter, -1, 0},
         }) {
        SCOPED_TRACE(::testing::Message() << c.design << " x" << c.units << " held " << c.held);
        colonyAt(home).cargo.units.clear();
        if (c.held > 0) colonyAt(home).cargo.units = {UnitStack{fighter, c.held}};
        state.findVehicle(ship)->cargo.units.clear();
        std::int64_t const size = rules->hullSize(state.designs[static_cast<std::size_t>(c.design)]);
        // Stowing writes through the rooms into their state, so the second list needs a copy of
        // its own. It is taken after the cargo is set up and before anything is stowed, so both
        // start equal.
        GameState all = state;
        std::vector<construction::CargoRoom> some =
            construction::unitRoomsFor(*rules, state, kUs, Builder{at(home), placeOf(home)}, c.units, size);
        std::vector<construction::CargoRoom> every =
            construction::unitRooms(*rules, all, kUs, Builder{at(home), placeOf(home)});
        // Both lists take the same units one by one, since each stowed unit lowers the free space
        // the next one sees. With 0 or -1 units the loop does not run, and only the making of the
        // rooms is tried.
        for (std::int32_t n = 0; n < c.units; ++n)
            EXPECT_EQ(construction::stowUnit(some, c.design, size), construction::stowUnit(every, c.design, size)) << n;
        EXPECT_EQ(colonyAt(home).cargo.units, all.findColony(home)->cargo.units);
        EXPECT_EQ(state.findVehicle(ship)->cargo.units, all.findVehicle(ship)->cargo.units);
    }
}

// Which room takes one unit of a given size, and how its stacks grow.
TEST_F(Completion, UnitGoesToTheFirstRoomWithSpaceForIt) {
    // A room takes the unit when its free space is at least the unit's size, and the first such
    // room wins: with 5 and 10 free, a unit of 10 goes to the second, with 10 and 10 to the first.
    struct Case {
        std::vector<std::int64_t> free;
        std::int64_t size;
        int room;  // -1: none
    };
    for (Case const& c : {
             Case{{-20, 0}, 0, 1},  // a hull of size 0 fits a full room, not an overfull one
             Case{{-20, 0}, 10, -1},
             Case{{5, 10}, 10, 1},
             Case{{10, 10}, 10, 0},
             Case{{0}, 0, 0},
             Case{{}, 0, -1},
         }) {
        // Sized in full up front, because the rooms keep pointers to these elements and a growing
        // vector could move them.
        std::vector<Cargo> cargos(c.free.size());
        std::vector<construction::CargoRoom> rooms;
        for (std::size_t i = 0; i < c.free.size(); ++i) rooms.push_back({&cargos[i], c.free[i]});
        EXPECT_EQ(construction::stowUnit(rooms, 4, c.size), c.room >= 0) << c.size;
        for (std::size_t i = 0; i < c.free.size(); ++i) {
            bool const took = static_cast<int>(i) == c.room;
            EXPECT_EQ(cargos[i].units, took ? (UnitStacks{{4, 1}}) : UnitStacks{}) << i;
            EXPECT_EQ(rooms[i].free, c.free[i] - (took ? c.size : 0)) << i;
        }
    }
    // A unit joins the stack of its own design, so design 4 goes from 1 to 2. A design not yet
    // aboard gets a new stack at the end.
    Cargo cargo;
    cargo.units = {UnitStack{2, 5}, UnitStack{4, 1}};
    std::vector<construction::CargoRoom> rooms{{&cargo, 100}};
    construction::stowUnit(rooms, 4, 10);
    construction::stowUnit(rooms, 7, 10);
    EXPECT_EQ(cargo.units, (UnitStacks{{2, 5}, {4, 2}, {7, 1}}));
}

// The builder has 0 - 20 = -20 kT free, which is less than a size of 0, so the motes go on to the
// ship with exactly 0 free. A 10 kT fighter fits neither.
TEST_F(Completion, ZeroSizedUnitsSkipAnOverfullBuilderForTheNextRoom) {
    std::int32_t const carrier = design(kShipHull, {DesignEntry{kCargoBay}});
    std::int32_t const fighter = design(kPodHull);
    std::int32_t const mote = design(kDustHull);
    ObjectId const home = yardColony("Alpha", {});
    colonyAt(home).cargo.units = {UnitStack{fighter, 2}};  // 20 kT held, no space at all
    VehicleId const ship = vehicle(kUs, carrier, placeOf(home)).id;
    state.findVehicle(ship)->cargo.units = {UnitStack{fighter, 3}};  // 30 of 30: free 0

    EXPECT_EQ(completeAt(home, vehicleItem(mote, 2)), Outcome::Built);
    EXPECT_EQ(state.findVehicle(ship)->cargo.units, (UnitStacks{{fighter, 3}, {mote, 2}}));
    EXPECT_EQ(colonyAt(home).cargo.units, (UnitStacks{{fighter, 2}}));
    EXPECT_EQ(completeAt(home, vehicleItem(fighter)), Outcome::NotBuilt);
}

// The slots are checked once for the item, not for each facility: 9 of 10 are taken, so the item
// starts and both hangars are built, ending at 11.
TEST_F(Completion, FacilityItemNeedsOneFreeSlotAndIsThenBuiltWhole) {
    ObjectId const home = yardColony("Alpha", {}, Sector{3, 3},
                                     {kYard, kShed, kShed, kShed, kShed, kShed, kShed, kShed, kShed});  // 9 of 10
    us().experience = 4;
    EXPECT_EQ(completeAt(home, facilityItem(kHangar, 2)), Outcome::Built);
    EXPECT_EQ(colonyAt(home).facilities.size(), 11U);
    EXPECT_EQ(colonyAt(home).facilities.back(), kHangar);
    EXPECT_EQ(titles(), (std::vector<std::string>{"Hangar completed", "Hangar completed"}));
    EXPECT_EQ(log()[0].text, "Built on Alpha.");
    EXPECT_EQ(log()[0].subject, "facility:" + std::to_string(kHangar));
    HappinessEvent const felt{kUs, "Facility Constructed", kHome, home, 1};
    // Each facility brings its own log entry, its own event at the planet and one point of
    // experience, 4 + 2 = 6.
    EXPECT_EQ(context->happinessEvents, (std::vector<HappinessEvent>{felt, felt}));
    EXPECT_EQ(us().experience, 6);

    // No slot left: nothing at all.
    EXPECT_EQ(completeAt(home, facilityItem(kHangar)), Outcome::NotBuilt);
    EXPECT_EQ(colonyAt(home).facilities.size(), 11U);
    EXPECT_EQ(log().size(), 2U);
    EXPECT_EQ(us().experience, 6);
}

// The lower facilities of the target's family are taken kind by kind, in the order the kinds first
// appear, until the count is used up. With Yard, Yard II, Yard and a count of 2, both Yards change
// and Yard II stays. With Yard II first, it changes and then one Yard does.
TEST_F(Completion, UpgradeConvertsIndexByIndexInFirstSeenOrder) {
    struct Case {
        std::vector<std::int32_t> facilities;
        std::int32_t count;
        std::vector<std::int32_t> after;
        std::string text;
    };
    for (Case const& c : {
             Case{{kYard, kYardII, kYard}, 2, {kYardIII, kYardII, kYardIII}, "2 facilities are now Yard III."},
             Case{{kYardII, kYard, kYard}, 2, {kYardIII, kYardIII, kYard}, "2 facilities are now Yard III."},
             Case{{kYard, kShed, kYardII}, 5, {kYardIII, kShed, kYardIII}, "2 facilities are now Yard III."},
             Case{{kShed, kYard}, 1, {kShed, kYardIII}, "1 facility is now Yard III."},
             Case{{kYardIII, kShed}, 3, {kYardIII, kShed}, "0 facilities are now Yard III."},
             Case{{kYard}, 0, {kYard}, "0 facilities are now Yard III."},
         }) {
        state.empires[0].turn_log.clear();
        ObjectId const home = yardColony("Alpha", {}, Sector{3, 3}, c.facilities);
        // Converting fewer than asked, or none at all, is still Built and still logged. The text
        // gives the number really changed: a count of 5 with two matching yards reports 2.
        EXPECT_EQ(completeAt(home, upgradeItem(kYardIII, c.count)), Outcome::Built);
        EXPECT_EQ(colonyAt(home).facilities, c.after) << c.text;
        ASSERT_EQ(log().size(), 1U);
        EXPECT_EQ(log()[0].title, "Alpha upgraded");
        EXPECT_EQ(log()[0].text, c.text);
        EXPECT_EQ(log()[0].subject, "facility:" + std::to_string(kYardIII));
    }
    // Checked after the loop, so it covers all six cases: upgrades raise no events and give no
    // experience.
    EXPECT_TRUE(context->happinessEvents.empty());
    EXPECT_EQ(us().experience, 0);
}

// Invalid is kept apart from NotBuilt: here the item or its target makes no sense, while NotBuilt
// means a sound item met a limit or lacked room.
TEST_F(Completion, ItemsWithNothingToBuildAreInvalid) {
    ObjectId const home = yardColony("Alpha", {});
    ObjectId const bare = medium(kAway);  // no colony
    VehicleId const yard = yardShip().id;
    // A facility item that would be fine on this colony, changed only in its kind, so the kind
    // alone makes it invalid.
    QueueItem oddKind = facilityItem(kShed);
    oddKind.kind = 7;
    struct Case {
        char const* what;
        QueueTarget target;
        QueueItem item;
    };
    for (Case const& c : {
             Case{"no design", at(home), vehicleItem(-1)},
             Case{"a design the state lacks", at(home), vehicleItem(999)},
             Case{"a facility for a yard ship", vehicleTarget(yard), facilityItem(kShed)},
             Case{"a facility the rules lack", at(home), facilityItem(500)},
             Case{"a facility on a planet without colony", at(bare), facilityItem(kShed)},
             Case{"an upgrade for a yard ship", vehicleTarget(yard), upgradeItem(kYardII, 1)},
             Case{"an upgrade to a facility the rules lack", at(home), upgradeItem(-1, 1)},
             Case{"an unknown kind", at(home), oddKind},
         }) {
        // The same place is passed in every case, so the result depends on the target and the
        // item.
        EXPECT_EQ(complete(c.target, placeOf(home), c.item), Outcome::Invalid) << c.what;
    }
    // Invalid items leave no trace: no entry, no added facility, and no vehicle besides the yard
    // ship placed above.
    EXPECT_TRUE(log().empty());
    EXPECT_EQ(colonyAt(home).facilities, std::vector<std::int32_t>{kYard});
    EXPECT_EQ(state.vehicles.size(), 1U);
}

// Building relies on the place that was passed in, so a yard ship that can't be found still
// completes its item there. Only the log text changes, using a general phrase where the ship's
// name would stand.
TEST_F(Completion, BuilderNamesAYardShipThatIsGone) {
    std::int32_t const ship = design(kShipHull);
    Location const where{kAway, Sector{2, 2}};
    VehicleId const yard = yardShip(where).id;
    state.findVehicle(yard)->name = "Forge";
    EXPECT_EQ(complete(vehicleTarget(yard), where, vehicleItem(ship)), Outcome::Built);
    EXPECT_EQ(complete(vehicleTarget(VehicleId{999}), where, vehicleItem(ship)), Outcome::Built);
    ASSERT_EQ(log().size(), 2U);
    EXPECT_EQ(log()[0].text, "Built at Forge.");
    EXPECT_EQ(log()[1].text, "Built at a space yard ship.");
}

}  // namespace
}  // namespace vastrel::game::testing
