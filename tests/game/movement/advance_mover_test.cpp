// One step of a mover: what moves and is reported, supply on the way,
// drones running dry, storms and turbulence, the meeting with other empires
// after a jump, hazard damage to units and ships, sweepers giving away their
// cloak, and the "vehicle_entered_sector" hook.

#include "game/numbers/random.h"
#include "game/turn/rules_hooks.h"

#include "step_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vastrel::game::steptest {
namespace {

using movement::Mover;

// Answers for a single hook and keeps the arguments of its runs in the order they came, changing
// nothing in the turn. The tests use it to count entries, and also just to have hooks present
// during a step.
class EntryHooks : public RulesHooks {
public:
    std::vector<RulesHookArgs> runs;

    bool handles(RulesHook hook, RulesHookArgs const&) override { return hook == RulesHook::VehicleEnteredSector; }
    void run(TurnContext&, RulesHook, RulesHookArgs const& args) override { runs.push_back(args); }
    void deliverRaisedEvents(TurnContext&) override {}
    void raiseEvents(TurnContext&, EventSeed const&) override {}
};

struct AdvanceMover : StepFixture {
    // A generator state whose next draw below 100 falls under 50 (a hazard
    // strikes) or not.
    static RandomState drawing(bool strikes) {
        for (std::uint64_t seed = 1;; ++seed) {
            // The trial draw changes the probe, so the state handed out is made anew from the same
            // seed and still has that draw ahead of it. The first seed that fits is taken, which
            // gives the same state on every run.
            RandomState probe = RandomState::fromSeed(seed);
            if ((probe.below(100) < 50) == strikes) return RandomState::fromSeed(seed);
        }
    }

