// The ways a game ends for an empire over prepared states of the sample
// data set, as the standing check behind newGameEndKinds announces them:
// each once, Victory again each turn of a simultaneous game that goes on,
// and no human left only for games played on this computer.
#include "client/classic/session/game_end_check.h"
#include "client/classic/session/game_end_kinds.h"

#include "client/sample_game.h"
#include "game/model/empire.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vastrel::client::classic::testing {
namespace {

using Kinds = std::vector<std::uint8_t>;
// These match the numbers that the names test below ties to slugs. The expected answers are
// compared as plain bytes, so a renumbered kind must be changed here as well.
constexpr std::uint8_t kVictory = 0;
constexpr std::uint8_t kLose = 1;
constexpr std::uint8_t kHumanDead = 2;
constexpr std::uint8_t kConquered = 3;
constexpr game::EmpireId kFirst{0};

// Leaves the empire alive with nothing. Colony slots are emptied and vehicle counts set to zero
// instead of entries being erased, so the indexes of the others do not shift.
void takeEverything(game::GameState& state, game::EmpireId empire) {
    for (std::optional<game::Colony>& colony : state.colonies) {
        if (colony && colony->owner == empire) colony.reset();
    }
    for (game::Vehicle& vehicle : state.vehicles) {
        if (vehicle.owner == empire) vehicle.count = 0;
    }
}

// Clears only the alive flag; the colonies and vehicles of the dead empires stay in the state.
void killAllBut(game::GameState& state, game::EmpireId empire) {
    for (game::Empire& each : state.empires) {
        if (each.id != empire) each.alive = 0;
    }
}

TEST(GameEndNames, OneTableForSlugsAndSettingWords) {
    struct Case {
        std::uint8_t kind;
        char const* slug;
        char const* word;
    };
    // Conquered has its own slug but shares the setting word "Victory". The 9 is no known kind and
    // falls back to victory for both names.
    for (Case const c : {Case{0, "victory", "Victory"}, Case{1, "lose", "Lose"}, Case{2, "human-dead", "Human Dead"},
                         Case{3, "conquered", "Victory"}, Case{9, "victory", "Victory"}}) {
        EXPECT_EQ(gameEndSlug(static_cast<GameEndKind>(c.kind)), c.slug) << int(c.kind);
        EXPECT_EQ(finaleSettingName(static_cast<GameEndKind>(c.kind)), c.word) << int(c.kind);
    }
}

// Each case asks the standing check once per step, each step on the state
// as the case changes it; the answers of all steps are compared.
TEST(GameEnds, WhatTheStandingCheckAnnouncesOverPreparedStates) {
    struct Case {
        char const* what;
        bool simultaneous;
        SessionMode mode;
        std::function<void(game::GameState&)> prepare;
        std::vector<std::function<void(game::GameState&)>> steps;  // before each ask but the first
        std::vector<Kinds> answers;
    };
    // Meets three ends at once: no human is left, one empire is alive, and the last turn is set.
    // Local and hotseat games must answer with the human's end alone, while network and e-mail
    // games leave it out and give Victory and Conquered.
    auto const handedToComputer = [](game::GameState& state) {
        for (game::Empire& each : state.empires) each.kind = kComputer;
        killAllBut(state, kFirst);  // and would be conquered too
        state.last_turn = 1;
    };
    auto const nextTurn = [](game::GameState& state) { ++state.turn; };
    Case const cases[] = {
        {"last human handed over, local", true, SessionMode::Local, handedToComputer, {}, {{kHumanDead}}},
        {"last human handed over, hotseat", true, SessionMode::Hotseat, handedToComputer, {}, {{kHumanDead}}},
        {"last human handed over, network", true, SessionMode::Network, handedToComputer, {},
         {{kVictory, kConquered}}},
        {"last human handed over, by e-mail", true, SessionMode::PlayByEmail, handedToComputer, {},
         {{kVictory, kConquered}}},
        {"turn-based, over with victory met", false, SessionMode::Local,
         [](game::GameState& state) {
             // The game is over, its last turn is set and one empire is left, yet a turn-based
             // game must announce nothing here.
             state.game_over = 1;
             state.last_turn = 1;
             killAllBut(state, kFirst);
         },
         {},
         {{}}},
        {"simultaneous victory repeats, lose and conquered once", true, SessionMode::Local,
         [](game::GameState& state) {
             // The four asks give Lose with Victory, then Victory alone because Lose was already
             // shown, then Victory with Conquered once the others are dead, then Victory alone
             // again.
             state.last_turn = 1;
             takeEverything(state, kFirst);
         },
         {nextTurn, [](game::GameState& state) {
              killAllBut(state, kFirst);
              ++state.turn;
          },
          nextTurn},
         {{kLose, kVictory}, {kVictory}, {kVictory, kConquered}, {kVictory}}},
        {"alive without colonies or vehicles", true, SessionMode::Local,
         [](game::GameState& state) { takeEverything(state, kFirst); }, {}, {{kLose}}},
        {"the last empire at a victory", true, SessionMode::Local,
         [](game::GameState& state) {
             state.last_turn = 1;
             killAllBut(state, kFirst);
         },
         {},
         {{kVictory, kConquered}}},
        {"asked twice on the same turn, empire and turn holder", true, SessionMode::Local,
         [](game::GameState& state) { takeEverything(state, kFirst); }, {[](game::GameState&) {}}, {{kLose}, {}}},
        {"an end that stops and comes back is shown again", true, SessionMode::Local,
         [](game::GameState& state) { takeEverything(state, kFirst); },
         {[](game::GameState& state) {
              // Owning a colony again ends the loss, so this ask answers nothing and the loss no
              // longer counts as shown.
              state.colonies.emplace_back(game::Colony{});
              state.colonies.back()->owner = kFirst;
              ++state.turn;
          },
          [](game::GameState& state) {
              // Removes the colony added by the step before, which works because all steps of a
              // case change the same state. The loss is back and is announced a second time.
              state.colonies.pop_back();
              ++state.turn;
          }},
         {{kLose}, {}, {kLose}}},
    };
    installGameEndCheck({});
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        game::GameState state = sampleGame({kHuman, kComputer, kComputer}, c.simultaneous);
        c.prepare(state);
        // Made anew for each case but kept through its steps: it carries what was already
        // announced, and a fresh one per ask would repeat every end.
        GameEndMemory memory;
        // The first ask comes before any step, so a case needs one more answer than it has steps.
        std::vector<Kinds> answers{newGameEndKinds(memory, state, kFirst, c.mode)};
        for (auto const& step : c.steps) {
            step(state);
            answers.push_back(newGameEndKinds(memory, state, kFirst, c.mode));
        }
        EXPECT_EQ(answers, c.answers);
    }
}

