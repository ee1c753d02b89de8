// Moving toward a destination: Move To and its 50-step rule, the route the
// run keeps and plans again, warp jumps, the sector-entry question and the
// orders cleared on meeting another empire.

#include "game/actions/order_kind.h"
#include "game/movement/actor_step.h"
#include "game/movement/day_loop.h"
#include "game/orders/order_expansion.h"

#include "step_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vastrel::game::steptest {
namespace {

using movement::ActorRef;
using movement::Mover;

// Nothing is checked here, so a test can also build an order to sector 13 or to no system.
Order moveOrder(Location where) {
    Order made = orders::newOrder(orderKindValue(OrderKind::MoveTo));
    made.location = where;
    return made;
}

// The size test has to come first: with a longer tail the unsigned subtraction would wrap and
// compare would throw. Log texts are matched by their tail because other words may stand before
// the reason.
bool endsWith(std::string const& text, std::string const& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// A script player that answers the sector-entry question.
class EntryAnswer : public DecloakAnswer {
public:
    bool enter = false;
    // Tells a refusal that was remembered from one that was asked for again; both give the same
    // outcome.
    int entryAsked = 0;
    // Holds the empires of the latest question, replaced at each call.
    std::vector<EmpireId> enemies;

    bool enterSector(TurnContext&, EmpireId, std::vector<VehicleId> const&, Location const&,
                     std::vector<EmpireId> const& seen) override {
        ++entryAsked;
        enemies = seen;
        return enter;
    }
};

struct MoveToward : StepFixture {
    MoveToward() {
        routetest::knowEverything(state);
        state.options.omnipresent = true;  // every empire sees every ship
    }

    VehicleId ship(Location where, std::int32_t owner = 0) { return vehicle(cruiser(), where, owner).id; }

    // One step of the actor with the real dispatcher, as a day of the
    // simultaneous phase takes it.
    void step(VehicleId actor) {
        context->takeVehicleList();
        Mover out;
        movement::actorStep(*context, ActorRef::ofVehicle(actor), out);
    }

    // Calls the Move To handler directly, past the dispatcher, and returns its outcome. The ship's
    // own order list need not hold the order, so a test can call again and again with the same
    // target.
    int moveTo(Mover& mover, Location where) { return context->moveTo(mover, moveOrder(where), where); }

    // Makes the context a live move of empire 0. Tests that leave this out run with no live
    // selection, as the simultaneous phase does. It replaces the whole selection, so a decision
    // has to be set after the call.
    void live(bool human, bool ask = false) {
        movement::LiveSelection selection;
        selection.empire = EmpireId{0};
        selection.notices = human;
        selection.ask = ask;
        context->live = selection;
    }
};

// The first order is finished without using up the step, so the second one takes the ship from x 5
// to x 6 within the same call.
TEST_F(MoveToward, MovingToItsOwnSectorFinishesAtOnceAndTheNextOrderFollows) {
    VehicleId const id = ship(at(0, 5, 5));
    get(id).orders = {moveOrder(at(0, 5, 5)), moveOrder(at(0, 6, 5)), moveOrder(at(0, 9, 5))};
    step(id);
    EXPECT_EQ(get(id).location, at(0, 6, 5));
    // The second order arrived with the step (outcome 6) and the third waits
    // for the next step: one sector a step.
    ASSERT_EQ(get(id).orders.size(), 1U);
    EXPECT_EQ(get(id).orders.front().location, at(0, 9, 5));
}

TEST_F(MoveToward, AnInvalidOrUnreachableDestinationCancelsTheOrders) {
    state.galaxy.systems.edit().push_back(System{});
    state.galaxy.systems.edit().back().id = SystemId{2};
    // The fixture's constructor made everything known before system 2 existed. Marking it seen
    // here leaves the missing warp link as the reason for the failure.
    state.markSystemSeen(EmpireId{0}, SystemId{2});
    struct Case {
        std::string name;
        Location where;
    };
    std::vector<Case> const cases = {
        {"sector 13", at(0, 13, 0)},
        {"no system", Location{SystemId::none(), Sector{3, 3}}},
        {"beyond the galaxy", at(7, 3, 3)},
        {"no warp link leads there", at(2, 3, 3)},
    };
    // The reason is logged just when this is set; the end of the test shows the same failure
    // without an entry.
    turn->explainFailedOrders = true;
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied for each case, so the count of one below belongs to this ship.
        state.empires[0].turn_log.clear();
        VehicleId const id = ship(at(0, 5, 5));
        get(id).orders = {moveOrder(c.where), moveOrder(at(0, 6, 6))};
        get(id).repeat_orders = 1;
        step(id);
        EXPECT_EQ(get(id).location, at(0, 5, 5));
        // The valid second order to (6, 6) goes as well: a failed order takes the whole list with
        // it and also switches repeating off.
        EXPECT_TRUE(get(id).orders.empty());
        EXPECT_EQ(get(id).repeat_orders, 0);
        ASSERT_EQ(log(0).size(), 1U);
        EXPECT_TRUE(endsWith(log(0).front().text, "No known route to the destination.")) << log(0).front().text;
        get(id).count = 0;
    }
    // Without the explain option the orders go silently.
    turn->explainFailedOrders = false;
    state.empires[0].turn_log.clear();
    VehicleId const id = ship(at(0, 5, 5));
    get(id).orders = {moveOrder(at(0, 13, 0))};
    step(id);
    EXPECT_TRUE(get(id).orders.empty());
    EXPECT_TRUE(log(0).empty());
}

// From x 5 to x 7 the first call stops at 6, the second arrives, and the third finds the ship
// already there and is done without a step.
TEST_F(MoveToward, TheLastStepArrivesAndFiftyStepsFinishTheOrder) {
    VehicleId const id = ship(at(0, 5, 5));
    Mover mover = moverOf({id});
    EXPECT_EQ(moveTo(mover, at(0, 7, 5)), movement::kOutcomeMovedOn);
    EXPECT_EQ(moveTo(mover, at(0, 7, 5)), movement::kOutcomeArrived);
    EXPECT_EQ(moveTo(mover, at(0, 7, 5)), movement::kOutcomeDone);

    // Steps of one order counted in a row: the 51st finishes it.
    Order const far = moveOrder(at(0, 0, 5));
    // A count of 49 becomes 50 and the move goes on; 50 becomes 51 and the order is reported as
    // arrived, though the ship is still at least five sectors from (0, 5).
    for (std::int32_t const before : {49, 50}) {
        SCOPED_TRACE(before);
        get(id).movement = 4;
        // The count belongs to one vehicle and one order. The key is set by hand so that the next
        // call continues the count; with another key it would restart at 1, as the end of the test
        // shows.
        context->orderKey.emplace(id, far);
        context->orderCount = before;
        EXPECT_EQ(context->moveTo(mover, far, far.location),
                  before < 50 ? movement::kOutcomeMovedOn : movement::kOutcomeArrived);
        EXPECT_EQ(context->orderCount, before + 1);
    }
    // Another order starts counting afresh.
    EXPECT_EQ(moveTo(mover, at(0, 0, 6)), movement::kOutcomeMovedOn);
    EXPECT_EQ(context->orderCount, 1);
}

// No points left is a passing state, so the order waits and nothing is logged. A design without
// engines can't move in any later turn either, so its orders are cleared with a reason. The single
// log entry is the hulk's.
TEST_F(MoveToward, AMoverThatCannotMoveWaitsOrCancels) {
    turn->explainFailedOrders = true;
    VehicleId const tired = ship(at(0, 5, 5));
    get(tired).movement = 0;
    Mover waiting = moverOf({tired});
    EXPECT_EQ(moveTo(waiting, at(0, 8, 8)), movement::kOutcomeWaits);
    EXPECT_EQ(get(tired).location, at(0, 5, 5));

    VehicleId const hulk = vehicle(design(kShipHull, {kStore}), at(0, 5, 5)).id;
    Mover stuck = moverOf({hulk});
    EXPECT_EQ(moveTo(stuck, at(0, 8, 8)), movement::kOutcomeCleared);
    ASSERT_EQ(log(0).size(), 1U);
    EXPECT_TRUE(endsWith(log(0).front().text, "It cannot move."));
}

TEST_F(MoveToward, ARouteLeftByASidestepIsPlannedAgain) {
    // The only shortest way runs through the storm at (1, 1); the safe
    // step goes round it.
    routetest::storm(state, at(0, 1, 1));
    VehicleId const id = ship(at(0, 0, 0));
    Mover mover = moverOf({id});
    EXPECT_EQ(moveTo(mover, at(0, 4, 4)), movement::kOutcomeMovedOn);
    EXPECT_NE(get(id).location, at(0, 1, 1));
    // One plan was enough for this call, but the sidestep put the ship off the kept route. The
    // next call finds it somewhere the route does not pass and plans a second time.
    EXPECT_EQ(context->routePlans, 1U);
    EXPECT_EQ(moveTo(mover, at(0, 4, 4)), movement::kOutcomeMovedOn);
    EXPECT_EQ(context->routePlans, 2U);
}

// The jump is a step of its own: (3, 3) to the warp point at (2, 2), then out at (10, 10) in the
// other system, then on to (9, 9). The single plan at the end shows that one route spans both
// systems and stays valid through the jump.
TEST_F(MoveToward, JumpsThroughTheWarpPointOnItsRoute) {
    VehicleId const id = ship(at(0, 3, 3));
    Mover mover = moverOf({id});
    EXPECT_EQ(moveTo(mover, at(1, 9, 9)), movement::kOutcomeMovedOn);
    EXPECT_EQ(get(id).location, at(0, 2, 2));
    EXPECT_EQ(moveTo(mover, at(1, 9, 9)), movement::kOutcomeMovedOn);
    EXPECT_EQ(get(id).location, at(1, 10, 10));
    ASSERT_FALSE(turn->movementSteps.empty());
    EXPECT_EQ(turn->movementSteps.back().warpPoint, gate);
    EXPECT_TRUE(turn->movementSteps.back().warp);
    EXPECT_EQ(moveTo(mover, at(1, 9, 9)), movement::kOutcomeArrived);
    EXPECT_EQ(context->routePlans, 1U);
}

TEST_F(MoveToward, ASimultaneousTurnCarriesMoveToAcrossAWarpPoint) {
    // Supplies for five moves of 40.
    VehicleId const id =
        vehicle(design(kShipHull, {kEngine, kEngine, kEngine, kEngine, kStore, kStore, kStore}), at(0, 4, 4), 0, 300)
            .id;
    get(id).orders = {moveOrder(at(1, 9, 9))};
    // Points must be filled before the days run. The first turn brings three moves, one short of
    // the target, so the order stays on the ship and the second turn finishes it after another
    // reset.
    movement::resetMovementPoints(*turn);
    movement::runMovementDays(*turn, hooks);
    // Two sectors to the warp point and the jump.
    EXPECT_EQ(get(id).location, at(1, 10, 10));
    EXPECT_EQ(get(id).orders.size(), 1U);
    movement::resetMovementPoints(*turn);
    movement::runMovementDays(*turn, hooks);
    EXPECT_EQ(get(id).location, at(1, 9, 9));
    EXPECT_TRUE(get(id).orders.empty());
}

TEST_F(MoveToward, AWarpPointClosedAfterPlanningReplansOnceThenCancels) {
    turn->explainFailedOrders = true;
    VehicleId const id = ship(at(0, 2, 2));
    get(id).orders = {moveOrder(at(1, 9, 9))};
    Mover mover = moverOf({id});
    // Plans and keeps a route while the warp point is still open, so that the next move starts
    // from a route that has become wrong. This is the first of the two plans counted below.
    ASSERT_NE(context->cachedRoute(mover, at(1, 9, 9)), nullptr);
    state.galaxy.objects.edit()[static_cast<std::size_t>(gate.value)].destination = ObjectId::none();
    // The jump on the kept route fails, the second plan finds no other way, and the order is
    // cleared in the same call, not tried again without end.
    EXPECT_EQ(moveTo(mover, at(1, 9, 9)), movement::kOutcomeCleared);
    EXPECT_EQ(context->routePlans, 2U);
    EXPECT_EQ(get(id).location, at(0, 2, 2));
    // The useless route is dropped too, so a later order can't pick it up.
    EXPECT_TRUE(context->routes.empty());
    ASSERT_EQ(log(0).size(), 1U);
    EXPECT_TRUE(endsWith(log(0).front().text, "No known route to the destination."));
}

TEST_F(MoveToward, FightersCannotUseWarpPoints) {
    turn->explainFailedOrders = true;
    VehicleId const lead = ship(at(0, 2, 2));
    VehicleId const wing = vehicle(design(kFighterHull, {kEngine, kEngine, kEngine, kEngine, kStore}), at(0, 2, 2)).id;
    FleetId const group = fleet({lead, wing});
    // Orders are given after the fleet is made, since joining one drops them. One fighter is
    // enough to hold back the whole fleet, and both members lose both orders while the fleet
    // itself remains.
    for (VehicleId const id : {lead, wing}) get(id).orders = {moveOrder(at(1, 9, 9)), moveOrder(at(1, 8, 8))};
    step(lead);
    EXPECT_EQ(get(lead).location, at(0, 2, 2));
    EXPECT_TRUE(get(lead).orders.empty());
    EXPECT_TRUE(get(wing).orders.empty());
    ASSERT_EQ(log(0).size(), 1U);
    EXPECT_TRUE(endsWith(log(0).front().text, "Fighters cannot use warp points.")) << log(0).front().text;
    EXPECT_TRUE(state.fleet(group) != nullptr);
}

TEST_F(MoveToward, ANeutralEmpirePlansNoJumps) {
    VehicleId const id = ship(at(0, 3, 3));
    Mover mover = moverOf({id});
    // The human pass comes first and leaves a route for this very mover and target. The neutral
    // pass must still get none, so a kept route may not be returned without regard to the empire.
    for (std::uint8_t const kind : {kEmpireHuman, kEmpireNeutral}) {
        SCOPED_TRACE(int{kind});
        state.empires[0].kind = kind;
        movement::RouteCacheEntry const* const entry = context->cachedRoute(mover, at(1, 9, 9));
        EXPECT_EQ(entry != nullptr, kind != kEmpireNeutral);
    }
    state.empires[0].kind = kEmpireHuman;
    // The flag alone has the same effect as the neutral kind: the empire is human again here and
    // is still refused the jump.
    state.empires[0].neutral = 1;
    EXPECT_EQ(moveTo(mover, at(1, 9, 9)), movement::kOutcomeCleared);
    EXPECT_EQ(get(id).location, at(0, 3, 3));
    // Inside its system it goes where it likes.
    get(id).orders.clear();
    EXPECT_EQ(moveTo(mover, at(0, 4, 4)), movement::kOutcomeArrived);
}

// A human player's live move toward a sector where a hostile ship is seen.
struct EnterQuestion : MoveToward {
    // These initializers run after MoveToward's constructor and before the body below, so both
    // ships exist when orders and hooks refer to them. The ship starts one sector west of the
    // enemy, and its first order leads straight into that sector.
    VehicleId own = ship(at(0, 5, 5));
    VehicleId enemy = ship(at(0, 6, 5), 1);
    std::vector<BattleAnswer> answers;
    // Points at the answers and keeps the index of the next unused one. Tests may assign a new
    // list to the vector, but have to set the index back themselves to use it from the start.
    TurnContext::Battles battles;
    // Counts the battles started, which shows whether an entry really led to one.
    int fought = 0;

