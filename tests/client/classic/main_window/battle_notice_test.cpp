// Which waiting battles the combat notice announces, and how a question is
// told from another.
#include "client/classic/main_window/battle_notice.h"

#include <gtest/gtest.h>

#include <memory>

namespace vastrel::client::classic {
namespace {

game::BattleQuestion question(std::int32_t system, std::uint8_t x, std::uint8_t y, std::uint64_t position) {
    game::BattleQuestion asked;
    asked.kind = game::kBattleQuestionStrategic;
    asked.location.system = game::SystemId(system);
    asked.location.sector = game::Sector{x, y};
    asked.answerIndex = position;
    return asked;
}

TEST(BattleNotice, QuestionsAreToldApartByTheWholeTuple) {
    // Folded into one number as system x 1009 + x x 13 + y + position x
    // 100003, these two would be one question.
    EXPECT_NE(battleKey(question(99, 8, 8, 0)), battleKey(question(0, 0, 0, 1)));
    EXPECT_EQ(battleKey(question(4, 2, 3, 1)), battleKey(question(4, 2, 3, 1)));
    EXPECT_NE(battleKey(question(4, 2, 3, 1)), battleKey(question(4, 3, 2, 1)));
}

TEST(BattleNotice, GroundAlwaysSpaceOnlyOnAComputersTurnOfATurnBasedGame) {
    game::GameState state;
    state.empires.resize(2);
    state.empires[1].kind = game::kEmpireComputer;
    game::BattleQuestion space = question(0, 1, 1, 0);
    game::BattleQuestion ground = space;
    ground.kind = game::kBattleQuestionGround;

    state.player_turn.empire = game::EmpireId(0);
    EXPECT_FALSE(announcesBattle(space, state)) << "a human's own turn";
    EXPECT_TRUE(announcesBattle(ground, state));
    state.player_turn.empire = game::EmpireId(1);
    EXPECT_TRUE(announcesBattle(space, state));
    state.player_turn.empire = game::EmpireId::none();
    EXPECT_FALSE(announcesBattle(space, state)) << "no player-turn empire";
    state.player_turn.empire = game::EmpireId(1);
    state.options.simultaneous = true;
    EXPECT_FALSE(announcesBattle(space, state));
    EXPECT_TRUE(announcesBattle(ground, state));

    // The question's own copy of the state decides when it has one.
    auto before = std::make_shared<game::GameState>(state);
    before->options.simultaneous = false;
    space.stateBefore = before;
    EXPECT_TRUE(announcesBattle(space, state));
}

TEST(BattleNotice, TheTitleNamesTheKindAndAnUnknownSystemAsAQuestionMark) {
    game::GameState const state;
    game::BattleQuestion ground = question(7, 1, 1, 0);
    ground.kind = game::kBattleQuestionGround;
    EXPECT_EQ(battleNoticeTitle(question(7, 1, 1, 0), state), "Combat in the ? system");
    EXPECT_EQ(battleNoticeTitle(ground, state), "Ground combat in the ? system");
}

}  // namespace
}  // namespace vastrel::client::classic
