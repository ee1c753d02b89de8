#include "game/turn/players.h"
#include "game/turn/report_helpers.h"
#include "game/turn/turn_context.h"
#include "game/turn/turn_queries.h"

#include "turn_fixture.h"

#include <gtest/gtest.h>

namespace vastrel::game::testing {
namespace {

// The state is declared before the context because the context is constructed from it.
struct Context : ::testing::Test {
    Log log;
    GameState state = turnState({kHuman, kComputer});
    TurnContext context{turnRules(), state};
};

TEST_F(Context, PostMessageStoresInTheEmpiresLogOrNowhere) {
    state.turn = 3;
    // The result points at the stored entry, whose turn was filled in from the state rather than
    // passed by the caller.
    LogEntry* const stored =
        context.postMessage(EmpireId{1}, 1, "New Tech Level", "Levels.", Location{SystemId{0}, Sector{}}, "tech:1");
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->turn, 3);
    EXPECT_EQ(stored->go_to, kGoToResearch);
    EXPECT_EQ(state.empires[1].turn_log.size(), 1U);

    GameState const before = state;
    // With two empires, -1 and 2 lie just outside the valid range on either side. Both give null
    // and leave the state alone, so callers must check the result before using it.
    EXPECT_EQ(context.postMessage(EmpireId{-1}, 3, "t", "x", std::nullopt, ""), nullptr);
    EXPECT_EQ(context.postMessage(EmpireId{2}, 3, "t", "x", std::nullopt, ""), nullptr);
    EXPECT_EQ(state, before);
}

// Valid sector coordinates run from 0 to 12 on each axis, and a default sector reads (6, 6). A
// system outside the list is shown as a question mark.
TEST(LocationText, NamesTheSystemAndSector) {
    std::vector<System> systems(1);
    systems[0].name = "Vega";
    EXPECT_EQ(locationText(systems, Location{SystemId{0}, Sector{3, 9}}), "the Vega system, sector (3, 9)");
    EXPECT_EQ(locationText(systems, Location{SystemId{-1}, Sector{0, 12}}), "the ? system, sector (0, 12)");
    EXPECT_EQ(locationText(systems, Location{SystemId{4}, Sector{}}), "the ? system, sector (6, 6)");
    // An invalid sector hides the system's name as well: system 0 exists, yet 13 is one past the
    // last coordinate and the text falls back to the question mark. The numbers are printed as
    // given.
    EXPECT_EQ(locationText(systems, Location{SystemId{0}, Sector{13, 2}}), "the ? system, sector (13, 2)");
    EXPECT_EQ(locationText(systems, Location{SystemId{0}, Sector{2, 200}}), "the ? system, sector (2, 200)");
}

TEST(ExtendedHelpers, CompareAndFraction) {
    struct Case {
        std::int64_t a, b;
        int order;
    };
    // The negative pairs guard the sign handling: -3 is greater than -4, which a comparison by
    // magnitude would get wrong.
    for (Case const c : {Case{1, 2, -1}, Case{2, 1, 1}, Case{-3, 2, -1}, Case{-3, -4, 1}, Case{0, 0, 0},
                         Case{0, -1, 1}, Case{-5, -5, 0}}) {
        EXPECT_EQ(compareExtended(Extended::fromInteger(c.a), Extended::fromInteger(c.b)), c.order)
            << c.a << " against " << c.b;
    }
    // 250 percent must equal 5/2 exactly, with no tolerance.
    EXPECT_EQ(percentToFraction(250), Extended::fromInteger(5) / Extended::fromInteger(2));
    EXPECT_EQ(Extended::truncate(percentToFraction(-300)), -3);
}

// With no hooks installed, running and delivering are harmless no-ops. Once installed, a hook is
// run only if it is handled, so the turn start leaves no log entry. Delivery does not depend on
// that, and the count of 1 comes from the second call alone.
TEST_F(Context, HooksRunOnlyWhenAModHandlesThem) {
    context.runRulesHook(RulesHook::TurnStart, RulesHookArgs{});
    context.deliverRulesEvents();
    EXPECT_FALSE(context.rulesHookWanted(RulesHook::TurnStart, RulesHookArgs{}));

    RecordingHooks hooks(log);
    hooks.handled = {RulesHook::TurnEnd};
    context.rulesHooks = &hooks;
    context.runRulesHook(RulesHook::TurnStart, RulesHookArgs{});
    context.runRulesHook(RulesHook::TurnEnd, RulesHookArgs{});
    context.deliverRulesEvents();
    EXPECT_EQ(log, (Log{"hook:turn_end:-1:10:0"}));
    EXPECT_TRUE(context.rulesHookWanted(RulesHook::TurnEnd, RulesHookArgs{}));
    EXPECT_EQ(hooks.deliveries, 1);
}

TEST_F(Context, VehicleDestroyedHookNamesTheVehicleAndCause) {
    RecordingHooks hooks(log);
    hooks.handled = {RulesHook::VehicleDestroyed};
    RulesHookArgs seen;
    // Keeps a copy of the arguments, which are passed by reference to the hook.
    hooks.onRun = [&seen](TurnContext&, RulesHook, RulesHookArgs const& args) { seen = args; };
    Vehicle& ship = state.vehicles[1];
    context.vehicleDestroyedHook(ship, "hazard");  // no hooks yet
    EXPECT_TRUE(log.empty());
    context.rulesHooks = &hooks;
    context.vehicleDestroyedHook(ship, "hazard");
    ASSERT_EQ(log.size(), 1U);
    EXPECT_EQ(seen.empire, EmpireId{1});
    EXPECT_EQ(seen.vehicle, ship.id);
    EXPECT_TRUE(seen.location_present);
    EXPECT_EQ(seen.text, "hazard");
    // The record of the vehicle as it was reaches the mods with the hook.
    EXPECT_EQ(seen.destroyed_vehicle, &ship);
    // A record whose count is already zero triggers no hook. Code that destroys a vehicle
    // therefore has to call the hook before it clears the count, or the mods never hear of the
    // loss.
    ship.count = 0;
    context.vehicleDestroyedHook(ship, "hazard");
    EXPECT_EQ(log.size(), 1U);
}

// Refusals pile up in the context over all calls, so the later one from empire 1 lands at index 1,
// behind the one from empire 0. A successful command adds nothing.
TEST_F(Context, ARefusedCommandIsRecordedWithItsName) {
    CommandResult const refused = context.applyRecording(EmpireId{0}, refusedCommand());
    EXPECT_FALSE(refused.ok);
    ASSERT_EQ(context.refusals.size(), 1U);
    EXPECT_EQ(context.refusals[0], (Refusal{EmpireId{0}, refusalText(true)}));

    cmd::SetEmpireOptions options;
    options.ai_minimal_changes = true;
    EXPECT_TRUE(context.applyRecording(EmpireId{0}, options).ok);
    EXPECT_EQ(context.refusals.size(), 1U);
    EXPECT_EQ(state.empires[0].ai_minimal_changes, 1);

    context.applyCommands(EmpireId{1}, {refusedCommand(), options});
    ASSERT_EQ(context.refusals.size(), 2U);
    EXPECT_EQ(context.refusals[1].empire, EmpireId{1});
    EXPECT_EQ(state.empires[1].ai_minimal_changes, 1);  // the command after the refusal still applied
}

// Storing for empire 5 grows the list to 6 slots, and those skipped, such as 3, read as empty.
// Storing nothing for empire 9 does not grow its list. A negative empire also reads as empty
// instead of indexing out of range.
TEST_F(Context, PerEmpireListsGrowOnDemand) {
    context.setSituation(EmpireId{5}, ai::TurnStartSnapshot{{}, {}, {5, 2}});
    EXPECT_EQ(context.situations.size(), 6U);
    EXPECT_EQ(context.situationOf(EmpireId{5})->angers, (std::vector<std::int32_t>{5, 2}));
    EXPECT_FALSE(context.situationOf(EmpireId{3}));
    context.setSituation(EmpireId{5}, std::nullopt);
    EXPECT_FALSE(context.situationOf(EmpireId{5}));
    context.setClaimedSystems(EmpireId{9}, std::nullopt);
    EXPECT_TRUE(context.claimedSystems.empty());
    EXPECT_FALSE(context.situationOf(EmpireId{-1}));
}

TEST_F(Context, BattleAnswersAreTakenInOrderAndAQuestionWaitsForTheNext) {
    EXPECT_EQ(context.takeBattleAnswer(), nullptr);
    std::vector<BattleAnswer> answers(1);
    answers[0].enter = true;
    // The second value is the index of the next answer to take.
    TurnContext::Battles battles{&answers, 0};
    context.battles = &battles;
    context.recordMovementStep(MovementStep{});
    context.addReplayNote(EmpireId{0}, "Title", "Text");
    // A note remembers how many movement steps had been recorded when it was added, which places
    // it in the replay.
    EXPECT_EQ(context.replayNotes[0].steps, 1U);
    BattleAnswer const* const first = context.takeBattleAnswer();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->enter, true);
    // Running out yields null and leaves the index where it is; the question below therefore asks
    // for answer 1, not 2.
    EXPECT_EQ(context.takeBattleAnswer(), nullptr);
    // Raising a question is done by throwing. The exception carries the steps and notes recorded
    // so far, so they survive the abandoned attempt.
    try {
        context.raiseBattleQuestion(BattleQuestion{});
        FAIL() << "no question raised";
    } catch (detail::BattleQuestionRaised const& raised) {
        EXPECT_EQ(raised.question.answerIndex, 1U);
        EXPECT_EQ(raised.movementSteps.size(), 1U);
        EXPECT_EQ(raised.replayNotes.size(), 1U);
    }
}