    EnterQuestion() {
        state.options.simultaneous = false;  // the player answers in a turn-based game
        get(own).orders = {moveOrder(at(0, 6, 5)), moveOrder(at(0, 7, 5))};
        battles.answers = &answers;
        // A battle is due in the enemy's sector and nowhere else, for as long as that ship lives.
        hooks.check = [this](Rules const&, GameState const& s, Location where, combat::BattleCheck const&) {
            return where == at(0, 6, 5) && s.findVehicle(enemy)->isAlive();
        };
        // Stands in for the fight: it counts and records the place but harms nobody, so where the
        // ship ends up depends on the movement rules and not on a battle's result.
        hooks.start = [this](TurnContext& t, Location where, std::span<VehicleId const>, combat::BattleCheck const&) {
            ++fought;
            BattleRecord record;
            record.location = where;
            t.state->battles.push_back(record);
        };
    }

    // Runs the actor's whole move, over several steps and orders if its points allow, where step()
    // takes a single one.
    void run() {
        context->takeVehicleList();
        movement::runActor(*context, ActorRef::ofVehicle(own));
    }

    // The entry that a stopped move is expected to leave behind: enter is false because the player
    // has not agreed yet.
    cmd::EnterSector key() const {
        cmd::EnterSector made;
        made.vehicle = own;
        made.where = at(0, 6, 5);
        made.enter = false;
        return made;
    }
};

TEST_F(EnterQuestion, WithoutAnswersTheMoveStopsAndTheEntryWaits) {
    live(true, true);  // no battle answers may be given: nothing to ask with
    run();
    EXPECT_EQ(get(own).location, at(0, 5, 5));
    // Both orders stay, unlike after a decline, so the move can resume once the player has
    // answered.
    EXPECT_EQ(get(own).orders.size(), 2U);
    EXPECT_EQ(context->pendingEntries, std::vector<cmd::EnterSector>{key()});
    // A second try stops at the same sector and must not list the same entry twice.
    run();
    EXPECT_EQ(context->pendingEntries.size(), 1U);

    // A fleet's entry names the fleet.
    FleetId const group = fleet({own});
    get(own).orders = {moveOrder(at(0, 6, 5))};  // joining a fleet drops them
    context->pendingEntries.clear();
    run();
    cmd::EnterSector fleetKey = key();
    // An entry names either a vehicle or a fleet, so the vehicle is cleared when the fleet is set.
    fleetKey.vehicle = VehicleId::none();
    fleetKey.fleet = group;
    EXPECT_EQ(context->pendingEntries, std::vector<cmd::EnterSector>{fleetKey});
}

TEST_F(EnterQuestion, AnswersUsedUpRaiseTheQuestion) {
    live(true, true);
    turn->battles = &battles;
    answers = {BattleAnswer{}};
    // One answer is there and the index already stands behind it, as if an earlier question had
    // used it. The question raised therefore asks for answer 1.
    battles.next = 1;
    // The question leaves the move as an exception. FAIL is reached when run() returns normally,
    // and it ends the test there.
    try {
        run();
        FAIL() << "no question";
    } catch (detail::BattleQuestionRaised const& raised) {
        BattleQuestion const& question = raised.question;
        EXPECT_EQ(question.kind, kBattleQuestionEnterSector);
        EXPECT_EQ(question.location, at(0, 6, 5));
        EXPECT_EQ(question.humanSides, std::vector<EmpireId>{EmpireId{0}});
        // Just the player's own empire is named as a side; the hostile ship's empire does not
        // appear in the question.
        EXPECT_EQ(question.sides, std::vector<EmpireId>{EmpireId{0}});
        EXPECT_EQ(question.answerIndex, 1U);
        EXPECT_EQ(question.entry, (EntryQuestion{own, FleetId::none(), at(0, 6, 5), {}}));
        EXPECT_FALSE(question.vehicles);
    }
    // The replay so far goes with it: the actor's start.
    EXPECT_EQ(turn->movementSteps.size(), 1U);
}

TEST_F(EnterQuestion, ADeclineCancelsTheOrders) {
    live(true, true);
    turn->battles = &battles;
    BattleAnswer no;
    no.enter = false;
    answers = {no};
    run();
    // A decline uses up its answer, so the next question in the same move would read the one after
    // it.
    EXPECT_EQ(battles.next, 1U);
    EXPECT_EQ(get(own).location, at(0, 5, 5));
    EXPECT_TRUE(get(own).orders.empty());
    ASSERT_EQ(log(0).size(), 1U);
    EXPECT_EQ(log(0).front().title, get(own).name + ": orders cancelled");
    EXPECT_TRUE(context->pendingEntries.empty());
    EXPECT_EQ(fought, 0);
}

TEST_F(EnterQuestion, AnAcceptEntersAndTheBattleFollows) {
    // An answer with no value for entering counts as a yes, the same as an explicit true; a
    // refusal has to be spelled out.
    for (std::optional<bool> const enter : {std::optional<bool>{true}, std::optional<bool>{}}) {
        SCOPED_TRACE(enter.has_value());
        live(true, true);
        turn->battles = &battles;
        BattleAnswer yes;
        yes.enter = enter;
        answers = {yes};
        // The index, the counter and the ship are put back by hand, because both passes share one
        // fixture and the first pass ended in the enemy's sector without orders.
        battles.next = 0;
        fought = 0;
        get(own).location = at(0, 5, 5);
        get(own).movement = 4;
        get(own).orders = {moveOrder(at(0, 6, 5)), moveOrder(at(0, 7, 5))};
        run();
        EXPECT_EQ(battles.next, 1U);
        EXPECT_EQ(get(own).location, at(0, 6, 5));
        EXPECT_EQ(fought, 1);
        // The battle on entering ends the move and its orders.
        EXPECT_TRUE(get(own).orders.empty());
    }
}

TEST_F(EnterQuestion, TheEntryThePlayerAllowedIsNotAskedAgain) {
    live(true, true);
    // Set after live(), which would overwrite it. No battle answers are given here, so without
    // this matching entry the move would stop at (5, 5) and leave the entry pending, as in the
    // first test of this group.
    context->live->decision = EntryQuestion{own, FleetId::none(), at(0, 6, 5), {}};
    run();
    EXPECT_EQ(get(own).location, at(0, 6, 5));
    EXPECT_TRUE(context->pendingEntries.empty());
}

// The question is skipped when the whole group is cloaked or made up of drones. One member that is
// neither is enough to have it asked for all of them.
TEST_F(EnterQuestion, CloakedOrDroneMoversAreNeverAsked) {
    std::int32_t const cloaked = design(kShipHull, {kEngine, kEngine, kEngine, kEngine, kStore, kCloak});
    std::int32_t const drone = design(kDroneHull, {kEngine, kEngine, kEngine, kEngine, kStore});
    struct Case {
        std::string name;
        std::vector<std::int32_t> designs;
        std::vector<bool> cloak;
        bool asked;
    };
    std::vector<Case> const cases = {
        {"all cloaked", {cloaked, cloaked}, {true, true}, false},
        {"one uncloaked", {cloaked, cloaked}, {true, false}, true},
        {"all drones", {drone, drone}, {false, false}, false},
        {"a ship with a drone", {drone, cruiser()}, {false, false}, true},
    };
    live(true);
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        context->pendingEntries.clear();
        std::vector<VehicleId> members;
        for (std::size_t i = 0; i < c.designs.size(); ++i) {
            Vehicle& made = vehicle(c.designs[i], at(0, 5, 5));
            // Set on the vehicle directly, since these cases are about the entry and not about how
            // a ship comes to cloak.
            if (c.cloak[i]) made.status = kVehicleCloaked;
            members.push_back(made.id);
        }
        fleet(members);
        for (VehicleId const id : members) get(id).orders = {moveOrder(at(0, 6, 5))};
        context->takeVehicleList();
        movement::runActor(*context, ActorRef::ofVehicle(members.front()));
        EXPECT_EQ(context->pendingEntries.size(), c.asked ? 1U : 0U);
        // Where the question is due the group stays at (5, 5) until it is answered; the others go
        // in during the same run.
        EXPECT_EQ(get(members.front()).location, c.asked ? at(0, 5, 5) : at(0, 6, 5));
        for (VehicleId const id : members) get(id).count = 0;
    }
}

