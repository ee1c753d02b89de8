#pragma once
// What a session or host asks of the turn engine: TurnOptions for a whole
// turn from every empire's orders, LiveOptions for the live flow of
// turn-based games. Both are built by the caller for one call and only read.

#include "game/model/ids.h"
#include "game/turn/battle.h"
#include "game/turn/turn_records.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace vastrel::game {

struct GameState;

using MovementDayCallback = std::function<void(std::int32_t day, GameState const& state)>;
using MovementStepCallback = std::function<void(MovementStep const& step)>;
using ProgressCallback = std::function<void(std::int32_t done, std::int32_t total)>;

struct TurnOptions {
    // A living human empire that sent no orders is played by its ministers
    // for this turn only (nothing at all with its minimal-changes option).
    bool playForIdleHumans = false;
    // The answers to this turn's battle questions so far, in battle order.
    // None: no question is asked and battles are settled without players.
    std::vector<BattleAnswer> const* battleAnswers = nullptr;
    MovementDayCallback onMovementDay;
    MovementStepCallback onMovementStep;
    ProgressCallback onProgress;
    // Orders that movement cannot carry out are explained in a report.
    bool explainFailedOrders = false;
};

struct LiveOptions {
    // Human empires whose player turns the computer plays while their players
    // are away.
    std::vector<EmpireId> computerPlays;
    // Games on one computer: stop as soon as no human can act.
    bool stopWithoutHumans = false;
    // Called with the state right before the flow starts a human's turn.
    std::function<void(GameState const& state)> beforeHumanTurn;
    MovementStepCallback onMovementStep;
    bool explainFailedOrders = false;
};

}  // namespace vastrel::game
