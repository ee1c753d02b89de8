/*
 * Fills the host's record of replaceable functions with the real engine's entries. The turn
 * functions take the GameState by reference and work on the host's own state, so a caller that
 * must be able to undo a turn copies it first, while newGame and empireView hand back a state of
 * their own.
 */
#include "netgame/host/host_engine.h"

#include "game/newgame/new_game.h"
#include "game/turn/empire_view.h"
#include "game/turn/live_turn.h"
#include "game/turn/process_turn.h"

namespace vastrel::net {

HostEngine HostEngine::landed() {
    HostEngine engine;
    engine.newGame = [](game::Rules const& rules, game::GameSetup const& setup) {
        return game::newGame(rules, setup);
    };
    engine.processTurn = [](game::Rules const& rules, game::GameState& state,
                            std::span<game::EmpireOrders const> orders, game::TurnOptions const& options) {
        return game::processTurn(rules, state, orders, options);
    };
    engine.advanceLiveGame = [](game::Rules const& rules, game::GameState& state,
                                game::LiveOptions const& options) {
        // The last argument is fixed to null here, so HostEngine's signature has no place for it.
        return game::advanceLiveGame(rules, state, options, nullptr);
    };
    engine.endLiveTurn = [](game::Rules const& rules, game::GameState& state, game::EmpireId empire,
                            game::LiveOptions const& options) {
        return game::endLiveTurn(rules, state, empire, options, nullptr);
    };
    engine.runLiveCommand = [](game::Rules const& rules, game::GameState& state, game::EmpireId empire,
                               game::cmd::Command const& command, bool explainFailedOrders) {
        // Both nulls are fixed as well; only explainFailedOrders is passed through.
        return game::runLiveCommand(rules, state, empire, command, nullptr, nullptr, explainFailedOrders);
    };
    engine.empireView = [](game::Rules const& rules, game::GameState const& state, std::int32_t viewer) {
        return game::empireView(rules, state, viewer);
    };
    return engine;
}

}  // namespace vastrel::net
