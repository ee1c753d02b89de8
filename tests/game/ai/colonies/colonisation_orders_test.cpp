// The Colonization minister: which colony ships are free, which targets they
// take, the nearest ship that can settle the surface, and a neutral empire
// that stays at home.

#include "../vehicle_orders_fixture.h"

#include "game/ai/planning/ai_orders.h"
#include "game/ai/colonies/colonisation_orders.h"
#include "game/ai/fleets/exploration_orders.h"
#include "game/actions/order_kind.h"

#include <gtest/gtest.h>

namespace vastrel::game::testing {
namespace {

constexpr std::int32_t kColonyRole = 5;

// Stands for a ship already on its way to settle a planet: the tests put it into the state to make
// a ship busy, then expect the same list back to show the ship was left alone.
Order colonize(Object const& planet) {
    Order order;
    order.kind = orderKindValue(OrderKind::Colonize);
    order.location = planet.location();
    order.object = planet.id.value;
    return order;
}

// The map is a chain, kHome to kAway to far, while lonely has no link at all, so each test chooses
// a distance by choosing a system. The two colony designs differ only in their pod, which decides
// the surface they can settle.
class Colonisation : public VehicleOrdersFixture {
protected:
    Colonisation() {
        ruleset::Ruleset more = *rules;
        // Taken before the push, so it is the index the rock pod is about to get. The ice pod must
        // be pushed straight after it, because the ice design refers to it as rockPod + 1.
        rockPod = static_cast<std::int32_t>(more.components.size());
        more.components.push_back(component("Rock Pod", 30, {}, {ability("Colonize Planet - Rock", "1")}));
        more.components.push_back(component("Ice Pod", 31, {}, {ability("Colonize Planet - Ice", "1")}));
        // The extended ruleset has to be in place before the designs below are made, since they
        // name the new pods by index.
        rules = makeRules(std::move(more));
        far = addSystem();
        link(kHome, kAway);
        link(kAway, far);
        lonely = addSystem();
        seeEverything();
        rockShip = typed({kSlowDrive, rockPod}, "Colony (Rock)", kColonyRole);
        iceShip = typed({kSlowDrive, rockPod + 1}, "Colony (Ice)", kColonyRole);
        // The situation is filled by hand here. The neutral empire's test depends on this value to
        // tell home from abroad.
        seams.situation.homeSystem = kHome.value;
    }

    // A rock planet there, listed as a free target after those listed so far.
    ObjectId target(SystemId system, Sector sector = Sector{4, 4}, std::string surface = "Rock") {
        ObjectId const id = world(system, sector);
        object(id).surface = std::move(surface);
        ai::ColonyTarget listed;
        listed.planet = static_cast<std::uint32_t>(id.value);
        listed.system = static_cast<std::uint32_t>(system.value);
        listed.colonisable = true;
        // The order of these pushes matters, as targets are served in list order. Tests that need
        // a flag changed edit the back of the list right after calling this.
        seams.situation.colonyTargets.push_back(listed);
        return id;
    }

    // Any negative design id means the rock ship. Ships stand in sector 6,6, away from the default
    // target sector 4,4.
    VehicleId colonyShip(SystemId system, std::int32_t designId = -1) {
        return ship(designId < 0 ? rockShip : designId, Location{system, Sector{6, 6}}).id;
    }

    // For tests that need nothing special in the context. The others build the context themselves,
    // add a claim or an ordered ship, and only then call the minister.
    ai::AiContext planned() {
        ai::AiContext c = context();
        ai::orderColonizers(c);
        return c;
    }

    OrderList colonizing(ObjectId planet) { return {colonize(object(planet))}; }

    // The planet of the ship's last order when that is a Colonize (the
    // orders command puts the loading and the trip before it).
    static std::optional<ObjectId> settling(ai::AiContext const& c, VehicleId id) {
        OrderList const orders = ordersOf(c, id);
        // An empty list and a list ending in some other order both give nullopt, so comparing the
        // result with a planet fails in either case.
        if (orders.empty() || !isOrderKind(orders.back().kind, OrderKind::Colonize)) return std::nullopt;
        return ObjectId{orders.back().object};
    }

