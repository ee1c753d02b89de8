#include "game/turn/process_turn.h"

#include "game/queries/speed_tables.h"
#include "game/rules/rules.h"
#include "game/turn/live_rounds.h"
#include "game/turn/simultaneous_turn.h"
#include "game/turn/turn_transaction.h"
#include "game/visibility/sight_tables.h"

namespace vastrel::game {
namespace {

// Whether battles in a simultaneous game may stop the turn to ask a player.
bool simultaneousQuestionsAllowed(Rules const& rules, TurnOptions const& options) {
    return options.battleAnswers != nullptr &&
           rules.settings.flag("Simultaneous Games Show Strategic Combat", false);
}

}  // namespace

TurnResult processTurn(Rules const& rules, GameState& state, std::span<EmpireOrders const> orders,
                       TurnOptions const& options) {
    if (state.game_over != 0) {
        return {};
    }
    // Every ship's speed is asked many times a turn, of few designs.
    SpeedTableScope const speeds(rules);
    // So is every design's sight, at each knowledge update.
    SightTableScope const sights(rules);
    if (!state.options.simultaneous) {
        return detail::runOnCopy(state, false, [&](GameState& working) {
            return detail::turnBasedTurn(rules, working, orders, options);
        });
    }
    bool const questions = simultaneousQuestionsAllowed(rules, options);
    return detail::runOnCopy(state, questions, [&](GameState& working) {
        if (!questions) {
            return detail::simultaneousTurn(rules, working, orders, options, nullptr);
        }
        TurnContext::Battles battles{options.battleAnswers, 0};
        return detail::simultaneousTurn(rules, working, orders, options, &battles);
    });
}

}  // namespace vastrel::game