// Finishing delivers the pending events, ends the players' turn and clears both pointers. Going
// out of scope without it clears the pointers too, but the players are not told that the turn
// ended.
TEST_F(Context, AttachedPlayersGiveTheHooksAndEndOnlyANormalTurn) {
    RecordingHooks hooks(log);
    ScopedPlayers factory([&] { return std::make_unique<FakePlayers>(log, &hooks); });
    {
        PlayersAttachment attached(context);
        EXPECT_NE(context.players, nullptr);
        EXPECT_EQ(context.rulesHooks, &hooks);
        attached.finish();
        EXPECT_EQ(context.players, nullptr);
        EXPECT_EQ(context.rulesHooks, nullptr);
    }
    EXPECT_EQ(log, (Log{"players_hooks", "players_attach", "players_end_turn"}));
    EXPECT_EQ(hooks.deliveries, 1);
    log.clear();
    {
        PlayersAttachment interrupted(context);
    }
    EXPECT_EQ(log, (Log{"players_hooks", "players_attach"}));
    EXPECT_EQ(context.players, nullptr);
    EXPECT_EQ(context.rulesHooks, nullptr);
}

// The two questions differ: scriptPlayed reads the empire's setting, while scriptPlays also needs
// attached players. Without them the empire falls back to the built-in start and the built-in
// plans, despite its setting.
TEST_F(Context, WithoutAFactoryEveryEmpirePlaysBuiltIn) {
    PlayersAttachment attached(context);
    EXPECT_EQ(context.players, nullptr);
    state.empires[1].computer_player.kind = ComputerPlayerKind::Script;
    EXPECT_TRUE(scriptPlayed(state, EmpireId{1}));
    EXPECT_FALSE(context.scriptPlays(EmpireId{1}));
    EXPECT_TRUE(context.wantsBuiltInStart(EmpireId{1}));
    bool builtIn = false;
    context.plan(EmpireId{1}, PlanCall::Politics, context.recordingApplier(EmpireId{1}), [&] { builtIn = true; });
    EXPECT_TRUE(builtIn);
    attached.finish();
}