TEST_F(EnterQuestion, NobodyIsAskedOutsideAHumanOrScriptMove) {
    // A computer empire of the built-in player, and the simultaneous phase.
    step(own);
    // live() was not called, so the ship enters although the same enemy stands there.
    EXPECT_EQ(get(own).location, at(0, 6, 5));
    EXPECT_TRUE(context->pendingEntries.empty());
}

TEST_F(EnterQuestion, AScriptRefusalHoldsForTheRun) {
    EntryAnswer player;
    turn->players = &player;
    state.empires[0].kind = kEmpireComputer;
    state.empires[0].computer_player.kind = ComputerPlayerKind::Script;
    // A second foreign empire in the sector shows that the player is told of each one seen there,
    // not just the first.
    VehicleId const third = ship(at(0, 6, 5), 2);
    (void)third;
    Mover mover = moverOf({own});
    EXPECT_EQ(moveTo(mover, at(0, 6, 5)), movement::kOutcomeWaits);
    EXPECT_EQ(player.entryAsked, 1);
    EXPECT_EQ(player.enemies, (std::vector<EmpireId>{EmpireId{1}, EmpireId{2}}));
    // The refusal is kept in the context, so trying the same sector again waits without asking.
    // Clearing entryRefusals below is what allows a new question.
    EXPECT_EQ(moveTo(mover, at(0, 6, 5)), movement::kOutcomeWaits);
    EXPECT_EQ(player.entryAsked, 1);
    EXPECT_EQ(get(own).location, at(0, 5, 5));

    // A yes lets it in.
    context->entryRefusals.clear();
    player.enter = true;
    EXPECT_EQ(moveTo(mover, at(0, 6, 5)), movement::kOutcomeArrived);
    EXPECT_EQ(player.entryAsked, 2);
}