    // Replaces the abilities of the warp point instead of adding to them, so the turbulence is the
    // only one left.
    void addTurbulence(std::string amount) {
        state.galaxy.objects.edit()[static_cast<std::size_t>(gate.value)].abilities = {
            routetest::abilityOf("Warp Point - Turbulence", std::move(amount))};
    }
};

TEST_F(AdvanceMover, AStepMovesEveryMemberAndReportsIt) {
    std::int32_t const ship = cruiser();
    VehicleId const a = vehicle(ship, at(0, 6, 6)).id;
    VehicleId const b = vehicle(ship, at(0, 6, 6)).id;
    FleetId const armada = fleet({a, b});
    std::int64_t const serial = state.arrival_serial;
    context->day = 7;
    Mover mover = moverOf({a, b}, armada);
    context->advanceMover(mover, at(0, 7, 5), ObjectId::none());

    for (VehicleId const id : {a, b}) {
        Vehicle const& moved = get(id);
        EXPECT_EQ(moved.location, at(0, 7, 5));
        EXPECT_EQ(moved.previous_location, at(0, 6, 6));
        EXPECT_EQ(moved.step_turn, 5);
        EXPECT_EQ(moved.facing, 1);  // north-east
        EXPECT_EQ(moved.movement, 3);
        EXPECT_EQ(moved.supply, 60);  // four engines at 10 a move
    }
    EXPECT_EQ(state.arrival_serial, serial);  // the same system
    EXPECT_EQ(state.fleet(armada)->location, at(0, 7, 5));
    // The mover leaves one replay step, however many members it has, with the first of them as its
    // vehicle. The context keeps its own record of the step and of the sector entered.
    ASSERT_EQ(turn->movementSteps.size(), 1U);
    MovementStep const& step = turn->movementSteps.front();
    EXPECT_EQ(step.day, 7);
    EXPECT_EQ(step.vehicle, a);
    EXPECT_EQ(step.fleet, armada);
    EXPECT_EQ(step.origin, at(0, 6, 6));
    EXPECT_EQ(step.destination, at(0, 7, 5));
    EXPECT_EQ(step.heading, 1);
    EXPECT_EQ(step.members, (std::vector<VehicleId>{a, b}));
    ASSERT_EQ(context->steps.size(), 1U);
    EXPECT_EQ(context->steps.front().vehicles, (std::vector<VehicleId>{a, b}));
    EXPECT_EQ(context->entered, std::vector<Location>{at(0, 7, 5)});
    EXPECT_FALSE(mover.gone);
}

TEST_F(AdvanceMover, AJumpArrivesAtTheFarEnd) {
    Vehicle& ship = vehicle(cruiser(), at(0, 2, 2));
    ship.facing = 3;
    VehicleId const id = ship.id;
    Mover mover = moverOf({id});
    // The gate stands in the ship's sector and leads to sector 10, 10 of system 1. A jump has no
    // direction, so the facing of 3 is kept, both on the ship and in the replay step.
    EXPECT_EQ(context->warpMover(mover, gate), movement::kStepMoved);
    EXPECT_EQ(get(id).location, at(1, 10, 10));
    EXPECT_EQ(get(id).facing, 3);
    // The jump changes the system, so the ship carries the state's current arrival number; a step
    // inside one system leaves that number alone.
    EXPECT_EQ(get(id).arrival_serial, state.arrival_serial);
    // Going through teaches the empire both the link and the system behind it.
    EXPECT_TRUE(state.knowsWarpLink(EmpireId{0}, gate));
    EXPECT_TRUE(state.empires[0].knowledge.hasExplored(SystemId{1}));
    ASSERT_EQ(turn->movementSteps.size(), 1U);
    EXPECT_EQ(turn->movementSteps.front().warpPoint, gate);
    EXPECT_EQ(turn->movementSteps.front().heading, 3);

    // No movement left: it waits. A warp point that leads nowhere: no route.
    get(id).movement = 0;
    Mover tired = moverOf({id});
    EXPECT_EQ(context->warpMover(tired, gate), movement::kStepWait);
    Object lone;
    lone.kind = kObjectWarpPoint;
    lone.sector = Sector{10, 10};
    ObjectId const deadEnd = state.addObject(lone, SystemId{1});
    get(id).movement = 4;
    Mover fresh = moverOf({id});
    // The ship stands on the warp point and has its points back, so the missing far end is what
    // stops it. It stays where it is.
    EXPECT_EQ(context->warpMover(fresh, deadEnd), movement::kStepNoRoute);
    EXPECT_EQ(get(id).location, at(1, 10, 10));
}

TEST_F(AdvanceMover, WhetherAMoverMayMoveNow) {
    std::int32_t const ship = cruiser();
    std::int32_t const anchored = design(kShipHull, {kStore});  // no engine: speed 0
    std::int32_t const yard = design(kShipHull, {kEngine, kStore, kYard});
    struct Case {
        std::string name;
        std::vector<std::int32_t> designs;
        std::vector<std::int32_t> points;
        bool inFleet;
        bool building;
        std::int32_t immobileUntil;
        int code;
    };
    // A lack of speed is final for a lone ship but only makes a fleet wait. A yard that is
    // building has its own code, which comes back although the ship has both speed and points. One
    // member without points holds up the whole fleet.
    std::vector<Case> const cases = {
        {"ready", {ship, ship}, {4, 1}, true, false, 0, 0},
        {"one has no points left", {ship, ship}, {4, 0}, true, false, 0, movement::kStepWait},
        {"its yard is building", {yard}, {4}, false, true, 0, movement::kStepYardBuilding},
        {"a lone ship without speed", {anchored}, {4}, false, false, 0, movement::kStepCannotMove},
        {"a fleet with a member without speed", {ship, anchored}, {4, 4}, true, false, 0, movement::kStepWait},
        {"not free to move before a later turn", {ship}, {4}, false, false, 6, movement::kStepWait},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<VehicleId> members;
        for (std::size_t i = 0; i < c.designs.size(); ++i) {
            Vehicle& member = vehicle(c.designs[i], at(0, 1, 1));
            member.movement = c.points[i];
            member.immobile_until = c.immobileUntil;
            if (c.building) member.queue.items.push_back(QueueItem{});
            members.push_back(member.id);
        }
        Mover const mover = moverOf(members, c.inFleet ? fleet(members) : FleetId::none());
        EXPECT_EQ(context->canMoveNow(mover), c.code);
        // The turn is 5, so a ship held until 6 counts as immobile. The design without an engine
        // is looked for at the end of the list, and a new case with such a ship has to name it
        // last. Missing points or a busy yard do not make a member immobile.
        EXPECT_EQ(context->hasImmobileMember(mover), c.designs.back() == anchored || c.immobileUntil > 5);
    }
    ObjectId const world = planet(at(0, 4, 4));
    colony(world, 0);
    // A colony gets the same answer as a lone ship without speed.
    EXPECT_EQ(context->canMoveNow(colonyMover(world)), movement::kStepCannotMove);
    EXPECT_TRUE(context->hasImmobileMember(colonyMover(world)));
}

TEST_F(AdvanceMover, SupplyOnTheWay) {
    struct Case {
        std::string name;
        std::int32_t depotOwner;  // -1: no depot at the destination
        Treaty treaty;
        std::int64_t supply;
        std::int32_t movement;
    };
    // The ship starts with 30 supply and the step costs 40, so it arrives with 0. A depot of its
    // own empire or of an ally then fills it to 100, and it keeps 3 of its 4 points. A hostile
    // depot gives nothing.
    std::vector<Case> const cases = {
        // Out of supply it still moved, but slows to one at once.
        {"runs dry", -1, Treaty::None, 0, 1},
        {"own depot", 0, Treaty::None, 100, 3},
        {"allied depot", 1, Treaty::MilitaryAlliance, 100, 3},
        {"hostile depot", 1, Treaty::None, 0, 1},
    };
    // Moves on with each case, so that a depot from an earlier one is never at the destination.
    std::uint8_t x = 1;
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // Set afresh for each case, or the alliance of the third would carry over and open the
        // hostile depot of the fourth.
        treaty(0, 1, c.treaty);
        Location const destination = at(0, x, 8);
        ++x;
        if (c.depotOwner >= 0) colony(planet(destination, {ability("Supply Generation", "1")}), c.depotOwner);
        VehicleId const id = vehicle(cruiser(), at(0, destination.sector.x, 9), 0, 30).id;
        Mover mover = moverOf({id});
        context->advanceMover(mover, destination, ObjectId::none());
        EXPECT_EQ(get(id).location, destination);
        EXPECT_EQ(get(id).supply, c.supply);
        EXPECT_EQ(get(id).movement, c.movement);
    }
}