TEST_F(Context, ScriptPlayersAreAskedBeforeTheBuiltInPlayer) {
    // An external player counts as script-played here just as a script does.
    state.empires[1].computer_player.kind = ComputerPlayerKind::External;
    FakePlayers players(log, nullptr);
    players.builtInStart = false;
    context.players = &players;
    EXPECT_TRUE(context.scriptPlays(EmpireId{1}));
    EXPECT_FALSE(context.scriptPlays(EmpireId{0}));  // human
    EXPECT_FALSE(context.wantsBuiltInStart(EmpireId{1}));
    EXPECT_TRUE(context.wantsBuiltInStart(EmpireId{0}));
    int builtIn = 0;
    // Returning true means the script has made the plan, so the built-in one is skipped. Here that
    // holds for orders and not for politics.
    players.plans = [](TurnContext&, EmpireId, PlanCall call, ApplyFunction const& apply) {
        (void)apply(refusedCommand());
        return call == PlanCall::Orders;
    };
    context.plan(EmpireId{1}, PlanCall::Orders, context.recordingApplier(EmpireId{1}), [&] { ++builtIn; });
    context.plan(EmpireId{1}, PlanCall::Politics, context.recordingApplier(EmpireId{1}), [&] { ++builtIn; });
    EXPECT_EQ(builtIn, 1);
    // Both calls applied their refused command, including the one that then returned false: what a
    // script applies before declining is not undone.
    EXPECT_EQ(context.refusals.size(), 2U);
}

TEST(PlanNames, TextsOfTheCalls) {
    EXPECT_EQ(planCallText(PlanCall::Politics), "politics");
    EXPECT_EQ(planCallText(PlanCall::Orders), "orders");
    EXPECT_EQ(planCallText(PlanCall::Economy), "economy");
    // A value outside the enumeration yields a question mark instead of reading past a table.
    EXPECT_EQ(planCallText(static_cast<PlanCall>(7)), "?");
    EXPECT_EQ(rulesHookName(RulesHook::NewGame), "new_game");
    EXPECT_EQ(rulesHookName(RulesHook::TurnEnd), "turn_end");
    EXPECT_EQ(rulesHookName(static_cast<RulesHook>(20)), "?");
    EXPECT_EQ(endOfTurnStepName(EndOfTurnStep::GroundCombat), "ground_combat");
}