// The empire's option clears the orders of a mover that jumps into a system
// where it sees another empire.
struct Encounter : MoveToward {
    // Starts on the warp point itself, so the first step is the jump that brings the encounter.
    VehicleId id = ship(at(0, 2, 2));

    Encounter() {
        state.empires[0].clear_orders_on_encounter = kClearOrdersOnEnemy;
        // The other empire's ship stands at (0, 0), far from the exit at (10, 10): being seen in
        // the system is enough, no shared sector is needed.
        ship(at(1, 0, 0), 1);
        get(id).orders = {moveOrder(at(1, 9, 9)), moveOrder(at(1, 5, 5))};
    }
};

TEST_F(Encounter, ALiveMoveToIsTakenUpAgain) {
    turn->explainFailedOrders = true;
    live(false);
    context->takeVehicleList();
    movement::runActor(*context, ActorRef::ofVehicle(id));
    // The order under way survives the clearing and is finished at (9, 9). The second one, to (5,
    // 5), is lost, so the ship stops there with an empty list.
    EXPECT_EQ(get(id).location, at(1, 9, 9));
    EXPECT_TRUE(get(id).orders.empty());
    ASSERT_EQ(log(0).size(), 1U);
    EXPECT_EQ(log(0).front().title, get(id).name + ": orders cleared");
    EXPECT_EQ(log(0).front().text, "Another empire is in the system; the orders were cleared (empire options).");
}

