// The mine, satellite and drone planner: colony launches within the share
// kept in cargo, sweepers, layers loading and laying, drones within reach,
// the laying spots and the star-killer alert; and the unit counts and
// targets they rest on.

#include "../unit_planners_fixture.h"

#include "game/ai/planning/ai_orders.h"
#include "game/ai/fleets/unit_targets.h"
#include "game/actions/order_kind.h"

#include <gtest/gtest.h>

#include <limits>

namespace vastrel::game::testing {
namespace {

// Each test sets up a small galaxy on the fixture, fills the seams with the foreign ships,
// colonies or mines the planner should know about, and makes an AI context from both. One call of
// planMinesSatellitesDrones then plans launches, laying, sweeping and attacks together, and the
// tests compare whole order lists, so an extra order fails as surely as a lacking one. Orders are
// read back from the context, not from the fixture's state, which lets a test change the state and
// plan again. Other tests call the counts, target lists and laying spots directly. The constant
// below fills a Presence field that names nothing.
constexpr std::uint32_t kNone = 0xFFFFFFFFU;
constexpr std::int32_t kMineLayerRole = 10;
constexpr std::int32_t kSatelliteLayerRole = 11;
constexpr std::int32_t kSweeperRole = 12;

// Builds the launch order that results are compared with. The amount is -1 instead of a unit
// count, even where a budget decided the launch. Colony launches leave the location at its
// default; layers launch at the spot they were sent to, so they pass it in.
Order launch(std::int32_t design, Location at = Location{}) {
    Order order = ai::plainOrder(orderKindValue(OrderKind::LaunchUnits));
    order.design = design;
    order.amount = -1;
    order.location = at;
    return order;
}

// Adds a war with kEnemy, a colony of ours in the home system and three slow designs that differ
// in type name and role. The home colony holds no units, so a test that needs stock adds another
// colony with stocked().
class MineOrders : public UnitPlannersFixture {
protected:
    // The war has to be declared here because attack targets are taken from empires at war. The
    // colony makes home a system of our own, which the fallback for mine layers without a target
    // spot relies on.
    MineOrders() {
        setTreaty(kUs, kEnemy, Treaty::War);
        homeWorld = world(kHome, Sector{3, 3});
        colony(homeWorld, kUs);
        layer = typed({kSlowDrive}, "Mine Layer", kMineLayerRole);
        satelliteLayer = typed({kSlowDrive}, "Satellite Layer", kSatelliteLayerRole);
        sweeper = typed({kSlowDrive}, "Mine Sweeper", kSweeperRole);
        // The home system's one warp point leads to the away system.
        homeGate = state.galaxy.warpPointsIn(kHome).front();
    }

    // Puts a colony of ours on a new world and replaces its unit cargo. The reference points into
    // the fixture's state, so most callers take the planet id from it at once and look the colony
    // up by that id later.
    Colony& stocked(Sector sector, UnitStacks stacks, SystemId system = kHome) {
        Colony& made = colony(world(system, sector), kUs);
        made.cargo.units = std::move(stacks);
        return made;
    }

    // An enemy warship among the hostile presences.
    VehicleId enemyShip(Location where) {
        Vehicle& made = ship(attacker, where, kEnemy);
        // The situation is not worked out from the state here, so the ship has to be entered in
        // both. The third field carries the vehicle id; the last one stays empty for a ship.
        seams.situation.hostilePresences.push_back(ai::Presence{static_cast<std::uint32_t>(where.system.value),
                                                                static_cast<std::uint32_t>(kEnemy.value),
                                                                static_cast<std::uint32_t>(made.id.value), kNone});
        return made.id;
    }

