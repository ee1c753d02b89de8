// Unloading cargo into colonies, hostile colonies and other ships; the room
// of a vehicle with small population masses; the Load Cargo, Drop Cargo and
// Launch Units orders of fleets and colonies.

#include "game/actions/order_kind.h"
#include "game/commands/handlers/move_cargo.h"
#include "game/movement/cargo_loading.h"
#include "game/movement/day_loop.h"
#include "game/orders/order_expansion.h"

#include "step_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vastrel::game::steptest {
namespace {

using movement::Mover;

// The index that the troop hull gets when cargoRules appends it to the vehicle sizes of
// stepRules(). It has to change if the number of sizes there changes.
constexpr std::int32_t kTroopHull = 5;
constexpr std::int64_t kWorldPeople = 100;  // the population limit of a "Test" world
constexpr std::int64_t kWorldHold = 30;     // and its cargo spaces

// The step rules with troops (2 kT each), a planet size for the test worlds
// and the population mass given.
std::shared_ptr<Rules const> cargoRules(std::string const& mass) {
    // A copy of the shared step rules, so the changes below stay within the rules returned here.
    ruleset::Ruleset set = stepRules();
    Hull troop;
    troop.name = "Troop";
    troop.vehicleType = VehicleType::Troop;
    troop.tonnage = 2;
    set.vehicleSizes.push_back(troop);
    PlanetSize size;
    size.name = "Test";
    size.physicalType = "Planet";
    size.stellarSize = "Medium";
    // The domed and the open limits are equal, so the tests do not depend on whether a colony
    // counts as domed.
    size.maxPopulation = size.maxPopulationDomed = static_cast<std::int32_t>(kWorldPeople);
    size.maxCargoSpaces = size.maxCargoSpacesDomed = static_cast<std::int32_t>(kWorldHold);
    // This replaces the whole list, so "Test" is the one planet size these rules know. A planet
    // has to carry that name to get the limits above, which world() sees to.
    set.planetSizes = {size};
    set.settings.set("Population Mass", mass);
    // The launch test reaches this limit of 10 with 16 mines in store.
    set.settings.set("Maximum Mines Per Player Per Sector", "10");
    return testing::makeRules(std::move(set));
}

// Holds the rules, the turn and the movement context together. Tests either call dropCargo and
// loadCargo straight on the state or go through context->cargoOrder, which works on a Mover of
// several ships or a colony and also yields an outcome and messages. The state outlives a change
// of rules; the turn and the context do not.
struct MovementCargo : StepFixture {
    std::shared_ptr<Rules const> rules = cargoRules("5");

    MovementCargo() {
        // Tests hold references to the colonies they add.
        state.colonies.reserve(64);
        routetest::knowEverything(state);
        useRules(rules);
    }

    // The context is built on the turn and the turn on the rules, so the context goes first and is
    // made last. A new context also drops any live selection set by liveHumanMove().
    void useRules(std::shared_ptr<Rules const> const& chosen) {
        rules = chosen;
        context.reset();
        turn = std::make_unique<TurnContext>(*rules, state);
        context = std::make_unique<movement::MovementContext>(*turn, hooks);
    }

    // Grows the colony list only when it is shorter than the object list. With the room reserved
    // in the constructor, earlier references stay valid while the galaxy has no more than 64
    // objects.
    Colony& world(Location where, std::int64_t people, std::int32_t owner = 0) {
        ObjectId const id = planet(where);
        // Without this name the planet would not get the limits of 100 million people and 30 kT
        // that the tests count on.
        state.galaxy.objects.edit()[static_cast<std::size_t>(id.value)].size = "Test";
        if (state.colonies.size() < state.galaxy.objects.size()) state.colonies.resize(state.galaxy.objects.size());
        Colony& made = colony(id, owner);
        made.population = {PopulationGroup{EmpireId{owner}, people}};
        return made;
    }

