/*
 * Drives the treaty calls of a TurnContext on a small hand-built state and checks what each leaves
 * in relations, turn logs, histories, mood events and rules hooks. The tests layer the calls:
 * setTreaty writes the relations and reports, changeTreaty also raises mood events, enactTreaty
 * also ends a new subject's other treaties, and declareWar adds its own log entries. A treaty is
 * stored once on each side, so most tests look at both relations. Tests that first set up a treaty
 * clear the reports before the call under test, so that only its own entries are counted.
 */
#include "../rules/rules_fixture.h"

#include "game/turn/turn_context.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vastrel::game {
namespace {

// Three empires without rules hooks on turn 20: Kell Dominion, Voss Union,
// Tarn (no empire type).
class TreatyChanges : public ::testing::Test {
protected:
    // Members are built in this order, and context is given both rules and state, so it has to
    // stay below them.
    std::shared_ptr<Rules const> rules = testing::makeRules(testing::sampleRuleset());
    GameState state;
    TurnContext context{*rules, state};

    TreatyChanges() {
        state.turn = 20;
        char const* const names[] = {"Kell", "Voss", "Tarn"};
        char const* const types[] = {"Dominion", "Union", ""};
        // Ids equal indexes here, which relation(), log() and history() rely on. Each empire gets
        // a relation slot for all three ids, its own included.
        state.empires.resize(3);
        for (std::size_t i = 0; i < 3; ++i) {
            state.empires[i].id = EmpireId{static_cast<std::int32_t>(i)};
            state.empires[i].name = names[i];
            // Tarn's empty type checks the naming: reports must say "the Tarn" with no stray space
            // where a type would follow.
            state.empires[i].empire_type = types[i];
            state.empires[i].relations.resize(3);
        }
    }

