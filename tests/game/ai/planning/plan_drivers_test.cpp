/*
 * Checks which planner steps the drivers call and in what order, how a context takes or refuses
 * commands, and which commands bring an empire's settings in line with its race data. Driver tests
 * compare planners.calls, the list of step names, after driving a context. Context tests read its
 * commands, log and working state, which an accepted command changes at once. The alignment tests
 * start from encounter settings that already agree, then add the differences under test.
 */
#include "../ai_fixture.h"

#include "game/ai/planning/ai_orders.h"
#include "game/ai/planning/plan_drivers.h"
#include "game/ai/data/race_ai_cache.h"

#include <gtest/gtest.h>

namespace vastrel::game::testing {
namespace {

using ai::MinisterArea;
using Calls = std::vector<std::string>;

class PlanDrivers : public AiFixture {
protected:
    // The context is built from the fixture's state as it stands, so changes through us() or state
    // must come before the call. It is returned so that a test can read its commands and its own
    // state afterwards.
    ai::AiContext run(bool forMinisters, std::function<void(ai::AiContext&)> const& drive) {
        ai::AiContext context = contextFor(kUs, forMinisters);
        // Cleared between set-up and drive, so the list holds only what this drive calls, even
        // when a test runs twice.
        planners.calls.clear();
        drive(context);
        return context;
    }
};

TEST_F(PlanDrivers, RunPoliticsThenTheOrdersStepsInTheirOrder) {
    run(false, [](ai::AiContext& c) { ai::planDriver(c, true, true); });
    EXPECT_EQ(planners.calls, (Calls{"diplomacy", "troops", "transports", "colonisation", "space_yard_ships",
                                     "carriers", "mines", "fleets", "defense", "attack", "exploration", "patrol",
                                     "resupply", "repair", "scrap", "retrofit", "stellar"}));
    // With the last flag false the list stops after diplomacy: 1 name instead of 17.
    run(false, [](ai::AiContext& c) { ai::planDriver(c, true, false); });
    EXPECT_EQ(planners.calls, Calls{"diplomacy"});
}

TEST_F(PlanDrivers, EachStepTestsTheMask) {
    run(false, [](ai::AiContext& c) {
        // The mask is replaced after set-up, so the driver must read it from the context as it
        // runs. Diplomacy drops out too, although its flag is true.
        c.areas = ai::areaBit(MinisterArea::Fleets) | ai::areaBit(MinisterArea::Scrap);
        ai::planDriver(c, true, true);
    });
    EXPECT_EQ(planners.calls, (Calls{"fleets", "scrap"}));
}

// Against the full list of 17, five names are missing: diplomacy, resupply, repair, scrap and
// retrofit. The other 12 steps are still called with only the transports bit set, so being called
// does not mean that the area was handed over.
TEST_F(PlanDrivers, AHumanWithOnlyTransportsRunsNoEmpireWideStep) {
    us().kind = kEmpireHuman;
    us().ministers_on = 0;
    us().minister_areas = ai::areaBit(MinisterArea::Transports);
    vehicle(kUs, design(kShipHull), Location{kHome, Sector{}});
    ai::AiContext const context = run(true, [](ai::AiContext& c) { ai::planDriver(c, true, true); });
    EXPECT_EQ(planners.calls, (Calls{"troops", "transports", "colonisation", "space_yard_ships", "carriers", "mines",
                                     "fleets", "defense", "attack", "exploration", "patrol", "stellar"}));
    EXPECT_TRUE(context.commands.empty());
}

TEST_F(PlanDrivers, ADeadEmpirePlansNothing) {
    ai::AiContext context = contextFor(kUs);
    // Cleared in the context's state after set-up, so the drivers themselves have to notice it.
    context.state.empires[0].alive = 0;
    planners.calls.clear();
    ai::planDriver(context, true, true);
    ai::economyDriver(context);
    EXPECT_TRUE(planners.calls.empty());
}

TEST_F(PlanDrivers, EveryFifthTurnSkipsTheFirstFacilityPass) {
    struct Case {
        std::int32_t turn;
        Calls calls;
    };
    // 10 is a multiple of five, so facilities_first is left out; 11 is not, so it runs between
    // intelligence and ships. The second pass runs on both turns.
    for (Case const& c : {Case{10, {"designs", "research", "intelligence", "ships", "facilities_second"}},
                          Case{11, {"designs", "research", "intelligence", "facilities_first", "ships",
                                    "facilities_second"}}}) {
        state.turn = c.turn;
        ai::AiContext const context = run(false, [](ai::AiContext& ctx) { ai::economyDriver(ctx); });
        EXPECT_EQ(context.planTurn, static_cast<std::uint32_t>(c.turn));
        EXPECT_EQ(planners.calls, c.calls) << c.turn;
        ASSERT_TRUE(context.turnStartNet.has_value());
    }
}

TEST_F(PlanDrivers, StrategiesAreAdoptedByComputerPlayersOnly) {
    ai::RaceAiData data;
    data.strategies = {Strategy{"Kite", {}}, Strategy{"Ram", {}}};
    // Names match whatever their case: "RAM" already covers "Ram", which leaves Kite as the one
    // strategy to add.
    us().strategies = {Strategy{"RAM", {}}};
    ai::AiContext const computer = run(false, [&](ai::AiContext& c) {
        // The context keeps only a pointer, so data has to outlive the drive.
        c.aiData = &data;
        ai::economyDriver(c);
    });
    ASSERT_EQ(computer.commands.size(), 1U);
    auto const* added = std::get_if<cmd::SetStrategy>(&computer.commands[0]);
    ASSERT_NE(added, nullptr);
    // An index of -1 goes with an addition: the list grows from one strategy to two.
    EXPECT_EQ(added->index, -1);
    EXPECT_EQ(added->strategy.name, "Kite");
    EXPECT_EQ(computer.state.empires[0].strategies.size(), 2U);

    us().kind = kEmpireHuman;
    us().ministers_on = 1;
    ai::AiContext const ministers = run(true, [&](ai::AiContext& c) {
        c.aiData = &data;
        ai::economyDriver(c);
    });
    EXPECT_TRUE(ministers.commands.empty());
    // The economy steps still ran, so the empty command list is not due to the driver stopping
    // early.
    EXPECT_EQ(planners.calls.front(), "designs");
}

TEST_F(PlanDrivers, ARefusedCommandIsLoggedAndDropped) {
    ai::AiContext context = contextFor(kUs);
    EXPECT_FALSE(context.submitCommand(cmd::SetSystemFlags{SystemId{9}, true, std::nullopt}));
    EXPECT_TRUE(context.commands.empty());
    EXPECT_EQ(context.log, std::vector<std::string>{"SetSystemFlags: Unknown system"});
    // The empty third field leaves the system's claim alone; only the avoid flag is set.
    EXPECT_TRUE(context.submitCommand(cmd::SetSystemFlags{SystemId{1}, true, std::nullopt}));
    EXPECT_EQ(context.commands.size(), 1U);
    EXPECT_EQ(context.state.empires[0].systems_to_avoid, std::vector<SystemId>{SystemId{1}});
}

TEST_F(PlanDrivers, OrdersEqualToTheCurrentOnesMakeNoCommand) {
    Order const go = ai::moveToOrder(Location{kHome, Sector{2, 2}});
    Vehicle& ship = vehicle(kUs, design(kShipHull), Location{kHome, Sector{}});
    ship.orders = {go};
    VehicleId const id = ship.id;
    ai::AiContext context = contextFor(kUs);
    EXPECT_TRUE(context.orderVehicle(id, {go}, false));
    EXPECT_TRUE(context.commands.empty());
    // Equal orders still mark the vehicle as ordered, although no command was needed.
    EXPECT_TRUE(context.orderedVehicles.contains(id));
    // Another repeat flag is another order list.
    EXPECT_TRUE(context.orderVehicle(id, {go}, true));
    ASSERT_EQ(context.commands.size(), 1U);
    EXPECT_EQ(context.state.findVehicle(id)->repeat_orders, 1);
    EXPECT_FALSE(context.orderVehicle(VehicleId{77}, {go}, false));
    // Appending keeps the repeat flag set above and adds to the order already held: 1 + 1 = 2.
    EXPECT_TRUE(context.appendVehicleOrders(id, {ai::moveToOrder(Location{kHome, Sector{3, 3}})}));
    EXPECT_EQ(context.state.findVehicle(id)->orders.size(), 2U);
    EXPECT_EQ(context.state.findVehicle(id)->repeat_orders, 1);
}

TEST_F(PlanDrivers, ARepeatingFleetIsOrderedAgainEvenWithEqualOrders) {
    Order const go = ai::moveToOrder(Location{kHome, Sector{2, 2}});
    Vehicle& ship = vehicle(kUs, design(kShipHull), Location{kHome, Sector{}});
    VehicleId const member = ship.id;
    Fleet fleet;
    fleet.owner = kUs;
    fleet.location = ship.location;
    FleetId const id = state.addFleet(fleet).id;
    state.fleet(id)->add(*state.findVehicle(member));
    ai::AiContext context = contextFor(kUs);
    ASSERT_TRUE(context.orderFleet(id, {go}));
    EXPECT_EQ(context.commands.size(), 1U) << (context.log.empty() ? "" : context.log[0]);
    EXPECT_TRUE(context.orderedVehicles.contains(member));
    EXPECT_TRUE(context.orderFleet(id, {go}));
    EXPECT_EQ(context.commands.size(), 1U);
    Fleet const& held = *context.state.fleet(id);
    // A fleet repeats through the vehicle that holds its orders, so the flag is set there, in the
    // context's state and not the fixture's. The same order now needs a second command.
    context.state.findVehicle(context.state.fleetOrderHolder(held)->id)->repeat_orders = 1;
    ASSERT_TRUE(context.state.fleetRepeatsOrders(held));
    EXPECT_TRUE(context.orderFleet(id, {go}));
    EXPECT_EQ(context.commands.size(), 2U);
    EXPECT_FALSE(context.orderFleet(FleetId{40}, {go}));
}

class AlignSettings : public AiFixture {
protected:
    AlignSettings() {
        ai::AiSettings const& wanted = ai::raceAiDataFor(*rules, us()).settings;
        // Clearing on any empire wins when the race data asks for both.
        us().clear_orders_on_encounter = wanted.clearOrdersOnAll     ? kClearOrdersOnAnyEmpire
                                         : wanted.clearOrdersOnEnemy ? kClearOrdersOnEnemy
                                                                     : kClearOrdersNever;
        us().avoid_tagged_minefields = wanted.avoidMinefields ? 1 : 0;
        us().avoid_restricted_systems = wanted.avoidRestrictedSystems ? 1 : 0;
    }

