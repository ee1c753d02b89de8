/*
 * Derives from a battle question the key that tells it from others, whether a notice comes before
 * the battle, and the notice's title. Empires and systems are looked up through battleState, so a
 * question that carries its own state is judged by that one and not by the session's present
 * state.
 */
#include "client/classic/main_window/battle_notice.h"

#include "core/format.h"

namespace vastrel::client::classic {

BattleKey battleKey(game::BattleQuestion const& question) noexcept {
    return BattleKey{question.location.system.value, question.location.sector.x, question.location.sector.y,
                     question.answerIndex};
}

bool isGroundBattle(game::BattleQuestion const& question) noexcept {
    return question.kind == game::kBattleQuestionGround;
}

// The result refers into one of the two arguments, so it must not outlive them, and a temporary
// must not be passed as the state.
game::GameState const& battleState(game::BattleQuestion const& question, game::GameState const& state) noexcept {
    return question.stateBefore ? *question.stateBefore : state;
}

bool announcesBattle(game::BattleQuestion const& question, game::GameState const& state) {
    if (isGroundBattle(question)) return true;
    game::GameState const& seen = battleState(question, state);
    if (seen.options.simultaneous) return false;
    game::Empire const* const turnHolder = seen.findEmpire(seen.player_turn.empire);
    return turnHolder != nullptr && !turnHolder->isHuman();
}

std::string battleNoticeTitle(game::BattleQuestion const& question, game::GameState const& state) {
    game::System const* const system = battleState(question, state).findSystem(question.location.system);
    return core::format("{} in the {} system", isGroundBattle(question) ? "Ground combat" : "Combat",
                        system != nullptr ? system->name : std::string("?"));
}

}  // namespace vastrel::client::classic
