// The moves of a turn-based game: what a live move sets moving, the group
// as one mover, Seek orders and launch counts around the move, the sector
// entries returned to the player, and the move through the turn seam.

#include "game/actions/order_kind.h"
#include "game/movement/live_move.h"
#include "game/orders/order_expansion.h"
#include "game/turn/live_context.h"
#include "game/turn/live_turn.h"
#include "game/turn/player_turns.h"
#include "game/turn/turn_transaction.h"

#include "step_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace vastrel::game::steptest {
namespace {

Order moveOrder(Location where) {
    Order made = orders::newOrder(orderKindValue(OrderKind::MoveTo));
    made.location = where;
    return made;
}

struct LiveMove : StepFixture {
    LiveMove() {
        state.options.simultaneous = false;
        state.options.omnipresent = true;
        routetest::knowEverything(state);
    }

    VehicleId ship(Location where, std::int32_t owner = 0, bool orders = true) {
        Vehicle& made = vehicle(cruiser(), where, owner);
        if (orders) giveOrders(made.id);
        return made.id;
    }

    // South to row 9.
    void giveOrders(VehicleId id) {
        Location const where = get(id).location;
        get(id).orders = {moveOrder(Location{where.system, Sector{where.sector.x, 9}})};
    }

    // Joining a fleet drops a vehicle's orders: they are given again.
    FleetId fleetWithOrders(std::vector<VehicleId> const& members, std::vector<VehicleId> const& withOrders) {
        FleetId const made = fleet(members);
        for (VehicleId const id : withOrders) giveOrders(id);
        return made;
    }

    std::vector<EntryQuestion> move(MoveRequest request) {
        request.empire = request.empire.isSome() ? request.empire : EmpireId{0};
        return movement::moveEmpireVehicles(*turn, request, hooks);
    }

    // The vehicles whose live move started, in order.
    std::vector<VehicleId> actors() const {
        std::vector<VehicleId> started;
        for (MovementStep const& step : turn->movementSteps) {
            if (step.origin == step.destination && step.warpPoint.isNone()) started.push_back(step.vehicle);
        }
        return started;
    }

