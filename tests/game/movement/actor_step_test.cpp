/*
 * Drives movement one actor at a time and checks who moves together, what becomes of their orders
 * and what gets reported. In the step tests the onOrder hook answers for an order, its outcome
 * decides whether that order is dropped, kept or put back at the end, and actors gains an entry
 * for an order tried. The minefield tests record steps, take a snapshot, harm the vehicles and
 * then apply the stops, in that order. The later tests run a whole turn that breaks off with a
 * battle question, and whole live moves with combat supplied through hooks.
 */
#include "game/movement/actor_step.h"
#include "game/movement/movement_queries.h"
#include "game/turn/process_turn.h"

#include "movement_fixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace vastrel::game::movementtest {
namespace {

using movement::ActorRef;
using movement::MovementContext;
using movement::Mover;

// Runs a single step of one vehicle in a new context and hands back the mover built for it, so
// that a test can see who moved along and whose orders were used. The context ends with the call;
// what the step did to the vehicles stays in the fixture's state.
struct ActorStep : MovementFixture {
    Mover stepOf(VehicleId actor) {
        auto c = context();
        c->takeVehicleList();
        Mover out;
        movement::actorStep(*c, ActorRef::ofVehicle(actor), out);
        return out;
    }
};

TEST_F(ActorStep, ComputerShipsWithEqualFirstOrdersMoveAsOne) {
    VehicleId const a = ship(5, 1);
    VehicleId const b = ship(5, 1);
    VehicleId const other = ship(5, 1);
    VehicleId const elsewhere = ship(5, 1, here(1, 1));
    get(a).orders = {order(0, 4)};
    get(b).orders = {order(0, 4), order(3)};
    get(other).orders = {order(0, 5)};
    get(elsewhere).orders = {order(0, 4)};
    // Only the first orders are compared, so the further order of b does not keep it out. The
    // third ship has a different first order and the fourth stands at another place. Though two
    // ships move, a alone is the holder of the orders.
    Mover const mover = stepOf(a);
    EXPECT_EQ(mover.members, (std::vector<VehicleId>{a, b}));
    EXPECT_EQ(mover.holders, (std::vector<VehicleId>{a}));
}

TEST_F(ActorStep, HumanShipsDoNotJoinButLoneDronesDo) {
    VehicleId const a = ship(5);
    VehicleId const b = ship(5);
    get(a).orders = {order(0, 4)};
    get(b).orders = {order(0, 4)};
    // The equal first orders that join computer ships leave a human player's ships apart.
    EXPECT_EQ(stepOf(a).members, (std::vector<VehicleId>{a}));

    VehicleId const drone = ship(6);
    VehicleId const mate = ship(6);
    VehicleId const inFleet = ship(6);
    VehicleId const fleetMate = ship(6);
    for (VehicleId const id : {drone, mate, inFleet, fleetMate}) {
        get(id).design = kDroneHull;
    }
    // inFleet is given the same first order as drone and mate below, so its fleet is the one thing
    // that keeps it from joining them.
    fleet({inFleet, fleetMate});
    for (VehicleId const id : {drone, mate, inFleet}) get(id).orders = {order(0, 9)};
    EXPECT_EQ(stepOf(drone).members, (std::vector<VehicleId>{drone, mate}));
}

TEST_F(ActorStep, OutcomesSettleTheOrdersOfEveryHolder) {
    struct Case {
        int outcome;
        OrderList after;
        std::uint8_t repeat;
    };
    Order const first = order(0, 1);
    Order const second = order(3);
    Order updated = first;
    updated.amount = 99;
    // Outcome 0 drops the order, or with repeat on puts it at the end as it was before the handler
    // changed it. 2, 5 and 7 keep the order with the new amount of 99, while 8 and 9 keep it and
    // discard that change. 3 drops the order even with repeat on, and 4 empties the list.
    std::vector<Case> const cases = {
        {0, {second}, 0},        {0, {second, first}, 1},   {1, {second}, 0},
        {2, {updated, second}, 0}, {3, {second}, 1},      {4, {}, 1},
        {5, {updated, second}, 0}, {6, {second, first}, 1}, {7, {updated, second}, 1},
        {8, {first, second}, 0}, {9, {first, second}, 0},
    };
    for (Case const& c : cases) {
        // Both lists are cleared, so that no fleet of an earlier case is left naming vehicles that
        // are gone.
        state.vehicles.clear();
        state.fleets.clear();
        VehicleId const a = ship(5);
        VehicleId const b = ship(5);
        fleet({a, b});
        get(a).orders = {first, second};
        get(b).orders = {first, second};
        get(a).repeat_orders = c.repeat;
        get(b).repeat_orders = c.repeat;
        // The first order gives the outcome; the next one, if the actor goes
        // on to it, waits unchanged.
        onOrder = [&](MovementContext&, Mover&, Order& o) {
            if (actors.size() > 1) return movement::kOutcomeWaits;
            o.amount = 99;
            return c.outcome;
        };
        // Has to be empty before the step, as the hook tells the first order from the next by the
        // number of entries.
        actors.clear();
        stepOf(a);
        EXPECT_EQ(get(a).orders, c.after) << c.outcome << "/" << int(c.repeat);
        EXPECT_EQ(get(b).orders, c.after) << c.outcome << "/" << int(c.repeat);
        // Emptying the list also turns repeating off, although this case starts with it on.
        if (c.outcome == 4) {
            EXPECT_EQ(get(a).repeat_orders, 0);
        }
        // A second entry shows that the actor went on to its next order within the same step.
        EXPECT_EQ(actors.size(), movement::goesOn(c.outcome) ? 2U : 1U) << c.outcome;
    }
}

// A count of 0 means that the vehicle is gone, though its record and its orders are still there.
// The step has to notice this before it tries the order, so the mover comes back as gone and no
// actor is noted.
TEST_F(ActorStep, AGoneActorAttemptsNothing) {
    VehicleId const a = ship(5);
    get(a).orders = {order()};
    get(a).count = 0;
    auto c = context();
    Mover out;
    movement::StepOutcome const outcome = movement::actorStep(*c, ActorRef::ofVehicle(a), out);
    EXPECT_FALSE(outcome.attempted);
    EXPECT_TRUE(out.gone);
    EXPECT_TRUE(actors.empty());
}

TEST_F(ActorStep, ACloakedShipOutOfSupplyDecloaksAfterItsStep) {
    VehicleId const a = ship(5);
    get(a).orders = {order()};
    get(a).status = kVehicleCloaked;
    get(a).supply = 0;
    stepOf(a);
    EXPECT_EQ(get(a).status, kVehicleNormal);
}

// A day's step ends as a step on its own does, and puts back the points of
// every member it moved: the cloaked member out of supply decloaks, and each
// member of the fleet is given the actor's points as they were, capped at
// its speed as it stands after the step's end.
TEST_F(ActorStep, ADaysStepEndsItsMembersAndPutsTheirPointsBack) {
    VehicleId const a = ship(5);
    VehicleId const b = ship(7);
    VehicleId const c = ship(9);
    fleet({a, b, c});
    get(a).orders = {order()};
    get(b).status = kVehicleCloaked;
    get(b).supply = 0;
    // Takes a point from the members as a real move would, so there is something to put back. The
    // actor a goes from 5 to 4 and returns to 5; c goes from 9 to 8 and then gets a's 5, not its
    // own 9.
    onOrder = [](MovementContext& context, Mover& mover, Order&) {
        for (VehicleId const id : mover.members) --context.state.findVehicle(id)->movement;
        return movement::kOutcomeWaits;
    };
    auto context = this->context();
    context->takeVehicleList();
    movement::takeStep(*context, ActorRef::ofVehicle(a));
    // One entry for three ships: the fleet acts once, through the actor.
    EXPECT_EQ(actors, (std::vector<VehicleId>{a}));
    EXPECT_EQ(get(b).status, kVehicleNormal);
    EXPECT_EQ(get(a).movement, 5);
    EXPECT_EQ(get(b).movement, movement::currentSpeed(movementRules(), state, get(b)));
    // Shows that the cap was at work: at a speed of 5 or more, b would have ended with the actor's
    // 5 like the others.
    EXPECT_LT(get(b).movement, 5);
    EXPECT_EQ(get(c).movement, 5);
    EXPECT_TRUE(context->setAside.empty());
}

// Steps recorded at one place, then harmed as a battle there might.
struct MinefieldStops : MovementFixture {
    // One context lasts for the whole test, because the steps recorded with addStep must still be
    // there when the snapshot is taken and the stops are applied.
    std::unique_ptr<MovementContext> c = context();

