// Battles that wait for the player: the combat windows' answers, which run
// the pending call again with every answer so far, the tactical battle a
// window fights while the session holds it, and the check that the turn
// fought such a battle as the window did.

#include "client/classic/session/classic_session.h"

#include "core/log.h"

#include <algorithm>

namespace vastrel::client::classic {
namespace {

// The fields a window's battle and the turn's must share; the pieces and the
// events themselves may differ in what the window could not know.
bool sameBattle(game::BattleRecord const& a, game::BattleRecord const& b) {
    return a.turn == b.turn && a.location == b.location && a.summary == b.summary &&
           a.pieces.size() == b.pieces.size() && a.events.size() == b.events.size();
}

}  // namespace

void ClassicSession::answerBattle(game::BattleAnswer answer) {
    if (!battleQuestion || callKind == CallKind::None) {
        return;
    }
    battleAnswers.push_back(std::move(answer));
    battleQuestion.reset();
    pendingQuestions.clear();
    runCall();
}

void ClassicSession::beginTacticalBattle(TacticalBattleHandover handover) {
    tacticalBattle = std::make_unique<TacticalBattleHandover>(std::move(handover));
    tacticalBattle->serial = nextSessionSerial();
}

void ClassicSession::finishTacticalBattle() {
    std::unique_ptr<TacticalBattleHandover> held = std::move(tacticalBattle);
    if (!held || held->kind != kHandoverOfTheCall || !held->battle) {
        return;
    }
    game::combat::TacticalBattle& battle = *held->battle;
    battle.finish();
    newBattles.push_back(battle.currentStep());
    game::BattleAnswer answer;
    answer.tactical = held->choices;
    answer.orders = battle.journal();
    if (held->context) {
        answer.journal = battle.newNotices();
    }
    held.reset();
    answerBattle(std::move(answer));
}

void ClassicSession::checkTacticalResults() {
    for (game::BattleRecord const& fought : newBattles) {
        bool const found = std::any_of(state.battles.begin(), state.battles.end(),
                                       [&fought](game::BattleRecord const& kept) { return sameBattle(fought, kept); });
        if (!found) {
            core::logWarn("The tactical battle at system {} came out differently in the game",
                          fought.location.system.value);
        }
    }
    newBattles.clear();
}

}  // namespace vastrel::client::classic
