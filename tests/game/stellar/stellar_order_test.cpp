// The Stellar Manipulation order during movement: who tries, and what the
// order's outcome is.

#include "stellar_fixture.h"

#include "game/movement/actor_step.h"
#include "game/movement/combat_hooks.h"
#include "game/movement/movement_context.h"
#include "game/movement/mover.h"
#include "game/movement/movement_queries.h"

#include <string>
#include <vector>

namespace vastrel::game::stellartest {
namespace {

using K = ManipulationKind;

// Adds a movement context to the fixture, so that a test can run the order directly or as a step
// of a vehicle or fleet.
struct StellarOrder : StellarFixture {
    // Declared before the context, which is built with it, and therefore destroyed after it.
    movement::CombatHooks hooks;
    std::unique_ptr<movement::MovementContext> context;

    StellarOrder() {
        // Room for 32 vehicles up front, so that ships added by a test do not move the ones
        // already stored and invalidate references to them.
        state.vehicles.reserve(32);
        context = std::make_unique<movement::MovementContext>(*turn, hooks);
    }

    // The first member supplies the empire and serves as actor and leader. The list must not be
    // empty, and its first ship must exist.
    movement::Mover moverOf(std::vector<VehicleId> const& members) {
        movement::Mover mover;
        mover.members = members;
        mover.holders = members;
        mover.empire = get(members.front()).owner;
        mover.actor = members.front();
        mover.leader = members.front();
        return mover;
    }
    // The first member sets the fleet's owner and location, so the others should share both.
    FleetId fleetOf(std::vector<VehicleId> const& members) {
        Fleet made;
        made.owner = get(members.front()).owner;
        made.name = "Makers";
        made.location = get(members.front()).location;
        FleetId const id = state.addFleet(made).id;
        for (VehicleId const member : members) state.fleet(id)->add(get(member));
        return id;
    }
    std::vector<LogEntry> const& log() const { return state.empires[0].turn_log; }
    // The report of a manipulation that the ship could not carry out.
    void expectReport(LogEntry const& entry, VehicleId ship, std::string const& reason) {
        // The expected text names the Sol system, so this fits only ships in system 0.
        EXPECT_EQ(entry.title, "Unable to Stellar Manipulation");
        EXPECT_EQ(entry.text, "The Fleet Minister reports that " + get(ship).name +
                                  " could not carry out its Stellar Manipulation order in the Sol system. " + reason);
    }
    // Counts through the system's list, so a destroyed storm whose record remains is not counted.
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
    // The leader has no device. The order must pass over it and the last ship and still count as
    // carried out.
    movement::Mover mover = moverOf({escort, maker, other});
    EXPECT_EQ(context->stellarManipulationOrder(mover, manipulationOrder(K::CreateStorm)), movement::kOutcomeCarriedOut);
    EXPECT_EQ(storms(), 1u);
    // Only the ship that acted pays supply; the escort keeps its full 1000.
    EXPECT_EQ(get(escort).supply, 1000);
    EXPECT_LT(get(maker).supply, 1000);
}

TEST_F(StellarOrder, ASecondShipRefusedAfterTheFirstCancelsTheOrders) {
    object(kObjectStorm, at(0), "Storm");
    VehicleId const first = manipulator(K::DestroyStorm);
    VehicleId const second = manipulator(K::DestroyStorm);
    movement::Mover mover = moverOf({first, second});
    // The first ship succeeds, yet the refusal of the second decides the outcome for the whole
    // mover.
    EXPECT_EQ(context->stellarManipulationOrder(mover, manipulationOrder(K::DestroyStorm)), movement::kOutcomeCleared);
    EXPECT_EQ(storms(), 0u);
    // The second ship found nothing left to destroy, and says so.
    ASSERT_EQ(log().size(), 1u);
    expectReport(log().front(), second, "No storm here");

    // As a fleet's step: the refusal cancels every order of both ships.
    state.empires[0].turn_log.clear();
    // The first storm was destroyed above, so the step needs a new one for its first ship.
    object(kObjectStorm, at(0), "Storm");
    fleetOf({first, second});
    // The second order was never tried. It must vanish too, which shows that the whole list is
    // cancelled and not just the refused order.
    OrderList const orders = {manipulationOrder(K::DestroyStorm), manipulationOrder(K::CreateStorm)};
    get(first).orders = orders;
    get(second).orders = orders;
    movement::Mover out;
    // The step starts from the first ship alone; its fleet brings in the second, whose orders are
    // checked as well.
    movement::StepOutcome const step = movement::actorStep(*context, movement::ActorRef::ofVehicle(first), out);
    EXPECT_TRUE(step.attempted);
    EXPECT_EQ(step.outcome, movement::kOutcomeCleared);
    EXPECT_EQ(storms(), 0u);
    EXPECT_TRUE(get(first).orders.empty());
    EXPECT_TRUE(get(second).orders.empty());
    // The log was emptied before the step, so this one entry is the step's own.
    ASSERT_EQ(log().size(), 1u);
    expectReport(log().front(), second, "No storm here");
}

// In simultaneous play a ship without movement keeps its order and waits silently. In the other
// style the order is cleared and the owner gets a report.
TEST_F(StellarOrder, WithoutMovementItWaitsOrFailsByTurnStyle) {
    for (bool const simultaneous : {true, false}) {
        SCOPED_TRACE(simultaneous);
        state.options.simultaneous = simultaneous;
        state.empires[0].turn_log.clear();
        // A new ship each round; the one from the first round still exists but is not part of this
        // mover.
        VehicleId const maker = manipulator(K::CreateStorm);
        get(maker).movement = 0;
        movement::Mover mover = moverOf({maker});
        EXPECT_EQ(context->stellarManipulationOrder(mover, manipulationOrder(K::CreateStorm)),
                  simultaneous ? movement::kOutcomeWaits : movement::kOutcomeCleared);
        EXPECT_EQ(storms(), 0u);
        if (simultaneous) {
            EXPECT_TRUE(log().empty());  // it only waits
        } else {
            ASSERT_EQ(log().size(), 1u);
            expectReport(log().front(), maker, "It has no movement left for stellar manipulation.");
        }
    }
}

// Construct Planet needs no movement, in either turn style: the builder is
// used up with the ships of materials, and the mover is gone.
TEST_F(StellarOrder, ConstructPlanetNeedsNoMovement) {
    Order order = manipulationOrder(K::ConstructPlanet);
    // The order stores the size as its index plus one, so index 4 becomes 5 and 0 is left to mean
    // no size. The check below thus catches a data set without this size.
    for (std::size_t i = 0; i < rules.planetSizes.size(); ++i)
        if (rules.planetSizes[i].name == "Shell World") order.planet_size = static_cast<std::uint8_t>(i + 1);
    ASSERT_NE(order.planet_size, 0);
    for (bool const simultaneous : {true, false}) {
        SCOPED_TRACE(simultaneous);
        state.options.simultaneous = simultaneous;
        // The first round uses up the star, so the second works in another system.
        std::int32_t const system = simultaneous ? 1 : 2;
        ObjectId const sun = star(system);
        // Two girders of 60 make 120, which covers the 100 the device asks for.
        VehicleId const girders = ship(0, {data.girder, data.girder}, at(system));
        VehicleId const builder = manipulator(K::ConstructPlanet, at(system));
        get(builder).movement = 0;
        get(girders).movement = 0;
        movement::Mover mover = moverOf({builder, girders});
        EXPECT_EQ(context->stellarManipulationOrder(mover, order), movement::kOutcomeGone);
        EXPECT_FALSE(movement::objectInSystem(state.galaxy, sun));
        // The new planet is the last record, as objects are appended.
        Object const& made = state.galaxy.objects.back();
        EXPECT_EQ(made.kind, kObjectPlanet);
        EXPECT_EQ(made.system, SystemId{system});
        EXPECT_EQ(made.size, "Shell World");
        for (VehicleId const used : {builder, girders}) {
            // A ship that was used up may already be off the list or may remain with a count of
            // zero; both are accepted.
            Vehicle const* const left = state.findVehicle(used);
            EXPECT_TRUE(left == nullptr || left->count == 0);
        }
    }
}

// A success empties the run's whole route cache: the galaxy changed under
// every planned route. A refusal leaves it.
TEST_F(StellarOrder, ASuccessEmptiesTheRouteCache) {
    auto plannedSomething = [&] {
        // The keys 77 and 3 belong to no ship or fleet of this test. Their removal later shows
        // that the whole cache is emptied and not just the acting mover's entry.
        context->routes[movement::MoverKey{movement::kMoverKeyVehicle, 77}] = movement::RouteCacheEntry{};
        context->routes[movement::MoverKey{movement::kMoverKeyFleet, 3}] = movement::RouteCacheEntry{};
        // Indexing alone inserts an empty plan for the empire.
        context->sharedPlans[EmpireId{0}];
    };
    plannedSomething();
    VehicleId const escort = ship(0, {data.armour});
    movement::Mover refused = moverOf({escort});
    EXPECT_EQ(context->stellarManipulationOrder(refused, manipulationOrder(K::CreateStorm)),
              movement::kOutcomeCleared);
    EXPECT_EQ(context->routes.size(), 2u);
    EXPECT_EQ(context->sharedPlans.size(), 1u);

    // The cache is not refilled here; the entries that outlived the refusal are the ones this
    // success must remove.
    movement::Mover mover = moverOf({manipulator(K::CreateStorm)});
    EXPECT_EQ(context->stellarManipulationOrder(mover, manipulationOrder(K::CreateStorm)),
              movement::kOutcomeCarriedOut);
    EXPECT_TRUE(context->routes.empty());
    EXPECT_TRUE(context->sharedPlans.empty());
}

// With no capable ship at all, the order is cleared instead of being kept for a later turn.
TEST_F(StellarOrder, AMoverWithoutTheComponentIsRefused) {
    VehicleId const escort = ship(0, {data.armour});
    movement::Mover mover = moverOf({escort});
    EXPECT_EQ(context->stellarManipulationOrder(mover, manipulationOrder(K::CreateStorm)), movement::kOutcomeCleared);
    EXPECT_EQ(storms(), 0u);
}

}  // namespace
}  // namespace vastrel::game::stellartest