TEST_F(AdvanceMover, ADroneThatRunsDryIsLost) {
    std::int32_t const droneDesign = design(kDroneHull, {kEngine, kStore});
    // A depot where they arrive: drones never refill.
    colony(planet(at(0, 5, 5), {ability("Supply Generation", "1")}), 0);
    // With one engine the step costs 10: this drone has 5 and is lost, while the other goes from
    // 50 to 40 and stays there in spite of the depot.
    VehicleId const dry = vehicle(droneDesign, at(0, 5, 6), 0, 5).id;
    VehicleId const fed = vehicle(droneDesign, at(0, 5, 6), 0, 50).id;
    Mover mover = moverOf({dry, fed});
    context->advanceMover(mover, at(0, 5, 5), ObjectId::none());
    EXPECT_EQ(get(dry).count, 0);
    EXPECT_EQ(get(fed).supply, 40);
    EXPECT_EQ(state.designs[static_cast<std::size_t>(droneDesign)].lost, 1);
    // The lost drone is taken out of the mover, but its record stays in the state with a count of
    // 0, which is why its name can still be read below.
    EXPECT_EQ(mover.members, std::vector<VehicleId>{fed});
    EXPECT_EQ(mover.leader, fed);  // the lost leader gives way
    ASSERT_EQ(log(0).size(), 1U);
    EXPECT_EQ(log(0).front().title, get(dry).name + " destroyed");
    EXPECT_EQ(log(0).front().text, "Ran out of supplies.");
}

