// The orders that lead a mover to something: Warp Through, Attack, Seek and
// Join Fleet.

#include "game/actions/order_kind.h"
#include "game/orders/order_expansion.h"

#include "step_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vastrel::game::steptest {
namespace {

using movement::Mover;

// Calls the order handlers of the step context directly, one step at a time, and checks the
// outcome each returns together with the ships' places, movement, status and log. An order names
// its goal through its vehicle, object, location or amount field, and a mover gathers the ships
// that carry it out. Handlers take at most one step a call, so tests repeat a call to follow a
// journey. Unless a test calls goLive, the handlers act as in a simultaneous turn, where several
// outcomes differ from those of a live move.
bool endsWith(std::string const& text, std::string const& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

Order orderOf(OrderKind kind) { return orders::newOrder(orderKindValue(kind)); }

Order attackOn(VehicleId target) {
    Order made = orderOf(OrderKind::Attack);
    made.vehicle = target.value;
    return made;
}

struct TargetOrders : StepFixture {
    // Full knowledge keeps sight of the target from deciding a case, and explained failures put
    // the reasons into the log, where the refusal tests read them.
    TargetOrders() {
        routetest::knowEverything(state);
        state.options.omnipresent = true;
        turn->explainFailedOrders = true;
    }

    VehicleId ship(Location where, std::int32_t owner = 0) { return vehicle(cruiser(), where, owner).id; }

    // Setting the selection switches the context to a live move for this empire. It stays set for
    // the rest of the test, so simultaneous checks have to come first.
    void goLive(std::int32_t empire) {
        movement::LiveSelection selection;
        selection.empire = EmpireId{empire};
        context->live = selection;
    }

    // An empty log gives an empty text, so a missing report fails the comparison instead of
    // reading the last entry of an empty list.
    std::string lastText(std::int32_t empire) { return log(empire).empty() ? "" : log(empire).back().text; }
};

TEST_F(TargetOrders, WarpThroughRefusalsCancelTheOrders) {
    std::int32_t const fighters = design(kFighterHull, {kEngine});
    VehicleId const lead = ship(at(0, 5, 5));
    VehicleId const group = vehicle(fighters, at(0, 5, 5)).id;
    // A Fighter in the fleet is refused before the warp point is looked at.
    Order nowhere = orderOf(OrderKind::WarpThrough);
    Mover mixed = moverOf({lead, group});
    EXPECT_EQ(context->warpThrough(mixed, nowhere), movement::kOutcomeCleared);
    EXPECT_TRUE(endsWith(lastText(0), "Fighters cannot use warp points.")) << lastText(0);

    // The same order, which names no warp point, now gets past the Fighter check and fails on the
    // point itself. The two results together fix the order of the checks.
    Mover alone = moverOf({lead});
    EXPECT_EQ(context->warpThrough(alone, nowhere), movement::kOutcomeCleared);
    EXPECT_TRUE(endsWith(lastText(0), "The warp point no longer exists.")) << lastText(0);

    // The far end closed: its system no longer lists it.
    Order through = orderOf(OrderKind::WarpThrough);
    through.object = gate.value;
    // The id of the far end is read first, because it is needed both to take the point off its
    // system's list and to put it back.
    ObjectId const far = state.findObject(gate)->destination;
    auto& farObjects = state.galaxy.systems.edit()[1].objects;
    std::erase(farObjects, far);
    EXPECT_EQ(context->warpThrough(alone, through), movement::kOutcomeCleared);
    EXPECT_TRUE(endsWith(lastText(0), "The warp point leads nowhere.")) << lastText(0);
    // With the far end listed again, the next refusal can only come from the near one.
    farObjects.push_back(far);

    // The warp point itself closed.
    auto& nearObjects = state.galaxy.systems.edit()[0].objects;
    std::erase(nearObjects, gate);
    EXPECT_EQ(context->warpThrough(alone, through), movement::kOutcomeCleared);
    EXPECT_TRUE(endsWith(lastText(0), "The warp point no longer exists.")) << lastText(0);
    nearObjects.push_back(gate);
    // None of the refusals above moved the ship, although it had an order to travel.
    EXPECT_EQ(get(lead).location, at(0, 5, 5));

    // Neutral empires never use warp points.
    state.empires[0].neutral = 1;
    // Both ends are listed again here, so the neutral flag alone causes this refusal.
    EXPECT_EQ(context->warpThrough(alone, through), movement::kOutcomeCleared);
    EXPECT_TRUE(endsWith(lastText(0), "Neutral empires cannot use warp points.")) << lastText(0);
}

TEST_F(TargetOrders, WarpThroughStepsToThePointAndJumpsWhenStandingOnIt) {
    VehicleId const id = ship(at(0, 3, 3));
    Mover mover = moverOf({id});
    Order through = orderOf(OrderKind::WarpThrough);
    through.object = gate.value;
    // One diagonal step puts the ship on the warp point, but the jump waits for the next call:
    // stepping and jumping never share a call here.
    EXPECT_EQ(context->warpThrough(mover, through), movement::kOutcomeMovedOn);
    EXPECT_EQ(get(id).location, at(0, 2, 2));
    // The dispatcher hands the order to the same handler.
    EXPECT_EQ(context->carryOutOrder(mover, through), movement::kOutcomeArrived);
    EXPECT_EQ(get(id).location, at(1, 10, 10));
}

// Two cloaked ships attack where they stand, in system 0. Empire 0 has a
// colony there and empire 1 one beyond the warp link, so the two meet as
// soon as empire 1's ships show themselves: the decloak runs the contact
// check there.
TEST_F(TargetOrders, ALiveAttackInPlaceDecloaksComputerRunShipsAndSpendsAMove) {
    // Both sides use this one design, so the cases differ only in who owns the ships and who
    // decides about the cloak.
    std::int32_t const cloaked = design(kShipHull, {kEngine, kEngine, kEngine, kEngine, kStore, kCloak});
    colony(planet(at(0, 9, 9)), 0);
    colony(planet(at(1, 3, 3)), 1);
    struct Case {
        std::string name;
        std::int32_t owner;
        std::optional<bool> scriptAnswer;  // set: a script player decides
        bool decloaked;
    };
    // A built-in computer player decloaks without being asked, a human's ships stay cloaked, and
    // for a script player the answer decides.
    std::vector<Case> const cases = {
        {"computer", 1, std::nullopt, true},
        {"human without minister", 0, std::nullopt, false},
        {"script says no", 1, false, false},
        {"script says yes", 1, true, true},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        for (Empire& empire : state.empires) {
            // The first case makes the two empires meet. Without this reset the second, whose
            // ships stay cloaked, would find that contact and seem to have met too.
            for (Relation& relation : empire.relations) relation.contact = 0;
        }
        // A new object for each case keeps the number of questions from adding up over the cases.
        DecloakAnswer players;
        players.answer = c.scriptAnswer;
        state.empires[1].computer_player.kind =
            c.scriptAnswer ? ComputerPlayerKind::Script : ComputerPlayerKind::BuiltIn;
        turn->players = &players;
        // The attack fills this list and sets the flag below, so both are cleared to show only
        // what this case did.
        context->recloak.clear();
        context->combatCheck = false;
        goLive(c.owner);
        std::vector<VehicleId> members;
        std::vector<std::int64_t> supplyBefore;
        // Different supplies show that each ship pays from its own store, and not that one value
        // is written to both.
        for (std::int64_t const supply : {100, 70}) {
            Vehicle& attacker = vehicle(cloaked, at(0, 6, 6), c.owner, supply);
            attacker.status = kVehicleCloaked;
            members.push_back(attacker.id);
            supplyBefore.push_back(attacker.supply);
        }
        FleetId const pack = fleet(members, "Pack " + c.name);
        // The cost of one move is taken from the first ship and holds for both, as they share a
        // design. It must be above zero, or the supply check below would pass without anything
        // being spent.
        std::int64_t const perMove = stepRules().supplyPerMove(state, get(members.front()));
        ASSERT_GT(perMove, 0);
        Mover mover = moverOf(members, pack);
        EXPECT_EQ(context->attack(mover, orderOf(OrderKind::Attack)), movement::kOutcomeCarriedOut);
        // Ships that dropped their cloak are listed in member order, so they can be cloaked again
        // later; ships that stayed cloaked are not listed.
        EXPECT_EQ(context->recloak, c.decloaked ? members : std::vector<VehicleId>{});
        for (std::size_t i = 0; i < members.size(); ++i) {
            SCOPED_TRACE(i);
            Vehicle const& member = get(members[i]);
            EXPECT_EQ(member.status, c.decloaked ? kVehicleNormal : kVehicleCloaked);
            // The attack costs one move and its supply although no ship leaves the sector, and it
            // does so whether or not the cloak was dropped.
            EXPECT_EQ(member.movement, 3);
            EXPECT_EQ(member.supply, supplyBefore[i] - perMove);
        }
        // The place is marked for a battle check even when the attackers stay cloaked.
        EXPECT_TRUE(context->combatCheck);
        // Asked once per ship.
        EXPECT_EQ(players.asked, c.scriptAnswer ? 2 : 0);
        // Contact has to be recorded on both sides; one empire knowing the other is not enough.
        bool const met = state.empires[0].relations[1].contact != 0 && state.empires[1].relations[0].contact != 0;
        EXPECT_EQ(met, c.decloaked);
        // A count of zero takes the ships out of play, so the next case starts with only its own
        // pair in the sector.
        for (VehicleId const id : members) get(id).count = 0;
    }
}

TEST_F(TargetOrders, ALiveAttackWithoutMovementIsRemoved) {
    goLive(0);
    for (bool const explain : {true, false}) {
        SCOPED_TRACE(explain);
        turn->explainFailedOrders = explain;
        // Both passes write to the same log, so it is emptied to let the second prove that nothing
        // is reported when explanations are off.
        state.empires[0].turn_log.clear();
        VehicleId const id = ship(at(0, 6, 6));
        get(id).movement = 0;
        Mover mover = moverOf({id});
        EXPECT_EQ(context->attack(mover, orderOf(OrderKind::Attack)), movement::kOutcomeDone);
        if (explain) {
            ASSERT_EQ(log(0).size(), 1U);
            EXPECT_EQ(log(0).front().title, get(id).name + ": no movement left to attack");
            EXPECT_EQ(log(0).front().text, "The Attack order was removed.");
        } else {
            EXPECT_TRUE(log(0).empty());
        }
        // An attack that could not start must not ask for a battle, with or without a report.
        EXPECT_FALSE(context->combatCheck);
    }
}

TEST_F(TargetOrders, SimultaneousShipsSailToTheTargetAndWaitThere) {
    // The target stands two sectors away, so two calls bring the ship there and the third finds
    // nothing left to do.
    VehicleId const target = ship(at(0, 7, 6), 1);
    VehicleId const id = ship(at(0, 5, 6));
    Mover mover = moverOf({id});
    Order const order = attackOn(target);
    EXPECT_EQ(context->attack(mover, order), movement::kOutcomeMovedOn);
    // This step reaches the target's sector but is still reported as moving on; in a simultaneous
    // turn arriving does not end the order.
    EXPECT_EQ(context->attack(mover, order), movement::kOutcomeMovedOn);
    EXPECT_EQ(get(id).location, at(0, 7, 6));
    EXPECT_EQ(context->attack(mover, order), movement::kOutcomeWaits);
    EXPECT_EQ(get(id).location, at(0, 7, 6));

    // A target that is gone ends the order with its report.
    get(target).count = 0;
    // The missing target ends the order even though the ship already stands where it last was.
    EXPECT_EQ(context->attack(mover, order), movement::kOutcomeDone);
    EXPECT_EQ(log(0).back().title, get(id).name + ": target gone");
}

TEST_F(TargetOrders, DronesAtTheirTargetDecloakAndStrike) {
    std::int32_t const drones = design(kDroneHull, {kEngine, kCloak});
    VehicleId const target = ship(at(0, 7, 6), 1);
    Vehicle& drone = vehicle(drones, at(0, 7, 6));
    drone.status = kVehicleCloaked;
    drone.orders = {attackOn(target)};
    VehicleId const id = drone.id;
    Mover mover = moverOf({id});
    // The drone drops its cloak without any player being asked, unlike the ships in the live
    // attack above.
    EXPECT_EQ(context->attack(mover, attackOn(target)), movement::kOutcomeStays);
    EXPECT_EQ(get(id).status, kVehicleNormal);
    EXPECT_EQ(get(id).movement, 3);
    EXPECT_FALSE(context->combatCheck);  // the day's battle check takes it up

    // In a live move the drone's strike marks the place for a battle check.
    goLive(0);
    EXPECT_EQ(context->attack(mover, attackOn(target)), movement::kOutcomeStays);
    EXPECT_TRUE(context->combatCheck);
    // The live strike spends a move, from 3 to 2, without leaving the sector.
    EXPECT_EQ(get(id).movement, 2);
}

TEST_F(TargetOrders, AttacksOnAWarpPointOrABarePlace) {
    VehicleId const id = ship(at(0, 2, 2));
    Mover mover = moverOf({id});
    // An attack aimed at a warp point works as a passage: the ship already stands on it, so one
    // call takes it to the other side.
    Order onPoint = orderOf(OrderKind::Attack);
    onPoint.object = gate.value;
    EXPECT_EQ(context->attack(mover, onPoint), movement::kOutcomeArrived);
    EXPECT_EQ(get(id).location, at(1, 10, 10));

    // A simultaneous attack on a valid place names no target: removed at once.
    Order onPlace = orderOf(OrderKind::Attack);
    onPlace.location = at(1, 4, 4);
    EXPECT_EQ(context->attack(mover, onPlace), movement::kOutcomeDone);
    // The place lies in the ship's own system, yet the ship does not sail there before the order
    // is dropped.
    EXPECT_EQ(get(id).location, at(1, 10, 10));
    EXPECT_EQ(log(0).back().title, get(id).name + ": target gone");
}

TEST_F(TargetOrders, SeekFollowsAllTurnButIsDoneOnArrivalInALiveMove) {
    VehicleId const target = ship(at(0, 7, 6), 1);
    VehicleId const id = ship(at(0, 5, 6));
    Mover mover = moverOf({id});
    Order seek = orderOf(OrderKind::Seek);
    seek.vehicle = target.value;
    EXPECT_EQ(context->seek(mover, seek), movement::kOutcomeMovedOn);
    EXPECT_EQ(context->seek(mover, seek), movement::kOutcomeMovedOn);  // arrived, and keeps following
    // The seeker shares the target's sector and waits, but the order stays alive: when the target
    // moves one sector on, the next call follows it.
    EXPECT_EQ(context->seek(mover, seek), movement::kOutcomeWaits);
    get(target).location = at(0, 8, 6);
    EXPECT_EQ(context->seek(mover, seek), movement::kOutcomeMovedOn);
    EXPECT_EQ(get(id).location, at(0, 8, 6));

    goLive(0);
    get(target).location = at(0, 9, 6);
    // The same one-sector step that counted as moving on above counts as arriving in a live move,
    // and the call after it ends the order instead of waiting.
    EXPECT_EQ(context->seek(mover, seek), movement::kOutcomeArrived);
    EXPECT_EQ(context->seek(mover, seek), movement::kOutcomeDone);

    // A target that is gone ends the order without a report.
    get(target).count = 0;
    // The length is taken before the call, because an attack whose target is gone adds a report
    // and a seek must not.
    std::size_t const logged = log(0).size();
    EXPECT_EQ(context->seek(mover, seek), movement::kOutcomeDone);
    EXPECT_EQ(log(0).size(), logged);
}

TEST_F(TargetOrders, JoinFleetThreeSectorsAwayTakesThreeStepsAndJoins) {
    VehicleId const member = ship(at(0, 8, 6));
    FleetId const armada = fleet({member});
    VehicleId const id = ship(at(0, 5, 6));
    get(id).movement = 8;
    Order join = orderOf(OrderKind::JoinFleet);
    // A join order carries the id of the fleet in its amount field.
    join.amount = armada.value;
    get(id).orders = {join};
    Mover mover = moverOf({id});
    EXPECT_EQ(context->joinFleetOrder(mover, join), movement::kOutcomeMovedOn);
    EXPECT_EQ(context->joinFleetOrder(mover, join), movement::kOutcomeMovedOn);
    // The third step, from x 7 to 8, reaches the fleet, and the ship joins within the same call.
    // The outcome tells the caller that the order list has changed, since the join takes its own
    // order off it.
    EXPECT_EQ(context->joinFleetOrder(mover, join), movement::kOutcomeOrdersChanged);
    EXPECT_EQ(get(id).fleet, armada);
    EXPECT_TRUE(get(id).orders.empty());
}

TEST_F(TargetOrders, JoinFleetRefusals) {
    VehicleId const member = ship(at(0, 8, 6));
    FleetId const armada = fleet({member});
    // The foreign fleet stands in the same sector as the ships that try to join, so only its owner
    // can be the reason for the refusal.
    VehicleId const foreign = ship(at(0, 8, 6), 1);
    FleetId const theirs = fleet({foreign}, "Theirs");
    struct Case {
        std::string name;
        std::int32_t amount;
        std::string reason;
    };
    // All three get the same text, so a player cannot tell from it that the id belongs to another
    // empire's fleet.
    std::vector<Case> const cases = {
        {"no fleet", -1, "The fleet is gone."},
        {"unknown fleet", 99, "The fleet is gone."},
        {"another empire's", theirs.value, "The fleet is gone."},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new ship in the fleet's own sector, so no steps are needed and the
        // refusal comes from the first call.
        VehicleId const id = ship(at(0, 8, 6));
        Order join = orderOf(OrderKind::JoinFleet);
        join.amount = c.amount;
        Mover mover = moverOf({id});
        EXPECT_EQ(context->joinFleetOrder(mover, join), movement::kOutcomeCleared);
        EXPECT_TRUE(endsWith(lastText(0), c.reason)) << lastText(0);
        EXPECT_TRUE(get(id).fleet.isNone());
    }
    // A minefield never joins.
    std::int32_t const mines = design(kMineHull, {});
    VehicleId const group = vehicle(mines, at(0, 8, 6)).id;
    Order join = orderOf(OrderKind::JoinFleet);
    // This fleet is the empire's own and stands in the same sector, which leaves the kind of
    // vehicle as the only obstacle.
    join.amount = armada.value;
    Mover mover = moverOf({group});
    EXPECT_EQ(context->joinFleetOrder(mover, join), movement::kOutcomeCleared);
    EXPECT_TRUE(endsWith(lastText(0), "It cannot join that fleet.")) << lastText(0);
}

}  // namespace
}  // namespace vastrel::game::steptest
