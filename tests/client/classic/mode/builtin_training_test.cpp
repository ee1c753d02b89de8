// The built-in training games started in the classic mode without a window,
// on the sample data set: each game starts with every computer empire it
// asks for, shows its briefing at once and has every objective still to do
// at its first turn; the fail rule of the fortress holds once the home
// system is lost, and not before.

#include "client/classic/mode/classic_mode_object.h"
#include "game/model/empire.h"
#include "learn/action_log.h"
#include "learn/condition_eval.h"
#include "learn/ui_facts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

namespace vastrel::client {
namespace {

namespace fs = std::filesystem;
using learn::LessonKind;

fs::path const kBuiltIn = fs::path(VASTREL_TEST_DATA) / ".." / ".." / "assets" / "learn";

std::unique_ptr<ClassicMode> builtInLessonMode() {
    ClassicOptions options;
    options.classicDir = (fs::path(VASTREL_TEST_DATA) / "classic").string();
    options.seed = 7;
    options.seedGiven = true;
    options.learnDir = kBuiltIn.string();
    std::string error;
    std::int32_t exitCode = -1;
    std::unique_ptr<Mode> made = startClassicMode(ModeContext{}, options, error, exitCode);
    EXPECT_NE(made, nullptr) << error;
    return std::unique_ptr<ClassicMode>(static_cast<ClassicMode*>(made.release()));
}

// A condition judged on the session's game as a lesson judges it at its
// start: no interface facts, a fresh log and a mark taken now.
bool holdsNow(learn::Condition const& condition, classic::ClassicSession const& session) {
    learn::ActionLog log;
    log.update(session.state, session.empire);
    learn::Mark const mark = learn::takeMark(*session.rules, session.state, session.empire, log, 0, 0);
    learn::UiFacts const facts;
    return condition.holds(learn::ConditionContext{*session.rules, session.state, session.empire, facts, log, mark});
}

class BuiltInTraining : public ::testing::Test {
protected:
    void SetUp() override {
        mode = builtInLessonMode();
        ASSERT_NE(mode, nullptr);
        ASSERT_TRUE(mode->learning->library.problems.empty()) << mode->learning->library.problems.front().text();
    }

    std::unique_ptr<ClassicMode> mode;
};

TEST_F(BuiltInTraining, EachGameStartsWithItsBriefingAndEveryObjectiveToDo) {
    std::vector<learn::Lesson> const games = mode->learning->library.trainingGames;
    ASSERT_EQ(games.size(), 5u);
    for (learn::Lesson const& game : games) {
        SCOPED_TRACE(game.id);
        ASSERT_EQ(mode->startLesson(LessonKind::Training, game.id, false), std::nullopt);
        classic::ClassicSession const& session = *mode->session();
        ASSERT_EQ(session.state.turn, 0u);
        // The data set has a race for each: objectives that count empires met
        // or treaties would otherwise be out of reach.
        EXPECT_EQ(std::count_if(session.state.empires.begin(), session.state.empires.end(),
                                [](game::Empire const& empire) { return empire.kind == game::kEmpireComputer; }),
                  game.setup.computerPlayers);
        EXPECT_FALSE(game.objectives.empty());
        for (learn::Objective const& objective : game.objectives) {
            EXPECT_FALSE(holdsNow(objective.when, session)) << objective.text << " is met at the start";
        }
        ASSERT_TRUE(game.failure.has_value()) << "every built-in training game can be lost";
        EXPECT_FALSE(holdsNow(game.failure->when, session)) << "lost at the start";

        // The runner agrees: the briefing is on show, nothing is met or
        // missed and the game goes on.
        classic::LessonRunner* runner = mode->lessonRunner();
        ASSERT_NE(runner, nullptr);
        (void)runner->update(learn::UiFacts{});
        learn::LessonProgress const& progress = runner->progress();
        EXPECT_EQ(progress.outcome, learn::LessonOutcome::None) << progress.outcomeText;
        for (std::size_t i = 0; i < game.objectives.size(); ++i) {
            EXPECT_EQ(progress.objectiveMet[i], 0) << game.objectives[i].text;
            EXPECT_EQ(progress.objectiveMissed[i], 0) << game.objectives[i].text;
        }
        ASSERT_TRUE(progress.currentPage.has_value());
        learn::LessonPage const& shown = game.pages[*progress.currentPage];
        EXPECT_EQ(shown.series, "briefing");
        EXPECT_EQ(shown.turn, 0);
        EXPECT_GE(progress.seriesPages().size(), 2u) << "the briefing has its objectives' page";
        for (learn::LessonPage const& page : game.pages) {
            EXPECT_EQ(page.series, page.turn == 0 ? "briefing" : "reports") << page.title;
        }
        EXPECT_FALSE(game.hints.empty());
    }
}

TEST_F(BuiltInTraining, TheFortressIsLostWithItsHomeSystemAndNotBefore) {
    ASSERT_EQ(mode->startLesson(LessonKind::Training, "fortress", false), std::nullopt);
    learn::Lesson const& fortress = mode->lessonRunner()->lesson();
    ASSERT_TRUE(fortress.failure.has_value());
    classic::ClassicSession& session = *mode->session();
    game::EmpireId const player = session.empire;

    // Years of siege, the homeworld still held.
    session.state.turn = 35;
    EXPECT_FALSE(holdsNow(fortress.failure->when, session));

    // The attackers take every colony of the player.
    std::size_t taken = 0;
    for (std::optional<game::Colony>& colony : session.state.colonies) {
        if (colony && colony->owner == player) {
            colony->owner = game::EmpireId{player.value == 0 ? 1 : 0};
            ++taken;
        }
    }
    ASSERT_EQ(taken, 1u) << "the fortress starts with its homeworld alone";
    EXPECT_TRUE(holdsNow(fortress.failure->when, session));
}

}  // namespace
}  // namespace vastrel::client