    std::int32_t rockPod = 0;
    std::int32_t rockShip = 0;
    std::int32_t iceShip = 0;
    SystemId far;
    SystemId lonely;
};

TEST_F(Colonisation, AShipWhosePlanetIsOursAlreadyTakesTheNextTarget) {
    ObjectId const settled = world(kAway, Sector{2, 2});
    // This colony is what sets the two ships apart: both hold a Colonize order, but only the one
    // bound for a planet we already own counts as free again.
    colony(settled, kUs);
    ObjectId const pending = world(kAway, Sector{8, 8});
    VehicleId const free = colonyShip(kHome);
    state.findVehicle(free)->orders = colonizing(settled);
    VehicleId const busy = colonyShip(kHome);
    state.findVehicle(busy)->orders = colonizing(pending);
    ObjectId const next = target(kAway);

    ai::AiContext const c = planned();
    EXPECT_EQ(settling(c, free), next);
    EXPECT_EQ(ordersOf(c, busy), colonizing(pending));
    // Only the target given out in this run is claimed. The planet the busy ship is heading for
    // was never listed and does not appear.
    EXPECT_EQ(c.claimedTargets, (std::set<std::uint32_t>{static_cast<std::uint32_t>(next.value)}));
    EXPECT_TRUE(c.log.empty());
}

TEST_F(Colonisation, TwoTargetsAndOneShipServeOnlyTheFirst) {
    // The first target is two links from the ship and the second only one, so list order is shown
    // to win over distance.
    ObjectId const first = target(far);
    ObjectId const second = target(kAway);
    VehicleId const only = colonyShip(kHome);

    ai::AiContext const c = planned();
    EXPECT_EQ(settling(c, only), first);
    EXPECT_EQ(c.claimedTargets, (std::set<std::uint32_t>{static_cast<std::uint32_t>(first.value)}));
    EXPECT_FALSE(c.claimedTargets.contains(static_cast<std::uint32_t>(second.value)));
}

// Seen from far, the kAway ships are one link off, the kHome ship two, and the lonely one has no
// route. The ice ship is in the right system but cannot settle rock. Of the two equally near
// ships, the one made first goes.
TEST_F(Colonisation, TheNearestShipThatCanSettleTheSurfaceGoes) {
    VehicleId const unreachable = colonyShip(lonely);
    VehicleId const iceOnly = colonyShip(far, iceShip);
    VehicleId const distant = colonyShip(kHome);
    VehicleId const firstNear = colonyShip(kAway);
    VehicleId const secondNear = colonyShip(kAway);
    ObjectId const rock = target(far);

    ai::AiContext const c = planned();
    EXPECT_EQ(settling(c, firstNear), rock);
    for (VehicleId const id : {unreachable, iceOnly, distant, secondNear}) EXPECT_TRUE(ordersOf(c, id).empty());
}

TEST_F(Colonisation, OnlyFreeSettleableTargetsAndIdleColonyShipsCount) {
    // Targets the ships pass over: an empty colony of another empire, a
    // planet the empire cannot settle, one served already.
    target(kHome, Sector{1, 1});
    // Changes the entry just added by target(). The three unsuitable targets are listed first and
    // lie in the ships' own system, so accepting one by mistake would keep the idle ship from the
    // open target.
    seams.situation.colonyTargets.back().foreignColony = true;
    target(kHome, Sector{2, 2});
    seams.situation.colonyTargets.back().colonisable = false;
    ObjectId const served = target(kHome, Sector{3, 3});
    ObjectId const open = target(kAway);
    // Ships that are not free: in a fleet, mothballed, busy, not colony
    // ships; and the one that is.
    VehicleId const inFleet = colonyShip(kHome);
    Fleet fleet;
    fleet.owner = kUs;
    fleet.members = {inFleet};
    fleet.location = state.findVehicle(inFleet)->location;
    // Membership is written on both sides, in the fleet's list and on the ship, and the fleet's id
    // is only known once addFleet has returned.
    state.findVehicle(inFleet)->fleet = state.addFleet(fleet).id;
    VehicleId const mothballed = colonyShip(kHome);
    state.findVehicle(mothballed)->status = kVehicleMothballed;
    VehicleId const moving = colonyShip(kHome);
    state.findVehicle(moving)->orders = {ai::moveToOrder(Location{kAway, Sector{1, 1}})};
    // Built from the same drive and pod as the colony ship, under another design type and without
    // the colony role: carrying a pod does not make a ship a colony ship.
    VehicleId const transport = ship(typed({kSlowDrive, rockPod}, "Population Transport"), Location{kHome, {}}).id;
    VehicleId const idle = colonyShip(kHome);

    ai::AiContext c = context();
    // The claim must be in the context before the minister runs, which is why this test does not
    // use planned().
    c.claimedTargets.insert(static_cast<std::uint32_t>(served.value));
    ai::orderColonizers(c);
    EXPECT_EQ(settling(c, idle), open);
    EXPECT_TRUE(ordersOf(c, inFleet).empty());
    EXPECT_TRUE(ordersOf(c, mothballed).empty());
    EXPECT_EQ(ordersOf(c, moving), (OrderList{ai::moveToOrder(Location{kAway, Sector{1, 1}})}));
    EXPECT_TRUE(ordersOf(c, transport).empty());
}

TEST_F(Colonisation, AShipOrderedEarlierInThePlanningIsLeftAlone) {
    target(kAway);
    VehicleId const ship = colonyShip(kHome);
    ai::AiContext c = context();
    // The ship is idle and a target is open, so this mark alone keeps it from being ordered; no
    // command may come out either.
    c.orderedVehicles.insert(ship);
    ai::orderColonizers(c);
    EXPECT_TRUE(ordersOf(c, ship).empty());
    EXPECT_TRUE(c.commands.empty());
}

TEST_F(Colonisation, ANeutralEmpireSettlesOnlyAtHomeAndNeverExplores) {
    // Must be set before context() is called, as the context's neutral flag checked below follows
    // from it.
    us().kind = kEmpireNeutral;
    // Listed ahead of the home target, so a minister that ignored the neutral rule would serve
    // this one first.
    ObjectId const abroad = target(kAway);
    ObjectId const atHome = target(kHome);
    VehicleId const first = colonyShip(kAway);
    VehicleId const second = colonyShip(kHome);
    // Plenty to explore and ships enough for it.
    ObjectId const gate = state.galaxy.warpPointsIn(kHome).front();
    seams.situation.unvisitedWarpPoints = {static_cast<std::uint32_t>(gate.value)};
    seams.situation.unexploredWarpPoints = seams.situation.unvisitedWarpPoints;
    std::int32_t const warship = typed({kSlowDrive, kGun}, "Attack Ship", 1);
    std::vector<VehicleId> scouts;
    for (int i = 0; i < 6; ++i) scouts.push_back(ship(warship, Location{kHome, Sector{6, 6}}).id);

    ai::AiContext c = context();
    ASSERT_TRUE(c.neutral);
    ai::orderColonizers(c);
    ai::orderExplorers(c);
    // The ship at home is the nearer; the one abroad has nothing to do.
    EXPECT_EQ(settling(c, second), atHome);
    EXPECT_TRUE(ordersOf(c, first).empty());
    EXPECT_FALSE(c.claimedTargets.contains(static_cast<std::uint32_t>(abroad.value)));
    for (VehicleId const id : scouts) EXPECT_TRUE(ordersOf(c, id).empty());
    // One command in total covers both ministers: the home ship's orders, and nothing from the
    // explorers despite six idle warships and an open warp point.
    EXPECT_EQ(c.commands.size(), 1U);
}

TEST_F(Colonisation, AHumanEmpireWithoutItsColonizationMinisterGivesNoOrders) {
    target(kAway);
    VehicleId const ship = colonyShip(kHome);
    us().kind = kEmpireHuman;
    us().ministers_on = 0;
    us().minister_areas = 0;
    ai::AiContext c;
    // The context is set up directly for a human empire with every minister switched off. A free
    // ship and an open target are at hand, so the empty result comes from the switches.
    ai::setUpContext(c, *rules, state, kUs, true, 7, std::nullopt);
    ai::orderColonizers(c);
    EXPECT_TRUE(ordersOf(c, ship).empty());
}

}  // namespace
}  // namespace vastrel::game::testing
