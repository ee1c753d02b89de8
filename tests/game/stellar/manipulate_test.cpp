// A manipulation in a turn: what the attempt costs the acting vehicle, the
// one seam its effects go through, and a star destroyed on a movement day
// while other movers wait their turn after it.

#include "stellar_fixture.h"

#include "game/movement/day_loop.h"
#include "game/movement/movement_context.h"
#include "game/stellar/manipulation_effects.h"

#include <map>

namespace vastrel::game::stellartest {
namespace {

using K = ManipulationKind;

// Counts the plans handed over, and destroys a star as the effects will.
struct RecordingEffects : ManipulationEffects {
    std::vector<ManipulationPlan> plans;
    void carryOut(TurnContext& turn, ManipulationPlan const& plan) override {
        plans.push_back(plan);
        if (plan.kind == K::DestroyStar) {
            Object const* const star = turn.state->findObject(plan.target);
            turn.shockwave(star->system, "A star exploded in the system.", turn.state->random_state, false);
        }
    }
};

struct Manipulate : StellarFixture {
    RecordingEffects effects;
    ScopedManipulationEffects installed{effects};

    ManipulationOutcome run(std::vector<VehicleId> const& ids, Order const& order) {
        return turn->manipulate(ids, order);
    }
};

TEST_F(Manipulate, ARefusalChangesNothing) {
    VehicleId const actor = manipulator(K::DestroyStorm);
    GameState const before = state;
    ManipulationOutcome const outcome = run({actor}, manipulationOrder(K::DestroyStorm));
    EXPECT_EQ(outcome.refusal, "No storm here");
    EXPECT_FALSE(outcome.done);
    EXPECT_TRUE(effects.plans.empty());
    EXPECT_TRUE(state == before);
}

TEST_F(Manipulate, TheActingVehiclePaysSupplyAndKeepsNoMoreMovementThanItsSpeed) {
    VehicleId const actor = manipulator(K::CreateStorm);
    get(actor).movement = 40;  // more than its speed of 5
    ManipulationOutcome const outcome = run({actor}, manipulationOrder(K::CreateStorm));
    EXPECT_EQ(outcome.refusal, "");
    EXPECT_TRUE(outcome.done);
    ASSERT_EQ(effects.plans.size(), 1u);
    EXPECT_EQ(effects.plans[0].actingVehicle, actor);
    EXPECT_EQ(get(actor).supply, 1000 - kSupplyUsed);
    EXPECT_EQ(get(actor).movement, 5);
    EXPECT_TRUE(rules.componentWorks(state, get(actor), 1));
}

TEST_F(Manipulate, AComponentDestroyedOnUseStopsWorkingAndTheRestStays) {
    star(1);
    VehicleId const actor = ship(0, {data.armour, data.oneShotLance, data.armour}, at(1));
    ManipulationOutcome const outcome = run({actor}, manipulationOrder(K::DestroyStar));
    // The star's system is wiped, the actor with it.
    EXPECT_TRUE(outcome.done);
    EXPECT_EQ(state.findVehicle(actor), nullptr);

    // Where the component survives the blast, it is spent.
    struct Quiet : ManipulationEffects {
        void carryOut(TurnContext&, ManipulationPlan const&) override {}
    } nothing;
    ScopedManipulationEffects calm(nothing);
    star(2);
    VehicleId const lancer = ship(0, {data.armour, data.oneShotLance, data.armour}, at(2));
    EXPECT_TRUE(run({lancer}, manipulationOrder(K::DestroyStar)).done);
    Vehicle const& after = get(lancer);
    ASSERT_EQ(after.component_damage.size(), 3u);
    EXPECT_FALSE(rules.componentWorks(state, after, 1));
    EXPECT_TRUE(rules.componentWorks(state, after, 0));
    EXPECT_TRUE(rules.componentWorks(state, after, 2));
    EXPECT_EQ(after.supply, 1000 - kSupplyUsed);
    EXPECT_EQ(check({lancer}, manipulationOrder(K::DestroyStar)),
              "It does not have the component that manipulation needs.");
}

TEST_F(Manipulate, AVanishedWarpPointIsNoRefusalAndCostsNothing) {
    auto const [point, far] = link(at(0), at(1, 0, 0));
    (void)far;
    state.closeWarpPoint(point);
    VehicleId const actor = manipulator(K::CloseWarpPoint);
    Order order = manipulationOrder(K::CloseWarpPoint);
    order.object = point.value;
    GameState const before = state;
    ManipulationOutcome const outcome = run({actor}, order);
    EXPECT_EQ(outcome.refusal, "");
    EXPECT_FALSE(outcome.done);
    EXPECT_TRUE(effects.plans.empty());
    EXPECT_TRUE(state == before);
}

// The Destroy Star order of a fleet in the star's system, on a movement day
// with movers after it in slot order, some in the same system. The shockwave
// takes records out of the vehicle list under the day loop: everything must
// go on by id.
TEST_F(Manipulate, ADestroyedStarOnAMovementDayLeavesTheOtherMoversToGoOn) {
    state.options.simultaneous = true;
    ObjectId const target = star(0);
    VehicleId const lancer = manipulator(K::DestroyStar);
    VehicleId const escort = ship(0, {data.armour});
    Fleet made;
    made.owner = EmpireId{0};
    made.name = "Lance Fleet";
    made.location = at(0);
    FleetId const fleet = state.addFleet(made).id;
    state.fleet(fleet)->add(get(lancer));
    state.fleet(fleet)->add(get(escort));
    Order destroy = manipulationOrder(K::DestroyStar);
    destroy.object = target.value;
    get(lancer).orders = {destroy};
    get(escort).orders = {destroy};
    Order wait;
    wait.kind = 7;  // Sentry
    VehicleId const doomed = ship(1, {data.armour}, at(0, 1, 1));
    VehicleId const farAway = ship(1, {data.armour}, at(1, 1, 1));
    VehicleId const laterInSol = ship(2, {data.armour}, at(0, 2, 2));
    for (VehicleId const id : {doomed, farAway, laterInSol}) get(id).orders = {wait};

    std::map<VehicleId, int> acted;
    std::vector<std::string> refusals;
    auto dispatcher = [&](movement::MovementContext& context, movement::Mover& mover, Order& order) {
        ++acted[mover.leader];
        if (order.kind != 16) return movement::kOutcomeWaits;
        ManipulationOutcome const outcome = context.turn.manipulate(mover.members, order);
        if (!outcome.refusal.empty()) refusals.push_back(outcome.refusal);
        return movement::kOutcomeDone;
    };
    movement::CombatHooks const hooks;
    movement::runMovementDays(*turn, hooks, dispatcher);

    EXPECT_TRUE(refusals.empty());
    ASSERT_EQ(effects.plans.size(), 1u);
    EXPECT_EQ(state.findVehicle(lancer), nullptr);
    EXPECT_EQ(state.findVehicle(escort), nullptr);
    EXPECT_EQ(state.findVehicle(doomed), nullptr);
    EXPECT_EQ(state.findVehicle(laterInSol), nullptr);
    EXPECT_EQ(state.fleet(fleet), nullptr);
    ASSERT_NE(state.findVehicle(farAway), nullptr);
    EXPECT_GT(acted[farAway], 0);
    EXPECT_EQ(acted[doomed], 0);
    EXPECT_EQ(acted[laterInSol], 0);
}

}  // namespace
}  // namespace vastrel::game::stellartest
