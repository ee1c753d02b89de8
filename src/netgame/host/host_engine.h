#pragma once
// The game engine as the host reaches it: one small record of functions,
// set to the landed entries of new-game creation, the turn flow and the
// views. Only tests and benchmarks put others in its place (an engine that
// throws, one that does nothing), to see what the host does around it.

#include "core/result.h"
#include "game/commands/records/command.h"
#include "game/commands/records/empire_orders.h"
#include "game/galaxy/game_setup.h"
#include "game/model/game_state.h"
#include "game/model/ids.h"
#include "game/turn/turn_options.h"
#include "game/turn/turn_result.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>

namespace vastrel::game {
class Rules;
}

namespace vastrel::net {

struct HostEngine {
    using NewGame = std::function<core::Result<game::GameState, std::string>(game::Rules const&,
                                                                              game::GameSetup const&)>;
    using ProcessTurn = std::function<game::TurnResult(game::Rules const&, game::GameState&,
                                                       std::span<game::EmpireOrders const>,
                                                       game::TurnOptions const&)>;
    using AdvanceLiveGame =
        std::function<game::TurnResult(game::Rules const&, game::GameState&, game::LiveOptions const&)>;
    using EndLiveTurn = std::function<game::TurnResult(game::Rules const&, game::GameState&, game::EmpireId,
                                                       game::LiveOptions const&)>;
    using RunLiveCommand = std::function<game::TurnResult(game::Rules const&, game::GameState&, game::EmpireId,
                                                          game::cmd::Command const&, bool explainFailedOrders)>;
    using EmpireView = std::function<game::GameState(game::Rules const&, game::GameState const&, std::int32_t)>;

    NewGame newGame;
    ProcessTurn processTurn;
    AdvanceLiveGame advanceLiveGame;
    EndLiveTurn endLiveTurn;
    RunLiveCommand runLiveCommand;
    EmpireView empireView;

    // The engine's own entries; no battle answers and no callbacks reach it
    // from a network host.
    [[nodiscard]] static HostEngine landed();
};

}  // namespace vastrel::net