    // The relation as the first empire holds it; relation(0, 1) and relation(1, 0) are separate
    // records that a treaty change has to keep in step.
    Relation& relation(int from, int to) {
        return state.empires[static_cast<std::size_t>(from)].relations[static_cast<std::size_t>(to)];
    }
    std::vector<LogEntry> const& log(int empire) { return state.empires[static_cast<std::size_t>(empire)].turn_log; }
    std::vector<HistoryEntry> const& history(int empire) {
        return state.empires[static_cast<std::size_t>(empire)].history;
    }
    // Empties what was reported but leaves the relations alone, so a treaty set up earlier stays
    // in force while its entries no longer count.
    void clearReports() {
        for (Empire& e : state.empires) {
            e.turn_log.clear();
            e.history.clear();
        }
        context.happinessEvents.clear();
    }
};

constexpr EmpireId kKell{0};
constexpr EmpireId kVoss{1};
constexpr EmpireId kTarn{2};

TEST_F(TreatyChanges, AnAnnouncedChangeWritesBothSidesReportsAndHistories) {
    // The bool says whether the first empire is the dominant one, and the result says whether
    // anything changed. With true, Kell gets dominant 1 and Voss 0, and each side's text is worded
    // from its own place.
    EXPECT_TRUE(context.setTreaty(kKell, kVoss, Treaty::Subjugation, true, TreatyReport::Announce));
    EXPECT_EQ(relation(0, 1).treaty, static_cast<std::uint8_t>(Treaty::Subjugation));
    EXPECT_EQ(relation(1, 0).treaty, static_cast<std::uint8_t>(Treaty::Subjugation));
    EXPECT_EQ(relation(0, 1).dominant, 1);
    EXPECT_EQ(relation(1, 0).dominant, 0);
    EXPECT_EQ(relation(1, 0).treaty_turn, 20);
    ASSERT_EQ(log(0).size(), 1u);
    EXPECT_EQ(log(0)[0].title, "New Treaty");
    EXPECT_EQ(log(0)[0].text, "Our treaty with the Voss Union is now Subjugation. We are the dominant partner.");
    EXPECT_EQ(log(0)[0].go_to, kGoToEmpires);
    ASSERT_EQ(log(1).size(), 1u);
    EXPECT_EQ(log(1)[0].text, "Our treaty with the Kell Dominion is now Subjugation. We are the subordinate partner.");
    ASSERT_EQ(history(0).size(), 1u);
    EXPECT_EQ(history(0)[0].text, "Subjugation with the Voss Union (we are the master)");
    EXPECT_EQ(history(1)[0].text, "Subjugation with the Kell Dominion (we are the subject)");
    EXPECT_EQ(history(1)[0].other_empire, kKell);
    // setTreaty leaves the mood alone; the two events come from changeTreaty, as a later test
    // shows.
    EXPECT_TRUE(context.happinessEvents.empty());
}

TEST_F(TreatyChanges, AnUnchangedTreatyWritesNothing) {
    context.changeTreaty(kKell, kVoss, Treaty::Partnership, false, TreatyReport::Announce);
    clearReports();
    // The dominant flag differs from the first call's, yet a Partnership has no master, so this is
    // still no change. The next call swaps the two empires, which makes no difference either.
    EXPECT_FALSE(context.setTreaty(kKell, kVoss, Treaty::Partnership, true, TreatyReport::Announce));
    context.changeTreaty(kVoss, kKell, Treaty::Partnership, false, TreatyReport::Enacted);
    EXPECT_TRUE(log(0).empty());
    EXPECT_TRUE(history(1).empty());
    EXPECT_TRUE(context.happinessEvents.empty());
    // Invalid pairs and values change nothing either.
    EXPECT_FALSE(context.setTreaty(kKell, kKell, Treaty::War, false, TreatyReport::Announce));
    // Id 3 is one past the last of the three empires, and must be refused before it is used as an
    // index.
    EXPECT_FALSE(context.setTreaty(kKell, EmpireId{3}, Treaty::War, false, TreatyReport::Announce));
    EXPECT_FALSE(context.setTreaty(kKell, kVoss, static_cast<Treaty>(10), false, TreatyReport::Announce));
}

TEST_F(TreatyChanges, SwappingMasterAndSubjectCountsAsAChange) {
    context.setTreaty(kKell, kVoss, Treaty::Subjugation, true, TreatyReport::Silent);
    // Set by hand to a nonzero value, so that the 0 expected below proves a reset.
    relation(0, 1).trade_turns = 4;
    relation(1, 0).trade_turns = 4;
    clearReports();
    // Only the flag turns from true to false while the treaty value stays Subjugation; that alone
    // must reset the trade turns and write both reports.
    EXPECT_TRUE(context.setTreaty(kKell, kVoss, Treaty::Subjugation, false, TreatyReport::Announce));
    EXPECT_EQ(relation(1, 0).dominant, 1);
    EXPECT_EQ(relation(0, 1).dominant, 0);
    EXPECT_EQ(relation(0, 1).trade_turns, 0);
    EXPECT_EQ(log(0).size(), 1u);
    EXPECT_EQ(history(1).size(), 1u);
}

TEST_F(TreatyChanges, TradeTurnsSurviveOnlyMovesAmongTheTradeTreaties) {
    struct Case {
        Treaty from;
        Treaty to;
        std::int32_t kept;
    };
    // The cases share one pair of empires and run in order, so each begins from the treaty the
    // last one left. Trade Alliance to Partnership keeps the 6 turns; leaving the trade treaties,
    // entering them from Non-Aggression, or going from Military Alliance to War gives 0.
    for (Case const c : {Case{Treaty::TradeAlliance, Treaty::Partnership, 6},
                         Case{Treaty::Partnership, Treaty::NonAggression, 0},
                         Case{Treaty::NonAggression, Treaty::TradeAlliance, 0},
                         Case{Treaty::MilitaryAlliance, Treaty::War, 0}}) {
        context.setTreaty(kKell, kVoss, c.from, false, TreatyReport::Silent);
        // Written after the starting treaty is set, because that first call may itself clear the
        // counters.
        relation(0, 1).trade_turns = 6;
        relation(1, 0).trade_turns = 6;
        context.setTreaty(kKell, kVoss, c.to, false, TreatyReport::Silent);
        EXPECT_EQ(relation(0, 1).trade_turns, c.kept) << static_cast<int>(c.to);
        EXPECT_EQ(relation(1, 0).trade_turns, c.kept) << static_cast<int>(c.to);
    }
    // The last case ended in War, which stamps the current turn, 20, on both sides.
    EXPECT_EQ(relation(0, 1).last_war_turn, 20);
    EXPECT_EQ(relation(1, 0).last_war_turn, 20);
}

TEST_F(TreatyChanges, SilentChangesStillReachTheHistories) {
    // The order matters to the wording: None after War is recorded as "Peace", while None after
    // Non-Aggression is recorded as a treaty that ended.
    context.setTreaty(kKell, kVoss, Treaty::War, false, TreatyReport::Silent);
    context.setTreaty(kKell, kVoss, Treaty::None, false, TreatyReport::Silent);
    context.setTreaty(kKell, kVoss, Treaty::NonAggression, false, TreatyReport::Silent);
    context.setTreaty(kKell, kVoss, Treaty::None, false, TreatyReport::Silent);
    EXPECT_TRUE(log(0).empty());
    ASSERT_EQ(history(0).size(), 4u);
    EXPECT_EQ(history(0)[0].text, "War with the Voss Union");
    EXPECT_EQ(history(0)[1].text, "Peace with the Voss Union");
    EXPECT_EQ(history(1)[1].text, "Peace with the Kell Dominion");
    EXPECT_EQ(history(0)[2].text, "Non-Aggression with the Voss Union");
    EXPECT_EQ(history(0)[3].text, "Treaty with the Voss Union ended");
}

TEST_F(TreatyChanges, ChangeRaisesOneMoodEventPerSide) {
    // With false Kell is the lesser side, so its trigger ends in "(Sub)" and the one for Voss in
    // "(Dom)". The first empire's event comes first.
    context.changeTreaty(kKell, kVoss, Treaty::Protectorate, false, TreatyReport::Enacted);
    ASSERT_EQ(context.happinessEvents.size(), 2u);
    EXPECT_EQ(context.happinessEvents[0],
              (HappinessEvent{kKell, "New Treaty Protectorate (Sub)", SystemId::none(), ObjectId::none(), 1}));
    EXPECT_EQ(context.happinessEvents[1].empire, kVoss);
    EXPECT_EQ(context.happinessEvents[1].trigger, "New Treaty Protectorate (Dom)");
    EXPECT_EQ(log(0)[0].title, "Treaty Enacted");
    // The entry must match in title, in the other empire's name and in the full form of its text.
    // The copies below each spoil one part: one text stops before the treaty's name, the other has
    // the title of an announced change.
    EXPECT_TRUE(state.isTreatyEnactedEntry(log(0)[0], kVoss));
    EXPECT_FALSE(state.isTreatyEnactedEntry(log(0)[0], kTarn));
    LogEntry shorter = log(0)[0];
    shorter.text = "Our treaty with the Voss Union is now";
    EXPECT_FALSE(state.isTreatyEnactedEntry(shorter, kVoss));
    LogEntry otherTitle = log(0)[0];
    otherTitle.title = "New Treaty";
    EXPECT_FALSE(state.isTreatyEnactedEntry(otherTitle, kVoss));
}

TEST_F(TreatyChanges, ANewSubjectBreaksItsOtherTreatiesInForce) {
    // Both future partners get a treaty with Tarn, so the test can tell the subject's treaties,
    // which end, from the master's, which stay.
    context.setTreaty(kVoss, kTarn, Treaty::TradeAlliance, false, TreatyReport::Silent);
    context.setTreaty(kKell, kTarn, Treaty::Partnership, false, TreatyReport::Silent);
    clearReports();
    context.enactTreaty(kKell, kVoss, Treaty::Subjugation, true, TreatyReport::Silent);
    EXPECT_EQ(relation(1, 2).treaty, static_cast<std::uint8_t>(Treaty::None));
    EXPECT_EQ(relation(2, 1).treaty, static_cast<std::uint8_t>(Treaty::None));
    EXPECT_EQ(relation(0, 2).treaty, static_cast<std::uint8_t>(Treaty::Partnership));  // the master keeps its own
    // Tarn is told although the call was Silent: first of the treaty's change to None, then of the
    // reason for it.
    ASSERT_EQ(log(2).size(), 2u);
    EXPECT_EQ(log(2)[0].title, "New Treaty");
    EXPECT_EQ(log(2)[1].title, "Treaty Broken");
    EXPECT_EQ(log(2)[1].text, "The Voss Union ended its treaty with us on becoming a subject of the Kell Dominion.");
    EXPECT_EQ(context.happinessEvents.size(), 2u);  // only the Subjugation's own

    // War below None is not a treaty in force; a Protectorate breaks nothing.
    context.setTreaty(kVoss, kTarn, Treaty::War, false, TreatyReport::Silent);
    context.enactTreaty(kKell, kVoss, Treaty::Subjugation, true, TreatyReport::Silent);
    EXPECT_EQ(relation(1, 2).treaty, static_cast<std::uint8_t>(Treaty::War));
    context.setTreaty(kVoss, kTarn, Treaty::TradeAlliance, false, TreatyReport::Silent);
    // Voss is again the lesser side, but only Subjugation costs it its Trade Alliance with Tarn.
    context.enactTreaty(kKell, kVoss, Treaty::Protectorate, true, TreatyReport::Silent);
    EXPECT_EQ(relation(1, 2).treaty, static_cast<std::uint8_t>(Treaty::TradeAlliance));
}

TEST_F(TreatyChanges, WarIsDeclaredOnceAndOnlyBetweenLivingEmpires) {
    context.declareWar(kKell, kTarn, true);
    EXPECT_EQ(relation(2, 0).treaty, static_cast<std::uint8_t>(Treaty::War));
    // The change of treaty is logged before the declaration, so index 1 holds the declaration on
    // both sides.
    ASSERT_EQ(log(2).size(), 2u);
    EXPECT_EQ(log(2)[0].text, "Our treaty with the Kell Dominion is now War.");
    EXPECT_EQ(log(2)[1].title, "War Declared");
    EXPECT_EQ(log(2)[1].text, "The Kell Dominion has declared war on us.");
    EXPECT_EQ(log(0)[1].text, "We are now at war with the Tarn.");
    EXPECT_TRUE(context.happinessEvents.empty());
    clearReports();
    // They are at war already, so a repeat must not log a second declaration.
    context.declareWar(kKell, kTarn, true);
    EXPECT_TRUE(log(2).empty());
    // Voss is marked dead before the call, and the relation must not turn to War.
    state.empires[1].alive = 0;
    context.declareWar(kKell, kVoss, false);
    EXPECT_NE(relation(0, 1).treaty, static_cast<std::uint8_t>(Treaty::War));
}

// Rules hooks that handle only "treaty_changed" and keep what each run was
// given.
class TreatyHookRecorder : public RulesHooks {
public:
    // Copies, since the reference passed to run need not outlive the call.
    std::vector<RulesHookArgs> runs;