    std::vector<cmd::Command> align() { return ai::alignEmpireSettings(*rules, state, kUs); }
};

TEST_F(AlignSettings, NothingWhenSettingsAndListsAgree) {
    us().claimed_systems = {kHome, kAway};
    planners.territory = us().claimed_systems;
    us().systems_to_avoid = {kAway};
    // System 1 is kAway. Listed twice it still matches the single entry in systems_to_avoid.
    us().ai_memory.systems_to_leave = {1, 1};
    EXPECT_TRUE(align().empty());
}

TEST_F(AlignSettings, OnlyTheEncounterFieldsThatDifferAreSet) {
    // Flipping the value makes it differ whatever the race data wants.
    us().avoid_tagged_minefields = us().avoid_tagged_minefields != 0 ? 0 : 1;
    std::vector<cmd::Command> const commands = align();
    ASSERT_EQ(commands.size(), 1U);
    auto const* encounter = std::get_if<cmd::SetEncounterOptions>(&commands[0]);
    ASSERT_NE(encounter, nullptr);
    EXPECT_FALSE(encounter->clear_orders_on_encounter);
    EXPECT_TRUE(encounter->avoid_tagged_minefields);
    EXPECT_FALSE(encounter->avoid_restricted_systems);
}

TEST_F(AlignSettings, AnOrderlyListChangesOnlyWhereItDiffers) {
    us().systems_to_avoid = {kHome};
    us().ai_memory.systems_to_leave = {1};
    // Removals come before additions, and the empty claim field leaves claims untouched.
    EXPECT_EQ(align(), (std::vector<cmd::Command>{cmd::SetSystemFlags{kHome, false, std::nullopt},
                                                  cmd::SetSystemFlags{kAway, true, std::nullopt}}));
}

TEST_F(AlignSettings, AClaimedListWithARepeatIsRebuilt) {
    us().claimed_systems = {kAway, kAway};
    planners.territory = std::vector<SystemId>{kHome, kAway};
    // Comparing members alone would only add kHome. Because kAway is repeated, the list is emptied
    // first, with one command for both copies, then refilled in the territory's order.
    EXPECT_EQ(align(), (std::vector<cmd::Command>{cmd::SetSystemFlags{kAway, std::nullopt, false},
                                                  cmd::SetSystemFlags{kHome, std::nullopt, true},
                                                  cmd::SetSystemFlags{kAway, std::nullopt, true}}));
}

TEST_F(AlignSettings, IdsOutsideTheGalaxyAreSkipped) {
    // Neither id names a system here, so neither becomes a command.
    us().ai_memory.systems_to_leave = {-1, 5};
    EXPECT_TRUE(align().empty());
}

TEST_F(AlignSettings, HumanAndDeadEmpiresAreLeftAlone) {
    us().ai_memory.systems_to_leave = {1};
    us().kind = kEmpireHuman;
    EXPECT_TRUE(align().empty());
    // Made a computer player again, so that only the alive flag can stop the alignment.
    us().kind = kEmpireComputer;
    us().alive = 0;
    EXPECT_TRUE(align().empty());
    EXPECT_TRUE(ai::alignEmpireSettings(*rules, state, EmpireId{}).empty());
}

}  // namespace
}  // namespace vastrel::game::testing