    // Makes the colony in the state and lists it in the situation as well. The creation index
    // decides its place among the planet targets, lower first.
    ObjectId enemyColony(SystemId system, Sector sector, std::int32_t creationIndex = 0) {
        ObjectId const planetId = world(system, sector);
        colony(planetId, kEnemy);
        ai::ForeignColony foreign;
        foreign.planet = static_cast<std::uint32_t>(planetId.value);
        foreign.system = static_cast<std::uint32_t>(system.value);
        foreign.owner = static_cast<std::uint32_t>(kEnemy.value);
        foreign.creationIndex = creationIndex;
        seams.situation.foreignColonies.push_back(foreign);
        return planetId;
    }

    // Reads the context's state, where the planner writes its orders. The colony must exist there,
    // as the result of the lookup is used unchecked.
    static OrderList colonyOrders(ai::AiContext const& c, ObjectId planetId) {
        return c.state.findColony(planetId)->orders;
    }

    // A context whose first draw below 100 is below 50 or not.
    ai::AiContext drawingStars(bool wanted) {
        // The salt varies the random stream. The loop has no upper limit and ends at the first
        // salt whose draw falls on the wanted side of 50.
        for (std::uint64_t salt = 0;; ++salt) {
            ai::AiContext c;
            ai::setUpContext(c, *rules, state, kUs, false, salt, std::nullopt);
            // This context does not come from planning(), so the AI data and state are set by
            // hand.
            c.aiData = &data;
            c.aiState = 1;
            // The draw is made on a copy, so the context's own stream has not moved and the
            // planner meets the same number first. The star test therefore depends on the star
            // choice being the planner's first draw; a new draw ahead of it would upset the
            // result.
            Random draws = c.random;
            if ((draws.below(100) < 50) == wanted) return c;
        }
    }

    Location gate() { return object(homeGate).location(); }

