/*
 * Checks how the fleet planner disbands, founds, fills and sends fleets, along with the constants
 * and name lookups it leans on. A test sets the fleet options in data, the ships and fleets in
 * state and the known warp points in seams, and only then builds a context with planning().
 * planFleets() works on that context, so results are read from its state, commands and situation,
 * not from the fixture's state. An empty log is expected as well, since the planner's complaints
 * end up there.
 */
#include "../fleet_fixture.h"

#include "game/ai/planning/ai_orders.h"
#include "game/ai/data/ai_vocabulary.h"
#include "game/ai/fleets/fleet_orders.h"
#include "game/ai/planning/plan_constants.h"

#include <gtest/gtest.h>

namespace vastrel::game::testing {
namespace {

TEST(PlanConstants, TheTenthsAreTheNearestDoubles) {
    EXPECT_EQ(ai::kThreeTenths, Extended::fromDouble(0.3));
    EXPECT_EQ(ai::kThirteenTenths, Extended::fromDouble(1.3));
    // Dividing 3 by 10 in Extended gives another number than widening the double 0.3. Swapping a
    // constant for such a division would therefore move the points where results round up or down.
    // One quarter and three halves are exact in binary, so for them the way of writing does not
    // matter.
    EXPECT_NE(ai::kThreeTenths, Extended::fromInteger(3) / Extended::fromInteger(10));
    EXPECT_EQ(ai::kOneQuarter, Extended::fromDouble(0.25));
    EXPECT_EQ(ai::kThreeHalves, Extended::fromDouble(1.5));
}

// The table fits this rule: the n-th even position attacks while n is below the share left over by
// defense. At 50% of 4 fleets the share is 2, so position 0 attacks and position 2 does not. At
// 40% of 6 it is 3.6, so 0, 2 and 4 attack. A lone fleet stays home even at 0%, as 1 is not below
// 1.
TEST(AttackFleets, EverySecondFleetAtMostAttacks) {
    struct Case {
        std::int64_t defensePercent;
        std::size_t fleets;
        std::vector<std::size_t> attacking;
    };
    // 0.3 in single precision times 50 rounds to just above 15: the
    // fifteenth even position attacks too.
    std::vector<std::size_t> fifteen;
    for (std::size_t position = 0; position < 30; position += 2) fifteen.push_back(position);
    for (Case const& c : {Case{100, 4, {}}, Case{150, 4, {}}, Case{50, 4, {0}}, Case{0, 1, {}}, Case{0, 3, {0, 2}},
                          Case{0, 8, {0, 2, 4, 6}}, Case{40, 6, {0, 2, 4}}, Case{70, 50, fifteen}}) {
        // Every position is asked, so an odd position that attacked would show up as well.
        std::vector<std::size_t> attacking;
        for (std::size_t position = 0; position < c.fleets; ++position) {
            if (ai::isAttackFleet(position, c.fleets, c.defensePercent)) attacking.push_back(position);
        }
        EXPECT_EQ(attacking, c.attacking) << c.defensePercent << "% of " << c.fleets;
    }
}

class FleetPlanner : public FleetFixture {};

TEST_F(FleetPlanner, FormationsAndStrategiesAreFoundByName) {
    EXPECT_EQ(rules->formationIndex(" wedge"), 1U);
    EXPECT_EQ(rules->formationIndex("Line"), 0U);
    // Two names differ only in case, so the lookup below can show that the first match wins.
    us().strategies = {Strategy{"Hold", {}}, Strategy{"Charge Ahead", {}}, Strategy{"charge ahead", {}}};
    EXPECT_EQ(ai::strategyIndex(state, kUs, "CHARGE AHEAD"), 1U);
    // An unknown name gives 0, which is also the index of the first strategy. A caller cannot tell
    // the two results apart.
    EXPECT_EQ(ai::strategyIndex(state, kUs, "Flee"), 0U);
    EXPECT_EQ(ai::strategyIndex(state, EmpireId{9}, "Hold"), 0U);
}

TEST_F(FleetPlanner, BeforeTheFirstTurnsNothingIsFoundedAndFleetsDisband) {
    data.fleets.dontUseForTurns = 5;
    // One turn short of the limit: the standing fleets are dissolved in their order, and the free
    // warship founds none.
    state.turn = 4;
    FleetId const first = fleetAt(home);
    FleetId const second = fleetAt(away);
    warship(home);
    ai::AiContext c = planning();
    c.planFleets();
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty log.
    EXPECT_TRUE(c.log.empty()) << c.log.front();
    EXPECT_TRUE(c.state.fleets.empty());
    EXPECT_EQ(c.commands, (std::vector<cmd::Command>{cmd::DisbandFleet{first}, cmd::DisbandFleet{second}}));
}

TEST_F(FleetPlanner, SurplusFleetsGoByPositionAmongTheStandingCount) {
    // Two fleets may stand. Position 3 goes first because of its lead, which leaves four standing.
    // The surplus is then looked for in positions 2 and 3; 3 is already gone, so 2 follows.
    // Position 4 lies beyond the standing count and survives.
    data.fleets.divisions = {{1000, 0, 2}};
    data.fleets.shipsForFleetsPercent = 0;
    std::vector<FleetId> fleets;
    for (std::int32_t i = 0; i < 5; ++i) fleets.push_back(fleetAt(home));
    // Position 3 is led by a ship broken beyond use.
    Vehicle& broken = *state.findVehicle(state.fleet(fleets[3])->members.front());
    broken.component_damage = {10, 10};
    ai::AiContext c = planning();
    c.planFleets();
    EXPECT_TRUE(c.log.empty()) << c.log.front();
    EXPECT_EQ(c.commands, (std::vector<cmd::Command>{cmd::DisbandFleet{fleets[3]}, cmd::DisbandFleet{fleets[2]}}));
    for (std::size_t const kept : {0U, 1U, 4U}) EXPECT_TRUE(standing(c, fleets[kept]));
}

TEST_F(FleetPlanner, AShareOfNoShipsRecruitsNobody) {
    data.fleets.divisions = {{1000, 0, 1}};
    // The free ship stands in the same sector as the fleet, so distance cannot be what keeps it
    // out.
    data.fleets.shipsForFleetsPercent = 0;
    FleetId const fleet = fleetAt(home);
    VehicleId const free = warship(home).id;
    ai::AiContext c = planning();
    c.planFleets();
    EXPECT_TRUE(c.state.findVehicle(free)->fleet.isNone());
    EXPECT_EQ(c.state.fleet(fleet)->members.size(), 1U);
}

TEST_F(FleetPlanner, RecruitsJoinAtOnceOrAreSentToJoin) {
    data.fleets.divisions = {{1000, 0, 1}};
    data.fleets.shipsForFleetsPercent = 100;
    FleetId const fleet = fleetAt(home);
    VehicleId const here = warship(home).id;
    VehicleId const near = warship(away).id;
    Location const elsewhere{kHome, Sector{2, 2}};
    VehicleId const defenseShip = warship(elsewhere, defender).id;
    ai::AiContext c = planning();
    c.planFleets();
    EXPECT_TRUE(c.log.empty()) << c.log.front();
    // A ship in the fleet's sector becomes a member during planning itself; one elsewhere gets a
    // Join Fleet order and stays outside for now.
    EXPECT_EQ(c.state.findVehicle(here)->fleet, fleet);
    EXPECT_EQ(ordersOf(c, near), OrderList{ai::joinFleetOrder(fleet)});
    // An attack ship's fleet takes no defense ship.
    EXPECT_TRUE(ordersOf(c, defenseShip).empty());
}

TEST_F(FleetPlanner, AJoinFleetOrderAnywhereKeepsAShipFromRecruiting) {
    data.fleets.divisions = {{1000, 0, 2}};
    data.fleets.shipsForFleetsPercent = 100;
    FleetId const fleet = fleetAt(home);
    FleetId const other = fleetAt(away);
    // Five ships, two fleets standing: a target size of 2 each.
    VehicleId const sent = warship(Location{kHome, Sector{1, 1}}).id;
    // The join order stands second, behind a move. With a target of 2 and one member, the other
    // fleet still takes the free ship below. So this ship is not counted towards its size, yet the
    // order is enough to keep it from being recruited again.
    state.findVehicle(sent)->orders = {ai::moveToOrder(home), ai::joinFleetOrder(other)};
    VehicleId const coming = warship(Location{kHome, Sector{2, 2}}).id;
    state.findVehicle(coming)->orders = {ai::joinFleetOrder(fleet)};
    VehicleId const free = warship(Location{kAway, Sector{3, 3}}).id;
    ai::AiContext c = planning();
    c.planFleets();
    EXPECT_TRUE(c.log.empty()) << c.log.front();
    // The first fleet counts the ship on its way as a member and recruits
    // nobody; the second takes the free ship.
    EXPECT_EQ(ordersOf(c, sent), (OrderList{ai::moveToOrder(home), ai::joinFleetOrder(other)}));
    EXPECT_EQ(ordersOf(c, free), OrderList{ai::joinFleetOrder(other)});
}

TEST_F(FleetPlanner, TroopCarryingFleetsTakeTheLastDropTroopsStrategy) {
    data.fleets.defaultStrategy = "Hold";
    auto const moving = [](std::string value) {
        return std::vector<StrategySetting>{{"Primary Movement Strategy", std::move(value)}};
    };
    // The setting is matched without regard to case or extra blanks, so indexes 1 and 2 both
    // qualify and the later one is taken. Lookup by name goes the other way and takes the first
    // match.
    us().strategies = {Strategy{"Hold", {}}, Strategy{"Land", moving("Drop Troops")},
                       Strategy{"Land Again", moving(" drop  TROOPS")}, Strategy{"Charge", moving("Attack")}};
    std::int32_t const transport = typed({kSlowDrive}, "Troop Transport", kTroopRole);
    Vehicle& loaded = warship(home, transport);
    loaded.cargo.units = {UnitStack{troopUnit, 3}};
    FleetId const troops = fleetOf({loaded.id});
    FleetId const plain = fleetAt(away);
    // Starts on a strategy other than the default, so that the 0 expected at the end, the index of
    // "Hold", must have been set by the planner.
    state.fleet(plain)->strategy = 2;
    ai::AiContext c = planning();
    c.planFleets();
    EXPECT_TRUE(c.log.empty()) << c.log.front();
    EXPECT_EQ(c.state.fleet(troops)->strategy, 2);
    EXPECT_EQ(c.state.fleet(plain)->strategy, 0);
}

TEST_F(FleetPlanner, OneFleetIsFoundedLedByTheNewestShip) {
    // Formation and strategy both resolve to index 1, so neither can be mistaken for a value left
    // at 0.
    data.fleets.defaultFormation = "Wedge";
    data.fleets.defaultStrategy = "Charge";
    us().strategies = {Strategy{"Hold", {}}, Strategy{"Charge", {}}};
    VehicleId const older = warship(home).id;
    VehicleId const newer = warship(away).id;
    // Mothballed, broken or slow ships found nothing.
    warship(home).status = kVehicleMothballed;
    // A design without a drive, which stands for the slow ships.
    std::int32_t const still = typed({kGun, kPlating}, "Attack Ship", kAttackRole);
    warship(home, still);
    ai::AiContext c = planning();
    c.planFleets();
    EXPECT_TRUE(c.log.empty()) << c.log.front();
    // Two ships are fit to lead, but one run founds a single fleet; the older ship stays free.
    ASSERT_EQ(c.state.fleets.size(), 1U);
    Fleet const& made = c.state.fleets.front();
    EXPECT_EQ(made.members, std::vector<VehicleId>{newer});
    EXPECT_EQ(made.location, away);
    EXPECT_EQ(made.formation, 1);
    EXPECT_EQ(made.strategy, 1);
    EXPECT_TRUE(c.state.findVehicle(older)->fleet.isNone());
}

TEST_F(FleetPlanner, ANewFleetWithDefaultOptionsGetsNoOptionsCommand) {
    warship(home);
    ai::AiContext c = planning();
    c.planFleets();
    // The single command creates the fleet. The name checked below comes without a command of its
    // own.
    ASSERT_EQ(c.commands.size(), 1U);
    EXPECT_TRUE(std::holds_alternative<cmd::CreateFleet>(c.commands.front()));
    EXPECT_FALSE(c.state.fleets.front().name.empty());
}

TEST_F(FleetPlanner, UnfitShipsByBrokenPartsCrewAndHarmlessWeapons) {
    std::vector<std::int32_t> parts{kSlowDrive};
    parts.resize(10, kPlating);
    std::int32_t const tenParts = typed(parts, "Attack Ship", kAttackRole);
    std::int32_t const fourParts = typed({kSlowDrive, kPlating, kPlating, kPlating}, "Troop Transport", kTroopRole);
    std::int32_t const unarmed = typed({kSlowDrive}, "Attack Ship", kAttackRole);
    std::int32_t const crewless = typed({kPlating}, "Attack Ship", kAttackRole);
    std::int32_t const cargo = typed({kSlowDrive}, "Cargo Transport", 6);
    // Entry 0 stays whole, so the drive is never among the broken parts and the share of broken
    // parts alone decides. broken must be smaller than entries, as the loop writes up to that
    // index.
    auto const damaged = [](Vehicle& vehicle, std::size_t entries, std::size_t broken) -> Vehicle& {
        vehicle.component_damage.assign(entries, 0);
        for (std::size_t entry = 1; entry <= broken; ++entry) vehicle.component_damage[entry] = 10;
        return vehicle;
    };
    VehicleId const fourBroken = damaged(warship(home, tenParts), 10, 4).id;
    VehicleId const threeBroken = damaged(warship(home, tenParts), 10, 3).id;
    VehicleId const oneOfFour = damaged(warship(home, fourParts), 4, 1).id;
    VehicleId const twoOfFour = damaged(warship(home, fourParts), 4, 2).id;
    // This ship and the next both get 0 as third argument. The armed design is turned down for it,
    // while the one without weapons passes.
    VehicleId const harmless = warship(home, attacker, 0).id;
    VehicleId const noWeapons = warship(home, unarmed, 0).id;
    VehicleId const noBridge = warship(home, crewless).id;
    VehicleId const freighter = warship(home, cargo).id;
    ai::AiContext c = planning();
    auto const unfit = [&](VehicleId id) { return c.unfitForFleet(*c.state.findVehicle(id)); };
    // The limit is a share, not a number: 3 of 10 broken passes and 4 of 10 fails, while 1 of 4
    // passes and 2 of 4 already fails.
    EXPECT_TRUE(unfit(fourBroken));
    EXPECT_FALSE(unfit(threeBroken));
    EXPECT_FALSE(unfit(oneOfFour));
    EXPECT_TRUE(unfit(twoOfFour));
    EXPECT_TRUE(unfit(harmless));
    EXPECT_FALSE(unfit(noWeapons));
    EXPECT_TRUE(unfit(noBridge));
    EXPECT_TRUE(unfit(freighter));
}

TEST_F(FleetPlanner, FleetsWithOrdersAreOnlyRecorded) {
    data.fleets.shipsForFleetsPercent = 0;
    FleetId const busy = fleetAt(home);
    // An order on the lead is enough to make the whole fleet count as busy. It is entered in
    // orderedFleets and left as it is.
    state.findVehicle(state.fleet(busy)->members.front())->orders = {ai::moveToOrder(away)};
    ai::AiContext c = planning();
    c.planFleets();
    EXPECT_TRUE(c.orderedFleets.contains(busy));
    EXPECT_TRUE(c.commands.empty());
}

// Exploring: the unvisited warp points of the situation.
class FleetExploration : public FleetFixture {
protected:
    // Recruiting is off and two fleets may stand, so any order a fleet gets comes from sending it
    // out and not from filling or disbanding it.
    FleetExploration() {
        data.fleets.shipsForFleetsPercent = 0;
        data.fleets.divisions = {{1000, 0, 2}};
        for (ObjectId const id : state.galaxy.warpPointsIn(kHome))
            seams.situation.unvisitedWarpPoints.push_back(id.value);
        us().knowledge.objects_known.assign(state.galaxy.objects.size(), 1);
        us().knowledge.systems_explored.assign(state.galaxy.systems.size(), 1);
    }
};

TEST_F(FleetExploration, TwoFleetsNeverShareAWarpPoint) {
    FleetId const first = fleetAt(home);
    FleetId const second = fleetAt(home);
    ObjectId const point = state.galaxy.warpPointsIn(kHome).front();
    Location const at = placeOf(point);
    ai::AiContext c = planning();
    c.planFleets();
    EXPECT_TRUE(c.log.empty()) << c.log.front();
    // Built by hand: the second order has to carry both the place and the id of the warp point.
    Order through = ai::plainOrder(1);
    through.location = at;
    through.object = point.value;
    EXPECT_EQ(fleetOrders(c, first), (OrderList{ai::moveToOrder(at), through}));
    // The home system has one warp point. The first fleet takes it off the list, which leaves the
    // second without a target.
    EXPECT_TRUE(fleetOrders(c, second).empty());
    EXPECT_TRUE(c.situation.unvisitedWarpPoints.empty());
}

TEST_F(FleetExploration, SecuringASystemWithoutWarpPointsExploresInstead) {
    // The new system has no links, so there is no warp point to secure and the fleet falls back to
    // exploring.
    us().ai_memory.secured_system = addSystem();
    FleetId const fleet = fleetAt(home);
    ObjectId const point = state.galaxy.warpPointsIn(kHome).front();
    ai::AiContext c = planning(static_cast<std::uint8_t>(ai::AiState::SecureHoldings));
    c.planFleets();
    EXPECT_TRUE(c.log.empty()) << c.log.front();
    ASSERT_EQ(fleetOrders(c, fleet).size(), 2U);
    EXPECT_EQ(fleetOrders(c, fleet).back().object, point.value);
}

TEST_F(FleetExploration, ANeutralEmpireNeverExplores) {
    us().neutral = 1;
    FleetId const fleet = fleetAt(home);
    ai::AiContext c = planning();
    c.planFleets();
    EXPECT_TRUE(fleetOrders(c, fleet).empty());
    // The point stays on the list, so the neutral empire did not use it up without sending anyone.
    EXPECT_EQ(c.situation.unvisitedWarpPoints.size(), 1U);
}

}  // namespace
}  // namespace vastrel::game::testing
