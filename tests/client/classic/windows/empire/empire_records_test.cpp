// The windows of the game's record on a Dear ImGui context without a
// window: the Comparisons graph's series, scales and ticks, the History
// window's empires, events and decades, and the Victory Conditions
// window's texts, marks and tooltips over the turn engine's standing, on
// the twelve-empire game of the sample data set.
#include "client/classic/windows/empire/comparison_series.h"
#include "client/classic/windows/empire/empire_windows.h"
#include "client/classic/windows/empire/history_events.h"
#include "client/classic/windows/empire/twelve_empires.h"
#include "client/classic/windows/empire/victory_texts.h"
#include "client/classic/windows/ship_ui_frames.h"
#include "game/diplomacy/event_texts.h"
#include "game/model/empire.h"
#include "game/model/game_state.h"
#include "game/score/victory.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::client::classic {
namespace {

using game::EmpireId;
using testing::twelveEmpires;

// The tests check the three windows at two levels: plain functions such as valueScale,
// historyEvents and conditionTexts are called on small hand-made data, and whole windows are drawn
// and then searched for the texts and items they recorded. Most start from the twelve-empire game
// and change just the fields in question. Windows are opened through RecordWindows, whose state_
// has to be set up before open() builds the session and draws. Records made here have a score of
// ten times their turn, so a turn number fixes the expected graph scale.
game::EmpireStats record(std::int32_t turn, std::int32_t planets = 0, std::int32_t ships = 0) {
    game::EmpireStats stats;
    stats.turn = turn;
    stats.score = turn * 10;
    stats.planets = planets;
    stats.ships = ships;
    return stats;
}

// Keeps order and wording but drops turn and system, which the tests check separately where they
// matter.
std::vector<std::string> texts(std::vector<HistoryEvent> const& events) {
    std::vector<std::string> found;
    for (HistoryEvent const& event : events) found.push_back(event.text);
    return found;
}

// Holds the game a test edits, the window drawn over it and whether that window is still open. The
// viewer is empire 0 in each window it opens.
class RecordWindows : public testing::ShipUiFrames {
protected:
    RecordWindows() : state_(twelveEmpires()) {}

    // Can be called again after state_ has changed; it then makes a new session and a new window.
    // An id other than Comparisons or History gives the Victory Conditions window.
    void open(ScreenId id, ScreenArgs args = {}) {
        session = testing::makeSession(state_, EmpireId{0});
        ui.session = session.get();
        window = id == ScreenId::Comparisons ? makeComparisonsScreen(id, args)
                 : id == ScreenId::History   ? makeHistoryScreen(id, args)
                                             : makeVictoryScreen(id, args);
        isOpen = true;
        // Items and tags exist only once something has been drawn, so tests can search for them as
        // soon as this returns.
        frames(3, body());
    }
    Body body() {
        // The window's draw answers whether it stays open; after a false it is not drawn again,
        // though further frames may run.
        return [this] {
            if (isOpen) isOpen = window->draw(ui);
        };
    }
    // Compares the whole text, so a search for "0" is not satisfied by "100".
    [[nodiscard]] static bool tagged(std::string_view text) {
        std::vector<script::UiItem> const& tags = script::recordedTags();
        return std::any_of(tags.begin(), tags.end(), [text](script::UiItem const& each) { return each.text == text; });
    }
    [[nodiscard]] static std::size_t tagCount(std::string_view text) {
        std::vector<script::UiItem> const& tags = script::recordedTags();
        return static_cast<std::size_t>(
            std::count_if(tags.begin(), tags.end(), [text](script::UiItem const& each) { return each.text == text; }));
    }
    game::Empire& empire(int id) { return state_.empires[static_cast<std::size_t>(id)]; }
    game::VictoryConditions& victory() { return state_.options.victory; }
    // Worked out afresh from state_ at each call; a standing kept in a variable does not follow
    // later changes to the game.
    [[nodiscard]] game::VictoryStanding standing() const {
        return game::victoryStanding(*testing::sharedSampleRules(), state_, state_.turn);
    }