TEST_F(AdvanceMover, HazardsDrawOnlyWhenTheyCanHurt) {
    Object calm;
    calm.kind = kObjectStorm;
    calm.sector = Sector{7, 7};
    calm.abilities = {routetest::abilityOf("Sector - Damage", "0")};
    state.addObject(calm, SystemId{0});
    routetest::storm(state, at(0, 8, 8));

    VehicleId const id = vehicle(cruiser(), at(0, 6, 6)).id;
    // A draw would change the generator, so comparing its state shows whether one was made. The
    // sector entered first has a storm with a damage of 0, and the real storm lies one sector
    // further on.
    RandomState const before = state.random_state;
    Mover mover = moverOf({id});
    context->advanceMover(mover, at(0, 7, 7), ObjectId::none());
    EXPECT_EQ(state.random_state, before);

    get(id).location = at(0, 2, 2);
    Mover jumper = moverOf({id});
    // This gate has no turbulence here, so the jump draws nothing either.
    EXPECT_EQ(context->warpMover(jumper, gate), movement::kStepMoved);
    EXPECT_EQ(state.random_state, before);

    // A real storm draws once, whether it strikes or not.
    get(id).location = at(0, 8, 9);
    state.random_state = drawing(false);
    // Made by hand from the starting state plus one draw. The comparison below would fail with no
    // draw as well as with two.
    RandomState expected = state.random_state;
    (void)expected.below(100);
    Mover sailor = moverOf({id});
    context->advanceMover(sailor, at(0, 8, 8), ObjectId::none());
    EXPECT_EQ(state.random_state, expected);
    EXPECT_FALSE(sailor.gone);
}

TEST_F(AdvanceMover, AStormStrikesEveryMemberAndStopsTheMover) {
    routetest::storm(state, at(0, 8, 8));
    VehicleId const id = vehicle(cruiser(), at(0, 8, 9)).id;
    state.random_state = drawing(true);
    Mover mover = moverOf({id});
    context->advanceMover(mover, at(0, 8, 8), ObjectId::none());
    // Gone says here that the mover takes no further steps, not that the ship is lost: it stands
    // in the storm's sector and is reported as damaged.
    EXPECT_TRUE(mover.gone);
    EXPECT_EQ(get(id).location, at(0, 8, 8));
    ASSERT_EQ(log(0).size(), 1U);
    EXPECT_EQ(log(0).front().title, get(id).name + " damaged");
    EXPECT_EQ(log(0).front().text, "Damaged by a storm.");
    EXPECT_EQ(log(0).front().category, 3);
    EXPECT_EQ(log(0).front().subject, "ShipDamaged");

    // In a human player's live move the player hears of it as a notice.
    context->live = movement::LiveSelection{EmpireId{0}, true, {}};
    state.random_state = drawing(true);
    get(id).location = at(0, 8, 9);
    Mover live = moverOf({id});
    context->advanceMover(live, at(0, 8, 8), ObjectId::none());
    // Still the one entry from the first strike; the second went to the replay notes with a
    // wording of its own.
    EXPECT_EQ(log(0).size(), 1U);
    ASSERT_EQ(turn->replayNotes.size(), 1U);
    EXPECT_EQ(turn->replayNotes.front().title, "Damage Taken");
    EXPECT_EQ(turn->replayNotes.front().text, get(id).name + " took damage. Damaged by a storm.");
}