    // Makes the first member leader and actor and takes the empire from it, so the list must not
    // be empty. The members are holders as well, which puts the orders of the whole group at stake
    // in a stop.
    Mover moverOf(std::vector<VehicleId> members, FleetId fleetId = FleetId::none()) {
        Mover mover;
        mover.members = members;
        mover.holders = members;
        mover.empire = get(members.front()).owner;
        mover.leader = members.front();
        mover.actor = members.front();
        mover.fleet = fleetId;
        return mover;
    }

    std::vector<LogEntry> const& log(std::int32_t empire = 0) {
        return state.empires[static_cast<std::size_t>(empire)].turn_log;
    }
};

TEST_F(MinefieldStops, AFighterThatLostComponentsIsNotStoppedAQuietMemberIs) {
    VehicleId const fighter = ship(5);
    VehicleId const quiet = ship(5);
    get(fighter).orders = {order()};
    get(quiet).orders = {order()};
    c->addStep(moverOf({fighter}), here());
    c->addStep(moverOf({quiet}), here());
    // Must come before the harm below: a stop is found by comparing the vehicles with this
    // snapshot, and damage done earlier would already be part of it.
    movement::EntrySnapshot const snapshot = c->snapshotEntered(here());
    get(fighter).component_damage = {4};
    get(quiet).component_damage = {4};
    // Both ships now have the same damage, but only the fighter appears as a piece in a battle at
    // this place. Its damage is put down to the battle, so it keeps its order, while the quiet
    // ship is taken to have hit mines.
    BattleRecord record;
    record.location = here();
    record.pieces.push_back(BattleRecord::Piece{});
    record.pieces.back().vehicle = fighter;
    state.battles.push_back(record);
    c->applyMinefieldStops(here(), 0, snapshot, {});
    EXPECT_EQ(get(fighter).orders.size(), 1U);
    EXPECT_TRUE(get(quiet).orders.empty());
    ASSERT_EQ(log().size(), 1U);
    EXPECT_EQ(log()[0].title, get(quiet).name + " stopped by a minefield");
    EXPECT_EQ(log()[0].text, "Its orders were cancelled.");
    EXPECT_EQ(log()[0].subject, "MineExplosion");
    EXPECT_EQ(turn->battleLocations, (std::vector<Location>{here()}));
}

TEST_F(MinefieldStops, AttackMovesKeepTheirOrdersAndSentriesThatFoughtWake) {
    VehicleId const attacker = ship(5);
    VehicleId const sentry = ship(5);
    VehicleId const idle = ship(5);
    get(attacker).orders = {order(movement::kOrderAttack)};
    get(sentry).orders = {order(movement::kOrderSentry), order(3)};
    get(idle).orders = {order(movement::kOrderSentry)};
    // With this set, a stop is still reported but the orders stay, even for a ship whose count has
    // dropped to 0.
    c->attackMove = true;
    c->addStep(moverOf({attacker}), here());
    movement::EntrySnapshot const snapshot = c->snapshotEntered(here());
    get(attacker).count = 0;  // lost to the mines
    BattleRecord record;
    record.location = here();
    record.pieces.push_back(BattleRecord::Piece{});
    record.pieces.back().vehicle = sentry;
    state.battles.push_back(record);
    c->applyMinefieldStops(here(), 0, snapshot, {});
    EXPECT_EQ(get(attacker).orders.size(), 1U);
    // Waking removes the sentry order at the front and leaves the next one to be carried out. The
    // idle ship stands at the same place but is no piece of the battle, so it goes on waiting.
    EXPECT_EQ(get(sentry).orders, (OrderList{order(3)}));
    EXPECT_EQ(get(idle).orders.size(), 1U);
    ASSERT_EQ(log().size(), 1U);
    EXPECT_EQ(log()[0].text, "It keeps its orders.");
}

TEST_F(MinefieldStops, AnUnharmedEntryOrAnotherPlaceIsNotStopped) {
    VehicleId const a = ship(5);
    get(a).orders = {order()};
    c->addStep(moverOf({a}), here());
    movement::EntrySnapshot const snapshot = c->snapshotEntered(here());
    // Nothing has changed since the snapshot, so there is no harm to report. The second call names
    // a place for which no step was recorded.
    c->applyMinefieldStops(here(), 0, snapshot, {});
    c->applyMinefieldStops(here(1, 1), 0, snapshot, {});
    EXPECT_EQ(get(a).orders.size(), 1U);
    EXPECT_TRUE(log().empty());
    EXPECT_TRUE(turn->battleLocations.empty());
}

TEST_F(MinefieldStops, LiveNoticesReplaceMessagesForTheMovingHuman) {
    // The flag set to true marks the live move as a human player's, which sends the news of the
    // stop to the replay notes instead of the turn log.
    c->live = movement::LiveSelection{EmpireId{0}, true, {}};
    VehicleId const a = ship(5);
    c->addStep(moverOf({a}), here());
    movement::EntrySnapshot const snapshot = c->snapshotEntered(here());
    get(a).component_damage = {1};
    c->applyMinefieldStops(here(), 0, snapshot, {});
    EXPECT_TRUE(log().empty());
    ASSERT_EQ(turn->replayNotes.size(), 1U);
    EXPECT_EQ(turn->replayNotes[0].title, "Minefield");
    EXPECT_EQ(turn->replayNotes[0].text, get(a).name + " was stopped by a minefield. Its orders were cancelled.");
}

TEST_F(MinefieldStops, MinisterReportsNameTheMoverTheOrderAndTheSystem) {
    VehicleId const a = ship(5);
    VehicleId const b = ship(5);
    FleetId const f = fleet({a, b}, "Home Guard");
    Mover const mover = moverOf({a, b}, f);
    // The sentence is put together from the fleet's name, the name of the order, the system and
    // the reason given here, which closes the text unchanged.
    c->postMinisterReport(mover, order(1), "No known route to the destination.");
    ASSERT_EQ(log().size(), 1U);
    EXPECT_EQ(log()[0].title, "Unable to Move");
    EXPECT_EQ(log()[0].text,
              "The Fleet Minister reports that Home Guard could not carry out its Warp Through order in the Sol "
              "system. No known route to the destination.");
    EXPECT_EQ(log()[0].category, 6);

    // A failed manipulation names the ship, not its fleet.
    Order manipulate = order(16, 4);
    c->reportManipulationFailure(mover, manipulate, b, "Too far.");
    ASSERT_EQ(log().size(), 2U);
    EXPECT_EQ(log()[1].title, "Unable to Stellar Manipulation");
    EXPECT_NE(log()[1].text.find(get(b).name), std::string::npos);

    // Also in a computer empire's live move, a failed colonization is told.
    c->live = movement::LiveSelection{EmpireId{0}, false, {}};
    c->reportColonizeFailure(mover, "No planet.");
    ASSERT_EQ(log().size(), 3U);
    EXPECT_EQ(log()[2].title, "Unable to Colonize");
    EXPECT_EQ(log()[2].subject, "OrdersNotCompleted");
}

TEST(ReportTexts, TitlesOfFailedOrders) {
    GameState state;
    Rules const& rules = movementRules();
    auto title = [&](std::uint8_t kind, std::int32_t amount = 0) {
        Order o;
        o.kind = kind;
        o.amount = amount;
        return movement::orderFailureTitle(rules, state, o);
    };
    // For kind 16 the amount chooses the wording: 3 is named as destroying a star and -1 as
    // creating a planet, while 13 has no wording of its own and gets the general title. Kinds 23
    // and 24 share one title, and the last two use the bare name of the action.
    EXPECT_EQ(title(24), "Cannot Mothball");
    EXPECT_EQ(title(23), "Cannot Mothball");
    EXPECT_EQ(title(16, 3), "Cannot Destroy Star");
    EXPECT_EQ(title(16, -1), "Cannot Create Planet");
    EXPECT_EQ(title(16, 13), "Cannot Manipulate");
    EXPECT_EQ(title(27), "Move");
    EXPECT_EQ(title(6), "Colonize");
    Order drop;
    drop.kind = 9;
    drop.cargo = 2;
    // The cargo decides the name of a drop: 2 gives troops, and 1 below falls to the general
    // wording.
    EXPECT_EQ(movement::orderActionName(rules, state, drop), "Drop Troops");
    drop.cargo = 1;
    EXPECT_EQ(movement::orderActionName(rules, state, drop), "Drop Cargo");
}

// A battle question raised by the start hook unwinds the whole turn.
class QuestioningMovement : public TurnSeams {
public:
    void runMovement(TurnContext& context) override {
        movement::CombatHooks hooks;
        hooks.check = [](Rules const&, GameState const&, Location, combat::BattleCheck const&) { return true; };
        hooks.start = [](TurnContext& t, Location, std::span<VehicleId const>, combat::BattleCheck const&) {
            // Alters the turn's state before the question goes out. If the turn worked directly on
            // the caller's state, this new name would show in the comparison at the end of the
            // test.
            t.state->vehicles.front().name = "changed before the question";
            BattleQuestion question;
            question.humanSides = {EmpireId{0}};
            t.raiseBattleQuestion(question);
        };
        movement::runMovementDays(context, hooks);
    }
};

TEST(BattleQuestion, LeavesTheCallersStateUnchanged) {
    QuestioningMovement seams;
    // Puts the seams in place for the length of this scope. They are declared first and so outlive
    // the guard that refers to them.
    ScopedTurnSeams installed{seams};
    ruleset::Ruleset set = testing::sampleRuleset();
    // The setting has to go in here, as the ruleset is moved into the rules two lines below.
    set.settings.set("Simultaneous Games Show Strategic Combat", "true");
    auto const rules = testing::makeRules(std::move(set));
    GameState state;
    state.options.simultaneous = true;
    System system;
    system.id = SystemId{0};
    system.name = "Sol";
    state.galaxy.systems.edit().push_back(system);
    Empire empire;
    empire.id = EmpireId{0};
    empire.name = "Solar";
    empire.relations.resize(1);
    state.empires.push_back(empire);
    Vehicle vehicle;
    vehicle.owner = EmpireId{0};
    vehicle.location = Location{SystemId{0}, Sector{}};
    vehicle.orders = {Order{}};
    vehicle.movement = 7;
    state.addVehicle(vehicle);
    GameState const before = state;
    // Left empty, so the battle finds no answer and has to be asked about. The options keep a
    // pointer to it, which means it must live until processTurn returns.
    std::vector<BattleAnswer> answers;
    TurnOptions options;
    options.battleAnswers = &answers;
    TurnResult const result = processTurn(*rules, state, {}, options);
    ASSERT_TRUE(result.battleQuestion);
    EXPECT_EQ(state, before);
}

}  // namespace
}  // namespace vastrel::game::movementtest