    game::GameState state_;
    std::unique_ptr<Screen> window;
    bool isOpen = true;
};

// --- Comparisons ---

TEST(ComparisonScales, StepAndTop) {
    struct Case {
        std::int64_t largest;
        std::int64_t step;
        std::int64_t top;
    };
    // The steps are 1, 2 or 5 times a power of ten, the smallest that reaches the largest value in
    // at most five, and the top is the first multiple at or above it. For 123, five steps of 20
    // reach only 100, so the step is 50 and the top 150. Zero and negative values still get a
    // scale of height 1, which keeps the graph from having no height.
    for (Case const& c : {Case{0, 1, 1}, Case{-5, 1, 1}, Case{5, 1, 5}, Case{6, 2, 6}, Case{123, 50, 150},
                          Case{1000, 200, 1000}, Case{1001, 500, 1500}}) {
        ValueScale const scale = valueScale(c.largest);
        EXPECT_EQ(scale.step, c.step) << c.largest;
        EXPECT_EQ(scale.top, c.top) << c.largest;
    }
    // Going by the cases above, the step would be 2e18 and the top 1e19, which is more than a
    // 64-bit integer can hold. The test therefore asks only that neither figure has wrapped round
    // to something negative or too small.
    ValueScale const huge = valueScale(std::numeric_limits<std::int64_t>::max());
    EXPECT_GT(huge.step, 0);
    EXPECT_GE(huge.top, huge.step);
}

TEST(ComparisonSeries, JoinsAndDots) {
    // Each point is a turn and a value. Turns 3 and 4 follow each other and are joined; turn 5 is
    // missing, so nothing joins 4 to 6. Turn 6 has no line on either side and needs a dot to be
    // seen, while turn 4 already ends a line.
    std::vector<StatisticPoint> const gapped{{3, 1}, {4, 2}, {6, 3}};
    SeriesMarks const marks = seriesMarks(gapped);
    EXPECT_EQ(marks.joinedToNext, (std::vector<bool>{true, false, false}));
    EXPECT_EQ(marks.dot, (std::vector<bool>{false, false, true}));
    std::vector<StatisticPoint> const lone{{5, 1}};
    EXPECT_EQ(seriesMarks(lone).dot, std::vector<bool>{true});
    std::vector<StatisticPoint> const apart{{1, 1}, {3, 1}, {5, 1}};
    EXPECT_EQ(seriesMarks(apart).dot, (std::vector<bool>{true, true, true}));
}

TEST(ComparisonSeries, RetickingMovesAnEmpireToTheEnd) {
    std::vector<EmpireId> ticked{EmpireId{0}, EmpireId{1}, EmpireId{2}};
    // Unticking leaves 1, 2 and ticking again appends, giving 1, 2, 0: the list is in order of
    // ticking, not of empire number.
    setTicked(ticked, EmpireId{0}, false);
    setTicked(ticked, EmpireId{0}, true);
    EXPECT_EQ(ticked, (std::vector<EmpireId>{EmpireId{1}, EmpireId{2}, EmpireId{0}}));
}

TEST(ComparisonSeries, TheViewersRecordBeforeTheEmpiresOwn) {
    game::GameState state = twelveEmpires();
    // Stored with the later turn first, to show that the result comes back sorted by turn.
    state.empires[1].statistics = {record(2), record(1)};
    EXPECT_TRUE(knownStatistics(state, EmpireId{0}, EmpireId{1}).empty()) << "the viewer records nothing yet";
    // One record of the viewer's own is enough to open the other empire's full list, including
    // turn 2, which the viewer has no record for.
    state.empires[0].statistics = {record(1)};
    std::vector<game::EmpireStats> const own = knownStatistics(state, EmpireId{0}, EmpireId{1});
    ASSERT_EQ(own.size(), 2U);
    EXPECT_EQ(own[0].turn, 1);
    state.options.score_display = 0;
    EXPECT_TRUE(knownStatistics(state, EmpireId{0}, EmpireId{1}).empty());

    // Score display is still 0 here, yet these figures are returned: what the viewer recorded
    // about others does not depend on that option. The entries are out of order and mixed between
    // empires to test both the filter and the sorting.
    state.empires[0].others_statistics = {{EmpireId{2}, record(4)}, {EmpireId{1}, record(3)}, {EmpireId{2}, record(2)}};
    std::vector<game::EmpireStats> const seen = knownStatistics(state, EmpireId{0}, EmpireId{2});
    ASSERT_EQ(seen.size(), 2U);
    EXPECT_EQ(seen[0].turn, 2);
    EXPECT_EQ(seen[1].turn, 4);
    EXPECT_EQ(knownStatistics(state, EmpireId{0}, EmpireId{5}).size(), 0U);
    EXPECT_TRUE(knownStatistics(state, EmpireId::none(), EmpireId{2}).empty());
    // Empire 2 has two entries but is listed once, and the list runs by empire number although the
    // first entry is for empire 2.
    EXPECT_EQ(empiresWithStatistics(state, EmpireId{0}), (std::vector<EmpireId>{EmpireId{1}, EmpireId{2}}));
}

TEST_F(RecordWindows, ComparisonsWithoutFiguresSaySo) {
    open(ScreenId::Comparisons);
    EXPECT_TRUE(tagged("No statistics to show."));
}

TEST_F(RecordWindows, ComparisonsOfASingleTurnRunToTheNext) {
    empire(0).statistics = {record(12)};
    empire(0).others_statistics = {{EmpireId{0}, record(12)}};
    open(ScreenId::Comparisons);
    EXPECT_FALSE(tagged("No statistics to show."));
    // With one record the graph would span no turns; it is stretched from 12 to 13. Ticks that
    // land between them round to turn 12 again and must not repeat its label.
    EXPECT_EQ(tagCount(gameDate(12)), 1U) << "the labels falling on the first are skipped";
    EXPECT_EQ(tagCount(gameDate(13)), 1U);
    EXPECT_TRUE(tagged("0"));
    EXPECT_TRUE(tagged("100"));  // a score of 120: step 50, top 150
    EXPECT_TRUE(tagged("150"));
    EXPECT_NE(item("comparisons:Alpha"), nullptr);
}

// --- History ---

TEST(HistoryDecades, TheYearsOfATurn) {
    // A turn is a tenth of a year, so a heading covers a hundred turns from 2400 on: turn 205 lies
    // in the third hundred, hence 2420.
    EXPECT_EQ(decadeHeading(0), "2400 - 2410");
    EXPECT_EQ(decadeHeading(99), "2400 - 2410");
    EXPECT_EQ(decadeHeading(100), "2410 - 2420");
    EXPECT_EQ(decadeHeading(205), "2420 - 2430");
}

TEST(HistoryStatistics, GainsAndLossesBetweenRecords) {
    // A single record has nothing before it to be compared with, so it yields no event.
    std::vector<game::EmpireStats> const one{record(3, 4, 9)};
    EXPECT_TRUE(statisticsEvents(one).empty());
    game::EmpireStats later = record(5, 3, 7);
    later.systems = 2;
    later.tech_levels = 1;
    later.bases = 0;
    game::EmpireStats first = record(3, 4, 9);
    first.systems = 1;
    first.bases = 2;
    std::vector<game::EmpireStats> const two{first, later};
    // Differences are taken field by field: planets 4 to 3, systems 1 to 2, technology 0 to 1,
    // ships 9 to 7 and bases 2 to 0. The expected list also fixes the order of these kinds within
    // one turn.
    std::vector<HistoryEvent> const events = statisticsEvents(two);
    EXPECT_EQ(texts(events), (std::vector<std::string>{"Lost 1 planet (now 3)", "Spread to 1 new system (now 2)",
                                                        "Learned 1 tech level (now 1)", "Lost 2 ships (now 7)",
                                                        "Lost 2 bases (now 0)"}));
    for (HistoryEvent const& event : events) {
        // A change is dated by the later record, even though turn 4 between the two has none.
        EXPECT_EQ(event.turn, 5);
        EXPECT_FALSE(event.system);
    }
    // Ships rise from 1 to 5 here without an event; a gain in ships is passed over, whereas the
    // loss above was reported.
    std::vector<game::EmpireStats> const rising{record(1, 3, 1), record(2, 4, 5)};
    EXPECT_EQ(texts(statisticsEvents(rising)), std::vector<std::string>{"Gained 1 planet (now 4)"});
}

TEST(HistoryEventsOf, AHiddenScoreShowsTheFoundingAndOwnEntriesOnly) {
    game::GameState state = twelveEmpires();
    state.turn = 6;
    state.options.score_display = 0;
    state.empires[1].statistics = {record(1, 1), record(2, 3)};
    // One entry for the empire asked about, one for no empire and one for a third, so each call
    // below can pick out its own.
    state.empires[0].history = {{4, EmpireId{1}, "Met the Bravo", game::Location{game::SystemId{2}, {}}},
                                {0, EmpireId::none(), "Quadrant charted", std::nullopt},
                                {3, EmpireId{2}, "Met the Charlie", std::nullopt}};
    auto const& rules = *testing::sharedSampleRules();
    std::string const founding = "The " + game::empireTitle(state.empires[1]) + " is founded";
    std::vector<HistoryEvent> const hidden = historyEvents(rules, state, EmpireId{0}, EmpireId{1}, false);
    EXPECT_EQ(texts(hidden), (std::vector<std::string>{founding, "Met the Bravo"}));
    // The entry's place is carried over into the event, unlike events drawn from statistics.
    ASSERT_TRUE(hidden[1].system);
    EXPECT_EQ(hidden[1].system->value, 2);

    // Only the last argument differs from the call before, and score display is still 0, so it is
    // this flag that lets the statistics in: planets 1 to 3 between turns 1 and 2.
    std::vector<HistoryEvent> const shown = historyEvents(rules, state, EmpireId{0}, EmpireId{1}, true);
    ASSERT_GE(shown.size(), 3U);
    EXPECT_EQ(shown[0].text, founding);
    EXPECT_EQ(shown[1].text, "Gained 2 planets (now 3)");
    EXPECT_EQ(shown[1].turn, 2);

    // Asking for no empire gives the entries that name none, without a founding line.
    EXPECT_EQ(texts(historyEvents(rules, state, EmpireId{0}, EmpireId::none(), false)),
              std::vector<std::string>{"Quadrant charted"});
    // Numbers beyond the twelve empires, and a viewer that is no empire, give an empty list.
    EXPECT_TRUE(historyEvents(rules, state, EmpireId{0}, EmpireId{40}, true).empty());
    EXPECT_TRUE(historyEvents(rules, state, EmpireId::none(), EmpireId{1}, true).empty());
}

TEST(HistoryEmpireList, TheViewerContactsAndEveryEmpireItsHistoryNames) {
    game::GameState state = twelveEmpires();
    // Contacts are wiped in the whole game so that the one set below is the only one that can add
    // an empire.
    for (game::Empire& each : state.empires) {
        for (game::Relation& relation : each.relations) relation.contact = 0;
    }
    state.empires[0].relations[3].contact = 1;
    // An empire that is dead and out of contact still belongs in the list as long as the viewer's
    // history names it. Number 60 is named too but does not exist in this game, so it is dropped.
    state.empires[7].alive = 0;
    state.empires[0].history = {{2, EmpireId{7}, "Destroyed the Hotel", std::nullopt},
                                {2, EmpireId{60}, "A damaged entry", std::nullopt}};
    EXPECT_EQ(historyEmpires(state, EmpireId{0}), (std::vector<EmpireId>{EmpireId{0}, EmpireId{3}, EmpireId{7}}));
    EXPECT_TRUE(historyEmpires(state, EmpireId::none()).empty());
}

TEST_F(RecordWindows, HistoryOfAnEmpireNeverMetOpensOnOurEmpire) {
    for (game::Relation& relation : empire(0).relations) relation.contact = 0;
    ScreenArgs args;
    // The window is asked for empire 5, which the viewer has no contact with; it must open on the
    // viewer's own empire and leave the other's name off the list.
    args.empire = 5;
    open(ScreenId::History, args);
    script::UiItem const* const ours = item("Our Empire");
    ASSERT_NE(ours, nullptr);
    EXPECT_EQ(item("Foxtrot"), nullptr);
    EXPECT_NE(item("history:The " + game::empireTitle(empire(0)) + " is founded"), nullptr);
    EXPECT_TRUE(tagged("2400 - 2410"));

    click("Other Events", body());
    frames(2, body());
    EXPECT_TRUE(tagged("Nothing recorded yet."));
}

// --- Victory Conditions ---

TEST(VictoryNotes, NoneSetUnlessSomethingEndsTheGame) {
    game::VictoryConditions victory;
    EXPECT_EQ(victoryNote(victory), "None set: nothing ends the game automatically.");
    // The delay only holds victory back and ends nothing by itself, so on its own it leaves the
    // note as it was.
    victory.delay = true;
    EXPECT_EQ(victoryNote(victory), "None set: nothing ends the game automatically.");
    victory.peace = true;
    EXPECT_EQ(victoryNote(victory), "Checked at the end of every turn; the first condition met ends the game.");
}

TEST_F(RecordWindows, NoVictoryBeforeCountsDownThenPasses) {
    victory().delay = true;
    victory().delay_turns = 50;
    state_.turn = 20;
    // Turn 20 of 50 leaves 30 turns, which at ten turns a year read as 3.0 years.
    EXPECT_EQ(conditionTexts(state_, VictoryCondition::NoVictoryBefore).game, "3.0 years left");
    EXPECT_EQ(conditionTexts(state_, VictoryCondition::NoVictoryBefore).condition, "No victory before 5.0 years");
    EXPECT_FALSE(meetsVictoryCondition(state_, standing(), VictoryCondition::NoVictoryBefore, EmpireId{0}));
    // The condition passes on the very turn named, not the one after.
    state_.turn = 50;
    EXPECT_EQ(conditionTexts(state_, VictoryCondition::NoVictoryBefore).game, "Passed");
    open(ScreenId::VictoryConditions);
    EXPECT_TRUE(tagged("None set: nothing ends the game automatically."));
    EXPECT_TRUE(tagged("Passed"));
    // A page holds ten empire columns, so the marks of the last two of the twelve empires are not
    // on the first page. Row 5 is the delay, marked for each empire shown because it depends on
    // the turn alone.
    for (int id = 0; id < 10; ++id) {
        EXPECT_TRUE(tagged("victory:X:5:" + std::to_string(id))) << id;
    }
    EXPECT_TRUE(tagged("Score")) << "a switched-off row shows its name";
}

TEST_F(RecordWindows, YearsReadInYearsAndTenths) {
    victory().years = true;
    victory().years_turns = 25;
    state_.turn = 7;
    ConditionTexts const years = conditionTexts(state_, VictoryCondition::Years);
    EXPECT_EQ(years.condition, "After 2.5 years");
    EXPECT_EQ(years.game, "0.7 of 2.5 years");
    EXPECT_FALSE(meetsVictoryCondition(state_, standing(), VictoryCondition::Years, EmpireId{0}));
    // Reaching turn 25 is enough, and empire 3 is asked about because this condition looks at the
    // game's turn rather than at an empire's results.
    state_.turn = 25;
    EXPECT_TRUE(meetsVictoryCondition(state_, standing(), VictoryCondition::Years, EmpireId{3}));
    // A condition that is switched off counts as unmet even when its figure has been reached.
    victory().years = false;
    EXPECT_FALSE(meetsVictoryCondition(state_, standing(), VictoryCondition::Years, EmpireId{3}));
}

TEST_F(RecordWindows, TooltipsTellOnlyWhatTheViewerMayKnow) {
    victory().percent_of_second = true;
    victory().tech_percent = true;
    victory().score = true;
    victory().score_value = 0;
    // With no other empire alive there is no next best score to divide by, so the percentage
    // stands at 999. The score target of 0 above is the matching case for the other tooltip, which
    // reads 0%.
    for (int id = 1; id < 12; ++id) empire(id).alive = 0;
    game::VictoryStanding alone = standing();
    ASSERT_GT(alone.empires[0].score, 0);
    EXPECT_EQ(conditionTooltip(state_, alone, VictoryCondition::PercentOfSecond, EmpireId{0}, EmpireId{0}),
              "999% of the next best score");
    EXPECT_EQ(conditionTooltip(state_, alone, VictoryCondition::Score, EmpireId{0}, EmpireId{0}), "0% of the score");
    EXPECT_TRUE(conditionTooltip(state_, alone, VictoryCondition::Years, EmpireId{0}, EmpireId{0}).empty());

    for (int id = 1; id < 12; ++id) empire(id).alive = 1;
    // Taken again because the first standing was worked out while the other empires were dead.
    game::VictoryStanding const all = standing();
    EXPECT_TRUE(conditionTooltip(state_, all, VictoryCondition::Technology, EmpireId{0}, EmpireId{1}).empty())
        << "Non-Aggression tells nothing of the other's technology";
    EXPECT_FALSE(conditionTooltip(state_, all, VictoryCondition::Technology, EmpireId{0}, EmpireId{0}).empty());
    // The same standing now gives a text, so the treaty is looked up when the tooltip is made and
    // not stored in the standing.
    empire(0).relations[1].treaty = static_cast<std::uint8_t>(game::Treaty::Partnership);
    EXPECT_FALSE(conditionTooltip(state_, all, VictoryCondition::Technology, EmpireId{0}, EmpireId{1}).empty());
    // Partnership is still in force, but it does not open up the other's score once score display
    // is off.
    state_.options.score_display = 0;
    EXPECT_TRUE(conditionTooltip(state_, all, VictoryCondition::Score, EmpireId{0}, EmpireId{1}).empty());
    EXPECT_TRUE(victoryColumnVisible(state_, EmpireId{0}, EmpireId{1})) << "met at Non-Aggression";
    // War hides the other empire's column, whereas the viewer's own stays visible even when that
    // empire is dead, as checked below.
    empire(0).relations[2].treaty = static_cast<std::uint8_t>(game::Treaty::War);
    EXPECT_FALSE(victoryColumnVisible(state_, EmpireId{0}, EmpireId{2}));
    empire(0).alive = 0;
    EXPECT_TRUE(victoryColumnVisible(state_, EmpireId{0}, EmpireId{0}));
    EXPECT_FALSE(victoryColumnVisible(state_, EmpireId{0}, EmpireId{40}));
}

TEST_F(RecordWindows, BestScoreOnlyOnceTheGameIsEnding) {
    victory().score = true;
    // A winner alone does not end the game: the best score stays hidden and the usual note is
    // shown until last_turn is set.
    state_.winner = EmpireId{2};
    open(ScreenId::VictoryConditions);
    EXPECT_FALSE(tagged("Best score:"));
    EXPECT_TRUE(tagged("Checked at the end of every turn; the first condition met ends the game."));

    state_.last_turn = 1;
    open(ScreenId::VictoryConditions);
    EXPECT_TRUE(tagged("A condition is met: the game is complete. The Scores window shows the ranking."));
    EXPECT_TRUE(tagged("Best score:"));
    // Once the game is over the line speaks of a final ranking, so this flag takes precedence over
    // last_turn, which is still set.
    state_.game_over = 1;
    EXPECT_EQ(endOfGameLine(state_), "The game is over; the Scores window shows the final ranking.");
}

}  // namespace
}  // namespace vastrel::client::classic