    bool moved(VehicleId id) { return get(id).location.sector.y != 2; }
};

TEST_F(LiveMove, AnEmptyRequestMovesEveryFleetOnceByItsHolder) {
    VehicleId const a1 = ship(at(0, 1, 2));
    VehicleId const a2 = ship(at(0, 1, 2));
    VehicleId const b1 = ship(at(0, 3, 2));
    VehicleId const b2 = ship(at(0, 3, 2));
    VehicleId const lone = ship(at(0, 5, 2));
    VehicleId const idle = ship(at(0, 7, 2), 0, false);
    VehicleId const stranger = ship(at(0, 9, 2), 1);
    fleetWithOrders({a1, a2}, {a1, a2});
    fleetWithOrders({b1, b2}, {b2});
    EXPECT_TRUE(move({}).empty());
    EXPECT_EQ(actors(), (std::vector<VehicleId>{a1, b2, lone}));
    for (VehicleId const id : {a1, a2, b1, b2, lone}) {
        EXPECT_EQ(get(id).location.sector.y, 6) << id.value;  // four sectors, all its points
    }
    EXPECT_FALSE(moved(idle));
    EXPECT_FALSE(moved(stranger));
    for (MovementStep const& step : turn->movementSteps) EXPECT_EQ(step.day, 0);
}

TEST_F(LiveMove, OneVehicleOfAFleetMovesTheFleet) {
    VehicleId const a1 = ship(at(0, 1, 2));
    VehicleId const a2 = ship(at(0, 1, 2));
    VehicleId const other = ship(at(0, 5, 2));
    fleetWithOrders({a1, a2}, {a1, a2});
    MoveRequest request;
    request.vehicles = {a2};
    (void)move(request);
    EXPECT_EQ(actors(), std::vector<VehicleId>{a1});
    EXPECT_TRUE(moved(a1));
    EXPECT_TRUE(moved(a2));
    EXPECT_FALSE(moved(other));

    // Named by its fleet, or a lone vehicle by itself.
    turn->movementSteps.clear();
    request.vehicles = {other};
    (void)move(request);
    EXPECT_EQ(actors(), std::vector<VehicleId>{other});
}

TEST_F(LiveMove, AGroupMovesAsOne) {
    VehicleId const elsewhere = ship(at(0, 9, 2));
    VehicleId const g1 = ship(at(0, 1, 2));
    VehicleId const g2 = ship(at(0, 1, 2), 0, false);
    VehicleId const g3 = ship(at(0, 1, 2));
    VehicleId const foreign = ship(at(0, 1, 2), 1);
    MoveRequest request;
    request.tagged = {foreign, g1, g2, g3, elsewhere};
    (void)move(request);
    EXPECT_EQ(actors(), std::vector<VehicleId>{g1});
    // One mover: every member went where the first one's order led.
    for (VehicleId const id : {g1, g2, g3}) EXPECT_EQ(get(id).location, at(0, 1, 6));
    EXPECT_FALSE(moved(elsewhere));
    EXPECT_FALSE(moved(foreign));
}

TEST_F(LiveMove, SeekOrdersLastOnlyForTheMove) {
    Order seek = orders::newOrder(orderKindValue(OrderKind::Seek));
    VehicleId const stuck = ship(at(0, 1, 2));
    get(stuck).movement = 0;
    get(stuck).orders = {moveOrder(at(0, 1, 9)), seek, moveOrder(at(0, 1, 3))};
    get(stuck).repeat_orders = 1;
    get(stuck).repeat_position = 2;
    VehicleId const foreign = ship(at(0, 5, 2), 1);
    get(foreign).orders = {seek};
    (void)move({});
    EXPECT_EQ(get(stuck).orders, (OrderList{moveOrder(at(0, 1, 9)), moveOrder(at(0, 1, 3))}));
    EXPECT_EQ(get(stuck).repeat_position, 0);
    EXPECT_EQ(get(foreign).orders, OrderList{seek});
}

TEST_F(LiveMove, LaunchCountsStayForTheTurn) {
    state.player_turn.launches = {Launch{3, -1, 7, 2}, Launch{-1, 4, 7, 1}};
    ship(at(0, 1, 2));
    (void)move({});
    EXPECT_EQ(state.player_turn.launches, (std::vector<Launch>{Launch{3, -1, 7, 2}, Launch{-1, 4, 7, 1}}));
}

// A colony launches at most 1000 units of a type a turn: what one live
// move launched counts against the next one of the same turn.
TEST_F(LiveMove, ALaunchInAnEarlierMoveLimitsALaterOne) {
    state.options.max_units_per_player = 5000;
    std::int32_t const wasp = design(kFighterHull, {kEngine});
    ObjectId const world = planet(at(0, 6, 6));
    colony(world, 0).cargo.units = {UnitStack{wasp, 1500}};
    auto launchFighters = [&](std::int32_t amount) {
        Order made = orders::newOrder(orderKindValue(OrderKind::LaunchUnits));
        made.cargo = 3;  // fighters, by type
        made.amount = amount;
        state.findColony(world)->orders = {made};
    };
    auto aboard = [&] {
        UnitStacks const& units = state.findColony(world)->cargo.units;
        return units.empty() ? 0 : units.front().count;
    };
    auto const bay = static_cast<std::uint16_t>(AbilityType::LaunchRecoverFighters);

    launchFighters(600);
    (void)move({});
    EXPECT_EQ(aboard(), 900);
    EXPECT_EQ(state.player_turn.launches, (std::vector<Launch>{Launch{-1, world.value, bay, 600}}));

    // Asked for 600 again: only the 400 left of the turn's 1000 go.
    launchFighters(600);
    MoveRequest request;
    request.colonies = {world};
    (void)move(request);
    EXPECT_EQ(aboard(), 500);
    EXPECT_EQ(stepRules().unitsInSpace(state, EmpireId{0}), 1000);
    EXPECT_EQ(state.player_turn.launches, (std::vector<Launch>{Launch{-1, world.value, bay, 1000}}));

    // Used up: a third move launches nothing.
    launchFighters(10);
    (void)move(request);
    EXPECT_EQ(aboard(), 500);
    EXPECT_EQ(state.player_turn.launches, (std::vector<Launch>{Launch{-1, world.value, bay, 1000}}));
}

TEST_F(LiveMove, AHumansMoveReturnsTheSectorsItStoppedBefore) {
    VehicleId const own = ship(at(0, 1, 2));
    get(own).orders = {moveOrder(at(0, 1, 3))};
    VehicleId const second = ship(at(0, 1, 2));
    fleet({second});
    get(second).orders = {moveOrder(at(0, 1, 3))};
    ship(at(0, 1, 3), 1, false);
    MoveRequest request;
    request.fromHuman = true;
    std::vector<EntryQuestion> const questions = move(request);
    FleetId const group = get(second).fleet;
    EXPECT_EQ(questions, (std::vector<EntryQuestion>{EntryQuestion{own, FleetId::none(), at(0, 1, 3), {}},
                                                    EntryQuestion{VehicleId::none(), group, at(0, 1, 3), {}}}));
    EXPECT_EQ(get(own).location, at(0, 1, 2));

    // The answer that enters names the entry and lets it in.
    request.vehicles = {own};
    request.permittedEntry = EntryQuestion{own, FleetId::none(), at(0, 1, 3), {}};
    EXPECT_TRUE(move(request).empty());
    EXPECT_EQ(get(own).location, at(0, 1, 3));
}

TEST_F(LiveMove, ABattleQuestionLeavesTheMoveAtOnce) {
    Order seek = orders::newOrder(orderKindValue(OrderKind::Seek));
    VehicleId const own = ship(at(0, 1, 2));
    get(own).orders = {moveOrder(at(0, 1, 3)), seek};
    ship(at(0, 1, 3), 1, false);
    state.player_turn.launches = {Launch{3, -1, 7, 2}, Launch{3, -1, 7, 1}};
    std::vector<BattleAnswer> const none;
    TurnContext::Battles battles{&none, 0};
    turn->battles = &battles;
    MoveRequest request;
    request.fromHuman = true;
    request.turnStart = true;
    EXPECT_THROW((void)move(request), detail::BattleQuestionRaised);
    // Neither the Seek orders nor the launch list were touched.
    EXPECT_EQ(get(own).orders.size(), 2U);
    EXPECT_EQ(state.player_turn.launches.size(), 2U);
}

// The live flow moves through the turn seam: a command that gives orders
// moves the ship at once, and the replay gets its steps.
TEST_F(LiveMove, AnOrderGivenInAPlayerTurnMovesAtOnce) {
    state.player_turn.empire = EmpireId{0};
    state.player_turn.started = 1;
    VehicleId const own = ship(at(0, 1, 2), 0, false);
    cmd::SetOrders given;
    given.vehicle = own;
    given.orders = {moveOrder(at(0, 1, 4))};
    TurnResult const result = runLiveCommand(stepRules(), state, EmpireId{0}, given, nullptr, nullptr, false);
    EXPECT_TRUE(result.refusals.empty());
    EXPECT_EQ(get(own).location, at(0, 1, 4));
    EXPECT_TRUE(get(own).orders.empty());
    ASSERT_EQ(result.movementSteps.size(), 3U);  // the start and two sectors
    EXPECT_EQ(result.movementSteps.front().vehicle, own);
    EXPECT_EQ(result.movementSteps.back().destination, at(0, 1, 4));
}

// A human player's turn start, as the live flow runs it on a copy of the
// state with the battle answers given so far.
TEST_F(LiveMove, AtATurnStartTheAnswersDecideAndAQuestionRestoresTheState) {
    VehicleId const own = ship(at(0, 1, 2));
    get(own).orders = {moveOrder(at(0, 1, 3)), moveOrder(at(0, 1, 5))};
    ship(at(0, 1, 3), 1, false);
    auto turnStart = [&](std::vector<BattleAnswer> const& answers) {
        return detail::runOnCopy(state, true, [&](GameState& working) {
            TurnContext::Battles battles{&answers, 0};
            detail::LiveContext context(stepRules(), working, &battles, false, {});
            MoveRequest request;
            request.empire = EmpireId{0};
            request.fromHuman = true;
            request.turnStart = true;
            detail::moveNow(context, request);
            return context.finish();
        });
    };
    GameState const before = state;
    TurnResult const asked = turnStart({});
    ASSERT_TRUE(asked.battleQuestion);
    EXPECT_EQ(asked.battleQuestion->kind, kBattleQuestionEnterSector);
    EXPECT_EQ(asked.battleQuestion->entry, (EntryQuestion{own, FleetId::none(), at(0, 1, 3), {}}));
    EXPECT_EQ(asked.movementSteps.size(), 1U);  // the start of the move
    EXPECT_TRUE(state == before);

    BattleAnswer no;
    no.enter = false;
    TurnResult const declined = turnStart({no});
    EXPECT_FALSE(declined.battleQuestion);
    EXPECT_TRUE(declined.entryQuestions.empty());
    EXPECT_EQ(get(own).location, at(0, 1, 2));
    EXPECT_TRUE(get(own).orders.empty());

    // An answer that enters: the battle there follows, and asks the player
    // its own question.
    state = before;
    TurnResult const entered = turnStart({BattleAnswer{}});
    ASSERT_TRUE(entered.battleQuestion);
    EXPECT_NE(entered.battleQuestion->kind, kBattleQuestionEnterSector);
    EXPECT_EQ(entered.battleQuestion->location, at(0, 1, 3));
    EXPECT_EQ(entered.battleQuestion->answerIndex, 1U);
    EXPECT_TRUE(std::any_of(entered.movementSteps.begin(), entered.movementSteps.end(),
                            [&](MovementStep const& step) { return step.destination == at(0, 1, 3); }));
    EXPECT_TRUE(state == before);

    TurnResult const fought = turnStart({BattleAnswer{}, BattleAnswer{}});
    EXPECT_FALSE(fought.battleQuestion);
    ASSERT_EQ(state.battles.size(), 1U);
    EXPECT_EQ(state.battles.front().location, at(0, 1, 3));
}

}  // namespace
}  // namespace vastrel::game::steptest
