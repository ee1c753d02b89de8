/*
 * Who may see whose score is decided by GameState::showsScoreOf from the display option, the
 * viewer's relation to the target, the end-of-game flags and whether the target lives. The tests
 * write these fields straight into a small state of two empires, so no rules or turn processing
 * take part. The fixture builds that state anew for each test, but the cases within a test share
 * it and must set again whatever they depend on.
 */
#include "game/model/game_state.h"
#include "game/turn/seams.h"

#include <gtest/gtest.h>

namespace vastrel::game {
namespace {

constexpr EmpireId kViewer{0};
constexpr EmpireId kOther{1};

struct ScoreVisibility : ::testing::Test {
    GameState state;

    ScoreVisibility() {
        for (std::int32_t i = 0; i < 2; ++i) {
            Empire empire;
            empire.id = EmpireId{i};
            // Relations are indexed by the other empire's id, so there must be an entry for each
            // of the two empires before relate() writes to entry 1.
            empire.relations.resize(2);
            state.empires.push_back(empire);
        }
    }

    // Sets the viewer's side alone. The other empire's relation stays at its default, so the cases
    // show that the viewer's own entry decides.
    void relate(std::uint8_t contact, Treaty treaty) {
        Relation& relation = state.empires[0].relations[1];
        relation.contact = contact;
        relation.treaty = static_cast<std::uint8_t>(treaty);
    }
};

TEST_F(ScoreVisibility, TheDisplayOptionDecides) {
    struct Case {
        std::int32_t display;
        std::uint8_t contact;
        Treaty treaty;
        bool shown;
    };
    // Display 0 hides the score even from a partner. Display 1 needs both contact and a friendly
    // treaty, from NonAggression up. The other values tried, 7 and -1 among them, show it whatever
    // the relation.
    Case const cases[] = {
        {0, 1, Treaty::Partnership, false},
        {1, 0, Treaty::NonAggression, false},  // a treaty without contact
        {1, 1, Treaty::NonAggression, true},
        {1, 1, Treaty::TradeAlliance, true},
        {1, 1, Treaty::None, false},
        {1, 1, Treaty::NonIntercourse, false},
        {1, 1, Treaty::War, false},
        {2, 0, Treaty::War, true},
        {7, 0, Treaty::War, true},
        {-1, 0, Treaty::None, true},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.display << " " << int(c.contact) << " " << int(c.treaty));
        state.options.score_display = c.display;
        relate(c.contact, c.treaty);
        EXPECT_EQ(state.showsScoreOf(kViewer, kOther), c.shown);
        // One's own score is always there.
        EXPECT_TRUE(state.showsScoreOf(kOther, kOther));
    }
}

TEST_F(ScoreVisibility, AtTheEndEveryLivingScoreShowsAndADeadOneOnlyToItself) {
    // Display 0 with war and no contact would hide the score in normal play, so a true answer
    // below can come from the end flags alone. Each pass sets one flag and clears the other,
    // showing that either is enough.
    state.options.score_display = 0;
    relate(0, Treaty::War);
    for (bool const gameOver : {false, true}) {
        SCOPED_TRACE(gameOver ? "game over" : "last turn");
        state.game_over = gameOver ? 1 : 0;
        state.last_turn = gameOver ? 0 : 1;
        state.empires[1].alive = 1;
        EXPECT_TRUE(state.showsScoreOf(kViewer, kOther));
        EXPECT_TRUE(turnSeams().showsScoreOf(state, kViewer, kOther));  // what empire views ask
        EXPECT_TRUE(state.showsScoreOf(EmpireId::none(), kOther));
        state.empires[1].alive = 0;
        EXPECT_FALSE(state.showsScoreOf(kViewer, kOther));
        EXPECT_TRUE(state.showsScoreOf(kOther, kOther));
    }
}

TEST_F(ScoreVisibility, NoOneSeesAnEmpireThatDoesNotExist) {
    // The most open settings, so that a refusal can come from nothing but the missing target.
    state.options.score_display = 2;
    state.game_over = 1;
    for (std::int32_t const target : {-1, 2, 99}) {
        EXPECT_FALSE(state.showsScoreOf(kViewer, EmpireId{target}));
        EXPECT_FALSE(state.showsScoreOf(EmpireId{target}, EmpireId{target}));
    }
    // Display 1 asks the viewer's own relations: an outsider has none.
    state.game_over = 0;
    state.options.score_display = 1;
    EXPECT_FALSE(state.showsScoreOf(EmpireId::none(), kOther));
}

}  // namespace
}  // namespace vastrel::game