    ObjectId homeWorld;
    ObjectId homeGate;
    std::int32_t layer = 0;
    std::int32_t satelliteLayer = 0;
    std::int32_t sweeper = 0;
};

// The amount is what lies in cargo, the total is what exists, and the result is how much of the
// amount exceeds the given percentage of the total.
TEST(ExcessOverPercent, TheShareBeyondTheKeptPercentage) {
    constexpr std::int64_t kMost = std::numeric_limits<std::int64_t>::max();
    struct Case {
        std::int64_t total;
        std::int64_t amount;
        std::int64_t percent;
        std::int64_t excess;
    };
    // With 8 in all and 50 percent kept, 4 may stay, so an amount of 6 leaves 2. A total of zero
    // or less gives 0 even with an amount of 5. In the last case, taking -100 percent of the
    // largest value away would double it, so the result must stay at the amount and not overflow.
    for (Case const& k : std::vector<Case>{
             {8, 6, 50, 2},
             {8, 4, 50, 0},
             {10, 10, 40, 6},
             {10, 4, 40, 0},
             {10, 5, 40, 1},
             {3, 2, 0, 2},
             {0, 5, 10, 0},
             {-4, 5, 10, 0},
             {kMost, kMost, -100, kMost},
         }) {
        EXPECT_EQ(ai::excessOverPercent(k.total, k.amount, k.percent), k.excess)
            << k.total << " " << k.amount << " " << k.percent;
    }
}

// The first number counts all units of the type, the second those in cargo. For satellites that is
// 3 in space, 2 aboard and 5 ashore: 10 in all, 7 of them in cargo. Recon satellites count as
// satellites, while the empty group and the enemy's 7 and 9 add nothing.
TEST_F(MineOrders, UnitCountsTakeGroupsInSpaceAndCargoAboardAndAshore) {
    units(satellite, 3, home);
    Vehicle& carrierShip = ship(attacker, home);
    carrierShip.cargo.units = {UnitStack{satellite, 2}, UnitStack{antiShip, 4}, UnitStack{recon, 0}};
    stocked(Sector{5, 5}, {UnitStack{recon, 5}});
    units(satellite, 0, home);           // destroyed
    units(satellite, 7, away, kEnemy);   // not ours
    colony(world(kAway, Sector{2, 2}), kEnemy).cargo.units = {UnitStack{satellite, 9}};
    ai::AiContext c = planning();
    EXPECT_EQ(c.unitCounts(VehicleType::Satellite), (ai::UnitCounts{10, 7}));
    EXPECT_EQ(c.unitCounts(VehicleType::Drone), (ai::UnitCounts{4, 4}));
    EXPECT_EQ(c.unitCounts(VehicleType::Mine), (ai::UnitCounts{0, 0}));
}

TEST_F(MineOrders, AttackTargetsAreShipsAndBasesAndColoniesOfEnemiesAtWar) {
    VehicleId const warship = enemyShip(away);
    Vehicle& peaceful = ship(attacker, away, kNeighbour);
    // The list may hold ships of empires we are not at war with, so the treaty has to be checked
    // for each entry.
    seams.situation.hostilePresences.push_back(ai::Presence{1, 2, static_cast<std::uint32_t>(peaceful.id.value), kNone});
    Vehicle& fighters = units(fighterUnit, 4, away, kEnemy);
    seams.situation.hostilePresences.push_back(ai::Presence{1, 1, static_cast<std::uint32_t>(fighters.id.value), kNone});
    // This entry names no vehicle, and the next one names an id that the state does not hold. Both
    // must be passed over without a lookup result being used.
    seams.situation.hostilePresences.push_back(ai::Presence{1, 1, kNone, 7});
    seams.situation.hostilePresences.push_back(ai::Presence{1, 1, 999, kNone});
    // The colony with the higher creation index is listed first, so the expected order can come
    // only from sorting by that index.
    ObjectId const later = enemyColony(kAway, Sector{2, 2}, 5);
    ObjectId const earlier = enemyColony(kAway, Sector{4, 4}, 1);
    ObjectId const neutral = world(kAway, Sector{8, 8});
    colony(neutral, kNeighbour);
    ai::ForeignColony friendly;
    friendly.planet = static_cast<std::uint32_t>(neutral.value);
    friendly.owner = static_cast<std::uint32_t>(kNeighbour.value);
    seams.situation.foreignColonies.push_back(friendly);

    ai::AiContext c = planning();
    Order onShip = ai::attackOrder();
    onShip.location = away;
    onShip.vehicle = warship.value;
    EXPECT_EQ(c.vehicleAttackOrders(), OrderList{onShip});
    auto const onPlanet = [&](ObjectId planetId) {
        Order order = ai::attackOrder();
        order.location = placeOf(planetId);
        order.object = planetId.value;
        return order;
    };
    EXPECT_EQ(c.planetAttackOrders(), (OrderList{onPlanet(earlier), onPlanet(later)}));
}

// Sweeping uses up no units, so it goes on at the limit, while laying, drone attacks and colony
// launches stop.
TEST_F(MineOrders, AtTheUnitLimitOnlySweepersAct) {
    Vehicle& field = units(mine, 5, away, kEnemy);
    seams.situation.hostileMines.push_back(ai::Presence{1, 1, static_cast<std::uint32_t>(field.id.value), kNone});
    enemyShip(away);
    VehicleId const sweeping = ship(sweeper, home).id;
    Vehicle& laying = ship(layer, home);
    laying.cargo.units = {UnitStack{mine, 10}};
    VehicleId const layingId = laying.id;
    VehicleId const drone = units(antiShip, 1, home).id;
    ObjectId const stock = stocked(Sector{5, 5}, {UnitStack{satellite, 10}, UnitStack{antiShip, 10}}).planet;
    data.settings.droneCargoPercent = 0;
    // The one drone in space fills a limit of 1 and leaves room under 2. The 30 units in cargo do
    // not count, or the limit of 2 would be passed as well, and neither do the enemy's 5 mines.
    for (std::int32_t const limit : {1, 2}) {
        state.options.max_units_per_player = limit;  // one drone in space
        ai::AiContext c = planning();
        c.planMinesSatellitesDrones();
        // The first log entry is read only when the check fails, so front() is not called on an
        // empty log.
        EXPECT_TRUE(c.log.empty()) << c.log.front();
        EXPECT_EQ(ordersOf(c, sweeping),
                  (OrderList{ai::moveToOrder(away), ai::plainOrder(orderKindValue(OrderKind::SweepMines))}));
        bool const under = limit > 1;
        EXPECT_EQ(ordersOf(c, layingId).empty(), !under) << limit;
        EXPECT_EQ(ordersOf(c, drone).empty(), !under) << limit;
        EXPECT_EQ(colonyOrders(c, stock).empty(), !under) << limit;
    }
}

TEST_F(MineOrders, SatellitesBeyondTheKeptShareGoUpAndReconSatellitesAlways) {
    ObjectId const first = stocked(Sector{5, 5}, {UnitStack{satellite, 6}}).planet;
    ObjectId const second = stocked(Sector{7, 7}, {UnitStack{satellite, 4}}).planet;
    // All ten in cargo with 40 kept: six go, from the first colony.
    ai::AiContext c = planning();
    // The budget is 10 - 4 = 6, and the first colony's stack of 6 uses it up before the second is
    // reached.
    c.planMinesSatellitesDrones();
    EXPECT_EQ(colonyOrders(c, first), OrderList{launch(satellite)});
    EXPECT_TRUE(colonyOrders(c, second).empty());

    // A recon satellite goes up after the budget is spent.
    state.findColony(second)->cargo.units.push_back(UnitStack{recon, 1});
    // Now 11 are in cargo and 40 percent of that is 4, rounded down, which makes the budget 7. The
    // first colony's 6 leave 1, and that is enough for the second colony's stack of 4 to go as
    // well.
    ai::AiContext withRecon = planning();
    withRecon.planMinesSatellitesDrones();
    EXPECT_EQ(colonyOrders(withRecon, first), OrderList{launch(satellite)});
    EXPECT_EQ(colonyOrders(withRecon, second), (OrderList{launch(satellite), launch(recon)}));

    // Four of ten in cargo is the kept share: nothing goes.
    state.findColony(second)->cargo.units = {UnitStack{satellite, 4}};
    // The satellites are replaced by a drone, which has no target and so stays. Any command in the
    // list would thus come from a satellite launch.
    state.findColony(first)->cargo.units = {UnitStack{antiShip, 1}};
    units(satellite, 6, home);
    ai::AiContext kept = planning();
    kept.planMinesSatellitesDrones();
    EXPECT_TRUE(colonyOrders(kept, second).empty());
    EXPECT_TRUE(kept.commands.empty());
}

// New launches go behind the orders a colony already has. The recon satellites would go up in any
// case, but their launch is already in the list and must not appear twice.
TEST_F(MineOrders, ALaunchKeepsTheColonysOrdersAndAddsNoSecondLaunchOfADesign) {
    Colony& stock = stocked(Sector{5, 5}, {UnitStack{satellite, 10}, UnitStack{recon, 2}});
    Order const convert = ai::plainOrder(orderKindValue(OrderKind::ConvertResources));
    stock.orders = {convert, launch(recon)};
    ObjectId const planetId = stock.planet;
    ai::AiContext c = planning();
    c.planMinesSatellitesDrones();
    EXPECT_TRUE(c.log.empty()) << c.log.front();
    EXPECT_EQ(colonyOrders(c, planetId), (OrderList{convert, launch(recon), launch(satellite)}));
}

// Three drones of one kind and two of the other, none kept in cargo, make 5 spare. Half of that,
// rounded down, is 2 for each kind, so the third colony of the larger kind gets no launch. The
// second pass swaps the kinds to show that neither is favoured.
TEST_F(MineOrders, FiveSpareDronesGiveEachKindABudgetOfTwo) {
    enemyShip(away);
    enemyColony(kAway, Sector{2, 2});
    data.settings.droneCargoPercent = 0;
    for (bool const shipsFirst : {true, false}) {
        std::int32_t const many = shipsFirst ? antiShip : antiPlanet;
        std::int32_t const few = shipsFirst ? antiPlanet : antiShip;
        std::vector<ObjectId> manyColonies;
        std::vector<ObjectId> fewColonies;
        // The sum i + 5 is an int, which braces would refuse to narrow, hence the cast in the loop
        // body.
        for (std::uint8_t i = 0; i < 3; ++i)
            manyColonies.push_back(stocked(Sector{1, static_cast<std::uint8_t>(i + 5)}, {UnitStack{many, 1}}).planet);
        for (std::uint8_t i = 0; i < 2; ++i)
            fewColonies.push_back(stocked(Sector{9, static_cast<std::uint8_t>(i + 5)}, {UnitStack{few, 1}}).planet);
        ai::AiContext c = planning();
        c.planMinesSatellitesDrones();
        EXPECT_EQ(colonyOrders(c, manyColonies[0]), OrderList{launch(many)});
        EXPECT_EQ(colonyOrders(c, manyColonies[1]), OrderList{launch(many)});
        EXPECT_TRUE(colonyOrders(c, manyColonies[2]).empty());
        for (ObjectId const planetId : fewColonies) EXPECT_EQ(colonyOrders(c, planetId), OrderList{launch(few)});
        // The colonies go before the second pass; left in place, their 5 drones would raise the
        // spare count to 10.
        for (ObjectId const planetId : manyColonies) state.colonies[static_cast<std::size_t>(planetId.value)].reset();
        for (ObjectId const planetId : fewColonies) state.colonies[static_cast<std::size_t>(planetId.value)].reset();
    }
}

// All 8 drones are spare, so only the lack of targets holds them back. With an enemy ship present,
// a count of -3 per target must act as no demand at all, and the anti-planet drones still have no
// colony to attack.
TEST_F(MineOrders, DronesWithoutTargetsOrPerTargetCountsStayInCargo) {
    stocked(Sector{5, 5}, {UnitStack{antiShip, 4}, UnitStack{antiPlanet, 4}});
    data.settings.droneCargoPercent = 0;
    ai::AiContext none = planning();
    none.planMinesSatellitesDrones();
    EXPECT_TRUE(none.commands.empty());
    enemyShip(away);
    data.settings.antiShipDronesPerTarget = -3;
    ai::AiContext negative = planning();
    negative.planMinesSatellitesDrones();
    EXPECT_TRUE(negative.commands.empty());
}

// With one drone allowed per target, the first takes the ship and the second gets nothing, even
// when the target is within reach.
TEST_F(MineOrders, ADroneOneJumpAwayIsInReachOfThreeNotTwo) {
    VehicleId const target = enemyShip(away);
    VehicleId const drone = units(antiShip, 1, home).id;
    VehicleId const spare = units(antiShip, 1, home).id;
    data.settings.antiShipDronesPerTarget = 1;
    Order attack = ai::attackOrder();
    attack.location = away;
    attack.vehicle = target.value;
    for (std::int32_t const reach : {2, 3}) {
        data.settings.antiShipDroneMaxDistance = reach;
        ai::AiContext c = planning();
        c.planMinesSatellitesDrones();
        EXPECT_EQ(ordersOf(c, drone), reach == 3 ? OrderList{attack} : OrderList{}) << reach;
        EXPECT_TRUE(ordersOf(c, spare).empty());
    }
}

// The target lies in the home system, so distance does not decide here. The anti-ship drone stays
// idle because a colony is no target for its kind.
TEST_F(MineOrders, AntiPlanetDronesAttackTheEnemyColonies) {
    ObjectId const target = enemyColony(kHome, Sector{9, 9});
    VehicleId const drone = units(antiPlanet, 1, home).id;
    VehicleId const wrongKind = units(antiShip, 1, home).id;
    ai::AiContext c = planning();
    c.planMinesSatellitesDrones();
    Order attack = ai::attackOrder();
    attack.location = placeOf(target);
    attack.object = target.value;
    EXPECT_EQ(ordersOf(c, drone), OrderList{attack});
    EXPECT_TRUE(ordersOf(c, wrongKind).empty());
}

// Our home colony is closer but has no units, so it is passed over. At the chosen colony an empty
// mine stack comes before the one with 8, and the search must go past it.
TEST_F(MineOrders, AnEmptyLayerLoadsAtTheNearestColonyThatHoldsItsKind) {
    ObjectId const near = stocked(Sector{5, 5}, {UnitStack{satellite, 3}, UnitStack{mine, 0}, UnitStack{mine, 8}},
                                  kAway)
                              .planet;
    stocked(Sector{6, 6}, {UnitStack{mine, 8}}, addSystem());  // unreachable
    VehicleId const empty = ship(layer, home).id;
    // This layer already stands at the colony, so its load order comes without a move before it.
    VehicleId const there = ship(layer, placeOf(near)).id;
    VehicleId const satellites = ship(satelliteLayer, home).id;
    ai::AiContext c = planning();
    c.planMinesSatellitesDrones();
    EXPECT_TRUE(c.log.empty()) << c.log.front();
    Order load = ai::plainOrder(orderKindValue(OrderKind::LoadCargo));
    load.location = placeOf(near);
    load.design = mine;
    load.amount = -1;
    EXPECT_EQ(ordersOf(c, empty), (OrderList{ai::moveToOrder(placeOf(near)), load}));
    EXPECT_EQ(ordersOf(c, there), OrderList{load});
    load.design = satellite;
    EXPECT_EQ(ordersOf(c, satellites), (OrderList{ai::moveToOrder(placeOf(near)), load}));
}

// Nobody is in the system beyond the gate, so there is no target spot and the layer falls back to
// the warp point of our own system. It is a mine layer, so the 2 satellites aboard stay there.
TEST_F(MineOrders, WithNoWarpPointIntoAnOccupiedSystemMinesGoToAQuietOwnSystem) {
    Vehicle& laying = ship(layer, home);
    laying.cargo.units = {UnitStack{mine, 10}, UnitStack{satellite, 2}};
    VehicleId const id = laying.id;
    ai::AiContext c = planning();
    EXPECT_TRUE(c.mineTargets(true).empty());
    c.planMinesSatellitesDrones();
    EXPECT_EQ(ordersOf(c, id), (OrderList{ai::moveToOrder(gate()), launch(mine, gate())}));

    // Without a quiet system of its own the layer gets nothing.
    units(antiShip, 1, home, kNeighbour);
    ai::AiContext crowded = planning();
    crowded.planMinesSatellitesDrones();
    EXPECT_TRUE(ordersOf(crowded, id).empty());
}

TEST_F(MineOrders, LayingSpotsWeighWhoIsBeyondAndCloseAtTheCap) {
    enemyColony(kAway, Sector{2, 2});
    units(antiShip, 1, away, kNeighbour);
    Vehicle& laying = ship(layer, home);
    laying.cargo.units = {UnitStack{mine, 10}};
    VehicleId const id = laying.id;
    ai::AiContext c = planning();
    // The flag asks for mines when true and for satellites when false. The same gate serves both
    // but weighs 8 for mines and 3 for satellites.
    EXPECT_EQ(c.mineTargets(true), (std::vector<ai::LayingSpot>{{gate(), 8}}));
    EXPECT_EQ(c.mineTargets(false), (std::vector<ai::LayingSpot>{{gate(), 3}}));

    Vehicle& laid = units(mine, 99, gate());
    VehicleId const laidId = laid.id;
    ai::AiContext below = planning();
    EXPECT_EQ(below.mineTargets(true).size(), 1U);
    // At 99 mines the gate is still open and at 100 it is closed. The cap concerns mines alone, so
    // satellites may still be laid there.
    state.findVehicle(laidId)->count = 100;
    ai::AiContext full = planning();
    EXPECT_TRUE(full.mineTargets(true).empty());
    EXPECT_EQ(full.mineTargets(false).size(), 1U);

    // A mine layer now lays in the quiet home system instead.
    full.planMinesSatellitesDrones();
    // The gate is no longer a target spot, yet the fallback picks it as the home system's only
    // warp point. The cap does not apply on that path.
    EXPECT_EQ(ordersOf(full, id), (OrderList{ai::moveToOrder(gate()), launch(mine, gate())}));
}

TEST_F(MineOrders, AStarKillerSeenLatelySendsMineLayersToAStarEveryTwentiethTurn) {
    ObjectId const sun = star(kHome);
    // The star gets a sector of its own so that orders to the star and orders to the gate can be
    // told apart.
    object(sun).sector = Sector{6, 6};
    // The enemy colony makes the gate a regular target spot, which is where layers go without an
    // alert.
    enemyColony(kAway, Sector{2, 2});
    Design killer;
    killer.owner = kEnemy;
    killer.hull = kShipHull;
    killer.entries = {DesignEntry{kStarKiller, -1}};
    std::int32_t const killerId = state.addDesign(std::move(killer));
    state.turn = 40;
    Vehicle& laying = ship(layer, Location{kHome, Sector{1, 1}});
    laying.cargo.units = {UnitStack{mine, 10}};
    VehicleId const id = laying.id;
    Vehicle& satellites = ship(satelliteLayer, Location{kHome, Sector{1, 1}});
    satellites.cargo.units = {UnitStack{satellite, 10}};
    VehicleId const satellitesId = satellites.id;
    OrderList const atStar{ai::moveToOrder(placeOf(sun)), launch(mine, placeOf(sun))};
    OrderList const atGate{ai::moveToOrder(gate()), launch(mine, gate())};
    OrderList const satellitesAtGate{ai::moveToOrder(gate()), launch(satellite, gate())};
    struct Case {
        std::int32_t seen;
        std::uint32_t planTurn;
        bool inMemory;
        bool alert;
    };
    // With the state at turn 40, a sighting from turn 20 still counts, one from turn 19 is too old
    // and one from turn 41 lies ahead. Plan turn 41 is no multiple of 20, so the alert is off. In
    // the last case the state stays at turn 40 while the plan turn is 60, and a sighting from turn
    // 35 held in the AI's memory is enough.
    for (Case const& k : std::vector<Case>{
             {30, 40, false, true},
             {20, 40, false, true},
             {19, 40, false, false},
             {41, 40, false, false},
             {30, 41, false, false},
             {35, 60, true, true},
         }) {
        // Both records are emptied for each case, so an alert can come only from the one filled
        // below.
        us().knowledge.seen_designs.clear();
        us().ai_memory.designs_met.clear();
        if (k.inMemory) {
            us().ai_memory.designs_met.push_back({killerId, k.seen});
        } else {
            us().knowledge.seen_designs.push_back(SeenDesign{killerId, k.seen});
        }
        ai::AiContext c = drawingStars(true);
        c.planTurn = k.planTurn;
        c.planMinesSatellitesDrones();
        EXPECT_EQ(ordersOf(c, id), k.alert ? atStar : atGate) << k.seen << " " << k.planTurn;
        // Satellite layers ignore the alert and go to the gate in each case.
        EXPECT_EQ(ordersOf(c, satellitesId), satellitesAtGate);
    }
    // When the draw wants no star, a warp point of the quiet system it is.
    us().knowledge.seen_designs = {SeenDesign{killerId, 40}};
    ai::AiContext c = drawingStars(false);
    c.planTurn = 40;
    c.planMinesSatellitesDrones();
    EXPECT_EQ(ordersOf(c, id), atGate);
}

}  // namespace
}  // namespace vastrel::game::testing