TEST_F(AdvanceMover, ATurbulentJumpSkipsTheEncounterRule) {
    state.options.omnipresent = true;
    addTurbulence("5");
    // A ship of another empire in the system of arrival, away from the far end of the gate. It
    // gives the encounter rule a reason to act when the turbulence does not strike.
    vehicle(cruiser(), at(1, 3, 3), 1);
    for (bool const strikes : {false, true}) {
        SCOPED_TRACE(strikes);
        VehicleId const id = vehicle(cruiser(), at(0, 2, 2)).id;
        state.random_state = drawing(strikes);
        Mover mover = moverOf({id});
        int const code = context->warpMover(mover, gate);
        // The ship reaches the far end in both rounds. A strike ends the mover there before its
        // orders can be cleared; without one the encounter clears them.
        EXPECT_EQ(code, strikes ? movement::kStepGone : movement::kStepOrdersCleared);
        EXPECT_EQ(mover.ordersCleared, !strikes);
        EXPECT_EQ(get(id).location, at(1, 10, 10));
    }
}

TEST_F(AdvanceMover, MinesOrALiveBattleAheadLeaveTheOrdersAlone) {
    state.options.omnipresent = true;
    vehicle(cruiser(), at(1, 3, 3), 1);
    // Sends a new ship through the gate and returns the code of the jump, so that the calls below
    // differ only in what is set up between them.
    auto jump = [&] {
        VehicleId const id = vehicle(cruiser(), at(0, 2, 2)).id;
        Mover mover = moverOf({id});
        int const code = context->warpMover(mover, gate);
        get(id).count = 0;  // out of the way of the next jump
        return code;
    };
    // The plain case first: with the foreign ship in the system, the orders are cleared.
    EXPECT_EQ(jump(), movement::kStepOrdersCleared);

    // A battle due where it arrives counts only in a live move.
    hooks.check = [](Rules const&, GameState const&, Location, combat::BattleCheck const&) { return true; };
    hooks.start = [](TurnContext&, Location, std::span<VehicleId const>, combat::BattleCheck const&) {};
    EXPECT_EQ(jump(), movement::kStepOrdersCleared);
    // The same battle is due as in the jump before, but in a live move it comes first, and the
    // encounter no longer clears the orders.
    context->live = movement::LiveSelection{EmpireId{0}, false, {}};
    EXPECT_EQ(jump(), movement::kStepMoved);
    // The live move and the combat hooks are both taken back, which leaves the mines as the one
    // cause of the last result.
    context->live.reset();
    hooks = movement::CombatHooks{};

    // Hostile mines at the far end strike first.
    vehicle(design(kMineHull, {kPlate}), at(1, 10, 10), 1);
    EXPECT_EQ(jump(), movement::kStepMoved);
}

TEST_F(AdvanceMover, TheEncounterRuleFollowsTheEmpiresOption) {
    state.options.omnipresent = true;
    // Empire 1 becomes an ally of empire 0, while empire 2 gets no treaty and counts as hostile in
    // the cases below.
    treaty(0, 1, Treaty::MilitaryAlliance);
    struct Case {
        std::string name;
        std::uint8_t option;
        bool colonyThere;  // else a vehicle elsewhere in the system
        std::int32_t other;
        bool drones;
        bool cleared;
    };
    // The option decides who counts: an allied colony clears the orders only when any empire will
    // do, and never holds even against a hostile ship. A mover of drones keeps its orders in a
    // case that clears them for a ship.
    std::vector<Case> const cases = {
        {"allied colony, enemies only", kClearOrdersOnEnemy, true, 1, false, false},
        {"hostile colony", kClearOrdersOnEnemy, true, 2, false, true},
        {"hostile ship elsewhere in the system", kClearOrdersOnEnemy, false, 2, false, true},
        {"allied ship", kClearOrdersOnEnemy, false, 1, false, false},
        {"allied colony, anyone", kClearOrdersOnAnyEmpire, true, 1, false, true},
        {"never", kClearOrdersNever, false, 2, false, false},
        {"drones only", kClearOrdersOnEnemy, false, 2, true, false},
    };
    std::int32_t const droneDesign = design(kDroneHull, {kEngine, kStore});
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        state.empires[0].clear_orders_on_encounter = c.option;
        ObjectId world;
        VehicleId stranger;
        if (c.colonyThere) {
            // Away from the sector of arrival, as is the ship in the other branch: the meeting is
            // with the whole system, not just one sector.
            world = planet(at(1, 0, 0));
            colony(world, c.other);
        } else {
            stranger = vehicle(cruiser(), at(1, 0, 12), c.other).id;
        }
        VehicleId const id = vehicle(c.drones ? droneDesign : cruiser(), at(0, 2, 2)).id;
        Mover mover = moverOf({id});
        EXPECT_EQ(context->warpMover(mover, gate), c.cleared ? movement::kStepOrdersCleared : movement::kStepMoved);
        EXPECT_EQ(mover.ordersCleared, c.cleared);
        // Out of the way for the next case.
        if (world.isSome()) state.colonies[static_cast<std::size_t>(world.value)].reset();
        // Without this and the reset above, the hostile colony of the second case would still be
        // there in the fourth and clear orders that should stay.
        if (stranger.isSome()) get(stranger).count = 0;
        get(id).count = 0;
    }
}

