// The order dispatcher: orders a mover of its sort cannot carry out, unset
// waypoints, the goal orders expanded in place, Cloak and Decloak, and the
// cloak of a computer-run colony around its orders.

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

// The order comes from newOrder, so every field except amount keeps the default it gets there.
// Tests compare whole orders and lists with ==, so both sides have to be built through the same
// helpers.
Order orderOf(OrderKind kind, std::int32_t amount = 0) {
    Order made = orders::newOrder(orderKindValue(kind));
    made.amount = amount;
    return made;
}

Order moveTo(Location where) {
    Order made = orderOf(OrderKind::MoveTo);
    made.location = where;
    return made;
}

// The size test must come first: with a tail longer than the text, the unsigned subtraction would
// wrap round and compare would throw instead of returning false.
bool endsWith(std::string const& text, std::string const& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// Fixture whose Move To handler only records the target and answers kOutcomeWaits, so a move order
// that is reached stays in the list and can be checked there. Tests either run a whole step
// through step(), which also changes the actor's order list, or call carryOutOrder directly to see
// the bare outcome.
struct OrderDispatch : StepFixture {
    std::vector<Location> movesTo;  // where the Move To handler was asked to go

    OrderDispatch() {
        context->handlers.moveTo = [this](movement::MovementContext&, Mover&, Order const&, Location where) {
            movesTo.push_back(where);
            return movement::kOutcomeWaits;
        };
    }

    // One step of the actor with the real dispatcher.
    Mover step(ActorRef actor) {
        // Tests create their vehicles after the fixture is built, so the vehicle list is taken
        // afresh before each step.
        context->takeVehicleList();
        Mover out;
        movement::actorStep(*context, actor, out);
        return out;
    }
};

// Puts a bad order in front of a valid Sentry on a repeating list. Both orders must go and the
// repeat flag must fall to 0, so a wrong order costs the actor its whole list. The log gets one
// entry when failures are explained and none otherwise.
TEST_F(OrderDispatch, AnOrderOfTheWrongSortCancelsEveryOrder) {
    struct Case {
        bool colony;
        std::uint8_t kind;
        std::string reason;
    };
    // Kind 30 appears twice on purpose: a colony answers it with its general refusal, while a
    // vehicle calls it unknown. 255 is the largest value the kind field can hold.
    std::vector<Case> const cases = {
        {true, orderKindValue(OrderKind::MoveTo), "Planets cannot carry out that order."},
        {true, orderKindValue(OrderKind::Cloak), "Planets cannot carry out that order."},
        {true, 30, "Planets cannot carry out that order."},
        {false, orderKindValue(OrderKind::ConvertResources), "Only colonies carry out that order."},
        {false, orderKindValue(OrderKind::UseFacility), "Only colonies carry out that order."},
        {false, orderKindValue(OrderKind::AbandonPlanet), "Only colonies carry out that order."},
        {false, 30, "Unknown order."},
        {false, 255, "Unknown order."},
    };
    for (bool const explain : {false, true}) {
        for (Case const& c : cases) {
            SCOPED_TRACE(::testing::Message() << "kind " << int{c.kind} << (explain ? " explained" : ""));
            state.empires[0].turn_log.clear();
            turn->explainFailedOrders = explain;
            Order given = orderOf(OrderKind::Sentry);
            // The raw number is written over a valid order's kind, which lets the table hold
            // values such as 30 and 255 without naming them as an OrderKind.
            given.kind = c.kind;
            OrderList const orders = {given, orderOf(OrderKind::Sentry)};
            ActorRef actor = ActorRef::ofVehicle(VehicleId::none());
            if (c.colony) {
                ObjectId const world = planet(at(0, 4, 4));
                Colony& home = colony(world, 0);
                home.orders = orders;
                home.repeat_orders = 1;
                actor = ActorRef::ofColony(world);
            } else {
                Vehicle& ship = vehicle(cruiser(), at(0, 6, 6));
                ship.orders = orders;
                ship.repeat_orders = 1;
                actor = ActorRef::ofVehicle(ship.id);
            }
            step(actor);
            // The lists are read back from the game state by id, because the references taken in
            // the branches above are out of scope here.
            OrderList const& left = c.colony ? state.findColony(actor.object)->orders : get(actor.vehicle).orders;
            std::uint8_t const repeat =
                c.colony ? state.findColony(actor.object)->repeat_orders : get(actor.vehicle).repeat_orders;
            EXPECT_TRUE(left.empty());
            EXPECT_EQ(repeat, 0);
            EXPECT_TRUE(movesTo.empty());
            // This has to be an ASSERT, since the next check reads front(), which is undefined on
            // an empty log.
            ASSERT_EQ(log(0).size(), explain ? 1U : 0U);
            if (explain) {
                EXPECT_TRUE(endsWith(log(0).front().text, c.reason)) << log(0).front().text;
            }
        }
    }
}

TEST_F(OrderDispatch, MoveToWaypointNeedsASetWaypoint) {
    turn->explainFailedOrders = true;
    Location const there = at(1, 3, 9);
    state.empires[0].waypoints[3].location = there;
    state.empires[0].waypoints[3].set = 1;
    state.empires[0].waypoints[4].location = at(1, 4, 4);  // not set
    Vehicle& ship = vehicle(cruiser(), at(0, 6, 6));
    // Three ways to fail and one to succeed: -1 cannot be an index, 10 was never set up here, 4
    // has a location but no set flag, and 3 has both. Waypoint 4 shows that the flag decides, not
    // the location.
    for (std::int32_t const amount : {10, -1, 4, 3}) {
        SCOPED_TRACE(amount);
        // Log and recorded moves are emptied on each pass, so the counts below belong to one
        // amount only.
        state.empires[0].turn_log.clear();
        movesTo.clear();
        Mover mover = moverOf({ship.id});
        Order order = orderOf(OrderKind::MoveToWaypoint, amount);
        int const outcome = context->carryOutOrder(mover, order);
        if (amount == 3) {
            EXPECT_EQ(outcome, movement::kOutcomeWaits);
            EXPECT_EQ(movesTo, std::vector<Location>{there});
            EXPECT_TRUE(log(0).empty());
        } else {
            // An unset waypoint gives kOutcomeCleared, not kOutcomeDropped as for a goal order
            // that finds no target.
            EXPECT_EQ(outcome, movement::kOutcomeCleared);
            EXPECT_TRUE(movesTo.empty());
            ASSERT_EQ(log(0).size(), 1U);
            EXPECT_TRUE(endsWith(log(0).front().text, "The waypoint is not set."));
        }
    }
}

TEST_F(OrderDispatch, HandlersNotYetBuiltKeepTheirOrdersWaiting) {
    Vehicle& ship = vehicle(cruiser(), at(0, 6, 6));
    // Replacing the whole set also removes the recording Move To handler of the fixture, so every
    // handler is empty from here to the end of the test.
    context->handlers = movement::OrderHandlers{};
    for (OrderKind const kind : {OrderKind::MoveTo, OrderKind::WarpThrough, OrderKind::Attack, OrderKind::Colonize,
                                 OrderKind::Sentry, OrderKind::LoadCargo, OrderKind::LaunchUnits,
                                 OrderKind::SweepMines, OrderKind::UseComponent, OrderKind::StellarManipulation,
                                 OrderKind::SelfDestruct, OrderKind::Retrofit, OrderKind::Seek,
                                 OrderKind::JoinFleet}) {
        Mover mover = moverOf({ship.id});
        Order order = orderOf(kind);
        EXPECT_EQ(context->carryOutOrder(mover, order), movement::kOutcomeWaits) << int{orderKindValue(kind)};
    }
    // Use Component, once built, finishes its order whatever it did.
    int used = 0;
    // This handler returns nothing, so the kOutcomeDone checked below is chosen by the dispatcher
    // and not by the handler.
    context->handlers.useComponent = [&](movement::MovementContext&, Mover&, Order const&) { ++used; };
    Mover mover = moverOf({ship.id});
    Order order = orderOf(OrderKind::UseComponent);
    EXPECT_EQ(context->carryOutOrder(mover, order), movement::kOutcomeDone);
    EXPECT_EQ(used, 1);

    // A colony's Use Facility is finished at once; Convert Resources waits
    // for its handler.
    ObjectId const world = planet(at(0, 4, 4));
    colony(world, 0);
    Mover home = colonyMover(world);
    // The huge amount shows that the order finishes with kOutcomeDone even for a number far beyond
    // any facility set up here.
    Order facility = orderOf(OrderKind::UseFacility, 1'000'000);
    EXPECT_EQ(context->carryOutOrder(home, facility), movement::kOutcomeDone);
    Order convert = orderOf(OrderKind::ConvertResources, 100);
    EXPECT_EQ(context->carryOutOrder(home, convert), movement::kOutcomeWaits);
}

TEST_F(OrderDispatch, ExploreWithNothingLeftIsDroppedEvenFromARepeatingList) {
    turn->explainFailedOrders = true;
    // With every system marked as seen, Explore has no target left to expand into.
    for (System const& system : state.galaxy.systems) state.markSystemSeen(EmpireId{0}, system.id);
    Vehicle& ship = vehicle(cruiser(), at(0, 6, 6));
    ship.orders = {orderOf(OrderKind::Explore), moveTo(at(0, 9, 9))};
    ship.repeat_orders = 1;
    step(ActorRef::ofVehicle(ship.id));

    // The next order went on in the same step.
    EXPECT_EQ(movesTo, std::vector<Location>{at(0, 9, 9)});
    // Only the Move To remains. Explore was not put back at the end although repeat_orders is 1,
    // and the move stays because the recording handler answers kOutcomeWaits.
    EXPECT_EQ(get(ship.id).orders, OrderList{moveTo(at(0, 9, 9))});
    ASSERT_EQ(log(0).size(), 1U);
    EXPECT_EQ(log(0).front().title, ship.name + ": nothing left to explore");
    EXPECT_EQ(log(0).front().text, "");
    EXPECT_EQ(log(0).front().category, 6);
}

TEST_F(OrderDispatch, ResupplyThatFoundADepotMovesInTheSameStep) {
    // The depot is a colony of the same empire, on a planet with the supply ability, in a system
    // that empire has seen.
    state.markSystemSeen(EmpireId{0}, SystemId{0});
    colony(planet(at(0, 3, 3), {ability("Supply Generation", "1")}), 0);
    Vehicle& ship = vehicle(cruiser(), at(0, 8, 8));
    ship.orders = {orderOf(OrderKind::Resupply), orderOf(OrderKind::Sentry)};
    // Unlike the fixture's handler, this one answers kOutcomeMovedOn, so the step sees a ship that
    // really travelled.
    context->handlers.moveTo = [this](movement::MovementContext&, Mover&, Order const&, Location where) {
        movesTo.push_back(where);
        return movement::kOutcomeMovedOn;
    };
    step(ActorRef::ofVehicle(ship.id));
    EXPECT_EQ(movesTo, std::vector<Location>{at(0, 3, 3)});
    // The Move To has taken the place of Resupply at the head of the list, and Sentry is still
    // second. The goal order is thus replaced, not kept beside its move.
    EXPECT_EQ(get(ship.id).orders, (OrderList{moveTo(at(0, 3, 3)), orderOf(OrderKind::Sentry)}));

    // Nowhere to go: dropped without a word unless failures are explained.
    Vehicle& stray = vehicle(cruiser(), at(1, 8, 8));
    stray.orders = {orderOf(OrderKind::Repair), orderOf(OrderKind::Sentry)};
    Mover mover = moverOf({stray.id});
    // The dispatcher takes the order by itself, so this separate copy is passed in and the outcome
    // is checked instead of the ship's list.
    Order repair = orderOf(OrderKind::Repair);
    EXPECT_EQ(context->carryOutOrder(mover, repair), movement::kOutcomeDropped);
    EXPECT_TRUE(log(0).empty());
}

TEST_F(OrderDispatch, CloakAndDecloak) {
    turn->explainFailedOrders = true;
    std::int32_t const plain = cruiser();
    std::int32_t const cloaker = design(kShipHull, {kEngine, kEngine, kStore, kCloak});
    // One fleet per case. Designs, supplies, statuses and after run in parallel, one entry for
    // each member, so they must have equal length.
    struct Case {
        std::string name;
        OrderKind kind;
        std::vector<std::int32_t> designs;
        std::vector<std::int64_t> supplies;
        std::vector<std::uint8_t> statuses;
        int outcome;
        std::vector<std::uint8_t> after;
        bool reported;
    };
    std::uint8_t const normal = kVehicleNormal;
    std::uint8_t const cloaked = kVehicleCloaked;
    // Cloak succeeds if at least one member can do it: in "one can" the plain ship stays normal
    // while the cloaker changes. It fails with a logged reason only when no member can, for lack
    // of a device or of supplies. Decloak gives outcome 1 even when nobody was cloaked.
    std::vector<Case> const cases = {
        {"none can cloak", OrderKind::Cloak, {plain, plain}, {100, 100}, {normal, normal}, 4, {normal, normal}, true},
        {"no supply", OrderKind::Cloak, {cloaker, cloaker}, {0, 0}, {normal, normal}, 4, {normal, normal}, true},
        {"one can", OrderKind::Cloak, {plain, cloaker}, {100, 100}, {normal, normal}, 1, {normal, cloaked}, false},
        {"none cloaked", OrderKind::Decloak, {cloaker, plain}, {100, 100}, {normal, normal}, 1, {normal, normal},
         false},
        {"decloaks", OrderKind::Decloak, {cloaker, cloaker}, {100, 100}, {cloaked, normal}, 1, {normal, normal},
         false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        state.empires[0].turn_log.clear();
        std::vector<VehicleId> members;
        for (std::size_t i = 0; i < c.designs.size(); ++i) {
            Vehicle& member = vehicle(c.designs[i], at(0, 6, 6), 0, c.supplies[i]);
            member.status = c.statuses[i];
            // Each member gets something to build, so that an emptied queue can be told from one
            // that was never filled.
            member.queue.items.push_back(QueueItem{});
            members.push_back(member.id);
        }
        Mover mover = moverOf(members, fleet(members));
        Order order = orderOf(c.kind);
        EXPECT_EQ(context->carryOutOrder(mover, order), c.outcome);
        for (std::size_t i = 0; i < members.size(); ++i) {
            EXPECT_EQ(get(members[i]).status, c.after[i]) << i;
            // A ship that takes up its cloak stops building.
            EXPECT_EQ(get(members[i]).queue.items.empty(), c.kind == OrderKind::Cloak && c.after[i] == cloaked);
        }
        ASSERT_EQ(log(0).size(), c.reported ? 1U : 0U);
        if (c.reported) {
            EXPECT_TRUE(endsWith(log(0).front().text, "No working cloaking device, or no supplies."));
        }
    }
    // Cloaked, a ship slows to its speed at once.
    Vehicle& fast = vehicle(cloaker, at(0, 6, 6));
    // The value is set above what the design allows, so the drop from 9 to 2 shows that movement
    // is cut within the order itself.
    fast.movement = 9;
    Mover mover = moverOf({fast.id});
    Order cloak = orderOf(OrderKind::Cloak);
    EXPECT_EQ(context->carryOutOrder(mover, cloak), 1);
    EXPECT_EQ(get(fast.id).movement, 2);
}

// Checks the colony's cloak at two moments: while the order's handler runs and after the
// dispatcher returns. The cloak is dropped before the handler and taken up again afterwards, if
// the owner is computer-run, or a human with the cloaking minister, and a script player, when
// there is one, agrees.
TEST_F(OrderDispatch, AComputerRunColonyDropsItsCloakForItsOrders) {
    struct Case {
        std::string name;
        std::int32_t owner;
        std::uint8_t minister;
        std::optional<bool> scriptAnswer;  // none: no script player
        std::uint8_t cloakedBefore;
        OrderKind kind;
        std::uint8_t during;
        std::uint8_t after;
    };
    // Empire 0 is the human and empire 1 the computer. "computer, not cloaked" goes from 0 to 1,
    // so the cloak is taken up afterwards even if it was down before. An abandoned planet stays
    // uncloaked.
    std::vector<Case> const cases = {
        {"computer", 1, 0, std::nullopt, 1, OrderKind::LaunchUnits, 0, 1},
        {"human without minister", 0, 0, std::nullopt, 1, OrderKind::LaunchUnits, 1, 1},
        {"human with cloaking minister", 0, 1, std::nullopt, 1, OrderKind::RecoverUnits, 0, 1},
        {"script says no", 1, 0, false, 1, OrderKind::LaunchUnits, 1, 1},
        {"script says yes", 1, 0, true, 1, OrderKind::LaunchUnits, 0, 1},
        {"computer, not cloaked", 1, 0, std::nullopt, 0, OrderKind::LaunchUnits, 0, 1},
        {"abandoned", 1, 0, std::nullopt, 1, OrderKind::AbandonPlanet, 0, 0},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        DecloakAnswer players;
        players.answer = c.scriptAnswer;
        state.empires[1].computer_player.kind =
            c.scriptAnswer ? ComputerPlayerKind::Script : ComputerPlayerKind::BuiltIn;
        turn->players = &players;
        ObjectId const world = planet(at(0, 4, 4));
        Colony& home = colony(world, c.owner);
        home.minister = c.minister;
        home.cloaked = c.cloakedBefore;
        home.cloak_levels = {3, 1, 1, 1, 1};
        // Stays empty if the handler is never called, which makes the comparison with c.during
        // fail instead of passing on a default 0.
        std::optional<std::uint8_t> during;
        auto look = [&](movement::MovementContext& m, Mover& mover, Order&) {
            during = m.state.findColony(mover.colony)->cloaked;
            return movement::kOutcomeDone;
        };
        // Launch Units and Recover Units both arrive through cargoOrder, so these two handlers
        // cover every kind in the table.
        context->handlers.cargoOrder = look;
        context->handlers.abandonPlanet = look;
        Mover mover = colonyMover(world);
        Order order = orderOf(c.kind);
        EXPECT_EQ(context->carryOutOrder(mover, order), movement::kOutcomeDone);
        EXPECT_EQ(during, c.during);
        EXPECT_EQ(state.findColony(world)->cloaked, c.after);
        // The script is asked once, and only about a colony that is cloaked when the order begins.
        // Without a script answer the count must stay 0.
        EXPECT_EQ(players.asked, c.scriptAnswer && c.cloakedBefore ? 1 : 0);
        // players lives only for this pass, so the pointer is cleared before it goes. The checks
        // above are EXPECTs, which do not leave the loop early on failure.
        turn->players = nullptr;
    }
}

// Runs the whole movement phase instead of a single step, to show that it reaches the dispatcher
// for ships and colonies alike. Both lists hold one order that finishes at once and do not repeat,
// so both must end empty.
TEST_F(OrderDispatch, TheMovementPhaseCarriesOutOrders) {
    Vehicle& ship = vehicle(design(kShipHull, {kEngine, kEngine, kEngine, kEngine, kStore, kCloak}), at(0, 6, 6));
    ship.orders = {orderOf(OrderKind::Cloak)};
    VehicleId const id = ship.id;
    ObjectId const world = planet(at(0, 4, 4));
    colony(world, 0).orders = {orderOf(OrderKind::UseFacility, 7)};
    movement::runMovementDays(*turn, hooks);
    EXPECT_EQ(get(id).status, kVehicleCloaked);
    EXPECT_TRUE(get(id).orders.empty());
    EXPECT_TRUE(state.findColony(world)->orders.empty());
}

}  // namespace
}  // namespace vastrel::game::steptest
