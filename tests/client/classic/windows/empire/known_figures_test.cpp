// The score table and the History as a viewer is shown them: the same from
// the whole game (a local or hotseat game) and from the copy a host hands
// the player (a network game or a play-by-e-mail turn file), and never an
// empire's hidden figures presented as zeros.
#include "client/classic/windows/empire/history_events.h"
#include "client/classic/windows/empire/known_figures.h"
#include "client/sample_game.h"
#include "game/codec/game_state_codec.h"
#include "game/model/empire.h"
#include "game/model/game_state.h"
#include "game/rules/rules.h"
#include "game/turn/empire_view.h"
#include "game/turn/process_turn.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace vastrel::client::classic {
namespace {

using game::EmpireId;

// Two humans and a computer player three turns into a game.
game::GameState playedGame(bool simultaneous, std::int32_t scoreDisplay) {
    game::GameState state =
        testing::sampleGame({testing::kHuman, testing::kHuman, testing::kComputer}, simultaneous, 5);
    // The score display is set before any turn runs, so whatever the three turns record is
    // recorded under the same setting the checks later read it with.
    state.options.score_display = scoreDisplay;
    game::Rules const& rules = *testing::sharedSampleRules();
    for (int turn = 0; turn < 3; ++turn) {
        // No empire gives orders, so there is nothing a turn could rightly refuse; a refusal here
        // points at the sample game rather than at the figures under test.
        game::TurnResult const result = game::processTurn(rules, state, {}, game::TurnOptions{});
        EXPECT_TRUE(result.refusals.empty());
    }
    return state;
}

// The copy a host sends the viewer, through the bytes it travels as.
game::GameState sentView(game::GameState const& state, EmpireId viewer) {
    // The view is cut down to the viewer first and only then encoded, so the bytes hold what that
    // empire may know. Decoding them again means a field the codec drops shows up as a difference
    // from the whole game.
    game::GameState const view = game::empireView(*testing::sharedSampleRules(), state, viewer.value);
    auto bytes = game::encodeGameState(view);
    EXPECT_TRUE(bytes.ok());
    auto decoded = game::decodeGameState(bytes.value());
    EXPECT_TRUE(decoded.ok());
    return std::move(decoded).value();
}

// Figures and ranks follow the order of state.empires, and an empty optional means unknown.
// History holds one list more than there are empires: the last belongs to no empire.
struct Shown {
    std::vector<std::optional<game::EmpireStats>> figures;
    std::vector<std::optional<std::int32_t>> ranks;
    std::vector<std::vector<HistoryEvent>> history;
};

Shown shownTo(game::GameState const& state, EmpireId viewer) {
    game::Rules const& rules = *testing::sharedSampleRules();
    Shown shown;
    shown.figures = knownFiguresOfAll(rules, state, viewer);
    // Ranks are worked out from the figures just gathered, so the figures have to be filled first.
    shown.ranks = knownRanks(state, shown.figures);
    for (game::Empire const& empire : state.empires) {
        shown.history.push_back(historyEvents(rules, state, viewer, empire.id, state.showsScoreOf(viewer, empire.id)));
    }
    shown.history.push_back(historyEvents(rules, state, viewer, EmpireId::none(), false));
    return shown;
}

TEST(KnownFigures, TheWholeGameAndThePlayersCopyShowTheSame) {
    struct Case {
        bool simultaneous;
        std::int32_t scoreDisplay;
    };
    // Displays 2 and 0 run in both turn modes, display 1 in simultaneous play only. The other
    // tests here rely on 2 revealing the others' figures and on 0 hiding them.
    for (Case const c : {Case{true, 2}, Case{false, 2}, Case{true, 0}, Case{false, 0}, Case{true, 1}}) {
        SCOPED_TRACE(::testing::Message() << "simultaneous " << c.simultaneous << ", score display " << c.scoreDisplay);
        game::GameState const state = playedGame(c.simultaneous, c.scoreDisplay);
        for (EmpireId const viewer : {EmpireId{0}, EmpireId{1}}) {
            Shown const whole = shownTo(state, viewer);
            Shown const copy = shownTo(sentView(state, viewer), viewer);
            // The three parts are compared one by one, so a failure tells which of them differs
            // and the others are still checked.
            EXPECT_EQ(whole.figures, copy.figures) << "viewer " << viewer.value;
            EXPECT_EQ(whole.ranks, copy.ranks) << "viewer " << viewer.value;
            EXPECT_EQ(whole.history, copy.history) << "viewer " << viewer.value;
        }
    }
}

TEST(KnownFigures, OthersAreTheirNewestRecordOrUnknown) {
    game::GameState state = playedGame(true, 2);
    game::Rules const& rules = *testing::sharedSampleRules();
    EmpireId const viewer{0};
    std::optional<game::EmpireStats> const own = knownFigures(rules, state, viewer, viewer);
    ASSERT_TRUE(own);
    EXPECT_EQ(*own, rules.empireStatistics(state, viewer)) << "our own figures are this turn's";

    game::Empire const& self = state.empires[0];
    ASSERT_FALSE(self.others_statistics.empty());
    std::optional<game::EmpireStats> newest;
    // The loop overwrites its find, so the last entry for empire 1 wins: entries are taken to
    // stand oldest first.
    for (game::OtherEmpireStats const& seen : self.others_statistics) {
        if (seen.empire == EmpireId{1}) newest = seen.stats;
    }
    ASSERT_TRUE(newest);
    EXPECT_EQ(knownFigures(rules, state, viewer, EmpireId{1}), newest);
    EXPECT_GT(newest->score, 0) << "a real figure, not a blank";

    // Nothing recorded and nothing told: unknown, and no rank.
    state.empires[0].others_statistics.clear();
    // With both record lists empty, the viewer's own figures are still known, since they are
    // computed from the current state and not read from a record.
    state.empires[0].statistics.clear();
    std::vector<std::optional<game::EmpireStats>> const figures = knownFiguresOfAll(rules, state, viewer);
    EXPECT_TRUE(figures[0]);
    EXPECT_FALSE(figures[1]);
    EXPECT_FALSE(figures[2]);
    // Two living empires have no score now, so even the viewer, whose own score is known, gets no
    // rank.
    for (std::optional<std::int32_t> const& rank : knownRanks(state, figures)) EXPECT_FALSE(rank);
}

TEST(KnownFigures, HiddenFiguresAreNeverZeros) {
    game::GameState const state = playedGame(true, 0);
    game::GameState const copy = sentView(state, EmpireId{0});
    game::Rules const& rules = *testing::sharedSampleRules();
    for (game::GameState const* shown : {&state, &copy}) {
        std::vector<std::optional<game::EmpireStats>> const figures = knownFiguresOfAll(rules, *shown, EmpireId{0});
        EXPECT_TRUE(figures[0]);
        EXPECT_FALSE(figures[1]);
        EXPECT_FALSE(figures[2]);
        std::vector<std::optional<std::int32_t>> const ranks = knownRanks(*shown, figures);
        EXPECT_FALSE(ranks[0]) << "first among one is no rank";
    }
}

TEST(KnownFigures, RanksOnceEveryLivingScoreIsKnown) {
    game::GameState state = testing::sampleGame({testing::kHuman, testing::kHuman, testing::kComputer}, true);
    // Only the score is filled in; the other statistics keep their defaults, as the ranks expected
    // below follow from the scores alone.
    auto figure = [](std::int64_t score) {
        game::EmpireStats stats;
        stats.score = score;
        return std::optional<game::EmpireStats>(stats);
    };
    std::vector<std::optional<game::EmpireStats>> const all{figure(5'000), figure(9'000), figure(9'000)};
    // Equal scores share a rank and use up only one: both 9,000s are first, and 5,000 comes
    // second, not third.
    EXPECT_EQ(knownRanks(state, all), (std::vector<std::optional<std::int32_t>>{2, 1, 1}));
    // While empire 2 lives, its missing score would leave everybody unranked. Once it is dead, the
    // two living scores suffice and give 2 and 1.
    state.empires[2].alive = 0;
    std::vector<std::optional<game::EmpireStats>> const deadUnknown{figure(5'000), figure(9'000), std::nullopt};
    EXPECT_EQ(knownRanks(state, deadUnknown), (std::vector<std::optional<std::int32_t>>{2, 1, std::nullopt}))
        << "a destroyed empire we know nothing of is left out";
}

}  // namespace
}  // namespace vastrel::client::classic