TEST_F(AdvanceMover, UnitGroupsLoseWholeUnitsToHazards) {
    std::int32_t const fighter = design(kFighterHull, {kPlate});
    std::int32_t const heavy = design(kFighterHull, {kSlab});
    // The numbers in the table rest on 5 hit points for a fighter, so the test ends here if the
    // design has others.
    ASSERT_EQ(stepRules().designHitPoints(state.designs[static_cast<std::size_t>(fighter)]), 5);
    struct Case {
        std::string name;
        std::int32_t design;
        std::int32_t count;
        std::int64_t amount;
        std::int64_t used;
        std::int32_t left;
    };
    // Only whole units are lost, and only the damage they took is counted as used: 12 kills two
    // fighters of 5 and uses 10. No more than twenty die, so 1000 uses 100. The heavy unit has
    // 25001 hit points; 60000 would kill two, but the cap of 50000 falls short of the 50002 needed
    // and kills one.
    std::vector<Case> const cases = {
        {"too weak for one", fighter, 5, 3, 0, 5},
        {"two of five", fighter, 5, 12, 10, 3},
        {"twenty rounds at most", fighter, 30, 1000, 100, 10},
        {"nothing", fighter, 5, 0, 0, 5},
        {"capped at 50000", heavy, 3, 60'000, 25'001, 2},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        Vehicle& group = vehicle(c.design, at(0, 1, 1));
        group.count = c.count;
        std::int32_t const lostBefore = state.designs[static_cast<std::size_t>(c.design)].lost;
        RandomState const before = state.random_state;
        EXPECT_EQ(stepRules().hazardUnitLosses(state, group, c.amount, state.random_state), c.used);
        EXPECT_EQ(group.count, c.left);
        // Units lost to a hazard are added to the losses of their design, so the growth must match
        // what the group is short of.
        EXPECT_EQ(state.designs[static_cast<std::size_t>(c.design)].lost - lostBefore, c.count - c.left);
        EXPECT_EQ(state.random_state, before);  // one stack: nothing drawn
    }

    // With two designs each pick is drawn.
    Vehicle& mixed = vehicle(fighter, at(0, 1, 1));
    state.setUnitStacks(mixed, UnitStacks{{fighter, 2}, {heavy, 1}});
    RandomState const before = state.random_state;
    // Only the fact of a draw is checked. Which design gets hit depends on the generator, so no
    // count is expected here.
    stepRules().hazardUnitLosses(state, mixed, 5, state.random_state);
    EXPECT_NE(state.random_state, before);
}