    bool handles(RulesHook hook, RulesHookArgs const&) override { return hook == RulesHook::TreatyChanged; }
    void run(TurnContext&, RulesHook hook, RulesHookArgs const& args) override {
        // handles accepts no other hook, so a run for another one means the caller did not ask
        // first.
        EXPECT_EQ(hook, RulesHook::TreatyChanged);
        runs.push_back(args);
    }
    void deliverRaisedEvents(TurnContext&) override {}
    void raiseEvents(TurnContext&, EventSeed const&) override {}
};

TEST_F(TreatyChanges, TheTreatyChangedHookRunsOnlyWhenTheTreatyValueChanges) {
    TreatyHookRecorder hooks;
    // The context points at a local object, so it must not run hooks once this test body has
    // ended.
    context.rulesHooks = &hooks;
    context.setTreaty(kKell, kVoss, Treaty::TradeAlliance, false, TreatyReport::Silent);
    // Kell becomes the subject but has no treaty with Tarn to end, so this makes one run and not
    // two.
    context.enactTreaty(kVoss, kKell, Treaty::Subjugation, true, TreatyReport::Announce);
    context.setTreaty(kVoss, kKell, Treaty::Subjugation, false, TreatyReport::Announce);  // masters swap
    context.setTreaty(kVoss, kKell, Treaty::Subjugation, false, TreatyReport::Announce);  // unchanged
    context.declareWar(kTarn, kVoss, false);

    RulesHookArgs expected;
    expected.empire = kKell;
    expected.other_empire = kVoss;
    expected.treaty = static_cast<std::uint8_t>(Treaty::TradeAlliance);
    expected.old_treaty = static_cast<std::uint8_t>(Treaty::None);
    // Five calls give three runs. The swap of masters and the repeat both leave the value at
    // Subjugation, and a change runs the hook once for the pair, not once per side.
    ASSERT_EQ(hooks.runs.size(), 3u);
    EXPECT_EQ(hooks.runs[0], expected);  // every other field stays unset
    // The arguments follow the order of the call: the empire named first is empire, the second is
    // other_empire.
    expected.empire = kVoss;
    expected.other_empire = kKell;
    expected.treaty = static_cast<std::uint8_t>(Treaty::Subjugation);
    expected.old_treaty = static_cast<std::uint8_t>(Treaty::TradeAlliance);
    EXPECT_EQ(hooks.runs[1], expected);
    expected.empire = kTarn;
    expected.other_empire = kVoss;
    expected.treaty = static_cast<std::uint8_t>(Treaty::War);
    expected.old_treaty = static_cast<std::uint8_t>(Treaty::None);
    EXPECT_EQ(hooks.runs[2], expected);
}

}  // namespace
}  // namespace vastrel::game
