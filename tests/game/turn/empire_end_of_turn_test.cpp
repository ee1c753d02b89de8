/*
 * Runs empireEndOfTurn for one empire against recording fakes and checks the order of what they
 * write into one shared log. The seams write a line for each phase, the hooks a line for each run
 * and the fake script player a line for each request, so order across all three can be compared.
 * Hooks and script players take part once a test sets them on the context. Other cases change the
 * state from inside a phase or hook and check what the remaining steps still do. A separate test
 * at the end covers how vehicles remember their positions.
 */
#include "game/turn/empire_end_of_turn.h"
#include "game/turn/turn_context.h"

#include "turn_fixture.h"

#include <gtest/gtest.h>

namespace vastrel::game::testing {
namespace {

// Phase names with the empire's id, in the order they must run. There are fifteen entries but ten
// numbered steps, so the entries are not one to a step. The statistics are left out because they
// come before the first phase, and the tests add them where needed.
Log const kPhases = {"intelligence:0", "research:0",     "income:0", "star_charts:0", "maintenance:0",
                     "population:0",   "happiness:0",    "construction:0", "repair:0",  "prune:0",
                     "supply:0",       "storage:0",      "colony_upkeep:0", "vehicle_upkeep:0", "ground_combat:0"};

// Empire 0 is the computer whose turn ends in these tests, empire 1 a human. The log comes first
// because seams and hooks hold references to it, and the context comes last because it refers to
// state.
struct EndOfTurn : ::testing::Test {
    Log log;
    RecordingSeams seams{log};
    ScopedTurnSeams installed{seams};
    RecordingHooks hooks{log};
    GameState state = turnState({kComputer, kHuman});
    TurnContext context{turnRules(), state};
};

// The context has no hooks here although the fixture owns some, and the last argument is false, so
// no economy planning is logged either. Comparing the whole log also catches a phase that runs
// twice.
TEST_F(EndOfTurn, WithoutHooksThePhasesRunBackToBackInTheirOrder) {
    empireEndOfTurn(context, EmpireId{0}, false);
    Log expected = {"stats:0"};
    expected.insert(expected.end(), kPhases.begin(), kPhases.end());
    EXPECT_EQ(log, expected);
}

TEST_F(EndOfTurn, EconomyIsPlannedBeforeTheStatistics) {
    empireEndOfTurn(context, EmpireId{0}, true);
    ASSERT_GE(log.size(), 2U);
    EXPECT_EQ(log[0], "economy:0");
    EXPECT_EQ(log[1], "stats:0");
}

TEST_F(EndOfTurn, AHookThatHandlesTheStepsRunsTwentyTimesAroundThePhases) {
    // Both settings are needed: handled names the hook that the fake answers, and rulesHooks makes
    // the context use the fake at all.
    hooks.handled = {RulesHook::EmpireEndOfTurn};
    context.rulesHooks = &hooks;
    empireEndOfTurn(context, EmpireId{0}, false);
    Log const hookRuns = only(log, {"hook:"});
    ASSERT_EQ(hookRuns.size(), 20U);
    // The fields after the name are the empire, the step and 0 for before or 1 for after. Step s
    // fills the entries 2s and 2s + 1, so step 3 is found at 6 and 7.
    for (int step = 0; step < kEndOfTurnStepCount; ++step) {
        EXPECT_EQ(hookRuns[2 * step], core::format("hook:empire_end_of_turn:0:{}:0", step));
        EXPECT_EQ(hookRuns[2 * step + 1], core::format("hook:empire_end_of_turn:0:{}:1", step));
    }
    // Each phase sits between its own two hook runs.
    EXPECT_LT(position(log, "hook:empire_end_of_turn:0:2:0"), position(log, "income:0"));
    EXPECT_LT(position(log, "income:0"), position(log, "hook:empire_end_of_turn:0:2:1"));
    // The star charts come right after income in the phase list but outside step 2, so the closing
    // hook of step 2 must already have run.
    EXPECT_LT(position(log, "hook:empire_end_of_turn:0:2:1"), position(log, "star_charts:0"));
    EXPECT_EQ(hooks.deliveries, 20);
}

TEST_F(EndOfTurn, AnEmpireDestroyedByMaintenanceGetsNoMoreHooksButItsLaterPhasesStillRun) {
    hooks.handled = {RulesHook::EmpireEndOfTurn};
    context.rulesHooks = &hooks;
    // The entry is from turn 2 while turn 4 is ending, so the trimming done for a living empire
    // would remove it. Its turn is set afterwards because addLogMessage takes none.
    state.turn = 4;
    state.addLogMessage(EmpireId{0}, LogCategory::Events, "old", "", std::nullopt, "");
    state.empires[0].turn_log.edit()[0].turn = 2;
    // Kills the empire in the middle of step 3, after that step's first hook has run and before
    // its second.
    seams.onMaintenance = [](TurnContext& turn, EmpireId empire) {
        turn.state->empires[static_cast<std::size_t>(empire.value)].alive = 0;
    };
    empireEndOfTurn(context, EmpireId{0}, false);
    EXPECT_EQ(only(log, {"hook:"}).size(), 7U);  // steps 0 to 2 both, step 3 before only
    // Ground combat is the last phase, so finding it shows that the run went on to the end. The
    // position is -1 for a line that is not in the log.
    EXPECT_NE(position(log, "ground_combat:0"), -1);
    EXPECT_EQ(state.empires[0].turn_log.size(), 1U);  // not trimmed
}

TEST_F(EndOfTurn, TheTurnLogKeepsOnlyTheTurnBeingEnded) {
    state.turn = 7;
    for (std::int32_t turn : {5, 6, 7}) {
        state.addLogMessage(EmpireId{0}, LogCategory::Events, core::format("{}", turn), "", std::nullopt, "");
        state.empires[0].turn_log.edit().back().turn = turn;
    }
    empireEndOfTurn(context, EmpireId{0}, false);
    ASSERT_EQ(state.empires[0].turn_log.size(), 1U);
    EXPECT_EQ(state.empires[0].turn_log[0].turn, 7);
}

// All four calls share one log that is checked at the end, so a single phase, plan or hook in any
// of them fails the test. With two empires the ids -1 and 5 are out of range on either side, and
// empire 1 is dead. Empire 0 is alive and valid, so last_turn alone must stop the final call, even
// with every hook handled.
TEST_F(EndOfTurn, NothingHappensForAnInvalidDeadOrCompleteGame) {
    state.empires[1].alive = 0;
    empireEndOfTurn(context, EmpireId{-1}, true);
    empireEndOfTurn(context, EmpireId{5}, true);
    empireEndOfTurn(context, EmpireId{1}, true);
    state.last_turn = 1;
    hooks.all = true;
    context.rulesHooks = &hooks;
    empireEndOfTurn(context, EmpireId{0}, true);
    EXPECT_TRUE(log.empty());
}

TEST_F(EndOfTurn, ColonyHooksVisitTheEmpiresColoniesThatAreStillItsOwn) {
    // The planets get the ids 0 to 2, and each colony is stored under the id of its planet.
    for (int i = 0; i < 3; ++i) {
        Object planet;
        planet.name = core::format("Planet {}", i);
        ObjectId const id = state.addObject(planet, SystemId{0});
        Colony colony;
        colony.planet = id;
        colony.owner = EmpireId{0};
        state.colonies[static_cast<std::size_t>(id.value)] = colony;
    }
    hooks.handled = {RulesHook::ColonyEndOfTurn};
    context.rulesHooks = &hooks;
    // While the first colony's hook runs, another empire captures the
    // second one.
    std::vector<std::int32_t> visited;
    // Changing the owner from inside the first visit shows that ownership is checked again just
    // before each colony. A list drawn up once at the start would still visit colony 1.
    hooks.onRun = [&visited](TurnContext& turn, RulesHook, RulesHookArgs const& args) {
        visited.push_back(args.colony.value);
        EXPECT_EQ(args.step, kNoEndOfTurnStep);
        if (args.colony.value == 0) {
            turn.state->colonies[1]->owner = EmpireId{1};
        }
    };
    empireEndOfTurn(context, EmpireId{0}, false);
    EXPECT_EQ(visited, (std::vector<std::int32_t>{0, 2}));
    // One delivery around each step's two hook points, one after the colonies.
    EXPECT_EQ(hooks.deliveries, 2 * kEndOfTurnStepCount + 1);
}

TEST_F(EndOfTurn, TheScriptPlayersAreAskedForTheEconomyFirst) {
    state.empires[0].computer_player = ComputerPlayer{ComputerPlayerKind::Script, "mod", "player", 0};
    FakePlayers players(log, nullptr);
    context.players = &players;
    // A claim is set beforehand so that its absence after the call proves it was dropped.
    context.setClaimedSystems(EmpireId{0}, std::vector<SystemId>{SystemId{0}});

    // Returning true means the script player has planned, so the built-in economy plan must not
    // appear in the log.
    players.plans = [](TurnContext&, EmpireId, PlanCall, ApplyFunction const&) { return true; };
    empireEndOfTurn(context, EmpireId{0}, true);
    EXPECT_EQ(log[0], "script_plan:0:economy");
    EXPECT_EQ(position(log, "economy:0"), -1);
    EXPECT_FALSE(context.claimedSystemsOf(EmpireId{0}));
    EXPECT_EQ(context.economyInput, 100U);  // the race setting, minister area 1 being on for a computer

    log.clear();
    players.plans = nullptr;  // declines: the built-in player plans
    empireEndOfTurn(context, EmpireId{0}, true);
    EXPECT_EQ(log[0], "script_plan:0:economy");
    EXPECT_EQ(log[1], "economy:0");
}

TEST(VehiclePositions, ShipsRememberWhereTheyStand) {
    GameState state = turnState({kHuman, kHuman});
    Location const there{SystemId{0}, Sector{2, 3}};
    // Every vehicle gets the same location, so a difference afterwards can come only from its
    // owner or its count.
    for (Vehicle& vehicle : state.vehicles) vehicle.location = there;
    Vehicle dead;
    dead.owner = EmpireId{0};
    // A count of zero marks the vehicle as dead. It belongs to empire 0, so ownership cannot be
    // the reason it is passed over.
    dead.count = 0;
    dead.location = there;
    VehicleId const deadId = state.addVehicle(dead).id;
    rememberVehiclePositions(turnRules(), state, EmpireId{0});
    EXPECT_EQ(state.vehicles[0].previous_location, there);
    EXPECT_EQ(state.vehicles[1].previous_location, Location{});  // another empire's
    EXPECT_EQ(state.findVehicle(deadId)->previous_location, Location{});
}

}  // namespace
}  // namespace vastrel::game::testing