TEST_F(Encounter, InASimultaneousTurnTheOrdersAreGone) {
    Mover mover = moverOf({id});
    // The jump itself has taken place when the orders go: the outcome tells the caller that the
    // list changed, and the ship is left at the exit.
    EXPECT_EQ(moveTo(mover, at(1, 9, 9)), movement::kOutcomeOrdersChanged);
    EXPECT_EQ(get(id).location, at(1, 10, 10));
    EXPECT_TRUE(get(id).orders.empty());
    EXPECT_TRUE(context->routes.empty());
    // With no live selection nothing is held back for later, which is the difference from the test
    // above.
    EXPECT_FALSE(context->pending);
    EXPECT_TRUE(log(0).empty());  // only told with the explain option
}

TEST_F(Encounter, ALiveMoveThatArrivedKeepsNothing) {
    live(false);
    get(id).orders = {moveOrder(at(1, 10, 10))};
    Mover mover = moverOf({id});
    // The exit sector is the target, so the jump already completes the order. Nothing remains to
    // take up again, and even a live move leaves nothing pending.
    EXPECT_EQ(moveTo(mover, at(1, 10, 10)), movement::kOutcomeOrdersChanged);
    EXPECT_FALSE(context->pending);
}

}  // namespace
}  // namespace vastrel::game::steptest
