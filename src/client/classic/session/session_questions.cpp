// The "Attack Sector" questions and the battles waiting to be shown, as the
// classic mode asks for them every frame.

#include "client/classic/session/classic_session.h"

#include "game/rules/rules.h"

#include <algorithm>

namespace vastrel::client::classic {

void ClassicSession::answerQuestion(std::uint8_t choice) {
    if (pendingQuestions.empty()) {
        // A question of the player's own moves: the answer is an order.
        if (!canGiveOrders() || state.player_turn.questions.empty()) {
            return;
        }
        game::EntryQuestion const& question = state.player_turn.questions.front();
        game::cmd::EnterSector answer;
        answer.vehicle = question.vehicle;
        answer.fleet = question.fleet;
        answer.where = question.location;
        answer.enter = choice != 0;
        answer.tagged = question.tagged;
        (void)submit(answer);
        return;
    }
    if (callKind == CallKind::None) {
        return;
    }
    // The call stopped at the question: it runs again from its start and
    // finds its answer this time.
    pendingQuestions.clear();
    game::BattleAnswer answer;
    answer.enter = choice != 0;
    battleAnswers.push_back(std::move(answer));
    runCall();
}

std::vector<game::EntryQuestion> const& ClassicSession::sectorQuestions() const noexcept {
    static std::vector<game::EntryQuestion> const none;
    if (!pendingQuestions.empty()) {
        return pendingQuestions;
    }
    return canGiveOrders() ? state.player_turn.questions : none;
}

void ClassicSession::collectBattlesToShow() {
    if (!state.options.simultaneous || !rules->settings.flag("Simultaneous Games Show Strategic Combat", false)) {
        return;
    }
    queueBattlesFrom(0);
}

void ClassicSession::queueBattlesFrom(std::size_t first) {
    for (std::size_t i = first; i < state.battles.size(); ++i) {
        std::vector<game::EmpireId> const& sides = state.battles[i].participants;
        if (std::find(sides.begin(), sides.end(), empire) != sides.end()) {
            battlesToShow.push_back(BattleToShow{empire, i});
        }
    }
}

std::vector<std::uint64_t> ClassicSession::takeBattlesToShow() {
    std::vector<BattleToShow> const taken = std::move(battlesToShow);
    battlesToShow.clear();
    // Those of another hotseat player were left for nobody.
    std::vector<std::uint64_t> battles;
    for (BattleToShow const& entry : taken) {
        if (entry.empire == empire) battles.push_back(entry.battle);
    }
    return battles;
}

}  // namespace vastrel::client::classic
