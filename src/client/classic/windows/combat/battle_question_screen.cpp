#include "client/classic/windows/combat/battle_question_screen.h"

#include "client/classic/kit/placeholder_screen.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/session/classic_session.h"
#include "client/classic/windows/combat/sample_battles.h"
#include "game/turn/battle.h"

#include <utility>

namespace vastrel::client::classic {
namespace {

class BattleQuestionScreen final : public Screen {
public:
    bool draw(UiContext& ui) override {
        // Asked again with one more answer, the turn may raise the next
        // question at once; this window has done its part either way.
        if (ui.session != nullptr && ui.session->battleQuestion) ui.session->answerBattle(game::BattleAnswer{});
        return false;
    }
};

}  // namespace

std::unique_ptr<Screen> makeBattleQuestionScreen(ScreenId id, ScreenArgs args) {
    bool const waiting = (id == ScreenId::StrategicCombat && args.index == kWaitingSpaceBattle) ||
                         (id == ScreenId::GroundCombat && args.index == kWaitingGroundBattle);
    if (waiting) return std::make_unique<BattleQuestionScreen>();
    return makePlaceholderScreen(id, std::move(args));
}

}  // namespace vastrel::client::classic
