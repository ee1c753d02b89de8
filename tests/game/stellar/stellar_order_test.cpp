// The Stellar Manipulation order during movement: who tries, and what the
// order's outcome is.

#include "stellar_fixture.h"

#include "game/movement/combat_hooks.h"
#include "game/movement/movement_context.h"
#include "game/movement/mover.h"

namespace vastrel::game::stellartest {
namespace {

using K = ManipulationKind;

struct StellarOrder : StellarFixture {
    movement::CombatHooks hooks;
    std::unique_ptr<movement::MovementContext> context;

    StellarOrder() {
        state.vehicles.reserve(32);
        context = std::make_unique<movement::MovementContext>(*turn, hooks);
    }

    movement::Mover moverOf(std::vector<VehicleId> const& members) {
        movement::Mover mover;
        mover.members = members;
        mover.holders = members;
        mover.empire = get(members.front()).owner;
        mover.actor = members.front();
        mover.leader = members.front();
        return mover;
    }
    std::size_t storms() const {
        std::size_t count = 0;
        for (ObjectId const id : state.galaxy.systems[0].objects)
            if (state.galaxy.objects[static_cast<std::size_t>(id.value)].kind == kObjectStorm) ++count;
        return count;
    }
};

TEST_F(StellarOrder, OnlyTheCapableShipAmongEscortsActs) {
    VehicleId const escort = ship(0, {data.armour});
    VehicleId const maker = manipulator(K::CreateStorm);
    VehicleId const other = ship(0, {data.armour});
    movement::Mover mover = moverOf({escort, maker, other});
    EXPECT_EQ(context->stellarManipulationOrder(mover, manipulationOrder(K::CreateStorm)), movement::kOutcomeCarriedOut);
    EXPECT_EQ(storms(), 1u);
    EXPECT_EQ(get(escort).supply, 1000);
    EXPECT_LT(get(maker).supply, 1000);
}

TEST_F(StellarOrder, ASecondShipRefusedAfterTheFirstCancelsTheOrders) {
    object(kObjectStorm, at(0), "Storm");
    VehicleId const first = manipulator(K::DestroyStorm);
    VehicleId const second = manipulator(K::DestroyStorm);
    movement::Mover mover = moverOf({first, second});
    EXPECT_EQ(context->stellarManipulationOrder(mover, manipulationOrder(K::DestroyStorm)), movement::kOutcomeCleared);
    EXPECT_EQ(storms(), 0u);
}

TEST_F(StellarOrder, WithoutMovementItWaitsOrFailsByTurnStyle) {
    for (bool const simultaneous : {true, false}) {
        state.options.simultaneous = simultaneous;
        VehicleId const maker = manipulator(K::CreateStorm);
        get(maker).movement = 0;
        movement::Mover mover = moverOf({maker});
        EXPECT_EQ(context->stellarManipulationOrder(mover, manipulationOrder(K::CreateStorm)),
                  simultaneous ? movement::kOutcomeWaits : movement::kOutcomeCleared);
        EXPECT_EQ(storms(), 0u);
    }
}

TEST_F(StellarOrder, AMoverWithoutTheComponentIsRefused) {
    VehicleId const escort = ship(0, {data.armour});
    movement::Mover mover = moverOf({escort});
    EXPECT_EQ(context->stellarManipulationOrder(mover, manipulationOrder(K::CreateStorm)), movement::kOutcomeCleared);
    EXPECT_EQ(storms(), 0u);
}

}  // namespace
}  // namespace vastrel::game::stellartest