    // A ship with 12 kT of cargo space carrying the people given.
    VehicleId transport(Location where, std::int64_t people = 0, std::int32_t owner = 0) {
        Vehicle& made = vehicle(design(kShipHull, {kEngine, kEngine, kStore, kHold}), where, owner);
        // The people are written straight into the cargo with no check of room. At a mass of 5 the
        // ship could load only 2 million, yet tests start it with 10 or 40 to have enough to drop.
        if (people > 0) made.cargo.population = {PopulationGroup{EmpireId{owner}, people}};
        return made.id;
    }

    std::int64_t people(PopulationGroups const& groups) {
        std::int64_t total = 0;
        for (PopulationGroup const& group : groups) total += group.amount;
        return total;
    }
    std::int64_t people(VehicleId id) { return people(get(id).cargo.population); }

    // A design may lie in more than one stack, so the counts are added up.
    std::int32_t unitsAboard(VehicleId id, std::int32_t designId) {
        std::int32_t total = 0;
        for (UnitStack const& stack : get(id).cargo.units)
            if (stack.design == designId) total += stack.count;
        return total;
    }

    // The default cargo byte of 1 stands for people, and an amount of -1 sets no bound.
    Order cargoOrderOf(OrderKind kind, std::int32_t amount, std::uint8_t cargo = 1) {
        Order made = orders::newOrder(orderKindValue(kind));
        made.amount = amount;
        made.cargo = cargo;
        return made;
    }

    // From here on, messages for empire 0 arrive as notes in turn->replayNotes and no longer in
    // its turn log. Nothing in the tests switches this back except a call of useRules(), so a test
    // that needs both ways has to do the turn first.
    void liveHumanMove() {
        movement::LiveSelection selection;
        selection.empire = EmpireId{0};
        selection.notices = true;
        context->live = selection;
    }

    std::vector<std::string> noteTitles() const {
        std::vector<std::string> titles;
        for (ReplayNote const& note : turn->replayNotes) titles.push_back(note.title);
        return titles;
    }