// Going from value to name and back must return the same value. This catches two hooks sharing a
// name, and also a value without one, since its question mark does not parse.
TEST(RulesHookNames, NamesParseExactly) {
    for (int value = 0; value < kRulesHookCount; ++value) {
        auto const hook = static_cast<RulesHook>(value);
        EXPECT_EQ(parseRulesHook(rulesHookName(hook)), hook) << value;
    }
    for (int value = 0; value < kEndOfTurnStepCount; ++value) {
        auto const step = static_cast<EndOfTurnStep>(value);
        EXPECT_EQ(parseEndOfTurnStep(endOfTurnStepName(step)), step) << value;
    }
    EXPECT_EQ(endOfTurnStepName(static_cast<EndOfTurnStep>(kNoEndOfTurnStep)), "?");
    // Parsing neither folds case nor trims blanks nor accepts a prefix.
    for (std::string_view const name : {"Turn_end", "turn_end ", " turn_end", "TURN_END", "turn", "", "?"}) {
        EXPECT_FALSE(parseRulesHook(name)) << name;
    }
    // The view is nine characters long: the eight of the name and a null. A comparison that
    // stopped at the null would accept it.
    EXPECT_FALSE(parseRulesHook(std::string_view("turn_end\0", 9)));
    for (std::string_view const name : {"Research", "research ", "ground combat", "", "?"}) {
        EXPECT_FALSE(parseEndOfTurnStep(name)) << name;
    }
}

TEST(RulesHookNames, EventHooksWaitForDelivery) {
    std::vector<int> events;
    // Covers all values a byte can hold, so those beyond the last hook are shown to be no events.
    // The expected list holds raw numbers, which means renumbering the hooks breaks this test.
    for (int value = 0; value < 256; ++value) {
        if (isEventHook(static_cast<RulesHook>(value))) events.push_back(value);
    }
    EXPECT_EQ(events, (std::vector<int>{6, 9, 12, 13, 14, 15, 16, 17}));
    EXPECT_FALSE(isEventHook(RulesHook::BeforeBattle));
    EXPECT_FALSE(isEventHook(RulesHook::AfterBattle));
    EXPECT_TRUE(isEventHook(RulesHook::VehicleDestroyed));
    EXPECT_FALSE(isEventHook(RulesHook::CheckVictory));
}

TEST(BuiltInPlans, HumansPlanOrdersAlwaysAndTheRestWhenMinistersHaveWork) {
    GameState state = turnState({kHuman, kHuman});
    // With no areas under ministers, politics and economy do not apply for empire 0, yet orders
    // still do. Empire 1 has a single area set, and that is enough for its economy.
    state.empires[0].minister_areas = 0;  // nothing under ministers
    state.empires[1].minister_areas = 1U << 3;
    EXPECT_FALSE(builtInPlanApplies(state, EmpireId{0}, PlanCall::Politics));
    EXPECT_FALSE(builtInPlanApplies(state, EmpireId{0}, PlanCall::Economy));
    EXPECT_TRUE(builtInPlanApplies(state, EmpireId{0}, PlanCall::Orders));
    EXPECT_TRUE(builtInPlanApplies(state, EmpireId{1}, PlanCall::Economy));
    // An unknown plan call is refused even for an empire whose ministers have work.
    EXPECT_FALSE(builtInPlanApplies(state, EmpireId{1}, static_cast<PlanCall>(9)));
    // One vehicle under a minister counts as work by itself, though the empire's areas are still
    // 0.
    state.vehicles[0].minister = 1;
    EXPECT_TRUE(ministersHaveWork(state, EmpireId{0}));
}

TEST(Journal, CopiesTheEntriesFromATurnOn) {
    GameState state;
    state.player_notices.first = {PlayerNotice{.turn = 3, .empire = 0, .call = "orders", .answer = "a"}, PlayerNotice{.turn = 4, .empire = 1, .call = "orders", .answer = "b"},
                                  PlayerNotice{.turn = 5, .empire = 0, .call = "economy", .answer = "c"}};
    // Starts with a stale entry to show that the copy replaces the target's contents instead of
    // appending to them.
    std::vector<PlayerNotice> copied = {PlayerNotice{}};
    copyJournalSince(4, state, copied);
    // The starting turn is included: from 4 on, the entries of turns 4 and 5 remain, in their
    // original order.
    ASSERT_EQ(copied.size(), 2U);
    EXPECT_EQ(copied[0].answer, "b");
    EXPECT_EQ(copied[1].answer, "c");
}

}  // namespace
}  // namespace vastrel::game::testing