TEST_F(AdvanceMover, HazardLossesAreReported) {
    std::int32_t const fighter = design(kFighterHull, {kPlate});
    Vehicle& group = vehicle(fighter, at(0, 1, 1));
    group.count = 2;
    VehicleId const groupId = group.id;
    // The result says whether this hit finished the vehicle. The first takes one of two fighters
    // and gives false without a report, the second takes the last one and gives true, and a hit on
    // a group that is already gone changes nothing.
    EXPECT_FALSE(turn->damageVehicle(groupId, 5, "Storm."));
    EXPECT_EQ(get(groupId).count, 1);
    EXPECT_TRUE(turn->damageVehicle(groupId, 5, "Storm."));
    EXPECT_EQ(get(groupId).count, 0);
    EXPECT_FALSE(turn->damageVehicle(groupId, 5, "Storm."));  // already gone
    ASSERT_EQ(log(0).size(), 1U);
    EXPECT_EQ(log(0).back().title, get(groupId).name + " destroyed");
    EXPECT_TRUE(turn->happinessEvents.empty());  // units are no ships

    std::int32_t const ship = cruiser();
    Vehicle& carrier = vehicle(ship, at(0, 1, 1));
    carrier.cargo.units = {UnitStack{fighter, 4}};
    VehicleId const carrierId = carrier.id;
    // Read before the hit, because the two fighters of the group above are already in this number.
    // What is checked is the growth by the four carried in the hold.
    std::int32_t const fightersLost = state.designs[static_cast<std::size_t>(fighter)].lost;
    EXPECT_TRUE(turn->damageVehicle(carrierId, 1000, "Turbulence."));
    EXPECT_EQ(get(carrierId).count, 0);
    EXPECT_EQ(state.designs[static_cast<std::size_t>(ship)].lost, 1);
    EXPECT_EQ(state.designs[static_cast<std::size_t>(fighter)].lost, fightersLost + 4);
    EXPECT_EQ(log(0).back().text, "Turbulence.");
    // Both come from the loss of the carrier, since the list was still empty after the fighters
    // were gone.
    EXPECT_EQ(turn->happinessEvents.size(), 2U);
}

TEST_F(AdvanceMover, CloakedSweepersGiveThemselvesAwayInTheirOwnTaggedMinefield) {
    std::int32_t const sweeper = design(kShipHull, {kEngine, kStore, kSweeper, kCloak});
    std::int32_t const cloaker = design(kShipHull, {kEngine, kStore, kCloak});
    // Mines of empire 1 lie in the sector in both rounds; what changes is whether empire 0 has
    // tagged it.
    vehicle(design(kMineHull, {kPlate}), at(0, 7, 7), 1);
    for (bool const tagged : {false, true}) {
        SCOPED_TRACE(tagged);
        state.empires[0].tagged_minefields.clear();
        if (tagged) state.empires[0].tagged_minefields.push_back(at(0, 7, 7));
        VehicleId const a = vehicle(sweeper, at(0, 6, 7)).id;
        VehicleId const b = vehicle(cloaker, at(0, 6, 7)).id;
        get(a).status = kVehicleCloaked;
        get(b).status = kVehicleCloaked;
        Mover mover = moverOf({a, b}, fleet({a, b}));
        context->advanceMover(mover, at(0, 7, 7), ObjectId::none());
        // The second ship has no sweeper but loses its cloak as well, as it moves with one that
        // has. In an untagged sector both stay cloaked, mines or not.
        std::uint8_t const expected = tagged ? kVehicleNormal : kVehicleCloaked;
        EXPECT_EQ(get(a).status, expected);
        EXPECT_EQ(get(b).status, expected);
    }
}