TEST(GameEnds, NoEmpireSeesOnlyAGameOverALoneOrDeadEmpireNothing) {
    game::GameState state = sampleGame({kHuman, kHuman, kComputer}, true);
    // Without an empire to ask for there is nothing to announce until the game is over, and then
    // only Victory.
    EXPECT_TRUE(gameEndKinds(state, game::EmpireId::none(), SessionMode::Network).empty());
    state.game_over = 1;
    EXPECT_EQ(gameEndKinds(state, game::EmpireId::none(), SessionMode::Network),
              (std::vector<GameEndKind>{GameEndKind::Victory}));
    state.game_over = 0;
    // The sole empire is trivially the last one alive, so the conquest check must also require
    // that there were others.
    game::GameState alone = sampleGame({kHuman}, false);
    EXPECT_TRUE(gameEndKinds(alone, kFirst, SessionMode::Local).empty()) << "a game of one empire is no conquest";
    // A dead empire with nothing left gets no Lose, unlike the living one in the table above. The
    // second human is still alive, so the hotseat game does not answer that no human is left
    // either.
    state.empires[0].alive = 0;
    takeEverything(state, kFirst);
    EXPECT_TRUE(gameEndKinds(state, kFirst, SessionMode::Hotseat).empty());
}

}  // namespace
}  // namespace vastrel::client::classic::testing