namespace vastrel::game::movementtest {
namespace {

// A live move that enters a sector where a battle is due fights it there.
struct LiveRun : MovementFixture {
    int fought = 0;
    VehicleId mover;

    LiveRun() {
        mover = ship(5);
        get(mover).orders = {order(), order(3)};
        get(mover).orders.front().location = here(9);
        onOrder = stepEast;
        // A battle is due in just one sector, the first on the way east, and only when somebody is
        // moving in.
        hooks.check = [](Rules const&, GameState const&, Location where, combat::BattleCheck const& check) {
            return where == here(7) && !check.moving.empty();
        };
        // Notes the battle without hurting anyone, so orders that vanish afterwards were cleared
        // because of the combat and not because of losses.
        hooks.start = [this](TurnContext& t, Location where, std::span<VehicleId const> entered,
                             combat::BattleCheck const&) {
            ++fought;
            EXPECT_EQ(std::vector<VehicleId>(entered.begin(), entered.end()), std::vector<VehicleId>{mover});
            BattleRecord record;
            record.location = where;
            t.state->battles.push_back(record);
        };
    }

    // Unlike stepOf, this runs the actor until its move ends, in a live context that is not a
    // human player's.
    void run() {
        auto c = context();
        c->live = movement::LiveSelection{EmpireId{0}, false, {}};
        c->takeVehicleList();
        movement::runActor(*c, ActorRef::ofVehicle(mover));
    }
};

TEST_F(LiveRun, CombatOnEnteringASectorClearsTheOrdersWithAReport) {
    turn->explainFailedOrders = true;
    run();
    EXPECT_EQ(fought, 1);
    EXPECT_EQ(get(mover).location, here(7));
    // The second order goes as well, not just the move that was cut short.
    EXPECT_TRUE(get(mover).orders.empty());
    auto const& log = state.empires[0].turn_log;
    ASSERT_EQ(log.size(), 1U);
    EXPECT_EQ(log[0].title, "Unable to Move");
    EXPECT_NE(log[0].text.find("Combat on entering the sector."), std::string::npos);
}

TEST_F(LiveRun, WithoutTheExplainOptionTheOrdersGoSilently) {
    run();
    EXPECT_TRUE(get(mover).orders.empty());
    EXPECT_TRUE(state.empires[0].turn_log.empty());
}

TEST_F(LiveRun, WithoutABattleTheMoveGoesOnToTheEnd) {
    // Takes the place of the check set up in the constructor, so the way to the goal is free.
    hooks.check = [](Rules const&, GameState const&, Location, combat::BattleCheck const&) { return false; };
    run();
    EXPECT_EQ(fought, 0);
    EXPECT_EQ(get(mover).location, here(9));
    // Three steps, then the second order, which has nothing left to do.
    EXPECT_EQ(actors.size(), 4U);
    EXPECT_TRUE(get(mover).orders.empty());
}

// The replay shows where each actor starts its live move: the vehicle's
// owner, id, fleet and place, or the colony's owner, object and place.
TEST_F(LiveRun, EachActorRunStartsWithAReplayStep) {
    hooks.check = [](Rules const&, GameState const&, Location, combat::BattleCheck const&) { return false; };
    FleetId const group = fleet({mover});
    get(mover).facing = 2;
    run();
    // The test's handler records no steps of its own.
    ASSERT_EQ(turn->movementSteps.size(), 1U);
    MovementStep start;
    start.empire = EmpireId{0};
    start.members = {mover};
    start.vehicle = mover;
    start.fleet = group;
    start.origin = here();
    // A start covers no distance: both ends are the place where the vehicle stood before it moved,
    // and the heading is its facing at that moment.
    start.destination = here();
    start.heading = 2;
    EXPECT_EQ(turn->movementSteps[0], start);

    Object planet;
    planet.kind = kObjectPlanet;
    planet.system = SystemId{1};
    planet.sector = Sector{3, 4};
    ObjectId const world = state.addObject(planet, SystemId{1});
    Colony colony;
    colony.owner = EmpireId{1};
    // Colonies are found by the number of their object, so the planet must have been added first.
    state.colonies[static_cast<std::size_t>(world.value)] = colony;
    auto c = context();
    c->live = movement::LiveSelection{EmpireId{1}, false, {}};
    c->takeVehicleList();
    movement::runActor(*c, ActorRef::ofColony(world));
    // No vehicle has this id. The run leaves no replay step, and the two counted below are those
    // of the ship and the colony.
    movement::runActor(*c, ActorRef::ofVehicle(VehicleId{999}));
    ASSERT_EQ(turn->movementSteps.size(), 2U);
    MovementStep colonyStart;
    colonyStart.empire = EmpireId{1};
    colonyStart.object = world;
    colonyStart.origin = Location{SystemId{1}, Sector{3, 4}};
    colonyStart.destination = colonyStart.origin;
    EXPECT_EQ(turn->movementSteps[1], colonyStart);
}

}  // namespace
}  // namespace vastrel::game::movementtest