TEST_F(AdvanceMover, TheEnteredSectorHookRunsOncePerVehicle) {
    EntryHooks entry;
    // The turn keeps a plain pointer, so the hooks must live until the last step of the test.
    turn->rulesHooks = &entry;
    std::int32_t const ship = cruiser();
    VehicleId const a = vehicle(ship, at(0, 2, 3)).id;
    VehicleId const b = vehicle(ship, at(0, 2, 3)).id;
    Mover mover = moverOf({a, b}, fleet({a, b}));
    // Brings the fleet to the gate's sector, from where the jump can follow. Both ways of moving
    // have to run the hook.
    context->advanceMover(mover, at(0, 2, 2), ObjectId::none());
    EXPECT_EQ(context->warpMover(mover, gate), movement::kStepMoved);
    ASSERT_EQ(entry.runs.size(), 4U);
    // Two members and two entries make four runs. They come entry by entry and in member order
    // within it, which puts the first ship at the even places.
    std::vector<Location> const places = {at(0, 2, 2), at(0, 2, 2), at(1, 10, 10), at(1, 10, 10)};
    for (std::size_t i = 0; i < entry.runs.size(); ++i) {
        EXPECT_EQ(entry.runs[i].empire, EmpireId{0});
        EXPECT_EQ(entry.runs[i].vehicle, i % 2 == 0 ? a : b);
        EXPECT_EQ(entry.runs[i].location, places[i]);
        EXPECT_TRUE(entry.runs[i].location_present);
    }
}

// Without scripts a step looks once whether its destination is bare, where
// with them (here one that only notes each entry) every member's resupply
// looks for itself: over seeded sectors, depots and fleets both give the
// same state.
TEST_F(AdvanceMover, OneLookAtABareDestinationResuppliesAsEveryMembersOwn) {
    EntryHooks noting;
    std::int32_t const ship = cruiser();
    auto anySector = [](Random& random) {
        return at(0, static_cast<std::uint8_t>(random.below(13)), static_cast<std::uint8_t>(random.below(13)));
    };
    int bare = 0;
    int withPlanets = 0;
    int resupplied = 0;
    for (std::uint64_t const seed : {3U, 4U, 5U}) {
        // Fixed seeds make a failure repeatable. The state is not cleared between them, so planets
        // and ships pile up and later rounds find fewer bare sectors.
        Random random = Random::fromSeed(seed);
        for (int made = 0; made < 25; ++made) {
            std::vector<Ability> depot;
            if (random.below(2) == 0) depot.push_back(ability("Supply Generation", "1"));
            ObjectId const world = planet(anySector(random), depot);
            if (random.below(3) != 0) colony(world, static_cast<std::int32_t>(random.below(2)));
        }
        for (int step = 0; step < 60; ++step) {
            Location const from = anySector(random);
            auto const owner = static_cast<std::int32_t>(random.below(2));
            std::vector<VehicleId> members;
            for (std::uint64_t n = 1 + random.below(4); n > 0; --n) {
                members.push_back(vehicle(ship, from, owner, static_cast<std::int64_t>(random.below(120))).id);
            }
            FleetId const armada = members.size() > 1 ? fleet(members) : FleetId::none();
            Location const to = anySector(random);
            (state.planetsAt(to).empty() ? bare : withPlanets) += 1;

            // Taken once the ships and their fleet exist, so that both ways of doing the step
            // start from the same state, the generator included.
            GameState const before = state;
            Mover once = moverOf(members, armada);
            context->advanceMover(once, to, ObjectId::none());
            GameState const looked = state;
            // Goes back to the start for the second run, which has the hooks in place and so lets
            // the members look for themselves.
            state = before;
            turn->rulesHooks = &noting;
            Mover each = moverOf(members, armada);
            context->advanceMover(each, to, ObjectId::none());
            // Must be taken out again, or the first run of the next step would have hooks too and
            // the two would no longer differ.
            turn->rulesHooks = nullptr;
            ASSERT_TRUE(state == looked) << seed << " step " << step;
            EXPECT_EQ(once.members, each.members);
            // Counts the members that ended the step with more supply than before, which shows
            // that a depot was really used.
            for (VehicleId const id : members) {
                if (get(id).supply > before.findVehicle(id)->supply) ++resupplied;
            }
        }
    }
    // The comparison would prove little if the seeds happened to miss one kind of sector or never
    // reached a depot. Of the 180 steps, more than 60 must end in a bare sector and more than 20
    // at a planet.
    EXPECT_GT(bare, 60);
    EXPECT_GT(withPlanets, 20);
    EXPECT_GT(resupplied, 20);
}

}  // namespace
}  // namespace vastrel::game::steptest