    // Here the flag comes before the excluded ships and the targets, unlike in dropCargo itself,
    // so that most tests can leave the rest out. With no target given, any place in the sector
    // that qualifies may receive.
    std::int64_t drop(VehicleId id, UnitChoice const& choice, std::int64_t most, bool* out = nullptr,
                      std::vector<VehicleId> const& excluded = {}, ObjectId target = ObjectId::none(),
                      VehicleId targetVehicle = VehicleId::none()) {
        return movement::dropCargo(*rules, state, id, choice, most, excluded, target, targetVehicle, out);
    }
};

UnitChoice const kPeople{};
UnitChoice const kTroops{-1, VehicleType::Troop, true};

TEST_F(MovementCargo, PeopleDropIntoAColonyUpToItsPopulationLimit) {
    Colony& home = world(at(0, 5, 5), kWorldPeople - 3);
    VehicleId const ship = transport(at(0, 5, 5), 10);
    bool out = true;
    // Its 30 kT of cargo space does not bound people.
    EXPECT_EQ(drop(ship, kPeople, -1, &out), 3);
    EXPECT_FALSE(out);
    EXPECT_EQ(people(home.population), kWorldPeople);
    EXPECT_EQ(people(ship), 7);

    // Full: people were aboard and a colony was tried.
    EXPECT_EQ(drop(ship, kPeople, -1, &out), 0);
    EXPECT_TRUE(out);
    // Nothing matching aboard: not a question of room.
    VehicleId const empty = transport(at(0, 5, 5));
    EXPECT_EQ(drop(empty, kPeople, -1, &out), 0);
    EXPECT_FALSE(out);
}

TEST_F(MovementCargo, TroopsLandOnAHostileColonyOnlyWhenNothingIsTargeted) {
    std::int32_t const marines = design(kTroopHull, {});
    struct Case {
        std::string name;
        bool targeted;
        bool atPeace;
        std::int32_t landed;
    };
    std::vector<Case> const cases{{"hostile", false, false, 4},
                                  {"a target named", true, false, 0},
                                  {"not hostile", false, true, 0}};
    for (std::size_t i = 0; i < cases.size(); ++i) {
        Case const& c = cases[i];
        SCOPED_TRACE(c.name);
        // Each case has a sector of its own, so the colony and the ship of an earlier case cannot
        // take part.
        Location const where = at(0, 3, static_cast<std::uint8_t>(3 + i));
        Colony& enemy = world(where, 10, 1);
        VehicleId const ship = transport(where);
        get(ship).cargo.units = {UnitStack{marines, 4}};
        // The state is shared by the cases, so both directions of the treaty are set anew each
        // time.
        treaty(0, 1, c.atPeace ? Treaty::NonAggression : Treaty::War);
        treaty(1, 0, c.atPeace ? Treaty::NonAggression : Treaty::War);
        bool out = false;
        // No vehicle has this id. Merely naming a target is enough to rule out a landing, even if
        // the target cannot be found.
        VehicleId const target = c.targeted ? VehicleId{12345} : VehicleId::none();
        EXPECT_EQ(drop(ship, kTroops, -1, &out, {}, ObjectId::none(), target), c.landed);
        std::int32_t landed = 0;
        // Landed troops are kept apart from the colony's own cargo, so they are counted in
        // landed_troops. Whatever did not land must still be aboard.
        for (UnitStack const& stack : enemy.landed_troops) landed += stack.count;
        EXPECT_EQ(landed, c.landed);
        EXPECT_EQ(unitsAboard(ship, marines), 4 - c.landed);
    }
}

TEST_F(MovementCargo, TroopsGoToAnOwnColonyBeforeAnyLanding) {
    std::int32_t const marines = design(kTroopHull, {});
    Location const where = at(0, 6, 2);
    // The hostile colony is made first, so the result does not come from the order of the planets.
    // No treaty is set, so the test relies on empires 0 and 1 starting out on terms that allow a
    // landing.
    Colony& enemy = world(where, 10, 1);
    Colony& own = world(where, 10, 0);
    VehicleId const ship = transport(where);
    get(ship).cargo.units = {UnitStack{marines, 20}};
    // The own colony stores 15 of them in its 30 kT; the rest land.
    EXPECT_EQ(drop(ship, kTroops, -1), 20);
    ASSERT_EQ(own.cargo.units.size(), 1U);
    EXPECT_EQ(own.cargo.units.front().count, 15);
    ASSERT_EQ(enemy.landed_troops.size(), 1U);
    EXPECT_EQ(enemy.landed_troops.front().count, 5);
}

TEST_F(MovementCargo, OtherShipsTakeWhatFitsInIdOrderSkippingExcludedAndUntargeted) {
    Location const where = at(0, 8, 8);
    VehicleId const ship = transport(where, 10);
    VehicleId const fellow = transport(where);
    VehicleId const first = transport(where);
    VehicleId const second = transport(where);
    VehicleId const foreign = transport(where, 0, 1);
    // 12 kT at a mass of 5 takes 2 million each.
    EXPECT_EQ(drop(ship, kPeople, 3, nullptr, {ship, fellow}), 3);
    EXPECT_EQ(people(fellow), 0);
    EXPECT_EQ(people(first), 2);
    EXPECT_EQ(people(second), 1);
    EXPECT_EQ(people(foreign), 0);

    // With a target named, only that ship is tried. It holds 1 already and has room for 1 more, so
    // 10 - 3 - 1 = 6 stay aboard, although the fellow is empty and no longer excluded.
    EXPECT_EQ(drop(ship, kPeople, -1, nullptr, {}, ObjectId::none(), second), 1);
    EXPECT_EQ(people(second), 2);
    EXPECT_EQ(people(fellow), 0);
    EXPECT_EQ(people(ship), 6);
}

TEST_F(MovementCargo, PopulationMassBelowTwoDividesAsOne) {
    struct Case {
        std::string mass;
        std::int64_t first;    // loaded from a colony of 100 into 12 kT
        std::int64_t used;     // cargoUsed afterwards: the stored mass counts
        std::int64_t second;   // a second load
        std::int64_t window;   // the Cargo window's transfer of 50 into 12 kT
    };
    // At mass 0 the load divides by 1 and takes 12, but the stored mass of 0 uses no room, so a
    // second load takes 12 again and the Cargo window's transfer moves all 50. At mass 1 the first
    // 12 fill the ship. At mass 5, 12 / 5 gives 2, which use 10 kT, and the 2 kT left are too few
    // for another million.
    for (Case const& c : std::vector<Case>{
             {"0", 12, 0, 12, 50}, {"1", 12, 12, 0, 12}, {"5", 2, 10, 0, 2}}) {
        SCOPED_TRACE("mass " + c.mass);
        useRules(cargoRules(c.mass));
        // Every pass adds a planet, so the growing object count leads to a new sector and keeps
        // the ship away from the colonies of earlier passes.
        Location const where = at(1, 4, static_cast<std::uint8_t>(state.galaxy.objects.size() % 12));
        world(where, kWorldPeople);
        VehicleId const ship = transport(where);
        EXPECT_EQ(movement::loadCargo(*rules, state, ship, kPeople, -1), c.first);
        EXPECT_EQ(rules->cargoUsed(state, get(ship).cargo), c.used);
        EXPECT_EQ(rules->cargoRoom(state, get(ship)), 12 - c.used);
        EXPECT_EQ(movement::loadCargo(*rules, state, ship, kPeople, -1), c.second);

        // The window's transfer is tried on bare lists, apart from the ship loaded above. The room
        // of 12 kT is passed in as a number, and the unit lists stay empty because only people
        // move.
        PopulationGroups from{PopulationGroup{EmpireId{0}, 100}};
        PopulationGroups to;
        UnitStacks none;
        UnitStacks alsoNone;
        EXPECT_EQ(moveCargo(*rules, state, CargoHold{from, none}, CargoHold{to, alsoNone}, 12, kMovePopulation,
                            EmpireId{0}, 50, false),
                  c.window);
    }
}

TEST(MovePopulation, MovesUpToTheRaceAndDropsAnEmptiedGroup) {
    PopulationGroups from{PopulationGroup{EmpireId{1}, 4}, PopulationGroup{EmpireId{2}, 3}};
    PopulationGroups to{PopulationGroup{EmpireId{2}, 1}};
    // Asked for 10, it moves the 3 there are and adds them to the group of the same race, 1 + 3 =
    // 4. The emptied group leaves the source.
    EXPECT_EQ(movePopulation(from, to, EmpireId{2}, 10), 3);
    EXPECT_EQ(from.size(), 1U);
    EXPECT_EQ(to.front().amount, 4);
    // The receiver has no group of this race yet, so a new one is added at the end.
    EXPECT_EQ(movePopulation(from, to, EmpireId{1}, 1), 1);
    EXPECT_EQ(to.back().race, EmpireId{1});
    // An amount of 0 and a race with no group in the source both move nothing and leave the lists
    // as they were: the first group still has 4 - 1 = 3.
    EXPECT_EQ(movePopulation(from, to, EmpireId{1}, 0), 0);
    EXPECT_EQ(movePopulation(from, to, EmpireId{7}, 5), 0);
    EXPECT_EQ(from.front().amount, 3);
}

TEST_F(MovementCargo, OwnColoniesAtKeepsThePlanetOrder) {
    Location const where = at(1, 2, 9);
    ObjectId const a = world(where, 5).planet;
    // A foreign colony between the two own ones, and a planet without a colony after them, must
    // both be left out.
    world(where, 5, 1);
    ObjectId const c = world(where, 5).planet;
    planet(where);
    EXPECT_EQ(state.ownColoniesAt(EmpireId{0}, where), (std::vector<ObjectId>{a, c}));
    EXPECT_TRUE(state.ownColoniesAt(EmpireId{2}, where).empty());
}

TEST_F(MovementCargo, ThreeTransportsDropFiftyFromThirtyAndForty) {
    Location const where = at(0, 5, 5);
    Colony& home = world(where, 10);
    VehicleId const a = transport(where, 30);
    VehicleId const b = transport(where, 40);
    VehicleId const c = transport(where, 10);
    Mover mover = moverOf({a, b, c});
    // The amount of 50 is for the whole group and not for each ship. The members give in their
    // order: 30 from the first, 20 of the 40 from the second, and none from the third. The colony
    // goes from 10 to 60, well below its limit.
    EXPECT_EQ(context->cargoOrder(mover, cargoOrderOf(OrderKind::DropCargo, 50)), movement::kOutcomeCarriedOut);
    EXPECT_EQ(people(a), 0);
    EXPECT_EQ(people(b), 20);
    EXPECT_EQ(people(c), 10);
    EXPECT_EQ(people(home.population), 60);

    // Only the first carries people: finished, not cancelled.
    VehicleId const full = transport(where, 5);
    VehicleId const empty = transport(where);
    Mover pair = moverOf({full, empty});
    // A member with nothing to drop does not count as a failure. One ship that unloads is enough
    // for the order to be carried out.
    EXPECT_EQ(context->cargoOrder(pair, cargoOrderOf(OrderKind::DropCargo, -1)), movement::kOutcomeCarriedOut);
    EXPECT_EQ(people(full), 0);
}

TEST_F(MovementCargo, ADropWithNoRoomAnywhereCancelsTheOrders) {
    // The turn has to come before the live move, because nothing in the loop ends a live selection
    // once it is set.
    for (bool const live : {false, true}) {
        SCOPED_TRACE(live ? "live move" : "turn");
        // Both passes share one state and one turn, so the messages of the first must not be
        // counted in the second.
        state.empires[0].turn_log.clear();
        turn->replayNotes.clear();
        turn->explainFailedOrders = true;
        if (live) liveHumanMove();
        Location const where = at(1, 7, live ? 7 : 8);
        world(where, kWorldPeople);
        // Each ship carries 5 million, which is 25 kT in 12 kT of space, so neither could take
        // people from the other. With the colony at its limit, there is no room in the whole
        // sector.
        Mover mover = moverOf({transport(where, 5), transport(where, 5)});
        EXPECT_EQ(context->cargoOrder(mover, cargoOrderOf(OrderKind::DropCargo, -1)), movement::kOutcomeCleared);
        if (live) {
            // A live move tells of each ship by itself, hence two notes, while the turn below
            // writes one log entry for the whole group.
            EXPECT_EQ(noteTitles(), (std::vector<std::string>{"Drop Cargo", "Drop Cargo"}));
            ASSERT_FALSE(turn->replayNotes.empty());
            EXPECT_NE(turn->replayNotes.front().text.find("dropped no cargo: there is no room here for any more."),
                      std::string::npos);
            EXPECT_TRUE(log(0).empty());
        } else {
            EXPECT_TRUE(turn->replayNotes.empty());
            ASSERT_EQ(log(0).size(), 1U);
            EXPECT_NE(log(0).back().text.find("Nothing could be dropped here."), std::string::npos);
        }
    }
}

TEST_F(MovementCargo, LoadCargoGoesToItsPlaceFirstAndTellsOfNoRoom) {
    world(at(0, 9, 5), 50);
    VehicleId const ship = transport(at(0, 7, 5));
    Order order = cargoOrderOf(OrderKind::LoadCargo, -1);
    order.location = at(0, 9, 5);
    Mover mover = moverOf({ship});
    // The ship has two sectors to go, from 7 to 9. Two calls move it and report that it moved on;
    // the third call finds it in place and loads.
    EXPECT_EQ(context->cargoOrder(mover, order), movement::kOutcomeMovedOn);
    EXPECT_EQ(context->cargoOrder(mover, order), movement::kOutcomeMovedOn);
    EXPECT_EQ(people(ship), 0);
    EXPECT_EQ(context->cargoOrder(mover, order), movement::kOutcomeCarriedOut);
    EXPECT_EQ(people(ship), 2);

    // Full now: finished all the same, with a notice in a human live move.
    liveHumanMove();
    // A load that finds no room still ends as carried out, unlike a drop without room, which
    // clears the orders.
    EXPECT_EQ(context->cargoOrder(mover, order), movement::kOutcomeCarriedOut);
    ASSERT_EQ(noteTitles(), std::vector<std::string>{"Load Cargo"});
    EXPECT_EQ(turn->replayNotes.front().text, get(ship).name + " loaded no cargo: it has no room for any more.");
}

// The load the order list sets before a Colonize tells nothing of a ship
// without room: the player gave only the Colonize. The same load given on
// its own still tells.
TEST_F(MovementCargo, TheLoadBeforeAColonizeTellsOfNoRoomOnlyWhenGivenAlone) {
    world(at(0, 9, 5), 50);
    for (bool const colonizing : {true, false}) {
        SCOPED_TRACE(colonizing ? "before a Colonize" : "alone");
        Vehicle& ship = vehicle(design(kShipHull, {kEngine, kEngine}), at(0, 9, 5), 0);
        Order const load = cargoOrderOf(OrderKind::LoadCargo, -1, 0);
        // The order handed to cargoOrder is the same in both passes. The difference lies in the
        // ship's own list, so it has to hold the load and whatever follows it.
        ship.orders = {load};
        if (colonizing) {
            Order colonize = orders::newOrder(orderKindValue(OrderKind::Colonize));
            colonize.amount = 1;
            ship.orders.push_back(colonize);
        }
        Mover mover = moverOf({ship.id});
        turn->replayNotes.clear();
        liveHumanMove();
        EXPECT_EQ(context->cargoOrder(mover, load), movement::kOutcomeCarriedOut);
        EXPECT_EQ(noteTitles(), colonizing ? std::vector<std::string>{} : std::vector<std::string>{"Load Cargo"});
    }
}

TEST_F(MovementCargo, AColonyLaunchesAllWithOneJoinedWarning) {
    std::int32_t const mines = design(kMineHull, {});
    std::int32_t const moreMines = design(kMineHull, {});
    std::int32_t const lastMines = design(kMineHull, {});
    // High enough that the empire's limit on units never comes into play and the sector's limit of
    // 10 mines alone decides.
    state.options.max_units_per_player = 1000;
    // Three designs on one hull, so a choice by kind has to work through several stacks and can
    // meet the limit more than once.
    auto stocked = [&](Location where, std::int32_t owner) -> Colony& {
        Colony& made = world(where, 10, owner);
        made.cargo.units = {UnitStack{mines, 8}, UnitStack{moreMines, 5}, UnitStack{lastMines, 3}};
        return made;
    };
    Colony& home = stocked(at(0, 4, 9), 0);
    Mover mover = colonyMover(home.planet);
    // By type (cargo 4, mines), no bound: 8, then 2 of 5 up to the sector's 10, then none.
    EXPECT_EQ(context->cargoOrder(mover, cargoOrderOf(OrderKind::LaunchUnits, -1, 4)), movement::kOutcomeCarriedOut);
    EXPECT_EQ(rules->unitsInSpace(state, EmpireId{0}), 10);
    std::string const name = state.findObject(home.planet)->name;
    ASSERT_EQ(log(0).size(), 1U);
    EXPECT_EQ(log(0).front().title, "Launch Warning");
    EXPECT_EQ(log(0).front().category, 6);
    EXPECT_EQ(log(0).front().subject, "AtMaxUnits");
    // The first stack went out whole and gives no reason. The second and the third each give one,
    // and the two are joined by a space in a single log entry.
    EXPECT_EQ(log(0).front().text,
              "At most 10 of our mines may be in one sector, so " + name + " could launch only 2. At most 10 of our "
              "mines may be in one sector, so " + name + " could launch none.");

    // A computer empire hears nothing.
    Colony& theirs = stocked(at(0, 4, 10), 1);
    Mover computer = colonyMover(theirs.planet);
    EXPECT_EQ(context->cargoOrder(computer, cargoOrderOf(OrderKind::LaunchUnits, -1, 4)),
              movement::kOutcomeCarriedOut);
    EXPECT_EQ(rules->unitsInSpace(state, EmpireId{1}), 10);
    EXPECT_TRUE(log(1).empty());
}

TEST_F(MovementCargo, MembersWarnOfUnitsNotMovedEachReasonOnce) {
    std::int32_t const marines = design(kTroopHull, {});
    Location const where = at(1, 9, 3);
    VehicleId const a = transport(where);
    VehicleId const b = transport(where);
    get(a).cargo.units = {UnitStack{marines, 1}};
    get(b).cargo.units = {UnitStack{marines, 1}};
    VehicleId const field = vehicle(design(kMineHull, {}), where).id;

    // Both members give the same reason: told once.
    Order recover = cargoOrderOf(OrderKind::RecoverUnits, -1);
    recover.vehicle = field.value;
    Mover mover = moverOf({a, b});
    EXPECT_EQ(context->cargoOrder(mover, recover), movement::kOutcomeCarriedOut);
    ASSERT_EQ(log(0).size(), 1U);
    EXPECT_EQ(log(0).front().title, "Recover Warning");
    EXPECT_EQ(log(0).front().text, "Only fighters and satellites can be recovered.");

    // In a human live move the warning is a notice; each member's own reason.
    liveHumanMove();
    EXPECT_EQ(context->cargoOrder(mover, cargoOrderOf(OrderKind::LaunchUnits, -1, 2)), movement::kOutcomeCarriedOut);
    // The one entry is the earlier recover warning; the launch adds nothing to the log.
    EXPECT_EQ(log(0).size(), 1U);
    ASSERT_EQ(noteTitles(), std::vector<std::string>{"Launch Warning"});
    auto refusal = [](std::string const& name) {
        return "Only fighters, satellites, mines and drones can be launched; " + name + " cannot launch troops.";
    };
    // The reasons differ by the ship's name, so both are kept and joined in the order of the
    // members, still within one note.
    EXPECT_EQ(turn->replayNotes.front().text, refusal(get(a).name) + " " + refusal(get(b).name));
}

TEST_F(MovementCargo, TheDispatcherHandsCargoOrdersOver) {
    Location const where = at(0, 2, 7);
    world(where, 10);
    VehicleId const ship = transport(where, 4);
    Mover mover = moverOf({ship});
    Order order = cargoOrderOf(OrderKind::DropCargo, -1);
    // Goes in through the general entry for orders, not cargoOrder, to show that a Drop Cargo
    // order given there gets carried out.
    EXPECT_EQ(context->carryOutOrder(mover, order), movement::kOutcomeCarriedOut);
    EXPECT_EQ(people(ship), 0);
}

TEST_F(MovementCargo, ATransportCarriesPeopleBetweenColoniesInOneTurn) {
    Colony& home = world(at(0, 5, 5), 50);
    Colony& outpost = world(at(0, 7, 5), 10);
    // Four engines: four moves in the turn.
    VehicleId const ship = vehicle(design(kShipHull, {kEngine, kEngine, kEngine, kEngine, kStore, kHold}), at(0, 5, 5)).id;
    Order drop = cargoOrderOf(OrderKind::DropCargo, -1);
    drop.location = at(0, 7, 5);
    get(ship).orders = {cargoOrderOf(OrderKind::LoadCargo, -1), drop};
    // Runs the whole day loop, so loading, travel and unloading must all follow from the order
    // list. The ship takes 2 of the 50 million, carries them over and leaves 10 + 2 = 12 there.
    // Finished orders leave the list.
    movement::runMovementDays(*turn, hooks);
    EXPECT_EQ(people(home.population), 48);
    EXPECT_EQ(people(outpost.population), 12);
    EXPECT_EQ(people(ship), 0);
    EXPECT_EQ(get(ship).location, at(0, 7, 5));
    EXPECT_TRUE(get(ship).orders.empty());
}

}  // namespace
}  // namespace vastrel::game::steptest
